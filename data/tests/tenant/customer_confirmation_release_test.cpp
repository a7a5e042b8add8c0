#include "tenant/customer_confirmation_release.h"

#include "tenant_test_store.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <vector>

namespace veyl {
namespace {

using testing::runTask;
using testing::TenantTestStore;
using std::chrono::minutes;
using std::chrono::seconds;

VeylSession sessionOf(const char* tenant, const char* user)
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), {VeylRole::driver});
}

// Holds reads back until released, to see callers share a pending read.
struct Gate {
    bool open = true;
    std::vector<std::coroutine_handle<>> waiting;

    void release()
    {
        open = true;
        for (std::coroutine_handle<> h : std::exchange(waiting, {}))
            h.resume();
    }
    auto wait()
    {
        struct Awaiter {
            Gate* gate;
            bool await_ready() const noexcept { return gate->open; }
            void await_suspend(std::coroutine_handle<> h) { gate->waiting.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
};

struct FakeReader {
    int reads = 0;
    bool answer = true;
    bool fail = false;
    Gate gate;
};

QCoro::Task<bool> fakeRead(FakeReader* reader, VeylSession)
{
    ++reader->reads;
    co_await reader->gate.wait();
    if (reader->fail)
        throw StateError(QStringLiteral("offline"));
    co_return reader->answer;
}

class CustomerConfirmationReleaseTest : public ::testing::Test {
protected:
    DateTime now = DateTime::local(2024, 3, 31, 1, 30);
    FakeReader reader;
    TenantTestStore store;
    KundenbestaetigungFreigabe release{[this] { return now; },
                                       [this](VeylStore&, VeylSession session) { return fakeRead(&reader, session); }};

    bool ask(const char* tenant = "t1", const char* user = "u1")
    {
        return runTask(release.frage(store, sessionOf(tenant, user)));
    }
};

TEST_F(CustomerConfirmationReleaseTest, an_answer_is_kept_for_less_than_ten_minutes)
{
    EXPECT_TRUE(ask());
    reader.answer = false;
    now = now.add(minutes(10) - seconds(1));
    EXPECT_TRUE(ask()) << "still cached";
    EXPECT_EQ(reader.reads, 1);

    now = now.add(seconds(1));
    EXPECT_FALSE(ask()) << "ten minutes after the read it is read again";
    EXPECT_EQ(reader.reads, 2);
}

TEST_F(CustomerConfirmationReleaseTest, each_tenant_and_user_has_its_own_answer)
{
    ask("t1", "u1");
    ask("t1", "u2");
    ask("t2", "u1");
    ask("t1", "u1");
    EXPECT_EQ(reader.reads, 3);
}

TEST_F(CustomerConfirmationReleaseTest, a_failed_read_answers_no_and_is_not_kept)
{
    reader.fail = true;
    EXPECT_FALSE(ask());
    reader.fail = false;
    EXPECT_TRUE(ask()) << "the next call reads again";
    EXPECT_EQ(reader.reads, 2);
}

TEST_F(CustomerConfirmationReleaseTest, callers_share_a_pending_read)
{
    reader.gate.open = false;
    QCoro::Task<bool> first = release.frage(store, sessionOf("t1", "u1"));
    QCoro::Task<bool> second = release.frage(store, sessionOf("t1", "u1"));
    EXPECT_EQ(reader.reads, 1);
    reader.gate.release();
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_TRUE(runTask(std::move(second)));
    EXPECT_EQ(reader.reads, 1);
}

TEST_F(CustomerConfirmationReleaseTest, callers_of_a_failing_pending_read_all_get_no)
{
    reader.gate.open = false;
    reader.fail = true;
    QCoro::Task<bool> first = release.frage(store, sessionOf("t1", "u1"));
    QCoro::Task<bool> second = release.frage(store, sessionOf("t1", "u1"));
    reader.gate.release();
    EXPECT_FALSE(runTask(std::move(first)));
    EXPECT_FALSE(runTask(std::move(second)));
    reader.fail = false;
    EXPECT_TRUE(ask());
    EXPECT_EQ(reader.reads, 2);
}

TEST_F(CustomerConfirmationReleaseTest, emptying_the_cache_reads_again)
{
    ask();
    release.leeren();
    ask();
    EXPECT_EQ(reader.reads, 2);
}

TEST(CustomerConfirmationReleaseReadTest, reads_the_operator_switch_of_the_session_tenant)
{
    TenantTestStore store;
    store.seedTenant(QStringLiteral("t1"), {{"ownerFeatures", VeylMap{{"customerConfirmation", true}}}});
    store.seedTenant(QStringLiteral("t2"), {{"ownerFeatures", VeylMap{{"customerConfirmation", "true"}}}});
    store.seedTenant(QStringLiteral("t3"), {{"features", VeylMap{{"customerConfirmation", true}}}});

    KundenbestaetigungFreigabe release;
    EXPECT_TRUE(runTask(release.frage(store, sessionOf("t1", "u1"))));
    EXPECT_FALSE(runTask(release.frage(store, sessionOf("t2", "u1"))));
    EXPECT_FALSE(runTask(release.frage(store, sessionOf("t3", "u1"))));
    EXPECT_FALSE(runTask(release.frage(store, sessionOf("t4", "u1")))) << "no tenant document";

    store.failReads = true;
    EXPECT_FALSE(runTask(release.frage(store, sessionOf("t5", "u1"))));
    EXPECT_THROW(runTask(KundenbestaetigungFreigabe::liesFreigabe(store, sessionOf("t5", "u1"))), StateError)
        << "the uncached read passes failures on";
}

} // namespace
} // namespace veyl
