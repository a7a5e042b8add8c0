#include "reading/wagon_table_mapper.h"

#include "number/veyl_number.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>

namespace veyl::reading {

namespace {

using layout::LayoutCell;
using layout::LayoutGrid;
using rail::UicCheckDigit;
using rail::WagonNumber;
using Pattern = QRegularExpression;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

// ---- patterns ------------------------------------------------------------

const Pattern& sumWordPattern()
{
    static const Pattern re(QStringLiteral("\\b(?:summe|gesamt|total|zwischensumme|sum)\\b"), kCaseless);
    return re;
}

const Pattern& emptyMarkerPattern()
{
    static const Pattern re(QStringLiteral(u"^(?:leer|empty|[-—–]+)$"), kCaseless);
    return re;
}

const Pattern& germanNumberPattern()
{
    static const Pattern re(QStringLiteral("^(-?[0-9., ]*)(?:t|to|kg|m|mm|stk)?\\.?$"));
    return re;
}

const Pattern& thousandsPointsPattern()
{
    static const Pattern re(QStringLiteral("^-?\\d{1,3}(?:\\.\\d{3})+$"));
    return re;
}

const Pattern& endsInKgPattern()
{
    static const Pattern re(QStringLiteral("kg\\.?$"), kCaseless);
    return re;
}

const Pattern& endsInMmPattern()
{
    static const Pattern re(QStringLiteral("mm\\.?$"), kCaseless);
    return re;
}

const Pattern& phoneLinePattern()
{
    static const Pattern re(QStringLiteral("tel|fon|phone|mobil|handy|fax|\\+\\d"), kCaseless);
    return re;
}

const Pattern& looseNumberPattern()
{
    static const Pattern re(
        QStringLiteral("(?<!\\d)\\d{2}[ .]?\\d{2}[ .]?\\d{4}[ .]?\\d{3}[ .-]?\\d(?!\\d)"));
    return re;
}

const Pattern& displayFormPattern()
{
    static const Pattern re(QStringLiteral("^\\d{2} ?\\d{2} ?\\d{4} ? ?\\d{3} ?- ?\\d$"));
    return re;
}

// ---- small helpers -------------------------------------------------------

std::optional<double> finiteNumber(const LayoutCell& cell)
{
    if (cell.number && std::isfinite(*cell.number)) return cell.number;
    return std::nullopt;
}

qsizetype digitCount(QStringView text)
{
    qsizetype count = 0;
    for (QChar c : text) count += (c >= u'0' && c <= u'9') ? 1 : 0;
    return count;
}

struct HeaderScores {
    std::optional<WagonColumn> column;
    double columnScore = 0;
    bool personal = false;
};

HeaderScores scoreHeader(QStringView header)
{
    const QString normalised = WagonColumnSynonyms::normalize(header);
    HeaderScores result;
    double best = 0;
    std::optional<WagonColumn> bestColumn;
    for (const WagonColumnSynonyms& entry : WagonColumnSynonyms::all()) {
        const double score = entry.scoreOf(normalised);
        if (score > best) {
            best = score;
            bestColumn = entry.column;
        }
    }
    const double personal = WagonColumnSynonyms::personalData().scoreOf(normalised);
    if (best > 0 && best > personal) {
        result.column = bestColumn;
        result.columnScore = best;
    }
    result.personal = personal > 0 && personal >= best;
    return result;
}

bool isMassColumn(WagonColumn column)
{
    return column == WagonColumn::tare || column == WagonColumn::load || column == WagonColumn::gross ||
           column == WagonColumn::brakedWeight;
}

// ---- what is read from one cell, once ------------------------------------

struct CellFacts {
    bool basicReady = false;
    QString trimmed;
    bool blank = true;      // no text beyond blanks and no number
    bool sumWord = false;   // a summary row ("Summe", "Total", …)
    QString digits;         // of the number written without decimals, else of the text

    bool headerReady = false;
    qsizetype textDigits = 0;
    HeaderScores scores;
    HeaderUnit unit = HeaderUnit::none;

    bool valueReady = false;
    std::optional<double> value;  // the number, else the text read as a German number
    bool unreadable = false;      // a text that is no number
    bool emptyMarker = false;     // "leer", "-", …
    bool endsInKg = false;
    bool endsInMm = false;
};

class CellCache {
public:
    explicit CellCache(const LayoutGrid& grid) : m_grid(grid) {}

