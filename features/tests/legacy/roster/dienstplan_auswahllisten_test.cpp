#include "legacy/roster/dienstplan_auswahllisten.h"

#include "document/veyl_document.h"
#include "identity/identity.h"
#include "roster/roster_options.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace dienstplan_auswahllisten_test {

using testing::runTask;
using testing::sessionOf;
using veyl::roster::RosterOption;
using veyl::roster::RosterOptionRepository;

const QString kPath = QStringLiteral("dienstplan_options");

TEST(DienstplanAuswahllistenTest, without_repository_only_the_built_ins_show_and_nothing_changes)
{
    DienstplanAuswahllisten lists;
    lists.subscribe(nullptr);
    EXPECT_EQ(lists.taetigkeitenAusserhalb(), DienstplanAuswahllisten::eingebauteTaetigkeitenAusserhalb());
    EXPECT_EQ(lists.standzeitGruende(), DienstplanAuswahllisten::eingebauteStandzeitGruende());
    EXPECT_EQ(lists.taetigkeitenAusserhalb().size(), 8);
    EXPECT_EQ(lists.standzeitGruende().size(), 22);
    EXPECT_FALSE(runTask(lists.saveCustomOption(QStringLiteral("standzeit_grund"), QStringLiteral("Neu"))));
    EXPECT_FALSE(lists.canEditOption(RosterOption{"o1", veyl::roster::RosterOptionCategory::waitingReason, "x", "anna"}));
    runTask(lists.renameCustomOption(QStringLiteral("o1"), QStringLiteral("y")));
    runTask(lists.deleteCustomOption(QStringLiteral("o1")));
}

class DienstplanAuswahllistenStoreTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    void SetUp() override { stores = GetParam().make(); }

    void seed(const char* id, const char* category, const char* label, const char* creator)
    {
        stores->seed(kPath, QString::fromLatin1(id),
                     {{"tenantId", "t1"}, {"category", category}, {"label", label}, {"createdBy", creator}});
    }
    // Follows the live list until it holds the count of entries.
    bool waitForEntries(const DienstplanAuswahllisten& lists, qsizetype count)
    {
        return testing::waitUntil([&] { return lists.customOptions().size() == count; });
    }

    std::unique_ptr<testing::StoreUnderTest> stores;
    const FixedSession anna{sessionOf("t1", "anna", {VeylRole::user})};
};

