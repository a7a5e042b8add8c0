// The office-program runner over stand-in programs (shell scripts taking the
// program's arguments: ... --convert-to <format> --outdir <folder> <files>):
// a conversion that hangs is ended with everything it started, a failing exit
// code and a missing result fail with what the program said, and the
// program's temporary files go into the runner's own folder.
#include "office_program.h"
#include "temp_folder.h"
#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <signal.h>

namespace veyl::testing {
namespace {

// A stand-in program running `body` with $FORMAT, $OUT and $1... the files.
QString standIn(const TempFolder& folder, const char* body)
{
    const QString path = folder.file(QStringLiteral("office.sh"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nFORMAT=$5\nOUT=$7\nshift 7\n");
    script.write(body);
    script.write("\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString input(const TempFolder& folder)
{
    const QString path = folder.file(QStringLiteral("mappe.v1.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

// Gone or only waiting to be reaped.
bool processEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) == "Z";
}

struct RunnerCase {
    const char* name;
    const char* body;
    bool converted;
    const char* errorPart;
};

class OfficeProgramRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(OfficeProgramRunner, judges_exit_code_and_result)
{
    const RunnerCase& c = GetParam();
    TempFolder folder;
    OfficeProgram office(standIn(folder, c.body));
    const QString out = folder.file(QStringLiteral("out"));
    QDir().mkpath(out);
    // A result left from before proves nothing about this conversion.
    QFile old(out + QStringLiteral("/mappe.v1.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();

    EXPECT_EQ(office.convert({input(folder)}, QStringLiteral("pdf:calc_pdf_Export"), out), c.converted)
        << office.error().toStdString();
    EXPECT_TRUE(office.error().contains(QString::fromLatin1(c.errorPart))) << office.error().toStdString();
    if (!c.converted) {
        EXPECT_TRUE(office.error().contains(QStringLiteral("Error: "))) << "what the program said";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfficeProgramRunner,
    ::testing::Values(
        RunnerCase{"writes_the_result", R"(for f in "$@"; do b=$(basename "$f" .xlsx); echo pdf > "$OUT/$b.pdf"; done
echo "convert $1" >&2)", true, "convert "},
        RunnerCase{"failing_exit_code", "echo 'Error: source file could not be loaded' >&2\nexit 3", false,
                   "exit code 3"},
        RunnerCase{"exit_zero_without_result", "echo 'Error: no export filter' >&2\nexit 0", false, "wrote no"},
        RunnerCase{"empty_result", R"(: > "$OUT/mappe.v1.pdf"
echo 'Error: disk full' >&2)", false, "mappe.v1.pdf"}),
    [](const ::testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

TEST(OfficeProgramRunnerTimeout, a_hanging_conversion_is_ended_with_all_it_started)
{
    TempFolder folder;
    const QString pidFile = folder.file(QStringLiteral("child.pid"));
    const QByteArray body = "sleep 120 &\necho $! > '" + pidFile.toUtf8() + "'\necho started >&2\nwait";
    OfficeProgram office(standIn(folder, body.constData()));
    office.setTimeout(std::chrono::milliseconds(1500));

    EXPECT_FALSE(office.convert({input(folder)}, QStringLiteral("pdf"), folder.file(QStringLiteral("out"))));
    EXPECT_TRUE(office.error().contains(QStringLiteral("did not finish"))) << office.error().toStdString();
    EXPECT_TRUE(office.error().contains(QStringLiteral("started"))) << office.error().toStdString();
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 child = pid.readAll().trimmed().toLongLong();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(waitUntil([&] { return processEnded(child); })) << "the program's own child still runs";
}

TEST(OfficeProgramRunnerFolders, temporary_files_go_into_the_runner_s_own_folder)
{
    TempFolder folder;
    const QString seen = folder.file(QStringLiteral("tmpdir.txt"));
    const QByteArray body = "echo \"$TMPDIR\" > '" + seen.toUtf8() +
                            "'\nfor f in \"$@\"; do b=$(basename \"$f\" .xlsx); echo x > \"$OUT/$b.$FORMAT\"; done";
    OfficeProgram office(standIn(folder, body.constData()));
    OfficeProgram other(standIn(folder, body.constData()));

    ASSERT_TRUE(office.convert({input(folder)}, QStringLiteral("xlsx"), folder.file(QStringLiteral("a"))))
        << office.error().toStdString();
    QFile first(seen);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString used = QString::fromUtf8(first.readAll().trimmed());
    first.close();
    EXPECT_EQ(used, office.temporaryFolder());
    EXPECT_TRUE(QFileInfo(used).isDir());
    EXPECT_NE(office.temporaryFolder(), other.temporaryFolder()) << "parallel runs share no temporary folder";
}

} // namespace
} // namespace veyl::testing
