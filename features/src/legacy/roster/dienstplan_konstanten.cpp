#include "dienstplan_konstanten.h"

#include <QDate>

#include <algorithm>

namespace veyl::legacy::roster {

DateTime appEpochAnchorDate() { return DateTime::local(2025, 1, 1); }

bool isRosterPage(int index) { return index >= 0 && index <= kLastRosterPage; }

DateTime getDateForPage(int index) { return DateTime::local(2025, 1, 1 + index); }

int getPageIndexForDate(const DateTime& date)
{
    const QDate anchor(2025, 1, 1);
    const QDate day(date.year(), date.month(), date.day());
    return int(anchor.daysTo(day));
}

int clampRosterPage(int index) { return std::clamp(index, 0, kLastRosterPage); }

QString rosterMonthKey(const DateTime& date)
{
    return QString::number(date.year()) + u'-' + QString::number(date.month());
}

} // namespace veyl::legacy::roster
