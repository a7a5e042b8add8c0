#pragma once

#include "time/date_time.h"

#include <QString>

#include <functional>
#include <optional>

namespace veyl::calendar {

// A time zone in whose wall-clock time a calendar series repeats. The zones
// carry their own offsets and the EU summer-time rule, so a series reads the
// same on every device whatever the device's own zone is.
class CalendarZone {
public:
    // "Europe/Berlin" for a name that matches no zone.
    static CalendarZone of(const QString& name);
    static std::optional<CalendarZone> tryParse(const QString& name);
    // A fixed offset of whole hours: 0 is UTC; ±1 to ±14 are the "Etc/GMT"
    // zones (their names carry the inverted sign). Refuses anything else.
    static CalendarZone fixedHours(int offsetHours);
    // The zone that matches the local offsets of 15 January and 15 July of the
    // year: a named European zone when one fits, else a fixed offset.
    static CalendarZone detect(const std::function<int(const DateTime&)>& localOffsetMinutes, int year);

    // The EU rule: from 01:00 UTC on the last Sunday of March to 01:00 UTC on
    // the last Sunday of October.
    static DateTime summerTimeStart(int year);
    static DateTime summerTimeEnd(int year);

    const QString& name() const { return m_name; }
    int standardOffsetMinutes() const { return m_standardOffsetMinutes; }
    bool euSummerTime() const { return m_euSummerTime; }

    bool isSummerTime(const DateTime& instant) const;
    int offsetMinutesAt(const DateTime& instant) const;
    // A UTC value whose fields read as this zone's wall-clock time at the instant.
    DateTime wallClock(const DateTime& instant) const;
    // The instant (UTC) of a wall-clock time in this zone. A time the spring
    // change skips maps to its standard-time reading (02:30 in Berlin becomes
    // 01:30 UTC, shown as 03:30); a time the autumn change repeats maps to its
    // first, summer-time reading.
    DateTime instantOf(int year, int month, int day, int hour, int minute = 0, int second = 0,
                       int millisecond = 0) const;

    bool operator==(const CalendarZone& other) const { return m_name == other.m_name; }
    QString toString() const { return QStringLiteral("CalendarZone(") + m_name + u')'; }

private:
    CalendarZone(QString name, int standardOffsetMinutes, bool euSummerTime)
        : m_name(std::move(name)), m_standardOffsetMinutes(standardOffsetMinutes), m_euSummerTime(euSummerTime)
    {
    }

    QString m_name;
    int m_standardOffsetMinutes;
    bool m_euSummerTime;
};

} // namespace veyl::calendar
