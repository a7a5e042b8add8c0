#pragma once

#include <QString>

namespace veyl {
class VeylValue;
}

namespace veyl::legacy::wagon_list_pro {

// The number and text forms of the wagon lists. Numbers in wagon maps may be
// stored as numbers or as texts with a decimal comma or point; these readers
// never fail and read anything unusable as 0.
class WagonFormat {
public:
    WagonFormat() = delete;

    // A number as it is; a text trimmed, "," read as ".", parsed; 0 for
    // anything unreadable, for null and for other kinds of value.
    static double safeDouble(const VeylValue& value);
    // As safeDouble; an empty text is 0 without parsing.
    static double parseFloatSafeDynamic(const VeylValue& value);
    // A whole number: an integer as it is, a real number truncated, a text
    // trimmed and read as an integer, else as a decimal number (comma
    // allowed) and truncated; `fallback` for anything else.
    static int wholeNumber(const VeylValue& value, int fallback);
    // One decimal with a decimal comma ("12,3"); 0 gives the empty text.
    static QString fmt(double value);
    // A length: one decimal for a whole number ("14,0"), else two ("14,05").
    static QString fmtLuep(double value);
    // First letter upper case, the rest lower case ("SGNS" → "Sgns").
    static QString formatGattung(const QString& text);
    // The UIC check digit as one character for a text of exactly eleven
    // digits; "?" for anything else (a text of 10 or 11 characters that
    // leaves fewer than eleven digits included).
    static QString calculateCheckDigit(const QString& text);
};

} // namespace veyl::legacy::wagon_list_pro
