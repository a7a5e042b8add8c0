#include "xlsx_package_pass.h"

#include "errors/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

#include <deque>
#include <memory>

namespace veyl::docs {

namespace {

StateError packageFailure(const QString& what)
{
    return StateError(QStringLiteral("Arbeitsmappe nicht nachbearbeitet: %1").arg(what));
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

QByteArray readEntry(zip_t* archive, const char* name)
{
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0)
        throw packageFailure(QStringLiteral("Teil %1 fehlt").arg(QString::fromLatin1(name)));
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        throw packageFailure(QStringLiteral("Teil %1 nicht lesbar").arg(QString::fromLatin1(name)));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size))
        throw packageFailure(QStringLiteral("Teil %1 nicht lesbar").arg(QString::fromLatin1(name)));
    return bytes;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The xf elements of one collection of styles.xml, in order.
QStringList xfElements(const QString& content)
{
    static const QRegularExpression xf(QStringLiteral("<xf\\b[^>]*/>|<xf\\b[^>]*[^/]>.*?</xf>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    QStringList elements;
    for (auto it = xf.globalMatch(content); it.hasNext();)
        elements << it.next().captured(0);
    return elements;
}

QString withXfId(QString element, int xfId)
{
    static const QRegularExpression existing(QStringLiteral(" xfId=\"[0-9]+\""));
    element.remove(existing);
    const qsizetype at = element.indexOf(u' ');
    element.insert(at, QStringLiteral(" xfId=\"%1\"").arg(xfId));
    return element;
}

QString withoutXfId(QString element)
{
    static const QRegularExpression existing(QStringLiteral(" xfId=\"[0-9]+\""));
    return element.remove(existing);
}

QString replaceElement(const QString& xml, const QString& tag, const QString& replacement)
{
    const QRegularExpression element(QStringLiteral("<%1\\b[^>]*/>|<%1\\b[^>]*>.*?</%1>").arg(tag),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = element.match(xml);
    if (!match.hasMatch())
        throw packageFailure(QStringLiteral("Element %1 fehlt").arg(tag));
    QString result = xml;
    result.replace(match.capturedStart(), match.capturedLength(), replacement);
    return result;
}

QString argb(const QString& color)
{
    QString hex = color;
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    return QStringLiteral("FF") + hex.toUpper();
}

QString dxfOf(const XlsxConditionalRule& rule)
{
    QString body;
    if (!rule.fontColor.isEmpty())
        body += QStringLiteral("<font><color rgb=\"%1\"/></font>").arg(argb(rule.fontColor));
    // White is the default fill; a rule whose fill is white carries none.
    if (!rule.fillColor.isEmpty() && rule.fillColor.compare(u"#FFFFFF", Qt::CaseInsensitive) != 0)
        body += QStringLiteral("<fill><patternFill><bgColor rgb=\"%1\"/></patternFill></fill>").arg(argb(rule.fillColor));
    return body.isEmpty() ? QStringLiteral("<dxf/>") : QStringLiteral("<dxf>%1</dxf>").arg(body);
}

QString rewriteStyles(const QString& styles, const XlsxPackagePlan& plan, const QStringList& dxfs)
{
    static const QRegularExpression cellXfsPattern(QStringLiteral("<cellXfs\\b[^>]*>(.*?)</cellXfs>"),
                                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression styleXfsPattern(QStringLiteral("<cellStyleXfs\\b[^>]*>(.*?)</cellStyleXfs>"),
                                                    QRegularExpression::DotMatchesEverythingOption);
    const QStringList cellXfs = xfElements(cellXfsPattern.match(styles).captured(1));
    const QStringList styleXfs = xfElements(styleXfsPattern.match(styles).captured(1));
    if (cellXfs.isEmpty() || styleXfs.isEmpty())
        throw packageFailure(QStringLiteral("Formatliste fehlt"));

    // One cell format per (named style, look): libxlsxwriter joins equal looks
    // into one xf, which would tie the cells of two styles to one of them.
    QString newCellXfs = cellXfs.front();
    for (std::size_t f = 0; f < plan.formatXf.size(); ++f) {
        const int xf = plan.formatXf[f];
        if (xf < 0 || xf >= cellXfs.size())
            throw packageFailure(QStringLiteral("Format %1 fehlt").arg(xf));
        newCellXfs += withXfId(cellXfs[xf], plan.formatStyle[f] + 1);
    }
    QString newStyleXfs = styleXfs.front();
    QString cellStyles = QStringLiteral("<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>");
    for (std::size_t s = 0; s < plan.styleNames.size(); ++s) {
        newStyleXfs += withoutXfId(cellXfs[plan.formatXf[std::size_t(plan.styleFormats[s])]]);
        cellStyles += QStringLiteral("<cellStyle name=\"%1\" xfId=\"%2\"/>").arg(escaped(plan.styleNames[s])).arg(s + 1);
    }
    QString result = styles;
    result = replaceElement(result, QStringLiteral("cellStyleXfs"),
                            QStringLiteral("<cellStyleXfs count=\"%1\">%2</cellStyleXfs>")
                                .arg(plan.styleNames.size() + 1)
                                .arg(newStyleXfs));
    result = replaceElement(result, QStringLiteral("cellXfs"),
                            QStringLiteral("<cellXfs count=\"%1\">%2</cellXfs>").arg(plan.formatXf.size() + 1).arg(newCellXfs));
    result = replaceElement(result, QStringLiteral("cellStyles"),
                            QStringLiteral("<cellStyles count=\"%1\">%2</cellStyles>")
                                .arg(plan.styleNames.size() + 1)
                                .arg(cellStyles));
    const QString dxfElement = dxfs.isEmpty() ? QStringLiteral("<dxfs count=\"0\"/>")
                                              : QStringLiteral("<dxfs count=\"%1\">%2</dxfs>").arg(dxfs.size()).arg(dxfs.join(QString()));
    if (result.contains(QLatin1String("<dxfs")))
        result = replaceElement(result, QStringLiteral("dxfs"), dxfElement);
    else
        result.replace(QLatin1String("<tableStyles"), dxfElement + QStringLiteral("<tableStyles"));
    return result;
}

QString rewriteSheet(const QString& xml, const XlsxPackagePlan::Sheet& plan, int firstDxf, int& priority)
{
    // Cell formats by the plan; a cell without a format of its own loses the
    // one libxlsxwriter gave it.
    static const QRegularExpression cellStart(QStringLiteral("<c r=\"([A-Z]+)([0-9]+)\"( s=\"[0-9]+\")?"));
    QString result;
    result.reserve(xml.size() + xml.size() / 8);
    qsizetype last = 0;
    for (auto it = cellStart.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(xml).mid(last, match.capturedStart() - last);
        const int row = match.captured(2).toInt() - 1;
        const int column = xlsxColumnIndex(match.captured(1));
        result += QStringLiteral("<c r=\"%1%2\"").arg(match.captured(1), match.captured(2));
        const auto format = plan.cellFormat.find({row, column});
        if (format != plan.cellFormat.end())
            result += QStringLiteral(" s=\"%1\"").arg(format->second + 1);
        last = match.capturedEnd();
    }
    result += QStringView(xml).mid(last);

    static const QRegularExpression placeholder(QStringLiteral("<v>1\\.23456789[0-9]*E-300</v>"));
    result.remove(placeholder);

    if (!plan.rules.empty()) {
        QString blocks;
        int dxf = firstDxf;
        for (const XlsxConditionalRule& rule : plan.rules) {
            blocks += QStringLiteral("<conditionalFormatting sqref=\"%1\"><cfRule type=\"expression\" dxfId=\"%2\" "
                                     "priority=\"%3\"><formula>%4</formula></cfRule></conditionalFormatting>")
                          .arg(escaped(rule.range))
                          .arg(dxf++)
                          .arg(priority++)
                          .arg(escaped(rule.formula));
        }
        qsizetype at = -1;
        for (const char* tag : {"<dataValidations", "<hyperlinks", "<printOptions", "<pageMargins"}) {
            at = result.indexOf(QLatin1String(tag));
            if (at >= 0)
                break;
        }
        if (at < 0)
            throw packageFailure(QStringLiteral("Blatt ohne Seitenraender"));
        result.insert(at, blocks);
    }

    if (plan.marginHeader || plan.marginFooter) {
        static const QRegularExpression margins(QStringLiteral("<pageMargins\\b[^>]*/>"));
        const QRegularExpressionMatch match = margins.match(result);
        if (match.hasMatch()) {
            QString element = match.captured(0);
            static const QRegularExpression header(QStringLiteral(" header=\"[^\"]*\""));
            static const QRegularExpression footer(QStringLiteral(" footer=\"[^\"]*\""));
            element.replace(header, QStringLiteral(" header=\"%1\"").arg(plan.marginHeader.value_or(0.3)));
            element.replace(footer, QStringLiteral(" footer=\"%1\"").arg(plan.marginFooter.value_or(0.3)));
            result.replace(match.capturedStart(), match.capturedLength(), element);
        }
    }
    if (plan.printQuality > 0) {
        const qsizetype at = result.indexOf(QLatin1String("<pageSetup "));
        if (at >= 0) {
            result.insert(at + 11, QStringLiteral("horizontalDpi=\"%1\" verticalDpi=\"%1\" ").arg(plan.printQuality));
        }
    }
    return result;
}

} // namespace

QByteArray applyPackagePass(const QByteArray& package, const XlsxPackagePlan& plan)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/veyl-xlsx-XXXXXX"));
    if (!folder.isValid())
        throw packageFailure(QStringLiteral("kein temporaerer Ordner"));
    const QString path = folder.filePath(QStringLiteral("mappe.xlsx"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size())
            throw packageFailure(file.errorString());
    }
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), 0, &error));
    if (!archive)
        throw packageFailure(QStringLiteral("ZIP-Fehler %1").arg(error));

