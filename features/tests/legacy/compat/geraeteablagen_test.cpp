#include "legacy/compat/geraeteablagen.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "prefs/preferences.h"
#include "errors/errors.h"
#include "privacy/sign_out_cleanup.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class GeraeteablagenTest : public ::testing::Test {
protected:
    prefs::MemoryPreferences prefs;
    veyl::testing::TempFolder temp;
    veyl::testing::TempFolder documents;
    veyl::testing::TempFolder outside;
    QStringList shrunk;
    QStringList uploads;
    QStringList removeFailsFor;

    Geraeteablagen::Hooks hooks()
    {
        Geraeteablagen::Hooks h;
        h.vorDemAbmelden = [this](std::optional<VeylSession> session) -> QCoro::Task<void> {
            uploads.append(session ? session->user().value() : QStringLiteral("-"));
            co_return;
        };
        h.keepOnlyPending = [this](QString key) -> QCoro::Task<void> {
            shrunk.append(key);
            if (key.endsWith(QStringLiteral("fahrzeuge")))
                throw StateError(QStringLiteral("gestoert"));
            co_return;
        };
        h.zwischenspeicher = [this] { return std::optional<QString>(temp.path()); };
        h.dokumente = [this] { return std::optional<QString>(documents.path()); };
        h.removeEntry = [this](const QString& path) {
            if (removeFailsFor.contains(QFileInfo(path).fileName()))
                throw StateError(QStringLiteral("in Benutzung"));
            Geraeteablagen::removeEntryWithoutFollowingLinks(path);
        };
        return h;
    }
};

TEST_F(GeraeteablagenTest, keeps_device_settings_and_pending_work_of_every_user)
{
    prefs.setText(QStringLiteral("veylMenu.t1.u1"), QStringLiteral("{}"));
    prefs.setText(QStringLiteral("veyl_login_email_v1"), QStringLiteral("a@b.de"));
    prefs.setInt(QStringLiteral("veyl_error_reports_day"), 3);
    prefs.setText(QStringLiteral("evu_lokal_v1.t1.u1"), QStringLiteral("[]"));
    prefs.setTextList(QStringLiteral("history_avv_u1"), {QStringLiteral("{}")});
    // u1 has a pending trip; u2 (another user of the device) a pending deletion.
    prefs.setText(QStringLiteral("fahrtenbuch.t1.u1.fahrten"), QStringLiteral("[...]"));
    prefs.setTextList(QStringLiteral("fahrtenbuch.t1.u1.fahrten.offen"), {QStringLiteral("f1")});
    prefs.setText(QStringLiteral("fahrtenbuch.t1.u1.fahrten.status"), QStringLiteral("ok"));
    prefs.setText(QStringLiteral("fahrtenbuch.t1.u1.fahrten.freigabe"), QStringLiteral("x"));
    prefs.setTextList(QStringLiteral("fahrtenbuch.t1.u1.fahrzeuge.offen"), {});
    prefs.setTextList(QStringLiteral("fahrtenbuch.t2.u2.fuhrpark.geloescht"), {QStringLiteral("m1")});
    prefs.setText(QStringLiteral("fahrtenbuch.t2.u2.fuhrpark"), QStringLiteral("[...]"));
    // Only empty lists: nothing of u3 is pending.
    prefs.setTextList(QStringLiteral("fahrtenbuch.t3.u3.fahrten.offen"), {});
    prefs.setText(QStringLiteral("fahrtenbuch.t3.u3.fahrten"), QStringLiteral("[...]"));
    prefs.setTextList(QStringLiteral("kenntnisnahme_ausgang.t1.u2"), {QStringLiteral("regulation|r1|3")});
    prefs.setTextList(QStringLiteral("kenntnisnahme_ausgang.t1.u3"), {});

    Geraeteablagen cleanup(prefs, hooks());
    runTask(cleanup.beimAbmelden(sessionOf("t1", "u1", {VeylRole::driver})));

    EXPECT_EQ(uploads, QStringList{QStringLiteral("u1")});
    EXPECT_EQ(shrunk, (QStringList{QStringLiteral("fahrtenbuch.t1.u1.fahrten"), QStringLiteral("fahrtenbuch.t1.u1.fahrzeuge"),
                                   QStringLiteral("fahrtenbuch.t1.u1.fuhrpark"), QStringLiteral("fahrtenbuch.t2.u2.fahrten"),
                                   QStringLiteral("fahrtenbuch.t2.u2.fahrzeuge"), QStringLiteral("fahrtenbuch.t2.u2.fuhrpark")}));
    QStringList left = prefs.keys();
    left.sort();
    EXPECT_EQ(left, (QStringList{
                        QStringLiteral("fahrtenbuch.t1.u1.fahrten"),
                        QStringLiteral("fahrtenbuch.t1.u1.fahrten.offen"),
                        QStringLiteral("fahrtenbuch.t1.u1.fahrten.status"),
                        QStringLiteral("fahrtenbuch.t1.u1.fahrzeuge.offen"),
                        QStringLiteral("fahrtenbuch.t2.u2.fuhrpark"),
                        QStringLiteral("fahrtenbuch.t2.u2.fuhrpark.geloescht"),
                        QStringLiteral("kenntnisnahme_ausgang.t1.u2"),
                        QStringLiteral("veylMenu.t1.u1"),
                        QStringLiteral("veyl_error_reports_day"),
                        QStringLiteral("veyl_login_email_v1"),
                    }));
}

