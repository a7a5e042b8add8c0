#include "xlsx_read_back.h"

#include "sheet/excel/xlsx_workbook.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <array>
#include <cmath>
#include <set>
#include <stdexcept>

namespace veyl::docs::testing {

namespace {

struct Node {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
    std::vector<Node> children;

    QString attr(const char* key) const
    {
        const auto it = attributes.find(QString::fromLatin1(key));
        return it == attributes.end() ? QString() : it->second;
    }
    bool has(const char* key) const { return attributes.contains(QString::fromLatin1(key)); }
    const Node* child(const char* childName) const
    {
        for (const Node& node : children) {
            if (node.name == QLatin1String(childName))
                return &node;
        }
        return nullptr;
    }
    std::vector<const Node*> all(const char* childName) const
    {
        std::vector<const Node*> found;
        for (const Node& node : children) {
            if (node.name == QLatin1String(childName))
                found.push_back(&node);
        }
        return found;
    }
};

Node parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    Node root;
    std::vector<Node*> stack{&root};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Node node;
            node.name = reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node.attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
            stack.back()->children.push_back(std::move(node));
            stack.push_back(&stack.back()->children.back());
        } else if (reader.isEndElement()) {
            stack.pop_back();
        } else if (reader.isCharacters()) {
            stack.back()->text += reader.text();
        }
    }
    if (reader.hasError())
        throw std::runtime_error("XML: " + reader.errorString().toStdString());
    return root.children.empty() ? Node{} : root.children.front();
}

QByteArray entry(zip_t* archive, const QString& name, bool required = true)
{
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    if (zip_stat(archive, utf8.constData(), 0, &stat) != 0) {
        if (required)
            throw std::runtime_error("missing part " + utf8.toStdString());
        return {};
    }
    zip_file_t* file = zip_fopen(archive, utf8.constData(), 0);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return bytes;
}

QString color(const Node* node)
{
    if (!node || !node->has("rgb"))
        return {};
    const QString rgb = node->attr("rgb");
    return u'#' + rgb.right(6).toUpper();
}

QString builtInFormat(int id)
{
    switch (id) {
    case 0: return {};
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("m/d/yyyy");
    case 20: return QStringLiteral("h:mm");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("builtin:%1").arg(id);
    }
}

ReadFormat lookOf(const Node& xf, const std::vector<ReadFormat>& fonts, const std::vector<QString>& fills,
                  const std::vector<std::array<ReadEdge, 4>>& borders, const std::map<int, QString>& numberFormats)
{
    ReadFormat look = fonts.at(std::size_t(xf.attr("fontId").toInt()));
    look.fill = fills.at(std::size_t(xf.attr("fillId").toInt()));
    const auto& edges = borders.at(std::size_t(xf.attr("borderId").toInt()));
    look.left = edges[0];
    look.right = edges[1];
    look.top = edges[2];
    look.bottom = edges[3];
    const int numberFormat = xf.attr("numFmtId").toInt();
    const auto custom = numberFormats.find(numberFormat);
    look.numberFormat = custom != numberFormats.end() ? custom->second : builtInFormat(numberFormat);
    if (const Node* alignment = xf.child("alignment")) {
        look.horizontal = alignment->attr("horizontal");
        look.vertical = alignment->attr("vertical");
        look.wrap = alignment->attr("wrapText") == u"1";
        look.rotation = alignment->attr("textRotation").toInt();
    }
    return look;
}

