#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace veyl {
struct VeylTextEditValue;
}

namespace veyl::legacy::wagon_list_pro {

// The input formatters of the wagon-list fields. A field calls one on every
// edit with the value before and after it and shows what comes back: the new
// value (changed or not) or the old one, which refuses the edit. None moves
// the cursor: a changed text keeps the selection of the new value.

// The whole text in capitals (the line-category field: "c4" → "C4").
struct GrossschreibungFormatter {
    static VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
};

// A wagon type code: first character in capitals, the rest in small letters.
struct GattungFormatter {
    static VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
};

// Digits with at most one decimal after a comma or point; the point is
// shown as a comma.
struct OneDecimalFormatter {
    static VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
};

// As OneDecimalFormatter, with at most three digits before the decimal.
struct ThreeDigitOneDecimalFormatter {
    static VeylTextEditValue formatEditUpdate(const VeylTextEditValue& oldValue, const VeylTextEditValue& newValue);
};

using EingabeFormatter = std::function<VeylTextEditValue(const VeylTextEditValue&, const VeylTextEditValue&)>;

// Runs the formatter on every edit the user makes in the field; text set
// from code is taken as it is. The formatter lives as long as the field.
void formatiereEingabe(QLineEdit* field, EingabeFormatter formatter);

// The printed wagon number: digits only, grouped 2 2 4 3 and, with exactly
// eleven digits, "-" and the UIC check digit ("12 34 5678 901-5"). Twelve
// or more digits give the groups of the first eleven without a check digit
// (callers holding a stored check digit append it themselves); a text
// without digits gives the empty text.
QString formatWagonNumberUtils(const QString& text);
// The characters in groups 2 2 4 3, at most eleven of them.
QString _formatDigitsWithSpacesOnlyInternal(const QString& digits);
// The check digit of exactly eleven digits as one character; "?" otherwise.
QString _calculateCheckDigitInternal(const QString& digits);

} // namespace veyl::legacy::wagon_list_pro
