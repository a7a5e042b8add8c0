#include "shift_swap.h"

#include <QHashFunctions>
#include <QRegularExpression>

namespace veyl::swap {

namespace {

std::optional<QString> cleaned(const std::optional<QString>& text, int limit)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.left(limit);
}

QString clock(int minuteOfDay)
{
    return QStringLiteral("%1:%2")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

bool isMinuteOfDay(int minute)
{
    return minute >= 0 && minute <= 1439;
}

} // namespace

std::optional<DateTime> shiftSwapDayOf(const QString& dayKey)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(dayKey).hasMatch())
        return std::nullopt;
    const int year = dayKey.left(4).toInt();
    const int month = dayKey.mid(4, 2).toInt();
    const int day = dayKey.mid(6, 2).toInt();
    const DateTime date = DateTime::local(year, month, day);
    if (date.year() != year || date.month() != month || date.day() != day)
        return std::nullopt;
    return date;
}

QString shiftSwapName(const std::optional<QString>& text)
{
    return cleaned(text, kShiftSwapNameLimit).value_or(QString());
}

std::optional<QString> shiftSwapReason(const std::optional<QString>& text)
{
    return cleaned(text, kShiftSwapReasonLimit);
}

std::optional<ShiftSwapShift> ShiftSwapShift::fromTimes(const QString& dayKey, int shiftIndex,
                                                        const std::optional<DateTime>& start,
                                                        const std::optional<DateTime>& end,
                                                        const std::optional<QString>& label)
{
    if (!start || !end)
        return std::nullopt;
    ShiftSwapShift shift{dayKey, shiftIndex, start->hour() * 60 + start->minute(),
                         end->hour() * 60 + end->minute(), cleaned(label, kShiftSwapNameLimit)};
    if (!shift.isValid())
        return std::nullopt;
    return shift;
}

bool ShiftSwapShift::isValid() const
{
    return day().has_value() && shiftIndex >= 0 && shiftIndex <= 9 && isMinuteOfDay(startMinuteOfDay)
        && isMinuteOfDay(endMinuteOfDay);
}

QString ShiftSwapShift::startClock() const
{
    return clock(startMinuteOfDay);
}

QString ShiftSwapShift::endClock() const
{
    return clock(endMinuteOfDay);
}

bool ShiftSwapShift::sameSlot(const ShiftSwapShift& other) const
{
    return dayKey == other.dayKey && shiftIndex == other.shiftIndex
        && startMinuteOfDay == other.startMinuteOfDay && endMinuteOfDay == other.endMinuteOfDay;
}

QString ShiftSwapShift::toString() const
{
    return QStringLiteral("ShiftSwapShift(") + dayKey + u'#' + QString::number(shiftIndex) + u' '
        + startClock() + u'-' + endClock() + u')';
}

std::size_t qHash(const ShiftSwapShift& shift, std::size_t seed)
{
    return qHashMulti(seed, shift.dayKey, shift.shiftIndex, shift.startMinuteOfDay, shift.endMinuteOfDay,
                      shift.label.value_or(QString()), shift.label.has_value());
}

QString code(ShiftSwapGroup group)
{
    return group == ShiftSwapGroup::trainDriver ? QStringLiteral("driver") : QStringLiteral("kastelor");
}

QString name(ShiftSwapGroup group)
{
    return group == ShiftSwapGroup::trainDriver ? QStringLiteral("trainDriver") : QStringLiteral("kastelor");
}

std::optional<ShiftSwapGroup> shiftSwapGroupFromCode(const std::optional<QString>& stored)
{
    for (ShiftSwapGroup g : {ShiftSwapGroup::trainDriver, ShiftSwapGroup::kastelor}) {
        if (stored && code(g) == *stored)
            return g;
    }
    return std::nullopt;
}

QString code(ShiftSwapStatus status)
{
    switch (status) {
    case ShiftSwapStatus::open:
        return QStringLiteral("open");
    case ShiftSwapStatus::taken:
        return QStringLiteral("taken");
    case ShiftSwapStatus::approved:
        return QStringLiteral("approved");
    case ShiftSwapStatus::rejected:
        return QStringLiteral("rejected");
    case ShiftSwapStatus::withdrawn:
        return QStringLiteral("withdrawn");
    }
    return {};
}

std::optional<ShiftSwapStatus> shiftSwapStatusFromCode(const std::optional<QString>& stored)
{
    for (ShiftSwapStatus s : {ShiftSwapStatus::open, ShiftSwapStatus::taken, ShiftSwapStatus::approved,
                              ShiftSwapStatus::rejected, ShiftSwapStatus::withdrawn}) {
        if (stored && code(s) == *stored)
            return s;
    }
    return std::nullopt;
}

QString name(ShiftSwapPhase phase)
{
    switch (phase) {
    case ShiftSwapPhase::open:
        return QStringLiteral("open");
    case ShiftSwapPhase::taken:
        return QStringLiteral("taken");
    case ShiftSwapPhase::approved:
        return QStringLiteral("approved");
    case ShiftSwapPhase::rejected:
        return QStringLiteral("rejected");
    case ShiftSwapPhase::withdrawn:
        return QStringLiteral("withdrawn");
    case ShiftSwapPhase::expired:
        return QStringLiteral("expired");
    }
    return {};
}

