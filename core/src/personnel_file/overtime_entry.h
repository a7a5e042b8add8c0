#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace veyl::personnel_file {

// One booking on an employee's time account ("overtime_entries" under the
// tenant): hours with sign on a calendar day. Never changed after booking; a
// wrong booking is cancelled and stops counting.
struct OvertimeEntry {
    QString id;
    QString userId;
    DateTime date = DateTime::local(2000, 1, 1);
    double hours = 0;
    QString reason = QStringLiteral("korrektur");
    QString note;
    QString createdByUid;
    QString createdByName;
    std::optional<DateTime> createdAt;
    bool storniert = false;
    QString stornoBegruendung;
    QString storniertVonUid;
    QString storniertVonName;
    std::optional<DateTime> storniertAm;

    // Only "hours" that is no number and "reason" that is no text fail.
    static OvertimeEntry fromMap(const QString& id, const VeylMap& map);
    // No data reads as an empty map.
    static OvertimeEntry fromFirestore(const QString& id, const std::optional<VeylMap>& data);
    // The day at 00:00; without a booking time the server-time marker.
    VeylMap toFirestore() const;
    // "OvertimeEntry(2025-03-04T00:00:00.000, -7.5 h, freizeitausgleich)".
    QString toString() const;

    // The hours of the bookings not cancelled, from the calendar day of `von` on.
    static double summe(const std::vector<OvertimeEntry>& entries, const std::optional<DateTime>& von = std::nullopt);

    bool operator==(const OvertimeEntry&) const = default;
};

} // namespace veyl::personnel_file
