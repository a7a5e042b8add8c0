#pragma once

#include "day_document/stored_reading.h"
#include "json/veyl_json.h"

#include <QString>

namespace veyl::day_document::test {

inline DateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, mo, d, h, mi);
}

// 2024-03-31 01:30 in Berlin, half an hour before the clocks go forward.
inline DateTime fixedNow()
{
    return DateTime::local(2024, 3, 31, 1, 30);
}

inline Clock fixedClock()
{
    return [] { return fixedNow(); };
}

// A stored map written as JSON (single quotes for readability).
inline VeylMap json(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

inline QString iso(const DateTime& t)
{
    return t.toIso8601String();
}

} // namespace veyl::day_document::test
