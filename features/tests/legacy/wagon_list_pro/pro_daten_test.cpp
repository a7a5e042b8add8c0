#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/start_karten_listen.h"
#include "legacy/wagon_list_pro/wagenliste_ablage.h"

#include "home/start_cards/readers/saved_wagon_lists.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "shift_reports/shift_report_repository.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::fixedNow;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::isError;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kLists = QStringLiteral("unified_wagon_lists");

QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// A probe that waits for a delivery meeting a condition.
class LiveProbe : public StreamProbe<QList<UnifiedWagonList>> {
public:
    using StreamProbe::StreamProbe;
    template <typename Pred>
    bool waitUntilLast(Pred pred)
    {
        return veyl::testing::waitUntil([&] { return !values.empty() && pred(values.back()); });
    }
};

UnifiedWagonList listOf(const char* train, const DateTime& created)
{
    UnifiedWagonList list;
    list.createdAt = created;
    list.header.insert(QStringLiteral("zugnummer"), QString::fromUtf8(train));
    list.wagons = {jsonMap("{'Gattung': 'Sgns'}")};
    return list;
}

class ProDatenListsTest : public veyl::testing::StoreSuite {
protected:
    ProDatenListsTest() : world(store(), sessionOf("t1", "u1", {VeylRole::driver}))
    {
        for (const char* user : {"u1", "u2", "boss"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u2"),
             {{QStringLiteral("displayName"), "Berta"}, {QStringLiteral("function"), "trainDriver"}});
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u1"),
             {{QStringLiteral("displayName"), "anna"}, {QStringLiteral("function"), "wagonInspector"}});
    }

    QList<UnifiedWagonList> listsNow(bool received, std::optional<int> limit)
    {
        StreamProbe<QList<UnifiedWagonList>> probe(daten().gespeicherteListen(received, limit));
        EXPECT_TRUE(probe.waitForValues(1));
        return probe.values.empty() ? QList<UnifiedWagonList>{} : probe.values.back();
    }
    ProDaten daten() const { return world.daten(); }
    VeylMap stored(const QString& id) { return fieldsOf(kLists, id); }

    FacadeWorld world;
};

TEST_P(ProDatenListsTest, nobody_signed_in_gives_empty_lists_and_refuses_saving)
{
    world.sessions.set(std::nullopt);
    EXPECT_TRUE(listsNow(false, 3).isEmpty());
    EXPECT_EQ(failureOf([&] { (void)runTask(daten().speichereListe(listOf("1", fixedNow()))); }),
              QStringLiteral("Niemand angemeldet"));
    EXPECT_FALSE(daten().darfListeAktualisieren(QString()));
    EXPECT_FALSE(runTask(daten().loescheListe(QStringLiteral("x"))));
    EXPECT_FALSE(daten().nutzerId());
}

TEST_P(ProDatenListsTest, saved_lists_are_live_newest_first_and_limited)
{
    for (int day = 1; day <= 5; ++day) {
        const QByteArray train = QByteArray::number(day);
        (void)runTask(daten().speichereListe(listOf(train.constData(), DateTime::local(2026, 3, day, 8))));
    }
    seed(kLists, QStringLiteral("fremd"), {{QStringLiteral("userId"), "u2"}, {QStringLiteral("tenantId"), "t1"},
                                           {QStringLiteral("isReceived"), false}});
    const QList<UnifiedWagonList> three = listsNow(false, 3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three.at(0).header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("5"));
    EXPECT_EQ(three.at(2).header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("3"));
    const QList<UnifiedWagonList> all = listsNow(false, std::nullopt);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.at(4).header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("1"));
    EXPECT_TRUE(listsNow(true, std::nullopt).isEmpty());

    LiveProbe live(daten().gespeicherteListen(false, 3));
    ASSERT_TRUE(live.waitForValues(1));
    (void)runTask(daten().speichereListe(listOf("6", DateTime::local(2026, 3, 6, 8))));
    ASSERT_TRUE(live.waitUntilLast([](const QList<UnifiedWagonList>& lists) {
        return !lists.isEmpty() && lists.at(0).header.value(QStringLiteral("zugnummer")).toText() == QStringLiteral("6");
    }));
    EXPECT_EQ(live.values.back().size(), 3);

    // The start card lists the same lists through the facade.
    StartKartenListen card(daten());
    {
        StreamProbe<QList<start_cards::readers::SavedWagonList>> cardProbe(card.gespeicherteListen(false, 3));
        ASSERT_TRUE(cardProbe.waitForValues(1));
        ASSERT_EQ(cardProbe.values.back().size(), 3);
        EXPECT_EQ(cardProbe.values.back().at(0).header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("6"));
        EXPECT_EQ(cardProbe.values.back().at(0).wagonCount, 1);
    }
}

