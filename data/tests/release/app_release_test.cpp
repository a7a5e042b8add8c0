#include "release/app_release.h"

#include "collection/veyl_collections.h"
#include "value/veyl_value.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;

VeylMap releaseMap()
{
    return {{"versionName", " 2.4.1 "}, {"versionCode", 2041}, {"storagePath", "app_releases/nutzer/2.4.1.apk"},
            {"sha256", QString(64, u'a')}, {"sizeBytes", 1000}, {"notes", "  Neu  "}};
}

VeylMap with(VeylMap map, const char* key, VeylValue value)
{
    map.insert(QString::fromLatin1(key), std::move(value));
    return map;
}

TEST(AppReleaseTest, reads_a_valid_record)
{
    const std::optional<AppRelease> release = AppRelease::tryParse(releaseMap());
    ASSERT_TRUE(release);
    EXPECT_EQ(release->versionName, QStringLiteral("2.4.1"));
    EXPECT_EQ(release->versionCode, 2041);
    EXPECT_EQ(release->notes, QStringLiteral("Neu"));
    VeylMap withoutNotes = releaseMap();
    withoutNotes.insert(QStringLiteral("notes"), VeylValue());
    EXPECT_EQ(AppRelease::tryParse(withoutNotes)->notes, QString());
    EXPECT_FALSE(AppRelease::tryParse(nullptr));
}

TEST(AppReleaseTest, refuses_records_that_break_a_rule)
{
    const VeylMap broken[] = {
        with(releaseMap(), "storagePath", "app_releases/../geheim.apk"),
        with(releaseMap(), "storagePath", "andere/nutzer.apk"),
        with(releaseMap(), "sha256", QString(64, u'A')),
        with(releaseMap(), "sha256", QString(63, u'a')),
        with(releaseMap(), "versionName", "   "),
        with(releaseMap(), "versionCode", 0),
        with(releaseMap(), "sizeBytes", "1000"),
    };
    for (const VeylMap& map : broken)
        EXPECT_FALSE(AppRelease::tryParse(map));
}

struct VersionCase {
    const char* name;
    const char* a;
    const char* b;
    std::optional<int> expected;
};

const VersionCase kNames[] = {
    {"trailing_zero_equal", "1.2", "1.2.0", 0},
    {"ten_after_nine", "1.10", "1.9", 1},
    {"suffix_ignored", "2.0-beta", "2.0", 0},
    {"older", "1.9.9", "2", -1},
    {"letters_only", "neu", "1.0", std::nullopt},
    {"piece_too_large", "99999999999999999999", "1", std::nullopt},
};

class VersionNameTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNameTest, compares_the_leading_numbers)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(AppRelease::compareVersionNames(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, VersionNameTest, ::testing::ValuesIn(kNames), testing::RowName());

TEST(AppVersionTest, the_build_decides_between_equal_or_incomparable_names)
{
    EXPECT_TRUE((AppVersion{"1.2", 5}).isOlderThan(AppVersion{"1.2.0", 7}));
    EXPECT_TRUE((AppVersion{"neu", 5}).isOlderThan(AppVersion{"1.0", 7}));
    EXPECT_FALSE((AppVersion{"1.10", 1}).isOlderThan(AppVersion{"1.9", 700}));
    EXPECT_EQ(AppVersion::fromPackageInfo(QStringLiteral(" 1.4 "), QStringLiteral(" 17 ")), (AppVersion{"1.4", 17}));
    EXPECT_EQ(AppVersion::fromPackageInfo(QStringLiteral("1.4"), QStringLiteral("12a")).build, 0);
    EXPECT_EQ((AppVersion{"1.4", 17}).textForm(), QStringLiteral("1.4+17"));
}

class AppReleaseRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(AppReleaseRepositoryTest, reads_the_latest_release_or_nothing)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("app_releases"), QStringLiteral("nutzer"), releaseMap());
    stores->seed(QStringLiteral("app_releases"), QStringLiteral("dispo"), with(releaseMap(), "sha256", "kaputt"));
    const AppReleaseRepository repository(stores->store());
    const VeylSession session = testing::sessionOf("t1", "u1", {VeylRole::user});
    EXPECT_EQ(runTask(repository.latest(QStringLiteral("nutzer"), session))->versionCode, 2041);
    EXPECT_FALSE(runTask(repository.latest(QStringLiteral("dispo"), session)));
    EXPECT_FALSE(runTask(repository.latest(QStringLiteral("fehlt"), session)));
}

TEST_P(AppReleaseRepositoryTest, reads_the_windows_installer_only_in_its_form)
{
    const auto stores = GetParam().make();
    const VeylMap installer{{"versionName", " 2.4.1 "}, {"build", 2041}, {"storagePath", "app_releases/nutzer/windows/Setup-2.4.1.exe"},
                            {"sha256", QString(64, u'b')}, {"sizeBytes", 5000}};
    stores->seed(QStringLiteral("app_releases"), QStringLiteral("nutzer"), with(releaseMap(), "windows", installer));
    stores->seed(QStringLiteral("app_releases"), QStringLiteral("dispo"),
                 with(releaseMap(), "windows", with(installer, "storagePath", "app_releases/dispo/windows/../x.exe")));
    const AppReleaseRepository repository(stores->store());
    const VeylSession session = testing::sessionOf("t1", "u1", {VeylRole::user});
    const auto windows = runTask(repository.latestWindows(QStringLiteral("nutzer"), session));
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->versionName, QStringLiteral("2.4.1"));
    EXPECT_EQ(windows->sizeBytes, 5000);
    EXPECT_FALSE(runTask(repository.latestWindows(QStringLiteral("dispo"), session)));
    EXPECT_FALSE(WindowsAppRelease::tryParse(&installer, QStringLiteral("Nutzer")));
    EXPECT_FALSE(WindowsAppRelease::tryParse(&static_cast<const VeylMap&>(with(installer, "sizeBytes", 1073741825)),
                                             QStringLiteral("nutzer")));
}

INSTANTIATE_TEST_SUITE_P(Stores, AppReleaseRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl
