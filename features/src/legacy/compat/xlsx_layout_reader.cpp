#include "xlsx_layout_reader.h"

#include "layout/document_reader_errors.h"

#include "time/date_time.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace veyl::compat {

namespace {

using layout::DocumentLayout;
using layout::DocumentLayoutSource;
using layout::LayoutCell;
using layout::LayoutTable;

// A reason the workbook is refused; becomes VeylDocumentUnsupported at the end.
struct Unreadable {
    QString reason;
};

// The workbook archive, read from memory with bounds on what it unpacks.
class Archive {
public:
    explicit Archive(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            const QString text = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw Unreadable{text};
        }
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_zip) {
            zip_source_free(source);
            const QString text = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw Unreadable{text};
        }
        zip_error_fini(&error);
        const zip_int64_t entries = zip_get_num_entries(m_zip, 0);
        if (entries < 0 || entries > XlsxLayoutReader::kMaxEntries)
            throw Unreadable{QStringLiteral("zu viele Eintraege im Archiv")};
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // None when the archive has no such entry.
    std::optional<QByteArray> entry(const QString& name)
    {
        const QByteArray utf8 = name.toUtf8();
        const zip_int64_t index = zip_name_locate(m_zip, utf8.constData(), 0);
        if (index < 0)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file)
            throw Unreadable{QStringLiteral("Eintrag %1 nicht lesbar").arg(name)};
        QByteArray out;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                throw Unreadable{QStringLiteral("Eintrag %1 nicht lesbar").arg(name)};
            }
            if (n == 0)
                break;
            // Counted while unpacking: the sizes the archive claims may lie.
            if (out.size() + n > XlsxLayoutReader::kMaxEntryBytes
                || m_unpacked + out.size() + n > XlsxLayoutReader::kMaxTotalBytes) {
                zip_fclose(file);
                throw Unreadable{QStringLiteral("Eintrag %1 zu gross").arg(name)};
            }
            out.append(buffer, qsizetype(n));
        }
        zip_fclose(file);
        m_unpacked += out.size();
        return out;
    }

private:
    zip_t* m_zip = nullptr;
    qint64 m_unpacked = 0;
};

// A reader that refuses document type declarations (and with them every
// entity definition) and reports XML faults as Unreadable.
class Xml : public QXmlStreamReader {
public:
    Xml(const QByteArray& bytes, QString name) : QXmlStreamReader(bytes), m_name(std::move(name)) {}

    bool next()
    {
        if (atEnd())
            return false;
        const TokenType token = readNext();
        if (token == DTD)
            throw Unreadable{QStringLiteral("%1 enthaelt eine Dokumenttypdeklaration").arg(m_name)};
        if (token == Invalid)
            fail();
        return token != EndDocument;
    }
    bool isStart(QStringView local) const { return isStartElement() && name() == local; }
    bool isEnd(QStringView local) const { return isEndElement() && name() == local; }
    [[noreturn]] void fail() const
    {
        throw Unreadable{QStringLiteral("%1: %2").arg(m_name, errorString())};
    }
    QString attribute(QStringView local) const
    {
        for (const QXmlStreamAttribute& a : attributes()) {
            if (a.name() == local)
                return a.value().toString();
        }
        return {};
    }
    // The text of the current element's descendants named local (all of
    // them, in order), leaving the reader on its end tag. Phonetic runs
    // ("rPh") are left out.
    QString collectText(QStringView local)
    {
        const QString element = name().toString();
        QString out;
        int phonetic = 0;
        while (next()) {
            if (isStartElement() && name() == u"rPh")
                ++phonetic;
            else if (isEndElement() && name() == u"rPh")
                --phonetic;
            else if (isStartElement() && name() == local && phonetic == 0)
                out += readElementText(QXmlStreamReader::IncludeChildElements);
            else if (isEndElement() && name() == element)
                break;
            if (hasError())
                fail();
        }
        if (hasError())
            fail();
        return out;
    }

private:
    QString m_name;
};