    const CellFacts& basic(int index)
    {
        CellFacts& f = slot(index);
        if (!f.basicReady) {
            const LayoutCell& cell = m_grid.cell(index);
            const auto number = finiteNumber(cell);
            f.trimmed = cell.text.trimmed();
            f.blank = f.trimmed.isEmpty() && !number;
            f.sumWord = sumWordPattern().match(f.trimmed).hasMatch();
            f.digits = number ? UicCheckDigit::digitsOnly(QString::number(*number, 'f', 0))
                              : UicCheckDigit::digitsOnly(f.trimmed);
            f.basicReady = true;
        }
        return f;
    }

    const CellFacts& header(int index)
    {
        basic(index);
        CellFacts& f = slot(index);
        if (!f.headerReady) {
            f.textDigits = digitCount(f.trimmed);
            f.scores = scoreHeader(f.trimmed);
            f.unit = WagonTableMapper::headerUnitOf(f.trimmed);
            f.headerReady = true;
        }
        return f;
    }

    const CellFacts& value(int index)
    {
        basic(index);
        CellFacts& f = slot(index);
        if (!f.valueReady) {
            const LayoutCell& cell = m_grid.cell(index);
            f.emptyMarker = emptyMarkerPattern().match(f.trimmed).hasMatch();
            f.endsInKg = endsInKgPattern().match(f.trimmed).hasMatch();
            f.endsInMm = endsInMmPattern().match(f.trimmed).hasMatch();
            if (const auto number = finiteNumber(cell)) {
                f.value = number;
            } else if (!f.trimmed.isEmpty()) {
                f.value = WagonTableMapper::parseGermanNumber(f.trimmed);
                f.unreadable = !f.value;
            }
            f.valueReady = true;
        }
        return f;
    }

private:
    CellFacts& slot(int index)
    {
        if (m_facts.empty()) m_facts.resize(size_t(m_grid.cellCount()));
        return m_facts[size_t(index)];
    }

    const LayoutGrid& m_grid;
    std::vector<CellFacts> m_facts;
};

// ---- header ----------------------------------------------------------------

struct Header {
    std::map<int, WagonColumn> columns;  // position → column
    std::map<int, double> scores;        // position → score of its header for its column
    std::map<int, QString> texts;
    std::map<int, HeaderUnit> units;
    std::vector<std::pair<int, QString>> personal;
    bool anyMarked = false;
    bool holdsWagonNumber = false;

    // The leftmost position carrying the column.
    std::optional<int> positionOf(WagonColumn column) const
    {
        for (const auto& [position, c] : columns) {
            if (c == column) return position;
        }
        return std::nullopt;
    }

    HeaderUnit unitAt(int position) const
    {
        const auto it = units.find(position);
        return it == units.end() ? HeaderUnit::none : it->second;
    }

