#include "wagons/wagon_repository.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::wagon_repository_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kWagons = QStringLiteral("wagons");
const QString kId = QStringLiteral("33806652007");
const QString kNumber = QStringLiteral("33 80 6652 007-7");

class WagonRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    QStringList unreadable;
    WagonRepository wagons{&under->store(), &sessions,
                           [this](const VeylDocument& document, const VeylFieldError&) { unreadable.append(document.id()); }};
};

TEST_P(WagonRepositoryTest, saving_a_wagon_without_keeper_removes_the_stored_keeper)
{
    under->seed(kWagons, kId, {{"Halter", "Alt GmbH"}, {"Gattung", "Habbins"}, {"lastUpdated", 5}});
    rail::Wagon wagon = *runTask(wagons.byNumber(kNumber));
    EXPECT_EQ(wagon.keeper, QStringLiteral("Alt GmbH"));
    wagon.keeper.reset();
    wagon.wagonClass = QStringLiteral("Sgns");
    EXPECT_EQ(runTask(wagons.save(wagon)), kId);
    const VeylMap stored = under->peek(kWagons, kId)->data();
    EXPECT_FALSE(stored.contains(u"Halter"));
    EXPECT_EQ(stored.value(u"Gattung"), VeylValue("Sgns"));
    EXPECT_EQ(stored.value(u"lastUpdated"), VeylValue(5)) << "keys the codec does not know stay";
    EXPECT_EQ(runTask(wagons.byNumber(kNumber))->wagonClass, QStringLiteral("Sgns"));
}

TEST_P(WagonRepositoryTest, lists_leave_out_wagons_without_a_valid_number_and_report_them)
{
    under->seed(kWagons, kId, {{"Gattung", "Sgns"}});
    under->seed(kWagons, QStringLiteral("kaputt"), {{"Gattung", "Eanos"}});
    const QList<rail::Wagon> all = runTask(wagons.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().wagonClass, QStringLiteral("Sgns"));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("kaputt")});
    EXPECT_FALSE(runTask(wagons.byNumber(QStringLiteral("123")))) << "an invalid number is no error";
}

TEST_P(WagonRepositoryTest, a_merge_writes_only_master_data_with_stamps_and_reports_the_rest)
{
    const KastelorWrite result = runTask(wagons.mergeMasterData(
        kNumber, {{"Gattung", "Sgns"}, {"Gewicht Ladung", 22}, {"Fremd", 1}, {"Halter", VeylValue()}}, false,
        QStringLiteral("wagenliste")));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.skippedKeys, (QStringList{"Gewicht Ladung", "Fremd"}));
    const VeylMap stored = under->peek(kWagons, kId)->data();
    QStringList keys = stored.keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Gattung", "createdAt", "createdBy", "lastUpdated", "updatedBy", "updatedBySource"}))
        << "an absent value is dropped, not deleted";
    EXPECT_EQ(stored.value(u"updatedBySource"), VeylValue("wagenliste"));
    EXPECT_EQ(stored.value(u"createdBy"), VeylValue("u1"));
    EXPECT_TRUE(stored.value(u"lastUpdated").isTimestamp());
}

TEST_P(WagonRepositoryTest, a_merge_into_a_known_wagon_keeps_its_creation_and_other_fields)
{
    under->seed(kWagons, kId, {{"Halter", "Alt GmbH"}, {"createdBy", "u0"}, {"Schadcodes", "6.1"}});
    EXPECT_TRUE(runTask(wagons.mergeMasterData(kNumber, {{"Gattung", "Sgns"}}, false, QStringLiteral("x"))).written);
    const VeylMap stored = under->peek(kWagons, kId)->data();
    EXPECT_EQ(stored.value(u"createdBy"), VeylValue("u0"));
    EXPECT_FALSE(stored.contains(u"createdAt"));
    EXPECT_EQ(stored.value(u"Halter"), VeylValue("Alt GmbH"));
    EXPECT_EQ(stored.value(u"updatedBy"), VeylValue("u1"));
}

