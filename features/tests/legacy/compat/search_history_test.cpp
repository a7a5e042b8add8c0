#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "collection/veyl_collections.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"

#include "json/veyl_json.h"

#include "held_store.h"
#include "run_task.h"
#include "session_of.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

const QString kKey = QStringLiteral("history_avv");

class SearchHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&session);
    }
    void TearDown() override { LegacyDi::clear(); }

    // Each reading of the clock is one second later.
    SearchHistoryService::Clock clock()
    {
        return [this] {
            now = now.add(std::chrono::seconds(1));
            return now;
        };
    }
    QList<VeylValue> cloudItems(const QString& key, const char* user = "u1")
    {
        const auto document = runTask(store.read(collections::searchHistory, key, sessionOf("t1", user, {VeylRole::driver})));
        if (!document)
            return {};
        const VeylList& items = document->data().value(u"items").toList();
        return QList<VeylValue>(items.begin(), items.end());
    }
    void seedCloud(const QString& key, const QStringList& queries)
    {
        VeylList items;
        for (const QString& q : queries)
            items.emplace_back(VeylMap{{QStringLiteral("q"), q}, {QStringLiteral("t"), QStringLiteral("2026-01-02T10:00:00.000")}});
        runTask(store.write(collections::searchHistory, key, VeylMap{{QStringLiteral("items"), std::move(items)}},
                            sessionOf("t1", "u1", {VeylRole::driver})));
    }

    DateTime now = DateTime::local(2026, 3, 1, 8);
    prefs::MemoryPreferences prefs;
    veyl::testing::HeldStore store;
    FixedSession session{sessionOf("t1", "u1", {VeylRole::driver})};
};

TEST_F(SearchHistoryTest, nothing_happens_before_init)
{
    SearchHistoryService history(clock());
    EXPECT_TRUE(history.getHistory(kKey).isEmpty());
    runTask(history.addToHistory(kKey, QStringLiteral("Berlin")));
    EXPECT_TRUE(history.getHistory(kKey).isEmpty());
    EXPECT_TRUE(prefs.keys().isEmpty());
}

