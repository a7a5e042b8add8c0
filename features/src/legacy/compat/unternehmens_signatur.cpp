#include "unternehmens_signatur.h"

#include "compat_log.h"
#include "document_snapshot.h"
#include "geteilte_ladung.h"
#include "proof_form.h"
#include "ruduvuza.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "store/veyl_time_limit.h"
#include "tenant/tenant_profile_repositories.h"

#include "async/veyl_detach.h"
#include "personnel_file/tenant_record.h"
#include "errors/failure_text.h"
#include "time/date_time.h"

#include <QHash>

#include <chrono>
#include <utility>

namespace veyl::compat {

namespace {

using Ladung = GeteilteLadung<UnternehmensSignatur>;
using Ergebnis = std::pair<UnternehmensSignatur, bool>;

constexpr std::chrono::seconds kLeseFrist{6};
constexpr std::chrono::seconds kLogoFrist{8};

struct Zustand {
    QHash<QString, SignaturEintrag<std::shared_ptr<Ladung>>> signaturen;
    QHash<QString, LogoEintrag> logos;
    std::optional<QString> letzterNutzer;
    const VeylStore* letzterSpeicher = nullptr;
    std::function<DateTime()> uhr;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

DateTime jetzt()
{
    const Zustand& z = zustand();
    return z.uhr ? z.uhr() : DateTime::now();
}

void melde(const QString& id, const QString& was)
{
    compatLog(QStringLiteral("UnternehmensSignatur: Mandant '") + id + QStringLiteral("' ") + was);
}

void meldeLogo(const QString& id, const std::exception& fehler)
{
    compatLog(QStringLiteral("UnternehmensSignatur: Logo von '") + id + QStringLiteral("' nicht ladbar: ")
              + veylFailureText(fehler));
}

void meldeNichtLesbar(const QString& id, const std::exception& fehler)
{
    melde(id, QStringLiteral("nicht lesbar: ") + veylFailureText(fehler));
}

// Drops both caches when the signed-in user or the store instance changed.
void kontoPruefen()
{
    std::optional<QString> nutzer;
    const VeylStore* speicher = nullptr;
    try {
        const Ruduvuza facade;
        if (const std::optional<VeylSession> session = facade.sitzung())
            nutzer = session->user().value();
        speicher = facade.speicher();
    } catch (...) {
        nutzer.reset();
        speicher = nullptr;
    }
    Zustand& z = zustand();
    if (nutzer != z.letzterNutzer || speicher != z.letzterSpeicher) {
        UnternehmensSignatur::allesVerwerfen();
        z.letzterNutzer = nutzer;
        z.letzterSpeicher = speicher;
    }
}

QCoro::Task<Ergebnis> mitLogoLaden(personnel_file::Tenant tenant)
{
    const Ruduvuza facade;
    const std::optional<VeylSession> session = facade.sitzung();
    VeylStore* store = facade.speicher();
    VeylFileStore* files = facade.files();
    const QString id = tenant.id.trimmed();
    if (!session || !store || !files || session->tenant().value() != id)
        co_return Ergebnis(UnternehmensSignatur::ausTenant(tenant), true);

    const QString key = LogoEintrag::keyFor(id);
    const auto cached = zustand().logos.constFind(key);
    if (cached != zustand().logos.constEnd() && cached->isFresh(jetzt()))
        co_return Ergebnis(UnternehmensSignatur::ausTenant(tenant, cached->logo), true);

    try {
        const TenantLogoRepository repository(*store, *files);
        QCoro::Task<std::optional<QByteArray>> laden = repository.load(*session);
        const std::optional<QByteArray> bytes = co_await withTimeLimit(std::move(laden), kLogoFrist);
        if (!bytes || bytes->isEmpty())
            co_return Ergebnis(UnternehmensSignatur::ausTenant(tenant), true);
        zustand().logos.insert(key, LogoEintrag{*bytes, jetzt(), id});
        co_return Ergebnis(UnternehmensSignatur::ausTenant(tenant, *bytes), true);
    } catch (const std::exception& e) {
        meldeLogo(tenant.id, e);
    }
    co_return Ergebnis(UnternehmensSignatur::ausTenant(tenant), false);
}

QCoro::Task<Ergebnis> ladenRoh(QString id)
{
    const Ruduvuza facade;
    std::optional<VeylSession> session;
    VeylStore* store = nullptr;
    try {
        session = facade.sitzung();
        store = facade.speicher();
    } catch (...) {
        session.reset();
    }
    if (!session || !store || session->tenant().value() != id) {
        melde(id, QStringLiteral("nicht lesbar."));
        co_return Ergebnis(UnternehmensSignatur::leer(), false);
    }
    try {
        QCoro::Task<std::optional<VeylDocument>> lesen = store->read(collections::tenants, id, *session);
        const std::optional<VeylDocument> document = co_await withTimeLimit(std::move(lesen), kLeseFrist);
        if (!document) {
            melde(id, QStringLiteral("nicht gefunden."));
            co_return Ergebnis(UnternehmensSignatur::leer(), false);
        }
        const DocumentSnapshot snapshot = DocumentSnapshot::of(*document);
        const personnel_file::Tenant tenant =
            personnel_file::Tenant::fromMap(snapshot.id(), snapshot.data().value_or(VeylMap()));
        co_return co_await mitLogoLaden(tenant);
    } catch (const std::exception& e) {
        meldeNichtLesbar(id, e);
    }
    co_return Ergebnis(UnternehmensSignatur::leer(), false);
}

// Runs one load into its shared result; a failed load leaves the cache,
// but only while the entry still holds this very load.
QCoro::Task<void> fuehren(QString id, std::shared_ptr<Ladung> ladung)
{
    const Ergebnis ergebnis = co_await ladenRoh(id);
    if (!ergebnis.second) {
        auto& signaturen = zustand().signaturen;
        const auto it = signaturen.find(id);
        if (it != signaturen.end() && it->load == ladung)
            signaturen.erase(it);
    }
    ladung->abschliessen(ergebnis.first);
}

QString pflichtText(const QString& dokument, const char* text)
{
    return dokument + QString::fromUtf8(text);
}

} // namespace

const UnternehmensSignatur& UnternehmensSignatur::leer()
{
    static const UnternehmensSignatur empty;
    return empty;
}

QCoro::Task<UnternehmensSignatur> UnternehmensSignatur::laden(std::optional<QString> tenantId)
{
    const QString id = tenantId.value_or(QString()).trimmed();
    if (id.isEmpty() || id == QLatin1String("default"))
        co_return leer();
    kontoPruefen();
    auto& signaturen = zustand().signaturen;
    const auto cached = signaturen.constFind(id);
    std::shared_ptr<Ladung> ladung;
    if (cached != signaturen.constEnd() && cached->isFresh(jetzt())) {
        ladung = cached->load;
    } else {
        ladung = std::make_shared<Ladung>();
        signaturen.insert(id, SignaturEintrag<std::shared_ptr<Ladung>>{ladung, jetzt()});
        detach(fuehren(id, ladung), nullptr, QStringLiteral("UnternehmensSignatur"));
    }
    co_return co_await Ladung::abwarten(ladung);
}

QCoro::Task<UnternehmensSignatur> UnternehmensSignatur::ladenPflicht(std::optional<QString> tenantId, QString dokument)
{
    const QString id = tenantId.value_or(QString()).trimmed();
    if (id.isEmpty() || id == QLatin1String("default"))
        throw UnternehmensSignaturFehlt(pflichtText(dokument, ": Kein Mandant zugeordnet - ohne Aussteller wird das "
                                                              "Schriftstück nicht erstellt. Bitte die Verwaltung "
                                                              "informieren."));
    UnternehmensSignatur signatur = co_await laden(id);
    if (signatur.mandantId.isEmpty())
        throw UnternehmensSignaturFehlt(pflichtText(dokument, ": Die Unternehmensdaten des Mandanten konnten nicht "
                                                              "geladen werden (keine Verbindung oder keine "
                                                              "Berechtigung). Bitte erneut versuchen."));
    if (signatur.firmenname.isEmpty())
        throw UnternehmensSignaturFehlt(pflichtText(dokument, ": Für den Mandanten ist kein Firmenname gepflegt "
                                                              "(Personalakte, Reiter \"Unternehmen\")."));
    co_return signatur;
}

QCoro::Task<UnternehmensSignatur> UnternehmensSignatur::fuerTenant(personnel_file::Tenant tenant)
{
    kontoPruefen();
    const Ergebnis ergebnis = co_await mitLogoLaden(std::move(tenant));
    co_return ergebnis.first;
}

UnternehmensSignatur UnternehmensSignatur::ausTenant(const personnel_file::Tenant& t, std::optional<QByteArray> logo)
{
    UnternehmensSignatur s;
    s.mandantId = t.id.trimmed();
    s.firmenname = t.invoiceCompanyName().trimmed();
    s.strasse = t.companyStreet.trimmed();
    s.plz = t.companyZip.trimmed();
    s.ort = t.companyCity.trimmed();
    s.telefon = t.companyPhone.trimmed();
    s.email = t.companyEmail.trimmed();
    s.webseite = t.websiteUrl.value_or(QString()).trimmed();
    s.geschaeftsfuehrer = t.companyManagingDirector.trimmed();
    s.handelsregister = t.companyRegister.trimmed();
    s.steuernummer = t.companyTaxNumber.trimmed();
    s.ustId = t.companyTaxId.trimmed();
    s.bank = t.companyBankName.trimmed();
    s.iban = t.companyIban.trimmed();
    s.bic = t.companyBic.trimmed();
    s.abrechnungKontakt = t.accountingContactName.trimmed();
    s.abrechnungTelefon = t.accountingContactPhone.trimmed();
    s.abrechnungEmail = t.accountingEmail.trimmed();
    if (logo && !logo->isEmpty())
        s.logo = std::move(logo);
    return s;
}

UnternehmensSignatur UnternehmensSignatur::mitLogo(const QByteArray& bytes) const
{
    UnternehmensSignatur copy = *this;
    copy.logo = bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes);
    return copy;
}

void UnternehmensSignatur::verwerfen(const QString& tenantId)
{
    const QString id = tenantId.trimmed();
    Zustand& z = zustand();
    z.signaturen.remove(id);
    for (auto it = z.logos.begin(); it != z.logos.end();) {
        if (it->tenantId == id)
            it = z.logos.erase(it);
        else
            ++it;
    }
}

void UnternehmensSignatur::allesVerwerfen()
{
    zustand().signaturen.clear();
    zustand().logos.clear();
}

void UnternehmensSignatur::setzeUhr(std::function<DateTime()> uhr)
{
    zustand().uhr = std::move(uhr);
}

QString UnternehmensSignatur::verbinde(const QStringList& teile, const QString& trenner)
{
    QStringList rest;
    for (const QString& teil : teile)
        if (!teil.isEmpty())
            rest.append(teil);
    return rest.join(trenner);
}

QString UnternehmensSignatur::plzOrt() const
{
    return verbinde({plz, ort}, QStringLiteral(" "));
}

QString UnternehmensSignatur::anschriftEinzeilig() const
{
    return verbinde({strasse, plzOrt()}, QStringLiteral(", "));
}

QStringList UnternehmensSignatur::fussTeile(bool voll) const
{
    QStringList teile{firmenname, anschriftEinzeilig()};
    if (!telefon.isEmpty())
        teile.append(QStringLiteral("Tel: ") + telefon);
    teile.append(email);
    if (!geschaeftsfuehrer.isEmpty())
        teile.append(QStringLiteral("GF: ") + geschaeftsfuehrer);
    teile.append(handelsregister);
    if (!steuernummer.isEmpty())
        teile.append(QStringLiteral("St-Nr: ") + steuernummer);
    if (!ustId.isEmpty())
        teile.append(QStringLiteral("USt-ID: ") + ustId);
    if (voll) {
        if (!iban.isEmpty())
            teile.append(QStringLiteral("IBAN: ") + iban);
        if (!bic.isEmpty())
            teile.append(QStringLiteral("BIC: ") + bic);
        teile.append(bank);
    }
    return teile;
}

QString UnternehmensSignatur::fussZeile() const
{
    return verbinde(fussTeile(false), QStringLiteral("  |  "));
}

QString UnternehmensSignatur::fussZeileVoll() const
{
    return verbinde(fussTeile(true), QStringLiteral("  |  "));
}

QString UnternehmensSignatur::kontaktZeile() const
{
    return verbinde({telefon.isEmpty() ? QString() : QStringLiteral("Tel. ") + telefon, email, webseite},
                    QStringLiteral(" | "));
}

QString UnternehmensSignatur::abrechnungZeile() const
{
    return verbinde({abrechnungKontakt,
                     abrechnungTelefon.isEmpty() ? QString() : QStringLiteral("Tel. ") + abrechnungTelefon,
                     abrechnungEmail},
                    QStringLiteral(" | "));
}

bool UnternehmensSignatur::istLeer() const
{
    return !logo && fussZeileVoll().isEmpty() && kontaktZeile().isEmpty() && abrechnungZeile().isEmpty();
}

std::optional<QByteArray> UnternehmensSignatur::logoFuerExcel() const
{
    if (!logo || logo->size() < 4)
        return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(logo->constData());
    const bool png = b[0] == 0x89 && b[1] == 0x50 && b[2] == 0x4E && b[3] == 0x47;
    const bool jpeg = b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return png || jpeg ? logo : std::nullopt;
}

} // namespace veyl::compat