void readStyles(const Node& styles, ReadWorkbook& book)
{
    std::map<int, QString> numberFormats;
    if (const Node* list = styles.child("numFmts")) {
        for (const Node* format : list->all("numFmt"))
            numberFormats[format->attr("numFmtId").toInt()] = format->attr("formatCode");
    }
    std::vector<ReadFormat> fonts;
    for (const Node* font : styles.child("fonts")->all("font")) {
        ReadFormat look;
        look.fontName = font->child("name") ? font->child("name")->attr("val") : QString();
        look.fontSize = font->child("sz") ? font->child("sz")->attr("val").toDouble() : 0;
        look.bold = font->child("b") != nullptr;
        look.italic = font->child("i") != nullptr;
        look.underline = font->child("u") != nullptr;
        look.fontColor = color(font->child("color"));
        fonts.push_back(look);
    }
    std::vector<QString> fills;
    for (const Node* fill : styles.child("fills")->all("fill")) {
        const Node* pattern = fill->child("patternFill");
        fills.push_back(pattern && pattern->attr("patternType") == u"solid" ? color(pattern->child("fgColor")) : QString());
    }
    std::vector<std::array<ReadEdge, 4>> borders;
    for (const Node* border : styles.child("borders")->all("border")) {
        std::array<ReadEdge, 4> edges;
        const char* sides[] = {"left", "right", "top", "bottom"};
        for (int i = 0; i < 4; ++i) {
            if (const Node* side = border->child(sides[i]))
                edges[std::size_t(i)] = {side->attr("style"), color(side->child("color"))};
        }
        borders.push_back(edges);
    }
    std::vector<ReadFormat> styleLooks;
    for (const Node* xf : styles.child("cellStyleXfs")->all("xf"))
        styleLooks.push_back(lookOf(*xf, fonts, fills, borders, numberFormats));
    std::map<int, QString> styleNameByXf;
    for (const Node* style : styles.child("cellStyles")->all("cellStyle")) {
        const int xfId = style->attr("xfId").toInt();
        if (xfId == 0)
            continue;
        book.styleNames << style->attr("name");
        styleNameByXf[xfId] = style->attr("name");
        ReadFormat look = styleLooks.at(std::size_t(xfId));
        look.styleName = style->attr("name");
        book.styles[look.styleName] = look;
    }
    for (const Node* xf : styles.child("cellXfs")->all("xf")) {
        ReadFormat look = lookOf(*xf, fonts, fills, borders, numberFormats);
        const auto name = styleNameByXf.find(xf->attr("xfId").toInt());
        if (name != styleNameByXf.end())
            look.styleName = name->second;
        book.formats.push_back(look);
    }
}

std::vector<std::pair<QString, QString>> readDxfs(const Node& styles)
{
    std::vector<std::pair<QString, QString>> dxfs; // fill, font colour
    if (const Node* list = styles.child("dxfs")) {
        for (const Node* dxf : list->all("dxf")) {
            QString fill;
            QString font;
            if (const Node* f = dxf->child("fill"); f && f->child("patternFill"))
                fill = color(f->child("patternFill")->child("bgColor"));
            if (const Node* f = dxf->child("font"))
                font = color(f->child("color"));
            dxfs.emplace_back(fill, font);
        }
    }
    return dxfs;
}

QString sharedText(const Node& item)
{
    if (const Node* t = item.child("t"))
        return t->text;
    QString text;
    for (const Node* run : item.all("r")) {
        if (const Node* t = run->child("t"))
            text += t->text;
    }
    return text;
}

