#pragma once

#include "paper_presenter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl {
class DateTime;
}

namespace veyl::personnel_file {
struct Tenant;
}

namespace veyl::compat {

// The company block that printed documents carry, loaded for the signed-in
// user's own tenant. Loads are cached per tenant for ten minutes (one shared
// load per tenant, a failed load is dropped so the next call retries); logos
// separately under "branding:" + tenant id. A change of user or store drops
// both caches before the next look-up.
class UnternehmensSignatur {
public:
    QString mandantId;
    QString firmenname;
    QString strasse;
    QString plz;
    QString ort;
    QString telefon;
    QString email;
    QString webseite;
    QString geschaeftsfuehrer;
    QString handelsregister;
    QString steuernummer;
    QString ustId;
    QString bank;
    QString iban;
    QString bic;
    QString abrechnungKontakt;
    QString abrechnungTelefon;
    QString abrechnungEmail;
    std::optional<QByteArray> logo; // never empty

    // All texts empty, no logo.
    static const UnternehmensSignatur& leer();

    // The signature of the tenant; the empty one for none, "" and "default",
    // for another tenant than the signed-in user's and on every failure.
    [[nodiscard]] static QCoro::Task<UnternehmensSignatur> laden(std::optional<QString> tenantId);
    // As laden, but UnternehmensSignaturFehlt without tenant, without a
    // readable tenant document or without a company name; dokument names the
    // document in the message.
    [[nodiscard]] static QCoro::Task<UnternehmensSignatur> ladenPflicht(std::optional<QString> tenantId,
                                                                       QString dokument);
    // The block of a tenant record at hand, with the logo where one loads.
    // Never fails; does not touch the signature cache.
    [[nodiscard]] static QCoro::Task<UnternehmensSignatur> fuerTenant(personnel_file::Tenant tenant);
    static UnternehmensSignatur ausTenant(const personnel_file::Tenant& tenant,
                                          std::optional<QByteArray> logo = std::nullopt);
    UnternehmensSignatur mitLogo(const QByteArray& logo) const;

    // Drops the cached signature and logos of one tenant (after its company
    // data or logo changed), or everything.
    static void verwerfen(const QString& tenantId);
    static void allesVerwerfen();

    // The clock of the cache (tests); none restores the system clock.
    static void setzeUhr(std::function<DateTime()> uhr);

    QString plzOrt() const;
    QString anschriftEinzeilig() const;
    QString fussZeile() const;
    QString fussZeileVoll() const;
    QString kontaktZeile() const;
    QString abrechnungZeile() const;
    bool istLeer() const;
    // The logo when it is a PNG or JPEG picture (the workbook takes no other).
    std::optional<QByteArray> logoFuerExcel() const;

    bool operator==(const UnternehmensSignatur&) const = default;

    // Parts without the empty ones, joined with the separator.
    static QString verbinde(const QStringList& teile, const QString& trenner);

private:
    QStringList fussTeile(bool voll) const;
};

} // namespace veyl::compat
