#pragma once

#include "roster/roster_day.h"
#include "time/date_time.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::time_off {

// The kind of a time-off request; the codes are the day-status codes of the
// matching roster day status.
enum class TimeOffKind { vacation, wishOff, sick };

QString code(TimeOffKind kind);
QString name(TimeOffKind kind);
// Exact match of the stored code; `vacation` for any other or an absent text.
TimeOffKind parseTimeOffKind(const std::optional<QString>& stored);

// Stored under its own name.
enum class TimeOffStatus { pending, approved, rejected };

QString code(TimeOffStatus status);
// Exact match of the stored code; `pending` for any other or an absent text.
TimeOffStatus parseTimeOffStatus(const std::optional<QString>& stored);

// A request for time off. Dates are compared as dates only.
struct TimeOffRequest {
    QString id;
    QString userId;
    QString userName;
    TimeOffKind type = TimeOffKind::vacation;
    DateTime startDate;
    // The start date when the request names no end.
    DateTime endDate;
    TimeOffStatus status = TimeOffStatus::pending;
    std::optional<DateTime> createdAt;
    std::optional<QString> adminComment;
    // Day key → the status the approval set on that day, so a revocation
    // restores exactly those days.
    QMap<QString, roster::RosterDayStatus> appliedDays;
    std::optional<DateTime> revokedAt;

    // The day's date lies within the start and end dates.
    bool covers(const DateTime& day) const;
    // Whole days from start to end, both included; 0 when the end lies before
    // the start.
    int calendarDays() const;
    bool isRevocable() const { return status == TimeOffStatus::approved && !revokedAt; }

    // Over id, status, type, start, end and revocation instant.
    bool operator==(const TimeOffRequest& other) const;
    QString toString() const;
};

std::size_t qHash(const TimeOffRequest& request, std::size_t seed = 0);

enum class TimeAccountReason { payout, timeOff, correction };

QString code(TimeAccountReason reason);
// Exact match of the stored code; `correction` for any other text.
TimeAccountReason parseTimeAccountReason(const std::optional<QString>& stored);

// One booking of an employee's time account.
struct TimeAccountEntry {
    QString id;
    DateTime date;
    // Positive or negative; 0 when not stored.
    double hours = 0;
    TimeAccountReason reason = TimeAccountReason::correction;
    QString note;
    bool cancelled = false;

    // The hours of the bookings that are not cancelled and dated on or
    // before the day (dates only).
    static double sum(const std::vector<TimeAccountEntry>& entries, const DateTime& day);

    // Over id, hours and the cancelled flag.
    bool operator==(const TimeAccountEntry& other) const;
    QString toString() const;
};

std::size_t qHash(const TimeAccountEntry& entry, std::size_t seed = 0);

} // namespace veyl::time_off
