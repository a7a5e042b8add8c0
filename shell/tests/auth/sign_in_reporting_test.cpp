// The sign-in report: it waits for the unlock, asks the objection first,
// reads the application's version and the device, and never fails.

#include "auth/sign_in_reporting.h"

#include "async/veyl_detach.h"
#include "firebase_callables.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

class RecordingReporter final : public VeylSignInReporter {
public:
    QList<SignInReport> sent;
    std::function<void()> fail;
    QCoro::Task<void> report(SignInReport report) override
    {
        if (fail)
            fail();
        sent.append(report);
        co_return;
    }
};

QCoro::Task<bool> answer(bool value) { co_return value; }
QCoro::Task<SignInDevice> windowsDevice() { co_return SignInDevice::windows(19045); }

class SignInReportingTest : public ::testing::Test {
protected:
    SignInReporting reporting(bool objects = false, QString build = QStringLiteral("17"))
    {
        return SignInReporting(
            reporter, [objects] { return answer(objects); },
            [build] { return SignInReporting::AppInfo{QStringLiteral("1.4"), build}; }, &windowsDevice);
    }

    RecordingReporter reporter;
};

TEST_F(SignInReportingTest, reports_at_once_when_unlocked)
{
    auto subject = reporting();
    EXPECT_TRUE(runTask(subject.reportWhenUnlocked([] { return true; }, nullptr)));
    ASSERT_EQ(reporter.sent.size(), 1);
    EXPECT_EQ(reporter.sent[0].app, VeylAppId::nutzer);
    EXPECT_EQ(reporter.sent[0].versionName, QStringLiteral("1.4"));
    EXPECT_EQ(reporter.sent[0].buildNumber, 17);
    EXPECT_EQ(reporter.sent[0].device, SignInDevice::windows(19045));
}

TEST_F(SignInReportingTest, waits_for_the_first_notification_after_which_it_is_unlocked)
{
    auto subject = reporting();
    bool unlocked = false;
    VeylNotifier trigger;
    std::optional<bool> result;
    auto run = [&]() -> QCoro::Task<void> {
        result = co_await subject.reportWhenUnlocked([&unlocked] { return unlocked; }, &trigger);
    };
    detach(run(), nullptr, QStringLiteral("Test"));
    trigger.notify();
    EXPECT_FALSE(result) << "still locked";
    unlocked = true;
    trigger.notify();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    trigger.notify();
    EXPECT_EQ(reporter.sent.size(), 1) << "later notifications do nothing";
}

TEST_F(SignInReportingTest, an_objection_sends_nothing)
{
    auto subject = reporting(true);
    EXPECT_FALSE(runTask(subject.reportWhenUnlocked([] { return true; }, nullptr)));
    EXPECT_TRUE(reporter.sent.isEmpty());
}

TEST_F(SignInReportingTest, an_unreadable_build_reports_zero_and_failures_answer_no)
{
    auto subject = reporting(false, QStringLiteral("12a"));
    EXPECT_TRUE(runTask(subject.reportWhenUnlocked([] { return true; }, nullptr)));
    EXPECT_EQ(reporter.sent[0].buildNumber, 0);
    reporter.fail = [] { throw VeylCallableFailure(QStringLiteral("unavailable"), QString()); };
    EXPECT_FALSE(runTask(subject.reportWhenUnlocked([] { return true; }, nullptr)));
    reporter.fail = [] { throw StateError(QStringLiteral("kaputt")); };
    EXPECT_FALSE(runTask(subject.reportWhenUnlocked([] { return true; }, nullptr)));
}

TEST(SignInDeviceTest, reads_the_windows_build)
{
    EXPECT_EQ(windowsBuildOf(QStringLiteral("Windows 10 Pro Build 19045")), 19045);
    EXPECT_EQ(windowsBuildOf(QStringLiteral("Debian GNU/Linux 12")), std::nullopt);
    EXPECT_EQ(signInDeviceOf(QStringLiteral("Windows 11 Build 22631"), SignInPlatform::windows, "10").osVersion,
              QStringLiteral("11"));
    EXPECT_EQ(signInDeviceOf(QStringLiteral("Windows"), SignInPlatform::windows, "10"),
              (SignInDevice{SignInPlatform::windows, "", "", DeviceKind::unknown}));
    EXPECT_EQ(signInDeviceOf(QStringLiteral("Debian GNU/Linux 12"), SignInPlatform::linuxOs, "12"),
              (SignInDevice{SignInPlatform::linuxOs, "12", "", DeviceKind::unknown}));
}

} // namespace