TEST_P(ProDatenListsTest, a_new_list_is_created_and_a_missing_id_is_written_as_the_users)
{
    const QString id = runTask(daten().speichereListe(listOf("1", fixedNow())));
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(stored(id).value(QStringLiteral("userId")).toText(), QStringLiteral("u1"));
    EXPECT_EQ(stored(id).value(QStringLiteral("tenantId")).toText(), QStringLiteral("t1"));

    UnifiedWagonList named = listOf("2", fixedNow());
    named.id = QStringLiteral("L-neu");
    named.userId = QStringLiteral("jemand");
    EXPECT_EQ(runTask(daten().speichereListe(named)), QStringLiteral("L-neu"));
    EXPECT_EQ(stored(QStringLiteral("L-neu")).value(QStringLiteral("userId")).toText(), QStringLiteral("u1"));
}

TEST_P(ProDatenListsTest, saving_a_colleagues_list_keeps_owner_and_creation_time)
{
    seed(kLists, QStringLiteral("L2"),
         {{QStringLiteral("userId"), " u2 "}, {QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("createdAt"), DateTime::local(2026, 1, 5, 7)}, {QStringLiteral("isReceived"), false}});
    world.sessions.set(sessionOf("t1", "boss", {VeylRole::dispatcher}));
    ASSERT_TRUE(daten().darfListeAktualisieren(QStringLiteral("u2")));
    UnifiedWagonList list = listOf("9", fixedNow());
    list.id = QStringLiteral("L2");
    (void)runTask(daten().speichereListe(list));
    const UnifiedWagonList read = *runTask(daten().ladeListe(QStringLiteral("L2")));
    EXPECT_EQ(read.userId, QStringLiteral("u2"));
    EXPECT_EQ(read.createdAt, DateTime::local(2026, 1, 5, 7));
    EXPECT_EQ(read.header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("9"));
}

TEST_P(ProDatenListsTest, a_list_of_another_tenant_is_not_loaded_unless_the_list_session_is_there)
{
    seed(kLists, QStringLiteral("T2"), {{QStringLiteral("userId"), "x"}, {QStringLiteral("tenantId"), "t2"}});
    EXPECT_FALSE(runTask(daten().ladeListe(QStringLiteral("T2"))));
    auto operatorInT2 = std::make_shared<FixedSession>(sessionOf("t2", "op", {VeylRole::owner}));
    const ProDaten forT2(operatorInT2, &fixedNow);
    const std::optional<UnifiedWagonList> read = runTask(forT2.ladeListe(QStringLiteral("T2")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, QStringLiteral("x"));
    EXPECT_TRUE(forT2.darfListeAktualisieren(QStringLiteral("x")));
}

TEST_P(ProDatenListsTest, sharing_goes_to_a_colleague_of_the_directory_only)
{
    UnifiedWagonList list = listOf("4711", fixedNow());
    list.extra.insert(QStringLiteral("sharedBy"), QStringLiteral("alt"));
    list.id = runTask(daten().speichereListe(list));
    const VeylMap before = stored(list.id);
    for (const char* recipient : {"u1", "niemand", ""})
        EXPECT_EQ(failureOf([&] {
                      (void)runTask(daten().teileListe(list, QStringLiteral("Anna"), QString::fromUtf8(recipient)));
                  }),
                  QStringLiteral("Empfänger gehört nicht zum eigenen Mandanten"))
            << recipient;

    const QString copyId = runTask(daten().teileListe(list, QStringLiteral("Anna"), QStringLiteral("u2")));
    EXPECT_EQ(stored(list.id), before);
    world.sessions.set(sessionOf("t1", "u2", {VeylRole::driver}));
    const QList<UnifiedWagonList> received = listsNow(true, std::nullopt);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).id, copyId);
    EXPECT_EQ(received.at(0).extra.value(QStringLiteral("sharedBy")).toText(), QStringLiteral("Anna"));
    EXPECT_EQ(received.at(0).extra.value(QStringLiteral("originalDocId")).toText(), list.id);
    EXPECT_EQ(received.at(0).createdAt, fixedNow());
    EXPECT_TRUE(listsNow(false, std::nullopt).isEmpty());
}

TEST_P(ProDatenListsTest, sharing_with_an_empty_directory_fails)
{
    world.sessions.set(sessionOf("t9", "u9", {VeylRole::driver}));
    seed(QStringLiteral("users"), QStringLiteral("u9"), {{QStringLiteral("tenantId"), "t9"}});
    EXPECT_THROW((void)runTask(daten().teileListe(listOf("1", fixedNow()), QStringLiteral("A"), QStringLiteral("u2"))),
                 StateError);
}

