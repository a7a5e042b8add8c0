#include "date_time.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace veyl {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr qint64 kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr qint64 kMicrosPerDay = 24 * kMicrosPerHour;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
qint64 daysFromCivil(qint64 y, qint64 m, qint64 d)
{
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int& year, int& month, int& day)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

// Microseconds since the epoch of calendar fields read as UTC, normalising overflow.
qint64 fieldsAsUtc(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                   qint64 second, qint64 ms, qint64 us)
{
    const qint64 m0 = month - 1;
    year += floorDiv(m0, 12);
    const qint64 m = floorMod(m0, 12) + 1;
    const qint64 days = daysFromCivil(year, m, 1) + (day - 1);
    return days * kMicrosPerDay + hour * kMicrosPerHour + minute * kMicrosPerMinute
        + second * kMicrosPerSecond + ms * 1000 + us;
}

qint64 localOffsetSecondsAt(qint64 micros)
{
    const qint64 ms = floorDiv(micros, 1000);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc();
}

qint64 standardOffsetSeconds()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) : 0;
}

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString yearText(int year)
{
    if (year >= 0 && year <= 9999)
        return pad(year, 4);
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(qAbs(qint64(year)), 6);
}

} // namespace

struct DateTime::Fields {
    int year, month, day, hour, minute, second, millisecond, microsecond, weekday;
    qint64 offsetSeconds;
};

DateTime::Fields DateTime::fields() const
{
    const qint64 offset = m_utc ? 0 : localOffsetSecondsAt(m_micros);
    const qint64 wall = m_micros + offset * kMicrosPerSecond;
    const qint64 days = floorDiv(wall, kMicrosPerDay);
    qint64 rest = floorMod(wall, kMicrosPerDay);
    Fields f{};
    civilFromDays(days, f.year, f.month, f.day);
    f.hour = int(rest / kMicrosPerHour);
    rest %= kMicrosPerHour;
    f.minute = int(rest / kMicrosPerMinute);
    rest %= kMicrosPerMinute;
    f.second = int(rest / kMicrosPerSecond);
    rest %= kMicrosPerSecond;
    f.millisecond = int(rest / 1000);
    f.microsecond = int(rest % 1000);
    // 1970-01-01 was a Thursday (4).
    f.weekday = int(floorMod(days + 3, 7)) + 1;
    f.offsetSeconds = offset;
    return f;
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond)
{
    return DateTime(fieldsAsUtc(year, month, day, hour, minute, second, millisecond, microsecond),
                    true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second,
                         int millisecond, int microsecond)
{
    const qint64 asUtc
        = fieldsAsUtc(year, month, day, hour, minute, second, millisecond, microsecond);
    const qint64 probe = asUtc - standardOffsetSeconds() * kMicrosPerSecond;
    const qint64 offset = localOffsetSecondsAt(probe);
    return DateTime(asUtc - offset * kMicrosPerSecond, false);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 micros, bool isUtc)
{
    return DateTime(micros, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 millis, bool isUtc)
{
    return DateTime(millis * 1000, isUtc);
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    return DateTime(value.toMSecsSinceEpoch() * 1000, value.timeSpec() == Qt::UTC);
}

DateTime DateTime::now()
{
    return fromMillisecondsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), false);
}

std::optional<DateTime> DateTime::tryParse(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    auto num = [&](int i) { return m.capturedView(i).isEmpty() ? 0 : m.capturedView(i).toLongLong(); };
    const qint64 y = num(1), mo = num(2), d = num(3);
    const qint64 h = num(4), mi = num(5), sec = num(6);
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 24 || mi > 59 || sec > 59)
        return std::nullopt;
    qint64 micros = 0;
    if (m.capturedLength(7) > 0) {
        QString frac = m.captured(7).left(6);
        while (frac.size() < 6)
            frac.append(QLatin1Char('0'));
        micros = frac.toLongLong();
    }
    // Day numbers beyond the month's length are refused rather than rolled over.
    if (d > QDate(int(y), int(mo), 1).daysInMonth())
        return std::nullopt;
    const bool hasZone = m.capturedLength(8) > 0;
    if (!hasZone)
        return local(int(y), int(mo), int(d), int(h), int(mi), int(sec), 0, int(micros));
    qint64 value = fieldsAsUtc(y, mo, d, h, mi, sec, 0, micros);
    if (m.capturedLength(9) > 0) {
        const qint64 sign = m.capturedView(9) == u"-" ? -1 : 1;
        const qint64 offsetMinutes = num(10) * 60 + num(11);
        value -= sign * offsetMinutes * kMicrosPerMinute;
    }
    return DateTime(value, true);
}

qint64 DateTime::millisecondsSinceEpoch() const
{
    return floorDiv(m_micros, 1000);
}

int DateTime::year() const { return fields().year; }
int DateTime::month() const { return fields().month; }
int DateTime::day() const { return fields().day; }
int DateTime::hour() const { return fields().hour; }
int DateTime::minute() const { return fields().minute; }
int DateTime::second() const { return fields().second; }
int DateTime::millisecond() const { return fields().millisecond; }
int DateTime::microsecond() const { return fields().microsecond; }
int DateTime::weekday() const { return fields().weekday; }

Duration DateTime::timeZoneOffset() const
{
    return Duration(fields().offsetSeconds * kMicrosPerSecond);
}

QString DateTime::toIso8601String() const
{
    const Fields f = fields();
    QString s = yearText(f.year) + u'-' + pad(f.month, 2) + u'-' + pad(f.day, 2) + u'T'
        + pad(f.hour, 2) + u':' + pad(f.minute, 2) + u':' + pad(f.second, 2) + u'.'
        + pad(f.millisecond, 3);
    if (f.microsecond != 0)
        s += pad(f.microsecond, 3);
    if (m_utc)
        s += u'Z';
    return s;
}

QString DateTime::toString() const
{
    QString s = toIso8601String();
    s[s.indexOf(u'T')] = u' ';
    return s;
}

QDate DateTime::date() const
{
    const Fields f = fields();
    return QDate(f.year, f.month, f.day);
}

QString DateTime::dayKey() const
{
    const Fields f = fields();
    return pad(f.year, 4) + pad(f.month, 2) + pad(f.day, 2);
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), m_utc ? Qt::UTC : Qt::LocalTime);
}

QString dayKeyOf(const QDate& date)
{
    return pad(date.year(), 4) + pad(date.month(), 2) + pad(date.day(), 2);
}

} // namespace veyl
