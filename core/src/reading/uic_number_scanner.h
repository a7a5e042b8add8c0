#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veyl::reading {

// Finds the UIC number of a wagon in the text that on-device recognition
// read from a photo of the wagon's side. Recognition misreads letters for
// digits and splits the number over lines (exchange code beside "RIV",
// country code beside the keeper marking, the rest with its check digit), so
// the reader collects candidates from several readings and keeps the best.
//
// Every pattern is bounded or anchored, so the work grows in proportion to
// the text.
class UicNumberScanner {
public:
    UicNumberScanner() = delete;

    // The best 12-digit number found (check digit valid), or, failing that,
    // the first number written in grouped form with a hyphen before the check
    // digit whose country code is known (and matches the keeper marking, if
    // any) even though its check digit is wrong; the empty text otherwise.
    static QString read(QStringView text);

    // Per line and per word (split at blanks and tabs): in a word of at least
    // two characters of which at least half are digits, the characters that
    // recognition mistakes for digits become those digits (O o Q → 0,
    // I l | → 1, Z z → 2, S s → 5, G → 6, B → 8). Words are joined with single
    // blanks, lines with line feeds.
    static QString normalizeDigits(QStringView text);

    // The country code of the first keeper marking (one to three capitals at
    // a word start, "-", a capital) whose letters are in the country table.
    static std::optional<QString> countryFromKeeperMarking(QStringView text);
};

} // namespace veyl::reading
