#pragma once

#include "wali_records.h"

#include "rail/brake_rules.h"

#include <vector>

namespace veyl::rail {
struct Locomotive;
struct TrainCalculation;
struct TrainPosition;
} // namespace veyl::rail

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

struct WaliFillResult {
    int wagonsNotEntered = 0;
};

// Fills sheet 0, "Wagenliste": the header block, one row per train position
// in rows 15 to 67 (53 rows), the whole-tonne formats on request and the
// last-wagon formula. Positions beyond row 67 are counted, not written.
class WaliWagonList {
public:
    WaliWagonList() = delete;

    static constexpr int kFirstRow = 15;
    static constexpr int kLastRow = 67;

    static WaliFillResult fill(XlsxSheet& sheet, const rail::TrainCalculation& calculation, const WaliHeader& header,
                               const std::vector<rail::TrainPosition>& positions, bool roundLoad, bool roundTotal,
                               bool shortClass);
    // "0;[Red]0" on K15:K68 (roundLoad) and on L15:L68 and R70 (roundTotal).
    static void applyRounding(XlsxSheet& sheet, bool roundLoad, bool roundTotal);
    // R77: the number of the last filled row, counted over B15:B67 (the
    // template looked it up over whole columns, which also saw the heads).
    static void repairLastWagonNumber(XlsxSheet& sheet);
    // The class text: trimmed; with `shortClass` only its first character, upper-cased.
    static QString gattung(const QString& wagonClass, bool shortClass);
};

// Fills sheet 2, "WU Protokoll ", with the inspector's entries; returns how
// many damaged wagons found no row (the table has five).
class WaliWuProtocolSheet {
public:
    WaliWuProtocolSheet() = delete;
    static int fill(XlsxSheet& sheet, const WaliWuProtocol& protocol);
};

struct WaliBrakeSheetResult {
    int cellsWritten = 0;
    bool isEmpty() const { return cellsWritten == 0; }
};

// Writes the working locomotive's figures into sheet 3, "Bremszettel
// allgemein" (H10 tare, H12 axles, H24 length, I13 minimum brake percentage,
// H11 braked weight); a cell that carries a formula is never overwritten.
class WaliBrakeSheet {
public:
    WaliBrakeSheet() = delete;
    static WaliBrakeSheetResult fill(XlsxWorkbook& workbook, const rail::Locomotive& locomotive,
                                     rail::TimetableBrakePosition train, double trainLength, double trainWeight);
};

} // namespace veyl::docs
