// The acknowledgement outbox: sent or queued, the queue lines, flush, order.
#include "acknowledgement/acknowledgement_outbox.h"
#include "acknowledgement/acknowledgement_repository.h"

#include "tenant_test_store.h"

#include "run_task.h"
#include "session_of.h"

#include <QCoroSignal>
#include <QTimer>

#include <gtest/gtest.h>

#include <coroutine>

namespace veyl::acknowledgement::acknowledgement_outbox_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

AcknowledgementSubject change(const char* dayKey, int revision = 1)
{
    return AcknowledgementSubject::rosterChange(QString::fromLatin1(dayKey), revision);
}

// The device queue as lines, as the preferences keep it; absent (nullopt)
// when empty. Can fail its next save.
class LineStorage : public AcknowledgementOutboxStorage {
public:
    std::optional<QStringList> lines;
    bool failNextSave = false;

    QList<AcknowledgementSubject> load() const override
    {
        return AcknowledgementOutboxFormat::decodeAll(lines.value_or(QStringList()));
    }
    void save(const QList<AcknowledgementSubject>& subjects) override
    {
        if (std::exchange(failNextSave, false))
            throw StateError(QStringLiteral("Geraetespeicher voll"));
        if (subjects.isEmpty())
            lines.reset();
        else
            lines = AcknowledgementOutboxFormat::encodeAll(subjects);
    }
};

