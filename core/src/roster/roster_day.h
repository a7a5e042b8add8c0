#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>
#include <variant>

namespace veyl::roster {

// The day key of a roster day document: yyyyMMdd of the instant's calendar
// date in its own basis.
QString dayKeyOf(const DateTime& day);

// The status of a roster day, stored in the day's "dayStatus" field.
enum class RosterDayStatus { none, off, vacation, sick, wishOff, cancelled, available };

QString code(RosterDayStatus status);
QString name(RosterDayStatus status);
// Exact match of the stored code; `none` for any other or an absent text.
RosterDayStatus parseRosterDayStatus(const std::optional<QString>& stored);

// The fields of a roster day whose change is reported to the employee and
// acknowledged.
enum class RosterChangeField {
    dayStatus,
    presence,
    start,
    end,
    location,
    ds100,
    customer,
    activity,
    contact,
    phone,
    remarks,
    cancelled,
};

QString name(RosterChangeField field);

// One person's roster day; the day is held as its date only (local midnight).
class RosterDayRef {
public:
    // Refuses a user id that is empty or contains "/".
    RosterDayRef(QString userId, const DateTime& day);

    const QString& userId() const { return m_userId; }
    const DateTime& day() const { return m_day; }
    // The id of the day document.
    const QString& dayKey() const { return m_dayKey; }

    bool operator==(const RosterDayRef& other) const
    {
        return m_userId == other.m_userId && m_dayKey == other.m_dayKey;
    }
    QString toString() const;

private:
    QString m_userId;
    DateTime m_day;
    QString m_dayKey;
};

std::size_t qHash(const RosterDayRef& ref, std::size_t seed = 0);

// Deletes the day document.
struct RosterDayRemove {
    bool operator==(const RosterDayRemove&) const = default;
};

// Merges fields into the day document.
struct RosterDayMerge {
    VeylMap fields;
    // The change counts as made by dispatch: the writer raises the day's
    // "dispoRevision" and stamps "dispoChangedAt".
    bool dispositiv = false;
    // The name of the person whose day it is; stored as "userName" unless blank.
    QString personName;
    // The billing and confirmation fields of `fields` are dropped (a plan
    // write); false writes them too (the office's save of a whole day).
    bool prune = true;

    bool operator==(const RosterDayMerge&) const = default;
};

// What a transactional roster change does to one day.
using RosterDayWrite = std::variant<RosterDayRemove, RosterDayMerge>;

enum class RosterDayLockReason {
    // The person has already acknowledged the day.
    acknowledged,
    // The month is closed ("gesperrt" in the person's lock document).
    monthLocked,
};

QString name(RosterDayLockReason reason);

// Refusal: the day may not be changed.
class RosterDayLocked : public StateError {
public:
    RosterDayLocked(RosterDayRef ref, RosterDayLockReason reason);
    const RosterDayRef& ref() const { return m_ref; }
    RosterDayLockReason reason() const { return m_reason; }
    QString toString() const;

private:
    RosterDayRef m_ref;
    RosterDayLockReason m_reason;
};

// Refusal: the day carries billing data or a confirmation and stays.
class RosterDayNotRemovable : public StateError {
public:
    explicit RosterDayNotRemovable(RosterDayRef ref);
    const RosterDayRef& ref() const { return m_ref; }
    QString toString() const;

private:
    RosterDayRef m_ref;
};

// Refusal: only owner and admin change the tenant's roster edit modes.
class RosterEditModeRejected : public StateError {
public:
    RosterEditModeRejected();
    QString toString() const { return QStringLiteral("RosterEditModeRejected"); }
};

} // namespace veyl::roster
