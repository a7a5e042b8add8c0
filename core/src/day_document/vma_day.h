#pragma once

#include "time/date_time.h"

#include <QHashFunctions>

#include <optional>

namespace veyl::day_document {

// The per-diem input of one day, as far as the day records read it.
struct VmaDayInput {
    bool hotelNightAfter = false;
    bool hotelNightBefore = false;
    bool awayFromHome = false;
    bool awayPreviousDay = false;
    bool awayNextDay = false;
    double hoursWorked = 0;
    bool breakfast = false;
};

enum class VmaDayType { fullDay, arrival, departure, singleDay, none };

// One hotel stay. Two stays are equal (and hash alike) when check-in and
// check-out fall on the same calendar days; the time of day does not count.
struct VmaHotelAufenthalt {
    DateTime checkIn;
    DateTime checkOut;

    // The stay when both are given and the check-out is after the check-in.
    static std::optional<VmaHotelAufenthalt> aus(const std::optional<DateTime>& checkIn,
                                                 const std::optional<DateTime>& checkOut);

    bool operator==(const VmaHotelAufenthalt& other) const
    {
        return checkIn.date() == other.checkIn.date() && checkOut.date() == other.checkOut.date();
    }
};

inline size_t qHash(const VmaHotelAufenthalt& stay, size_t seed = 0)
{
    return qHashMulti(seed, stay.checkIn.date(), stay.checkOut.date());
}

inline std::optional<VmaHotelAufenthalt> VmaHotelAufenthalt::aus(const std::optional<DateTime>& checkIn,
                                                                 const std::optional<DateTime>& checkOut)
{
    if (!checkIn || !checkOut || !checkOut->isAfter(*checkIn))
        return std::nullopt;
    return VmaHotelAufenthalt{*checkIn, *checkOut};
}

} // namespace veyl::day_document
