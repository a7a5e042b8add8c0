#include "rail/wagon_length_defaults.h"

namespace veyl::rail {

std::optional<WagonLengthRange> WagonLengthDefaults::rangeFor(const std::optional<QString>& wagonClass)
{
    const QString letters = wagonClass ? wagonClass->trimmed().toUpper() : QString();
    if (letters.isEmpty()) return std::nullopt;
    switch (letters.at(0).unicode()) {
    case 'E':
    case 'F':
    case 'O':
        return WagonLengthRange{12.5, 15.8};
    case 'G':
    case 'H':
        return WagonLengthRange{14.0, 23.5};
    case 'I':
        return WagonLengthRange{14.0, 20.0};
    case 'K':
        return WagonLengthRange{13.5, 20.0};
    case 'L':
        return WagonLengthRange{13.5, 27.0};
    case 'R':
        return WagonLengthRange{18.5, 20.0};
    case 'S':
        return WagonLengthRange{12.0, 26.4};
    case 'T':
        return WagonLengthRange{12.0, 16.5};
    case 'U':
        return WagonLengthRange{9.5, 16.0};
    case 'Z':
        return WagonLengthRange{9.5, 17.0};
    default:
        return std::nullopt;
    }
}

double WagonLengthDefaults::expectedFor(std::optional<double> length, const std::optional<QString>& wagonClass)
{
    if (length && *length > 0) return *length;
    if (const std::optional<WagonLengthRange> range = rangeFor(wagonClass)) return range->max;
    return kDefaultLength;
}

} // namespace veyl::rail
