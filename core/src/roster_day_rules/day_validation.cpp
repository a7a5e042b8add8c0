#include "day_validation.h"

#include "day_document/day_data.h"
#include "day_document/shift_role_label.h"
#include "working_time/time_span.h"

#include <QRegularExpression>

#include <chrono>
#include <vector>

namespace veyl::roster {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using day_document::TravelType;
using working_time::nextCalendarDay;
using working_time::TimeSpan;

namespace {

struct TimeRange {
    DateTime start;
    DateTime end;
    QString key;
    QString label;

    // An end before the start lies on the next day.
    DateTime normEnd() const { return end.isBefore(start) ? nextCalendarDay(end) : end; }
};

QString clock(const DateTime& t)
{
    return QString::asprintf("%02d:%02d", t.hour(), t.minute());
}

QString travelKind(TravelType type)
{
    switch (type) {
    case TravelType::anreise:
        return QStringLiteral("Anreise");
    case TravelType::abreise:
        return QStringLiteral("Abreise");
    case TravelType::gastfahrt:
        return QStringLiteral("Gastfahrt");
    }
    return {};
}

void addTravel(std::vector<TimeRange>& ranges, const std::optional<TravelData>& leg, const QString& key,
               const QString& where, int n)
{
    if (!leg || !leg->startTime || !leg->endTime)
        return;
    ranges.push_back({*leg->startTime, *leg->endTime, key,
                      travelKind(leg->type) + u' ' + where + QStringLiteral(" Schicht ") + QString::number(n)});
}

Duration breaksOf(const ShiftSpecificData& shift)
{
    Duration total = Duration::zero();
    const auto add = [&total](const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
        if (const auto span = TimeSpan::resolve(start, end))
            total += span->duration();
    };
    if (!shift.pauseEntries.empty()) {
        for (const auto& entry : shift.pauseEntries)
            add(entry.startTime, entry.endTime);
    } else {
        for (std::size_t k = 0; k + 1 < shift.pauseTimes.size(); k += 2)
            add(shift.pauseTimes[k], shift.pauseTimes[k + 1]);
    }
    return total;
}

bool blank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

// Whether the pair is a run and the shift it belongs to.
bool runInOwnShift(const QString& a, const QString& b)
{
    const auto check = [](const QString& run, const QString& shift) {
        if (!run.startsWith(u"run_") || !shift.startsWith(u"shift_"))
            return false;
        const QStringList parts = run.split(u'_');
        return parts.size() == 3 && parts[1] == shift.mid(6);
    };
    return check(a, b) || check(b, a);
}

} // namespace

QString overlapDurationText(qint64 minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" Min.");
    return QString::asprintf("%lldh %02lldmin", minutes / 60, minutes % 60);
}