    void unmap(int position)
    {
        columns.erase(position);
        scores.erase(position);
    }
};

Header readRowAsHeader(const LayoutGrid& grid, CellCache& cache, int row)
{
    Header h;
    for (int position = 0; position < grid.columnCount(); ++position) {
        const int index = grid.cellIndexAt(row, position);
        if (index < 0) continue;
        if (grid.cell(index).header) h.anyMarked = true;
        const CellFacts& f = cache.header(index);
        if (f.trimmed.isEmpty()) continue;
        if (f.textDigits > 10) h.holdsWagonNumber = true;
        if (f.scores.personal) {
            h.personal.emplace_back(position, f.trimmed);
            continue;
        }
        if (!f.scores.column) continue;
        const WagonColumn column = *f.scores.column;
        if (const auto earlier = h.positionOf(column)) {
            if (h.scores[*earlier] >= f.scores.columnScore) continue;
            h.unmap(*earlier);
        }
        h.columns[position] = column;
        h.scores[position] = f.scores.columnScore;
        h.texts[position] = f.trimmed;
        h.units[position] = f.unit;
    }
    return h;
}

struct FoundHeader {
    Header header;
    int row = 0;        // the (first) header row
    int dataStart = 0;  // the first row that may hold data
};

std::optional<FoundHeader> findHeader(const LayoutGrid& grid, CellCache& cache, int searchRows)
{
    std::optional<FoundHeader> best;
    const int rows = std::min(grid.rowCount(), std::max(0, searchRows));
    for (int row = 0; row < rows; ++row) {
        Header h = readRowAsHeader(grid, cache, row);
        if (h.holdsWagonNumber || !h.positionOf(WagonColumn::wagonNumber)) continue;
        if (!best || h.columns.size() > best->header.columns.size() ||
            (h.columns.size() == best->header.columns.size() && h.anyMarked && !best->header.anyMarked)) {
            best = FoundHeader{std::move(h), row, row + 1};
        }
    }
    if (!best) return std::nullopt;

    // A second header line beneath (units or the parts of a merged cell such
    // as "Gewichte" over "Tara" and "Ladung"). It counts only when it adds
    // something: a data row that merely lacks a long number stays data.
    const int next = best->row + 1;
    if (next < grid.rowCount()) {
        const Header second = readRowAsHeader(grid, cache, next);
        if (!second.holdsWagonNumber) {
            Header& h = best->header;
            bool added = !second.personal.empty();
            for (const auto& [position, column] : second.columns) {
                if (column == WagonColumn::position || column == WagonColumn::wagonNumber) continue;
                const auto mapped = h.columns.find(position);
                if (mapped != h.columns.end() && mapped->second == WagonColumn::wagonNumber) continue;
                if (const auto same = h.positionOf(column)) h.unmap(*same);
                h.unmap(position);
                h.columns[position] = column;
                h.scores[position] = second.scores.at(position);
                h.texts[position] = second.texts.at(position);
                h.units[position] = second.unitAt(position);
                added = true;
            }
            h.personal.insert(h.personal.end(), second.personal.begin(), second.personal.end());
            if (added) best->dataStart = next + 1;
        }
    }
    return best;
}

// ---- data rows -------------------------------------------------------------

struct ReadRow {
    WagonTableRow row;
    bool continuation = false;
};

// Converts a read figure into tonnes or metres and checks its range.
std::optional<double> convert(WagonColumn column, double value, HeaderUnit unit, const CellFacts& facts,
                              std::vector<WagonRowIssue>& issues)
{
    const auto checkRange = [&](double converted, double low, double high) {
        if (converted < low || converted > high) issues.push_back(IssueImplausibleValue{column, converted});
        return converted;
    };
    if (isMassColumn(column)) {
        const bool kilograms = unit == HeaderUnit::kilograms || facts.endsInKg ||
                               (unit != HeaderUnit::tonnes && value > 200);
        const double tonnes = VeylNumber::round(3, kilograms ? value / 1000 : value);
        const double high = column == WagonColumn::tare ? 80 : column == WagonColumn::load ? 120 : 200;
        return checkRange(tonnes, 0, high);
    }
    if (column == WagonColumn::lengthOverBuffers) {
        const bool millimetres = unit == HeaderUnit::millimetres || facts.endsInMm || value > 100;
        return checkRange(VeylNumber::round(2, millimetres ? value / 1000 : value), 5, 40);
    }
    return value;
}

std::optional<QString> textOrAbsent(const QString& text, bool markerIsAbsent, const CellFacts& facts)
{
    if (text.isEmpty() || (markerIsAbsent && facts.emptyMarker)) return std::nullopt;
    return text;
}

class TableReader {
public:
    TableReader(int tableIndex, const LayoutGrid& grid, CellCache& cache, const WagonTableMapper::Settings& settings)
        : m_tableIndex(tableIndex), m_grid(grid), m_cache(cache), m_settings(settings)
    {
    }

