#pragma once

#include "international_export_options.h"

#include <QString>

namespace veyl {
class VeylMap;
class VeylValue;
}

namespace veyl::legacy::wagon_list_pro {

// The international brake-sheet details as a stored wagon list keeps them
// in its extra part (format "pro-angaben-1"), so that the sheet can be made
// again from the stored list alone. Reading never fails on a map: a missing
// or odd value reads as empty, false or the default.

// The details object: "format" first, the creator's name third, then every
// option but the workbook switch (a choice of one export).
VeylMap internationaleAngabenAlsJson(const InternationalExportOptions& options, const QString& erstellerName);
// The two entries of the list's extra part: "hasInternationalBrakeSheet"
// (true) and "internationalBrakeSheet" (the details object).
VeylMap internationalExtra(const InternationalExportOptions& options, const QString& erstellerName);
// Whether the value is a details object of this format.
bool istInternationaleAngabe(const VeylValue& value);
// The stored language; de when missing or unknown.
BrakeSheetLanguage spracheAusJson(const VeylMap& json);
// The stored creator's name; empty when missing.
QString erstellerAusJson(const VeylMap& json);
// The stored details in the given language (the stored one is only a
// proposal); the workbook switch is off.
InternationalExportOptions internationaleAngabenAusJson(const VeylMap& json, BrakeSheetLanguage language);

} // namespace veyl::legacy::wagon_list_pro
