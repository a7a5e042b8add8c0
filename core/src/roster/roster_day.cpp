#include "roster_day.h"

#include "working_time/time_span.h"

#include <QHashFunctions>

#include <array>

namespace veyl::roster {

namespace {

constexpr std::array<RosterDayStatus, 7> kStatuses = {
    RosterDayStatus::none,      RosterDayStatus::off,       RosterDayStatus::vacation,
    RosterDayStatus::sick,      RosterDayStatus::wishOff,   RosterDayStatus::cancelled,
    RosterDayStatus::available,
};

QString checkedUserId(QString userId)
{
    if (userId.isEmpty() || userId.contains(u'/'))
        throw ArgumentError(QStringLiteral("leer oder mit /"), QStringLiteral("userId"), userId);
    return userId;
}

} // namespace

QString dayKeyOf(const DateTime& day)
{
    return day.dayKey();
}

QString code(RosterDayStatus status)
{
    switch (status) {
    case RosterDayStatus::none:
        return QStringLiteral("none");
    case RosterDayStatus::off:
        return QStringLiteral("frei");
    case RosterDayStatus::vacation:
        return QStringLiteral("urlaub");
    case RosterDayStatus::sick:
        return QStringLiteral("krank");
    case RosterDayStatus::wishOff:
        return QStringLiteral("wunschfrei");
    case RosterDayStatus::cancelled:
        return QStringLiteral("storniert");
    case RosterDayStatus::available:
        return QStringLiteral("verfuegbar");
    }
    return {};
}

QString name(RosterDayStatus status)
{
    switch (status) {
    case RosterDayStatus::none:
        return QStringLiteral("none");
    case RosterDayStatus::off:
        return QStringLiteral("off");
    case RosterDayStatus::vacation:
        return QStringLiteral("vacation");
    case RosterDayStatus::sick:
        return QStringLiteral("sick");
    case RosterDayStatus::wishOff:
        return QStringLiteral("wishOff");
    case RosterDayStatus::cancelled:
        return QStringLiteral("cancelled");
    case RosterDayStatus::available:
        return QStringLiteral("available");
    }
    return {};
}

RosterDayStatus parseRosterDayStatus(const std::optional<QString>& stored)
{
    if (stored) {
        for (RosterDayStatus s : kStatuses) {
            if (code(s) == *stored)
                return s;
        }
    }
    return RosterDayStatus::none;
}

QString name(RosterChangeField field)
{
    switch (field) {
    case RosterChangeField::dayStatus:
        return QStringLiteral("dayStatus");
    case RosterChangeField::presence:
        return QStringLiteral("presence");
    case RosterChangeField::start:
        return QStringLiteral("start");
    case RosterChangeField::end:
        return QStringLiteral("end");
    case RosterChangeField::location:
        return QStringLiteral("location");
    case RosterChangeField::ds100:
        return QStringLiteral("ds100");
    case RosterChangeField::customer:
        return QStringLiteral("customer");
    case RosterChangeField::activity:
        return QStringLiteral("activity");
    case RosterChangeField::contact:
        return QStringLiteral("contact");
    case RosterChangeField::phone:
        return QStringLiteral("phone");
    case RosterChangeField::remarks:
        return QStringLiteral("remarks");
    case RosterChangeField::cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

RosterDayRef::RosterDayRef(QString userId, const DateTime& day)
    : m_userId(checkedUserId(std::move(userId)))
    , m_day(working_time::dateOnly(day))
    , m_dayKey(dayKeyOf(m_day))
{
}

QString RosterDayRef::toString() const
{
    return QStringLiteral("RosterDayRef(") + m_userId + QStringLiteral(", ") + m_dayKey + u')';
}

std::size_t qHash(const RosterDayRef& ref, std::size_t seed)
{
    return qHashMulti(seed, ref.userId(), ref.dayKey());
}

QString name(RosterDayLockReason reason)
{
    return reason == RosterDayLockReason::acknowledged ? QStringLiteral("acknowledged")
                                                       : QStringLiteral("monthLocked");
}

// The refusals carry their text form as message: the screens pick their own
// text by the refusal's type and reason.
RosterDayLocked::RosterDayLocked(RosterDayRef ref, RosterDayLockReason reason)
    : StateError(QStringLiteral("RosterDayLocked(") + ref.userId() + QStringLiteral(", ") + ref.dayKey()
                 + QStringLiteral(", ") + name(reason) + u')')
    , m_ref(std::move(ref))
    , m_reason(reason)
{
}

QString RosterDayLocked::toString() const
{
    return message();
}

RosterDayNotRemovable::RosterDayNotRemovable(RosterDayRef ref)
    : StateError(QStringLiteral("RosterDayNotRemovable(") + ref.userId() + QStringLiteral(", ")
                 + ref.dayKey() + u')')
    , m_ref(std::move(ref))
{
}

QString RosterDayNotRemovable::toString() const
{
    return message();
}

RosterEditModeRejected::RosterEditModeRejected()
    : StateError(QStringLiteral("RosterEditModeRejected"))
{
}

} // namespace veyl::roster
