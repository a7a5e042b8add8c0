#include "roster/roster_options.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"
#include "identity/identity.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "store_suite.h"

#include <gtest/gtest.h>

namespace veyl::roster {
namespace {

using testing::runTask;
using testing::sessionOf;

const QString kPath = QStringLiteral("dienstplan_options");

TEST(RosterOptionTest, category_codes_read_exactly)
{
    for (const RosterOptionCategory category : {RosterOptionCategory::waitingReason,
                                                RosterOptionCategory::outsideActivity,
                                                RosterOptionCategory::dispoActivity})
        EXPECT_EQ(tryParseRosterOptionCategory(code(category)), category);
    EXPECT_FALSE(tryParseRosterOptionCategory(QStringLiteral("Standzeit_Grund")));
    EXPECT_FALSE(tryParseRosterOptionCategory(QString()));
}

TEST(RosterOptionTest, duplicates_ignore_case_and_surrounding_blanks)
{
    const QStringList labels{QStringLiteral("Zugfolge"), QStringLiteral("Bauarbeiten")};
    EXPECT_TRUE(RosterOption::isDuplicate(QStringLiteral("  zUGFOLGE "), labels));
    EXPECT_FALSE(RosterOption::isDuplicate(QStringLiteral("Zugfolge 2"), labels));
}

TEST(RosterOptionTest, equality_is_by_id_and_label)
{
    const RosterOption a{"o1", RosterOptionCategory::waitingReason, "Zugfolge", "anna"};
    const RosterOption b{"o1", RosterOptionCategory::dispoActivity, "Zugfolge", "ben"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, (RosterOption{"o1", RosterOptionCategory::waitingReason, "Zugfolge!", "anna"}));
}

class RosterOptionRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    void SetUp() override { stores = GetParam().make(); }

    void seed(const char* id, const char* tenant, const char* category, const char* label, const char* creator)
    {
        stores->seed(kPath, QString::fromLatin1(id),
                     {{"tenantId", tenant}, {"category", category}, {"label", label}, {"createdBy", creator}});
    }
    QString storedLabel(const char* id)
    {
        const std::optional<VeylDocument> document = stores->peek(kPath, QString::fromLatin1(id));
        return document ? document->data().value(u"label").toText() : QStringLiteral("<gone>");
    }

    std::unique_ptr<testing::StoreUnderTest> stores;
    const FixedSession anna{sessionOf("t1", "anna", {VeylRole::user})};
    const FixedSession ben{sessionOf("t1", "ben", {VeylRole::user})};
    const FixedSession dispo{sessionOf("t1", "dora", {VeylRole::dispatcher})};
    const FixedSession otherDispo{sessionOf("t2", "dora", {VeylRole::dispatcher})};
};

TEST_P(RosterOptionRepositoryTest, add_stores_the_trimmed_label_under_the_session_user)
{
    RosterOptionRepository repository(stores->store(), anna);
    EXPECT_TRUE(runTask(repository.add(RosterOptionCategory::outsideActivity, QStringLiteral("  Lok abstellen "),
                                       {QStringLiteral("Zugvorbereitung")})));
    const QList<VeylDocument> stored = stores->peekAll(kPath);
    ASSERT_EQ(stored.size(), 1);
    const VeylMap& data = stored.first().data();
    EXPECT_EQ(data.value(u"category").toText(), QStringLiteral("taetigkeit_ausserhalb"));
    EXPECT_EQ(data.value(u"label").toText(), QStringLiteral("Lok abstellen"));
    EXPECT_EQ(data.value(u"createdBy").toText(), QStringLiteral("anna"));
    EXPECT_EQ(data.value(u"tenantId").toText(), QStringLiteral("t1"));
    EXPECT_TRUE(data.value(u"createdAt").toTimestamp());
}

TEST_P(RosterOptionRepositoryTest, add_refuses_blank_and_duplicate_labels_without_writing)
{
    RosterOptionRepository repository(stores->store(), anna);
    const QStringList existing{QStringLiteral("Zugfolge")};
    EXPECT_FALSE(runTask(repository.add(RosterOptionCategory::waitingReason, QStringLiteral("   "), existing)));
    EXPECT_FALSE(runTask(repository.add(RosterOptionCategory::waitingReason, QStringLiteral(" zugFOLGE "), existing)));
    EXPECT_TRUE(stores->peekAll(kPath).isEmpty());
}

TEST_P(RosterOptionRepositoryTest, watch_lists_readable_entries_of_the_tenant_by_label_ignoring_case)
{
    seed("b", "t1", "standzeit_grund", "Bremsstörung", "anna");
    seed("a", "t1", "taetigkeit_ausserhalb", "abstellen", "ben");
    seed("c", "t1", "unbekannt", "Anders", "anna");
    seed("d", "t1", "standzeit_grund", "   ", "anna");
    seed("e", "t2", "standzeit_grund", "Aaa fremd", "zoe");
    RosterOptionRepository repository(stores->store(), anna);
    testing::StreamProbe<QList<RosterOption>> probe(repository.watch());
    ASSERT_TRUE(probe.waitForValues(1));
    QStringList labels;
    for (const RosterOption& option : probe.values.back())
        labels.append(option.label);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("abstellen"), QStringLiteral("Bremsstörung")}));
    EXPECT_EQ(probe.values.back().first().createdBy, QStringLiteral("ben"));

    runTask(repository.add(RosterOptionCategory::dispoActivity, QStringLiteral("Aufsicht"), {}));
    ASSERT_TRUE(probe.waitForValues(2));
    EXPECT_EQ(probe.values.back().size(), 3);
}

