#include "vma_calculator.h"

#include "day_document/day_data.h"

#include <algorithm>
#include <array>

namespace veyl::payroll {

using day_document::DayData;
using day_document::VmaDayInput;
using day_document::VmaDayType;
using day_document::VmaHotelAufenthalt;
using day_document::VmaSource;

namespace {

const QString kGermany = QStringLiteral("Deutschland");

struct CountryRate {
    const char* country;
    VmaRate rate;
};

constexpr std::array<CountryRate, 15> kRates{{
    {"Deutschland", {28.0, 14.0}},
    {"Belgien", {59.0, 40.0}},
    {"Dänemark (Kopenhagen)", {58.0, 39.0}},
    {"Dänemark (Rest)", {53.0, 36.0}},
    {"Frankreich (Paris)", {58.0, 39.0}},
    {"Frankreich (Straßburg)", {49.0, 33.0}},
    {"Frankreich (Rest)", {44.0, 30.0}},
    {"Luxemburg", {50.0, 34.0}},
    {"Niederlande", {54.0, 36.0}},
    {"Österreich", {47.0, 32.0}},
    {"Polen (Warschau)", {41.0, 28.0}},
    {"Polen (Breslau/Danzig/Rest)", {32.0, 21.0}},
    {"Schweiz (Genf)", {74.0, 50.0}},
    {"Schweiz (Rest)", {66.0, 44.0}},
    {"Tschechien", {35.0, 24.0}},
}};

constexpr double kBreakfastShare = 0.2;

// Hours between two instants, in whole minutes,, the end moved a day on when it lies before
// the start.
double shiftHours(const DateTime& start, DateTime end)
{
    if (end.isBefore(start)) {
        const auto make = end.isUtc() ? &DateTime::utc : &DateTime::local;
        end = make(end.year(), end.month(), end.day() + 1, end.hour(), end.minute(), end.second(),
                   end.millisecond(), end.microsecond());
    }
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(end.difference(start)).count();
    return double(minutes) / 60.0;
}

} // namespace

QString name(VmaDayType type)
{
    switch (type) {
    case VmaDayType::fullDay:
        return QStringLiteral("VmaDayType.fullDay");
    case VmaDayType::arrival:
        return QStringLiteral("VmaDayType.arrival");
    case VmaDayType::departure:
        return QStringLiteral("VmaDayType.departure");
    case VmaDayType::singleDay:
        return QStringLiteral("VmaDayType.singleDay");
    case VmaDayType::none:
        return QStringLiteral("VmaDayType.none");
    }
    return {};
}

namespace VmaCalculator {

VmaRate rateFor(const QString& country)
{
    for (const CountryRate& row : kRates) {
        if (country == QString::fromUtf8(row.country))
            return row.rate;
    }
    return kRates[0].rate;
}

VmaResult calculate(const QString& country, bool due, const VmaDayInput& input, std::optional<double> manualAmount,
                    const std::optional<VmaRate>& rate, VmaSource source)
{
    const VmaRate amounts = rate ? *rate : rateFor(country);
    double amount = 0;
    switch (day_document::vmaTagesart(input)) {
    case VmaDayType::fullDay:
        amount = amounts.large;
        break;
    case VmaDayType::arrival:
    case VmaDayType::departure:
    case VmaDayType::singleDay:
        amount = amounts.small;
        break;
    case VmaDayType::none:
        break;
    }
    if (!due && source == VmaSource::automatic)
        return {};

    switch (source) {
    case VmaSource::manualSmall:
        amount = amounts.small;
        break;
    case VmaSource::manualLarge:
        amount = amounts.large;
        break;
    case VmaSource::manualAmount:
        if (manualAmount)
            amount = *manualAmount;
        break;
    case VmaSource::automatic:
        break;
    }
    amount = std::max(amount, 0.0);
    const double deduction = input.breakfast && amount > 0 ? kBreakfastShare * amounts.large : 0.0;
    return {amount, std::max(amount - deduction, 0.0)};
}

bool deckt(const VmaHotelAufenthalt& stay, const DateTime& date)
{
    const QDate d = date.date();
    if (d < stay.checkIn.date())
        return false;
    return d < stay.checkOut.date();
}

QString toString(const VmaHotelAufenthalt& stay)
{
    return QStringLiteral("VmaHotelAufenthalt(") + stay.checkIn.date().toString(Qt::ISODate) + QStringLiteral(" - ")
           + stay.checkOut.date().toString(Qt::ISODate) + u')';
}

bool overnightFromStays(const DateTime& date, const std::vector<VmaHotelAufenthalt>& stays)
{
    return std::any_of(stays.begin(), stays.end(), [&date](const VmaHotelAufenthalt& stay) { return deckt(stay, date); });
}

bool overnightFromHotels(const QString& hotelName, const QString& nextHotelName, bool showNextHotel)
{
    return !hotelName.trimmed().isEmpty() || (showNextHotel && !nextHotelName.trimmed().isEmpty());
}

bool abreiseAn(const DateTime& date, const std::vector<VmaHotelAufenthalt>& stays)
{
    const QDate d = date.date();
    return std::any_of(stays.begin(), stays.end(),
                       [&d](const VmaHotelAufenthalt& stay) { return stay.checkOut.date() == d; });
}

bool overnightFor(const DateTime& date, const std::vector<VmaHotelAufenthalt>& stays, const QString& hotelName,
                  const QString& nextHotelName, bool showNextHotel)
{
    if (overnightFromStays(date, stays))
        return true;
    if (abreiseAn(date, stays))
        return showNextHotel && !nextHotelName.trimmed().isEmpty();
    return overnightFromHotels(hotelName, nextHotelName, showNextHotel);
}

} // namespace VmaCalculator

VmaResult vmaErgebnisFuerTag(const DateTime& date, const DayData& day, const QMap<QDate, const DayData*>& days,
                             const std::vector<VmaHotelAufenthalt>& stays, bool eligible,
                             const std::optional<VmaRate>& employeeRate)
{
    double hours = 0;
    if (day.dayStatus == day_document::DayStatus::none) {
        for (const auto& shift : day.shifts) {
            const std::optional<DateTime> start = shift.startTime ? shift.startTime : shift.scheduleStartTime;
            const std::optional<DateTime> end = shift.endTime ? shift.endTime : shift.scheduleEndTime;
            if (start && end)
                hours += shiftHours(*start, *end);
        }
    }

    const auto neighbour = [&](int offset) -> const DayData* {
        const QDate wanted = QDate(date.year(), date.month(), 1).addDays(date.day() - 1 + offset);
        return days.value(wanted, nullptr);
    };
    const DayData* previous = neighbour(-1);
    const DayData* next = neighbour(1);

    const QString country = day.vmaDetails ? day.vmaDetails->country : kGermany;
    const DateTime previousDate = DateTime::local(date.year(), date.month(), date.day() - 1);

    VmaDayInput input;
    input.hotelNightAfter = VmaCalculator::overnightFor(date, stays, day.hotelName.text(), day.nextHotelName.text(),
                                                        day.showNextHotel);
    input.hotelNightBefore =
        previous ? VmaCalculator::overnightFor(previousDate, stays, previous->hotelName.text(),
                                               previous->nextHotelName.text(), previous->showNextHotel)
                 : VmaCalculator::overnightFor(previousDate, stays, QString(), QString(), false);
    input.awayFromHome = day.abwesenheitChecked;
    input.awayPreviousDay = previous && previous->abwesenheitChecked;
    input.awayNextDay = next && next->abwesenheitChecked;
    input.hoursWorked = hours;
    input.breakfast = day.fruehstueckChecked;

    const VmaSource source = day.vmaDetails ? day.vmaDetails->source : VmaSource::automatic;
    const std::optional<double> manualAmount =
        day.vmaDetails ? std::optional<double>(day.vmaDetails->amount) : std::nullopt;
    const std::optional<VmaRate> rate = country == kGermany ? employeeRate : std::nullopt;
    const bool due = eligible && day_document::vmaTrotzStatus(day.dayStatus, input);
    return VmaCalculator::calculate(country, due, input, manualAmount, rate, source);
}

} // namespace veyl::payroll