    std::vector<ReadRow> read(const Header& header, int dataStart, std::optional<int> headerRow)
    {
        std::vector<ReadRow> taken;
        const auto numberPosition = header.positionOf(WagonColumn::wagonNumber);
        if (!numberPosition) return taken;
        const int headerNumberCell = headerRow ? m_grid.cellIndexAt(*headerRow, *numberPosition) : -1;
        int lastNumberCell = -1;
        int lastRow = -1;

        for (int r = std::max(0, dataStart); r < m_grid.rowCount(); ++r) {
            if (isBlankOrSummary(r)) continue;

            const int numberCell = m_grid.cellIndexAt(r, *numberPosition);
            if (numberCell >= 0 && numberCell == headerNumberCell) continue;
            if (numberCell >= 0 && headerRow && taken.empty() && m_grid.cell(numberCell).header &&
                m_cache.header(numberCell).scores.column) {
                continue;  // the header repeated (a new page of the same table)
            }

            bool continuation = false;
            bool withoutNumber = false;
            const CellFacts* number = numberCell >= 0 ? &m_cache.basic(numberCell) : nullptr;
            if (!taken.empty() && numberCell >= 0 && numberCell == lastNumberCell) {
                continuation = true;
            } else if (number && !number->blank) {
                if (number->digits.size() < 4) continue;
            } else {
                if (taken.empty()) continue;
                continuation = true;
                withoutNumber = true;
            }

            ReadRow read;
            read.continuation = continuation;
            WagonTableRow& row = read.row;
            row.tableIndex = m_tableIndex;
            row.rowIndex = r;
            if (number) {
                row.text = number->trimmed;
                row.digits = number->digits;
            }
            if (!continuation) readNumber(row, m_grid.cell(numberCell));
            if (withoutNumber) row.issues.push_back(IssueContinuationRow{});
            readFigures(row, header, r, continuation ? lastRow : -1);

            taken.push_back(std::move(read));
            lastNumberCell = numberCell;
            lastRow = r;
        }
        return taken;
    }

private:
    bool isBlankOrSummary(int r)
    {
        bool blank = true;
        for (int c = 0; c < m_grid.columnCount(); ++c) {
            const int index = m_grid.cellIndexAt(r, c);
            if (index < 0) continue;
            const CellFacts& f = m_cache.basic(index);
            if (f.sumWord) return true;
            if (!f.blank) blank = false;
        }
        return blank;
    }

    void lowConfidence(WagonTableRow& row, const LayoutCell& cell, WagonColumn column) const
    {
        if (cell.confidence && *cell.confidence < m_settings.minConfidence) {
            row.issues.push_back(IssueLowConfidence{column, *cell.confidence});
        }
    }

    void readNumber(WagonTableRow& row, const LayoutCell& cell) const
    {
        const qsizetype count = row.digits.size();
        if (count == 12) {
            row.number = WagonNumber::tryParseUnchecked(row.digits);
            if (row.number && !row.number->isCheckDigitValid()) row.issues.push_back(IssueInvalidCheckDigit{});
        } else if (count == 11) {
            row.number = WagonNumber::tryParseUnchecked(row.digits);
            row.issues.push_back(IssueCheckDigitMissing{});
        } else if (count >= 4 && count <= 10) {
            row.issues.push_back(IssueNumberIncomplete{int(count)});
        } else if (count >= 13) {
            row.issues.push_back(IssueNumberUnreadable{});
        }
        lowConfidence(row, cell, WagonColumn::wagonNumber);
    }

    // The cell of a column in this row, or -1. In a row that continues the
    // wagon of `continuedRow`, a merged cell reaching down from that row was
    // read with it already and is not read again (its load would count twice).
    int cellOf(const Header& header, WagonColumn column, int r, int continuedRow) const
    {
        const auto position = header.positionOf(column);
        if (!position) return -1;
        const int index = m_grid.cellIndexAt(r, *position);
        if (index >= 0 && continuedRow >= 0 && index == m_grid.cellIndexAt(continuedRow, *position)) return -1;
        return index;
    }

