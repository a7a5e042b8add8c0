#include "legacy/roster/geplante_fahrten.h"

#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/stored_reading.h"
#include "roster/roster_edit_policy.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace veyl::legacy::roster {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using veyl::roster::PlannedTrainRun;

namespace geplante_fahrten_intern {

constexpr auto kFenster = std::chrono::minutes(90);

struct Spanne {
    DateTime start;
    DateTime end;
};

std::optional<Spanne> spanneVon(const ShiftSpecificData& shift)
{
    const std::optional<DateTime> start = shift.startTime ? shift.startTime : shift.scheduleStartTime;
    const std::optional<DateTime> end = shift.endTime ? shift.endTime : shift.scheduleEndTime;
    if (!start || !end)
        return std::nullopt;
    return Spanne{*start, end->isBefore(*start) ? day_document::amFolgetag(*end) : *end};
}

// The shift that takes a run departing at the time.
std::size_t schichtFuer(const DayData& day, const DateTime& departure)
{
    std::optional<std::size_t> best;
    qint64 bestDistance = 0;
    for (std::size_t i = 0; i < day.shifts.size(); ++i) {
        const std::optional<Spanne> span = spanneVon(day.shifts[i]);
        if (!span || !departure.isAfter(span->start - kFenster) || !departure.isBefore(span->end + kFenster))
            continue;
        const qint64 distance =
            std::llabs(std::chrono::duration_cast<std::chrono::minutes>(departure - span->start).count());
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best.value_or(0);
}

bool istBereitschaft(const ShiftSpecificData& shift)
{
    const QString text = shift.clientName.text() + u' ' + shift.activity.text() + u' ' + shift.remarks.text();
    return text.toLower().contains(QStringLiteral("bereitschaft"));
}

} // namespace geplante_fahrten_intern

using namespace geplante_fahrten_intern;

TrainRunEntry zugfahrtAus(const PlannedTrainRun& run)
{
    TrainRunEntry entry;
    entry.trainNumber = run.trainNumber;
    entry.locoNumber = run.locoId;
    entry.departureTime = run.scheduledDeparture;
    entry.departureLocation = run.startStation;
    entry.arrivalTime = run.scheduledArrival;
    entry.arrivalLocation = run.endStation;
    entry.evuCustomer = run.partnerId;
    return entry;
}

void uebernehmeGeplanteFahrten(DayData& day, const QList<PlannedTrainRun>& runs,
                               const veyl::roster::RosterEditPolicy& policy)
{
    if (runs.isEmpty())
        return;
    try {
        if (day.shifts.empty()) {
            ShiftSpecificData shift;
            shift.activity.setText(QStringLiteral("Dienst"));
            day.shifts.push_back(std::move(shift));
        }
        const bool planFrei = policy.planFreeOn(day.dispoRevision >= 1);
        for (const PlannedTrainRun& run : runs) {
            ShiftSpecificData& shift = day.shifts[schichtFuer(day, run.scheduledDeparture)];
            const bool schonDa = std::any_of(shift.trainRuns.begin(), shift.trainRuns.end(),
                                             [&](const TrainRunEntry& entry) {
                                                 return entry.trainNumber == run.trainNumber;
                                             });
            if (schonDa)
                continue;
            shift.trainRuns.push_back(zugfahrtAus(run));
            if (!planFrei)
                continue;
            if (shift.clientName.text().isEmpty())
                shift.clientName.setText(run.partnerId.value_or(QString()));
            if (shift.locationName.text().isEmpty())
                shift.locationName.setText(run.startStation);
            if (!shift.scheduleStartTime)
                shift.scheduleStartTime = run.scheduledDeparture;
            if (!shift.scheduleEndTime)
                shift.scheduleEndTime = run.scheduledArrival;
        }
        day.updateLegacyFieldsFromShifts();
    } catch (...) {
        // The takeover is a convenience: what was added stays, the rest
        // waits for the next load.
    }
}

bool fuelleBereitschaftszeiten(DayData& day, const DateTime& date, bool isDriverView,
                               const veyl::roster::RosterEditPolicy& policy)
{
    if (isDriverView)
        return false;
    const DateTime local = date.toLocal();
    const DateTime von = DateTime::local(local.year(), local.month(), local.day(), 8);
    const DateTime bis = DateTime::local(local.year(), local.month(), local.day(), 16);
    const bool planFrei = policy.planFreeOn(day.dispoRevision >= 1);
    bool changed = false;
    for (ShiftSpecificData& shift : day.shifts) {
        if (!istBereitschaft(shift) || shift.startTime || shift.endTime || shift.scheduleStartTime ||
            shift.scheduleEndTime)
            continue;
        if (planFrei) {
            shift.scheduleStartTime = von;
            shift.scheduleEndTime = bis;
        }
        shift.startTime = von;
        shift.endTime = bis;
        shift.isManualEntryMode = true;
        changed = true;
    }
    if (changed)
        day.updateLegacyFieldsFromShifts();
    return changed;
}

void fahrtenRegelnEintragen(DienstplanRegeln& regeln)
{
    regeln.uebernehmeFahrten = [](DienstplanViewModel& viewModel, DayData& day, const DateTime&,
                                  const QList<PlannedTrainRun>& runs) {
        uebernehmeGeplanteFahrten(day, runs, viewModel.bearbeitung());
    };
    regeln.bereitschaftszeiten = [before = regeln.bereitschaftszeiten](DienstplanViewModel& viewModel, DayData& day,
                                                                      const DateTime& date) {
        if (before)
            before(viewModel, day, date);
        fuelleBereitschaftszeiten(day, date, viewModel.isDriverView, viewModel.bearbeitung());
    };
}

} // namespace veyl::legacy::roster