QString name(ShiftSwapProblem problem)
{
    switch (problem) {
    case ShiftSwapProblem::notInGroup:
        return QStringLiteral("notInGroup");
    case ShiftSwapProblem::pastDay:
        return QStringLiteral("pastDay");
    case ShiftSwapProblem::duplicate:
        return QStringLiteral("duplicate");
    case ShiftSwapProblem::gone:
        return QStringLiteral("gone");
    case ShiftSwapProblem::ownOffer:
        return QStringLiteral("ownOffer");
    case ShiftSwapProblem::notPending:
        return QStringLiteral("notPending");
    case ShiftSwapProblem::invalidShift:
        return QStringLiteral("invalidShift");
    case ShiftSwapProblem::reasonMissing:
        return QStringLiteral("reasonMissing");
    case ShiftSwapProblem::shiftChanged:
        return QStringLiteral("shiftChanged");
    case ShiftSwapProblem::swapChanged:
        return QStringLiteral("swapChanged");
    case ShiftSwapProblem::rosterUnreadable:
        return QStringLiteral("rosterUnreadable");
    }
    return {};
}

bool ShiftSwapOffer::isPastOn(const DateTime& day) const
{
    return dayKey < day.dayKey();
}

ShiftSwapPhase ShiftSwapOffer::phaseOn(const DateTime& day) const
{
    switch (status) {
    case ShiftSwapStatus::open:
        return isPastOn(day) ? ShiftSwapPhase::expired : ShiftSwapPhase::open;
    case ShiftSwapStatus::taken:
        return isPastOn(day) ? ShiftSwapPhase::expired : ShiftSwapPhase::taken;
    case ShiftSwapStatus::approved:
        return ShiftSwapPhase::approved;
    case ShiftSwapStatus::rejected:
        return ShiftSwapPhase::rejected;
    case ShiftSwapStatus::withdrawn:
        return ShiftSwapPhase::withdrawn;
    }
    return ShiftSwapPhase::open;
}

bool ShiftSwapOffer::operator==(const ShiftSwapOffer& other) const
{
    return id == other.id && group == other.group && dayKey == other.dayKey
        && startMinuteOfDay == other.startMinuteOfDay && endMinuteOfDay == other.endMinuteOfDay
        && status == other.status;
}

QString ShiftSwapOffer::toString() const
{
    return QStringLiteral("ShiftSwapOffer(") + id + QStringLiteral(", ") + code(group) + QStringLiteral(", ")
        + dayKey + QStringLiteral(", ") + code(status) + u')';
}

std::size_t qHash(const ShiftSwapOffer& offer, std::size_t seed)
{
    return qHashMulti(seed, offer.id, int(offer.group), offer.dayKey, offer.startMinuteOfDay,
                      offer.endMinuteOfDay, int(offer.status));
}

bool ShiftSwapDetails::operator==(const ShiftSwapDetails& other) const
{
    return id == other.id && offererId == other.offererId && shiftIndex == other.shiftIndex
        && takerId == other.takerId && counter == other.counter && decidedBy == other.decidedBy
        && rejectionReason == other.rejectionReason;
}

QString ShiftSwapDetails::toString() const
{
    return QStringLiteral("ShiftSwapDetails(") + id + QStringLiteral(", ") + offererId + QStringLiteral(", ")
        + takerId.value_or(QStringLiteral("-")) + u')';
}

std::size_t qHash(const ShiftSwapDetails& details, std::size_t seed)
{
    return qHashMulti(seed, details.id, details.offererId, details.shiftIndex,
                      details.takerId.value_or(QString()), details.takerId.has_value(),
                      details.counter ? qHash(*details.counter) : 0,
                      details.decidedBy.value_or(QString()), details.decidedBy.has_value(),
                      details.rejectionReason.value_or(QString()), details.rejectionReason.has_value());
}

ShiftSwapShift ShiftSwap::shift() const
{
    return ShiftSwapShift{offer.dayKey, details.shiftIndex, offer.startMinuteOfDay, offer.endMinuteOfDay,
                          details.shiftLabel};
}

bool ShiftSwap::mayApproveOn(const DateTime& day) const
{
    if (offer.status != ShiftSwapStatus::taken || offer.isPastOn(day))
        return false;
    return !details.counter || !(details.counter->dayKey < day.dayKey());
}

bool ShiftSwap::mayReject() const
{
    return offer.status == ShiftSwapStatus::open || offer.status == ShiftSwapStatus::taken;
}

bool ShiftSwap::mayWithdraw(const QString& userId) const
{
    return mayReject() && details.offererId == userId;
}

bool ShiftSwap::mayReleaseTake(const QString& userId) const
{
    return offer.status == ShiftSwapStatus::taken && details.takerId == userId;
}

bool ShiftSwap::sameDealAs(const ShiftSwap& other) const
{
    const bool sameCounter = (!details.counter && !other.details.counter)
        || (details.counter && other.details.counter && details.counter->sameSlot(*other.details.counter));
    return offer.id == other.offer.id && offer.group == other.offer.group && offer.dayKey == other.offer.dayKey
        && offer.startMinuteOfDay == other.offer.startMinuteOfDay
        && offer.endMinuteOfDay == other.offer.endMinuteOfDay && details.offererId == other.details.offererId
        && details.shiftIndex == other.details.shiftIndex
        && details.takerId.value_or(QString()) == other.details.takerId.value_or(QString()) && sameCounter;
}

QString ShiftSwap::toString() const
{
    return QStringLiteral("ShiftSwap(") + offer.id + QStringLiteral(", ") + code(offer.status) + u')';
}

ShiftSwapRefused::ShiftSwapRefused(ShiftSwapProblem problem)
    : StateError(QStringLiteral("ShiftSwapRefused(") + name(problem) + u')'), m_problem(problem)
{
}

QString ShiftSwapRefused::toString() const
{
    return QStringLiteral("ShiftSwapRefused(") + name(m_problem) + u')';
}

} // namespace veyl::swap
