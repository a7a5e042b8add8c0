#include "app/veyl_screen_guard.h"

#include "home/shell_account.h"

#include "device/screen_capture.h"

#include "run_task.h"
#include "session_of.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QGuiApplication>
#include <QTimer>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

class FakeAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> session;
    void set(std::optional<VeylSession> s)
    {
        session = std::move(s);
        Q_EMIT changed();
    }
    std::optional<VeylSession> sessionOrNull() const override { return session; }
    std::optional<QString> displayName() const override { return std::nullopt; }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override { co_return; }
    void dispose() override {}
};

class RecordingCapture : public device::ScreenCapture {
public:
    QList<bool> sent;
    bool missing = false;
    void setBlocked(bool blocked) override
    {
        sent.append(blocked);
        if (missing)
            throw device::ScreenCaptureMissing();
    }
};

// Operator switches that arrive when the test opens the gate of each read.
class SwitchReads {
public:
    struct Read {
        std::unique_ptr<QTimer> gate = std::make_unique<QTimer>();
        bool screenshots = false;
    };
    std::vector<std::shared_ptr<Read>> reads;
    bool failing = false;

    VeylScreenGuard::SwitchLoader loader()
    {
        return [this](VeylSession) { return load(this); };
    }
    static QCoro::Task<TenantOwnerFeatures> load(SwitchReads* self)
    {
        auto read = std::make_shared<Read>();
        self->reads.push_back(read);
        read->gate->setSingleShot(true);
        co_await qCoro(read->gate.get(), &QTimer::timeout);
        if (self->failing)
            throw StateError(QStringLiteral("offline"));
        co_return read->screenshots ? TenantOwnerFeatures(QSet<QString>{TenantOwnerFeatures::kScreenshots})
                                    : TenantOwnerFeatures();
    }
    void answer(size_t index, bool screenshots)
    {
        reads.at(index)->screenshots = screenshots;
        reads.at(index)->gate->start(0);
    }
};

TEST(VeylScreenGuardTest, first_check_without_session_blocks)
{
    FakeAccount account;
    RecordingCapture capture;
    SwitchReads switches;
    VeylScreenGuard guard(account, capture, switches.loader());
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 1; }));
    EXPECT_EQ(capture.sent, QList<bool>{true});
    EXPECT_TRUE(switches.reads.empty());
}

TEST(VeylScreenGuardTest, the_owner_is_allowed_without_reading_the_tenant)
{
    FakeAccount account;
    RecordingCapture capture;
    SwitchReads switches;
    VeylScreenGuard guard(account, capture, switches.loader());
    account.set(sessionOf("t1", "olga", {VeylRole::owner}));
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 2; }));
    EXPECT_EQ(capture.sent, (QList<bool>{true, false}));
    EXPECT_TRUE(switches.reads.empty());
}

TEST(VeylScreenGuardTest, only_the_newest_check_reaches_the_host)
{
    FakeAccount account;
    RecordingCapture capture;
    SwitchReads switches;
    VeylScreenGuard guard(account, capture, switches.loader());
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 1; }));
    account.set(sessionOf("t1", "anna", {VeylRole::user}));
    account.set(sessionOf("t2", "anna", {VeylRole::user}));
    ASSERT_EQ(switches.reads.size(), 2u);
    switches.answer(1, true);  // the newer check: allowed
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 2; }));
    switches.answer(0, false); // the overtaken one: dropped
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(capture.sent, (QList<bool>{true, false}));
    EXPECT_EQ(guard.lastSent(), false);
}

TEST(VeylScreenGuardTest, return_to_the_front_reads_again_and_an_unchanged_answer_sends_nothing)
{
    FakeAccount account;
    account.session = sessionOf("t1", "anna", {VeylRole::user});
    RecordingCapture capture;
    SwitchReads switches;
    VeylScreenGuard guard(account, capture, switches.loader());
    switches.answer(0, false);
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 1; }));
    guard.check(); // as on the application's return to the front
    ASSERT_EQ(switches.reads.size(), 2u);
    switches.answer(1, false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(capture.sent, QList<bool>{true});
    guard.check(); // the operator switched screenshots on meanwhile
    switches.answer(2, true);
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 2; }));
    EXPECT_EQ(capture.sent.last(), false);
}

TEST(VeylScreenGuardTest, unreadable_switches_block_and_a_host_without_the_block_is_ignored)
{
    EXPECT_FALSE(runTask(VeylScreenGuard::screenshotsAllowed(
        sessionOf("t1", "anna", {VeylRole::admin}),
        [](VeylSession) -> QCoro::Task<TenantOwnerFeatures> { throw StateError(QStringLiteral("offline")); })));
    EXPECT_FALSE(runTask(VeylScreenGuard::screenshotsAllowed(sessionOf("t1", "anna", {VeylRole::admin}),
                                                             VeylScreenGuard::loaderOver(nullptr))));

    FakeAccount account;
    RecordingCapture capture;
    capture.missing = true;
    SwitchReads switches;
    VeylScreenGuard guard(account, capture, switches.loader());
    ASSERT_TRUE(waitUntil([&] { return capture.sent.size() == 1; }));
    EXPECT_EQ(guard.lastSent(), true) << "the value stays remembered; no retry for it";
    account.set(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(capture.sent.size(), 1);
}

TEST(VeylScreenGuardTest, another_account_moves_the_listener)
{
    FakeAccount first;
    FakeAccount second;
    second.session = sessionOf("t1", "olga", {VeylRole::owner});
    RecordingCapture capture;
    SwitchReads switches;
    VeylScreenGuard guard(first, capture, switches.loader());
    guard.setAccount(second);
    ASSERT_TRUE(waitUntil([&] { return capture.sent == (QList<bool>{true, false}); }));
    first.set(sessionOf("t1", "anna", {VeylRole::user}));
    EXPECT_TRUE(switches.reads.empty()) << "the old account is no longer heard";
}

} // namespace
} // namespace veyl
