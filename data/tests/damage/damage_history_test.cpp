#include "damage/damage_history.h"

#include "collection/veyl_collections.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::damage_history_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kShared = QStringLiteral("shared_damage_history");
const QString kPrivate = QStringLiteral("tenants/t1/damage_history_private");
const QString kWagon = QStringLiteral("33 80 6652 007-7");
const QString kDigits = QStringLiteral("338066520077");

// Half an hour before the clocks go forward in Berlin.
DateTime fixedNow()
{
    return DateTime::local(2024, 3, 31, 1, 30);
}
DateTime today()
{
    return DateTime::local(2024, 3, 31);
}

// --- Ids ------------------------------------------------------------------------

struct HashCase {
    const char* name;
    const char16_t* text;
    const char* expected;
};

// The published FNV-1a vectors for ASCII, and characters outside it entering
// as one UTF-16 unit each (not as UTF-8 bytes).
constexpr HashCase kHashCases[] = {
    {"empty_text_is_the_offset_basis", u"", "cbf29ce484222325"},
    {"one_letter", u"a", "af63dc4c8601ec8c"},
    {"word", u"foobar", "85944171f73967e8"},
    {"umlaut_as_one_unit", u"ä", "af64594c8602c0f3"},
    {"euro_sign_as_its_full_16_bits", u"€", "af44214c85cc01cb"},
};

TEST(DamageHistoryIdTest, fnv1a_over_utf16_code_units)
{
    for (const HashCase& c : kHashCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DamageHistoryId::fnv1a(QString::fromUtf16(c.text)), QString::fromLatin1(c.expected));
    }
}

TEST(DamageHistoryIdTest, the_id_hashes_tenant_wagon_code_and_day)
{
    const QString id = DamageHistoryId::build(QStringLiteral("K 1.2"), DateTime::local(2026, 3, 15, 18), "t1", kDigits);
    EXPECT_EQ(id, QStringLiteral("dh_") + DamageHistoryId::fnv1a(QStringLiteral("t1|338066520077|k 1.2|20260315")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^dh_[0-9a-f]{16}$")).match(id).hasMatch());

    const DateTime day = DateTime::local(2026, 3, 15);
    EXPECT_EQ(DamageHistoryId::build(QStringLiteral("  k 1.2 "), day, "t1", kDigits), id)
        << "case and surrounding blanks of the code do not count";
    EXPECT_NE(DamageHistoryId::build(QStringLiteral("K 1.2"), DateTime::local(2026, 3, 16), "t1", kDigits), id);
    EXPECT_NE(DamageHistoryId::build(QStringLiteral("K 1.2"), day, "t2", kDigits), id);
}

TEST(DamageHistoryIdTest, digits_only)
{
    EXPECT_EQ(DamageHistoryId::digitsOf(kWagon), kDigits);
    EXPECT_EQ(DamageHistoryId::digitsOf(QStringLiteral("ohne Nummer")), QString());
}

// --- Repository -----------------------------------------------------------------

struct Reported {
    QString collection;
    QString message;
};

class DamageHistoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    DamageHistoryRepository repository(VeylStore& store)
    {
        return DamageHistoryRepository(
            &store, &sessions,
            [this](const VeylCollection& collection, std::exception_ptr error) {
                QString message;
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    message = QString::fromUtf8(e.what());
                }
                reported.append({collection.name(), message});
            },
            fixedNow);
    }

    void seedSwitches(bool share, bool resolveNames)
    {
        under->seed(QStringLiteral("tenants"), QStringLiteral("t1"),
                    {{"name", "Nord"}, {"shareDamageHistory", share}, {"damageHistoryInternalDeanonymize", resolveNames}});
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    QList<Reported> reported;
};

struct SwitchCase {
    const char* name;
    bool share;
    bool resolveNames;
    bool recorded;
    bool sharedWritten;
    bool privateWritten;
};

constexpr SwitchCase kSwitchCases[] = {
    {"both_off_records_nothing", false, false, false, false, false},
    {"share_only_writes_the_shared_half", true, false, true, true, false},
    {"names_only_writes_the_private_half", false, true, true, false, true},
    {"both_write_both_halves", true, true, true, true, true},
};

TEST_P(DamageHistoryTest, the_switches_decide_which_half_is_written)
{
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        under = GetParam().make();
        seedSwitches(c.share, c.resolveNames);
        DamageHistoryRepository history = repository(under->store());
        EXPECT_EQ(runTask(history.record(QStringLiteral(" 6.1.2 "), kWagon, QStringLiteral(" Anna Berg "),
                                         QStringLiteral(" 0170 1 "))),
                  c.recorded);
        const QString id = DamageHistoryId::build(QStringLiteral("6.1.2"), today(), "t1", kDigits);
        EXPECT_EQ(under->peekAll(kShared).size(), c.sharedWritten ? 1 : 0);
        EXPECT_EQ(under->peekAll(kPrivate).size(), c.privateWritten ? 1 : 0);
        if (c.sharedWritten) {
            const VeylMap shared = under->peek(kShared, id)->data();
            EXPECT_EQ(shared.keys(), (QStringList{"wagonNumber", "damageCode", "date", "createdAt"}))
                << "nothing that names the tenant or the recorder";
            EXPECT_EQ(shared.value(u"wagonNumber"), VeylValue(kDigits));
            EXPECT_EQ(shared.value(u"damageCode"), VeylValue("6.1.2"));
            EXPECT_EQ(shared.value(u"date").toTimestamp(), today());
        }
        if (c.privateWritten) {
            const VeylMap own = under->peek(kPrivate, id)->data();
            EXPECT_EQ(own.value(u"sharedId"), VeylValue(id));
            EXPECT_EQ(own.value(u"recordedByUid"), VeylValue("u1"));
            EXPECT_EQ(own.value(u"recordedByName"), VeylValue("Anna Berg"));
            EXPECT_EQ(own.value(u"recordedByPhone"), VeylValue("0170 1"));
        }
        EXPECT_TRUE(reported.isEmpty());
    }
}

