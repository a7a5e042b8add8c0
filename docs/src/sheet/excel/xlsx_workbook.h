#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace veyl::docs {

// A cell block in 0-based rows and columns, both ends included.
struct XlsxRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    // "C10" or "F19:G19" (also "$A$1"); ArgumentError for an empty or
    // malformed reference or one beyond the sheet's 1,048,576 rows and
    // 16,384 columns.
    static XlsxRange parse(const QString& reference);
    // The A1 text: one cell as "C10", a block as "F19:G19".
    QString text() const;
    bool contains(int row, int column) const;
    bool overlaps(const XlsxRange& other) const;
    bool operator==(const XlsxRange&) const = default;
};

// 0-based column of letters ("A" = 0, "AR" = 43) and back.
int xlsxColumnIndex(const QString& letters);
QString xlsxColumnLetters(int column);

enum class XlsxLine { none, thin, medium, thick, dashed, dotted, doubleLine, hair };
enum class XlsxHAlign { general, left, center, right };
enum class XlsxVAlign { bottom, top, center };
enum class XlsxSide { left, right, top, bottom };

struct XlsxEdge {
    XlsxLine line = XlsxLine::none;
    QString color; // "#RRGGBB"; empty: the program's default (black)
    bool operator==(const XlsxEdge&) const = default;
};

// The look of a cell. An unset property is the writer's default: Calibri 11,
// black, horizontal "general", vertical bottom, no wrap, rotation 0, number
// format "General", no fill, no lines. A fill of "#FFFFFF" is the default
// colour and is written as no fill.
struct XlsxFormat {
    QString fontName;
    double fontSize = 0; // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString fontColor;
    QString fillColor;
    XlsxHAlign horizontal = XlsxHAlign::general;
    XlsxVAlign vertical = XlsxVAlign::bottom;
    bool wrap = false;
    int rotation = 0; // whole degrees
    QString numberFormat;
    XlsxEdge left;
    XlsxEdge right;
    XlsxEdge top;
    XlsxEdge bottom;

    XlsxEdge& edge(XlsxSide side);
    const XlsxEdge& edge(XlsxSide side) const;
    // The fill that is written: none for "#FFFFFF".
    QString writtenFill() const;
    bool operator==(const XlsxFormat&) const = default;
};

// A named cell style of the workbook's style collection.
struct XlsxNamedStyle {
    QString name;
    XlsxFormat format;
};

struct XlsxCell {
    enum class Kind { blank, text, number, formula };
    Kind kind = Kind::blank;
    QString text;
    double number = 0;
    QString formula; // with its leading "="
    // The result stored beside a formula for viewers that do not compute.
    std::optional<std::variant<double, QString>> cachedResult;
    int style = -1; // index into the workbook's named styles; -1: none
    XlsxFormat format; // what the cell shows: its style's format with later changes
    bool formatted = false; // whether anything set the format
};

// A conditional-format rule of the expression kind. Every rule is its own
// block in the saved sheet, with exactly its range text, numbered in the
// order in which the sheet received the rules.
struct XlsxConditionalRule {
    QString range;
    QString formula; // without a leading "="
    QString fillColor; // "#FFFFFF" is saved as no fill
    QString fontColor;
};

// A list validation on one cell or block, with its values in line.
struct XlsxListValidation {
    XlsxRange range;
    QStringList values;
    QString errorTitle;
    QString errorText;
    QString promptTitle;
    QString promptText;
};

struct XlsxPicture {
    int row = 0;
    int column = 0;
    QByteArray bytes; // PNG or JPEG
    int widthPixels = 0;
    int heightPixels = 0;
    QString description;
};

struct XlsxPageSetup {
    bool landscape = false;
    int paperSize = 9; // 9: A4
    // Margins in inches.
    double marginLeft = 0.7;
    double marginRight = 0.7;
    double marginTop = 0.75;
    double marginBottom = 0.75;
    double marginHeader = 0.3;
    double marginFooter = 0.3;
    int fitWidth = 0; // pages wide; 0: no fitting
    int fitHeight = 0;
    int printQuality = 0; // dots per inch; 0: the printer's default
    bool centerHorizontally = false;
    bool centerVertically = false;
};

class XlsxWorkbook;

// One worksheet of an XlsxWorkbook: everything it will show, kept in memory
// so that it can be read back before and after it is written.
class XlsxSheet {
public:
    const QString& name() const { return m_name; }

    void setTabColor(const QString& color) { m_tabColor = color; }
    const QString& tabColor() const { return m_tabColor; }

    // 1-based column and row numbers, as the forms name them.
    void setColumnWidth(int column, double width);
    void setColumnWidths(int firstColumn, int lastColumn, double width);
    void setRowHeight(int row, double height);
    std::optional<double> columnWidth(int column) const;
    std::optional<double> rowHeight(int row) const;
    const std::map<int, double>& columnWidths() const { return m_columnWidths; }
    const std::map<int, double>& rowHeights() const { return m_rowHeights; }

