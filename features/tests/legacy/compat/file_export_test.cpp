#include "legacy/compat/file_export_service.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_system_error.h"
#include "legacy/compat/veyl_temp_folder.h"
#include "legacy/compat/zettel_ausgabe.h"

#include "compat_test_support.h"

#include "file_modes.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// ---- names and fields ----------------------------------------------------------

TEST(ExportNames, extension_of_a_name)
{
    EXPECT_EQ(FileExportService::endungVon(QStringLiteral("bericht.PDF")), QStringLiteral("pdf"));
    EXPECT_FALSE(FileExportService::endungVon(QStringLiteral(".pdf")));
    EXPECT_FALSE(FileExportService::endungVon(QStringLiteral("bericht.")));
    EXPECT_FALSE(FileExportService::endungVon(QStringLiteral("bericht")));
    EXPECT_FALSE(FileExportService::endungVon(QStringLiteral("daten.backup1")));
    EXPECT_FALSE(FileExportService::endungVon(QStringLiteral("archiv.7z")));
    EXPECT_EQ(FileExportService::mitEndung(QStringLiteral("Bericht.PDF"), QStringLiteral("pdf")), QStringLiteral("Bericht.PDF"));
    EXPECT_EQ(FileExportService::mitEndung(QStringLiteral("Bericht"), QStringLiteral("pdf")), QStringLiteral("Bericht.pdf"));
    EXPECT_EQ(FileExportService::mitEndung(QStringLiteral("Bericht"), std::nullopt), QStringLiteral("Bericht"));
}

TEST(ExportNames, free_name_counts_up_from_two)
{
    const veyl::testing::TempFolder folder;
    const QString list = folder.file(QStringLiteral("Liste.csv"));
    EXPECT_EQ(FileExportService::freierName(list), folder.file(QStringLiteral("Liste (2).csv")));
    touch(folder.file(QStringLiteral("Liste (2).csv")));
    EXPECT_EQ(FileExportService::freierName(list), folder.file(QStringLiteral("Liste (3).csv")));
    // A point only at the start of the name counts as no ending.
    EXPECT_EQ(FileExportService::freierName(QStringLiteral(".profil")), QStringLiteral(".profil (2)"));
    for (int n = 2; n <= 99; ++n)
        touch(folder.file(QStringLiteral("Voll (%1).txt").arg(n)));
    EXPECT_FALSE(FileExportService::freierName(folder.file(QStringLiteral("Voll.txt"))));
}

TEST(ExportFields, csv_fields_and_numbers)
{
    EXPECT_EQ(FileExportService::feld(std::nullopt), QString());
    EXPECT_EQ(FileExportService::feld(QStringLiteral("=SUMME(A1)")), QStringLiteral("'=SUMME(A1)"));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("+49")), QStringLiteral("'+49"));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("-12,5")), QStringLiteral("'-12,5"));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("@x")), QStringLiteral("'@x"));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("\tx")), QStringLiteral("'\tx"));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("\rx")), QStringLiteral("\"'\rx\""));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("a;b")), QStringLiteral("\"a;b\""));
    EXPECT_EQ(FileExportService::feld(QStringLiteral("Zug \"47\"")), QStringLiteral("\"Zug \"\"47\"\"\""));
    EXPECT_EQ(FileExportService::zahl(3.14159), QStringLiteral("3,14"));
    EXPECT_EQ(FileExportService::zahl(2.6, 0), QStringLiteral("3"));
    EXPECT_EQ(FileExportService::zahl(1234.5), QStringLiteral("1234,50"));
}

// ---- delivery ------------------------------------------------------------------

class DeliveryTest : public ::testing::Test {
protected:
    veyl::testing::TempFolder folder;
    veyl::testing::ScriptedExportUi ui;
    QWidget page;
    int writes = 0;
    int failCode = 0;
    int failTimes = 0;

    FileExportService service()
    {
        return FileExportService(ui, [this](const QString& path, const QByteArray& bytes) {
            ++writes;
            if (failTimes > 0) {
                --failTimes;
                throw VeylFileSystemError(QStringLiteral("Datei nicht schreibbar"), path, failCode);
            }
            writeFileReplacing(path, bytes);
        });
    }
};

TEST_F(DeliveryTest, a_locked_target_is_written_again_after_retry)
{
    ui.chosen = folder.file(QStringLiteral("Bericht.pdf"));
    ui.lockedAnswers = {QString::fromLatin1(kGesperrtErneut)};
    failCode = 32;
    failTimes = 1;
    auto exports = service();
    const auto written = runTask(exports.deliverBytes(&page, QByteArray("%PDF"), QStringLiteral("Bericht.pdf")));
    EXPECT_EQ(written, ui.chosen);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ui.asked, QStringList{*ui.chosen});
    EXPECT_EQ(ui.saved, QStringList{*ui.chosen});
    EXPECT_EQ(readAll(*ui.chosen), QByteArray("%PDF"));
    EXPECT_EQ(ui.lastExtension, QStringLiteral("pdf"));
}