TEST_P(WagonRepositoryTest, merges_that_write_nothing)
{
    struct Case {
        const char* name;
        const char* number;
        VeylMap fields;
        bool onlyUpdate;
        QStringList skipped;
    };
    const Case cases[] = {
        {"only_train_keys", "33806652007", {{"Gewicht Ladung", 22}, {"Bemerkung", "x"}}, false,
         {"Gewicht Ladung", "Bemerkung"}},
        {"only_absent_values", "33806652007", {{"Gattung", VeylValue()}, {"Halter", VeylDelete{}}}, false, {}},
        {"update_of_a_wagon_not_stored", "33806652007", {{"Gattung", "Sgns"}}, true, {}},
        {"invalid_number", "338066520071", {{"Gattung", "Sgns"}, {"Fremd", 1}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KastelorWrite result =
            runTask(wagons.mergeMasterData(QString::fromLatin1(c.number), c.fields, c.onlyUpdate, QStringLiteral("x")));
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.skippedKeys, c.skipped);
        EXPECT_TRUE(under->peekAll(kWagons).isEmpty());
    }
}

TEST_P(WagonRepositoryTest, an_update_only_merge_changes_a_stored_wagon)
{
    under->seed(kWagons, kId, {{"Gattung", "Habbins"}});
    EXPECT_TRUE(runTask(wagons.mergeMasterData(kId, {{"Gattung", "Sgns"}}, true, QStringLiteral("x"))).written);
    const VeylMap stored = under->peek(kWagons, kId)->data();
    EXPECT_EQ(stored.value(u"Gattung"), VeylValue("Sgns"));
    EXPECT_FALSE(stored.contains(u"createdBy"));
}

TEST_P(WagonRepositoryTest, templates_by_type_number_prefix)
{
    under->seed(kWagons, QStringLiteral("31814665123"), {{"Gattung", "Sgns"}, {"Gewicht Ladung", 10}});
    under->seed(kWagons, QStringLiteral("31814665001"), {{"Gattung", "Sggrss"}, {"Schadcodes", "1"}});
    const std::optional<VeylDocument> found = runTask(wagons.templateDocumentForType(QStringLiteral("31 81 4665")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id(), QStringLiteral("31814665001")) << "the first in id order";
    EXPECT_EQ(found->data().keys(), QStringList{QStringLiteral("Gattung")});
    for (const char* tooShortOrLong : {"31814", "318146650011", "Sgns"})
        EXPECT_FALSE(runTask(wagons.templateDocumentForType(QString::fromLatin1(tooShortOrLong)))) << tooShortOrLong;
    EXPECT_FALSE(runTask(wagons.templateDocumentForType(QStringLiteral("999999"))));
}

TEST_P(WagonRepositoryTest, documents_changed_since_a_time_without_train_data)
{
    const DateTime t0 = DateTime::local(2026, 1, 10, 12);
    under->seed(kWagons, QStringLiteral("31814665001"), {{"lastUpdated", t0}, {"Gattung", "A"}});
    under->seed(kWagons, QStringLiteral("31814665002"),
                {{"lastUpdated", t0.add(std::chrono::seconds(1))}, {"Gattung", "B"}, {"isBrakeCutOff", true}});
    under->seed(kWagons, QStringLiteral("kaputt"), {{"lastUpdated", t0.add(std::chrono::hours(1))}});
    const QList<VeylDocument> changed = runTask(wagons.documentsChangedSince(t0));
    ASSERT_EQ(changed.size(), 2) << "equal times are not later; unreadable documents are handed out too";
    QStringList ids{changed.at(0).id(), changed.at(1).id()};
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"31814665002", "kaputt"}));
    for (const VeylDocument& document : changed)
        EXPECT_FALSE(document.has(QStringLiteral("isBrakeCutOff")));
    EXPECT_EQ(runTask(wagons.documentsChangedSince(std::nullopt)).size(), 3);
}

TEST_P(WagonRepositoryTest, the_known_number_verdict_on_empty_and_filled_stocks)
{
    WagonNumberCheck check(wagons);
    EXPECT_EQ(runTask(check.verdictFor(kNumber)), WagonNumberVerdict::withoutStock);
    EXPECT_TRUE(runTask(check.countsAsKnown(kNumber))) << "without a stock nothing is unknown";

    under->seed(kWagons, QStringLiteral("kaputt"), {{"Gattung", "X"}});
    EXPECT_EQ(runTask(check.verdictFor(kNumber)), WagonNumberVerdict::withoutStock)
        << "a stock of unreadable documents counts as empty";

    under->seed(kWagons, QStringLiteral("31814665001"), {{"Gattung", "Sgns"}});
    EXPECT_EQ(runTask(check.verdictFor(kNumber)), WagonNumberVerdict::unknown);
    EXPECT_FALSE(runTask(check.countsAsKnown(kNumber)));
    EXPECT_EQ(runTask(check.verdictFor(QStringLiteral("31 81 4665 001-?"))), WagonNumberVerdict::known);
    EXPECT_EQ(runTask(check.verdictFor(QStringLiteral("338066520071"))), WagonNumberVerdict::withoutStock)
        << "a wrong check digit gives no verdict";
}

INSTANTIATE_TEST_SUITE_P(Stores, WagonRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::wagon_repository_test
