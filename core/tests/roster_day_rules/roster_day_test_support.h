#pragma once

#include "day_document/day_data.h"

#include <optional>

namespace veyl::roster::test {

using day_document::DayData;
using day_document::ShiftSpecificData;

inline DateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, mo, d, h, mi);
}

// A time of 3 March 2025 (a Monday); minutes of the next day pass day 4.
inline DateTime t(int h, int mi = 0, int day = 3)
{
    return at(2025, 3, day, h, mi);
}

inline std::optional<DateTime> none()
{
    return std::nullopt;
}

// A shift with actual times and a client, so that no customer warning mixes in.
inline ShiftSpecificData worked(const DateTime& start, const DateTime& end)
{
    ShiftSpecificData shift;
    shift.clientName = QStringLiteral("Kunde");
    shift.startTime = start;
    shift.endTime = end;
    return shift;
}

inline DayData dayOf(std::vector<ShiftSpecificData> shifts)
{
    DayData day;
    day.shifts = std::move(shifts);
    return day;
}

} // namespace veyl::roster::test
