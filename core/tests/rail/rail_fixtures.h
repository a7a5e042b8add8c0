#pragma once

#include "rail/wagon.h"
#include "rail/wagon_number.h"

#include <QString>

namespace veyl::rail::testing {

// A valid number from its first 11 digits (the check digit is computed).
inline WagonNumber number(const char* elevenDigits)
{
    return *WagonNumber::tryParse(QString::fromLatin1(elevenDigits));
}

// A wagon with every figure a brake sheet needs, two-stage load braking.
inline Wagon completeWagon()
{
    Wagon wagon{number("33806652007")};
    wagon.brakeData.brakedWeightEmpty = 28;
    wagon.brakeData.brakedWeightLoaded = 58;
    wagon.brakeData.changeoverWeight1 = 40;
    wagon.wagonClass = QStringLiteral("Sgns");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = 20.5;
    wagon.brakeBlock = QStringLiteral("K");
    wagon.handbrake = QStringLiteral("Spindel");
    wagon.handbrakeForce = 28;
    wagon.controlValves = 1;
    return wagon;
}

} // namespace veyl::rail::testing
