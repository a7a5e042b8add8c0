#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

namespace veyl::roster_admin {

// The kind of page the weekly plan shows: seven days from a Monday, or the
// days of one calendar month.
enum class WochenplanAnsicht { woche, monat };

// Calendar steps of the weekly plan, by the calendar (never by 24-hour
// durations), so a week across a clock change still starts at midnight.
//
// Pages are numbered around the anchor (the day the plan was opened): the
// anchor's week or month is page 1000, the page before 999, the one after 1001.
namespace WochenplanDatum {
inline constexpr int kAnkerIndex = 1000;

// The Monday of the date's week at local midnight.
DateTime montag(const DateTime& date);
// The calendar date `tage` days later (earlier when negative) at local
// midnight.
DateTime tag(const DateTime& date, int tage = 0);
// The ISO 8601 week number of the date.
int isoKw(const DateTime& date);
// Whole weeks from the Monday of a to the Monday of b (negative when b lies
// before a), counted on calendar dates.
int wochenAbstand(const DateTime& a, const DateTime& b);

// The page index of the view that holds the date.
int indexFuer(WochenplanAnsicht ansicht, const DateTime& anker, const DateTime& datum);
DateTime seitenStart(WochenplanAnsicht ansicht, const DateTime& anker, int index);
// 7 for a week; the days of the month for a month page.
int tageAnzahl(WochenplanAnsicht ansicht, const DateTime& ersterTag);
DateTime seitenEnde(WochenplanAnsicht ansicht, const DateTime& anker, int index);
QList<DateTime> tageDerSeite(WochenplanAnsicht ansicht, const DateTime& anker, int index);

// The page's reference day: today on the page that holds today, else the
// Thursday of the week, or the first Thursday of the month.
DateTime bezugstag(WochenplanAnsicht ansicht, const DateTime& anker, int index, const DateTime& heute);
// The page of the new view that holds the reference day of the current page.
int indexNachWechsel(const DateTime& anker, const DateTime& heute, int index, WochenplanAnsicht neu,
                     WochenplanAnsicht alt);

// "März 2026" for a month page; "KW 2 · 05.–11.01.2026" for a week page.
QString titel(WochenplanAnsicht ansicht, const DateTime& anker, int index);
// "05.–11.01.2026", "27.04.–03.05.2026", "29.12.2025–04.01.2026".
QString zeitraum(const DateTime& von, const DateTime& bis);
} // namespace WochenplanDatum

} // namespace veyl::roster_admin
