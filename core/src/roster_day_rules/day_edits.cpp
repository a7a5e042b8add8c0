#include "day_edits.h"

#include "day_document/day_data.h"

#include <algorithm>

namespace veyl::roster {

using day_document::DayData;
using day_document::PauseEntry;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

namespace {

void postenZeile(QStringList& lines, qsizetype count, const char* singular, const char* plural)
{
    if (count <= 0)
        return;
    lines.append(count == 1 ? QStringLiteral("1 ") + QString::fromUtf8(singular)
                            : QString::number(count) + u' ' + QString::fromUtf8(plural));
}

bool hatKastelorInhalt(const ShiftSpecificData& shift)
{
    return shift.scheduleStartTime || shift.scheduleEndTime || shift.startTime || shift.endTime
        || !shift.activity.text().trimmed().isEmpty() || !shift.locationName.text().trimmed().isEmpty()
        || !shift.clientName.text().trimmed().isEmpty();
}

} // namespace

QStringList LoeschUmfang::bleibtErhalten() const
{
    QStringList kept{QStringLiteral("Hotel und Übernachtung"), QStringLiteral("Tagesstatus"),
                     QStringLiteral("An- und Abreiseweg")};
    if (isDriverView) {
        kept.append(QStringLiteral("Zeiten, Einsatzort und Kunde der Schicht"));
    } else {
        kept.append(QStringLiteral("Zugfahrten"));
        kept.append(QStringLiteral("Hinweis vom Admin und Ansprechpartner"));
    }
    return kept;
}

LoeschUmfang loeschUmfangVon(const DayData& day, bool driverView)
{
    LoeschUmfang umfang{driverView, {}};
    if (driverView) {
        qsizetype runs = 0, waits = 0, outside = 0, takeovers = 0;
        for (const ShiftSpecificData& shift : day.shifts) {
            runs += qsizetype(shift.trainRuns.size());
            waits += qsizetype(shift.waitingTimes.size());
            outside += qsizetype(shift.outsideActivities.size());
            takeovers += shift.locoTakeover ? 1 : 0;
        }
        postenZeile(umfang.posten, runs, "Zugfahrt", "Zugfahrten");
        postenZeile(umfang.posten, waits, "Standzeit", "Standzeiten");
        postenZeile(umfang.posten, outside, "Tätigkeit außerhalb der Zugfahrt", "Tätigkeiten außerhalb der Zugfahrt");
        postenZeile(umfang.posten, takeovers, "Lokübernahme", "Lokübernahmen");
    } else {
        qsizetype shifts = 0, pauses = 0;
        for (const ShiftSpecificData& shift : day.shifts) {
            shifts += hatKastelorInhalt(shift) ? 1 : 0;
            pauses += qsizetype(shift.pauseEntries.size());
        }
        postenZeile(umfang.posten, shifts, "Kastelorschicht mit Zeiten, Ort und Tätigkeit",
                    "Kastelorschichten mit Zeiten, Ort und Tätigkeit");
        postenZeile(umfang.posten, pauses, "Pause", "Pausen");
    }
    return umfang;
}

void schichtFahrtenLeeren(ShiftSpecificData& shift)
{
    shift.trainRuns.clear();
    shift.waitingTimes.clear();
    shift.outsideActivities.clear();
    shift.locoTakeover.reset();
    shift.serviceType.reset();
}

void schichtKastelorLeeren(ShiftSpecificData& shift)
{
    shift.scheduleStartTime.reset();
    shift.scheduleEndTime.reset();
    shift.startTime.reset();
    shift.endTime.reset();
    shift.pauseTimes.clear();
    shift.pauseEntries.clear();
    shift.activity.clear();
    shift.locationName.clear();
    shift.locationDs100.reset();
    shift.clientName.clear();
    shift.clientPhone.clear();
    shift.evuCustomer.reset();
}

TrainRunEntry zugfahrtGeaendert(const TrainRunEntry& run, const ZugfahrtAenderung& c)
{
    TrainRunEntry changed = run;
    changed.trainNumber = c.trainNumber.value_or(run.trainNumber);
    changed.locoNumber = c.locoNumber.value_or(run.locoNumber);
    if (c.departureTime)
        changed.departureTime = c.departureTime;
    changed.departureLocation = c.departureLocation.value_or(run.departureLocation);
    if (c.arrivalTime)
        changed.arrivalTime = c.arrivalTime;
    changed.arrivalLocation = c.arrivalLocation.value_or(run.arrivalLocation);
    if (c.serviceType)
        changed.serviceType = c.serviceType;
    if (c.evuCustomer)
        changed.evuCustomer = c.evuCustomer;
    if (c.takeoverTime)
        changed.takeoverTime = c.takeoverTime;
    if (c.startMileage)
        changed.startMileage = c.startMileage;
    if (c.endMileage)
        changed.endMileage = c.endMileage;
    return changed;
}

Pausen geordnetePausen(std::vector<PauseEntry> entries, const DateTime& now)
{
    std::stable_sort(entries.begin(), entries.end(), [&now](const PauseEntry& a, const PauseEntry& b) {
        return a.startTime.value_or(now).isBefore(b.startTime.value_or(now));
    });
    Pausen pausen{entries, {}};
    for (const PauseEntry& entry : entries) {
        if (entry.startTime)
            pausen.stamps.push_back(*entry.startTime);
        if (entry.endTime)
            pausen.stamps.push_back(*entry.endTime);
    }
    return pausen;
}

void planzeitSetzen(std::optional<DateTime>& planned, std::optional<DateTime>& actual, const DateTime& value)
{
    if (!actual || (planned && actual->isAtSameMomentAs(*planned)))
        actual = value;
    planned = value;
}

DateTime standbyStart(const QDate& date)
{
    return DateTime::local(date.year(), date.month(), date.day(), 8);
}

DateTime standbyEnd(const QDate& date)
{
    return DateTime::local(date.year(), date.month(), date.day(), 16);
}

QString hotelDatumText(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return {};
    return date->toString(QStringLiteral("yyyyMMdd"));
}

} // namespace veyl::roster
