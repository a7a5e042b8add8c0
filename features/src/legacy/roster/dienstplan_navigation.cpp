#include "dienstplan_navigation.h"

#include "dienstplan_konstanten.h"

#include <QLocale>

namespace veyl::legacy::roster {

int initialPageFor(const DateTime& now)
{
    if (now.isBefore(appEpochAnchorDate()))
        return 0;
    return clampRosterPage(getPageIndexForDate(now));
}

int clampedPageFor(const DateTime& date) { return clampRosterPage(getPageIndexForDate(date)); }

int pageAfterDays(int current, int delta) { return clampRosterPage(current + delta); }

MonthJump monthJumpFrom(int current, int deltaMonths)
{
    const DateTime shown = getDateForPage(current);
    // Month arithmetic over the year: month 0 is December of the year before.
    const int months = shown.year() * 12 + (shown.month() - 1) + deltaMonths;
    const DateTime first = DateTime::local(months / 12, months % 12 + 1, 1);
    MonthJump jump;
    jump.target = clampedPageFor(first);
    const int distance = jump.target - current;
    constexpr int kMaxAnimated = 7;
    if (distance > kMaxAnimated)
        jump.jumpFirst = clampRosterPage(jump.target - kMaxAnimated);
    else if (distance < -kMaxAnimated)
        jump.jumpFirst = clampRosterPage(jump.target + kMaxAnimated);
    return jump;
}

int isoWeekNumber(const QDate& date)
{
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    QDate firstThursday(thursday.year(), 1, 1);
    firstThursday = firstThursday.addDays(4 - firstThursday.dayOfWeek());
    if (firstThursday.month() != 1)
        firstThursday = firstThursday.addDays(7);
    return int(firstThursday.daysTo(thursday) / 7) + 1;
}

QString dayLabel(const QDate& date)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(date, QStringLiteral("dddd, dd.MM.yyyy"));
}

} // namespace veyl::legacy::roster
