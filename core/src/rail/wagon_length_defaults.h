#pragma once

#include <QString>

#include <optional>

namespace veyl::rail {

// The lengths over buffers (metres) that wagons of one class letter have.
struct WagonLengthRange {
    double min = 0;
    double max = 0;

    bool operator==(const WagonLengthRange&) const = default;
};

// The length over buffers to expect for a wagon when none was entered,
// from the typical lengths of its class letter.
class WagonLengthDefaults {
public:
    WagonLengthDefaults() = delete;

    static constexpr double kDefaultLength = 16.0;

    // The typical range of the class's first letter (trimmed, upper-cased):
    // E, F, O 12.5–15.8; G, H 14.0–23.5; I 14.0–20.0; K 13.5–20.0;
    // L 13.5–27.0; R 18.5–20.0; S 12.0–26.4; T 12.0–16.5; U 9.5–16.0;
    // Z 9.5–17.0. None for a blank class or another letter.
    static std::optional<WagonLengthRange> rangeFor(const std::optional<QString>& wagonClass);
    // The given length when it is above zero; otherwise the upper end of
    // the class's range; 16.0 without one. Metres.
    static double expectedFor(std::optional<double> length, const std::optional<QString>& wagonClass);
};

} // namespace veyl::rail
