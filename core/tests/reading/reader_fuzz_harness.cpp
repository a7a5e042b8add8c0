#include "reader_fuzz_harness.h"

#include "privacy/image_metadata.h"
#include "reading/fuel_receipt_parser.h"
#include "reading/keeper_marking_scanner.h"
#include "reading/uic_countries.h"
#include "reading/uic_number_scanner.h"
#include "reading/wagon_table_mapper.h"

#include <QStringList>

#include <climits>
#include <cmath>

namespace veyl::reading::fuzz {

namespace {

QString textOf(QByteArrayView data) { return QString::fromUtf8(data); }

bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

bool finiteOrAbsent(const std::optional<double>& value) { return !value || std::isfinite(*value); }

int clampedInt(QStringView field, int fallback)
{
    bool ok = false;
    const qlonglong value = field.trimmed().toLongLong(&ok);
    if (!ok) return fallback;
    return int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

std::optional<double> optionalDouble(QStringView field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

layout::DocumentLayout layoutFromText(QStringView text)
{
    layout::DocumentLayout layout;
    struct Building {
        layout::LayoutTable table;
        bool declared = false;
        int nextRow = 0;
    };
    std::vector<Building> tables;
    const auto current = [&]() -> Building& {
        if (tables.empty()) tables.emplace_back();
        return tables.back();
    };

    for (QStringView line : text.tokenize(u'\n')) {
        const QList<QStringView> fields = line.split(u'|');
        const QStringView kind = fields.value(0);
        const auto field = [&](qsizetype i) { return fields.value(i); };
        if (kind == u"T") {
            Building b;
            b.declared = true;
            b.table.rowCount = clampedInt(field(1), 0);
            b.table.columnCount = clampedInt(field(2), 0);
            tables.push_back(b);
        } else if (kind == u"C") {
            layout::LayoutCell cell;
            cell.row = clampedInt(field(1), 0);
            cell.column = clampedInt(field(2), 0);
            cell.rowSpan = clampedInt(field(3), 1);
            cell.columnSpan = clampedInt(field(4), 1);
            cell.header = field(5).contains(u'h');
            cell.confidence = optionalDouble(field(6));
            cell.number = optionalDouble(field(7));
            // The text is the rest of the line, "|" included.
            qsizetype start = 0;
            for (int i = 0; i < 8 && start >= 0; ++i) {
                start = line.indexOf(u'|', start);
                if (start >= 0) ++start;
            }
            cell.text = start >= 0 ? line.mid(start).toString() : QString();
            current().table.cells.append(cell);
        } else if (kind == u"R") {
            Building& b = current();
            for (qsizetype i = 1; i < fields.size(); ++i) {
                if (fields[i].isEmpty()) continue;
                layout::LayoutCell cell;
                cell.row = b.nextRow;
                cell.column = int(i - 1);
                cell.text = fields[i].toString();
                b.table.cells.append(cell);
            }
            ++b.nextRow;
            if (!b.declared) {
                b.table.rowCount = b.nextRow;
                b.table.columnCount = std::max(b.table.columnCount, int(fields.size() - 1));
            }
        } else if (kind == u"L") {
            layout.lines.append(layout::LayoutLine{line.mid(std::min<qsizetype>(2, line.size())).toString(), 1});
        }
    }
    for (Building& b : tables) layout.tables.append(std::move(b.table));
    return layout;
}

QString uicNumberScanner(QByteArrayView data)
{
    const QString text = textOf(data);
    const QString number = UicNumberScanner::read(text);
    if (!number.isEmpty() && (number.size() != 12 || !allDigits(number))) {
        return QStringLiteral("read gave something other than 12 digits: ") + number;
    }
    const QString normalised = UicNumberScanner::normalizeDigits(text);
    if (normalised.count(u'\n') != text.count(u'\n')) return QStringLiteral("normalising changed the lines");
    if (const auto country = UicNumberScanner::countryFromKeeperMarking(text)) {
        if (country->size() != 2 || !allDigits(*country)) return QStringLiteral("keeper country is no code");
    }
    return {};
}

QString keeperMarkingScanner(QByteArrayView data)
{
    const QString text = textOf(data);
    const QString marking = KeeperMarkingScanner::read(text);
    if (!marking.isEmpty()) {
        const qsizetype hyphen = marking.indexOf(u'-');
        if (hyphen < 0 || !UicCountries::codeOfLetters(QStringView(marking).left(hyphen))) {
            return QStringLiteral("marking of no known country: ") + marking;
        }
        const QString keeper = KeeperMarkingScanner::markingOnly(marking);
        if (keeper.size() < 2 || keeper.size() > 5) return QStringLiteral("keeper letters of wrong length");
    }
    KeeperMarkingScanner::markingOnly(text);
    return {};
}

QString wagonTableMapper(QByteArrayView data)
{
    const QString text = textOf(data);
    const layout::DocumentLayout layout = layoutFromText(text);
    layout.isEmpty();
    const WagonTableResult result = WagonTableMapper().map(layout);
    for (const WagonTableRow& row : result.rows) {
        if (!allDigits(row.digits)) return QStringLiteral("row digits hold a non-digit");
        if (row.number && row.number->digits().size() != 12) return QStringLiteral("number of wrong length");
        if (row.tableIndex < 0 || (row.tableIndex >= layout.tables.size() && row.tableIndex > 0) || row.rowIndex < 0) {
            return QStringLiteral("row from outside the layout");
        }
        for (const auto* value : {&row.tareTonnes, &row.loadTonnes, &row.grossTonnes, &row.brakedWeightTonnes,
                                  &row.lengthOverBuffersMetres}) {
            if (!finiteOrAbsent(*value)) return QStringLiteral("figure not finite: ") + row.toString();
        }
        if (row.axles && (*row.axles < 2 || *row.axles > 16)) return QStringLiteral("axle count out of range");
        if (row.unNumber && (row.unNumber->size() != 4 || !allDigits(*row.unNumber))) {
            return QStringLiteral("UN number of other than four digits");
        }
    }
    for (const WagonTableLayoutIssue& issue : result.layoutIssues) {
        if (issue.tableIndex < 0 || issue.tableIndex >= layout.tables.size()) {
            return QStringLiteral("layout issue of no table");
        }
    }
    // The mapper's pieces on the raw lines as well.
    const QStringList lines = text.split(u'\n');
    WagonTableMapper::numbersFromTexts(lines);
    for (const QString& line : lines) {
        if (!finiteOrAbsent(WagonTableMapper::parseGermanNumber(line))) return QStringLiteral("number not finite");
        WagonTableMapper::columnOf(line);
        WagonTableMapper::isPersonalHeader(line);
        WagonTableMapper::headerUnitOf(line);
    }
    return {};
}

QString fuelReceiptParser(QByteArrayView data)
{
    const QString text = textOf(data);
    const FuelReceipt receipt = FuelReceiptParser::parse(text.split(u'\n'));
    if (!finiteOrAbsent(receipt.litres) || !finiteOrAbsent(receipt.amount) ||
        !finiteOrAbsent(receipt.pricePerLitre)) {
        return QStringLiteral("figure not finite: ") + receipt.toString();
    }
    if (receipt.date && !receipt.date->isValid()) return QStringLiteral("invalid date");
    if (receipt.amount && *receipt.amount < 0) return QStringLiteral("negative amount");
    if (receipt.kind == FuelKind::adBlue) return QStringLiteral("AdBlue read from text");
    receipt.toString();
    FuelReceiptParser::kindOfVehicle(text);
    return {};
}

QString imageMetadata(QByteArrayView data)
{
    const QByteArray input = data.toByteArray();
    const QByteArray result = ImageMetadata::strip(input);
    if (result.isSharedWith(input))
        return {};
    const bool jpeg = input.startsWith("\xFF\xD8");
    if (!result.startsWith(input.left(jpeg ? 2 : 8)))
        return QStringLiteral("stripped file lost its signature");
    // At most one orientation block of 36 bytes comes in.
    if (result.size() > input.size() + 36)
        return QStringLiteral("stripped file grew by %1 bytes").arg(result.size() - input.size());
    // Nothing removable is left: a second pass changes no byte.
    if (ImageMetadata::strip(result) != result)
        return QStringLiteral("second pass changed the stripped file");
    return {};
}

} // namespace veyl::reading::fuzz
