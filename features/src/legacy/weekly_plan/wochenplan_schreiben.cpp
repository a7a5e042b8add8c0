#include "wochenplan_schreiben.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include <algorithm>

namespace veyl::legacy::weekly_plan {

using veyl::roster_admin::TagSchreiben;

RueckgaengigNichtMehrSicher::RueckgaengigNichtMehrSicher()
    : StateError(QStringLiteral("Rückgängig nicht möglich: Der Tag wurde inzwischen geändert."))
{
}

namespace WochenplanSchreiben {

namespace {

// The undo steps, or the refusal when a day changed since the change.
std::vector<TagSchreiben> rueckSchritteOderAbbruch(const WochenplanAenderung& aenderung,
                                                   const WochenplanAktionen::AktuelleTage& aktuell,
                                                   const QSet<QString>& behalten)
{
    std::optional<std::vector<TagSchreiben>> schritte =
        WochenplanAktionen::rueckgaengigSchritte(aenderung, aktuell, behalten);
    if (!schritte)
        throw RueckgaengigNichtMehrSicher();
    return std::move(*schritte);
}

} // namespace

// Coroutines here keep to core/src/async/README.md (arguments by value,
// named objects before co_await).
QCoro::Task<void> schreiben(roster_admin::DienstplanVerwaltungDaten daten, WochenplanAenderung aenderung,
                            veyl::roster_admin::PlanungsStand gelesen, QMap<QString, QString> namen)
{
    QCoro::Task<void> schreibend = daten.schritteAusfuehren(std::move(aenderung.schritte), std::move(gelesen), true,
                                                             std::move(namen));
    co_await std::move(schreibend);
}

QCoro::Task<QSet<QString>> schonBestaetigt(roster_admin::DienstplanVerwaltungDaten daten,
                                           WochenplanAenderung aenderung, WochenplanAktionen::AktuelleTage aktuell)
{
    std::vector<TagSchreiben> kandidaten;
    for (const TagSchreiben& rueck : aenderung.rueckSchritte)
        if (!rueck.felder && aktuell.value(WochenplanAktionen::standSchluessel(rueck)).has_value())
            kandidaten.push_back(rueck);
    QSet<QString> ergebnis;
    if (kandidaten.empty())
        co_return ergebnis;

    DateTime von = kandidaten.front().tag;
    DateTime bis = von;
    for (const TagSchreiben& kandidat : kandidaten) {
        von = std::min(von, kandidat.tag);
        bis = std::max(bis, kandidat.tag);
    }
    QMap<QString, roster_admin::BestaetigteFassungen> fassungen;
    bool gelesen = true;
    try {
        QCoro::Task<QMap<QString, roster_admin::BestaetigteFassungen>> lesen =
            daten.bestaetigteFassungenAller(von, bis);
        fassungen = co_await std::move(lesen);
    } catch (const std::exception&) {
        gelesen = false;
    }
    for (const TagSchreiben& kandidat : kandidaten)
        if (!gelesen || fassungen.value(kandidat.uid).value(kandidat.tag.dayKey(), 0) > 0)
            ergebnis.insert(WochenplanAktionen::standSchluessel(kandidat));
    co_return ergebnis;
}

QCoro::Task<void> zuruecknehmen(roster_admin::DienstplanVerwaltungDaten daten, WochenplanAenderung aenderung,
                                QMap<QString, QString> namen)
{
    WochenplanAktionen::AktuelleTage aktuell;
    for (const TagSchreiben& schritt : aenderung.schritte) {
        QCoro::Task<std::optional<VeylMap>> lesen = daten.tag(schritt.uid, schritt.tag);
        std::optional<VeylMap> jetzt = co_await std::move(lesen);
        aktuell.insert(WochenplanAktionen::standSchluessel(schritt), std::move(jetzt));
    }
    QCoro::Task<QSet<QString>> pruefen = schonBestaetigt(daten, aenderung, aktuell);
    const QSet<QString> behalten = co_await std::move(pruefen);
    std::vector<TagSchreiben> rueck = rueckSchritteOderAbbruch(aenderung, aktuell, behalten);
    veyl::roster_admin::PlanungsStand stand = aktuell;
    QCoro::Task<void> schreibend = daten.schritteAusfuehren(std::move(rueck), std::move(stand), true,
                                                             std::move(namen));
    co_await std::move(schreibend);
}

} // namespace WochenplanSchreiben

} // namespace veyl::legacy::weekly_plan
