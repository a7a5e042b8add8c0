#pragma once

#include <QDate>
#include <QString>

#include <chrono>
#include <compare>
#include <optional>

class QDateTime;

namespace veyl {

// A span of time, held exactly in microseconds.
using Duration = std::chrono::microseconds;

// An instant with microsecond precision and a flag that says whether its
// calendar fields are read in UTC or in the machine's local zone.
//
// The constructors normalise like a calendar on paper: month 13 is January of
// the next year, day 0 is the last day of the previous month, minute 60 the
// next hour. A local time that falls into the gap of a summer-time change or
// repeats in the autumn is resolved the way the system's date rules expect:
// the fields are first read as if they were UTC, shifted by the zone's
// standard offset, and the offset valid at that point is applied.
class DateTime {
public:
    // The epoch, in UTC.
    DateTime() = default;

    static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                          int second = 0, int millisecond = 0, int microsecond = 0);
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);
    static DateTime fromMicrosecondsSinceEpoch(qint64 micros, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(qint64 millis, bool isUtc = false);
    static DateTime fromQDateTime(const QDateTime& value);
    static DateTime now();

    // ISO-8601 text: date, optional time with fraction, optional "Z" or offset.
    // Text with a zone gives a UTC value, text without one a local value.
    static std::optional<DateTime> tryParse(QStringView text);

    qint64 microsecondsSinceEpoch() const { return m_micros; }
    qint64 millisecondsSinceEpoch() const;
    bool isUtc() const { return m_utc; }

    DateTime toUtc() const { return DateTime(m_micros, true); }
    DateTime toLocal() const { return DateTime(m_micros, false); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;
    // 1 = Monday … 7 = Sunday.
    int weekday() const;
    // Offset of the calendar fields from UTC (zero for UTC values).
    Duration timeZoneOffset() const;

    DateTime add(Duration d) const { return DateTime(m_micros + d.count(), m_utc); }
    DateTime subtract(Duration d) const { return DateTime(m_micros - d.count(), m_utc); }
    // this − other.
    Duration difference(const DateTime& other) const { return Duration(m_micros - other.m_micros); }

    bool isBefore(const DateTime& o) const { return m_micros < o.m_micros; }
    bool isAfter(const DateTime& o) const { return m_micros > o.m_micros; }
    bool isAtSameMomentAs(const DateTime& o) const { return m_micros == o.m_micros; }

    // Ordering is by instant only; equality also requires the same basis.
    std::strong_ordering operator<=>(const DateTime& o) const { return m_micros <=> o.m_micros; }
    bool operator==(const DateTime& o) const { return m_micros == o.m_micros && m_utc == o.m_utc; }

    // "2024-03-31T01:30:00.000" (local), "…Z" (UTC); microseconds only when set.
    QString toIso8601String() const;
    // "2024-03-31 01:30:00.000" with the same rules.
    QString toString() const;
    // The calendar day of this value in its own basis.
    QDate date() const;
    // "yyyyMMdd" of the calendar day in this value's basis.
    QString dayKey() const;
    QDateTime toQDateTime() const;

private:
    DateTime(qint64 micros, bool utc) : m_micros(micros), m_utc(utc) {}
    struct Fields;
    Fields fields() const;

    qint64 m_micros = 0;
    bool m_utc = true;
};

inline DateTime operator+(const DateTime& t, Duration d) { return t.add(d); }
inline DateTime operator-(const DateTime& t, Duration d) { return t.subtract(d); }
inline Duration operator-(const DateTime& a, const DateTime& b) { return a.difference(b); }

// "yyyyMMdd" of a date; the year padded to four digits.
QString dayKeyOf(const QDate& date);

} // namespace veyl
