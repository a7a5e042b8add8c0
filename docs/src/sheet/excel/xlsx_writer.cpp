#include "xlsx_writer.h"

#include "xlsx_package_pass.h"
#include "xlsx_workbook.h"

#include "errors/errors.h"
#include "paths/path_segment.h"
#include "document_file.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QBuffer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <map>

namespace veyl::docs {

namespace {

StateError writerFailure(const char* step, lxw_error error)
{
    return StateError(QStringLiteral("Arbeitsmappe nicht geschrieben (%1): %2")
                          .arg(QString::fromLatin1(step), QString::fromUtf8(lxw_strerror(error))));
}

void check(lxw_error error, const char* step)
{
    if (error != LXW_NO_ERROR)
        throw writerFailure(step, error);
}

lxw_color_t color(const QString& text)
{
    QString hex = text;
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 6)
        throw ArgumentError(QStringLiteral("Ungueltige Farbe: %1").arg(text), QStringLiteral("color"), text);
    return value;
}

uint8_t borderStyle(XlsxLine line)
{
    switch (line) {
    case XlsxLine::none: return LXW_BORDER_NONE;
    case XlsxLine::thin: return LXW_BORDER_THIN;
    case XlsxLine::medium: return LXW_BORDER_MEDIUM;
    case XlsxLine::thick: return LXW_BORDER_THICK;
    case XlsxLine::dashed: return LXW_BORDER_DASHED;
    case XlsxLine::dotted: return LXW_BORDER_DOTTED;
    case XlsxLine::doubleLine: return LXW_BORDER_DOUBLE;
    case XlsxLine::hair: return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

// The libxlsxwriter format of one look.
lxw_format* makeFormat(lxw_workbook* book, const XlsxFormat& look)
{
    lxw_format* format = workbook_add_format(book);
    if (!look.fontName.isEmpty())
        format_set_font_name(format, look.fontName.toUtf8().constData());
    if (look.fontSize > 0)
        format_set_font_size(format, look.fontSize);
    if (look.bold)
        format_set_bold(format);
    if (look.italic)
        format_set_italic(format);
    if (look.underline)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (!look.fontColor.isEmpty())
        format_set_font_color(format, color(look.fontColor));
    if (const QString fill = look.writtenFill(); !fill.isEmpty()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        // The writing library reads 0 as "no colour": a black fill has a value of its own.
        const lxw_color_t farbe = color(fill);
        format_set_bg_color(format, farbe == 0 ? lxw_color_t(LXW_COLOR_BLACK) : farbe);
    }
    switch (look.horizontal) {
    case XlsxHAlign::general: break;
    case XlsxHAlign::left: format_set_align(format, LXW_ALIGN_LEFT); break;
    case XlsxHAlign::center: format_set_align(format, LXW_ALIGN_CENTER); break;
    case XlsxHAlign::right: format_set_align(format, LXW_ALIGN_RIGHT); break;
    }
    switch (look.vertical) {
    case XlsxVAlign::bottom: break;
    case XlsxVAlign::top: format_set_align(format, LXW_ALIGN_VERTICAL_TOP); break;
    case XlsxVAlign::center: format_set_align(format, LXW_ALIGN_VERTICAL_CENTER); break;
    }
    if (look.wrap)
        format_set_text_wrap(format);
    if (look.rotation != 0)
        format_set_rotation(format, int16_t(look.rotation));
    if (!look.numberFormat.isEmpty())
        format_set_num_format(format, look.numberFormat.toUtf8().constData());
    const struct {
        const XlsxEdge& edge;
        void (*setLine)(lxw_format*, uint8_t);
        void (*setColor)(lxw_format*, lxw_color_t);
    } edges[] = {
        {look.left, format_set_left, format_set_left_color},
        {look.right, format_set_right, format_set_right_color},
        {look.top, format_set_top, format_set_top_color},
        {look.bottom, format_set_bottom, format_set_bottom_color},
    };
    for (const auto& edge : edges) {
        if (edge.edge.line == XlsxLine::none)
            continue;
        edge.setLine(format, borderStyle(edge.edge.line));
        if (!edge.edge.color.isEmpty())
            edge.setColor(format, color(edge.edge.color));
    }
    return format;
}

QString formatKey(int style, const XlsxFormat& f)
{
    QString key = QString::number(style);
    const auto add = [&key](const QString& part) { key += u'\x1f' + part; };
    add(f.fontName);
    add(QString::number(f.fontSize, 'g', 12));
    add(QString::number(int(f.bold) | int(f.italic) << 1 | int(f.underline) << 2 | int(f.wrap) << 3));
    add(f.fontColor.toUpper());
    add(f.writtenFill().toUpper());
    add(QString::number(int(f.horizontal) * 10 + int(f.vertical)));
    add(QString::number(f.rotation));
    add(f.numberFormat);
    for (const XlsxEdge* edge : {&f.left, &f.right, &f.top, &f.bottom})
        add(QString::number(int(edge->line)) + edge->color.toUpper());
    return key;
}

// Every distinct (named style, look) pair of the workbook, in the order of
// first use, with the libxlsxwriter format written for it.
struct FormatTable {
    std::map<QString, int> indexByKey;
    std::vector<lxw_format*> formats;
    std::vector<int> styleOf;

    int add(lxw_workbook* book, int style, const XlsxFormat& look)
    {
        const QString key = formatKey(style, look);
        const auto [it, added] = indexByKey.emplace(key, int(formats.size()));
        if (added) {
            formats.push_back(makeFormat(book, look));
            styleOf.push_back(style);
        }
        return it->second;
    }
};

// libxlsxwriter stores a result with every formula; this value marks the
// formulas saved without one, for the package pass to remove.
constexpr double kNoResult = 1.2345678901234567e-300;

void writeCells(lxw_worksheet* sheet, const XlsxSheet& source, lxw_workbook* book, FormatTable& formats,
                std::map<std::pair<int, int>, int>& cellFormat)
{
    for (const auto& [at, cell] : source.cells()) {
        const auto [row, column] = at;
        lxw_format* format = nullptr;
        if (cell.formatted || cell.style >= 0) {
            const int index = formats.add(book, cell.style, cell.format);
            format = formats.formats[std::size_t(index)];
            cellFormat[at] = index;
        }
        const lxw_row_t r = lxw_row_t(row);
        const lxw_col_t c = lxw_col_t(column);
        switch (cell.kind) {
        case XlsxCell::Kind::blank:
            if (format)
                check(worksheet_write_blank(sheet, r, c, format), "Zelle");
            break;
        case XlsxCell::Kind::text:
            if (cell.text.isEmpty()) {
                if (format)
                    check(worksheet_write_blank(sheet, r, c, format), "Zelle");
            } else {
                check(worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format), "Text");
            }
            break;
        case XlsxCell::Kind::number:
            check(worksheet_write_number(sheet, r, c, cell.number, format), "Zahl");
            break;
        case XlsxCell::Kind::formula: {
            const QByteArray formula = cell.formula.toUtf8();
            if (cell.cachedResult && std::holds_alternative<QString>(*cell.cachedResult)) {
                check(worksheet_write_formula_str(sheet, r, c, formula.constData(), format,
                                                  std::get<QString>(*cell.cachedResult).toUtf8().constData()),
                      "Formel");
            } else {
                const double result = cell.cachedResult ? std::get<double>(*cell.cachedResult) : kNoResult;
                check(worksheet_write_formula_num(sheet, r, c, formula.constData(), format, result), "Formel");
            }
            break;
        }
        }
    }
}

void writeLayout(lxw_worksheet* sheet, const XlsxSheet& source)
{
    const auto& widths = source.columnWidths();
    for (auto it = widths.begin(); it != widths.end();) {
        auto last = it;
        auto next = std::next(it);
        while (next != widths.end() && next->first == last->first + 1 && next->second == it->second) {
            last = next;
            ++next;
        }
        check(worksheet_set_column(sheet, lxw_col_t(it->first - 1), lxw_col_t(last->first - 1), it->second, nullptr),
              "Spaltenbreite");
        it = next;
    }
    for (const auto& [row, height] : source.rowHeights())
        check(worksheet_set_row(sheet, lxw_row_t(row - 1), height, nullptr), "Zeilenhoehe");
    for (const XlsxRange& range : source.merges()) {
        check(worksheet_merge_range(sheet, lxw_row_t(range.firstRow), lxw_col_t(range.firstColumn),
                                    lxw_row_t(range.lastRow), lxw_col_t(range.lastColumn), "", nullptr),
              "Verbund");
    }
}

void writeSheetSettings(lxw_worksheet* sheet, const XlsxSheet& source)
{
    if (!source.tabColor().isEmpty())
        worksheet_set_tab_color(sheet, color(source.tabColor()));
    if (!source.gridlinesShown())
        worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
    if (const auto& setup = source.pageSetup()) {
        if (setup->landscape)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        worksheet_set_paper(sheet, uint8_t(setup->paperSize));
        worksheet_set_margins(sheet, setup->marginLeft, setup->marginRight, setup->marginTop, setup->marginBottom);
        if (setup->fitWidth > 0 || setup->fitHeight > 0)
            worksheet_fit_to_pages(sheet, uint16_t(setup->fitWidth), uint16_t(setup->fitHeight));
        if (setup->centerHorizontally)
            worksheet_center_horizontally(sheet);
        if (setup->centerVertically)
            worksheet_center_vertically(sheet);
    }
    if (const auto& area = source.printArea()) {
        check(worksheet_print_area(sheet, lxw_row_t(area->firstRow), lxw_col_t(area->firstColumn),
                                   lxw_row_t(area->lastRow), lxw_col_t(area->lastColumn)),
              "Druckbereich");
    }
    if (const auto& rows = source.printTitleRows())
        check(worksheet_repeat_rows(sheet, lxw_row_t(rows->first - 1), lxw_row_t(rows->second - 1)), "Drucktitel");
    if (const auto& filter = source.autoFilter()) {
        check(worksheet_autofilter(sheet, lxw_row_t(filter->firstRow), lxw_col_t(filter->firstColumn),
                                   lxw_row_t(filter->lastRow), lxw_col_t(filter->lastColumn)),
              "Filter");
    }
    if (const auto& frozen = source.frozenPanes())
        worksheet_freeze_panes(sheet, lxw_row_t(frozen->first - 1), lxw_col_t(frozen->second - 1));
}

void writeValidations(lxw_worksheet* sheet, const XlsxSheet& source)
{
    for (const XlsxListValidation& validation : source.validations()) {
        std::vector<QByteArray> values;
        for (const QString& value : validation.values)
            values.push_back(value.toUtf8());
        std::vector<char*> list;
        for (QByteArray& value : values)
            list.push_back(value.data());
        list.push_back(nullptr);
        QByteArray errorTitle = validation.errorTitle.toUtf8();
        QByteArray errorText = validation.errorText.toUtf8();
        QByteArray promptTitle = validation.promptTitle.toUtf8();
        QByteArray promptText = validation.promptText.toUtf8();
        lxw_data_validation options{};
        options.validate = LXW_VALIDATION_TYPE_LIST;
        options.value_list = list.data();
        options.show_input = promptText.isEmpty() ? LXW_VALIDATION_OFF : LXW_VALIDATION_ON;
        options.show_error = LXW_VALIDATION_ON;
        options.input_title = promptTitle.isEmpty() ? nullptr : promptTitle.data();
        options.input_message = promptText.isEmpty() ? nullptr : promptText.data();
        options.error_title = errorTitle.isEmpty() ? nullptr : errorTitle.data();
        options.error_message = errorText.isEmpty() ? nullptr : errorText.data();
        const XlsxRange& r = validation.range;
        check(worksheet_data_validation_range(sheet, lxw_row_t(r.firstRow), lxw_col_t(r.firstColumn),
                                              lxw_row_t(r.lastRow), lxw_col_t(r.lastColumn), &options),
              "Auswahlliste");
    }
}

void writePictures(lxw_worksheet* sheet, const XlsxSheet& source)
{
    for (const XlsxPicture& picture : source.pictures()) {
        QByteArray bytes = picture.bytes;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            throw ArgumentError(QStringLiteral("Bild nicht lesbar"), QStringLiteral("picture"));
        QByteArray description = picture.description.toUtf8();
        lxw_image_options options{};
        options.x_scale = picture.widthPixels > 0 ? double(picture.widthPixels) / size.width() : 1.0;
        options.y_scale = picture.heightPixels > 0 ? double(picture.heightPixels) / size.height() : 1.0;
        options.description = description.isEmpty() ? nullptr : description.data();
        check(worksheet_insert_image_buffer_opt(sheet, lxw_row_t(picture.row), lxw_col_t(picture.column),
                                                reinterpret_cast<const unsigned char*>(picture.bytes.constData()),
                                                std::size_t(picture.bytes.size()), &options),
              "Bild");
    }
}

} // namespace

QByteArray XlsxWriter::toBytes(const XlsxWorkbook& workbook)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/veyl-xlsx-XXXXXX"));
    if (!folder.isValid())
        throw StateError(QStringLiteral("Arbeitsmappe nicht geschrieben: kein temporaerer Ordner"));
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("mappe.xlsx")));
    const QByteArray tmp = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book)
        throw StateError(QStringLiteral("Arbeitsmappe nicht geschrieben: keine Mappe"));

    XlsxPackagePlan plan;
    FormatTable formats;
    try {
        // The pure look of every named style is registered first, so that the
        // style collection can describe each style by its own format.
        for (const XlsxNamedStyle& style : workbook.namedStyles())
            plan.styleFormats.push_back(formats.add(book, int(plan.styleFormats.size()), style.format));
        for (std::size_t i = 0; i < workbook.sheetCount(); ++i) {
            const XlsxSheet& source = workbook.sheet(i);
            lxw_worksheet* sheet = workbook_add_worksheet(book, source.name().toUtf8().constData());
            if (!sheet)
                throw StateError(QStringLiteral("Arbeitsmappe nicht geschrieben: Blatt \"%1\"").arg(source.name()));
            XlsxPackagePlan::Sheet sheetPlan;
            writeLayout(sheet, source);
            writeCells(sheet, source, book, formats, sheetPlan.cellFormat);
            writeSheetSettings(sheet, source);
            writeValidations(sheet, source);
            writePictures(sheet, source);
            sheetPlan.rules = source.conditionalRules();
            if (const auto& setup = source.pageSetup()) {
                sheetPlan.marginHeader = setup->marginHeader;
                sheetPlan.marginFooter = setup->marginFooter;
                sheetPlan.printQuality = setup->printQuality;
            }
            plan.sheets.push_back(std::move(sheetPlan));
        }
        // libxlsxwriter gives equal looks one xf and tells it only through
        // the return value.
        for (lxw_format* format : formats.formats)
            plan.formatXf.push_back(lxw_format_get_xf_index(format));
    } catch (...) {
        workbook_close(book);
        throw;
    }
    plan.formatStyle = formats.styleOf;
    for (const XlsxNamedStyle& style : workbook.namedStyles())
        plan.styleNames.push_back(style.name);
    check(workbook_close(book), "Speichern");

    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Arbeitsmappe nicht gelesen: %1").arg(file.errorString()));
    const QByteArray written = file.readAll();
    return applyPackagePass(written, plan);
}

QString XlsxWriter::save(const XlsxWorkbook& workbook, const QString& folder, const QString& fileName)
{
    const std::optional<QString> name = safePathSegment(fileName);
    if (!name)
        throw ArgumentError(QStringLiteral("Ungueltiger Dateiname: \"%1\"").arg(fileName), QStringLiteral("fileName"),
                            fileName);
    return saveDocumentFile(toBytes(workbook), folder, *name);
}

} // namespace veyl::docs