    void readFigures(WagonTableRow& row, const Header& header, int r, int continuedRow)
    {
        static constexpr WagonColumn kNumeric[] = {WagonColumn::tare, WagonColumn::load, WagonColumn::gross,
                                                   WagonColumn::brakedWeight, WagonColumn::lengthOverBuffers,
                                                   WagonColumn::axles};
        std::optional<double> axles;
        for (WagonColumn column : kNumeric) {
            const int index = cellOf(header, column, r, continuedRow);
            if (index < 0) continue;
            const LayoutCell& cell = m_grid.cell(index);
            const CellFacts& f = m_cache.value(index);
            std::optional<double> value;
            if (column == WagonColumn::load && !finiteNumber(cell) && f.emptyMarker) {
                row.loadTonnes = 0;  // an empty wagon
                continue;
            }
            if (f.unreadable) {
                row.issues.push_back(IssueUnreadableValue{column});
                continue;
            }
            if (!f.value) continue;
            lowConfidence(row, cell, column);
            value = convert(column, *f.value, header.unitAt(*header.positionOf(column)), f, row.issues);
            switch (column) {
            case WagonColumn::tare: row.tareTonnes = value; break;
            case WagonColumn::load: row.loadTonnes = value; break;
            case WagonColumn::gross: row.grossTonnes = value; break;
            case WagonColumn::brakedWeight: row.brakedWeightTonnes = value; break;
            case WagonColumn::lengthOverBuffers: row.lengthOverBuffersMetres = value; break;
            case WagonColumn::axles: axles = value; break;
            default: break;
            }
        }

        if (!header.positionOf(WagonColumn::load) && row.grossTonnes) {
            if (!header.positionOf(WagonColumn::tare)) {
                row.loadTonnes = row.grossTonnes;
                row.issues.push_back(IssueLoadFromGross{});
            } else if (row.tareTonnes) {
                const double load = VeylNumber::round(3, *row.grossTonnes - *row.tareTonnes);
                row.loadTonnes = load;
                if (load < 0) row.issues.push_back(IssueImplausibleValue{WagonColumn::load, load});
            }
        }

        if (axles) {
            if (*axles != std::floor(*axles) || *axles < 2 || *axles > 16) {
                row.issues.push_back(IssueImplausibleValue{WagonColumn::axles, *axles});
            } else {
                row.axles = int(*axles);
            }
        }

        if (const int index = cellOf(header, WagonColumn::unNumber, r, continuedRow); index >= 0) {
            const CellFacts& f = m_cache.value(index);
            const QString digits = UicCheckDigit::digitsOnly(f.trimmed);
            if (digits.size() == 4) {
                row.unNumber = digits;
                lowConfidence(row, m_grid.cell(index), WagonColumn::unNumber);
            } else if (!f.trimmed.isEmpty() && !f.emptyMarker) {
                // An empty cell is simply a wagon without dangerous goods.
                row.issues.push_back(IssueUnreadableValue{WagonColumn::unNumber});
            }
        }
        if (const int index = cellOf(header, WagonColumn::hazardClass, r, continuedRow); index >= 0) {
            const CellFacts& f = m_cache.value(index);
            QString text = f.trimmed;
            text.replace(u',', u'.');
            row.hazardClass = textOrAbsent(text, true, f);
        }
        if (const int index = cellOf(header, WagonColumn::hazardNumber, r, continuedRow); index >= 0) {
            const CellFacts& f = m_cache.value(index);
            row.hazardNumber = textOrAbsent(f.trimmed, true, f);
        }
        if (const int index = cellOf(header, WagonColumn::dangerousGoods, r, continuedRow); index >= 0) {
            const CellFacts& f = m_cache.value(index);
            row.dangerousGoodsText = textOrAbsent(f.trimmed, true, f);
        }
        if (const int index = cellOf(header, WagonColumn::wagonType, r, continuedRow); index >= 0) {
            row.wagonType = textOrAbsent(m_cache.basic(index).trimmed, false, m_cache.basic(index));
        }
        if (const int index = cellOf(header, WagonColumn::destination, r, continuedRow); index >= 0) {
            row.destination = textOrAbsent(m_cache.basic(index).trimmed, false, m_cache.basic(index));
        }
    }

    int m_tableIndex;
    const LayoutGrid& m_grid;
    CellCache& m_cache;
    const WagonTableMapper::Settings& m_settings;
};

// ---- joining ---------------------------------------------------------------

class RowJoiner {
public:
    void add(ReadRow read)
    {
        if (read.continuation) {
            if (m_lastTarget >= 0) merge(size_t(m_lastTarget), std::move(read.row));
            return;
        }
        const QString key = read.row.number ? read.row.number->withoutCheckDigit() : read.row.digits;
        const auto known = m_byKey.constFind(key);
        if (known != m_byKey.constEnd()) {
            const size_t target = size_t(*known);
            merge(target, std::move(read.row));
            addIssue(target, IssueDuplicateRow{});
            m_lastTarget = int(target);
            return;
        }
        m_lastTarget = int(m_rows.size());
        m_byKey.insert(key, m_lastTarget);
        m_rows.push_back(std::move(read.row));
        m_issueSets.emplace_back();
    }

