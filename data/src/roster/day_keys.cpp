#include "roster/day_keys.h"

#include "roster/roster_day.h"

#include "errors/errors.h"

#include <QDate>

namespace veyl::roster::day_keys {

namespace {

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString dayKeyOf(const DateTime& day)
{
    return roster::dayKeyOf(day);
}

std::optional<DateTime> dayOf(const QString& key)
{
    if (!hasDayKeyForm(key))
        return std::nullopt;
    const int year = key.left(4).toInt();
    const int month = key.mid(4, 2).toInt();
    const int day = key.mid(6, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (!QDate(year, month, day).isValid())
        return std::nullopt;
    return DateTime::local(year, month, day);
}

bool hasDayKeyForm(const QString& key)
{
    return key.size() == 8 && allDigits(key);
}

QString monthKeyOf(const QString& dayKey)
{
    return dayKey.left(6);
}

QString checkMonth(const QString& month)
{
    if (month.size() != 6 || !allDigits(month))
        throw ArgumentError(QStringLiteral("kein Monat JJJJMM"), QStringLiteral("month"), month);
    return month;
}

} // namespace veyl::roster::day_keys