TEST_F(DeliveryTest, a_free_name_is_taken_from_the_chosen_path)
{
    ui.chosen = folder.file(QStringLiteral("Bericht.pdf"));
    ui.lockedAnswers = {QString::fromLatin1(kGesperrtNeuerName), QString::fromLatin1(kGesperrtNeuerName)};
    failCode = 13;
    failTimes = 2;
    touch(folder.file(QStringLiteral("Bericht (2).pdf")));
    auto exports = service();
    const auto written = runTask(exports.deliverBytes(&page, QByteArray("x"), QStringLiteral("Bericht.pdf")));
    // The second free name is again counted from the chosen path, not "Bericht (3) (2).pdf".
    EXPECT_EQ(written, folder.file(QStringLiteral("Bericht (3).pdf")));
    EXPECT_EQ(ui.asked.size(), 2);
}

TEST_F(DeliveryTest, cancel_and_other_failures)
{
    ui.chosen = folder.file(QStringLiteral("Bericht.pdf"));
    failCode = 32;
    failTimes = 1;
    auto exports = service();
    EXPECT_FALSE(runTask(exports.deliverBytes(&page, QByteArray("x"), QStringLiteral("Bericht.pdf"))));
    EXPECT_TRUE(ui.saved.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());

    // Not in use but missing: no dialog, the failure is shown.
    failCode = 2;
    failTimes = 1;
    ui.asked.clear();
    EXPECT_FALSE(runTask(exports.deliverBytes(&page, QByteArray("x"), QStringLiteral("Bericht.pdf"))));
    EXPECT_TRUE(ui.asked.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.first().startsWith(QStringLiteral("Export fehlgeschlagen: ")));

    ui.chosen.reset();
    EXPECT_FALSE(runTask(exports.deliverBytes(&page, QByteArray("x"), QStringLiteral("Bericht.pdf"))));
}

TEST_F(DeliveryTest, no_free_name_left_ends_with_a_message)
{
    ui.chosen = folder.file(QStringLiteral("Voll.txt"));
    for (int n = 2; n <= 99; ++n)
        touch(folder.file(QStringLiteral("Voll (%1).txt").arg(n)));
    ui.lockedAnswers = {QString::fromLatin1(kGesperrtNeuerName)};
    failCode = 5;
    failTimes = 1;
    auto exports = service();
    EXPECT_FALSE(runTask(exports.deliverBytes(&page, QByteArray("x"), QStringLiteral("Voll.txt"))));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Kein freier Dateiname gefunden.")});
}

TEST_F(DeliveryTest, a_typed_name_without_ending_does_not_overwrite)
{
    touch(folder.file(QStringLiteral("Bericht.pdf")));
    ui.chosen = folder.file(QStringLiteral("Bericht"));
    auto exports = service();
    EXPECT_EQ(runTask(exports.deliverBytes(&page, QByteArray("neu"), QStringLiteral("Bericht.pdf"))),
              folder.file(QStringLiteral("Bericht (2).pdf")));
    EXPECT_TRUE(readAll(folder.file(QStringLiteral("Bericht.pdf"))).isEmpty());
}

TEST_F(DeliveryTest, csv_gets_the_byte_order_mark)
{
    ui.chosen = folder.file(QStringLiteral("leer.csv"));
    auto exports = service();
    ASSERT_TRUE(runTask(exports.deliverCsv(&page, QString(), QStringLiteral("leer.csv"))));
    EXPECT_EQ(readAll(*ui.chosen), QByteArray("\xEF\xBB\xBF", 3));
    ui.chosen = folder.file(QStringLiteral("a.csv"));
    ASSERT_TRUE(runTask(exports.deliverCsv(&page, QStringLiteral("Ä;1"), QStringLiteral("a.csv"))));
    EXPECT_EQ(readAll(*ui.chosen), QByteArray("\xEF\xBB\xBF\xC3\x84;1"));
}

// ---- the temporary folder --------------------------------------------------------

TEST(TemporaryFolder, private_per_user_folder)
{
    const veyl::testing::TempFolder base;
    const veyl::testing::UmaskScope umask(0);
    const QString folder = ensureVeylTemporaryDirectoryIn(base.path());
    EXPECT_EQ(folder, QDir(base.path()).filePath(QStringLiteral("zqk_veyl-%1").arg(::geteuid())));
    EXPECT_EQ(veyl::testing::modeOf(folder), 0700);
    // Opened up by someone: closed again before use.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther);
    ensureVeylTemporaryDirectoryIn(base.path());
    EXPECT_EQ(veyl::testing::modeOf(folder), 0700);
}