ReadSheet readSheet(const Node& xml, const QString& name, const QStringList& shared,
                    const std::vector<std::pair<QString, QString>>& dxfs)
{
    ReadSheet sheet;
    sheet.name = name;
    if (const Node* properties = xml.child("sheetPr"))
        sheet.tabColor = color(properties->child("tabColor"));
    if (const Node* views = xml.child("sheetViews"); views && views->child("sheetView"))
        sheet.gridlines = views->child("sheetView")->attr("showGridLines") != u"0";
    if (const Node* cols = xml.child("cols")) {
        for (const Node* col : cols->all("col")) {
            // The file holds the width with the cell padding of 5 pixels at
            // 7 pixels a character; programs show it without.
            const double shown = std::round((col->attr("width").toDouble() * 7 - 5) / 7 * 100) / 100;
            for (int c = col->attr("min").toInt(); c <= col->attr("max").toInt(); ++c)
                sheet.widths[c] = shown;
        }
    }
    for (const Node* row : xml.child("sheetData")->all("row")) {
        if (row->attr("customHeight") == u"1")
            sheet.heights[row->attr("r").toInt()] = row->attr("ht").toDouble();
        for (const Node* c : row->all("c")) {
            const XlsxRange at = XlsxRange::parse(c->attr("r"));
            ReadCell cell;
            cell.format = c->attr("s").toInt();
            const QString type = c->attr("t");
            const Node* value = c->child("v");
            if (const Node* formula = c->child("f")) {
                cell.kind = ReadCell::Kind::formula;
                cell.formula = formula->text;
                if (value && type == u"str")
                    cell.cachedText = value->text;
                else if (value)
                    cell.cachedNumber = value->text.toDouble();
            } else if (type == u"s" && value) {
                cell.kind = ReadCell::Kind::text;
                cell.text = shared.at(value->text.toInt());
            } else if (type == u"inlineStr") {
                cell.kind = ReadCell::Kind::text;
                cell.text = c->child("is") ? sharedText(*c->child("is")) : QString();
            } else if (value) {
                cell.kind = ReadCell::Kind::number;
                cell.number = value->text.toDouble();
            }
            sheet.cells[{at.firstRow, at.firstColumn}] = cell;
        }
    }
    if (const Node* merges = xml.child("mergeCells")) {
        for (const Node* merge : merges->all("mergeCell"))
            sheet.merges << merge->attr("ref");
    }
    for (const Node* block : xml.all("conditionalFormatting")) {
        for (const Node* rule : block->all("cfRule")) {
            ReadRule read;
            read.range = block->attr("sqref");
            read.priority = rule->attr("priority").toInt();
            read.type = rule->attr("type");
            read.formula = rule->child("formula") ? rule->child("formula")->text : QString();
            const auto& dxf = dxfs.at(std::size_t(rule->attr("dxfId").toInt()));
            read.fill = dxf.first;
            read.fontColor = dxf.second;
            read.emptyFormat = dxf.first.isEmpty() && dxf.second.isEmpty();
            sheet.rules.push_back(read);
        }
    }
    if (const Node* validations = xml.child("dataValidations")) {
        for (const Node* v : validations->all("dataValidation")) {
            sheet.validations.push_back({v->attr("sqref"), v->child("formula1") ? v->child("formula1")->text : QString(),
                                         v->attr("promptTitle"), v->attr("prompt"), v->attr("errorTitle"),
                                         v->attr("error")});
        }
    }
    const auto attributes = [](const Node* node) {
        QStringList parts;
        if (node) {
            for (const auto& [key, value] : node->attributes)
                parts << key + u'=' + value;
        }
        return parts.join(u' ');
    };
    sheet.pageSetup = attributes(xml.child("pageSetup"));
    sheet.pageMargins = attributes(xml.child("pageMargins"));
    if (const Node* filter = xml.child("autoFilter"))
        sheet.autoFilter = filter->attr("ref");
    if (const Node* views = xml.child("sheetViews"); views && views->child("sheetView")) {
        if (const Node* pane = views->child("sheetView")->child("pane"); pane && pane->attr("state") == u"frozen")
            sheet.frozenAt = pane->attr("topLeftCell");
    }
    if (const Node* properties = xml.child("sheetPr"); properties && properties->child("pageSetUpPr"))
        sheet.pageSetup += u' ' + attributes(properties->child("pageSetUpPr"));
    if (const Node* options = xml.child("printOptions"))
        sheet.pageSetup += u' ' + attributes(options);
    return sheet;
}

} // namespace

const ReadCell* ReadSheet::cell(const QString& reference) const
{
    const XlsxRange at = XlsxRange::parse(reference);
    const auto it = cells.find({at.firstRow, at.firstColumn});
    return it == cells.end() ? nullptr : &it->second;
}

const ReadSheet& ReadWorkbook::sheet(const QString& name) const
{
    for (const ReadSheet& sheet : sheets) {
        if (sheet.name == name)
            return sheet;
    }
    throw std::runtime_error("no sheet " + name.toStdString());
}

