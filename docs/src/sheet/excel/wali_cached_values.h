#pragma once

#include <QString>

#include <map>
#include <variant>

namespace veyl::docs {

class XlsxSheet;

// One stored formula result: a number or a text.
struct WaliCachedValue {
    std::variant<double, QString> value;

    static WaliCachedValue number(double v) { return {v}; }
    static WaliCachedValue text(QString v) { return {std::move(v)}; }
    bool isText() const { return std::holds_alternative<QString>(value); }
    // As it goes into the cell: a text unchanged; a whole number below 10^15
    // in magnitude without decimals ("7", "-3"); any other number with ten
    // decimals, trailing zeros and a trailing point removed ("2.5").
    QString xmlValue() const;
    bool operator==(const WaliCachedValue&) const = default;
};

// The results of the wagon-list workbook's key formulas, computed in code
// from the cells the fillers wrote, by sheet number (index + 1, 1 to 4) and
// cell reference. The repair pass stores them beside their formulas, so
// programs that show stored results without computing show the right ones.
class WaliCachedValues {
public:
    using Cells = std::map<QString, WaliCachedValue>;

    // General brake sheet (index 3) and wagon list (index 0), after filling.
    static WaliCachedValues fromSheets(const XlsxSheet& generalBrakeSheet, const XlsxSheet& wagonList);

    const std::map<int, Cells>& bySheet() const { return m_sheets; }
    const Cells* sheet(int number) const;

private:
    std::map<int, Cells> m_sheets;
};

} // namespace veyl::docs
