#include "planer_stand_regeln.h"

#include "data/operating_points.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "dispatch/planner_data.h"
#include "errors/failure_text.h"
#include "personnel_file/train_driver.h"

#include <QDebug>

#include <algorithm>
#include <unordered_map>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using dispatch::TrainRunChanges;
using dispatch::TrainRunStatus;

namespace {

const QString kStandGeerbtPrefix = QStringLiteral("inherited_");

QString standTagSchluessel(const TrainRun& run)
{
    return run.scheduledDeparture.toLocal().dayKey();
}

std::optional<QDate> standAchtStellig(const VeylValue& kandidat)
{
    if (!kandidat.isText())
        return std::nullopt;
    const QString text = kandidat.toText().trimmed();
    if (text.size() != 8)
        return std::nullopt;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return std::nullopt;
    const QDate datum(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}

std::optional<DateTime> standZeitAus(const VeylValue* wert)
{
    if (!wert || !wert->isText())
        return std::nullopt;
    return DateTime::tryParse(wert->toText());
}

// One place per merged run: a planned run (with the report that joined it)
// or a run only the roster knows.
struct StandPlatz {
    TrainRun fahrt;
    bool gemeldet = false;
};

TrainRun standMitMeldung(const TrainRun& basis, const TrainRun& meldung, const DateTime& jetzt, bool fahrerUebernehmen)
{
    TrainRunChanges aenderung;
    aenderung.actualDeparture = meldung.scheduledDeparture;
    aenderung.actualArrival = meldung.scheduledArrival;
    aenderung.status = angezeigterStatus(basis.status, meldung.scheduledDeparture, meldung.scheduledArrival, jetzt,
                                         meldung.status == TrainRunStatus::cancelled);
    if (meldung.locoId && !meldung.locoId->isEmpty())
        aenderung.locoId = meldung.locoId;
    aenderung.isInherited = true;
    if (fahrerUebernehmen) {
        if (meldung.driverId && !meldung.driverId->isEmpty())
            aenderung.driverId = meldung.driverId;
        if (meldung.driverName && !meldung.driverName->isEmpty())
            aenderung.driverName = meldung.driverName;
    }
    return basis.copyWith(aenderung);
}

} // namespace

PlanerFenster planerFenster(const QDate& tag)
{
    const DateTime start = DateTime::local(tag.year(), tag.month(), tag.day() - 6);
    const DateTime nachEnde = DateTime::local(tag.year(), tag.month(), tag.day() + 8);
    return {start, nachEnde.subtract(Duration(1))};
}

TrainRunStatus angezeigterStatus(TrainRunStatus status, const DateTime& abfahrt, const DateTime& ankunft,
                                 const DateTime& jetzt, bool ausfallImDienstplan)
{
    if (ausfallImDienstplan || status == TrainRunStatus::cancelled)
        return TrainRunStatus::cancelled;
    if (status == TrainRunStatus::finished)
        return TrainRunStatus::finished;
    if (!jetzt.isBefore(ankunft))
        return TrainRunStatus::finished;
    if (status != TrainRunStatus::running && jetzt.isBefore(abfahrt))
        return status;
    return TrainRunStatus::running;
}

std::optional<DateTime> planTagAusDokument(const VeylValue& datum, const QString& dokumentId)
{
    std::optional<QDate> tag = standAchtStellig(datum);
    if (!tag)
        tag = standAchtStellig(VeylValue(dokumentId));
    if (!tag)
        return std::nullopt;
    return DateTime::local(tag->year(), tag->month(), tag->day());
}

bool istAusfallSchicht(const VeylValue& schicht, const std::optional<VeylValue>& tagStatus)
{
    if (tagStatus && tagStatus->isText() && tagStatus->toText() == QStringLiteral("storniert"))
        return true;
    if (!schicht.isMap())
        return false;
    const VeylMap& karte = schicht.toMap();
    const VeylValue* abgesagt = karte.find(u"isCancelled");
    if (abgesagt && abgesagt->isTrue())
        return true;
    const VeylValue* art = karte.find(u"serviceType");
    if (art && art->isText() && art->toText() == QStringLiteral("ausfall"))
        return true;
    const VeylValue* fahrten = karte.find(u"trainRuns");
    if (!fahrten || !fahrten->isList() || fahrten->toList().empty())
        return false;
    day_document::ShiftSpecificData nurFahrten;
    try {
        for (const VeylValue& element : fahrten->toList())
            if (element.isMap())
                nurFahrten.trainRuns.push_back(day_document::TrainRunEntry::fromJson(element.toMap()));
    } catch (...) {
        return false;
    }
    return nurFahrten.istAusfall();
}

bool hatSchichtzeiten(const VeylValue& schicht)
{
    if (!schicht.isMap())
        return false;
    const VeylMap& karte = schicht.toMap();
    const VeylValue* start = karte.find(u"startTime");
    if (!start)
        start = karte.find(u"scheduleStartTime");
    const VeylValue* ende = karte.find(u"endTime");
    if (!ende)
        ende = karte.find(u"scheduleEndTime");
    return standZeitAus(start).has_value() && standZeitAus(ende).has_value();
}

GemeldeteFahrten gemeldeteFahrten(const QList<dispatch::PlannerDay>& tage, const DateTime& jetzt)
{
    using day_document::DayStatus;
    using day_document::ServiceType;
    GemeldeteFahrten ergebnis;
    for (const dispatch::PlannerDay& eintrag : tage) {
        const VeylDocument& dokument = eintrag.day;
        try {
            const VeylMap& karte = dokument.data();
            const day_document::DayData tag = day_document::DayData::fromJson(karte, [jetzt] { return jetzt; });
            const std::optional<DateTime> planTag = planTagAusDokument(karte.value(u"date"), dokument.id());
            const QString mandant = karte.value(u"tenantId").toText();
            const QString name = karte.value(u"userName").toText(eintrag.userId);
            for (const day_document::ShiftSpecificData& schicht : tag.shifts) {
                const bool schichtAusfall = schicht.istAusfall() || tag.dayStatus == DayStatus::storniert;
                for (const day_document::TrainRunEntry& fahrt : schicht.trainRuns) {
                    if (fahrt.trainNumber.isEmpty())
                        continue;
                    std::optional<DateTime> abfahrt = fahrt.departureTime;
                    if (!abfahrt)
                        abfahrt = schicht.startTime;
                    if (!abfahrt)
                        abfahrt = schicht.scheduleStartTime;
                    if (!abfahrt)
                        abfahrt = planTag;
                    if (!abfahrt) {
                        qDebug().noquote() << QStringLiteral("VeylCommanderProvider: Fahrt ") + fahrt.trainNumber
                                                  + QStringLiteral(" in dailyEntry ") + dokument.id()
                                                  + QStringLiteral(" ohne Zeit und ohne Tag - uebersprungen.");
                        continue;
                    }
                    std::optional<DateTime> ankunft = fahrt.arrivalTime;
                    if (!ankunft)
                        ankunft = fahrt.plannedArrivalTime;
                    if (!ankunft)
                        ankunft = abfahrt->add(std::chrono::hours(1));
                    TrainRun run;
                    run.id = kStandGeerbtPrefix + dokument.id() + u'_' + fahrt.trainNumber;
                    if (fahrt.trainRunId && !fahrt.trainRunId->isEmpty())
                        ergebnis.verweise.insert(eintrag.userId + u'|' + run.id, *fahrt.trainRunId);
                    run.tenantId = mandant;
                    run.trainNumber = fahrt.trainNumber;
                    if (fahrt.evuCustomer)
                        run.partnerId = *fahrt.evuCustomer;
                    else if (schicht.evuCustomer)
                        run.partnerId = *schicht.evuCustomer;
                    run.startStation = fahrt.departureLocation.isEmpty() ? schicht.locationName.text()
                                                                         : fahrt.departureLocation;
                    run.endStation = fahrt.arrivalLocation;
                    run.scheduledDeparture = *abfahrt;
                    run.scheduledArrival = *ankunft;
                    run.driverId = eintrag.userId;
                    run.driverName = name;
                    run.locoId = fahrt.locoNumber;
                    run.status = fahrt.serviceType == ServiceType::ausfall || schichtAusfall ? TrainRunStatus::cancelled
                                                                                             : TrainRunStatus::approved;
                    run.trainCategory = QStringLiteral("G");
                    run.brakePosition = QStringLiteral("G");
                    run.isQualiOverridden = false;
                    run.isInherited = true;
                    run.createdAt = tag.lastSavedAt.value_or(jetzt);
                    ergebnis.fahrten.push_back(std::move(run));
                }
            }
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Error extracting runs from dailyEntry ") + dokument.id()
                                      + QStringLiteral(": ") + veylFailureText(std::current_exception());
            ergebnis.unlesbareTage.append(dokument.id());
        }
    }
    return ergebnis;
}

std::vector<TrainRun> zusammenfuehren(const std::vector<TrainRun>& geplant, const std::vector<TrainRun>& gemeldet,
                                      const QList<personnel_file::TrainDriver>& fahrer, const DateTime& jetzt,
                                      const MeldeVerweise& verweise)
{
    QHash<QString, QString> personen;
    for (const personnel_file::TrainDriver& f : fahrer) {
        const QString konto = f.firebaseUserId.trimmed();
        if (!f.id.isEmpty() && !konto.isEmpty())
            personen.insert(f.id, konto);
    }
    const auto person = [&personen](const std::optional<QString>& id) {
        const QString roh = id.value_or(QString()).trimmed();
        return personen.value(roh, roh);
    };

    std::vector<StandPlatz> plaetze;
    plaetze.reserve(geplant.size() + gemeldet.size());
    // Keys to the places of planned runs, in planned order.
    std::unordered_map<QString, std::vector<size_t>> mitFahrer;
    std::unordered_map<QString, std::vector<size_t>> ohneFahrer;
    std::unordered_map<QString, size_t> nachId;
    // The place a key's last report went to: a further report of the same
    // key with no planned run left joins it there.
    std::unordered_map<QString, size_t> ziele;
    for (const TrainRun& run : geplant) {
        const size_t platz = plaetze.size();
        plaetze.push_back({run, false});
        const QString tag = standTagSchluessel(run);
        if (run.driverId && !run.driverId->isEmpty())
            mitFahrer[person(run.driverId) + u'_' + run.trainNumber + u'_' + tag].push_back(platz);
        else
            ohneFahrer[run.trainNumber + u'_' + tag].push_back(platz);
        nachId.emplace(run.id, platz);
    }
    const auto ersterFreier = [&plaetze](const std::vector<size_t>& kandidaten) -> std::optional<size_t> {
        for (const size_t platz : kandidaten)
            if (!plaetze[platz].gemeldet)
                return platz;
        return std::nullopt;
    };

    for (const TrainRun& meldung : gemeldet) {
        const QString tag = standTagSchluessel(meldung);
        const QString eigenerMit = person(meldung.driverId) + u'_' + meldung.trainNumber + u'_' + tag;
        QString eigenerOhne = meldung.trainNumber + u'_' + tag;

        std::optional<size_t> mitPlatz;
        std::optional<size_t> ohnePlatz;
        const auto verweis = verweise.constFind(meldung.driverId.value_or(QString()) + u'|' + meldung.id);
        if (verweis != verweise.cend()) {
            const auto verlinkt = nachId.find(*verweis);
            if (verlinkt != nachId.end()) {
                const TrainRun& ziel = geplant[verlinkt->second];
                if (ziel.driverId && !ziel.driverId->isEmpty()) {
                    mitPlatz = verlinkt->second;
                } else {
                    eigenerOhne = ziel.trainNumber + u'_' + standTagSchluessel(ziel);
                    if (!plaetze[verlinkt->second].gemeldet)
                        ohnePlatz = verlinkt->second;
                }
            }
        }
        if (!mitPlatz && !ohnePlatz) {
            const auto kandidaten = mitFahrer.find(eigenerMit);
            if (kandidaten != mitFahrer.end())
                mitPlatz = ersterFreier(kandidaten->second);
        }
        if (!mitPlatz && !ohnePlatz) {
            const auto bisher = ziele.find(eigenerMit);
            if (bisher != ziele.end())
                mitPlatz = bisher->second;
        }
        if (!mitPlatz && !ohnePlatz) {
            const auto kandidaten = ohneFahrer.find(eigenerOhne);
            if (kandidaten != ohneFahrer.end())
                ohnePlatz = ersterFreier(kandidaten->second);
        }

        if (mitPlatz) {
            StandPlatz& platz = plaetze[*mitPlatz];
            platz.fahrt = standMitMeldung(platz.fahrt, meldung, jetzt, false);
            platz.gemeldet = true;
            ziele[eigenerMit] = *mitPlatz;
        } else if (ohnePlatz) {
            StandPlatz& platz = plaetze[*ohnePlatz];
            platz.fahrt = standMitMeldung(platz.fahrt, meldung, jetzt, true);
            platz.gemeldet = true;
            ziele[eigenerMit] = *ohnePlatz;
        } else {
            TrainRun eigen = meldung;
            eigen.status = angezeigterStatus(meldung.status, meldung.scheduledDeparture, meldung.scheduledArrival, jetzt);
            ziele[eigenerMit] = plaetze.size();
            plaetze.push_back({std::move(eigen), true});
        }
    }

    std::vector<TrainRun> ergebnis;
    ergebnis.reserve(plaetze.size());
    for (StandPlatz& platz : plaetze)
        ergebnis.push_back(std::move(platz.fahrt));
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const TrainRun& a, const TrainRun& b) {
        return a.scheduledDeparture.isBefore(b.scheduledDeparture);
    });
    return ergebnis;
}

QString qualiSchluessel(const QString& mandant, const QList<personnel_file::TrainDriver>& fahrer)
{
    const auto datum = [](const std::optional<DateTime>& d) {
        return d ? d->toIso8601String() : QStringLiteral("null");
    };
    QStringList teile;
    teile.reserve(fahrer.size());
    for (const personnel_file::TrainDriver& f : fahrer)
        teile.append(QStringList{f.id, f.firebaseUserId, datum(f.licenseValidUntil), datum(f.medicalFitnessUntil)}.join(
            u':'));
    teile.sort();
    return mandant + u'|' + teile.join(u',');
}

std::optional<QString> langname(const QList<data_files::OperatingPoint>& stationen, const QString& code)
{
    const std::optional<QString> name = data_files::OperatingPoints::longNameOf(stationen, code);
    if (!name || name->trimmed().isEmpty())
        return std::nullopt;
    return name->trimmed();
}

} // namespace veyl::veyl_commander
