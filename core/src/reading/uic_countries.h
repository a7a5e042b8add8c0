#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veyl::reading {

// The country letters of keeper markings ("D" in D-DB) with the UIC country
// codes of their registering states, and the country codes that count as
// plausible in a read number (digits 3-4).
class UicCountries {
public:
    UicCountries() = delete;

    // The two-digit code of country letters from the keeper-marking table
    // (35 entries: D 80, A 81, CH 85, …); absent for any other text.
    static std::optional<QString> codeOfLetters(QStringView letters);
    // True for the 66 known codes: 10, 20-33, 40-44, 49, 50-62, 65-68,
    // 70-76, 78-88 and 90-99. Exactly two digits are expected.
    static bool isKnownCode(QStringView code);
};

} // namespace veyl::reading
