#include "roster_sync.h"

#include "dispatch/train_run.h"
#include "roster/day_keys.h"

#include <QRegularExpression>

#include <chrono>

namespace veyl::dispatch::RosterSync {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

namespace {

const QString kPreparationActivity = QStringLiteral("Wagenuntersuchung / Vorbereitung");

DayData dayFor(const std::optional<DayData>& stored, const DateTime& departure)
{
    if (stored)
        return *stored;
    DayData day;
    // A new day starts without shifts; each sync adds what it needs.
    day.shifts.clear();
    day.date = roster::day_keys::dayKeyOf(departure);
    return day;
}

QString shortDate(const DateTime& date)
{
    return QStringLiteral("%1.%2.").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

// The train number as a whole token of the text: not part of a longer number
// or word.
bool namesTrain(const QString& text, const QString& trainNumber)
{
    if (trainNumber.isEmpty())
        return false;
    const QRegularExpression token(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(trainNumber)
                                   + QStringLiteral("(?![\\p{L}\\p{N}])"));
    return token.match(text).hasMatch();
}

} // namespace

QString berichtKennung(const QString& userId, const DateTime& date)
{
    return userId.trimmed() + u'/' + roster::day_keys::dayKeyOf(date);
}

std::optional<std::pair<DateTime, QString>> berichtAus(const std::optional<QString>& text)
{
    const QStringList parts = text.value_or(QString()).trimmed().split(u'/');
    if (parts.size() != 2 || parts[0].isEmpty())
        return std::nullopt;
    const std::optional<DateTime> day = roster::day_keys::dayOf(parts[1]);
    if (!day)
        return std::nullopt;
    return std::make_pair(*day, parts[0]);
}

TrainRunEntry entryOfRun(const TrainRun& run)
{
    TrainRunEntry entry;
    entry.trainNumber = run.trainNumber;
    entry.locoNumber = run.locoId.value_or(QString());
    entry.departureTime = run.scheduledDeparture;
    entry.departureLocation = run.startStation;
    entry.arrivalTime = run.scheduledArrival;
    entry.arrivalLocation = run.endStation;
    entry.serviceType = run.status == TrainRunStatus::cancelled ? ServiceType::ausfall : ServiceType::planzug;
    entry.evuCustomer = run.partnerId;
    entry.startMileage = run.startMileage;
    entry.endMileage = run.endMileage;
    entry.plannedArrivalTime = run.scheduledArrival;
    return entry;
}

QString withRunRemark(const QString& dayRemark, const QString& trainNumber, const QString& runRemark)
{
    const QString prefix = QStringLiteral("Zug ") + trainNumber + QStringLiteral(": ");
    const QString line = prefix + QString(runRemark).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (dayRemark.isEmpty())
        return line;
    QStringList lines = dayRemark.split(QLatin1Char('\n'));
    for (QString& existing : lines) {
        if (existing.startsWith(prefix)) {
            existing = line;
            return lines.join(QLatin1Char('\n'));
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

DayData withDriverRun(const std::optional<DayData>& stored, const TrainRun& run)
{
    using namespace std::chrono_literals;
    DayData day = dayFor(stored, run.scheduledDeparture);
    if (day.dayStatus == DayStatus::frei)
        day.dayStatus = DayStatus::none;
    if (!run.startStation.isEmpty() && day.locationName.text().isEmpty())
        day.locationName.setText(run.startStation);
    if (run.remarks && !run.remarks->isEmpty())
        day.remarks.setText(withRunRemark(day.remarks.text(), run.trainNumber, *run.remarks));

    const TrainRunEntry planned = entryOfRun(run);
    bool found = false;
    for (ShiftSpecificData& shift : day.shifts) {
        for (TrainRunEntry& entry : shift.trainRuns) {
            if (entry.trainNumber != run.trainNumber)
                continue;
            // The planned values change; what the employee recorded stays.
            entry.departureLocation = planned.departureLocation;
            entry.arrivalLocation = planned.arrivalLocation;
            entry.serviceType = planned.serviceType;
            entry.evuCustomer = planned.evuCustomer;
            entry.plannedArrivalTime = planned.plannedArrivalTime;
            if (!entry.departureTime)
                entry.departureTime = planned.departureTime;
            if (!entry.arrivalTime)
                entry.arrivalTime = planned.arrivalTime;
            if (entry.locoNumber.isEmpty())
                entry.locoNumber = planned.locoNumber;
            if (!entry.startMileage)
                entry.startMileage = planned.startMileage;
            if (!entry.endMileage)
                entry.endMileage = planned.endMileage;
            found = true;
            break;
        }
        if (found)
            break;
    }

    if (!found) {
        if (day.shifts.empty())
            day.shifts.emplace_back();
        ShiftSpecificData& first = day.shifts.front();
        if (!first.scheduleStartTime) {
            first.scheduleStartTime = run.scheduledDeparture.subtract(30min);
            first.scheduleEndTime = run.scheduledArrival.add(30min);
        }
        first.trainRuns.push_back(planned);
        if (!run.partnerId.isEmpty() && first.clientName.text().isEmpty())
            first.clientName.setText(run.partnerId);
        if (!run.startStation.isEmpty() && first.locationName.text().isEmpty())
            first.locationName.setText(run.startStation);
    }

    if (run.hotelDetails) {
        const VeylMap& hotel = *run.hotelDetails;
        const auto take = [&hotel](const char* key, day_document::EditableText& field) {
            const VeylValue& value = hotel.value(QString::fromLatin1(key));
            if (value.isNull())
                return;
            if (!value.isText())
                throw day_document::FieldTypeError(QStringLiteral("hotelDetails.") + QString::fromLatin1(key),
                                                   QStringLiteral("Text"), value);
            field.setText(value.toText());
        };
        take("name", day.hotelName);
        take("phone", day.hotelPhone);
        take("address", day.hotelLocation);
        take("arrivalDate", day.arrivalDate);
        take("departureDate", day.departureDate);
    }
    day.updateLegacyFieldsFromShifts();
    return day;
}

std::pair<DayData, bool> withKastelorPreparation(const std::optional<DayData>& stored, const TrainRun& run)
{
    using namespace std::chrono_literals;
    DayData day = dayFor(stored, run.scheduledDeparture);
    for (const ShiftSpecificData& shift : day.shifts) {
        if (shift.activity.text().contains(QStringLiteral("Wagenuntersuchung"))
            && namesTrain(shift.remarks.text(), run.trainNumber))
            return {std::move(day), false};
    }
    ShiftSpecificData shift;
    shift.clientName.setText(run.partnerId);
    shift.activity.setText(kPreparationActivity);
    shift.locationName.setText(run.startStation);
    shift.scheduleStartTime = run.scheduledDeparture.subtract(2h);
    shift.scheduleEndTime = run.scheduledDeparture;
    shift.remarks.setText(QStringLiteral("Vorbereitung für Zug ") + run.trainNumber);
    day.shifts.push_back(std::move(shift));
    day.updateLegacyFieldsFromShifts();
    return {std::move(day), true};
}

bool isUntouchedPreparation(const ShiftSpecificData& shift, const QString& trainNumber)
{
    if (shift.activity.text() != kPreparationActivity
        || shift.remarks.text() != QStringLiteral("Vorbereitung für Zug ") + trainNumber)
        return false;
    ShiftSpecificData bare = shift;
    bare.clientName.setText(QString());
    bare.activity.setText(QString());
    bare.locationName.setText(QString());
    bare.remarks.setText(QString());
    bare.scheduleStartTime.reset();
    bare.scheduleEndTime.reset();
    return bare.isEmpty();
}

int removeRun(DayData& day, const QString& trainNumber)
{
    int removed = 0;
    for (ShiftSpecificData& shift : day.shifts) {
        const auto before = shift.trainRuns.size();
        std::erase_if(shift.trainRuns, [&trainNumber](const TrainRunEntry& e) { return e.trainNumber == trainNumber; });
        removed += int(before - shift.trainRuns.size());
    }
    if (removed > 0)
        day.updateLegacyFieldsFromShifts();
    return removed;
}

std::optional<VeylList> linkReport(const VeylValue& shifts, const QString& trainNumber, const QString& runId, bool link)
{
    if (!shifts.isList())
        return std::nullopt;
    const QString wanted = trainNumber.trimmed();
    bool changed = false;
    // An entry already linked to this run ends the search without a change.
    bool done = false;
    VeylList result;
    result.reserve(shifts.toList().size());
    for (const VeylValue& element : shifts.toList()) {
        if (done || !element.isMap() || !element.toMap().value(u"trainRuns").isList()) {
            result.push_back(element);
            continue;
        }
        VeylMap shift = element.toMap();
        VeylList runs;
        for (const VeylValue& entry : shift.value(u"trainRuns").toList()) {
            if (done || !entry.isMap()) {
                runs.push_back(entry);
                continue;
            }
            const VeylMap& map = entry.toMap();
            const QString number = map.value(u"trainNumber").textForm().value_or(QString()).trimmed();
            const VeylValue& linked = map.value(u"trainRunId");
            const bool take = number == wanted
                              && ((link && !map.contains(u"trainRunId")) || (linked.isText() && linked.toText() == runId));
            if (!take) {
                runs.push_back(entry);
                continue;
            }
            done = true;
            if (link && linked.isText()) {
                runs.push_back(entry);
                continue;
            }
            VeylMap copy = map;
            if (link)
                copy.insert(QStringLiteral("trainRunId"), runId);
            else
                copy.remove(u"trainRunId");
            runs.emplace_back(std::move(copy));
            changed = true;
        }
        shift.insert(QStringLiteral("trainRuns"), std::move(runs));
        result.emplace_back(std::move(shift));
    }
    if (!changed)
        return std::nullopt;
    return result;
}

bool differs(const DayData& before, const DayData& after)
{
    DayData a = before;
    DayData b = after;
    VeylMap left = a.toJson();
    VeylMap right = b.toJson();
    left.remove(u"lastSavedAt");
    right.remove(u"lastSavedAt");
    return !(left == right);
}

QString driverMessage(const TrainRun& run)
{
    return QStringLiteral("Deine Planung für den ") + shortDate(run.scheduledDeparture)
           + QStringLiteral(" wurde aktualisiert (Zug ") + run.trainNumber + QStringLiteral(").");
}

QString kastelorMessage(const TrainRun& run)
{
    return QStringLiteral("Du wurdest als Kastelor für Zug ") + run.trainNumber + QStringLiteral(" am ")
           + shortDate(run.scheduledDeparture) + QStringLiteral(" eingeteilt.");
}

QString removalMessage(const QString& trainNumber, const DateTime& date)
{
    return QStringLiteral("Die Fahrt ") + trainNumber + QStringLiteral(" am ") + shortDate(date)
           + QStringLiteral(" wurde aus deinem Plan entfernt.");
}

} // namespace veyl::dispatch::RosterSync
