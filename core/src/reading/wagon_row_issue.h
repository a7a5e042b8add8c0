#pragma once

#include "reading/wagon_columns.h"

#include <QString>

#include <variant>

namespace veyl::reading {

// What the wagon-table mapper found doubtful about a read row. The import
// review labels each kind; equal kinds with equal fields are equal.

// Twelve digits whose check digit is wrong.
struct IssueInvalidCheckDigit {
    bool operator==(const IssueInvalidCheckDigit&) const = default;
};

// Eleven digits; the check digit was computed.
struct IssueCheckDigitMissing {
    bool operator==(const IssueCheckDigitMissing&) const = default;
};

// Only 4 to 10 digits were read.
struct IssueNumberIncomplete {
    int digitCount = 0;
    bool operator==(const IssueNumberIncomplete&) const = default;
};

// Thirteen or more digits in the number cell.
struct IssueNumberUnreadable {
    bool operator==(const IssueNumberUnreadable&) const = default;
};

// The recogniser's confidence for the cell lies below the mapper's limit.
struct IssueLowConfidence {
    WagonColumn column = WagonColumn::wagonNumber;
    double confidence = 0;
    bool operator==(const IssueLowConfidence&) const = default;
};

// A cell of the column could not be read as a value.
struct IssueUnreadableValue {
    WagonColumn column = WagonColumn::wagonNumber;
    bool operator==(const IssueUnreadableValue&) const = default;
};

// The value (tonnes, metres or a count, after unit conversion) lies outside
// the plausible range of its column.
struct IssueImplausibleValue {
    WagonColumn column = WagonColumn::wagonNumber;
    double value = 0;
    bool operator==(const IssueImplausibleValue&) const = default;
};

// The load was taken from the gross column (no tare column).
struct IssueLoadFromGross {
    bool operator==(const IssueLoadFromGross&) const = default;
};

// The row had no number of its own and was added to the wagon above it.
struct IssueContinuationRow {
    bool operator==(const IssueContinuationRow&) const = default;
};

// The wagon number occurred in more than one row; the rows were joined and
// their loads added (a page read twice would double the load).
struct IssueDuplicateRow {
    bool operator==(const IssueDuplicateRow&) const = default;
};

using WagonRowIssue =
    std::variant<IssueInvalidCheckDigit, IssueCheckDigitMissing, IssueNumberIncomplete, IssueNumberUnreadable,
                 IssueLowConfidence, IssueUnreadableValue, IssueImplausibleValue, IssueLoadFromGross,
                 IssueContinuationRow, IssueDuplicateRow>;

// The kind's name and its fields, for logs.
QString toString(const WagonRowIssue& issue);

size_t qHash(const WagonRowIssue& issue, size_t seed = 0) noexcept;

} // namespace veyl::reading