    // ArgumentError for a block that overlaps one merged before.
    void merge(const QString& range);
    const std::vector<XlsxRange>& merges() const { return m_merges; }

    // A text is stored as it is, never read as a number, date or formula.
    void writeText(const QString& cell, const QString& text);
    void writeNumber(const QString& cell, double value);
    // The formula with its leading "="; no result is stored with it.
    void writeFormula(const QString& cell, const QString& formula);
    // A result stored beside the formula of that cell; ArgumentError when the
    // cell holds no formula.
    void setCachedResult(const QString& cell, std::variant<double, QString> result);

    // Gives every cell of the range the named style (its whole format, in
    // place of what the cell showed). ArgumentError for an unknown name.
    void applyStyle(const QString& range, const QString& styleName);
    // Changes one property of every cell of the range, after its style.
    void setFill(const QString& range, const QString& color);
    void setFontColor(const QString& range, const QString& color);
    void setBorder(const QString& range, XlsxSide side, XlsxEdge edge);
    void setNumberFormat(const QString& range, const QString& format);

    void addConditionalRule(XlsxConditionalRule rule);
    const std::vector<XlsxConditionalRule>& conditionalRules() const { return m_rules; }
    void addListValidation(XlsxListValidation validation);
    const std::vector<XlsxListValidation>& validations() const { return m_validations; }
    void addPicture(XlsxPicture picture);
    const std::vector<XlsxPicture>& pictures() const { return m_pictures; }

    void setGridlinesShown(bool shown) { m_gridlines = shown; }
    bool gridlinesShown() const { return m_gridlines; }
    void setPageSetup(XlsxPageSetup setup) { m_pageSetup = setup; }
    const std::optional<XlsxPageSetup>& pageSetup() const { return m_pageSetup; }
    void setPrintArea(const QString& range);
    const std::optional<XlsxRange>& printArea() const { return m_printArea; }
    // Rows repeated at the top of every printed page, 1-based.
    void setPrintTitleRows(int firstRow, int lastRow);
    const std::optional<std::pair<int, int>>& printTitleRows() const { return m_printTitleRows; }
    void setAutoFilter(const QString& range);
    const std::optional<XlsxRange>& autoFilter() const { return m_autoFilter; }
    // The first row and column that scroll (1-based; 1 freezes nothing).
    void freezePanes(int firstScrollingRow, int firstScrollingColumn);
    const std::optional<std::pair<int, int>>& frozenPanes() const { return m_frozen; }

    // The cell at the A1 reference; none when nothing was written or set there.
    const XlsxCell* cell(const QString& reference) const;
    const XlsxCell* cellAt(int row, int column) const;
    // Cells by (0-based row, 0-based column), in row-major order.
    const std::map<std::pair<int, int>, XlsxCell>& cells() const { return m_cells; }
    // The named style's name of that cell; empty when it has none.
    QString styleNameOf(const QString& reference) const;

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook* workbook, QString name);
    XlsxCell& cellForWrite(int row, int column);
    template <typename Change>
    void changeRange(const QString& range, Change change);

    XlsxWorkbook* m_workbook;
    QString m_name;
    QString m_tabColor;
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
    std::vector<XlsxRange> m_merges;
    std::map<std::pair<int, int>, XlsxCell> m_cells;
    std::vector<XlsxConditionalRule> m_rules;
    std::vector<XlsxListValidation> m_validations;
    std::vector<XlsxPicture> m_pictures;
    bool m_gridlines = true;
    std::optional<XlsxPageSetup> m_pageSetup;
    std::optional<XlsxRange> m_printArea;
    std::optional<std::pair<int, int>> m_printTitleRows;
    std::optional<XlsxRange> m_autoFilter;
    std::optional<std::pair<int, int>> m_frozen;
};

// A workbook held in memory: its worksheets in order and its collection of
// named cell styles (names unique, kept in the order of creation). Nothing
// touches a file until XlsxWriter saves it.
class XlsxWorkbook {
public:
    XlsxWorkbook() = default;
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // ArgumentError for an empty or repeated name or one the format forbids
    // (longer than 31 characters, one of []:*?/\ , a quote at either end).
    XlsxSheet& addSheet(const QString& name);
    std::size_t sheetCount() const { return m_sheets.size(); }
    XlsxSheet& sheet(std::size_t index) { return m_sheets.at(index); }
    const XlsxSheet& sheet(std::size_t index) const { return m_sheets.at(index); }
    const XlsxSheet* sheetNamed(const QString& name) const;

    // A new named style with the default format, to be completed before it
    // is applied. ArgumentError for an empty name or one the workbook holds.
    XlsxFormat& addNamedStyle(const QString& name);
    const std::deque<XlsxNamedStyle>& namedStyles() const { return m_styles; }
    int styleIndex(const QString& name) const; // -1 when unknown

private:
    std::deque<XlsxSheet> m_sheets;
    std::deque<XlsxNamedStyle> m_styles;
    std::map<QString, int> m_styleIndex;
};

} // namespace veyl::docs
