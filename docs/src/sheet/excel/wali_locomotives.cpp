#include "wali_locomotives.h"

namespace veyl::docs {

namespace {

// Fixed data of the customer's fleet.
constexpr WaliLocomotive kLocomotives[] = {
    {"203 101-1", 14.24, 4, 64, 62, 47},
    {"203 112-8", 14.24, 4, 64, 62, 47},
    {"232 001-8", 20.82, 6, 116, 100, 80},
    {"232 109-9", 20.82, 6, 116, 100, 80},
    {"250 137-7", 22.6, 6, 117, 111, 93},
    {"185 101-3", 18.9, 4, 84, 72, 62},
    {"185 125-2", 18.9, 4, 84, 72, 62},
    {"186 109-5", 18.9, 4, 86, 72, 62},
    {"189 064-9", 19.58, 4, 87, 80, 65},
    {"193 270-6", 18.98, 4, 90, 76, 64},
    {"261 051-7", 15.77, 4, 80, 62, 50},
    {"265 018-2", 16.7, 4, 90, 85, 70},
    {"298 307-0", 14.24, 4, 90, 100, 70},
};

} // namespace

std::span<const WaliLocomotive> waliLocomotives()
{
    return kLocomotives;
}

} // namespace veyl::docs
