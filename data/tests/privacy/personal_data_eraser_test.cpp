#include "privacy/personal_data_eraser.h"

#include "identity/identity.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

class PersonalDataEraserTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    std::unique_ptr<testing::StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    PersonalDataEraser eraser{under->store(), sessions};
};

TEST_P(PersonalDataEraserTest, an_empty_logbook_gives_zero)
{
    EXPECT_EQ(runTask(eraser.deleteLogbook()), 0);
    EXPECT_EQ(runTask(eraser.clearSearchHistory()), 0);
}

TEST_P(PersonalDataEraserTest, removes_trips_and_vehicles_of_the_person_only)
{
    for (const char* id : {"f1", "f2", "f3"})
        under->seed(QStringLiteral("users/u1/logbook_trips"), QString::fromUtf8(id), {{"km", 1}});
    for (const char* id : {"v1", "v2"})
        under->seed(QStringLiteral("users/u1/logbook_vehicles"), QString::fromUtf8(id), {{"kennzeichen", "B-X 1"}});
    under->seed(QStringLiteral("users/u2/logbook_trips"), QStringLiteral("f9"), {{"km", 9}});
    under->seed(QStringLiteral("users/u1/search_history"), QStringLiteral("h1"), {{"q", "Halle"}});

    EXPECT_EQ(runTask(eraser.deleteLogbook()), 5);
    EXPECT_TRUE(under->peekAll(QStringLiteral("users/u1/logbook_trips")).isEmpty());
    EXPECT_TRUE(under->peekAll(QStringLiteral("users/u1/logbook_vehicles")).isEmpty());
    EXPECT_EQ(under->peekAll(QStringLiteral("users/u2/logbook_trips")).size(), 1);
    EXPECT_EQ(under->peekAll(QStringLiteral("users/u1/search_history")).size(), 1);

    EXPECT_EQ(runTask(eraser.clearSearchHistory()), 1);
    EXPECT_TRUE(under->peekAll(QStringLiteral("users/u1/search_history")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PersonalDataEraserTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

// A store whose transactions do not find some documents: their removal is
// refused (reported as not removed), as for a document not the session's.
class RefusingRemovals final : public testing::TenantTestStore {
public:
    QSet<QString> refused;

protected:
    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        return TenantTestStore::rawTransaction(Hiding{std::move(handler), refused});
    }

private:
    class HidingTransaction final : public VeylRawTransaction {
    public:
        HidingTransaction(VeylRawTransaction& inner, QSet<QString> hidden) : m_inner(inner), m_hidden(std::move(hidden)) {}
        QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
        {
            const bool hidden = m_hidden.contains(id);
            return find(&m_inner, hidden, std::move(path), std::move(id));
        }
        void set(const QString& path, const QString& id, const VeylMap& map) override { m_inner.set(path, id, map); }
        void remove(const QString& path, const QString& id) override { m_inner.remove(path, id); }

    private:
        static QCoro::Task<std::optional<VeylDocument>> find(VeylRawTransaction* inner, bool hidden, QString path,
                                                             QString id)
        {
            if (hidden)
                co_return std::nullopt;
            co_return co_await inner->get(std::move(path), std::move(id));
        }
        VeylRawTransaction& m_inner;
        QSet<QString> m_hidden;
    };

    struct Hiding {
        RawHandler handler;
        QSet<QString> hidden;
        QCoro::Task<void> operator()(VeylRawTransaction& tx) const { return run(handler, hidden, tx); }
        static QCoro::Task<void> run(RawHandler handler, QSet<QString> hidden, VeylRawTransaction& tx)
        {
            HidingTransaction hiding(tx, std::move(hidden));
            co_await handler(hiding);
        }
    };
};

TEST(PersonalDataEraserChecksTest, refused_removals_are_not_counted_and_failures_stop_the_run)
{
    RefusingRemovals store;
    store.seedAll(QStringLiteral("users/u1/search_history"),
                  {{QStringLiteral("h1"), VeylMap{{"q", "a"}}}, {QStringLiteral("h2"), VeylMap{{"q", "b"}}}});
    store.refused.insert(QStringLiteral("h2"));
    const FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    const PersonalDataEraser eraser(store, sessions);
    EXPECT_EQ(runTask(eraser.clearSearchHistory()), 1);
    EXPECT_EQ(store.peek(QStringLiteral("users/u1/search_history"), QStringLiteral("h2"))->data().value(u"q"),
              VeylValue("b"));

    store.failReads = true;
    EXPECT_THROW(runTask(eraser.deleteLogbook()), StateError);

    const FixedSession nobody(std::nullopt);
    EXPECT_THROW(runTask(PersonalDataEraser(store, nobody).deleteLogbook()), StateError);
}

} // namespace
} // namespace veyl
