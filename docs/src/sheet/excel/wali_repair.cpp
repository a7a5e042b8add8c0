#include "wali_repair.h"

#include "zip_parts.h"

#include "errors/errors.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace veyl::docs {

QString decodePart(const QByteArray& bytes, const QString& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw StateError(QStringLiteral("Teil %1 ist kein gültiges UTF-8").arg(name));
    return text;
}

namespace {

const QRegularExpression& sheetPartName()
{
    static const QRegularExpression pattern(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    return pattern;
}

// The drawing part of sheet n, through its relationships; empty when none.
QString drawingOfSheet(const std::vector<ZipPart>& parts, int sheet)
{
    const QString relsName = QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(sheet);
    for (const ZipPart& part : parts) {
        if (part.name != relsName)
            continue;
        const QString rels = decodePart(part.bytes, part.name);
        static const QRegularExpression relationship(QStringLiteral("<Relationship\\b[^>]*>"));
        static const QRegularExpression target(QStringLiteral("\\bTarget=\"([^\"]*)\""));
        for (auto it = relationship.globalMatch(rels); it.hasNext();) {
            const QString element = it.next().captured(0);
            if (!element.contains(QLatin1String("/drawing\"")))
                continue;
            const auto found = target.match(element);
            if (!found.hasMatch())
                continue;
            QString path = found.captured(1);
            if (path.startsWith(u'/'))
                return path.mid(1);
            if (path.startsWith(QLatin1String("../")))
                path = path.mid(3);
            return QStringLiteral("xl/") + path;
        }
        return {};
    }
    return {};
}

QString anchor(int fromCol, int fromRow, int toCol, int toRow, const char* id, const char* name)
{
    return QStringLiteral("<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from><xdr:col>%1</xdr:col><xdr:colOff>0</xdr:colOff>"
                          "<xdr:row>%2</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>%3</xdr:col>"
                          "<xdr:colOff>0</xdr:colOff><xdr:row>%4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"
                          "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"%5\" name=\"%6\"/><xdr:cNvSpPr/>"
                          "</xdr:nvSpPr><xdr:spPr><a:xfrm flipV=\"1\"><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
                          "</a:xfrm><a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom><a:ln w=\"19050\" cap=\"flat\">"
                          "<a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></xdr:spPr></xdr:sp>"
                          "<xdr:clientData/></xdr:twoCellAnchor>")
        .arg(fromCol)
        .arg(fromRow)
        .arg(toCol)
        .arg(toRow)
        .arg(QLatin1String(id), QLatin1String(name));
}

} // namespace

QString WaliRepair::xmlText(const QString& value)
{
    QString out = value;
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    return out;
}

QString WaliRepair::strikes(bool hasDangerousGoods)
{
    QString shapes = anchor(3, 29, 7, 38, "1001", "Streichung Reisezugangaben");
    if (!hasDangerousGoods)
        shapes += anchor(6, 38, 7, 39, "1002", "Streichung Gefahrgut ja");
    return shapes;
}

QString WaliRepair::sheetPrSorted(const QString& xml)
{
    static const QRegularExpression element(QStringLiteral("<sheetPr>(.*?)</sheetPr>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tabColor(QStringLiteral("<tabColor\\b[^>]*/>"));
    QString out;
    qsizetype last = 0;
    for (auto it = element.globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        QString content = match.captured(1);
        const auto tab = tabColor.match(content);
        out += xml.mid(last, match.capturedStart(0) - last);
        if (tab.hasMatch() && tab.capturedStart(0) > 0) {
            const QString moved = tab.captured(0);
            content.remove(tab.capturedStart(0), tab.capturedLength(0));
            content.prepend(moved);
        }
        out += QStringLiteral("<sheetPr>") + content + QStringLiteral("</sheetPr>");
        last = match.capturedEnd(0);
    }
    out += xml.mid(last);
    return out;
}

QString WaliRepair::sheetReferencesRepaired(const QString& xml, const QStringList& sheetNames)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]*$"));
    QString out = xml;
    for (const QString& name : sheetNames) {
        if (plain.match(name).hasMatch())
            continue;
        out.replace(QLatin1Char('"') + name + QStringLiteral("\"!"), QLatin1Char('\'') + name + QStringLiteral("'!"));
    }
    return out;
}

QString WaliRepair::greyRulesRepaired(const QString& xml)
{
    struct Rule {
        const char* sqref;
        const char* formula;
    };
    constexpr Rule rules[] = {{"AI9:AI10", "$AI9=\"\""}, {"P31:P32", "$P31=\"\""}};
    QString out = xml;
    for (const Rule& rule : rules) {
        const QRegularExpression pattern(
            QStringLiteral("(<conditionalFormatting sqref=\"%1\"><cfRule\\b[^>]*><formula>)(.*?)(</formula>)")
                .arg(QRegularExpression::escape(QLatin1String(rule.sqref))),
            QRegularExpression::DotMatchesEverythingOption);
        const auto match = pattern.match(out);
        if (match.hasMatch())
            out.replace(match.capturedStart(2), match.capturedLength(2), xmlText(QString::fromLatin1(rule.formula)));
    }
    return out;
}

QString WaliRepair::withCachedValues(const QString& xml, const WaliCachedValues::Cells& cells)
{
    QString out = xml;
    for (const auto& [reference, value] : cells) {
        const QRegularExpression pattern(
            QStringLiteral("<c r=\"%1\"([^>]*)><f>([^<]*)</f></c>").arg(QRegularExpression::escape(reference)));
        const auto match = pattern.match(out);
        if (!match.hasMatch() || match.captured(1).contains(QLatin1String(" t=")))
            continue;
        const QString rebuilt = QStringLiteral("<c r=\"%1\"%2%3><f>%4</f><v>%5</v></c>")
                                    .arg(reference, match.captured(1),
                                         value.isText() ? QStringLiteral(" t=\"str\"") : QString(), match.captured(2),
                                         xmlText(value.xmlValue()));
        out.replace(match.capturedStart(0), match.capturedLength(0), rebuilt);
    }
    return out;
}

QByteArray WaliRepair::apply(const QByteArray& bytes, const QStringList& sheetNames,
                             const WaliCachedValues* cachedValues, std::optional<bool> hasDangerousGoods)
{
    std::vector<ZipPart> parts = readZipParts(bytes);
    std::map<QString, QString> strikeParts;
    if (hasDangerousGoods) {
        for (int sheet : {2, 4}) {
            const QString drawing = drawingOfSheet(parts, sheet);
            if (!drawing.isEmpty())
                strikeParts[drawing] = strikes(*hasDangerousGoods);
        }
    }
    bool changed = false;
    for (ZipPart& part : parts) {
        if (part.directory)
            continue;
        std::optional<QString> text;
        QString updated;
        if (part.name == QLatin1String("xl/workbook.xml")) {
            text = decodePart(part.bytes, part.name);
            updated = *text;
            if (!updated.contains(QLatin1String("<calcPr"))) {
                const qsizetype end = updated.indexOf(QLatin1String("</workbook>"));
                if (end >= 0)
                    updated.insert(end, QStringLiteral("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"));
            }
        } else if (part.name.startsWith(QLatin1String("xl/worksheets/")) && part.name.endsWith(QLatin1String(".xml"))) {
            text = decodePart(part.bytes, part.name);
            updated = sheetReferencesRepaired(sheetPrSorted(*text), sheetNames);
            const auto number = sheetPartName().match(part.name);
            if (number.hasMatch()) {
                const int n = number.captured(1).toInt();
                if (n == 3)
                    updated = greyRulesRepaired(updated);
                if (cachedValues) {
                    if (const auto* cells = cachedValues->sheet(n))
                        updated = withCachedValues(updated, *cells);
                }
            }
        } else if (const auto strike = strikeParts.find(part.name); strike != strikeParts.end()) {
            text = decodePart(part.bytes, part.name);
            updated = *text;
            // A package repaired before keeps its lines once.
            const qsizetype end = updated.indexOf(QLatin1String("</xdr:wsDr>"));
            if (end >= 0 && !updated.contains(QLatin1String("name=\"Streichung Reisezugangaben\"")))
                updated.insert(end, strike->second);
        }
        if (text && updated != *text) {
            part.bytes = updated.toUtf8();
            changed = true;
        }
    }
    if (!changed)
        return bytes;
    const QByteArray repaired = writeZipParts(parts);
    return repaired.isEmpty() ? bytes : repaired;
}

} // namespace veyl::docs