QString resolveTarget(const QString& target)
{
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

struct Relationships {
    QHash<QString, QString> byId;
    QString sharedStrings;
    QString styles;
};

Relationships readRelationships(const QByteArray& xml)
{
    Relationships out;
    Xml r(xml, QStringLiteral("workbook.xml.rels"));
    while (r.next()) {
        if (!r.isStart(u"Relationship"))
            continue;
        const QString target = resolveTarget(r.attribute(u"Target"));
        const QString type = r.attribute(u"Type");
        out.byId.insert(r.attribute(u"Id"), target);
        if (type.endsWith(QLatin1String("/sharedStrings")))
            out.sharedStrings = target;
        else if (type.endsWith(QLatin1String("/styles")))
            out.styles = target;
    }
    return out;
}

// The relationship ids of the sheets in workbook order.
QStringList readSheetIds(const QByteArray& xml)
{
    QStringList ids;
    Xml r(xml, QStringLiteral("workbook.xml"));
    while (r.next()) {
        if (!r.isStart(u"sheet"))
            continue;
        QString id;
        for (const QXmlStreamAttribute& a : r.attributes()) {
            if (a.name() == u"id" && a.namespaceUri().contains(QLatin1String("relationships")))
                id = a.value().toString();
        }
        ids.append(id);
        if (ids.size() > XlsxLayoutReader::kMaxSheets)
            throw Unreadable{QStringLiteral("zu viele Tabellenblaetter")};
    }
    return ids;
}

QStringList readSharedStrings(const QByteArray& xml)
{
    QStringList strings;
    Xml r(xml, QStringLiteral("sharedStrings.xml"));
    while (r.next()) {
        if (!r.isStart(u"si"))
            continue;
        if (strings.size() >= XlsxLayoutReader::kMaxSharedStrings)
            throw Unreadable{QStringLiteral("zu viele Texte")};
        strings.append(r.collectText(u"t"));
    }
    return strings;
}

bool isDateFormatCode(QString code)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\\\.|_.|\\*."));
    static const QRegularExpression brackets(QStringLiteral("\\[(?![hms]+\\])[^\\]]*\\]"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dateLetters(QStringLiteral("[dmyhs]"), QRegularExpression::CaseInsensitiveOption);
    code.remove(quoted);
    code.remove(brackets);
    if (code.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return false;
    return code.contains(dateLetters);
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each style index: whether its number format shows a date or time.
QList<bool> readDateStyles(const QByteArray& xml)
{
    QHash<int, bool> customFormats;
    QList<bool> dateStyles;
    Xml r(xml, QStringLiteral("styles.xml"));
    bool inCellXfs = false;
    while (r.next()) {
        if (r.isStart(u"numFmt")) {
            customFormats.insert(r.attribute(u"numFmtId").toInt(), isDateFormatCode(r.attribute(u"formatCode")));
        } else if (r.isStart(u"cellXfs")) {
            inCellXfs = true;
        } else if (r.isEnd(u"cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && r.isStart(u"xf")) {
            const int id = r.attribute(u"numFmtId").toInt();
            dateStyles.append(customFormats.contains(id) ? customFormats.value(id) : isBuiltInDateFormat(id));
        }
    }
    return dateStyles;
}

// "B12" → (11, 1); none when it is no cell name or lies beyond the bounds.
std::optional<std::pair<int, int>> cellPosition(QStringView ref)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > XlsxLayoutReader::kMaxColumns)
            return std::nullopt;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return std::nullopt;
    bool ok = false;
    const qint64 row = ref.mid(i).toLongLong(&ok);
    if (!ok || row < 1 || row > 1048576)
        return std::nullopt;
    return std::pair<int, int>{int(row - 1), int(column - 1)};
}

QString dateText(double serial)
{
    // Days since 1899-12-30 (the 1900 date system with its leap-day fault).
    const double whole = std::floor(serial);
    const qint64 micros = qint64(std::llround((serial - whole) * 86400.0 * 1000.0)) * 1000;
    if (serial < 1 && serial >= 0) {
        const qint64 seconds = micros / 1000000;
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    const DateTime day = DateTime::utc(1899, 12, 30 + int(whole));
    return day.add(Duration(micros)).toString().chopped(1); // without the "Z" of UTC
}

struct RawCell {
    int row = 0;
    int column = 0;
    QString type;
    int style = -1;
    QString value;
    std::optional<QString> formula;
    std::optional<QString> inlineText;
};

struct Workbook {
    QStringList sharedStrings;
    QList<bool> dateStyles;
    int cells = 0;
};

std::optional<std::pair<QString, std::optional<double>>> convert(const RawCell& c, const Workbook& book)
{
    auto textValue = [](const QString& text) {
        return std::pair<QString, std::optional<double>>{QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed(),
                                                        std::nullopt};
    };
    if (c.formula)
        return std::pair<QString, std::optional<double>>{*c.formula, std::nullopt};
    if (c.type == u"s") {
        bool ok = false;
        const int index = c.value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= book.sharedStrings.size())
            return std::nullopt;
        return textValue(book.sharedStrings.at(index));
    }
    if (c.type == u"inlineStr")
        return textValue(c.inlineText.value_or(QString()));
    if (c.type == u"str" || c.type == u"e")
        return textValue(c.value);
    if (c.type == u"b")
        return std::pair<QString, std::optional<double>>{c.value.trimmed() == u"1" ? QStringLiteral("true")
                                                                                   : QStringLiteral("false"),
                                                        std::nullopt};
    if (c.type == u"d") {
        const auto parsed = DateTime::tryParse(c.value.trimmed());
        return std::pair<QString, std::optional<double>>{parsed ? parsed->toString() : c.value.trimmed(),
                                                        std::nullopt};
    }
    const QString raw = c.value.trimmed();
    if (raw.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = raw.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return textValue(raw);
    if (c.style >= 0 && c.style < book.dateStyles.size() && book.dateStyles.at(c.style)
        && number > -1e7 && number < 1e7)
        return std::pair<QString, std::optional<double>>{dateText(number), std::nullopt};
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (whole.match(raw).hasMatch()) {
        const qint64 integer = raw.toLongLong(&ok);
        if (ok)
            return std::pair<QString, std::optional<double>>{QString::number(integer), double(integer)};
    }
    return std::pair<QString, std::optional<double>>{XlsxLayoutReader::deutsch(number), number};
}

LayoutTable readSheet(const QByteArray& xml, Workbook& book, const QString& name)
{
    QList<LayoutCell> cells;
    QHash<std::pair<int, int>, std::pair<int, int>> spans;
    int rowCount = 0;

    Xml r(xml, name);
    bool sheetDataDone = false;
    int currentRow = -1;
    try {
        while (r.next()) {
            if (r.isStart(u"row")) {
                bool ok = false;
                const int number = r.attribute(u"r").toInt(&ok);
                currentRow = ok && number >= 1 ? number - 1 : currentRow + 1;
                if (currentRow >= XlsxLayoutReader::kMaxRows) {
                    // Rows beyond the limit are not read at all.
                    r.skipCurrentElement();
                    if (r.hasError())
                        r.fail();
                    continue;
                }
                rowCount = std::max(rowCount, currentRow + 1);
                int currentColumn = -1;
                while (r.next() && !r.isEnd(u"row")) {
                    if (!r.isStart(u"c"))
                        continue;
                    RawCell c;
                    const QString ref = r.attribute(u"r");
                    std::optional<std::pair<int, int>> position;
                    if (!ref.isEmpty())
                        position = cellPosition(ref);
                    c.row = currentRow;
                    c.column = position ? position->second : currentColumn + 1;
                    currentColumn = c.column;
                    c.type = r.attribute(u"t");
                    bool styleOk = false;
                    c.style = r.attribute(u"s").toInt(&styleOk);
                    if (!styleOk)
                        c.style = -1;
                    while (r.next() && !r.isEnd(u"c")) {
                        if (r.isStart(u"v"))
                            c.value = r.readElementText();
                        else if (r.isStart(u"f"))
                            c.formula = r.readElementText();
                        else if (r.isStart(u"is"))
                            c.inlineText = r.collectText(u"t");
                        if (r.hasError())
                            r.fail();
                    }
                    // A name that is no cell, or a column past the last one: skipped.
                    if ((!ref.isEmpty() && !position) || c.column >= XlsxLayoutReader::kMaxColumns)
                        continue;
                    if (c.value.isEmpty() && !c.formula && !c.inlineText)
                        continue;
                    const auto converted = convert(c, book);
                    if (!converted || (converted->first.trimmed().isEmpty() && !converted->second))
                        continue;
                    if (++book.cells > XlsxLayoutReader::kMaxCells)
                        throw Unreadable{QStringLiteral("zu viele Zellen")};
                    LayoutCell cell;
                    cell.row = c.row;
                    cell.column = c.column;
                    cell.text = converted->first;
                    cell.number = converted->second;
                    cells.append(cell);
                }
            } else if (r.isEnd(u"sheetData")) {
                sheetDataDone = true;
            } else if (sheetDataDone && r.isStart(u"mergeCell")) {
                const QStringList parts = r.attribute(u"ref").split(QLatin1Char(':'));
                if (parts.size() != 2)
                    continue;
                const auto from = cellPosition(parts.at(0));
                const auto to = cellPosition(parts.at(1));
                if (!from || !to)
                    continue;
                spans.insert(*from, {std::max(1, to->first - from->first + 1), std::max(1, to->second - from->second + 1)});
            }
        }
    } catch (const Unreadable&) {
        // A broken merge list after the cells only loses spans.
        if (!sheetDataDone)
            throw;
    }

    LayoutTable table;
    table.rowCount = rowCount;
    for (LayoutCell& cell : cells) {
        if (auto it = spans.constFind({cell.row, cell.column}); it != spans.constEnd()) {
            cell.rowSpan = it->first;
            cell.columnSpan = it->second;
        }
        table.columnCount = std::max(table.columnCount, cell.column + cell.columnSpan);
    }
    table.cells = std::move(cells);
    return table;
}

DocumentLayout readWorkbook(const QByteArray& bytes)
{
    Archive archive(bytes);
    const auto workbookXml = archive.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbookXml)
        throw Unreadable{QStringLiteral("xl/workbook.xml fehlt")};
    const auto relsXml = archive.entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relsXml)
        throw Unreadable{QStringLiteral("xl/_rels/workbook.xml.rels fehlt")};
    const Relationships rels = readRelationships(*relsXml);
    const QStringList sheetIds = readSheetIds(*workbookXml);

    Workbook book;
    const QString sharedPath = rels.sharedStrings.isEmpty() ? QStringLiteral("xl/sharedStrings.xml") : rels.sharedStrings;
    if (const auto shared = archive.entry(sharedPath))
        book.sharedStrings = readSharedStrings(*shared);
    const QString stylesPath = rels.styles.isEmpty() ? QStringLiteral("xl/styles.xml") : rels.styles;
    if (const auto styles = archive.entry(stylesPath))
        book.dateStyles = readDateStyles(*styles);

    DocumentLayout layout;
    layout.source = DocumentLayoutSource::device;
    for (const QString& id : sheetIds) {
        const QString path = rels.byId.value(id);
        const auto sheetXml = path.isEmpty() ? std::nullopt : archive.entry(path);
        if (!sheetXml)
            throw Unreadable{QStringLiteral("Tabellenblatt %1 fehlt").arg(path.isEmpty() ? id : path)};
        layout.tables.append(readSheet(*sheetXml, book, path));
    }
    return layout;
}

} // namespace

layout::DocumentLayout XlsxLayoutReader::read(const QByteArray& bytes)
{
    try {
        return readWorkbook(bytes);
    } catch (const Unreadable& e) {
        throw VeylDocumentUnsupported(QStringLiteral("Keine lesbare xlsx-Mappe: ") + e.reason);
    }
}

QString XlsxLayoutReader::deutsch(double value)
{
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace veyl::compat
