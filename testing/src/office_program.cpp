#include "office_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <signal.h>
#include <unistd.h>

namespace veyl::testing {

namespace {

QString installedOfficeProgram()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

// "pdf" of "pdf" and of "pdf:writer_pdf_Export".
QString officeExtension(const QString& format)
{
    return format.section(u':', 0, 0);
}

QString officeOutput(QProcess& process)
{
    QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (!out.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + out;
    return text;
}

} // namespace

const char* const OfficeProgram::kMissing = "LibreOffice is not installed (scripts/install-deps installs it)";

OfficeProgram::OfficeProgram() : OfficeProgram(installedOfficeProgram()) {}

OfficeProgram::OfficeProgram(const QString& program) : m_program(program)
{
    QDir().mkpath(temporaryFolder());
    const QString user = m_folder.file(QStringLiteral("profile/user"));
    QDir().mkpath(user);
    QFile settings(user + QStringLiteral("/registrymodifications.xcu"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
}

QString OfficeProgram::temporaryFolder() const
{
    return m_folder.file(QStringLiteral("tmp"));
}

bool OfficeProgram::convert(const QStringList& files, const QString& format, const QString& outDir)
{
    m_error.clear();
    if (m_program.isEmpty()) {
        m_error = QString::fromLatin1(kMissing);
        return false;
    }
    QDir().mkpath(outDir);
    // Only what this conversion writes counts: an older result is no proof.
    const QString extension = officeExtension(format);
    QStringList expected;
    for (const QString& file : files) {
        const QString result = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + u'.' + extension);
        QFile::remove(result);
        expected << result;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"TMPDIR", "TMP", "TEMP"})
        environment.insert(QString::fromLatin1(name), temporaryFolder());
    QProcess process;
    process.setProcessEnvironment(environment);
    // A process group of its own, so a hanging conversion ends with every
    // process the start script started.
    process.setChildProcessModifier([] { ::setsid(); });
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_folder.file(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir};
    arguments << files;
    process.start(m_program, arguments);
    if (!process.waitForStarted(int(m_timeout.count()))) {
        m_error = QStringLiteral("LibreOffice did not start: ") + process.errorString();
        return false;
    }
    const qint64 group = process.processId();
    if (!process.waitForFinished(int(m_timeout.count()))) {
        ::kill(pid_t(-group), SIGKILL);
        process.kill();
        process.waitForFinished(10000);
        m_error = QStringLiteral("LibreOffice did not finish within %1 ms and was ended\n").arg(m_timeout.count()) +
                  officeOutput(process);
        return false;
    }
    const QString output = officeOutput(process);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = (process.exitStatus() == QProcess::NormalExit
                       ? QStringLiteral("LibreOffice ended with exit code %1\n").arg(process.exitCode())
                       : QStringLiteral("LibreOffice crashed\n")) +
                  output;
        return false;
    }
    for (const QString& result : expected) {
        if (QFileInfo(result).size() <= 0) {
            m_error = QStringLiteral("LibreOffice wrote no %1\n").arg(result) + output;
            return false;
        }
    }
    m_error = output;
    return true;
}

} // namespace veyl::testing
