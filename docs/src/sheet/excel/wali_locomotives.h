#pragma once

#include <span>

namespace veyl::docs {

// One locomotive of the customer's fleet, as the wagon-list workbook knows it.
struct WaliLocomotive {
    const char* number; // "185 101-5": three digits, a blank, three digits, a hyphen, the check digit
    double lengthMetres; // over buffers
    int axles;
    double tareTonnes;
    double brakedPTonnes;
    double brakedGTonnes;
};

// The customer's thirteen locomotives in table order: the rows 3 to 15 of the
// sheet "Lok-Daten", the choice lists and the look-ups of the customer brake
// sheet all read this one list.
std::span<const WaliLocomotive> waliLocomotives();

} // namespace veyl::docs
