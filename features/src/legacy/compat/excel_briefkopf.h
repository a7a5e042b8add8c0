#pragma once

#include <QString>

namespace veyl::docs {
class XlsxSheet;
class XlsxWorkbook;
} // namespace veyl::docs

namespace veyl::compat {

class UnternehmensSignatur;

// The letterhead in the first rows of a worksheet (column A): logo (row 1,
// 40 high, at most 220 wide, row height 32), the company name in bold, the
// address, the contact line, an empty row, the title in bold and the
// subtitle. Returns the next free row (from 1), always one empty row after
// the letterhead. Bold cells take the workbook's named style
// "Briefkopf fett" (added on first use).
int excelBriefkopf(docs::XlsxWorkbook& mappe, docs::XlsxSheet& blatt, const UnternehmensSignatur& signatur,
                   const QString& titel, const QString& untertitel);

} // namespace veyl::compat
