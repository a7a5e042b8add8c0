#pragma once

#include "unternehmens_signatur.h"

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace veyl::docs {
struct VeylDocIssuer;
}

namespace veyl::compat {

// The short company block of the protocol documents.
struct TagesberichtFirma {
    QString name;
    QString anschrift;
    QString fussZeile;
    QString telefon;
    QString email;
    bool operator==(const TagesberichtFirma&) const = default;
};

// The issuer block that protocol and proof documents print at their top and
// use for their e-mails.
class ProtokollKopf {
public:
    std::optional<QByteArray> logo;
    TagesberichtFirma firma;
    std::optional<UnternehmensSignatur> gespeicherteSignatur;

    // The header of the signed-in user's tenant; never fails. Without a logo
    // in the signature the tenant's logo is asked for directly.
    [[nodiscard]] static QCoro::Task<ProtokollKopf> laden();
    static ProtokollKopf aus(const UnternehmensSignatur& signatur, std::optional<QByteArray> logo = std::nullopt);

    QString name() const;
    std::shared_ptr<const QImage> logoBild() const;
    QStringList absender() const;
    UnternehmensSignatur signatur() const;
    QStringList mailSignatur() const;
    QString mailAbsender(const QString& person) const;
    docs::VeylDocIssuer aussteller() const;
    QString kontaktzeile() const;

    // The sender lines at the left (the name bold 9 pt, the rest 8 pt), the
    // logo at the right (34 high, at most 136 wide), a grey rule below.
    docs::PdfBlockPtr kopfzeile(docs::VeylDocFontRef font = {}, docs::VeylDocFontRef fontBold = {}) const;
    // The logo or name in the box (start size 9), else the placeholder.
    docs::PdfBlockPtr logoOderName(docs::VeylDocFontRef fett, docs::PdfBlockPtr platzhalter, double breite,
                                   double hoehe) const;
};

} // namespace veyl::compat