// A store whose transactions take a turn of the event loop, or never end
// while the network is "hanging"; counts how many run at once.
class SlowStore : public veyl::testing::TenantTestStore {
public:
    bool hang = false;
    int running = 0;
    int mostAtOnce = 0;
    QStringList order;

protected:
    QCoro::Task<void> rawTransaction(RawHandler handler) override { return slowly(this, std::move(handler)); }

private:
    struct Never {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    static QCoro::Task<void> slowly(SlowStore* self, RawHandler handler)
    {
        if (self->hang) {
            Never never;
            co_await never;
        }
        self->mostAtOnce = std::max(self->mostAtOnce, ++self->running);
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(1);
        co_await qCoro(&turn, &QTimer::timeout);
        --self->running;
        co_await self->TenantTestStore::rawTransaction(std::move(handler));
    }
};

TEST(AcknowledgementOutboxFormatTest, lines_decode_only_as_valid_subjects)
{
    struct Case {
        const char* line;
        bool decodes;
    };
    const Case cases[] = {
        {"rosterChange|20260305|3", true},
        {"rosterChange|20260230|3", false},
        {"rosterChange|20260305|0", false},
        {"rosterChange 20260305 3", false},
        {"rosterChange|20260305", false},
        {"regulation|ril408|2026|03", true},
        {"memo|ril408|1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcknowledgementOutboxFormat::decode(QString::fromLatin1(c.line)).has_value(), c.decodes) << c.line;
    // The version is everything after the second "|".
    const std::optional<AcknowledgementSubject> regulation
        = AcknowledgementOutboxFormat::decode(QStringLiteral("regulation|ril408|2026|03"));
    ASSERT_TRUE(regulation);
    EXPECT_EQ(regulation->version(), QStringLiteral("2026|03"));
    EXPECT_EQ(AcknowledgementOutboxFormat::encode(*regulation), QStringLiteral("regulation|ril408|2026|03"));
    EXPECT_EQ(AcknowledgementOutboxFormat::decodeAll({QStringLiteral("x"), QStringLiteral("rosterChange|20260305|3")}),
              (QList<AcknowledgementSubject>{change("20260305", 3)}));
    EXPECT_EQ(AcknowledgementOutboxStorage::keyFor(sessionOf("t1", "u1", {})), QStringLiteral("kenntnisnahme_ausgang.t1.u1"));
}

class AcknowledgementOutboxTest : public ::testing::Test {
protected:
    std::shared_ptr<LineStorage> storage = std::make_shared<LineStorage>();
    SlowStore store;
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    AcknowledgementRepository repository{store, employee};
    AcknowledgementOutbox outbox{repository, storage, std::chrono::milliseconds(50)};
};

TEST_F(AcknowledgementOutboxTest, online_the_confirmation_is_sent_and_nothing_waits)
{
    storage->lines = QStringList{QStringLiteral("rosterChange|20260305|1")};
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260305"))), AcknowledgementDelivery::sent);
    EXPECT_FALSE(storage->lines);
    EXPECT_TRUE(runTask(repository.isAcknowledged(change("20260305"))));
}

TEST_F(AcknowledgementOutboxTest, offline_it_is_queued_once_and_a_later_flush_delivers_it)
{
    store.failTransactions = true;
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260305", 3))), AcknowledgementDelivery::queued);
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260305", 3))), AcknowledgementDelivery::queued);
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260306"))), AcknowledgementDelivery::queued);
    EXPECT_EQ(storage->lines,
              (QStringList{QStringLiteral("rosterChange|20260305|3"), QStringLiteral("rosterChange|20260306|1")}));
    EXPECT_EQ(outbox.pending().size(), 2);
    EXPECT_EQ(runTask(outbox.flush()), 0);
    EXPECT_EQ(outbox.pending().size(), 2);

    store.failTransactions = false;
    EXPECT_EQ(runTask(outbox.flush()), 2);
    EXPECT_FALSE(storage->lines);
    EXPECT_EQ(runTask(outbox.flush()), 0);
    EXPECT_TRUE(runTask(repository.isAcknowledged(change("20260306"))));
}

TEST_F(AcknowledgementOutboxTest, a_delivery_over_the_time_limit_is_queued)
{
    store.hang = true;
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260305"))), AcknowledgementDelivery::queued);
    EXPECT_EQ(storage->lines, QStringList{QStringLiteral("rosterChange|20260305|1")});
}

TEST_F(AcknowledgementOutboxTest, a_subject_already_on_the_server_counts_as_done)
{
    runTask(repository.acknowledge(change("20260305")));
    storage->lines = QStringList{QStringLiteral("rosterChange|20260305|1"), QStringLiteral("rosterChange|20260306|1")};
    store.failTransactions = true;
    EXPECT_EQ(runTask(outbox.flush()), 1);
    EXPECT_EQ(storage->lines, QStringList{QStringLiteral("rosterChange|20260306|1")});
}

TEST_F(AcknowledgementOutboxTest, calls_run_one_after_the_other_in_call_order)
{
    store.failTransactions = false;
    storage->lines = QStringList{QStringLiteral("rosterChange|20260301|1")};
    QCoro::Task<AcknowledgementDelivery> first = outbox.acknowledge(change("20260305"));
    QCoro::Task<int> flushed = outbox.flush();
    QCoro::Task<AcknowledgementDelivery> second = outbox.acknowledge(change("20260306"));
    EXPECT_EQ(runTask(std::move(first)), AcknowledgementDelivery::sent);
    EXPECT_EQ(runTask(std::move(flushed)), 1);
    EXPECT_EQ(runTask(std::move(second)), AcknowledgementDelivery::sent);
    EXPECT_EQ(store.mostAtOnce, 1);
    EXPECT_FALSE(storage->lines);
}

TEST_F(AcknowledgementOutboxTest, a_failing_device_storage_reaches_the_caller_and_the_chain_goes_on)
{
    store.failTransactions = true;
    storage->failNextSave = true;
    EXPECT_THROW(runTask(outbox.acknowledge(change("20260305"))), StateError);
    EXPECT_EQ(runTask(outbox.acknowledge(change("20260306"))), AcknowledgementDelivery::queued);
    EXPECT_EQ(storage->lines, QStringList{QStringLiteral("rosterChange|20260306|1")});
}

} // namespace
} // namespace veyl::acknowledgement::acknowledgement_outbox_test
