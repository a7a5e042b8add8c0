#include "admin/sign_in_state.h"

#include "admin/user_admin.h"
#include "release/app_release.h"
#include "value/veyl_value.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

// --- Decoding -------------------------------------------------------------

TEST(AppSignInStateTest, decodes_a_state_and_drops_one_of_the_other_application)
{
    const VeylMap map{{"app", "nutzer"},           {"appVersion", " 2.1 "},       {"appBuild", 1042.9},
                      {"platform", "windows"},     {"osVersion", "11"},           {"deviceModel", ""},
                      {"deviceKind", "physical"},  {"lastSignInAt", "2024-05-01T08:15:42Z"},
                      {"lastOpenedOn", "2024-05-02"}};
    const std::optional<AppSignInState> state = AppSignInState::fromResponse(VeylAppId::nutzer, map);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->versionName, QStringLiteral("2.1"));
    EXPECT_EQ(state->buildNumber, 1042);
    EXPECT_EQ(state->platform, SignInPlatform::windows);
    EXPECT_EQ(state->deviceKind, DeviceKind::physical);
    // Berlin summer time, cut to the minute.
    EXPECT_EQ(state->lastSignInAt, DateTime::local(2024, 5, 1, 10, 15));
    EXPECT_EQ(state->lastOpenedOn, QDate(2024, 5, 2));
    EXPECT_FALSE(AppSignInState::fromResponse(VeylAppId::dispo, map));
    EXPECT_FALSE(AppSignInState::fromResponse(VeylAppId::nutzer, VeylValue("kein Objekt")));
}

TEST(AppSignInStateTest, unusable_builds_and_dates_give_nothing)
{
    for (const VeylValue& build : {VeylValue(0), VeylValue(-5), VeylValue("12"), VeylValue(std::numeric_limits<double>::infinity())})
        EXPECT_EQ(AppSignInState::fromResponse(VeylAppId::nutzer, VeylMap{{"appBuild", build}})->buildNumber, 0);
    for (const char* date : {"2024-13-01", "2024-1-05", "2024-02-30"})
        EXPECT_FALSE(AppSignInState::fromResponse(VeylAppId::nutzer, VeylMap{{"lastOpenedOn", date}})->lastOpenedOn) << date;
}

struct OutdatedCase {
    const char* name;
    const char* version;
    qint64 build;
    bool outdated;
};

const OutdatedCase kOutdated[] = {
    {"lower_name", "2.0", 9999, true},
    {"higher_name", "2.2", 1, false},
    {"equal_name_higher_digits", "2.1", 2005, false},
    {"equal_name_lower_digits", "2.1", 2003, true},
    {"build_zero_never", "2.1", 0, false},
    {"incomparable_lower_digits", "neu", 3, true},
};

class OutdatedTest : public ::testing::TestWithParam<OutdatedCase> {};

TEST_P(OutdatedTest, against_release_2_1_with_code_3004)
{
    const AppRelease release{"2.1", 3004, "app_releases/x.apk", QString(64, u'a'), ""};
    AppSignInState state;
    state.versionName = QString::fromLatin1(GetParam().version);
    state.buildNumber = GetParam().build;
    EXPECT_EQ(state.isOutdated(&release), GetParam().outdated);
    EXPECT_FALSE(state.isOutdated(nullptr));
}

INSTANTIATE_TEST_SUITE_P(cases, OutdatedTest, ::testing::ValuesIn(kOutdated), testing::RowName());

TEST(SignInOverviewTest, reads_accounts_and_skips_unusable_entries)
{
    EXPECT_TRUE(signInOverviewFromResponse({{"konten", VeylList{}}}).isEmpty());
    const VeylMap answer{{"konten",
                          VeylMap{{"", VeylMap{}},
                                  {"text", "kein Objekt"},
                                  {"u1", VeylMap{{"auth", VeylMap{{"disabled", true}, {"lastActiveOn", "2024-05-01"}}},
                                                 {"apps", VeylMap{{"nutzer", VeylMap{{"lastOpenedOn", "2024-05-03"}}},
                                                                  {"dispo", "kaputt"}}}}},
                                  {"u2", VeylMap{{"auth", "kaputt"}}}}}};
    const SignInOverview overview = signInOverviewFromResponse(answer);
    EXPECT_EQ(overview.keys(), (QStringList{"u1", "u2"}));
    EXPECT_TRUE(overview["u1"].auth->disabled);
    EXPECT_EQ(overview["u1"].apps.keys(), (QList<VeylAppId>{VeylAppId::nutzer}));
    EXPECT_EQ(overview["u1"].lastActivity(), QDate(2024, 5, 3));
    EXPECT_FALSE(overview["u2"].auth);
    EXPECT_FALSE(overview["u2"].lastSignIn());
}

