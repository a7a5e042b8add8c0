#include "tsi_wagon_list_workbook.h"

#include "tsi_brake_sheet.h"

#include "sheet/excel/wali_repair.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "sheet/excel/zip_parts.h"

#include <QRegularExpression>

#include <algorithm>

namespace veyl::docs {

namespace {

constexpr double kMinima[18] = {5.0, 0, 4.5, 4.5, 11.0, 11.0, 4.5, 6.0, 6.0, 12.0, 7.0, 7.0, 8.0, 4.5, 0, 7.0, 4.5, 0};

XlsxEdge thin()
{
    return {XlsxLine::thin, QString()};
}

void bordered(XlsxFormat& format)
{
    format.left = format.right = format.top = format.bottom = thin();
}

void makeStyles(XlsxWorkbook& book)
{
    XlsxFormat& label = book.addNamedStyle(QStringLiteral("tsiLabel"));
    label.fontSize = 8;
    label.horizontal = XlsxHAlign::right;
    XlsxFormat& value = book.addNamedStyle(QStringLiteral("tsiValue"));
    value.fontSize = 9;
    value.horizontal = XlsxHAlign::center;
    bordered(value);
    XlsxFormat& title = book.addNamedStyle(QStringLiteral("tsiTitle"));
    title.fontSize = 12;
    title.bold = true;
    XlsxFormat& subtitle = book.addNamedStyle(QStringLiteral("tsiSubtitle"));
    subtitle.fontSize = 8;
    subtitle.bold = true;
    const struct {
        const char* name;
        double size;
        int rotation;
    } heads[] = {{"tsiHead", 7, 0}, {"tsiHeadTurned", 7, 90}, {"tsiSubHead", 6.5, 0}};
    for (const auto& head : heads) {
        XlsxFormat& format = book.addNamedStyle(QLatin1String(head.name));
        format.fontSize = head.size;
        format.bold = true;
        format.horizontal = XlsxHAlign::center;
        format.vertical = XlsxVAlign::center;
        format.wrap = true;
        format.rotation = head.rotation;
        bordered(format);
    }
    for (const bool left : {false, true}) {
        XlsxFormat& cell = book.addNamedStyle(left ? QStringLiteral("tsiCellLeft") : QStringLiteral("tsiCell"));
        cell.fontSize = 8;
        cell.horizontal = left ? XlsxHAlign::left : XlsxHAlign::center;
        cell.vertical = XlsxVAlign::center;
        bordered(cell);
    }
}

QString cell(int column, int row) // 0-based column, 1-based row
{
    return xlsxColumnLetters(column) + QString::number(row);
}

void headerCell(XlsxSheet& sheet, const QString& range, const QString& text, const QString& style)
{
    if (range.contains(u':'))
        sheet.merge(range);
    sheet.writeText(range.section(u':', 0, 0), text);
    sheet.applyStyle(range, style);
}

} // namespace

double TsiWagonListWorkbook::columnWidth(int column)
{
    const double points = TsiBrakeSheet::wagonListWidths().at(column);
    return std::max((points * 4 / 3 - 5) / 7, kMinima[column]);
}

QString TsiWagonListWorkbook::sheetNameFor(const TsiBrakeSheetTexts& texts)
{
    QString name = texts.wagonListTitle;
    for (QChar c : QStringLiteral("\\/*?:[]"))
        name.replace(c, u' ');
    name = name.trimmed();
    if (name.size() > 31)
        name = name.left(31).trimmed();
    return name;
}

QStringList TsiWagonListWorkbook::labels(const TsiBrakeSheetData& data, const TsiBrakeSheetTexts& texts)
{
    return {texts.position, texts.vehicleNumber, texts.axleCount, texts.lengthOverBuffers, texts.loadWeightKilograms,
            texts.totalWeightKilograms, texts.brakeBlockKind, texts.brakedWeightTonnes, QString(),
            texts.parkingBrakeForceVehicle + QLatin1Char(' ') + label(data.parkingBrakeUnit), texts.rid, QString(),
            QString(), texts.exceptionalConsignment, texts.destinationStation, texts.maximumSpeed,
            texts.requiredLineCategory, texts.remarks};
}

QStringList TsiWagonListWorkbook::rowValues(const TsiVehicleRow& row)
{
    return {row.position, row.vehicleNumber, row.axleCount, row.lengthOverBuffers, row.loadWeightKg,
            row.totalWeightKg, row.brakeBlockType, row.brakeWeightP.label(), row.brakeWeightG.label(),
            row.parkingBrakeForce, row.hazardNumber, row.unNumber, row.dangerLabel, QString(),
            row.destinationStation, row.maximumSpeed, row.requiredLineCategory, row.remarks};
}

QByteArray TsiWagonListWorkbook::printTitlesRepaired(const QByteArray& bytes, const QString& sheetName)
{
    std::vector<ZipPart> parts = readZipParts(bytes);
    bool changed = false;
    static const QRegularExpression element(QStringLiteral("(<definedName name=\"_xlnm\\.Print_Titles\"[^>]*>)([^<]*)"));
    static const QRegularExpression rows(QStringLiteral("!\\$?(\\d+):\\$?(\\d+)$"));
    for (ZipPart& part : parts) {
        if (part.directory || part.name != QLatin1String("xl/workbook.xml"))
            continue;
        const QString text = decodePart(part.bytes, part.name);
        QString out;
        qsizetype last = 0;
        for (auto it = element.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            out += text.mid(last, match.capturedStart(0) - last);
            const auto range = rows.match(match.captured(2));
            if (range.hasMatch()) {
                QString quoted = sheetName;
                quoted.replace(u'\'', QStringLiteral("''"));
                out += match.captured(1) + u'\'' + quoted + QStringLiteral("'!$") + range.captured(1) +
                       QStringLiteral(":$") + range.captured(2);
            } else {
                out += match.captured(0);
            }
            last = match.capturedEnd(0);
        }
        out += text.mid(last);
        if (out != text) {
            part.bytes = out.toUtf8();
            changed = true;
        }
    }
    if (!changed)
        return bytes;
    const QByteArray repaired = writeZipParts(parts);
    return repaired.isEmpty() ? bytes : repaired;
}

QByteArray TsiWagonListWorkbook::build(const TsiBrakeSheetData& data, const TsiBrakeSheetTexts& texts)
{
    const QString name = sheetNameFor(texts);
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(name);
    makeStyles(book);
    const QString head = QStringLiteral("tsiHead");
    const QString turned = QStringLiteral("tsiHeadTurned");

    // Columns.
    for (int c = 0; c < 18; ++c)
        sheet.setColumnWidth(c + 1, columnWidth(c));

    // Head line and titles.
    const std::pair<QString, QString> pairs[4] = {{texts.trainNumber + u':', data.trainNumber},
                                                  {texts.departureDate + u':', data.departureDate},
                                                  {texts.validFromStation + u':', data.validFromStation},
                                                  {texts.validToStation + u':', data.validToStation}};
    for (int k = 0; k < 4; ++k) {
        const int c = 6 + 4 * k; // 0-based G, K, O, S
        headerCell(sheet, cell(c, 1) + u':' + cell(c + 1, 1), pairs[k].first, QStringLiteral("tsiLabel"));
        headerCell(sheet, cell(c + 2, 1) + u':' + cell(c + 3, 1), pairs[k].second, QStringLiteral("tsiValue"));
    }
    sheet.setRowHeight(1, 18);
    headerCell(sheet, QStringLiteral("A2:F2"), texts.wagonListTitle, QStringLiteral("tsiTitle"));
    headerCell(sheet, QStringLiteral("A3:F3"), texts.wagonListSubtitle, QStringLiteral("tsiSubtitle"));

    // Field numbers.
    const char* numbers[18] = {"45.", "46.", "47.", "48.", "49.", "50.", "51.", "52.", nullptr,
                               "53.", "54.", nullptr, nullptr, "55.", "56.", "57.", "58.", "59."};
    for (int c = 0; c < 18; ++c) {
        if (!numbers[c])
            continue;
        const QString range = c == 7 ? QStringLiteral("H5:I5") : c == 10 ? QStringLiteral("K5:M5") : cell(c, 5);
        headerCell(sheet, range, QLatin1String(numbers[c]), head);
    }
    // Heads.
    const QStringList heads = labels(data, texts);
    for (int c = 0; c < 18; ++c) {
        if (c == 8 || c == 11 || c == 12)
            continue;
        const bool rotated = c == 2 || c == 3 || c == 6 || c == 13 || c == 16;
        const QString range = c == 7    ? QStringLiteral("H6:I6")
                              : c == 10 ? QStringLiteral("K6:M6")
                                        : cell(c, 6) + u':' + cell(c, 7);
        headerCell(sheet, range, heads[c], rotated ? turned : head);
    }
    const std::pair<const char*, QString> subHeads[5] = {{"H7", QStringLiteral("P")},
                                                          {"I7", QStringLiteral("G")},
                                                          {"K7", texts.hazardNumber},
                                                          {"L7", texts.unNumber},
                                                          {"M7", texts.dangerLabel}};
    for (const auto& [at, text] : subHeads)
        headerCell(sheet, QLatin1String(at), text, QStringLiteral("tsiSubHead"));
    sheet.setRowHeight(6, 58);
    sheet.setRowHeight(7, 16);

    // Vehicles.
    const int n = int(data.vehicles.size());
    for (int i = 0; i < n; ++i) {
        const int row = 8 + i;
        const QStringList values = rowValues(data.vehicles[i]);
        for (int c = 0; c < 18; ++c) {
            const QString at = cell(c, row);
            if (!values[c].isEmpty())
                sheet.writeText(at, values[c]);
            sheet.applyStyle(at, c == 1 || c == 14 || c == 17 ? QStringLiteral("tsiCellLeft") : QStringLiteral("tsiCell"));
        }
        sheet.setRowHeight(row, 15);
    }
    if (n > 0) {
        sheet.setAutoFilter(QStringLiteral("A7:R%1").arg(7 + n));
        sheet.freezePanes(8, 1);
    }

    // Page set-up.
    XlsxPageSetup setup;
    setup.landscape = true;
    setup.paperSize = 9;
    setup.fitWidth = 1;
    setup.fitHeight = 0;
    setup.marginLeft = setup.marginRight = 0.2;
    setup.marginTop = setup.marginBottom = 0.3;
    sheet.setPageSetup(setup);
    sheet.setPrintTitleRows(5, 7);
    sheet.setGridlinesShown(false);

    const QByteArray saved = XlsxWriter::toBytes(book);
    return printTitlesRepaired(WaliRepair::apply(saved, {name}), name);
}

} // namespace veyl::docs
