#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::shift_reports {

// Where a shift took place; each part is empty when unknown.
struct ShiftLocation {
    QString ds100;
    QString station;
    QString city;

    bool operator==(const ShiftLocation&) const = default;
};

// One employee's report of one shift of one day ("shift_reports", id
// "<user>_<yyyyMMdd>"), as far as lists and the dashboard read it. Reports
// order by day key descending, then id descending.
struct ShiftReport {
    QString id;
    // The author.
    QString userId;
    std::optional<DateTime> date;
    // yyyyMMdd; empty when the stored report has none.
    QString dateKey;
    std::optional<DateTime> plannedStart;
    std::optional<DateTime> plannedEnd;
    std::optional<DateTime> actualStart;
    std::optional<DateTime> actualEnd;
    // "status" is "submitted".
    bool submitted = false;
    bool isClosed = false;
    std::optional<QString> activityType;
    std::optional<QString> customer;
    std::optional<QString> trainNumber;
    std::optional<QString> weather;
    std::optional<QString> visibility;
    std::optional<QString> lightConditions;
    std::optional<QString> remarks;
    ShiftLocation location;
    QStringList wagonListIds;
    QStringList damageProtocolIds;
    QStringList meldezettelIds;
    QStringList brakeSlipIds;
    QStringList imageUrls;

    // Whether this report comes before the other: later day first, then the
    // greater id.
    bool isBefore(const ShiftReport& other) const;
    bool operator==(const ShiftReport&) const = default;
};

} // namespace veyl::shift_reports