TEST_P(DamageHistoryTest, a_second_recording_on_the_same_day_stays_one_document)
{
    seedSwitches(true, true);
    DamageHistoryRepository history = repository(under->store());
    runTask(history.record(QStringLiteral("6.1.2"), kWagon, {}, {}));
    runTask(history.record(QStringLiteral("6.1.2 "), kDigits, {}, {}));
    EXPECT_EQ(under->peekAll(kShared).size(), 1);
    EXPECT_EQ(under->peekAll(kPrivate).size(), 1);
}

TEST_P(DamageHistoryTest, blank_code_or_number_without_digits_records_nothing_and_reads_nothing)
{
    seedSwitches(true, true);
    DamageHistoryRepository history = repository(under->store());
    EXPECT_FALSE(runTask(history.record(QStringLiteral("  "), kWagon, {}, {})));
    EXPECT_FALSE(runTask(history.record(QStringLiteral("6.1"), QStringLiteral("keine"), {}, {})));
    EXPECT_TRUE(runTask(history.forWagon(QStringLiteral("keine"))).isEmpty());
    EXPECT_TRUE(under->peekAll(kShared).isEmpty());
    EXPECT_TRUE(under->peekAll(kPrivate).isEmpty());
}

TEST_P(DamageHistoryTest, a_stale_profile_cannot_pass_the_store_and_the_private_half_is_still_written)
{
    // The caller believes sharing is on; the stored switch is off.
    seedSwitches(false, true);
    letterhead::TenantProfile stale;
    stale.id = QStringLiteral("t1");
    stale.shareDamageHistory = true;
    stale.damageHistoryInternalDeanonymize = true;
    DamageHistoryRepository history = repository(under->store());
    EXPECT_TRUE(runTask(history.record(QStringLiteral("6.1"), kWagon, {}, {}, stale)));
    EXPECT_TRUE(under->peekAll(kShared).isEmpty());
    EXPECT_EQ(under->peekAll(kPrivate).size(), 1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first().collection, kShared);
}

