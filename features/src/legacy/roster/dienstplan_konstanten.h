#pragma once

#include "time/date_time.h"

#include <QString>

namespace veyl::legacy::roster {

// The roster's pages are calendar days counted from one anchor date; the
// page view, the loaders and the save queue all reckon in these indexes.

// Page 0: 1 January 2025, local midnight.
DateTime appEpochAnchorDate();
// Pages 0 … 3659.
inline constexpr int kRosterPageCount = 3660;
inline constexpr int kLastRosterPage = kRosterPageCount - 1;

bool isRosterPage(int index);
// Local midnight of the anchor plus `index` calendar days (the day rolls
// over into later months and years), whatever clock changes lie between.
DateTime getDateForPage(int index);
// Whole calendar days from the anchor to the date's calendar day (time of
// day dropped, both counted as UTC dates so clock changes never shift it);
// negative before the anchor, no clamping.
int getPageIndexForDate(const DateTime& date);
// The index clamped to the roster's pages.
int clampRosterPage(int index);
// "2025-3": year, "-", month without a leading zero.
QString rosterMonthKey(const DateTime& date);

} // namespace veyl::legacy::roster
