#include "wagons/locomotive_records.h"

#include "collection/veyl_collections.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::locomotive_records_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("locomotives");

rail::LocomotiveRecord read(const VeylMap& data)
{
    return locomotiveRecordCodec().read(VeylDocument(kPath, QStringLiteral("1852041"), data));
}

TEST(LocomotiveRecordCodecTest, a_class_alone_is_enough_and_the_short_weight_key_is_read)
{
    const rail::LocomotiveRecord record =
        read({{"Loknummer", " "}, {"Baureihennummer", " 185 "}, {"Eigengew. [t]", "84,5"}, {"Anzahl der Achsen", 4.0}});
    EXPECT_EQ(record.id, QStringLiteral("1852041"));
    EXPECT_EQ(record.locomotiveNumber, QString());
    EXPECT_EQ(record.series, QStringLiteral("185"));
    EXPECT_EQ(record.tare, 84.5);
    EXPECT_EQ(record.axles, 4);
    const VeylMap written = locomotiveRecordCodec().write(record);
    EXPECT_EQ(written.value(u"Eigengewicht [t]"), VeylValue(84.5));
    EXPECT_FALSE(written.contains(u"Eigengew. [t]"));
    EXPECT_FALSE(written.contains(u"Bremsgewicht in G [t]")) << "absent members are left out";
    EXPECT_EQ(written.value(u"Loknummer"), VeylValue(""));
}

TEST(LocomotiveRecordCodecTest, neither_number_nor_class_is_unreadable)
{
    try {
        read({{"Loknummer", "  "}});
        FAIL() << "no field error";
    } catch (const VeylFieldError& error) {
        EXPECT_EQ(error.key(), QStringLiteral("Loknummer"));
        EXPECT_EQ(error.problem(), QStringLiteral("weder Loknummer noch Baureihe"));
        EXPECT_EQ(error.found(), VeylValue("  "));
    }
}

TEST(LocomotiveRecordRepositoryTest, ids_drop_white_space_and_dashes_only)
{
    EXPECT_EQ(LocomotiveRecordRepository::idFor(QStringLiteral(" 91 80 6185\t204-1 ")), QStringLiteral("918061852041"));
    EXPECT_EQ(LocomotiveRecordRepository::idFor(QStringLiteral("BR 185.2-A")), QStringLiteral("BR185.2A"));
}

TEST(LocomotiveRecordRepositoryTest, only_admin_dispatcher_and_owner_may_create)
{
    MemoryStore store;
    const struct {
        const char* name;
        QSet<VeylRole> roles;
        bool expected;
    } cases[] = {
        {"admin", {VeylRole::admin}, true},
        {"dispatcher", {VeylRole::dispatcher}, true},
        {"owner", {VeylRole::owner}, true},
        {"team_lead", {VeylRole::teamLead}, false},
        {"kastelor_and_driver", {VeylRole::kastelor, VeylRole::driver}, false},
        {"no_roles", {}, false},
    };
    for (const auto& c : cases) {
        FixedSession sessions(sessionOf("t1", "u1", c.roles));
        EXPECT_EQ(LocomotiveRecordRepository(&store, &sessions).mayCreate(), c.expected) << c.name;
    }
}

TEST(LocomotiveRecordRepositoryTest, a_field_user_is_refused_before_anything_is_read)
{
    testing::TenantTestStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::kastelor}));
    LocomotiveRecordRepository locomotives(&store, &sessions);
    try {
        runTask(locomotives.create({QString(), QStringLiteral("185 204-1"), QStringLiteral("185")}));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(store.transactions, 0);
}

// A store that cannot tell whether a document exists (offline, not cached).
class UndeterminedStore : public MemoryStore {
protected:
    QCoro::Task<VeylPresence> rawPresence(QString, QString) override { co_return VeylPresence::unknown; }
};

TEST(LocomotiveRecordRepositoryTest, an_undetermined_presence_writes_nothing)
{
    UndeterminedStore store;
    FixedSession sessions(sessionOf("t1", "d1", {VeylRole::dispatcher}));
    LocomotiveRecordRepository locomotives(&store, &sessions);
    EXPECT_EQ(runTask(locomotives.create({QString(), QStringLiteral("185 204-1"), QStringLiteral("185")})),
              LocomotiveCreation::undetermined);
    EXPECT_TRUE(runTask(locomotives.all()).isEmpty());
}

class LocomotiveStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    LocomotiveRecordRepository locomotives{&under->store(), &dispatcher};
};

TEST_P(LocomotiveStoreTest, create_answers_created_then_already_exists_and_never_changes_a_record)
{
    rail::LocomotiveRecord record{QString(), QStringLiteral("91 80 6185 204-1"), QStringLiteral("185")};
    record.brakedWeightP = 100;
    EXPECT_EQ(runTask(locomotives.create(record)), LocomotiveCreation::created);
    const VeylMap first = under->peek(kPath, QStringLiteral("918061852041"))->data();
    EXPECT_EQ(first.value(u"Bremsgewicht in P [t]"), VeylValue(100));

    record.brakedWeightP = 120;
    EXPECT_EQ(runTask(locomotives.create(record)), LocomotiveCreation::alreadyExists);
    EXPECT_EQ(under->peek(kPath, QStringLiteral("918061852041"))->data(), first);

    const QList<rail::LocomotiveRecord> all = runTask(locomotives.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, QStringLiteral("918061852041"));
    EXPECT_EQ(all.first().brakedWeightP, 100);
}

TEST_P(LocomotiveStoreTest, a_number_of_blanks_and_dashes_leaves_no_id)
{
    try {
        runTask(locomotives.create({QString(), QStringLiteral(" - -- "), QStringLiteral("185")}));
        FAIL() << "no argument error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Keine Loknummer"));
    }
    EXPECT_TRUE(under->peekAll(kPath).isEmpty());
}

TEST_P(LocomotiveStoreTest, unreadable_records_are_left_out)
{
    under->seed(kPath, QStringLiteral("leer"), {{"Anzahl der Achsen", 4}});
    under->seed(kPath, QStringLiteral("185"), {{"Baureihennummer", "185"}, {"tenantId", "t9"}});
    const QList<rail::LocomotiveRecord> all = runTask(locomotives.all());
    ASSERT_EQ(all.size(), 1) << "no tenant filter, one unreadable record left out";
    EXPECT_EQ(all.first().series, QStringLiteral("185"));
}

INSTANTIATE_TEST_SUITE_P(Stores, LocomotiveStoreTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::locomotive_records_test
