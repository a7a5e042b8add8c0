#pragma once

#include <QString>

namespace veyl::dispatch_statistics {

// The number formats of the dispatch statistics; amounts and dates always
// in German notation, whatever the user's language.
namespace StatistikFormat {

// "7h 30m": the minutes are rounded once and then split, so 1.9999 h is
// "2h 00m", never "1h 60m".
QString stunden(double hours);
// "1235 km": rounded, no thousands separator.
QString kilometer(double km);
// "12.5 h": one decimal with a decimal point (the list cards).
QString stundenKurz(double hours);
// "1.234,50 €".
QString euro(double amount);
// The fallback rate without decimals: "55 €".
QString fallbackRateText();

} // namespace StatistikFormat

} // namespace veyl::dispatch_statistics