TEST(TemporaryFolder, a_link_or_a_file_in_its_place_is_refused)
{
    const veyl::testing::TempFolder base;
    const veyl::testing::TempFolder elsewhere;
    const QString path = veylTemporaryDirectoryIn(base.path());
    ASSERT_TRUE(QFile::link(elsewhere.path(), path));
    try {
        ensureVeylTemporaryDirectoryIn(base.path());
        FAIL() << "a link was used";
    } catch (const VeylFileSystemError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("App-Zwischenspeicher ist eine Verknuepfung")));
        EXPECT_EQ(e.path(), path);
    }
    QFile::remove(path);
    touch(path);
    EXPECT_THROW(ensureVeylTemporaryDirectoryIn(base.path()), VeylFileSystemError);
}

TEST(TemporaryFolder, replacing_write_leaves_no_half_file)
{
    const veyl::testing::TempFolder folder;
    const QString target = folder.file(QStringLiteral("a.txt"));
    writeFileReplacing(target, QByteArray("eins"));
    writeFileReplacing(target, QByteArray("zwei"));
    EXPECT_EQ(readAll(target), QByteArray("zwei"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    try {
        writeFileReplacing(folder.file(QStringLiteral("fehlt/a.txt")), QByteArray("x"));
        FAIL() << "wrote into a missing folder";
    } catch (const VeylFileSystemError& e) {
        EXPECT_EQ(e.osCode(), ENOENT);
    }
}

// ---- label output ------------------------------------------------------------------

class LabelOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylUrlOpener>(&opener);
    }
    void TearDown() override { LegacyDi::clear(); }
    veyl::testing::TempDirScope temp;
    veyl::testing::RecordingOpener opener;
    veyl::testing::FakePresenter presenter;
};

TEST_F(LabelOutputTest, nothing_printed_opens_the_temporary_file)
{
    LegacyDi::registerSingleton<VeylPaperPresenter>(&presenter);
    runTask(ZettelAusgabe::ausgeben(QByteArray("%PDF-1"), QStringLiteral("Rotzettel_318045")));
    EXPECT_EQ(presenter.presented, QStringList{QStringLiteral("Rotzettel_318045")});
    const QString file = QDir(veylTemporaryDirectoryIn(temp.path())).filePath(QStringLiteral("Rotzettel_318045.pdf"));
    EXPECT_EQ(readAll(file), QByteArray("%PDF-1"));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(), file);
}

TEST_F(LabelOutputTest, printed_or_shared_writes_nothing)
{
    LegacyDi::registerSingleton<VeylPaperPresenter>(&presenter);
    presenter.printed = true;
    runTask(ZettelAusgabe::ausgeben(QByteArray("%PDF"), QStringLiteral("A")));
    runTask(ZettelAusgabe::ausgeben(QByteArray("%PDF"), QStringLiteral("B"), true));
    EXPECT_EQ(presenter.presented, QStringList{QStringLiteral("A")});
    EXPECT_EQ(presenter.shared, QStringList{QStringLiteral("B.pdf")});
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_FALSE(QDir(veylTemporaryDirectoryIn(temp.path())).exists());
}

TEST_F(LabelOutputTest, showing_needs_a_presenter_and_drops_the_ending)
{
    EXPECT_FALSE(runTask(ZettelAusgabe::zeigen(QByteArray("%PDF"), QStringLiteral("Protokoll.PDF"))));
    LegacyDi::registerSingleton<VeylPaperPresenter>(&presenter);
    presenter.printed = true;
    EXPECT_TRUE(runTask(ZettelAusgabe::zeigen(QByteArray("%PDF"), QStringLiteral("Protokoll.PDF"))));
    EXPECT_EQ(presenter.presented, QStringList{QStringLiteral("Protokoll")});
}

TEST_F(LabelOutputTest, the_allow_list_decides_what_opens)
{
    EXPECT_TRUE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("a.PDF")));
    EXPECT_TRUE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("/x/y/foto.jpeg")));
    EXPECT_FALSE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("setup.exe")));
    EXPECT_FALSE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("start.sh")));
    EXPECT_FALSE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("seite.html")));
    EXPECT_FALSE(VeylFileOpening::mayOpenWithDefaultProgram(QStringLiteral("ohne_endung")));
    EXPECT_FALSE(VeylFileOpening::openWithDefaultProgram(QStringLiteral("/tmp/x.desktop")));
    EXPECT_TRUE(opener.opened.isEmpty());
}

} // namespace

namespace {

TEST(TemporaryFolder, names_from_outside_never_leave_the_folder)
{
    const veyl::testing::TempDirScope temp;
    const QString path = writeTemporaryFile(QStringLiteral("../../etc/Anhang 12.pdf"), QByteArray("x"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), veylTemporaryDirectoryIn(temp.path()));
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("._._etc_Anhang_12.pdf"));
}

} // namespace
