#pragma once

#include <QString>

#include <optional>

namespace veyl::rail {

// The length over buffers to expect for a wagon when none was entered,
// from the typical lengths of its class letter.
class WagonLengthDefaults {
public:
    WagonLengthDefaults() = delete;

    // The given length when it is above zero; otherwise the upper end of the
    // typical range of the class's first letter (trimmed, upper-cased):
    // E, F, O 15.8; G, H 23.5; I, K, R 20.0; L 27.0; S 26.4; T 16.5; U 16.0;
    // Z 17.0; 16.0 without class or for another letter. Metres.
    static double expectedFor(std::optional<double> length, const std::optional<QString>& wagonClass);
};

} // namespace veyl::rail