TEST(SignInReportTest, payload_is_cleaned_and_bounded)
{
    SignInReport report{VeylAppId::nutzer, QString(40, u'9'), 3000000000, SignInDevice::windows(22631)};
    VeylMap payload = report.toPayload();
    EXPECT_EQ(payload.keys(), (QStringList{"app", "appVersion", "appBuild", "platform", "osVersion", "deviceModel", "deviceKind"}));
    EXPECT_EQ(payload.value(u"appVersion").toText(), QString(32, u'9'));
    EXPECT_EQ(payload.value(u"appBuild").toInt(), 0);
    EXPECT_EQ(payload.value(u"osVersion").toText(), QStringLiteral("11"));
    EXPECT_EQ(payload.value(u"deviceKind").toText(), QStringLiteral("unknown"));
    report.versionName = QStringLiteral(" 1.2\n3 ");
    report.buildNumber = -1;
    payload = report.toPayload();
    EXPECT_EQ(payload.value(u"appVersion").toText(), QStringLiteral("1.23"));
    EXPECT_EQ(payload.value(u"appBuild").toInt(), 0);
    EXPECT_EQ(SignInDevice::windows(19045).osVersion, QStringLiteral("10"));
    EXPECT_EQ(SignInDevice::windows(22000).osVersion, QStringLiteral("11"));
}

// --- Repository -------------------------------------------------------------

class RecordingSource final : public VeylSignInOverviewSource {
public:
    QList<QStringList> calls;
    bool fail = false;
    QCoro::Task<SignInOverview> load(QStringList uids) override
    {
        calls.append(uids);
        if (fail)
            throw StateError(QStringLiteral("kaputt"));
        co_return SignInOverview{{uids.first(), AccountSignIn{}}};
    }
};

UserAccount account(QString uid)
{
    UserAccount a;
    a.uid = std::move(uid);
    return a;
}

TEST(SignInOverviewRepositoryTest, asks_only_for_usable_ids_of_an_owner)
{
    RecordingSource source;
    const FixedSession owner(sessionOf("t1", "boss", {VeylRole::owner}));
    const SignInOverviewRepository repository(owner, &source, nullptr);
    EXPECT_TRUE(runTask(repository.forAccounts({account(QString(129, u'a')), account(".."), account("a/b")})).isEmpty());
    EXPECT_TRUE(source.calls.isEmpty());
    runTask(repository.forAccounts({account("u1"), account(".."), account("u2"), account("u1"), account(QString(128, u'a'))}));
    EXPECT_EQ(source.calls, (QList<QStringList>{{"u1", "u2", QString(128, u'a')}}));

    source.fail = true;
    try {
        runTask(repository.forAccounts({account("u1")}));
        FAIL();
    } catch (const SignInOverviewException& e) {
        EXPECT_EQ(e.failure(), SignInOverviewFailure::server);
        EXPECT_EQ(e.message(), QStringLiteral("SignInOverviewException(server)"));
    }
}

TEST(SignInOverviewRepositoryTest, refuses_non_owners_and_a_missing_source_before_any_call)
{
    RecordingSource source;
    const FixedSession admin(sessionOf("t1", "a", {VeylRole::admin}));
    const FixedSession owner(sessionOf("t1", "boss", {VeylRole::owner}));
    const auto failureOf = [](const SignInOverviewRepository& repository) {
        try {
            runTask(repository.forAccounts({account("u1")}));
        } catch (const SignInOverviewException& e) {
            return e.failure();
        }
        return SignInOverviewFailure::server;
    };
    EXPECT_EQ(failureOf(SignInOverviewRepository(admin, &source, nullptr)), SignInOverviewFailure::notOwner);
    EXPECT_EQ(failureOf(SignInOverviewRepository(owner, nullptr, nullptr)), SignInOverviewFailure::unavailable);
    EXPECT_TRUE(source.calls.isEmpty());
}

class SignInObjectionTest : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(SignInObjectionTest, permits_a_report_only_for_an_existing_document_without_objection)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("users"), QStringLiteral("ja"), {{"tenantId", "t1"}});
    stores->seed(QStringLiteral("users"), QStringLiteral("nein"), {{"tenantId", "t1"}, {"signInReportObjection", true}});
    VeylStore& store = stores->store();
    EXPECT_FALSE(runTask(signInObjectionOf(store, sessionOf("t1", "ja", {VeylRole::user}))));
    EXPECT_TRUE(runTask(signInObjectionOf(store, sessionOf("t1", "nein", {VeylRole::user}))));
    EXPECT_TRUE(runTask(signInObjectionOf(store, sessionOf("t1", "fehlt", {VeylRole::user}))));
    EXPECT_TRUE(runTask(signInObjectionOf(store, std::nullopt)));
}

TEST_P(SignInObjectionTest, latest_releases_leave_out_applications_without_one)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("app_releases"), QStringLiteral("dispo"),
                 {{"versionName", "3.0"}, {"versionCode", 3000}, {"storagePath", "app_releases/dispo/3.apk"},
                  {"sha256", QString(64, u'b')}, {"sizeBytes", 10}});
    const FixedSession owner(sessionOf("t1", "boss", {VeylRole::owner}));
    const QMap<VeylAppId, AppRelease> releases
        = runTask(SignInOverviewRepository(owner, nullptr, &stores->store()).latestReleases());
    EXPECT_EQ(releases.keys(), (QList<VeylAppId>{VeylAppId::dispo}));
    const FixedSession nobody(std::nullopt);
    EXPECT_TRUE(runTask(SignInOverviewRepository(nobody, nullptr, &stores->store()).latestReleases()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, SignInObjectionTest, ::testing::ValuesIn(testing::kStoreKinds), testing::storeKindName);

} // namespace
} // namespace veyl