    std::vector<WagonTableRow> take() { return std::move(m_rows); }

private:
    void addIssue(size_t target, const WagonRowIssue& issue)
    {
        QSet<WagonRowIssue>& known = issueSet(target);
        if (known.contains(issue)) return;
        known.insert(issue);
        m_rows[target].issues.push_back(issue);
    }

    // The issues of a row as a set, built when the row first takes a merge.
    QSet<WagonRowIssue>& issueSet(size_t target)
    {
        std::optional<QSet<WagonRowIssue>>& set = m_issueSets[target];
        if (!set) {
            set.emplace();
            for (const WagonRowIssue& issue : m_rows[target].issues) set->insert(issue);
        }
        return *set;
    }

    void merge(size_t target, WagonTableRow b)
    {
        WagonTableRow& a = m_rows[target];
        if (a.loadTonnes || b.loadTonnes) {
            a.loadTonnes = VeylNumber::round(3, a.loadTonnes.value_or(0) + b.loadTonnes.value_or(0));
        }
        for (const WagonRowIssue& issue : b.issues) addIssue(target, issue);
        const auto keep = [](auto& mine, auto& theirs) {
            if (!mine) mine = std::move(theirs);
        };
        keep(a.wagonType, b.wagonType);
        keep(a.tareTonnes, b.tareTonnes);
        keep(a.grossTonnes, b.grossTonnes);
        keep(a.brakedWeightTonnes, b.brakedWeightTonnes);
        keep(a.lengthOverBuffersMetres, b.lengthOverBuffersMetres);
        keep(a.axles, b.axles);
        keep(a.destination, b.destination);

        std::optional<QString> mine = a.dangerousGoodsSummary();
        std::optional<QString> theirs = b.dangerousGoodsSummary();
        if (mine && theirs && *mine != *theirs) {
            // Both goods are named: the row keeps both descriptions and no
            // single UN number. Appending to the one text keeps repeated
            // merges linear.
            QString joined;
            if (!a.unNumber && a.dangerousGoodsText) {
                mine.reset();
                joined = std::move(*a.dangerousGoodsText);
            } else {
                joined = std::move(*mine);
            }
            joined += QLatin1String("; ");
            joined += *theirs;
            a.unNumber.reset();
            a.hazardClass.reset();
            a.hazardNumber.reset();
            a.dangerousGoodsText = std::move(joined);
        } else if (!mine && theirs) {
            a.unNumber = std::move(b.unNumber);
            a.hazardClass = std::move(b.hazardClass);
            a.hazardNumber = std::move(b.hazardNumber);
            a.dangerousGoodsText = std::move(b.dangerousGoodsText);
        }
    }