DayValidation validateDay(const DayData& day)
{
    DayValidation result;
    std::vector<TimeRange> ranges;
    Duration work = Duration::zero();
    Duration breaks = Duration::zero();

    for (std::size_t i = 0; i < day.shifts.size(); ++i) {
        const ShiftSpecificData& shift = day.shifts[i];
        const int n = int(i) + 1;
        const QString index = QString::number(i);

        addTravel(ranges, shift.travelBefore, QStringLiteral("travelBefore_") + index, QStringLiteral("vor"), n);

        const std::optional<DateTime> start = shift.startTime ? shift.startTime : shift.scheduleStartTime;
        std::optional<DateTime> end = shift.endTime ? shift.endTime : shift.scheduleEndTime;
        if (start && end) {
            if (end->isBefore(*start))
                end = nextCalendarDay(*end);
            QString label = QStringLiteral("Schicht ") + QString::number(n);
            if (shift.serviceType)
                label += QStringLiteral(" (") + day_document::ShiftRoleLabel::serviceTypeLabel(*shift.serviceType)
                    + u')';
            ranges.push_back({*start, *end, QStringLiteral("shift_") + index, label});
            if (!shift.isCancelled && end->isAfter(*start))
                work += *end - *start;
        }

        addTravel(ranges, shift.travelAfter, QStringLiteral("travelAfter_") + index, QStringLiteral("nach"), n);

        if (!shift.isCancelled)
            breaks += breaksOf(shift);

        if (shift.trainRuns.empty()) {
            const bool anyTime = shift.startTime || shift.endTime || shift.scheduleStartTime || shift.scheduleEndTime;
            if (anyTime && blank(shift.evuCustomer) && shift.clientName.text().trimmed().isEmpty())
                result.validationMessages.append(QStringLiteral("Kunde/EVU fehlt für Schicht ") + QString::number(n));
            continue;
        }
        for (std::size_t j = 0; j < shift.trainRuns.size(); ++j) {
            const auto& run = shift.trainRuns[j];
            const int m = int(j) + 1;
            if (!run.evuCustomer || run.evuCustomer->isEmpty())
                result.validationMessages.append(QStringLiteral("EVU fehlt für Zugfahrt ") + QString::number(m));
            QString loco = run.locoNumber;
            loco.remove(QRegularExpression(QStringLiteral("\\s")));
            if (!loco.isEmpty() && loco.size() <= 5)
                result.validationMessages.append(QStringLiteral("Loknummer ") + run.trainNumber
                                                 + QStringLiteral(" muss 6-stellig sein"));
            if (run.departureTime && run.arrivalTime) {
                const QString number = run.trainNumber.trimmed();
                const QString label = (number.isEmpty() ? QStringLiteral("Zug #") + QString::number(m)
                                                        : QStringLiteral("Zug ") + number)
                    + QStringLiteral(" (Schicht ") + QString::number(n) + u')';
                ranges.push_back({*run.departureTime, *run.arrivalTime,
                                  QStringLiteral("run_") + index + u'_' + QString::number(j), label});
            }
        }
    }

    const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(work).count();
    const qint64 pause = std::chrono::duration_cast<std::chrono::minutes>(breaks).count();
    if (!day.isPauseViolationAcknowledged) {
        if (hours >= 9 && pause < 45)
            result.validationMessages.append(
                QStringLiteral("\u26A0\uFE0F ArbZG: Bei >9h Dienst sind 45 Min. Pause vorgeschrieben (aktuell: ")
                + QString::number(pause) + QStringLiteral(" Min.)"));
        else if (hours >= 6 && pause < 30)
            result.validationMessages.append(
                QStringLiteral("\u26A0\uFE0F ArbZG: Bei >6h Dienst sind 30 Min. Pause vorgeschrieben (aktuell: ")
                + QString::number(pause) + QStringLiteral(" Min.)"));
    } else if (hours >= 6 && pause < 30) {
        result.validationMessages.append(QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert."));
    }

    for (std::size_t x = 0; x < ranges.size(); ++x) {
        for (std::size_t y = x + 1; y < ranges.size(); ++y) {
            const TimeRange& a = ranges[x];
            const TimeRange& b = ranges[y];
            if (runInOwnShift(a.key, b.key))
                continue;
            const DateTime aEnd = a.normEnd();
            const DateTime bEnd = b.normEnd();
            if (!(a.start.isBefore(bEnd) && b.start.isBefore(aEnd)))
                continue;
            result.overlapKeys.insert(a.key);
            result.overlapKeys.insert(b.key);
            const DateTime from = a.start.isAfter(b.start) ? a.start : b.start;
            const DateTime to = aEnd.isBefore(bEnd) ? aEnd : bEnd;
            const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(to - from).count();
            result.overlapDetails.append(a.label + QStringLiteral(" (") + clock(a.start) + u'\u2013' + clock(a.end)
                                         + QStringLiteral(") \u2194 ") + b.label + QStringLiteral(" (")
                                         + clock(b.start) + u'\u2013' + clock(b.end) + QStringLiteral("): ")
                                         + overlapDurationText(minutes) + QStringLiteral(" Überschneidung von ")
                                         + clock(from) + QStringLiteral(" bis ") + clock(to));
        }
    }
    return result;
}

} // namespace veyl::roster
