#include "rc_sammelaktionen.h"

#include "legacy/compat/ruduvuza.h"

#include "collection/veyl_collections.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/planner_service.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "store/veyl_store.h"

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using dispatch::TrainRunStatus;

namespace {

QCoro::Task<std::optional<VeylMap>> rcGespeicherteFahrt(compat::Ruduvuza basis, QString id)
{
    VeylStore* speicher = basis.speicher();
    if (!speicher)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const std::optional<VeylSession> sitzung = basis.sitzung();
    if (!sitzung)
        throw StateError(QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    const std::optional<VeylDocument> dokument = co_await speicher->read(collections::trainRuns, id, *sitzung);
    if (!dokument)
        co_return std::nullopt;
    co_return dokument->data();
}

QCoro::Task<void> rcSpeichern(compat::Ruduvuza basis, TrainRun run)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_await service.saveTrainRun(std::move(run));
}

QCoro::Task<void> rcLoeschenUeberDienst(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_await service.deleteTrainRun(std::move(id));
}

bool rcDatumUnlesbar(const VeylMap& daten, const char* schluessel, bool pflicht)
{
    const VeylValue& wert = daten.value(QString::fromLatin1(schluessel));
    if (wert.isNull())
        return pflicht;
    return !day_document::SafeDateParser::parseNullable(wert).has_value();
}

QString rcFehlerText(std::exception_ptr fehler)
{
    return veylFailureText(fehler);
}

} // namespace

RcFahrtDienste rcFahrtDienste(const compat::Ruduvuza& basis)
{
    RcFahrtDienste dienste;
    dienste.lesen = [basis](QString id) { return rcGespeicherteFahrt(basis, std::move(id)); };
    dienste.speichern = [basis](TrainRun run) { return rcSpeichern(basis, std::move(run)); };
    dienste.loeschen = [basis](QString id) { return rcLoeschenUeberDienst(basis, std::move(id)); };
    return dienste;
}

bool rcFahrtUnlesbar(const VeylMap& gespeichert)
{
    try {
        (void)TrainRun::fromMap(QString(), gespeichert);
    } catch (const std::exception&) {
        return true;
    }
    for (const char* pflicht : {"scheduledDeparture", "scheduledArrival", "createdAt"})
        if (rcDatumUnlesbar(gespeichert, pflicht, true))
            return true;
    for (const char* frei : {"actualDeparture", "actualArrival"})
        if (rcDatumUnlesbar(gespeichert, frei, false))
            return true;
    const VeylValue& status = gespeichert.value(QStringLiteral("status"));
    if (!status.isText())
        return true;
    return dispatch::storedName(dispatch::trainRunStatusFrom(status)) != status.toText();
}

QCoro::Task<RcStatusErgebnis> rcStatusSetzen(RcFahrtDienste dienste, QStringList ids, TrainRunStatus status)
{
    RcStatusErgebnis ergebnis;
    for (const QString& id : ids) {
        QString zug;
        std::exception_ptr fehler;
        try {
            const QString leseId = id;
            const std::optional<VeylMap> gespeichert = co_await dienste.lesen(leseId);
            if (!gespeichert) {
                ergebnis.ohneFahrt.append(id);
                continue;
            }
            zug = gespeichert->value(QStringLiteral("trainNumber")).textForm().value_or(QString());
            if (rcFahrtUnlesbar(*gespeichert)) {
                ergebnis.unlesbar.append(id);
                continue;
            }
            dispatch::TrainRunChanges aenderung;
            aenderung.status = status;
            const TrainRun neu = TrainRun::fromMap(id, *gespeichert).copyWith(aenderung);
            co_await dienste.speichern(neu);
            ergebnis.geaendert.append(id);
        } catch (...) {
            fehler = std::current_exception();
        }
        if (fehler)
            ergebnis.fehler.append({id, zug.isEmpty() ? id : zug, rcFehlerText(fehler)});
    }
    co_return ergebnis;
}

QCoro::Task<RcLoeschErgebnis> rcLoeschen(RcFahrtDienste dienste, QStringList ids, QMap<QString, QString> zuege)
{
    RcLoeschErgebnis ergebnis;
    for (const QString& id : ids) {
        std::exception_ptr fehler;
        try {
            const QString loeschId = id;
            co_await dienste.loeschen(loeschId);
            ergebnis.geloescht.append(id);
        } catch (...) {
            fehler = std::current_exception();
        }
        if (fehler) {
            const QString zug = zuege.value(id);
            ergebnis.fehler.append({id, zug.isEmpty() ? id : zug, rcFehlerText(fehler)});
        }
    }
    co_return ergebnis;
}

namespace {

QString rcFehlerListe(const QList<RcFehler>& fehler)
{
    QStringList teile;
    for (const RcFehler& f : fehler)
        teile.append(QStringLiteral("Zug ") + f.zug + QStringLiteral(": ") + f.text);
    return QStringLiteral("Fehler bei ") + teile.join(QStringLiteral("; "));
}

} // namespace

QString rcStatusMeldung(const RcStatusErgebnis& ergebnis)
{
    if (ergebnis.ohneFahrt.isEmpty() && ergebnis.unlesbar.isEmpty() && ergebnis.fehler.isEmpty())
        return QStringLiteral("Status-Update angestoßen.");
    QStringList teile{QStringLiteral("%1 geändert").arg(ergebnis.geaendert.size())};
    if (!ergebnis.ohneFahrt.isEmpty())
        teile.append(QStringLiteral("%1 ohne gespeicherte Zugfahrt übersprungen").arg(ergebnis.ohneFahrt.size()));
    if (!ergebnis.unlesbar.isEmpty())
        teile.append(QStringLiteral("%1 unlesbar übersprungen").arg(ergebnis.unlesbar.size()));
    if (!ergebnis.fehler.isEmpty())
        teile.append(rcFehlerListe(ergebnis.fehler));
    return teile.join(QStringLiteral(" – "));
}

QString rcLoeschMeldung(const RcLoeschErgebnis& ergebnis)
{
    if (ergebnis.fehler.isEmpty())
        return QStringLiteral("Gelöscht.");
    return QStringLiteral("%1 gelöscht – ").arg(ergebnis.geloescht.size()) + rcFehlerListe(ergebnis.fehler);
}

} // namespace veyl::veyl_commander
