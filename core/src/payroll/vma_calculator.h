#pragma once

#include "day_document/day_records.h"
#include "day_document/vma_day.h"
#include "time/date_time.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::payroll {

// The per-diem amounts of a country in euros: a full day, and a day of
// arrival or departure or a single day away.
struct VmaRate {
    double large = 0;
    double small = 0;

    bool operator==(const VmaRate&) const = default;
};

// The allowance of one day before and after the breakfast deduction.
struct VmaResult {
    double amount = 0;
    double netAmount = 0;

    bool operator==(const VmaResult&) const = default;
};

QString name(day_document::VmaDayType type);

namespace VmaCalculator {

// The table row of the country (exact text), else the German amounts.
VmaRate rateFor(const QString& country);

// `rate` replaces the country's amounts. A manual source gives an amount
// even when per diem is not due.
VmaResult calculate(const QString& country, bool due, const day_document::VmaDayInput& input,
                    std::optional<double> manualAmount, const std::optional<VmaRate>& rate,
                    day_document::VmaSource source);

// Whether a stay covers the night after the date.
bool overnightFromStays(const DateTime& date, const std::vector<day_document::VmaHotelAufenthalt>& stays);
// Whether a hotel is entered for the night.
bool overnightFromHotels(const QString& hotelName, const QString& nextHotelName, bool showNextHotel);
// Whether a stay checks out on the date.
bool abreiseAn(const DateTime& date, const std::vector<day_document::VmaHotelAufenthalt>& stays);
// Whether the night after the date is spent away.
bool overnightFor(const DateTime& date, const std::vector<day_document::VmaHotelAufenthalt>& stays,
                  const QString& hotelName, const QString& nextHotelName, bool showNextHotel);

// Whether the stay covers the night after the date.
bool deckt(const day_document::VmaHotelAufenthalt& stay, const DateTime& date);
// "VmaHotelAufenthalt(2026-03-03 - 2026-03-05)".
QString toString(const day_document::VmaHotelAufenthalt& stay);

} // namespace VmaCalculator

// The per diem of one roster day, from the day, its neighbours in `days`
// (found by calendar date), the hotel stays, the eligibility and the
// employee's own domestic amounts.
VmaResult vmaErgebnisFuerTag(const DateTime& date, const day_document::DayData& day,
                             const QMap<QDate, const day_document::DayData*>& days,
                             const std::vector<day_document::VmaHotelAufenthalt>& stays, bool eligible,
                             const std::optional<VmaRate>& employeeRate);

} // namespace veyl::payroll
