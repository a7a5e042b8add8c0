#pragma once

#include "temp_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <map>

namespace veyl::legacy::roster::bericht::testing {

// Converts roster workbooks in LibreOffice headless, with a profile of its
// own that recalculates every workbook on loading. `verfuegbar` is false when
// the program is not installed; the tests then skip.
class MappeOffice {
public:
    MappeOffice()
    {
        for (const char* name : {"soffice", "libreoffice"}) {
            m_programm = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!m_programm.isEmpty())
                break;
        }
        const QString user = m_ordner.file(QStringLiteral("profile/user"));
        QDir().mkpath(user);
        QFile settings(user + QStringLiteral("/registrymodifications.xcu"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    }

    bool verfuegbar() const { return !m_programm.isEmpty(); }

    // The workbook converted into `format` ("pdf", "xlsx"); empty on failure,
    // with the program's error output in `fehler`.
    QByteArray umwandeln(const QByteArray& mappe, const QString& name, const QString& format)
    {
        const QString ein = m_ordner.file(name + QStringLiteral(".xlsx"));
        QFile datei(ein);
        if (!datei.open(QIODevice::WriteOnly))
            return {};
        datei.write(mappe);
        datei.close();
        const QString aus = m_ordner.file(QStringLiteral("aus_") + format);
        QDir().mkpath(aus);
        QProcess prozess;
        prozess.start(m_programm, {QStringLiteral("-env:UserInstallation=file://") + m_ordner.file(QStringLiteral("profile")),
                                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                   QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), aus, ein});
        if (!prozess.waitForFinished(600000))
            return {};
        fehler = QString::fromLocal8Bit(prozess.readAllStandardError());
        QFile ergebnis(aus + u'/' + name + u'.' + format);
        if (!ergebnis.open(QIODevice::ReadOnly))
            return {};
        return ergebnis.readAll();
    }

    QString fehler;

private:
    veyl::testing::TempFolder m_ordner;
    QString m_programm;
};

} // namespace veyl::legacy::roster::bericht::testing
