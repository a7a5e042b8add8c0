#include "office_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace veyl::testing {

const char* const OfficeProgram::kMissing = "LibreOffice is not installed (scripts/install-deps installs it)";

OfficeProgram::OfficeProgram()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        m_program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!m_program.isEmpty())
            break;
    }
    const QString user = m_profile.file(QStringLiteral("profile/user"));
    QDir().mkpath(user);
    QFile settings(user + QStringLiteral("/registrymodifications.xcu"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
}

bool OfficeProgram::convert(const QStringList& files, const QString& format, const QString& outDir)
{
    m_error.clear();
    if (m_program.isEmpty()) {
        m_error = QString::fromLatin1(kMissing);
        return false;
    }
    QDir().mkpath(outDir);
    QProcess process;
    QStringList arguments{QStringLiteral("-env:UserInstallation=file://") + m_profile.file(QStringLiteral("profile")),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir};
    arguments << files;
    process.start(m_program, arguments);
    if (!process.waitForFinished(600000)) {
        m_error = QStringLiteral("LibreOffice did not finish");
        return false;
    }
    m_error = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace veyl::testing
