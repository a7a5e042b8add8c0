#pragma once

#include "rail/wagon_number.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace veyl::rail {

// One way to make a mistyped or misread number valid: a single digit changed.
struct CheckDigitCandidate {
    WagonNumber number;  // the repaired number; its check digit is valid
    int position = 0;    // 0-based index (0-11) of the changed digit
    int oldDigit = 0;    // the digit that stood there
    int newDigit = 0;    // the digit put in

    // True when {oldDigit, newDigit} is one of the ten pairs that printed or
    // recognised digits are typically confused by: 1-7, 3-8, 5-6, 0-8, 0-6,
    // 0-9, 6-8, 8-9, 3-5, 1-4 (in either direction).
    bool isTypicalMisreading() const;

    // "CheckDigitCandidate(<12 digits>, Stelle <position>)", for logs.
    QString toString() const;

    bool operator==(const CheckDigitCandidate&) const = default;
};

// A candidate that the caller found in its wagon stock.
struct WagonNumberSuggestion {
    CheckDigitCandidate candidate;

    bool operator==(const WagonNumberSuggestion&) const = default;
};

// Repair of a 12-digit number whose check digit does not fit.
class CheckDigitRepair {
public:
    CheckDigitRepair() = delete;

    // For every position in ascending order and every other digit in
    // ascending order, the one-digit changes that give a valid number. An
    // invalid 12-digit number has exactly one per position (twelve, the last
    // one replacing the check digit). Empty for a text that is not exactly
    // 12 digits, or that is already valid.
    static std::vector<CheckDigitCandidate> candidates(QStringView twelveDigits);
};

} // namespace veyl::rail
