#pragma once

#include "office_program.h"
#include "temp_folder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace veyl::legacy::roster::bericht::testing {

// Converts roster workbooks in LibreOffice headless through the shared
// runner (a profile and a temporary folder per instance, the exit code and
// the result checked, a hanging conversion ended), whose profile
// recalculates every workbook on loading.
// `verfuegbar` is false when the program is not installed; the tests then
// skip.
class MappeOffice {
public:
    bool verfuegbar() const { return m_programm.available(); }

    // The workbook converted into `format` ("pdf", "xlsx"); empty on failure,
    // with the program's error output in `fehler`.
    QByteArray umwandeln(const QByteArray& mappe, const QString& name, const QString& format)
    {
        const QString ein = m_ordner.file(name + QStringLiteral(".xlsx"));
        QFile datei(ein);
        if (!datei.open(QIODevice::WriteOnly)) {
            fehler = QStringLiteral("cannot write ") + ein;
            return {};
        }
        datei.write(mappe);
        datei.close();
        const QString aus = m_ordner.file(QStringLiteral("aus_") + format);
        const bool fertig = m_programm.convert({ein}, format, aus);
        fehler = m_programm.error();
        if (!fertig)
            return {};
        QFile ergebnis(aus + u'/' + name + u'.' + format);
        if (!ergebnis.open(QIODevice::ReadOnly)) {
            fehler = QStringLiteral("cannot read ") + ergebnis.fileName();
            return {};
        }
        return ergebnis.readAll();
    }

    QString fehler;

private:
    veyl::testing::TempFolder m_ordner;
    veyl::testing::OfficeProgram m_programm;
};

} // namespace veyl::legacy::roster::bericht::testing