TEST_F(SearchHistoryTest, same_query_in_other_case_is_one_entry_in_front)
{
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    runTask(history.addToHistory(kKey, QStringLiteral("berlin")));
    runTask(history.addToHistory(kKey, QStringLiteral("Hamm")));
    QSignalSpy changed(&history, &SearchHistoryService::changed);
    runTask(history.addToHistory(kKey, QStringLiteral("Berlin")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(history.getHistory(kKey), (QStringList{QStringLiteral("Berlin"), QStringLiteral("Hamm")}));
    EXPECT_EQ(history.getHistoryEntries(kKey).first().time, now);
    // Device and cloud copies hold the same list.
    EXPECT_EQ(prefs.getTextList(QStringLiteral("history_avv_u1"))->size(), 2);
    const auto items = cloudItems(kKey);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.first().toMap().value(u"q").toText(), QStringLiteral("Berlin"));
}

TEST_F(SearchHistoryTest, at_most_fifteen_entries)
{
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    for (int i = 1; i <= 16; ++i)
        runTask(history.addToHistory(kKey, QStringLiteral("Ort %1").arg(i)));
    const QStringList list = history.getHistory(kKey);
    EXPECT_EQ(list.size(), 15);
    EXPECT_EQ(list.first(), QStringLiteral("Ort 16"));
    EXPECT_FALSE(list.contains(QStringLiteral("Ort 1")));
}

TEST_F(SearchHistoryTest, older_stored_forms_are_read_and_written_back)
{
    prefs.setTextList(QStringLiteral("history_avv_u1"), {QStringLiteral("Köln"), QStringLiteral("Hamm")});
    prefs.setTextList(QStringLiteral("history_rid_u1"),
                      {QStringLiteral(R"({"q":"Diesel","t":"gestern"})"), QStringLiteral(R"({"t":"2026-01-01T00:00:00.000"})")});
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    // Hamm was read later, so it is newer.
    EXPECT_EQ(history.getHistory(kKey), (QStringList{QStringLiteral("Hamm"), QStringLiteral("Köln")}));
    const QStringList stored = *prefs.getTextList(QStringLiteral("history_avv_u1"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(VeylJson::parseObject(stored.first()).value(u"q").toText(), QStringLiteral("Hamm"));

    const auto rid = history.getHistoryEntries(QStringLiteral("history_rid"));
    ASSERT_EQ(rid.size(), 2);
    QStringList queries{rid.at(0).query, rid.at(1).query};
    EXPECT_TRUE(queries.contains(QStringLiteral("Diesel")));
    EXPECT_TRUE(queries.contains(QStringLiteral(R"({"t":"2026-01-01T00:00:00.000"})")));
}

TEST_F(SearchHistoryTest, an_empty_device_list_reads_the_cloud_copy)
{
    seedCloud(kKey, {QStringLiteral("Seelze"), QStringLiteral("Maschen")});
    prefs.setTextList(QStringLiteral("history_avv_u1"), {});
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    EXPECT_EQ(history.getHistory(kKey), (QStringList{QStringLiteral("Seelze"), QStringLiteral("Maschen")}));
    EXPECT_EQ(prefs.getTextList(QStringLiteral("history_avv_u1"))->size(), 2);
}

TEST_F(SearchHistoryTest, the_cloud_serves_only_the_bound_user)
{
    seedCloud(kKey, {QStringLiteral("Seelze")});
    FixedSession other(sessionOf("t1", "u2", {VeylRole::driver}));
    LegacyDi::registerSingleton<VeylSessionSource>(&other);
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    EXPECT_EQ(store.reads, 0);
    EXPECT_TRUE(history.getHistory(kKey).isEmpty());
    runTask(history.addToHistory(kKey, QStringLiteral("Hamm")));
    EXPECT_EQ(history.getHistory(kKey), QStringList{QStringLiteral("Hamm")});
    EXPECT_EQ(cloudItems(kKey, "u2").size(), 0);
    EXPECT_EQ(cloudItems(kKey).size(), 1) << "the seeded copy is untouched";
}

TEST_F(SearchHistoryTest, init_with_the_same_user_reads_nothing_again)
{
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    const int reads = store.reads;
    prefs.setTextList(QStringLiteral("history_avv_u1"), {QStringLiteral("neu")});
    runTask(history.init(QStringLiteral("u1")));
    EXPECT_EQ(store.reads, reads);
    EXPECT_TRUE(history.getHistory(kKey).isEmpty());
    // Another user reloads, from that user's own keys.
    prefs.setTextList(QStringLiteral("history_avv_u2"), {QStringLiteral("Fulda")});
    runTask(history.init(QStringLiteral("u2")));
    EXPECT_EQ(history.getHistory(kKey), QStringList{QStringLiteral("Fulda")});
}

TEST_F(SearchHistoryTest, a_key_outside_the_start_list_keeps_its_entries_on_first_change)
{
    const QString hotels = QStringLiteral("history_hotels");
    prefs.setTextList(QStringLiteral("history_hotels_u1"),
                      {QStringLiteral(R"({"q":"Hotel am Hafen","t":"2026-01-01T10:00:00.000"})")});
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    runTask(history.addToHistory(hotels, QStringLiteral("Bahnhofshotel")));
    EXPECT_EQ(history.getHistory(hotels), (QStringList{QStringLiteral("Bahnhofshotel"), QStringLiteral("Hotel am Hafen")}));
}

TEST_F(SearchHistoryTest, a_late_cloud_load_merges_with_what_was_added)
{
    const QString contacts = QStringLiteral("history_contact_person");
    seedCloud(contacts, {QStringLiteral("Frau Berg"), QStringLiteral("Herr Tal")});
    store.heldId = contacts;
    SearchHistoryService history(clock(), std::chrono::milliseconds(50));
    runTask(history.init(QStringLiteral("u1")));
    EXPECT_TRUE(history.getHistory(contacts).isEmpty()); // starts the load, which hangs
    runTask(history.addToHistory(contacts, QStringLiteral("herr tal")));
    store.gate.start(0);
    runTask(history.loaded(contacts));
    EXPECT_EQ(history.getHistory(contacts), (QStringList{QStringLiteral("herr tal"), QStringLiteral("Frau Berg")}));
    EXPECT_EQ(prefs.getTextList(QStringLiteral("history_contact_person_u1"))->size(), 2);
}

TEST_F(SearchHistoryTest, clearing_local_lists_keeps_the_cloud_and_the_user)
{
    SearchHistoryService history(clock());
    runTask(history.init(QStringLiteral("u1")));
    runTask(history.addToHistory(kKey, QStringLiteral("Hamm")));
    runTask(history.addToHistory(QStringLiteral("history_hotels"), QStringLiteral("Post")));
    prefs.setText(QStringLiteral("veylMenu.t1.u1"), QStringLiteral("{}"));
    QSignalSpy changed(&history, &SearchHistoryService::changed);
    runTask(history.clearAllLocal());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.keys(), QStringList{QStringLiteral("veylMenu.t1.u1")});
    EXPECT_EQ(history.boundUser(), QStringLiteral("u1"));
    EXPECT_EQ(cloudItems(kKey).size(), 1);
    // The next init finds the device empty and reads the cloud copy.
    runTask(history.init(QStringLiteral("u1")));
    EXPECT_EQ(history.getHistory(kKey), QStringList{QStringLiteral("Hamm")});
}

TEST(SearchHistoryEntryTest, json_form)
{
    const SearchHistoryEntry entry{QStringLiteral(" Köln Hbf "), DateTime::local(2026, 3, 1, 8, 5, 6, 7)};
    const VeylMap json = entry.toJson();
    EXPECT_EQ(json.value(u"t").toText(), QStringLiteral("2026-03-01T08:05:06.007"));
    EXPECT_EQ(SearchHistoryEntry::fromJson(json, DateTime()), entry);
    EXPECT_THROW(SearchHistoryEntry::fromJson(VeylMap{{QStringLiteral("q"), 5}, {QStringLiteral("t"), QStringLiteral("x")}}, DateTime()),
                 ArgumentError);
}

} // namespace
