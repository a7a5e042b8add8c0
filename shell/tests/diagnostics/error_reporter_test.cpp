#include "diagnostics/error_report_sanitizer.h"
#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"

#include "collection/veyl_collections.h"
#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QTimer>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

// The reporter with a fake delivery, a fixed clock and a switchable network.
class ErrorReporterTest : public ::testing::Test {
protected:
    testing::SwitchableSession sessions;
    prefs::MemoryPreferences preferences;
    QList<ErrorReportDraft> delivered;
    bool online = true;
    bool failDelivery = false;
    // Held deliveries wait until release() (or forever).
    bool holdDeliveries = false;
    QTimer release;
    DateTime now = DateTime::local(2024, 3, 31, 1, 30);
    std::unique_ptr<VeylErrorReporter> reporter;

    void SetUp() override { make(); }

    void make()
    {
        VeylErrorReporter::Options options;
        options.appInfo = [] { return VeylErrorReporter::AppInfo{QStringLiteral("1.4.2"), QStringLiteral(" 17 ")}; };
        options.clock = [this] { return now; };
        options.platform = SignInPlatform::windows;
        options.networkProbe = [this]() -> QCoro::Task<bool> { co_return online; };
        options.sendTimeLimit = std::chrono::milliseconds(200);
        auto delivery = [this](ErrorReportDraft draft) -> QCoro::Task<void> {
            if (holdDeliveries)
                co_await qCoro(&release, &QTimer::timeout);
            if (failDelivery)
                throw StateError(QStringLiteral("Leitung weg"));
            delivered.append(draft);
        };
        reporter = std::make_unique<VeylErrorReporter>(delivery, sessions, PreferencesErrorReportStore(preferences), options);
    }

    static VeylCaughtError error(int n) { return {QStringLiteral("veyl::E%1").arg(n), VeylErrorCategory::exception, {}}; }

    bool report(int n) { return runTask(reporter->report(error(n), std::nullopt, ErrorReportSource::uncaught)); }

    void signInAndMarkReady(const char* user = "anna")
    {
        sessions.set(sessionOf("t1", user, {VeylRole::user}));
        reporter->markReady();
        waitUntil([&] { return reporter->inFlight() == 0; });
    }

    QStringList deliveredTypes() const
    {
        QStringList types;
        for (const ErrorReportDraft& d : delivered)
            types.append(d.errorType);
        return types;
    }
};

TEST_F(ErrorReporterTest, error_before_sign_in_waits_and_is_sent_after_mark_ready)
{
    EXPECT_FALSE(report(1));
    EXPECT_EQ(reporter->waitingCount(), 1);
    signInAndMarkReady();
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_EQ(delivered[0].errorType, "veyl::E1");
    EXPECT_EQ(delivered[0].appVersion, "1.4.2");
    EXPECT_EQ(delivered[0].appBuild, 17);
    EXPECT_EQ(delivered[0].platform, SignInPlatform::windows);
    EXPECT_EQ(reporter->waitingCount(), 0);
}

TEST_F(ErrorReporterTest, sixth_error_before_sign_in_is_dropped_the_five_go_in_order)
{
    for (int i = 1; i <= 6; ++i)
        report(i);
    EXPECT_EQ(reporter->waitingCount(), 5);
    signInAndMarkReady();
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 5; }));
    EXPECT_EQ(deliveredTypes(), (QStringList{"veyl::E1", "veyl::E2", "veyl::E3", "veyl::E4", "veyl::E5"}));
}

TEST_F(ErrorReporterTest, one_report_per_error_a_day_and_one_more_the_next_day)
{
    signInAndMarkReady();
    EXPECT_TRUE(report(1));
    EXPECT_FALSE(report(1));
    now = DateTime::local(2024, 4, 1, 0, 5);
    EXPECT_TRUE(report(1));
    EXPECT_EQ(delivered.size(), 2);
}

TEST_F(ErrorReporterTest, twenty_first_distinct_error_of_a_day_is_not_sent)
{
    signInAndMarkReady();
    PreferencesErrorReportStore store(preferences);
    store.saveSent({{QStringLiteral("old"), QStringLiteral("20240330")}});
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(report(i)) << i;
    EXPECT_FALSE(report(21));
    const VeylSentReports sent = store.sent();
    EXPECT_EQ(sent.size(), 20);
    for (const QString& day : sent)
        EXPECT_EQ(day, "20240331");
}

