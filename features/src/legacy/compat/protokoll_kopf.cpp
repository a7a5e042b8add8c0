#include "protokoll_kopf.h"

#include "legacy_di.h"
#include "mandanten_datei.h"
#include "tenant_asset_service.h"
#include "unternehmens_signatur_pdf.h"

#include "identity/identity.h"

#include "page/veyl_page_document.h"

#include <QPainter>

namespace veyl::compat {

using namespace veyl::docs;

namespace {

QString verbinde(const QStringList& teile, const QString& trenner)
{
    QStringList rest;
    for (const QString& teil : teile)
        if (!teil.trimmed().isEmpty())
            rest.append(teil.trimmed());
    return rest.join(trenner);
}

} // namespace

QCoro::Task<ProtokollKopf> ProtokollKopf::laden()
{
    std::optional<QString> tenantId;
    if (const VeylSessionSource* sessions = LegacyDi::find<VeylSessionSource>())
        if (const std::optional<VeylSession> session = sessions->sessionOrNull())
            tenantId = session->tenant().value();
    const UnternehmensSignatur signatur = co_await UnternehmensSignatur::laden(tenantId);
    std::optional<QByteArray> logo;
    if (!signatur.logo) {
        try {
            const std::optional<QByteArray> bytes = co_await TenantAssetService::getCurrentLogoBytesOrNull();
            if (bytes && istBild(*bytes))
                logo = bytes;
        } catch (...) {
            logo.reset();
        }
    }
    co_return aus(signatur, logo);
}

ProtokollKopf ProtokollKopf::aus(const UnternehmensSignatur& signatur, std::optional<QByteArray> logo)
{
    const UnternehmensSignatur s = logo ? signatur.mitLogo(*logo) : signatur;
    ProtokollKopf kopf;
    kopf.logo = s.logo;
    kopf.gespeicherteSignatur = s;
    kopf.firma = {s.firmenname, s.anschriftEinzeilig(), s.fussZeile(), s.telefon, s.email};
    return kopf;
}

QString ProtokollKopf::name() const
{
    return firma.name.trimmed();
}

std::shared_ptr<const QImage> ProtokollKopf::logoBild() const
{
    if (!logo)
        return nullptr;
    std::shared_ptr<const QImage> bild = SignaturPdf::logoBild(*logo);
    return bild && !bild->isNull() ? bild : nullptr;
}

QStringList ProtokollKopf::absender() const
{
    QStringList zeilen;
    if (!name().isEmpty())
        zeilen.append(name());
    for (const QString& teil : firma.anschrift.split(QStringLiteral(", ")))
        if (!teil.trimmed().isEmpty())
            zeilen.append(teil.trimmed());
    return zeilen;
}

UnternehmensSignatur ProtokollKopf::signatur() const
{
    if (gespeicherteSignatur)
        return *gespeicherteSignatur;
    UnternehmensSignatur s;
    s.firmenname = name();
    s.strasse = firma.anschrift.trimmed();
    s.telefon = firma.telefon.trimmed();
    s.email = firma.email.trimmed();
    if (logo && !logo->isEmpty())
        s.logo = logo;
    return s;
}

QStringList ProtokollKopf::mailSignatur() const
{
    const UnternehmensSignatur s = signatur();
    QStringList zeilen;
    for (const QString& teil : {s.firmenname, s.anschriftEinzeilig(),
                                s.telefon.isEmpty() ? QString() : QStringLiteral("Tel: ") + s.telefon, s.email,
                                s.webseite})
        if (!teil.trimmed().isEmpty())
            zeilen.append(teil.trimmed());
    return zeilen;
}

QString ProtokollKopf::mailAbsender(const QString& person) const
{
    QStringList zeilen{person.trimmed()};
    zeilen.append(mailSignatur());
    return verbinde(zeilen, QStringLiteral("\n"));
}

VeylDocIssuer ProtokollKopf::aussteller() const
{
    VeylDocIssuer issuer;
    if (logo)
        issuer.logo = std::make_shared<const QByteArray>(*logo);
    issuer.name = name();
    issuer.line = verbinde({firma.anschrift, firma.telefon, firma.email}, QStringLiteral("  \u00B7  "));
    return issuer;
}

QString ProtokollKopf::kontaktzeile() const
{
    const QString telefon = firma.telefon.trimmed();
    const QString email = firma.email.trimmed();
    return verbinde({firma.anschrift, telefon.isEmpty() ? QString() : QStringLiteral("Tel: ") + telefon,
                     email.isEmpty() ? QString() : QStringLiteral("Mail: ") + email},
                    QStringLiteral("   |   "));
}

PdfBlockPtr ProtokollKopf::kopfzeile(VeylDocFontRef font, VeylDocFontRef fontBold) const
{
    const QStringList zeilen = absender();
    const std::shared_ptr<const QImage> bild = logoBild();
    if (zeilen.isEmpty() && !bild)
        return std::make_shared<PdfSpace>(0);
    const VeylDocFontRef normal = font ? font : VeylDocFonts::body();
    const VeylDocFontRef fett = fontBold ? fontBold : (font ? font : VeylDocFonts::body());
    std::vector<PdfBlockPtr> texte;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const bool erste = i == 0 && !name().isEmpty();
        QFont f = erste ? fett->at(9) : normal->at(8);
        if (erste)
            f.setBold(true);
        texte.push_back(std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{zeilen[i], f, Qt::black}}));
    }
    std::vector<PdfRowPart> teile{{std::make_shared<PdfColumn>(std::move(texte)), 0, 1}};
    if (bild)
        teile.push_back({std::make_shared<PdfImageBlock>(bild, 136, 34), 136, 0});
    auto reihe = std::make_shared<PdfRow>(std::move(teile), PdfVAlign::center);
    auto linie = std::make_shared<PdfPaintedBlock>(0.5, [](QPainter& painter, const QRectF& area) {
        painter.fillRect(area, SignaturPdf::kGrau);
    });
    return std::make_shared<PdfColumn>(
        std::vector<PdfBlockPtr>{reihe, std::make_shared<PdfSpace>(4), linie, std::make_shared<PdfSpace>(8)});
}

PdfBlockPtr ProtokollKopf::logoOderName(VeylDocFontRef fett, PdfBlockPtr platzhalter, double breite,
                                        double hoehe) const
{
    if (logo || !name().isEmpty())
        return SignaturPdf::signaturLogoOderName(signatur(), PdfAlign::left, PdfVAlign::center, breite, hoehe, fett,
                                                 9);
    auto kasten = std::make_shared<PdfBox>(platzhalter, PdfBoxStyle{QMarginsF(), QColor(), Qt::black, 0,
                                                                    PdfSides::all(), hoehe, PdfVAlign::center});
    return std::make_shared<PdfRow>(std::vector<PdfRowPart>{{kasten, breite, 0}}, PdfVAlign::center);
}

} // namespace veyl::compat
