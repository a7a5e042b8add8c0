#include "pdf_read_back.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

namespace veyl::docs::testing {

namespace {

struct Written {
    QTemporaryDir dir;
    QString path;
    explicit Written(const QByteArray& pdf)
    {
        path = dir.filePath(QStringLiteral("document.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            throw std::runtime_error("could not write the PDF for reading");
    }
};

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString info(const QByteArray& pdf, const QString& key, int page = 0)
{
    Written file(pdf);
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << file.path;
    const QString text = QString::fromUtf8(run(QStringLiteral("pdfinfo"), arguments));
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

QString pdfText(const QByteArray& pdf, bool layout)
{
    Written file(pdf);
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << file.path << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments));
}

QString pdfInfo(const QByteArray& pdf, const QString& key)
{
    return info(pdf, key);
}

int pdfPageCount(const QByteArray& pdf)
{
    return info(pdf, QStringLiteral("Pages")).toInt();
}

QString pdfPageSize(const QByteArray& pdf, int page)
{
    const QString size = info(pdf, QStringLiteral("Page %1 size").arg(page, 4), page);
    const QRegularExpression numbers(QStringLiteral("([\\d.]+) x ([\\d.]+)"));
    const auto match = numbers.match(size);
    return match.hasMatch() ? match.captured(1) + QStringLiteral(" x ") + match.captured(2) : size;
}

int renderScreens(const QByteArray& pdf, const QString& name)
{
    QString folder = qEnvironmentVariable("VEYL_SCREENS_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(VEYL_DOCS_SCREENS_DIR);
    QDir().mkpath(folder);
    Written file(pdf);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), file.path, QDir(folder).filePath(name)});
    return int(QDir(folder).entryList({name + QStringLiteral("-*.png")}, QDir::Files).size());
}

QString goldenDifference(const QString& actual, const QString& relative)
{
    const QString base = QStringLiteral(VEYL_TEST_DATA_DIR "/") + relative;
    QFile expectedFile(base + QStringLiteral(".expected.txt"));
    const QString expected =
        expectedFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(expectedFile.readAll()) : QString();
    QFile actualFile(base + QStringLiteral(".actual.txt"));
    if (actual == expected) {
        actualFile.remove();
        return {};
    }
    if (actualFile.open(QIODevice::WriteOnly))
        actualFile.write(actual.toUtf8());
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    qsizetype line = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line])
        ++line;
    return QStringLiteral("text differs from %1.expected.txt at line %2:\n- %3\n+ %4\nwritten: %5")
        .arg(base)
        .arg(line + 1)
        .arg(line < e.size() ? e[line] : QStringLiteral("(end)"))
        .arg(line < a.size() ? a[line] : QStringLiteral("(end)"))
        .arg(actualFile.fileName());
}

} // namespace veyl::docs::testing