TEST_F(ErrorReporterTest, offline_holds_five_distinct_drafts_and_sends_them_when_the_network_returns)
{
    signInAndMarkReady();
    online = false;
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(report(i));
    EXPECT_EQ(reporter->heldCount(), 5);
    report(3); // a repeat replaces its draft
    EXPECT_EQ(reporter->heldCount(), 5);
    EXPECT_TRUE(delivered.isEmpty());

    online = true;
    runTask(reporter->networkRestored());
    EXPECT_EQ(deliveredTypes(), (QStringList{"veyl::E1", "veyl::E2", "veyl::E3", "veyl::E4", "veyl::E5"}));
    EXPECT_EQ(reporter->heldCount(), 0);
}

TEST_F(ErrorReporterTest, held_drafts_meet_the_throttle_when_sent)
{
    signInAndMarkReady();
    EXPECT_TRUE(report(1));
    online = false;
    report(1);
    EXPECT_EQ(reporter->heldCount(), 1);
    online = true;
    runTask(reporter->networkRestored());
    EXPECT_EQ(delivered.size(), 1) << "the error was already reported today";
}

TEST_F(ErrorReporterTest, sign_out_clears_what_waited_and_nothing_goes_to_the_next_user)
{
    signInAndMarkReady();
    online = false;
    report(1);
    report(2);
    EXPECT_EQ(reporter->heldCount(), 2);
    sessions.set(std::nullopt);
    EXPECT_EQ(reporter->heldCount(), 0);
    report(3);
    EXPECT_EQ(reporter->waitingCount(), 1);
    sessions.set(sessionOf("t2", "bert", {VeylRole::user}));
    EXPECT_EQ(reporter->waitingCount(), 1) << "a first sign-in keeps the waiting list";
    sessions.set(sessionOf("t3", "carl", {VeylRole::user}));
    EXPECT_EQ(reporter->waitingCount(), 0) << "a change of user clears it";
    online = true;
    reporter->markReady();
    waitUntil([&] { return reporter->inFlight() == 0; });
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(ErrorReporterTest, reports_for_another_user_than_the_ready_one_wait)
{
    signInAndMarkReady("anna");
    sessions.set(sessionOf("t1", "bert", {VeylRole::user}));
    EXPECT_FALSE(report(1));
    EXPECT_EQ(reporter->waitingCount(), 1);
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(ErrorReporterTest, opted_out_sends_nothing_and_switching_off_clears_what_waited)
{
    report(1);
    report(2);
    reporter->setOptedOut(true);
    EXPECT_EQ(reporter->waitingCount(), 0);
    EXPECT_EQ(preferences.getBool(QStringLiteral("veyl_error_reports_off_v1")), true);
    signInAndMarkReady();
    EXPECT_FALSE(report(3));
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_FALSE(preferences.contains(QStringLiteral("veyl_error_reports_sent_v1")));

    reporter->setOptedOut(false);
    EXPECT_TRUE(report(4));
    EXPECT_EQ(deliveredTypes(), QStringList{"veyl::E4"}) << "what was dropped stays dropped";
}

TEST_F(ErrorReporterTest, eleventh_error_at_once_answers_no_immediately)
{
    signInAndMarkReady();
    holdDeliveries = true;
    std::vector<QCoro::Task<bool>> tasks;
    for (int i = 1; i <= 10; ++i)
        tasks.push_back(reporter->report(error(i), std::nullopt, ErrorReportSource::uncaught));
    EXPECT_EQ(reporter->inFlight(), 10);
    EXPECT_FALSE(runTask(reporter->report(error(11), std::nullopt, ErrorReportSource::uncaught)));
    holdDeliveries = false;
    release.setSingleShot(true);
    release.start(0);
    ASSERT_TRUE(waitUntil([&] { return reporter->inFlight() == 0; }));
    EXPECT_EQ(delivered.size(), 10);
    EXPECT_EQ(deliveredTypes().first(), "veyl::E1") << "jobs run in the order they came";
}

TEST_F(ErrorReporterTest, failed_or_late_delivery_counts_for_the_day)
{
    signInAndMarkReady();
    failDelivery = true;
    EXPECT_FALSE(report(1));
    failDelivery = false;
    EXPECT_FALSE(report(1)) << "already counted today";
    holdDeliveries = true; // the release timer is never started: the delivery never ends
    EXPECT_FALSE(report(2)) << "the delivery ran out of time";
    EXPECT_EQ(reporter->inFlight(), 0);
    EXPECT_TRUE(PreferencesErrorReportStore(preferences).sent().contains(
        ErrorReportSanitizer::hashText(QStringLiteral("veyl::E2|uncaught"))));
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(ErrorReporterTest, framework_hook_reports_unless_silent_and_passes_on)
{
    QList<VeylFrameworkError> previous;
    VeylErrorHooks::setFrameworkHandler([&](const VeylFrameworkError& e) { previous.append(e); });
    reporter->install();
    signInAndMarkReady();
    VeylErrorHooks::reportFrameworkError({error(1), std::nullopt, QStringLiteral("page factory"), true});
    VeylErrorHooks::reportFrameworkError({error(2), std::nullopt, QStringLiteral("page factory"), false});
    waitUntil([&] { return reporter->inFlight() == 0; });
    EXPECT_EQ(previous.size(), 2);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered[0].errorType, "veyl::E2");
    EXPECT_EQ(delivered[0].source, ErrorReportSource::framework);
    EXPECT_EQ(delivered[0].library, QStringLiteral("page factory"));
    reporter.reset();
    VeylErrorHooks::reportFrameworkError({error(3), std::nullopt, {}, false});
    EXPECT_EQ(previous.size(), 3) << "the previous handler is back once the reporter is gone";
    VeylErrorHooks::setFrameworkHandler({});
}

TEST_F(ErrorReporterTest, caught_failures_reach_the_reporter_as_framework_errors)
{
    reporter->install();
    signInAndMarkReady();
    const VeylFailureReporter failures = reporter->failureReporter();
    failures(QStringLiteral("Menue speichern"), std::make_exception_ptr(StateError(QStringLiteral("voll"))));
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_EQ(delivered[0].errorType, "veyl::StateError");
    EXPECT_EQ(delivered[0].library, QStringLiteral("Menue speichern"));
    EXPECT_EQ(delivered[0].source, ErrorReportSource::framework);
    reporter.reset();
    VeylErrorHooks::setFrameworkHandler({});
    VeylErrorHooks::setPlatformHandler({});
}

TEST(PreferencesErrorReportStoreTest, unreadable_text_gives_an_empty_map_and_odd_entries_are_skipped)
{
    prefs::MemoryPreferences preferences;
    PreferencesErrorReportStore store(preferences);
    EXPECT_TRUE(store.sent().isEmpty());
    EXPECT_FALSE(store.optedOut());
    for (const char* text : {"{kaputt", "[1,2]", "\"x\""}) {
        preferences.setText(QStringLiteral("veyl_error_reports_sent_v1"), QString::fromUtf8(text));
        EXPECT_TRUE(store.sent().isEmpty()) << text;
    }
    preferences.setText(QStringLiteral("veyl_error_reports_sent_v1"), QStringLiteral(R"({"a":"20240331","b":5,"c":null})"));
    EXPECT_EQ(store.sent(), (VeylSentReports{{QStringLiteral("a"), QStringLiteral("20240331")}}));
}

TEST(VeylErrorReportThrottleTest, forgets_other_days_and_refuses_repeats)
{
    const VeylSentReports sent{{"a", "20240330"}, {"b", "20240331"}};
    EXPECT_EQ(VeylErrorReportThrottle::admit(sent, "c", "20240331"),
              (VeylSentReports{{"b", "20240331"}, {"c", "20240331"}}));
    EXPECT_FALSE(VeylErrorReportThrottle::admit(sent, "b", "20240331"));
    EXPECT_EQ(VeylErrorReportThrottle::admit(sent, "b", "20240401"), (VeylSentReports{{"b", "20240401"}}));
}

TEST(ErrorReportRepositoryTest, writes_into_the_tenant_without_a_user)
{
    MemoryStore store;
    testing::SwitchableSession sessions;
    ErrorReportRepository repository(store, sessions);
    ErrorReportDraft draft;
    draft.errorType = QStringLiteral("veyl::StateError");
    draft.fingerprint = QStringLiteral("0123456789abcdef");
    EXPECT_THROW(runTask(repository.report(draft)), StateError);

    sessions.set(sessionOf("t1", "anna", {VeylRole::user}));
    runTask(repository.report(draft));
    const auto owner = sessionOf("t1", "olga", {VeylRole::owner});
    const QList<VeylDocument> stored = runTask(store.fetch(VeylQuery::of(collections::errorReports, owner)));
    ASSERT_EQ(stored.size(), 1);
    const VeylMap& data = stored[0].data();
    EXPECT_EQ(data.value(u"tenantId").toText(), "t1");
    EXPECT_EQ(data.value(u"fingerprint").toText(), "0123456789abcdef");
    for (const QString& key : data.keys())
        EXPECT_FALSE(data.value(key).toText().contains(u"anna")) << key.toStdString();
}

} // namespace
} // namespace veyl