TEST_P(ProDatenListsTest, only_the_owner_deletes)
{
    const QString own = runTask(daten().speichereListe(listOf("1", fixedNow())));
    seed(kLists, QStringLiteral("L2"), {{QStringLiteral("userId"), "u2"}, {QStringLiteral("tenantId"), "t1"}});
    world.sessions.set(sessionOf("t1", "boss", {VeylRole::admin}));
    EXPECT_FALSE(runTask(daten().loescheListe(own)));
    EXPECT_FALSE(runTask(daten().loescheListe(QStringLiteral("L2"))));
    EXPECT_TRUE(peek(kLists, own));
    world.sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    EXPECT_TRUE(runTask(daten().loescheListe(own)));
    EXPECT_FALSE(peek(kLists, own));
    EXPECT_FALSE(runTask(daten().loescheListe(QStringLiteral("gibt-es-nicht"))));
}

TEST_P(ProDatenListsTest, train_preparation_records_are_created_and_merged)
{
    const QString id = runTask(daten().speichereMeldezettel(jsonMap("{'zugnummer': '1', 'erstelltAm': 1}")));
    (void)runTask(daten().speichereMeldezettel(jsonMap("{'bemerkung': 'neu'}"), id));
    const VeylMap record = fieldsOf(QStringLiteral("users/u1/meldezettel_records"), id);
    EXPECT_EQ(record.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("1"));
    EXPECT_EQ(record.value(QStringLiteral("bemerkung")).toText(), QStringLiteral("neu"));
    StreamProbe<QList<VeylDocument>> probe(daten().meldezettel());
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_EQ(probe.values.back().size(), 1);
    runTask(daten().loescheMeldezettel(id));
    EXPECT_FALSE(peek(QStringLiteral("users/u1/meldezettel_records"), id));
}

TEST_P(ProDatenListsTest, colleagues_and_train_drivers)
{
    StreamProbe<QList<staff::Colleague>> probe(daten().kollegen());
    ASSERT_TRUE(probe.waitForValues(1));
    ASSERT_EQ(probe.values.back().size(), 1);
    EXPECT_EQ(probe.values.back().at(0).id, QStringLiteral("u2"));
    const QList<staff::Colleague> drivers = runTask(daten().zugfuehrerKollegen());
    ASSERT_EQ(drivers.size(), 1);
    EXPECT_EQ(drivers.at(0).displayName, QStringLiteral("Berta"));
    EXPECT_EQ(daten().nutzerId(), QStringLiteral("u1"));
}

TEST_P(ProDatenListsTest, saving_through_the_editor_step_keeps_a_colleagues_list)
{
    seed(kLists, QStringLiteral("geteilt"), {{QStringLiteral("userId"), "u1"}, {QStringLiteral("tenantId"), "t1"},
                                             {QStringLiteral("isReceived"), true}});
    const VeylMap before = stored(QStringLiteral("geteilt"));
    const QString id = runTask(WagenlisteAblage::speichern(daten(), true, DateTime::local(2026, 1, 1), {}, fixedNow(),
                                                           jsonMap("{'zugnummer': 12}"), QStringLiteral("geteilt"),
                                                           {jsonMap("{'Gattung': 'Sgns'}")}, QStringLiteral("pro")));
    EXPECT_NE(id, QStringLiteral("geteilt"));
    EXPECT_EQ(stored(QStringLiteral("geteilt")), before);
    const UnifiedWagonList saved = *runTask(daten().ladeListe(id));
    EXPECT_EQ(saved.type, QStringLiteral("pro"));
    EXPECT_EQ(saved.createdAt, fixedNow());
    EXPECT_FALSE(saved.isReceived);
    EXPECT_EQ(saved.header.value(QStringLiteral("zugnummer")).toText(), QStringLiteral("12"));

    const QString again = runTask(WagenlisteAblage::speichern(daten(), false, DateTime::local(2026, 1, 1), {},
                                                              fixedNow(), {}, id, {}));
    EXPECT_EQ(again, id);
    EXPECT_EQ(runTask(daten().ladeListe(id))->createdAt, fixedNow());
}