const ReadFormat& ReadWorkbook::formatOf(const QString& sheetName, const QString& reference) const
{
    const ReadCell* found = sheet(sheetName).cell(reference);
    return formats.at(found ? std::size_t(found->format) : 0);
}

ReadWorkbook readBack(const QByteArray& package)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        throw std::runtime_error("not a ZIP package");
    }
    ReadWorkbook book;
    try {
        const Node styles = parse(entry(archive, QStringLiteral("xl/styles.xml")));
        readStyles(styles, book);
        const auto dxfs = readDxfs(styles);
        QStringList shared;
        const QByteArray sharedXml = entry(archive, QStringLiteral("xl/sharedStrings.xml"), false);
        if (!sharedXml.isEmpty()) {
            const Node strings = parse(sharedXml);
            for (const Node* item : strings.all("si"))
                shared << sharedText(*item);
        }
        const Node workbookXml = parse(entry(archive, QStringLiteral("xl/workbook.xml")));
        QStringList names;
        for (const Node* sheet : workbookXml.child("sheets")->all("sheet"))
            names << sheet->attr("name");
        if (const Node* defined = workbookXml.child("definedNames")) {
            for (const Node* name : defined->all("definedName")) {
                QString key = name->attr("name");
                if (name->has("localSheetId"))
                    key += u'@' + names.at(name->attr("localSheetId").toInt());
                book.definedNames[key] = name->text;
            }
        }
        if (const Node* calc = workbookXml.child("calcPr")) {
            QStringList parts;
            for (const auto& [key, value] : calc->attributes)
                parts << key + u'=' + value;
            book.calcPr = parts.join(u' ');
        }
        int drawings = 0;
        for (int i = 0; i < names.size(); ++i) {
            const Node xml = parse(entry(archive, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
            book.sheets.push_back(readSheet(xml, names[i], shared, dxfs));
            // libxlsxwriter numbers drawings in the order of the sheets that have one.
            if (xml.child("drawing")) {
                const QByteArray drawing = entry(archive, QStringLiteral("xl/drawings/drawing%1.xml").arg(++drawings));
                const Node anchors = parse(drawing);
                book.sheets.back().pictures = int(anchors.all("twoCellAnchor").size() + anchors.all("oneCellAnchor").size());
            }
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    zip_discard(archive);
    return book;
}

namespace {

nlohmann::json lookJson(const ReadFormat& look, const ReadFormat* base)
{
    nlohmann::json json = nlohmann::json::object();
    const auto set = [&](const char* key, const auto& value, const auto& baseValue, const auto& unset) {
        if (base ? value != baseValue : value != unset)
            json[key] = value;
    };
    const ReadFormat none;
    const ReadFormat& b = base ? *base : none;
    set("font", look.fontName.toStdString(), b.fontName.toStdString(), std::string());
    set("size", look.fontSize, b.fontSize, 0.0);
    set("bold", look.bold, b.bold, false);
    set("italic", look.italic, b.italic, false);
    set("underline", look.underline, b.underline, false);
    set("fontColor", look.fontColor.toStdString(), b.fontColor.toStdString(), std::string());
    set("fill", look.fill.toStdString(), b.fill.toStdString(), std::string());
    set("h", look.horizontal.toStdString(), b.horizontal.toStdString(), std::string());
    set("v", look.vertical.toStdString(), b.vertical.toStdString(), std::string());
    set("wrap", look.wrap, b.wrap, false);
    set("rotation", look.rotation, b.rotation, 0);
    set("numFmt", look.numberFormat.toStdString(), b.numberFormat.toStdString(), std::string());
    const char* sides[] = {"left", "right", "top", "bottom"};
    const ReadEdge* edges[] = {&look.left, &look.right, &look.top, &look.bottom};
    const ReadEdge* baseEdges[] = {&b.left, &b.right, &b.top, &b.bottom};
    for (int i = 0; i < 4; ++i) {
        const QString text = edges[i]->line + (edges[i]->color.isEmpty() ? QString() : u' ' + edges[i]->color);
        const QString baseText =
            baseEdges[i]->line + (baseEdges[i]->color.isEmpty() ? QString() : u' ' + baseEdges[i]->color);
        if (text != baseText)
            json[sides[i]] = text.isEmpty() ? std::string("none") : text.toStdString();
    }
    return json;
}

} // namespace

nlohmann::json dumpSheet(const ReadWorkbook& workbook, const QString& sheetName)
{
    const ReadSheet& sheet = workbook.sheet(sheetName);
    nlohmann::json json;
    json["name"] = sheet.name.toStdString();
    json["tabColor"] = sheet.tabColor.toStdString();
    json["gridlines"] = sheet.gridlines;
    nlohmann::json widths = nlohmann::json::array();
    for (auto it = sheet.widths.begin(); it != sheet.widths.end();) {
        auto last = it;
        auto next = std::next(it);
        while (next != sheet.widths.end() && next->first == last->first + 1 && next->second == it->second)
            last = next++;
        widths.push_back({it->first, last->first, it->second});
        it = next;
    }
    json["columns"] = widths;
    nlohmann::json heights = nlohmann::json::object();
    for (const auto& [row, height] : sheet.heights)
        heights[std::to_string(row)] = height;
    json["rows"] = heights;
    nlohmann::json merges = nlohmann::json::array();
    for (const QString& merge : sheet.merges)
        merges.push_back(merge.toStdString());
    json["merges"] = merges;
    nlohmann::json cells = nlohmann::json::object();
    std::set<QString> used;
    for (const auto& [at, cell] : sheet.cells) {
        nlohmann::json entry = nlohmann::json::object();
        switch (cell.kind) {
        case ReadCell::Kind::blank: break;
        case ReadCell::Kind::text: entry["text"] = cell.text.toStdString(); break;
        case ReadCell::Kind::number: entry["number"] = cell.number; break;
        case ReadCell::Kind::formula:
            entry["formula"] = cell.formula.toStdString();
            if (cell.cachedText)
                entry["result"] = cell.cachedText->toStdString();
            if (cell.cachedNumber)
                entry["result"] = *cell.cachedNumber;
            break;
        }
        const ReadFormat& look = workbook.formats.at(std::size_t(cell.format));
        const ReadFormat* base = nullptr;
        if (!look.styleName.isEmpty()) {
            entry["style"] = look.styleName.toStdString();
            used.insert(look.styleName);
            base = &workbook.styles.at(look.styleName);
        }
        const nlohmann::json own = lookJson(look, base);
        if (!own.empty())
            entry["own"] = own;
        if (!entry.empty())
            cells[(xlsxColumnLetters(at.second) + QString::number(at.first + 1)).toStdString()] = entry;
    }
    json["cells"] = cells;
    nlohmann::json styles = nlohmann::json::object();
    for (const QString& name : used)
        styles[name.toStdString()] = lookJson(workbook.styles.at(name), nullptr);
    json["styles"] = styles;
    nlohmann::json rules = nlohmann::json::array();
    for (const ReadRule& rule : sheet.rules) {
        rules.push_back({{"range", rule.range.toStdString()}, {"priority", rule.priority},
                         {"formula", rule.formula.toStdString()}, {"fill", rule.fill.toStdString()},
                         {"fontColor", rule.fontColor.toStdString()}});
    }
    json["rules"] = rules;
    nlohmann::json validations = nlohmann::json::array();
    for (const ReadValidation& v : sheet.validations) {
        validations.push_back({{"range", v.range.toStdString()}, {"list", v.list.toStdString()},
                               {"prompt", v.prompt.toStdString()}, {"promptTitle", v.promptTitle.toStdString()},
                               {"errorTitle", v.errorTitle.toStdString()}, {"error", v.error.toStdString()}});
    }
    json["validations"] = validations;
    json["pageSetup"] = sheet.pageSetup.toStdString();
    json["pageMargins"] = sheet.pageMargins.toStdString();
    return json;
}

} // namespace veyl::docs::testing