TEST_P(DamageHistoryTest, the_history_covers_365_days_with_private_entries_over_shared_ones)
{
    seedSwitches(true, true);
    const auto daysAgo = [](int days) { return today().subtract(std::chrono::hours(24 * days)); };
    under->seed(kShared, "old", {{"wagonNumber", kDigits}, {"damageCode", "1.1"}, {"date", daysAgo(366)}});
    under->seed(kShared, "kept", {{"wagonNumber", kDigits}, {"damageCode", "2.2"}, {"date", daysAgo(364)}});
    under->seed(kShared, "twin", {{"wagonNumber", kDigits}, {"damageCode", "3.3"}, {"date", daysAgo(10)}});
    under->seed(kShared, "undated", {{"wagonNumber", kDigits}, {"damageCode", "4.4"}});
    under->seed(kShared, "other", {{"wagonNumber", "318012345671"}, {"damageCode", "5.5"}, {"date", daysAgo(1)}});
    // The private twin lacks its code: the shared one's is shown.
    under->seed(kPrivate, "twin",
                {{"wagonNumber", kDigits}, {"date", daysAgo(10)}, {"recordedByName", " Anna "}, {"recordedByPhone", ""}});
    under->seed(kPrivate, "own", {{"wagonNumber", kDigits}, {"damageCode", "6.6"}, {"date", daysAgo(2)},
                                  {"recordedByName", "Ben"}, {"recordedByPhone", "0171"}});

    DamageHistoryRepository history = repository(under->store());
    const QList<DamageHistoryEntry> entries = runTask(history.forWagon(kWagon));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).id, QStringLiteral("own"));
    EXPECT_TRUE(entries.at(0).isPrivate);
    EXPECT_EQ(entries.at(0).recordedByName, QStringLiteral("Ben"));
    EXPECT_EQ(entries.at(0).recordedByPhone, QStringLiteral("0171"));
    EXPECT_EQ(entries.at(1).id, QStringLiteral("twin"));
    EXPECT_TRUE(entries.at(1).isPrivate);
    EXPECT_EQ(entries.at(1).damageCode, QStringLiteral("3.3"));
    EXPECT_EQ(entries.at(1).recordedByName, QStringLiteral("Anna"));
    EXPECT_FALSE(entries.at(1).recordedByPhone) << "an empty phone is absent";
    EXPECT_EQ(entries.at(2).id, QStringLiteral("kept"));
    EXPECT_FALSE(entries.at(2).isPrivate);
    EXPECT_FALSE(entries.at(2).recordedByName);
    EXPECT_EQ(entries.at(2).wagonNumber, kDigits);
}

TEST_P(DamageHistoryTest, without_name_resolution_own_entries_show_no_names)
{
    seedSwitches(true, false);
    under->seed(kPrivate, "own", {{"wagonNumber", kDigits}, {"damageCode", "6.6"}, {"date", today()},
                                  {"recordedByName", "Ben"}, {"recordedByPhone", "0171"}});
    DamageHistoryRepository history = repository(under->store());
    const QList<DamageHistoryEntry> entries = runTask(history.forWagon(kDigits));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().isPrivate);
    EXPECT_FALSE(entries.first().recordedByName);
    EXPECT_FALSE(entries.first().recordedByPhone);
}

INSTANTIATE_TEST_SUITE_P(Stores, DamageHistoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

// A store whose queries of one path fail.
class FailingPathStore : public MemoryStore {
public:
    QString failingPath;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path == failingPath)
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(DamageHistoryFailureTest, a_failed_shared_fetch_still_gives_the_private_entries_and_is_reported_once)
{
    FailingPathStore store;
    store.failingPath = kShared;
    store.seedAll(QStringLiteral("tenants"), {{"t1", {{"damageHistoryInternalDeanonymize", true}}}});
    store.seedAll(kPrivate, {{"own", {{"wagonNumber", kDigits}, {"damageCode", "6.6"}, {"date", today()}}}});
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::kastelor}));
    QStringList reported;
    DamageHistoryRepository history(
        &store, &sessions,
        [&reported](const VeylCollection& collection, std::exception_ptr) { reported.append(collection.name()); },
        fixedNow);
    const QList<DamageHistoryEntry> entries = runTask(history.forWagon(kDigits));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().id, QStringLiteral("own"));
    EXPECT_EQ(reported, QStringList{kShared});
}

TEST(DamageHistoryFailureTest, an_unreadable_profile_is_reported_and_hides_names)
{
    // The tenant document cannot be read: the shared and private entries
    // still come, without names.
    class FailingTenantStore : public MemoryStore {
    protected:
        QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
        {
            if (path == QStringLiteral("tenants"))
                throw StateError(QStringLiteral("offline"));
            return MemoryStore::rawGet(std::move(path), std::move(id));
        }
    } store;
    store.seedAll(kPrivate, {{"own", {{"wagonNumber", kDigits}, {"date", today()}, {"recordedByName", "Ben"}}}});
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::kastelor}));
    QStringList reported;
    DamageHistoryRepository history(
        &store, &sessions,
        [&reported](const VeylCollection& collection, std::exception_ptr) { reported.append(collection.name()); },
        fixedNow);
    const QList<DamageHistoryEntry> entries = runTask(history.forWagon(kDigits));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries.first().recordedByName);
    EXPECT_EQ(reported, QStringList{QStringLiteral("tenants")});
}

} // namespace
} // namespace veyl::damage_history_test
