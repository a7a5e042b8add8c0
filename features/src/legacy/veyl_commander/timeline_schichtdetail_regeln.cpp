#include "legacy/veyl_commander/timeline_schichtdetail_regeln.h"

#include "dispatch/roster_sync.h"
#include "personnel_file/train_driver.h"

#include <QDate>

#include <chrono>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

namespace {

QString tsdText(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return wert && wert->isText() ? wert->toText().trimmed() : QString();
}

std::optional<double> tsdZahl(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    if (!wert || !wert->isNumber())
        return std::nullopt;
    return wert->toDouble();
}

std::optional<DateTime> tsdZeitAus(const VeylMap& karte, QStringView erst, QStringView sonst)
{
    if (auto zeit = isoOderNull(karte.find(erst)))
        return zeit;
    return isoOderNull(karte.find(sonst));
}

DateTime tsdMitternacht(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

QString tsdVollerName(const TrainDriver& fahrer)
{
    return fahrer.firstName + u' ' + fahrer.lastName;
}

} // namespace

std::optional<DateTime> isoOderNull(const VeylValue* wert)
{
    if (!wert || !wert->isText() || wert->toText().trimmed().isEmpty())
        return std::nullopt;
    return DateTime::tryParse(wert->toText().trimmed());
}

QString isoZeitText(const VeylValue* wert)
{
    const std::optional<DateTime> zeit = isoOderNull(wert);
    if (!zeit)
        return QStringLiteral("--:--");
    const DateTime lokal = zeit->toLocal();
    return QStringLiteral("%1:%2").arg(lokal.hour(), 2, 10, QLatin1Char('0')).arg(lokal.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<DateTime> berichtTagAus(const VeylMap& tag, const VeylMap& schicht)
{
    const VeylValue& datum = tag.value(u"date");
    QString text;
    if (datum.isText())
        text = datum.toText().trimmed();
    else if (datum.isInt())
        text = QString::number(datum.toInt());
    bool zahl = false;
    text.toLongLong(&zahl);
    if (text.size() == 8 && zahl) {
        const int jahr = text.left(4).toInt();
        const int monat = text.mid(4, 2).toInt();
        const int tagNr = text.mid(6, 2).toInt();
        const QDate gelesen(jahr, monat, tagNr);
        // QDate refuses the 31st of February outright; the parts are compared
        // as well so no day is ever shifted into the next month.
        if (gelesen.isValid() && gelesen.year() == jahr && gelesen.month() == monat && gelesen.day() == tagNr)
            return tsdMitternacht(gelesen);
    }
    if (const std::optional<DateTime> beginn = tsdZeitAus(schicht, u"startTime", u"scheduleStartTime"))
        return tsdMitternacht(beginn->toLocal().date());
    return std::nullopt;
}

std::optional<TrainDriver> fahrerZuName(const QList<TrainDriver>& fahrer, const QString& name)
{
    for (const TrainDriver& f : fahrer)
        if (tsdVollerName(f) == name)
            return f;
    return std::nullopt;
}

std::optional<TrainDriver> fahrerDerSpur(const QList<TrainDriver>& fahrer, const std::optional<QString>& userId,
                                         const QString& name)
{
    const QString konto = userId.value_or(QString()).trimmed();
    if (!konto.isEmpty())
        for (const TrainDriver& f : fahrer)
            if (f.firebaseUserId.trimmed() == konto)
                return f;
    return fahrerZuName(fahrer, name);
}

QSet<QString> fahrerKennungen(const std::optional<TrainDriver>& fahrer)
{
    QSet<QString> ids;
    if (!fahrer)
        return ids;
    const QString uid = fahrer->firebaseUserId.trimmed();
    if (!uid.isEmpty())
        ids.insert(uid);
    if (!fahrer->id.isEmpty())
        ids.insert(fahrer->id);
    return ids;
}

std::optional<TrainRun> geplanteFahrtZuMeldung(const VeylMap& meldung, const QSet<QString>& fahrerIds,
                                               const QList<TrainRun>& geplant, const std::optional<DateTime>& berichtTag)
{
    const QString nummer = tsdText(meldung, u"trainNumber");
    if (nummer.isEmpty())
        return std::nullopt;
    const VeylValue& verknuepft = meldung.value(u"trainRunId");
    if (verknuepft.isText() && !verknuepft.toText().isEmpty()) {
        for (const TrainRun& run : geplant)
            if (run.id == verknuepft.toText())
                return run;
    }
    const std::optional<DateTime> abfahrt = isoOderNull(meldung.find(u"departureTime"));
    const std::optional<QDate> tagDatum =
        berichtTag ? std::optional<QDate>(berichtTag->toLocal().date()) : std::nullopt;
    const std::optional<QDate> abfahrtDatum = abfahrt ? std::optional<QDate>(abfahrt->toLocal().date()) : std::nullopt;

    const auto passt = [&](const TrainRun& run) {
        if (run.id.isEmpty() || run.id.startsWith(QLatin1String("inherited_")))
            return false;
        if (run.trainNumber.trimmed() != nummer)
            return false;
        const QDate geplantAm = run.scheduledDeparture.toLocal().date();
        if (tagDatum && geplantAm == *tagDatum)
            return true;
        return abfahrtDatum && geplantAm == *abfahrtDatum;
    };

    std::optional<TrainRun> ohneFahrer;
    for (const TrainRun& run : geplant) {
        if (!passt(run))
            continue;
        const QString fahrerId = run.driverId.value_or(QString()).trimmed();
        if (!fahrerId.isEmpty()) {
            if (fahrerIds.contains(fahrerId))
                return run;
            continue;
        }
        if (!ohneFahrer)
            ohneFahrer = run;
    }
    return ohneFahrer;
}

TrainRun vorlageAusMeldung(const VeylMap& meldung, const std::optional<TrainDriver>& fahrer, const QString& mandant,
                           const VeylMap& schicht, const DateTime& berichtTag)
{
    TrainRun run;
    run.id.clear();
    run.tenantId = mandant;
    run.trainNumber = tsdText(meldung, u"trainNumber");
    for (const QString& kunde :
         {tsdText(meldung, u"evuCustomer"), tsdText(schicht, u"evuCustomer"), tsdText(schicht, u"clientName")}) {
        if (!kunde.isEmpty()) {
            run.partnerId = kunde;
            break;
        }
    }
    run.startStation = tsdText(meldung, u"departureLocation");
    if (run.startStation.isEmpty())
        run.startStation = tsdText(schicht, u"locationName");
    run.endStation = tsdText(meldung, u"arrivalLocation");

    std::optional<DateTime> abfahrt = isoOderNull(meldung.find(u"departureTime"));
    if (!abfahrt)
        abfahrt = tsdZeitAus(schicht, u"startTime", u"scheduleStartTime");
    run.scheduledDeparture = abfahrt.value_or(berichtTag);
    std::optional<DateTime> ankunft = tsdZeitAus(meldung, u"arrivalTime", u"plannedArrivalTime");
    run.scheduledArrival = ankunft.value_or(run.scheduledDeparture.add(std::chrono::hours(1)));

    if (fahrer) {
        const QString satz = fahrer->id.trimmed();
        const QString konto = fahrer->firebaseUserId.trimmed();
        if (!satz.isEmpty())
            run.driverId = satz;
        else if (!konto.isEmpty())
            run.driverId = konto;
        run.driverName = tsdVollerName(*fahrer);
        if (!konto.isEmpty())
            run.shiftReportId = dispatch::RosterSync::berichtKennung(konto, berichtTag);
    }
    const QString lok = tsdText(meldung, u"locoNumber");
    if (!lok.isEmpty())
        run.locoId = lok;
    run.startMileage = tsdZahl(meldung, u"startMileage");
    run.endMileage = tsdZahl(meldung, u"endMileage");
    return run;
}

} // namespace veyl::veyl_commander