    std::vector<WagonTableRow> m_rows;
    std::vector<std::optional<QSet<WagonRowIssue>>> m_issueSets;
    QHash<QString, int> m_byKey;
    int m_lastTarget = -1;
};

} // namespace

// ---- rows ------------------------------------------------------------------

std::optional<QString> WagonTableRow::dangerousGoodsSummary() const
{
    if (unNumber) {
        QString summary = QLatin1String("UN ") + *unNumber;
        if (hazardClass) summary += QLatin1String(" Kl. ") + *hazardClass;
        return summary;
    }
    return dangerousGoodsText;
}

QString WagonTableRow::toString() const
{
    return QStringLiteral("WagonTableRow(%1, table %2, row %3)").arg(digits).arg(tableIndex).arg(rowIndex);
}

// ---- mapper ----------------------------------------------------------------

std::optional<double> WagonTableMapper::parseGermanNumber(QStringView text)
{
    QString s = text.trimmed().toString().toLower();
    s.replace(QChar(0x00A0), u' ');
    s.replace(QChar(0x202F), u' ');
    if (s.isEmpty()) return std::nullopt;
    const auto m = germanNumberPattern().match(s);
    if (!m.hasMatch()) return std::nullopt;
    QString number = m.captured(1);
    number.remove(u' ');
    if (digitCount(number) == 0) return std::nullopt;

    const bool hasComma = number.contains(u',');
    const bool hasPoint = number.contains(u'.');
    if (hasComma && hasPoint) {
        if (number.lastIndexOf(u'.') > number.lastIndexOf(u',')) {
            number.remove(u',');
        } else {
            number.remove(u'.');
            number.replace(u',', u'.');
        }
    } else if (hasPoint) {
        if (thousandsPointsPattern().match(number).hasMatch()) {
            number.remove(u'.');
        } else if (number.count(u'.') > 1) {
            return std::nullopt;
        }
    } else if (hasComma) {
        if (number.count(u',') > 1) return std::nullopt;
        number.replace(u',', u'.');
    }
    return VeylNumber::tryParseDouble(number);
}

std::optional<WagonColumn> WagonTableMapper::columnOf(QStringView header) { return scoreHeader(header).column; }

bool WagonTableMapper::isPersonalHeader(QStringView header) { return scoreHeader(header).personal; }

HeaderUnit WagonTableMapper::headerUnitOf(QStringView header)
{
    static const Pattern kilograms(QStringLiteral("(?<!\\p{L})kg(?!\\p{L})"));
    static const Pattern millimetres(QStringLiteral("(?<!\\p{L})mm(?!\\p{L})"));
    static const Pattern tonnes(QStringLiteral("(?<!\\p{L})to?(?!\\p{L})"));
    static const Pattern metres(QStringLiteral(u"(?<!\\p{L})m(?![\\p{L}³2])"));
    const QString lower = header.toString().toLower();
    if (kilograms.match(lower).hasMatch()) return HeaderUnit::kilograms;
    if (millimetres.match(lower).hasMatch()) return HeaderUnit::millimetres;
    if (tonnes.match(lower).hasMatch()) return HeaderUnit::tonnes;
    if (metres.match(lower).hasMatch()) return HeaderUnit::metres;
    return HeaderUnit::none;
}

std::vector<WagonTableRow> WagonTableMapper::numbersFromTexts(const QStringList& texts)
{
    std::vector<WagonTableRow> rows;
    QSet<QString> taken;
    for (const QString& text : texts) {
        if (phoneLinePattern().match(text).hasMatch()) continue;
        auto it = looseNumberPattern().globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString matched = m.captured(0);
            const QString digits = UicCheckDigit::digitsOnly(matched);
            if (taken.contains(digits)) continue;
            WagonTableRow row;
            if (!UicCheckDigit::isValid(digits)) {
                if (!displayFormPattern().match(matched).hasMatch()) continue;
                row.issues.push_back(IssueInvalidCheckDigit{});
            }
            row.text = matched;
            row.digits = digits;
            row.number = WagonNumber::tryParseUnchecked(digits);
            taken.insert(digits);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

WagonTableResult WagonTableMapper::map(const layout::DocumentLayout& layout) const
{
    WagonTableResult result;
    RowJoiner joiner;
    bool anyRow = false;

    struct CarriedHeader {
        Header header;
        int columnCount = 0;  // as the table that had it declared
    };
    std::optional<CarriedHeader> previous;

    for (int t = 0; t < layout.tables.size(); ++t) {
        const layout::LayoutTable& table = layout.tables[t];
        const LayoutGrid grid = table.grid();
        for (const layout::LayoutTableIssue& issue : grid.issues()) result.layoutIssues.push_back({t, issue});
        CellCache cache(grid);
        TableReader reader(t, grid, cache, m_settings);

        std::vector<ReadRow> rows;
        if (auto found = findHeader(grid, cache, m_settings.headerSearchRows)) {
            rows = reader.read(found->header, found->dataStart, found->row);
            previous = CarriedHeader{std::move(found->header), table.columnCount};
        } else if (previous && previous->columnCount == table.columnCount) {
            // A table continued on the next page without its header.
            rows = reader.read(previous->header, 0, std::nullopt);
        }
        for (ReadRow& row : rows) {
            anyRow = true;
            joiner.add(std::move(row));
        }
    }
    result.rows = joiner.take();

    if (!anyRow && m_settings.textFallback) {
        QStringList texts;
        if (!layout.lines.isEmpty()) {
            for (const layout::LayoutLine& line : layout.lines) texts.append(line.text);
        } else {
            for (const layout::LayoutTable& table : layout.tables) {
                for (const LayoutCell& cell : table.cells) texts.append(cell.text);
            }
        }
        result.rows = numbersFromTexts(texts);
    }
    return result;
}

} // namespace veyl::reading
