#include "swap/shift_swap_roster.h"

#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_felder.h"
#include "working_time/time_span.h"

#include <QChar>

namespace veyl::swap {

namespace {

constexpr int kSwapRosterLabelLimit = 80;

// The effective shifts of a day; a map that does not read as a day has none.
std::vector<VeylMap> swapRosterShiftsOf(const VeylMap& day)
{
    try {
        return roster_admin::PlanFelder::wirksameSchichten(day);
    } catch (const std::exception&) {
        return {};
    }
}

// The first `limit` code points of the text, blanks at the end removed.
QString swapRosterCut(const QString& text, int limit)
{
    qsizetype end = 0;
    int points = 0;
    while (end < text.size() && points < limit) {
        end += (QChar::isHighSurrogate(text.at(end).unicode()) && end + 1 < text.size()
                && QChar::isLowSurrogate(text.at(end + 1).unicode()))
            ? 2
            : 1;
        ++points;
    }
    if (end == text.size())
        return text;
    QString cut = text.left(end);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut;
}

std::optional<DateTime> swapRosterTime(const VeylValue& stored)
{
    if (stored.isTimestamp())
        return stored.toTimestamp();
    if (stored.isText() && !stored.toText().isEmpty())
        return DateTime::tryParse(stored.toText());
    return std::nullopt;
}

QString swapRosterText(const VeylValue& stored)
{
    return stored.isText() ? stored.toText().trimmed() : QString();
}

// A plan key holds a value: a text that is not blank, a flag that is set,
// any other entry that is not empty.
bool swapRosterHolds(const VeylValue& stored)
{
    switch (stored.kind()) {
    case VeylValue::Kind::Null:
        return false;
    case VeylValue::Kind::Text:
        return !stored.toText().trimmed().isEmpty();
    case VeylValue::Kind::Bool:
        return stored.isTrue();
    case VeylValue::Kind::List:
        return !stored.toList().empty();
    case VeylValue::Kind::Map:
        return !stored.toMap().isEmpty();
    default:
        return true;
    }
}

// A placeholder: no plan and nothing of the employee's (its recorded runs
// count as something).
bool swapRosterEmpty(const VeylMap& shift, const DateTime& day)
{
    for (const QString& key : roster_admin::TagFelder::planSchicht())
        if (swapRosterHolds(shift.value(key)))
            return false;
    return !roster_admin::PlanFelder::schichtHatIst(shift, day);
}

} // namespace

std::optional<QString> ShiftDocumentLabel::of(const std::optional<QString>& clientName,
                                              const std::optional<DateTime>& start)
{
    QStringList parts;
    if (start) {
        const DateTime local = start->toLocal();
        parts.append(QStringLiteral("%1:%2")
                         .arg(local.hour(), 2, 10, QLatin1Char('0'))
                         .arg(local.minute(), 2, 10, QLatin1Char('0')));
    }
    const QString name = clientName ? clientName->trimmed() : QString();
    if (!name.isEmpty())
        parts.append(name);
    if (parts.isEmpty())
        return std::nullopt;
    return swapRosterCut(parts.join(QStringLiteral(" \u00b7 ")), kSwapRosterLabelLimit);
}

std::pair<std::optional<DateTime>, std::optional<DateTime>> ShiftSwapRoster::planTimes(const VeylMap& shift)
{
    return {swapRosterTime(shift.value(u"scheduleStartTime")), swapRosterTime(shift.value(u"scheduleEndTime"))};
}

std::optional<QString> ShiftSwapRoster::label(const VeylMap& shift)
{
    return ShiftDocumentLabel::of(swapRosterText(shift.value(u"clientName")), planTimes(shift).first);
}

QList<std::optional<QString>> ShiftSwapRoster::labels(const VeylMap& day)
{
    QList<std::optional<QString>> result;
    for (const VeylMap& shift : swapRosterShiftsOf(day))
        result.append(label(shift));
    return result;
}

std::optional<ShiftSwapShift> ShiftSwapRoster::slotOf(const VeylMap& day, const QString& dayKey, int shiftIndex)
{
    const std::vector<VeylMap> shifts = swapRosterShiftsOf(day);
    if (shiftIndex < 0 || size_t(shiftIndex) >= shifts.size())
        return std::nullopt;
    const VeylMap& shift = shifts[size_t(shiftIndex)];
    const auto [start, end] = planTimes(shift);
    if (!start || !end)
        return std::nullopt;
    std::optional<QString> cleanLabel = label(shift);
    if (cleanLabel) {
        *cleanLabel = swapRosterCut(cleanLabel->trimmed(), kSwapRosterLabelLimit);
        if (cleanLabel->isEmpty())
            cleanLabel.reset();
    }
    ShiftSwapShift slot{dayKey, shiftIndex, start->toLocal().hour() * 60 + start->toLocal().minute(),
                        end->toLocal().hour() * 60 + end->toLocal().minute(), cleanLabel};
    if (!slot.isValid())
        return std::nullopt;
    return slot;
}

bool ShiftSwapRoster::stillThere(const VeylMap& day, const ShiftSwapShift& slot)
{
    const std::optional<ShiftSwapShift> found = slotOf(day, slot.dayKey, slot.shiftIndex);
    return found && found->sameSlot(slot);
}

bool ShiftSwapRoster::hasActuals(const VeylMap& shift, const DateTime& day)
{
    VeylMap withoutRuns = shift;
    withoutRuns.remove(u"trainRuns");
    return roster_admin::PlanFelder::schichtHatIst(withoutRuns, day);
}

QSet<QString> ShiftSwapRoster::trainNumbers(const VeylMap& shift)
{
    QSet<QString> numbers;
    const VeylValue& runs = shift.value(u"trainRuns");
    if (!runs.isList())
        return numbers;
    for (const VeylValue& run : runs.toList()) {
        if (!run.isMap())
            continue;
        const QString number = swapRosterText(run.toMap().value(u"trainNumber"));
        if (!number.isEmpty())
            numbers.insert(number);
    }
    return numbers;
}

QList<LinkedRun> ShiftSwapRoster::linkedRuns(const VeylMap& shift, const DateTime& day,
                                             const QList<dispatch::TrainRun>& plannedRuns,
                                             const QSet<QString>& personIds)
{
    const auto [start, end] = planTimes(shift);
    const std::optional<working_time::TimeSpan> span =
        start && end ? working_time::TimeSpan::resolve(start, end) : std::nullopt;
    const QSet<QString> numbers = trainNumbers(shift);
    const QDate date = working_time::dateOnly(day).date();
    QList<LinkedRun> linked;
    for (const dispatch::TrainRun& run : plannedRuns) {
        if (working_time::dateOnly(run.scheduledDeparture.toLocal()).date() != date)
            continue;
        const bool asDriver = run.driverId && personIds.contains(run.driverId->trimmed());
        if (!asDriver && !(run.kastelorId && personIds.contains(run.kastelorId->trimmed())))
            continue;
        bool belongs = numbers.contains(run.trainNumber.trimmed());
        if (!belongs && span)
            belongs = !run.scheduledDeparture.isBefore(span->start) && run.scheduledDeparture.isBefore(span->end);
        if (belongs)
            linked.append(LinkedRun{asDriver, run});
    }
    return linked;
}

RosterAfter ShiftSwapRoster::after(const std::optional<VeylMap>& day, const DateTime& date,
                                   const QList<VeylMap>& add, const QList<int>& remove)
{
    const DateTime onlyDate = working_time::dateOnly(date);
    const std::vector<VeylMap> shifts = roster_admin::PlanFelder::wirksameSchichten(day);
    std::vector<VeylMap> kept;
    for (size_t i = 0; i < shifts.size(); ++i)
        if (!remove.contains(int(i)))
            kept.push_back(shifts[i]);
    if (!add.isEmpty()) {
        bool onlyPlaceholders = true;
        for (const VeylMap& shift : kept)
            onlyPlaceholders = onlyPlaceholders && swapRosterEmpty(shift, onlyDate);
        if (onlyPlaceholders)
            kept.clear();
    }
    RosterAfter result;
    for (qsizetype i = 0; i < add.size(); ++i)
        result.addedIndexes.append(int(kept.size()) + int(i));
    for (const VeylMap& shift : add)
        kept.push_back(shift);
    result.fields = roster_admin::PlanFelder::schichtFelder(kept);
    return result;
}

} // namespace veyl::swap
