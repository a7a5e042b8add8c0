#pragma once

#include "temp_folder.h"

#include <QString>
#include <QStringList>

namespace veyl::testing {

// The office program (LibreOffice) run headless for tests that open what we
// write in it. Each instance has a profile of its own, so parallel test runs
// never share one, and that profile recalculates every workbook on loading:
// a converted workbook holds the program's own results of our formulas.
class OfficeProgram {
public:
    OfficeProgram();

    // False when the program is not installed; tests then skip with
    // `kMissing`.
    bool available() const { return !m_program.isEmpty(); }
    static const char* const kMissing;

    // Converts all `files` into `format` ("pdf", "xlsx", "png") in `outDir`,
    // in one start of the program (it is slow to start). False when it did
    // not finish or failed; `error` then holds why.
    bool convert(const QStringList& files, const QString& format, const QString& outDir);

    // The program's error output of the last conversion.
    QString error() const { return m_error; }

private:
    TempFolder m_profile;
    QString m_program;
    QString m_error;
};

} // namespace veyl::testing