TEST_P(DienstplanAuswahllistenStoreTest, refuses_free_text_blank_duplicate_and_unknown_entries_without_writing)
{
    RosterOptionRepository repository(stores->store(), anna);
    DienstplanAuswahllisten lists;
    lists.subscribe(&repository);
    const struct {
        const char* code;
        const char* label;
    } cases[] = {
        {"taetigkeit_ausserhalb", "offenes Feld"},
        {"standzeit_grund", " offenes Feld "},
        {"standzeit_grund", "   "},
        {"standzeit_grund", "  zugFOLGE "},
        {"taetigkeit_ausserhalb", "zugvorbereitung"},
        {"sonstiges", "Neu"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(runTask(lists.saveCustomOption(QString::fromLatin1(c.code), QString::fromUtf8(c.label))))
            << c.code << " " << c.label;
    EXPECT_TRUE(stores->peekAll(kPath).isEmpty());
}

// A dispatch activity is a duplicate only of the dispatch activities: one
// named like an outside activity is stored, a second one of its own list is
// refused.
TEST_P(DienstplanAuswahllistenStoreTest, dispatch_activities_are_checked_against_their_own_list)
{
    seed("1", "dispo_taetigkeit", "Aufsicht", "ben");
    RosterOptionRepository repository(stores->store(), anna);
    DienstplanAuswahllisten lists;
    lists.subscribe(&repository);
    ASSERT_TRUE(waitForEntries(lists, 1));
    EXPECT_FALSE(runTask(lists.saveCustomOption(QStringLiteral("dispo_taetigkeit"), QStringLiteral(" aufsicht"))));
    const QString outside = DienstplanAuswahllisten::eingebauteTaetigkeitenAusserhalb().value(0);
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_TRUE(runTask(lists.saveCustomOption(QStringLiteral("dispo_taetigkeit"), outside)));
    ASSERT_TRUE(waitForEntries(lists, 2));
    EXPECT_EQ(lists.dispoTaetigkeiten(), (QStringList{QStringLiteral("Aufsicht"), outside}));
    EXPECT_EQ(stores->peekAll(kPath).size(), 2);
}

TEST_P(DienstplanAuswahllistenStoreTest, a_new_outside_activity_stands_before_free_text)
{
    RosterOptionRepository repository(stores->store(), anna);
    int changes = 0;
    DienstplanAuswahllisten lists([&] { ++changes; });
    lists.subscribe(&repository);
    EXPECT_TRUE(runTask(lists.saveCustomOption(QStringLiteral("taetigkeit_ausserhalb"), QStringLiteral(" Lok abrüsten"))));
    ASSERT_TRUE(waitForEntries(lists, 1));
    EXPECT_GE(changes, 1);
    QStringList expected = DienstplanAuswahllisten::eingebauteTaetigkeitenAusserhalb().mid(0, 7);
    expected << QStringLiteral("Lok abrüsten") << QStringLiteral("offenes Feld");
    EXPECT_EQ(lists.taetigkeitenAusserhalb(), expected);
    EXPECT_EQ(lists.standzeitGruende(), DienstplanAuswahllisten::eingebauteStandzeitGruende());
    EXPECT_EQ(lists.customOptionsFor(QStringLiteral("taetigkeit_ausserhalb")).size(), 1);
    EXPECT_TRUE(lists.customOptionsFor(QStringLiteral("dispo_taetigkeit")).isEmpty());
}

TEST_P(DienstplanAuswahllistenStoreTest, tenant_entries_are_sorted_without_regard_to_case)
{
    seed("1", "standzeit_grund", "Beta-Sperrung", "ben");
    seed("2", "standzeit_grund", "alpha-Warten", "ben");
    seed("3", "dispo_taetigkeit", "Aufsicht", "ben");
    RosterOptionRepository repository(stores->store(), anna);
    DienstplanAuswahllisten lists;
    lists.subscribe(&repository);
    ASSERT_TRUE(waitForEntries(lists, 3));
    const QStringList reasons = lists.standzeitGruende();
    ASSERT_EQ(reasons.size(), 24);
    EXPECT_EQ(reasons.mid(21), (QStringList{QStringLiteral("alpha-Warten"), QStringLiteral("Beta-Sperrung"),
                                            QStringLiteral("offenes Feld")}));
}

TEST_P(DienstplanAuswahllistenStoreTest, the_activity_picker_offers_the_trades_then_the_tenants_dispatch_activities)
{
    using veyl::roster::RosterActivityChoice;
    using veyl::roster::StandardRosterActivity;
    seed("1", "dispo_taetigkeit", "Zugbegleitung", "ben");
    seed("2", "dispo_taetigkeit", " simulator", "ben");
    seed("3", "dispo_taetigkeit", "schulung", "ben");
    seed("4", "standzeit_grund", "Abschleppen", "ben");
    RosterOptionRepository repository(stores->store(), anna);
    DienstplanAuswahllisten lists;
    EXPECT_EQ(lists.taetigkeitsAuswahl({VeylRole::kastelor}),
              veyl::roster::RosterActivityCatalog::choices({}, veyl::roster::RosterTrade::kastelor));
    lists.subscribe(&repository);
    ASSERT_TRUE(waitForEntries(lists, 4));
    EXPECT_EQ(lists.dispoTaetigkeiten(),
              (QStringList{QStringLiteral("schulung"), QStringLiteral("simulator"), QStringLiteral("Zugbegleitung")}));

    // "Schulung" is a kastelor activity already; the driver's simulator comes
    // with its standard code, the waiting reason not at all.
    const QList<RosterActivityChoice> kastelor =
        veyl::roster::RosterActivityCatalog::choices({}, veyl::roster::RosterTrade::kastelor);
    const QList<RosterActivityChoice> choices = lists.taetigkeitsAuswahl({VeylRole::kastelor, VeylRole::user});
    ASSERT_EQ(choices.mid(0, kastelor.size()), kastelor);
    EXPECT_EQ(choices.mid(kastelor.size()),
              (QList<RosterActivityChoice>{{StandardRosterActivity::simulator, QStringLiteral("Simulator")},
                                           {std::nullopt, QStringLiteral("Zugbegleitung")}}));
    // Without a trade every standard activity is offered.
    EXPECT_EQ(lists.taetigkeitsAuswahl({VeylRole::user}).size(), 28);
}

TEST_P(DienstplanAuswahllistenStoreTest, a_plain_user_edits_only_own_entries_and_a_refusal_keeps_the_entry)
{
    seed("own", "standzeit_grund", "Meins", "anna");
    seed("other", "standzeit_grund", "Seins", "ben");
    RosterOptionRepository repository(stores->store(), anna);
    DienstplanAuswahllisten lists;
    lists.subscribe(&repository);
    ASSERT_TRUE(waitForEntries(lists, 2));
    for (const RosterOption& option : lists.customOptions())
        EXPECT_EQ(lists.canEditOption(option), option.id == QStringLiteral("own")) << option.id.toStdString();

    runTask(lists.renameCustomOption(QStringLiteral("other"), QStringLiteral("Übernommen")));
    runTask(lists.deleteCustomOption(QStringLiteral("other")));
    const std::optional<VeylDocument> other = stores->peek(kPath, QStringLiteral("other"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->data().value(u"label").toText(), QStringLiteral("Seins"));

    runTask(lists.renameCustomOption(QStringLiteral("own"), QStringLiteral("Seins")));
    EXPECT_EQ(stores->peek(kPath, QStringLiteral("own"))->data().value(u"label").toText(), QStringLiteral("Seins"));
    runTask(lists.deleteCustomOption(QStringLiteral("own")));
    EXPECT_FALSE(stores->peek(kPath, QStringLiteral("own")));
}

TEST_P(DienstplanAuswahllistenStoreTest, nobody_signed_in_leaves_the_built_ins)
{
    const FixedSession nobody{std::nullopt};
    RosterOptionRepository repository(stores->store(), nobody);
    DienstplanAuswahllisten lists;
    lists.subscribe(&repository);
    EXPECT_TRUE(lists.customOptions().isEmpty());
    EXPECT_EQ(lists.standzeitGruende(), DienstplanAuswahllisten::eingebauteStandzeitGruende());
    EXPECT_FALSE(runTask(lists.saveCustomOption(QStringLiteral("standzeit_grund"), QStringLiteral("Neu"))));
    EXPECT_TRUE(stores->peekAll(kPath).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, DienstplanAuswahllistenStoreTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace dienstplan_auswahllisten_test
} // namespace veyl::legacy::roster