    std::deque<QByteArray> parts; // alive until the archive is written
    const auto replace = [&](const char* name, const QString& text) {
        parts.push_back(text.toUtf8());
        zip_source_t* source = zip_source_buffer(archive.get(), parts.back().constData(), zip_uint64_t(parts.back().size()), 0);
        const zip_int64_t index = zip_name_locate(archive.get(), name, 0);
        if (!source || index < 0 || zip_file_replace(archive.get(), zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) != 0) {
            if (source)
                zip_source_free(source);
            throw packageFailure(QStringLiteral("Teil %1 nicht ersetzt").arg(QString::fromLatin1(name)));
        }
    };

    QStringList dxfs;
    for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
        int priority = 1; // each sheet numbers its rules from 1
        const QByteArray name = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toLatin1();
        const QString xml = QString::fromUtf8(readEntry(archive.get(), name.constData()));
        const int firstDxf = int(dxfs.size());
        for (const XlsxConditionalRule& rule : plan.sheets[i].rules)
            dxfs << dxfOf(rule);
        replace(name.constData(), rewriteSheet(xml, plan.sheets[i], firstDxf, priority));
    }
    const QString styles = QString::fromUtf8(readEntry(archive.get(), "xl/styles.xml"));
    replace("xl/styles.xml", rewriteStyles(styles, plan, dxfs));

    if (zip_close(archive.get()) != 0)
        throw packageFailure(QString::fromUtf8(zip_strerror(archive.get())));
    archive.release();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw packageFailure(file.errorString());
    return file.readAll();
}

} // namespace veyl::docs