TEST_P(RosterOptionRepositoryTest, the_creator_and_the_office_may_change_an_entry)
{
    seed("o1", "t1", "standzeit_grund", "Rangierfahrt", "anna");
    const RosterOption option{"o1", RosterOptionCategory::waitingReason, "Rangierfahrt", "anna"};
    EXPECT_TRUE(RosterOptionRepository(stores->store(), anna).mayChange(option));
    EXPECT_FALSE(RosterOptionRepository(stores->store(), ben).mayChange(option));
    EXPECT_TRUE(RosterOptionRepository(stores->store(), dispo).mayChange(option));
    EXPECT_FALSE(RosterOptionRepository(stores->store(), ben).mayChange(
        RosterOption{"o2", RosterOptionCategory::waitingReason, "ohne Urheber", ""}));
}

TEST_P(RosterOptionRepositoryTest, another_user_can_neither_rename_nor_delete_an_entry)
{
    seed("o1", "t1", "standzeit_grund", "Rangierfahrt", "anna");
    RosterOptionRepository repository(stores->store(), ben);
    try {
        runTask(repository.rename(QStringLiteral("o1"), QStringLiteral("Meins")));
        FAIL() << "renamed";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
        EXPECT_EQ(denied.collection(), kPath);
        EXPECT_EQ(denied.roles(), (QSet<VeylRole>{VeylRole::user}));
    }
    EXPECT_THROW(runTask(repository.remove(QStringLiteral("o1"))), VeylWriteDenied);
    EXPECT_EQ(storedLabel("o1"), QStringLiteral("Rangierfahrt"));
}

TEST_P(RosterOptionRepositoryTest, another_tenants_office_does_not_reach_an_entry)
{
    seed("o1", "t1", "standzeit_grund", "Rangierfahrt", "anna");
    RosterOptionRepository repository(stores->store(), otherDispo);
    runTask(repository.rename(QStringLiteral("o1"), QStringLiteral("Fremd")));
    EXPECT_FALSE(runTask(repository.remove(QStringLiteral("o1"))));
    EXPECT_EQ(storedLabel("o1"), QStringLiteral("Rangierfahrt"));
}

TEST_P(RosterOptionRepositoryTest, rename_trims_and_accepts_an_existing_label)
{
    seed("o1", "t1", "standzeit_grund", "Rangierfahrt", "anna");
    seed("o2", "t1", "standzeit_grund", "Zugfolge", "anna");
    RosterOptionRepository repository(stores->store(), anna);
    runTask(repository.rename(QStringLiteral("o1"), QStringLiteral("  Zugfolge ")));
    EXPECT_EQ(storedLabel("o1"), QStringLiteral("Zugfolge"));
    runTask(repository.rename(QStringLiteral("o1"), QStringLiteral("  ")));
    EXPECT_EQ(storedLabel("o1"), QStringLiteral("Zugfolge"));
}

TEST_P(RosterOptionRepositoryTest, the_office_deletes_any_entry_and_a_missing_one_answers_false)
{
    seed("o1", "t1", "standzeit_grund", "Rangierfahrt", "anna");
    seed("kaputt", "t1", "unbekannt", "Rangierfahrt", "anna");
    RosterOptionRepository repository(stores->store(), dispo);
    EXPECT_TRUE(runTask(repository.remove(QStringLiteral("o1"))));
    EXPECT_EQ(storedLabel("o1"), QStringLiteral("<gone>"));
    EXPECT_FALSE(runTask(repository.remove(QStringLiteral("o1"))));
    EXPECT_FALSE(runTask(repository.remove(QStringLiteral("kaputt"))));
    EXPECT_FALSE(runTask(repository.remove(QStringLiteral("a/b"))));
    EXPECT_EQ(storedLabel("kaputt"), QStringLiteral("Rangierfahrt"));
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterOptionRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::roster
