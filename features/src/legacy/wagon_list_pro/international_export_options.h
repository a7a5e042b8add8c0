#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The details of an international brake sheet and wagon list that a wagon
// list does not hold itself. Each enumeration has a stored name (the value's
// name), a label shown in the form and a text form "Type.value".

enum class BrakeSheetLanguage { de, en, fr, nl, pl, cs, da };
enum class BrakeSheetBrakePosition { g, p, gPlusP, llPlusP, r };
// The unit of the parking-brake fields 21, 36a and 53 of the sheet.
enum class ParkingBrakeUnit { tonnes, kiloNewton };

// All values in declaration order.
const QList<BrakeSheetLanguage>& brakeSheetLanguages();
const QList<BrakeSheetBrakePosition>& brakeSheetBrakePositions();
const QList<ParkingBrakeUnit>& parkingBrakeUnits();

// "de", "gPlusP", "kiloNewton".
QString enumName(BrakeSheetLanguage value);
QString enumName(BrakeSheetBrakePosition value);
QString enumName(ParkingBrakeUnit value);
// "Deutsch", "G+P", "kN".
QString enumLabel(BrakeSheetLanguage value);
QString enumLabel(BrakeSheetBrakePosition value);
QString enumLabel(ParkingBrakeUnit value);
// "BrakeSheetLanguage.de".
QString enumTextForm(BrakeSheetLanguage value);
QString enumTextForm(BrakeSheetBrakePosition value);
QString enumTextForm(ParkingBrakeUnit value);
// The value of exactly that name (letter case counts), none otherwise.
std::optional<BrakeSheetLanguage> brakeSheetLanguageNamed(const QString& name);
std::optional<BrakeSheetBrakePosition> brakeSheetBrakePositionNamed(const QString& name);
std::optional<ParkingBrakeUnit> parkingBrakeUnitNamed(const QString& name);

// One locomotive line of the sheet (fields 28 to 37), all texts as typed.
struct BrakeSheetLocoRow {
    QString position;          // 28: counted from the train head, "1" for the first
    QString number;            // 29: vehicle number
    QString series;            // 30
    QString axleCount;         // 31: wheelsets
    QString lengthOverBuffers; // 32: metres with a decimal point
    QString totalWeightKg;     // 33: kilograms
    QString brakeBlockType;    // 34
    QString brakePosition;     // 35: "G", "R+Mg", …
    QString brakeWeightT;      // 36: braked weight in tonnes
    QString parkingBrakeForce; // 36a: in the options' parkingBrakeUnit
    QString remarks;           // 37

    bool operator==(const BrakeSheetLocoRow&) const = default;
};

// Everything the details form reports, texts trimmed. The three country
// lists have one entry per country of the route, in route order.
struct InternationalExportOptions {
    QString remarksDuringRun;
    QString trainSpecifics;
    bool hasDangerousGoods = false;
    bool hasExceptionalConsignment = false;
    bool hasAdditionalDocuments = false;
    bool hasWasteTransports = false;
    QString verifiedBy;
    QString verificationDate; // "dd.MM.yyyy" or empty
    QString verificationTime; // "HH:mm" or empty
    QString note;
    BrakeSheetLanguage language = BrakeSheetLanguage::de;
    QList<BrakeSheetLocoRow> locomotives; // first = next to the train head
    QString requiredBrakePercentage;
    ParkingBrakeUnit parkingBrakeUnit = ParkingBrakeUnit::kiloNewton;
    BrakeSheetBrakePosition brakePosition = BrakeSheetBrakePosition::g;
    QString issuingRu;
    QStringList countryCodes; // ISO two-letter codes in capitals
    QStringList trainCategories;
    QStringList vmaxPerCountry; // km/h
    QString etcsTrainCategory;
    QString etcsVmax;
    QString requiredLineCategory; // capitals; empty: the sheet prints the computed one
    // The international wagon list as a workbook instead of the brake sheet
    // PDF; a choice of one export, never stored with the list.
    bool wagonListAsWorkbook = false;

    bool operator==(const InternationalExportOptions&) const = default;
};

// A locomotive record of the locomotive database (as the pickers return it)
// as a line of the sheet.
struct InternationalBrakeSheetMapper {
    // The braked weight is the one written for the brake position (the
    // keys of P for a position without its own); a weight below 1000 is
    // taken as tonnes. A record without a readable axle count leaves the
    // axle count empty: the sheet is signed, so no count is invented.
    static BrakeSheetLocoRow locoFromDatabase(const VeylMap& record, const QString& brakePosition, int position);
};

// The checks under the form's fields. None refuses a value: each gives the
// message that stands under its field, or none.

// A whole number from minimum to maximum; empty is fine.
std::optional<QString> brwGanzzahlFehler(const QString& text, int maximum, int minimum, const QString& einheit = {});
// The length over buffers: a number (decimal comma or point) from 1.0 to 100.0 m.
std::optional<QString> brwKommazahlFehler(const QString& text);
// A vehicle number: twelve digits, or none yet.
std::optional<QString> brwLoknummerFehler(const QString& text);
// The line category: a letter A to E, at most one digit, none after A to C.
std::optional<QString> brwStreckenklasseFehler(const QString& text);

} // namespace veyl::legacy::wagon_list_pro
