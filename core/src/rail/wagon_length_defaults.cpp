#include "rail/wagon_length_defaults.h"

namespace veyl::rail {

double WagonLengthDefaults::expectedFor(std::optional<double> length, const std::optional<QString>& wagonClass)
{
    if (length && *length > 0) return *length;
    const QString letters = wagonClass ? wagonClass->trimmed().toUpper() : QString();
    if (letters.isEmpty()) return 16.0;
    switch (letters.at(0).unicode()) {
    case 'E':
    case 'F':
    case 'O':
        return 15.8;
    case 'G':
    case 'H':
        return 23.5;
    case 'I':
    case 'K':
    case 'R':
        return 20.0;
    case 'L':
        return 27.0;
    case 'S':
        return 26.4;
    case 'T':
        return 16.5;
    case 'U':
        return 16.0;
    case 'Z':
        return 17.0;
    default:
        return 16.0;
    }
}

} // namespace veyl::rail