TEST_P(ProDatenListsTest, after_saving_the_list_is_linked_to_the_shift_and_damages_follow_the_switches)
{
    LogProbe log;
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("name"), "Betrieb"}});
    const QList<VeylMap> wagons{jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Schadcodes': ' 6.1 '}")};
    const QString reportId = shift_reports::ShiftReportRepository::idFor(QStringLiteral("u1"), fixedNow());
    seed(QStringLiteral("users/u1/dailyEntries"), reportId.mid(3),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("locationName"), "Kiel Hbf"}});
    runTask(WagenlisteAblage::nachDemSpeichern(daten(), QStringLiteral("Anna"), fixedNow(), jsonMap("{'von': 'Kiel'}"),
                                               QStringLiteral("L1"), wagons));
    const VeylMap report = fieldsOf(QStringLiteral("shift_reports"), reportId);
    // The roster day follows the link at once.
    EXPECT_EQ(report.value(u"location").toMap().value(u"station"), VeylValue("Kiel Hbf"));
    EXPECT_TRUE(report.value(QStringLiteral("wagonListIds")).textForm().value_or(QString()).contains(u"L1"))
        << report.value(QStringLiteral("wagonListIds")).textForm().value_or(QString()).toStdString();
    EXPECT_TRUE(under().peekAll(QStringLiteral("shared_damage_history")).isEmpty());
    EXPECT_TRUE(under().peekAll(QStringLiteral("tenants/t1/damage_history_private")).isEmpty());

    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("shareDamageHistory"), true}});
    runTask(WagenlisteAblage::nachDemSpeichern(daten(), QStringLiteral("Anna"), fixedNow(), {}, QStringLiteral("L1"),
                                               wagons));
    const QList<VeylDocument> shared = under().peekAll(QStringLiteral("shared_damage_history"));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.at(0).data().value(QStringLiteral("damageCode")).toText(), QStringLiteral("6.1"));

    world.sessions.set(std::nullopt);
    runTask(WagenlisteAblage::nachDemSpeichern(daten(), {}, fixedNow(), {}, QStringLiteral("L1"), wagons));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Schichtbericht-Verknüpfung übersprungen: ")));
}

INSTANTIATE_TEST_SUITE_P(Stores, ProDatenListsTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// A failed read before saving must never make the current user the owner
// of a list whose stored owner could not be read.
TEST(ProDatenSaveTest, a_failed_read_before_saving_fails_the_save_and_writes_nothing)
{
    LogProbe log;
    veyl::testing::TenantTestStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::admin}));
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
    store.seedAll(kLists, {{QStringLiteral("L2"), {{QStringLiteral("userId"), "u2"}, {QStringLiteral("tenantId"), "t1"}}}});
    store.failReads = true;
    UnifiedWagonList list = listOf("9", fixedNow());
    list.id = QStringLiteral("L2");
    EXPECT_THROW((void)runTask(world.daten().speichereListe(list)), StateError);
    store.failReads = false;
    EXPECT_EQ(store.peek(kLists, QStringLiteral("L2"))->data().value(QStringLiteral("userId")).toText(),
              QStringLiteral("u2"));
    EXPECT_FALSE(store.peek(kLists, QStringLiteral("L2"))->data().contains(QStringLiteral("header")));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Liste L2 vor dem Speichern nicht lesbar: ")));
}

struct UpdateRightCase {
    const char* name;
    const char* owner;
    VeylRole role;
    bool expected;
};
const UpdateRightCase kUpdateRightCases[] = {
    {"empty_owner", "", VeylRole::driver, true},
    {"own_list", "u1", VeylRole::driver, true},
    {"other_as_driver", "u2", VeylRole::driver, false},
    {"other_as_team_lead", "u2", VeylRole::teamLead, false},
    {"other_as_admin", "u2", VeylRole::admin, true},
    {"other_as_dispatcher", "u2", VeylRole::dispatcher, true},
    {"other_as_owner", "u2", VeylRole::owner, true},
};

class UpdateRightTest : public ::testing::TestWithParam<UpdateRightCase> {};

TEST_P(UpdateRightTest, decides)
{
    veyl::testing::TenantTestStore store;
    FacadeWorld world(store, sessionOf("t1", "u1", {GetParam().role}));
    EXPECT_EQ(world.daten().darfListeAktualisieren(QString::fromUtf8(GetParam().owner)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, UpdateRightTest, ::testing::ValuesIn(kUpdateRightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProDatenDraftTest, the_facade_hands_out_the_draft_of_the_registered_preferences)
{
    prefs::MemoryPreferences preferences;
    compat::LegacyDi::clear();
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&preferences);
    ProDaten().entwurf(QStringLiteral("wagon_list_light_draft_v1")).save(jsonMap("{'a': 1}"));
    EXPECT_TRUE(preferences.contains(QStringLiteral("wagon_list_light_draft_v1")));
    compat::LegacyDi::clear();
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
