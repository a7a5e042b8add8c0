#include "xlsx_workbook.h"

#include "errors/errors.h"

#include <QRegularExpression>

namespace veyl::docs {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

ArgumentError badReference(const QString& reference)
{
    return ArgumentError(QStringLiteral("Ungueltiger Zellbezug: \"%1\"").arg(reference),
                         QStringLiteral("reference"), reference);
}

std::pair<int, int> parseCell(const QString& text, const QString& whole)
{
    static const QRegularExpression cellPattern(QStringLiteral("^\\$?([A-Z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch match = cellPattern.match(text);
    if (!match.hasMatch())
        throw badReference(whole);
    const int column = xlsxColumnIndex(match.captured(1));
    const int row = match.captured(2).toInt() - 1;
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        throw badReference(whole);
    return {row, column};
}

} // namespace

XlsxRange XlsxRange::parse(const QString& reference)
{
    const QStringList parts = reference.split(u':');
    if (reference.isEmpty() || parts.size() > 2)
        throw badReference(reference);
    const auto first = parseCell(parts.front(), reference);
    const auto last = parts.size() == 2 ? parseCell(parts.back(), reference) : first;
    if (last.first < first.first || last.second < first.second)
        throw badReference(reference);
    return {first.first, first.second, last.first, last.second};
}

QString XlsxRange::text() const
{
    const QString first = xlsxColumnLetters(firstColumn) + QString::number(firstRow + 1);
    if (firstRow == lastRow && firstColumn == lastColumn)
        return first;
    return first + u':' + xlsxColumnLetters(lastColumn) + QString::number(lastRow + 1);
}

bool XlsxRange::contains(int row, int column) const
{
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

bool XlsxRange::overlaps(const XlsxRange& other) const
{
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn
        && other.firstColumn <= lastColumn;
}

int xlsxColumnIndex(const QString& letters)
{
    int value = 0;
    for (QChar c : letters) {
        if (c < u'A' || c > u'Z')
            return -1;
        value = value * 26 + (c.unicode() - u'A' + 1);
    }
    return letters.isEmpty() ? -1 : value - 1;
}

QString xlsxColumnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

XlsxEdge& XlsxFormat::edge(XlsxSide side)
{
    switch (side) {
    case XlsxSide::left: return left;
    case XlsxSide::right: return right;
    case XlsxSide::top: return top;
    case XlsxSide::bottom: return bottom;
    }
    return left;
}

const XlsxEdge& XlsxFormat::edge(XlsxSide side) const
{
    return const_cast<XlsxFormat*>(this)->edge(side);
}

QString XlsxFormat::writtenFill() const
{
    return fillColor.compare(u"#FFFFFF", Qt::CaseInsensitive) == 0 ? QString() : fillColor;
}

XlsxSheet::XlsxSheet(XlsxWorkbook* workbook, QString name)
    : m_workbook(workbook)
    , m_name(std::move(name))
{
}

void XlsxSheet::setColumnWidth(int column, double width)
{
    if (column < 1 || column > kMaxColumns)
        throw ArgumentError(QStringLiteral("Ungueltige Spalte"), QStringLiteral("column"), column);
    m_columnWidths[column] = width;
}

void XlsxSheet::setColumnWidths(int firstColumn, int lastColumn, double width)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        setColumnWidth(column, width);
}

void XlsxSheet::setRowHeight(int row, double height)
{
    if (row < 1 || row > kMaxRows)
        throw ArgumentError(QStringLiteral("Ungueltige Zeile"), QStringLiteral("row"), row);
    m_rowHeights[row] = height;
}

std::optional<double> XlsxSheet::columnWidth(int column) const
{
    const auto it = m_columnWidths.find(column);
    return it == m_columnWidths.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<double> XlsxSheet::rowHeight(int row) const
{
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? std::nullopt : std::optional<double>(it->second);
}

void XlsxSheet::merge(const QString& range)
{
    const XlsxRange block = XlsxRange::parse(range);
    for (const XlsxRange& merged : m_merges) {
        if (merged.overlaps(block))
            throw ArgumentError(QStringLiteral("Zellbereich %1 ueberschneidet %2").arg(range, merged.text()),
                                QStringLiteral("range"), range);
    }
    m_merges.push_back(block);
}

XlsxCell& XlsxSheet::cellForWrite(int row, int column)
{
    return m_cells[{row, column}];
}

void XlsxSheet::writeText(const QString& cell, const QString& text)
{
    const XlsxRange at = XlsxRange::parse(cell);
    XlsxCell& target = cellForWrite(at.firstRow, at.firstColumn);
    target.kind = XlsxCell::Kind::text;
    target.text = text;
    target.formula.clear();
    target.cachedResult.reset();
}

void XlsxSheet::writeNumber(const QString& cell, double value)
{
    const XlsxRange at = XlsxRange::parse(cell);
    XlsxCell& target = cellForWrite(at.firstRow, at.firstColumn);
    target.kind = XlsxCell::Kind::number;
    target.number = value;
    target.text.clear();
    target.formula.clear();
    target.cachedResult.reset();
}

void XlsxSheet::writeFormula(const QString& cell, const QString& formula)
{
    if (!formula.startsWith(u'='))
        throw ArgumentError(QStringLiteral("Formel ohne \"=\""), QStringLiteral("formula"), formula);
    const XlsxRange at = XlsxRange::parse(cell);
    XlsxCell& target = cellForWrite(at.firstRow, at.firstColumn);
    target.kind = XlsxCell::Kind::formula;
    target.formula = formula;
    target.text.clear();
    target.cachedResult.reset();
}

void XlsxSheet::setCachedResult(const QString& cell, std::variant<double, QString> result)
{
    const XlsxRange at = XlsxRange::parse(cell);
    const auto it = m_cells.find({at.firstRow, at.firstColumn});
    if (it == m_cells.end() || it->second.kind != XlsxCell::Kind::formula)
        throw ArgumentError(QStringLiteral("Keine Formel in %1").arg(cell), QStringLiteral("cell"), cell);
    it->second.cachedResult = std::move(result);
}

template <typename Change>
void XlsxSheet::changeRange(const QString& range, Change change)
{
    const XlsxRange block = XlsxRange::parse(range);
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            XlsxCell& target = cellForWrite(row, column);
            change(target);
            target.formatted = true;
        }
    }
}

void XlsxSheet::applyStyle(const QString& range, const QString& styleName)
{
    const int index = m_workbook->styleIndex(styleName);
    if (index < 0)
        throw ArgumentError(QStringLiteral("Unbekannte Zellvorlage: %1").arg(styleName),
                            QStringLiteral("styleName"), styleName);
    const XlsxFormat& format = m_workbook->namedStyles()[std::size_t(index)].format;
    changeRange(range, [&](XlsxCell& cell) {
        cell.style = index;
        cell.format = format;
    });
}

void XlsxSheet::setFill(const QString& range, const QString& color)
{
    changeRange(range, [&](XlsxCell& cell) { cell.format.fillColor = color; });
}

void XlsxSheet::setFontColor(const QString& range, const QString& color)
{
    changeRange(range, [&](XlsxCell& cell) { cell.format.fontColor = color; });
}

void XlsxSheet::setBorder(const QString& range, XlsxSide side, XlsxEdge edge)
{
    changeRange(range, [&](XlsxCell& cell) { cell.format.edge(side) = edge; });
}

void XlsxSheet::setNumberFormat(const QString& range, const QString& format)
{
    changeRange(range, [&](XlsxCell& cell) { cell.format.numberFormat = format; });
}

void XlsxSheet::addConditionalRule(XlsxConditionalRule rule)
{
    XlsxRange::parse(rule.range);
    if (rule.formula.isEmpty())
        throw ArgumentError(QStringLiteral("Regel ohne Formel"), QStringLiteral("formula"));
    m_rules.push_back(std::move(rule));
}

void XlsxSheet::addListValidation(XlsxListValidation validation)
{
    if (validation.values.isEmpty())
        throw ArgumentError(QStringLiteral("Auswahlliste ohne Werte"), QStringLiteral("values"));
    // The format keeps list values in line only up to 255 characters.
    if (validation.values.join(u',').size() > 255)
        throw ArgumentError(QStringLiteral("Auswahlliste zu lang"), QStringLiteral("values"));
    m_validations.push_back(std::move(validation));
}

void XlsxSheet::addPicture(XlsxPicture picture)
{
    if (picture.bytes.isEmpty())
        throw ArgumentError(QStringLiteral("Bild ohne Daten"), QStringLiteral("bytes"));
    m_pictures.push_back(std::move(picture));
}

void XlsxSheet::setPrintArea(const QString& range)
{
    m_printArea = XlsxRange::parse(range);
}

void XlsxSheet::setPrintTitleRows(int firstRow, int lastRow)
{
    if (firstRow < 1 || lastRow < firstRow)
        throw ArgumentError(QStringLiteral("Ungueltige Titelzeilen"), QStringLiteral("firstRow"), firstRow);
    m_printTitleRows = std::pair{firstRow, lastRow};
}

void XlsxSheet::setAutoFilter(const QString& range)
{
    m_autoFilter = XlsxRange::parse(range);
}

void XlsxSheet::freezePanes(int firstScrollingRow, int firstScrollingColumn)
{
    if (firstScrollingRow < 1 || firstScrollingColumn < 1)
        throw ArgumentError(QStringLiteral("Ungueltige Fixierung"), QStringLiteral("firstScrollingRow"));
    m_frozen = std::pair{firstScrollingRow, firstScrollingColumn};
}

const XlsxCell* XlsxSheet::cell(const QString& reference) const
{
    const XlsxRange at = XlsxRange::parse(reference);
    return cellAt(at.firstRow, at.firstColumn);
}

const XlsxCell* XlsxSheet::cellAt(int row, int column) const
{
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

QString XlsxSheet::styleNameOf(const QString& reference) const
{
    const XlsxCell* found = cell(reference);
    if (!found || found->style < 0)
        return {};
    return m_workbook->namedStyles()[std::size_t(found->style)].name;
}

XlsxSheet& XlsxWorkbook::addSheet(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(u'\'')
        || name.endsWith(u'\''))
        throw ArgumentError(QStringLiteral("Ungueltiger Blattname: \"%1\"").arg(name), QStringLiteral("name"), name);
    if (sheetNamed(name))
        throw ArgumentError(QStringLiteral("Blattname doppelt: \"%1\"").arg(name), QStringLiteral("name"), name);
    m_sheets.push_back(XlsxSheet(this, name));
    return m_sheets.back();
}

const XlsxSheet* XlsxWorkbook::sheetNamed(const QString& name) const
{
    for (const XlsxSheet& sheet : m_sheets) {
        if (sheet.name().compare(name, Qt::CaseInsensitive) == 0)
            return &sheet;
    }
    return nullptr;
}

XlsxFormat& XlsxWorkbook::addNamedStyle(const QString& name)
{
    if (name.isEmpty())
        throw ArgumentError(QStringLiteral("Zellvorlage ohne Namen"), QStringLiteral("name"));
    if (m_styleIndex.contains(name))
        throw ArgumentError(QStringLiteral("Zellvorlage doppelt: %1").arg(name), QStringLiteral("name"), name);
    m_styleIndex.emplace(name, int(m_styles.size()));
    m_styles.push_back({name, {}});
    return m_styles.back().format;
}

int XlsxWorkbook::styleIndex(const QString& name) const
{
    const auto it = m_styleIndex.find(name);
    return it == m_styleIndex.end() ? -1 : it->second;
}

} // namespace veyl::docs