TEST_F(GeraeteablagenTest, empties_the_temporary_folder_without_following_links)
{
    const QString folder = ensureVeylTemporaryDirectoryIn(temp.path());
    writeFile(folder + QStringLiteral("/etikett.pdf"));
    writeFile(folder + QStringLiteral("/entwurf/anhang.eml"));
    writeFile(folder + QStringLiteral("/offen.pdf"));
    writeFile(outside.file(QStringLiteral("fremd.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), folder + QStringLiteral("/verweis")));
    writeFile(documents.file(QStringLiteral("avv_evu_user.json")));
    writeFile(documents.file(QStringLiteral("avv_evu_user.t1.u1.json")));
    removeFailsFor = {QStringLiteral("offen.pdf")};

    Geraeteablagen cleanup(prefs, hooks());
    runTask(cleanup.beimAbmelden(sessionOf("t1", "u1", {VeylRole::driver})));

    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("offen.pdf")});
    EXPECT_TRUE(QFile::exists(outside.file(QStringLiteral("fremd.txt"))));
    EXPECT_FALSE(QFile::exists(documents.file(QStringLiteral("avv_evu_user.json"))));
    EXPECT_TRUE(QFile::exists(documents.file(QStringLiteral("avv_evu_user.t1.u1.json"))));
}

TEST_F(GeraeteablagenTest, a_temporary_folder_that_is_a_link_is_left_alone)
{
    writeFile(outside.file(QStringLiteral("fremd.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), veylTemporaryDirectoryIn(temp.path())));
    Geraeteablagen cleanup(prefs, hooks());
    runTask(cleanup.beimAbmelden(sessionOf("t1", "u1", {VeylRole::driver})));
    EXPECT_TRUE(QFile::exists(outside.file(QStringLiteral("fremd.txt"))));
}

TEST_F(GeraeteablagenTest, registered_under_its_name)
{
    static prefs::MemoryPreferences device;
    static Geraeteablagen cleanup(device, {});
    cleanup.registerForSignOut();
    EXPECT_TRUE(VeylSignOutCleanup::names().contains(QStringLiteral("geraeteablagen")));
}

} // namespace

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/legacy_setup.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/search_history_service.h"

#include "data/keeper_directory.h"
#include "store/memory_store.h"

#include "memory_file_store.h"

#include "ai/veyl_ai_gateway.h"
#include "legacy/compat/ruduvuza.h"

namespace {

TEST(LegacyFeatureServicesTest, registers_the_services_and_the_hooks)
{
    veyl::compat::LegacyDi::clear();
    veyl::MemoryStore store;
    veyl::testing::MemoryFileStore files;
    veyl::FixedSession sessions(veyl::testing::sessionOf("t1", "u1", {veyl::VeylRole::driver}));
    veyl::prefs::MemoryPreferences device;
    {
        veyl::compat::LegacyFeatureServices services({&store, &files, &sessions, &device, {}, {}});
        EXPECT_EQ(veyl::compat::LegacyDi::find<veyl::VeylStore>(), &store);
        EXPECT_TRUE(veyl::compat::LegacyDi::find<veyl::compat::VeylPaperPresenter>());
        const auto* keepers = veyl::compat::LegacyDi::find<veyl::data_files::KeeperDirectory>();
        ASSERT_TRUE(keepers);
        EXPECT_GT(keepers->size(), 0);
        EXPECT_TRUE(veyl::VeylSignOutCleanup::names().contains(QStringLiteral("geraeteablagen")));
        device.setTextList(QStringLiteral("history_avv"), {QStringLiteral("Hamm")});
        veyl::testing::runTask(veyl::compat::LegacyFeatureServices::clearLocalSearchHistoryHook()());
        EXPECT_FALSE(device.contains(QStringLiteral("history_avv")));
    }
    EXPECT_FALSE(veyl::compat::LegacyDi::find<veyl::VeylStore>());
    EXPECT_FALSE(veyl::testing::runTask(veyl::compat::LegacyFeatureServices::shareHook()(QByteArray("x"), QStringLiteral("a.zip"))));
    // The registered clean-up no longer reaches the destroyed services.
    veyl::testing::runTask(veyl::VeylSignOutCleanup::run(veyl::testing::sessionOf("t1", "u1", {})));
    veyl::compat::LegacyDi::clear();
}

TEST(LegacyFeatureServicesTest, ai_counts_as_available_only_behind_a_gateway_that_can_answer)
{
    veyl::compat::LegacyDi::clear();
    veyl::FixedSession sessions(veyl::testing::sessionOf("t1", "u1", {veyl::VeylRole::driver}));
    veyl::UnavailableAiGateway unavailable;
    {
        veyl::compat::LegacyFeatureServices services({nullptr, nullptr, &sessions, nullptr, &unavailable, {}, {}});
        EXPECT_FALSE(veyl::compat::Ruduvuza().kiVerfuegbar());
    }
    struct Answering final : veyl::VeylAiGateway {
        QCoro::Task<QString> generate(veyl::VeylAiRequest) override { co_return QStringLiteral("ok"); }
    } answering;
    {
        veyl::compat::LegacyFeatureServices services({nullptr, nullptr, &sessions, nullptr, &answering, {}, {}});
        EXPECT_TRUE(veyl::compat::Ruduvuza().kiVerfuegbar());
    }
    EXPECT_FALSE(veyl::compat::Ruduvuza().kiVerfuegbar());
    veyl::compat::LegacyDi::clear();
}

} // namespace
