#pragma once

#include "temp_folder.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace veyl::testing {

// The office program (LibreOffice) run headless for tests that open what we
// write in it. Each instance has a folder of its own holding the profile and
// the temporary folder the program writes to, so parallel test runs share
// neither; the profile recalculates every workbook on loading: a converted
// workbook holds the program's own results of our formulas.
class OfficeProgram {
public:
    // The time one conversion may take before it is ended.
    static constexpr std::chrono::seconds kStandardTimeout{300};

    OfficeProgram();
    // Runs `program` instead of the installed one (a stand-in for the
    // runner's own tests).
    explicit OfficeProgram(const QString& program);

    // False when the program is not installed; tests then skip with
    // `kMissing`.
    bool available() const { return !m_program.isEmpty(); }
    static const char* const kMissing;

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Converts all `files` into `format` ("pdf", "xlsx", "png", or with a
    // filter: "xlsx:Calc MS Excel 2007 XML") in `outDir`, in one start of
    // the program (it is slow to start). False when it failed, ended with
    // another exit code than 0, left one of the converted files missing or
    // empty, or did not finish in time (then it is ended with all it
    // started); `error` then says which and holds the program's output.
    bool convert(const QStringList& files, const QString& format, const QString& outDir);

    // The program's error output of the last conversion; why it failed when
    // it did.
    QString error() const { return m_error; }

    // The folder the program's temporary files go to.
    QString temporaryFolder() const;

private:
    TempFolder m_folder;
    QString m_program;
    QString m_error;
    std::chrono::milliseconds m_timeout = kStandardTimeout;
};

} // namespace veyl::testing
