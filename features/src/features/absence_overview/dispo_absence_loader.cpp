#include "features/absence_overview/dispo_absence_loader.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "time_off/time_off_request_repository.h"

#include <memory>

namespace veyl::absence_overview {

namespace {

const QList<VeylRole>& abwLaderLeserRollen()
{
    static const QList<VeylRole> rollen{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting};
    return rollen;
}

absence::AbsencePerson abwLaderPersonAus(const compat::AppUser& konto, const QMap<QString, QString>& zusaetze)
{
    QString name = konto.displayName.value_or(QString()).trimmed();
    if (name.isEmpty())
        name = konto.email;
    const auto zusatz = zusaetze.constFind(konto.id);
    if (zusatz != zusaetze.constEnd())
        name = name + QStringLiteral(" (") + zusatz.value() + QLatin1Char(')');
    return absence::AbsencePerson{konto.id, name, konto.isDriver(), konto.isKastelor()};
}

QList<VeylFilter> abwLaderNurOffene()
{
    const VeylValue offen(time_off::code(time_off::TimeOffStatus::pending));
    return {VeylFilter{QStringLiteral("status"), VeylOp::isEqualTo, offen}};
}

} // namespace

bool DispoAbsenceLoader::seesSickDays(const compat::Ruduvuza& ruduvuza)
{
    const std::optional<VeylSession> sitzung = ruduvuza.sitzung();
    return sitzung && sitzung->hasAnyRole(abwLaderLeserRollen());
}

QCoro::Task<AbsenceLoad> DispoAbsenceLoader::load(DateTime firstDay, DateTime lastDay) const
{
    const compat::Ruduvuza ruduvuza = m_ruduvuza;
    const legacy::roster_admin::DienstplanVerwaltungDaten daten(ruduvuza);
    AbsenceLoad ergebnis;

    const QList<compat::AppUser> konten = co_await daten.einsatzMitarbeiter();
    const QMap<QString, QString> zusaetze = legacy::roster_admin::DienstplanVerwaltungDaten::namenszusaetze(konten);
    QStringList ids;
    for (const compat::AppUser& konto : konten) {
        ergebnis.people.append(abwLaderPersonAus(konto, zusaetze));
        ids.append(konto.id);
    }

    const legacy::roster_admin::TageAllerMitFehlern tage = co_await daten.tageAllerMitFehlern(ids, firstDay, lastDay);
    ergebnis.days = tage.tage;
    ergebnis.failed = int(tage.fehler.size());

    // The repository is built over the session source, not the session, and
    // lives in this frame for the one query.
    std::optional<std::unique_ptr<time_off::TimeOffRequestRepository>> antraege =
        ruduvuza.zugang([](VeylStore& store, const VeylSessionSource& sessions) {
            return std::make_unique<time_off::TimeOffRequestRepository>(store, sessions);
        });
    const bool sieht = seesSickDays(ruduvuza);
    if (antraege && sieht) {
        QList<VeylFilter> filter = abwLaderNurOffene();
        ergebnis.requests = co_await (*antraege)->all(std::move(filter));
        ergebnis.unreadableRequests = (*antraege)->unreadableCount();
    }
    ergebnis.sickVisible = sieht;
    co_return ergebnis;
}

} // namespace veyl::absence_overview
