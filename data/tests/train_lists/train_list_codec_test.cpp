#include "train_lists/train_list_codec.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::train_list_codec_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("unified_wagon_lists");

rail::TrainList read(const VeylMap& data)
{
    return trainListCodec().read(VeylDocument(kPath, QStringLiteral("l1"), data));
}

rail::TrainList withHeader(const VeylMap& header)
{
    return read({{"header", header}});
}

TEST(TrainListCodecTest, kind_by_name_and_pro_otherwise)
{
    EXPECT_EQ(read({{"type", "merged"}}).kind, rail::TrainListKind::merged);
    EXPECT_EQ(read({{"type", "light"}}).kind, rail::TrainListKind::light);
    EXPECT_EQ(read({}).kind, rail::TrainListKind::pro);
    EXPECT_EQ(read({{"type", "Light"}}).kind, rail::TrainListKind::pro);
}

TEST(TrainListCodecTest, header_keys_and_their_fallbacks)
{
    EXPECT_EQ(withHeader({{"zugNr", "4711"}}).header.trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(withHeader({{"zugNr", "4711"}, {"zugnummer", "12"}}).header.trainNumber, QStringLiteral("12"));
    EXPECT_EQ(withHeader({{"zugnummer", " "}, {"zugNr", "4711"}}).header.trainNumber, QStringLiteral("4711"))
        << "a blank text does not win";
    EXPECT_EQ(withHeader({{"bemerkungen", "alt"}}).header.remarks, QStringLiteral("alt"));
    EXPECT_EQ(withHeader({{"bestimmungsbahnhof", "Basel"}}).header.destination, QStringLiteral("Basel"));

    rail::TrainList list = withHeader({{"abgangsbetriebsstelle", "Maschen"}, {"zugNr", "4711"}});
    EXPECT_EQ(list.header.departure, QStringLiteral("Maschen"));
    const VeylMap header = trainListCodec().write(list).value(u"header").toMap();
    EXPECT_EQ(header.value(u"von"), VeylValue("Maschen"));
    EXPECT_EQ(header.value(u"versandBhfHeader"), VeylValue("Maschen"));
    EXPECT_FALSE(header.contains(u"abgangsbetriebsstelle"));
    EXPECT_EQ(header.value(u"zugnummer"), VeylValue("4711"));
    EXPECT_EQ(header.value(u"zugNr"), VeylValue("4711"));
    EXPECT_EQ(header.value(u"anzahlWagen"), VeylValue("0"));
}

TEST(TrainListCodecTest, brake_position_of_the_timetable)
{
    const struct {
        const char* name;
        VeylValue stored;
        rail::TimetableBrakePosition expected;
    } cases[] = {
        {"lower_case_g_with_blanks", " g ", rail::TimetableBrakePosition::g},
        {"word_beginning_with_g", "Gueterzug", rail::TimetableBrakePosition::g},
        {"p", "P", rail::TimetableBrakePosition::p},
        {"other_letter", "R", rail::TimetableBrakePosition::p},
        {"empty", "", rail::TimetableBrakePosition::p},
        {"missing", VeylValue(), rail::TimetableBrakePosition::p},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VeylMap header;
        if (!c.stored.isNull())
            header.insert(QStringLiteral("bremsstellung"), c.stored);
        EXPECT_EQ(withHeader(header).brakePosition, c.expected);
    }
    rail::TrainList list;
    list.brakePosition = rail::TimetableBrakePosition::g;
    EXPECT_EQ(trainListCodec().write(list).value(u"header").toMap().value(u"bremsstellung"), VeylValue("G"));
}

TEST(TrainListCodecTest, required_brake_percentage_is_written_as_decimal_text)
{
    rail::TrainList list;
    list.header.requiredBrakePercentage = 75;
    const VeylMap map = trainListCodec().write(list);
    EXPECT_EQ(map.value(u"header").toMap().value(u"mindestbremshundertstel"), VeylValue("75.0"));
    EXPECT_EQ(trainListCodec().read(VeylDocument(kPath, "l1", map)).header.requiredBrakePercentage, 75);
    EXPECT_EQ(withHeader({{"mindestbremshundertstel", "67,5"}}).header.requiredBrakePercentage, 67.5);
}

TEST(TrainListCodecTest, positions_without_a_valid_wagon_are_dropped)
{
    const VeylList wagons{
        VeylMap{{"Wagennummer_RAW_11_DIGIT", "33806652007"}, {"Gattung", "Sgns"}, {"individuelleBremsstellung", " g"},
                {"Schadcodes", " "}},
        VeylMap{{"Wagennummer_RAW_11_DIGIT", "123"}},
        "kein Wagen",
        VeylMap{{"Wagennummer_RAW_11_DIGIT", "31814665001"}, {"Gewicht Ladung", "20,5"}, {"isBrakeCutOff", "ja"},
                {"individuelleBremsstellung", "X"}, {"UN Nummer", "1203"}},
    };
    const rail::TrainList list = read({{"wagons", wagons}});
    ASSERT_EQ(list.length(), 2);
    const rail::TrainPosition& first = list.positions.at(0);
    EXPECT_EQ(first.wagon.number.withoutCheckDigit(), QStringLiteral("33806652007"));
    EXPECT_EQ(first.wagon.wagonClass, QStringLiteral("Sgns"));
    EXPECT_EQ(first.loadTonnes, 0) << "a missing load is 0";
    EXPECT_FALSE(first.isBrakeCutOff);
    EXPECT_EQ(first.brakePosition, rail::VehicleBrakePosition::g);
    EXPECT_FALSE(first.damageCodes);
    const rail::TrainPosition& second = list.positions.at(1);
    EXPECT_EQ(second.loadTonnes, 20.5);
    EXPECT_TRUE(second.isBrakeCutOff);
    EXPECT_FALSE(second.brakePosition);
    EXPECT_EQ(second.unNumber, QStringLiteral("1203"));
}

TEST(TrainListCodecTest, the_locomotive_reads_what_it_can)
{
    const rail::TrainList list =
        read({{"lok", VeylMap{{"nummer", "918061852049"}, {"achsen", 3.5}, {"bremsgewichtP", "112"}}}});
    EXPECT_FALSE(list.locomotive.number) << "a wrong check digit leaves the number absent";
    EXPECT_EQ(list.locomotive.axles, 4) << "halves round away from zero";
    EXPECT_EQ(list.locomotive.brakedP, 112);
    EXPECT_TRUE(read({{"lok", "kaputt"}}).locomotive.isEmpty());
}

TEST(TrainListCodecTest, a_list_round_trips_and_absent_members_are_left_out)
{
    rail::TrainList list;
    list.kind = rail::TrainListKind::light;
    list.createdAt = DateTime::local(2026, 2, 1, 8);
    list.header.trainNumber = QStringLiteral("4711");
    list.header.date = DateTime::local(2026, 2, 1);
    rail::TrainPosition position{*rail::WagonNumber::tryParse(QStringLiteral("33806652007"))};
    position.wagon.axles = 4;
    position.loadTonnes = 22;
    position.brakePosition = rail::VehicleBrakePosition::p;
    position.departureCode = QStringLiteral("AM");
    list.positions.push_back(position);

    const VeylMap map = trainListCodec().write(list);
    EXPECT_FALSE(map.contains(u"lok")) << "no locomotive member set";
    EXPECT_EQ(map.value(u"formatVersion"), VeylValue("1.0"));
    EXPECT_EQ(map.value(u"extra").toMap().value(u"anzahlWagen"), VeylValue(1));
    const VeylMap wagon = map.value(u"wagons").toList().front().toMap();
    EXPECT_FALSE(wagon.contains(u"Halter")) << "no delete markers inside a list";
    EXPECT_EQ(wagon.value(u"Wagennummer_RAW_11_DIGIT"), VeylValue("33806652007"));
    EXPECT_EQ(map.value(u"header").toMap().value(u"datum"), VeylValue("01.02.2026"));
    EXPECT_FALSE(map.value(u"header").toMap().contains(u"zugfuehrer"));

    rail::TrainList back = trainListCodec().read(VeylDocument(kPath, QString(), map));
    EXPECT_EQ(back, list);
}

TEST(TrainListCodecTest, a_list_without_creation_time_is_written_with_the_current_time)
{
    const DateTime before = DateTime::now();
    const VeylValue written = trainListCodec().write(rail::TrainList{}).value(u"createdAt");
    ASSERT_TRUE(written.isTimestamp());
    EXPECT_FALSE(written.toTimestamp()->isBefore(before));
    EXPECT_FALSE(trainListCodec().idOf(rail::TrainList{})) << "a list never saved gets a new document";
}

class TrainListRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    TrainListRepository lists{&under->store(), &sessions};
};

TEST_P(TrainListRepositoryTest, only_the_50_newest_lists_newest_first)
{
    for (int i = 0; i < 60; ++i)
        under->seed(kPath, QStringLiteral("l%1").arg(i),
                    {{"tenantId", "t1"},
                     {"createdAt", DateTime::local(2026, 1, 1).add(std::chrono::hours(i))},
                     {"header", VeylMap{{"zugNr", QString::number(i)}}}});
    under->seed(kPath, QStringLiteral("fremd"), {{"tenantId", "t2"}, {"createdAt", DateTime::local(2027, 1, 1)}});
    const QList<rail::TrainList> all = runTask(lists.all({}, 500, {VeylOrder{QStringLiteral("createdAt"), false}}));
    ASSERT_EQ(all.size(), 50);
    EXPECT_EQ(all.first().id, QStringLiteral("l59"));
    EXPECT_EQ(all.last().id, QStringLiteral("l10"));
}

TEST_P(TrainListRepositoryTest, saving_creates_then_merges_and_keeps_stored_header_keys)
{
    rail::TrainList list;
    list.createdAt = DateTime::local(2026, 2, 1, 8);
    list.header.trainNumber = QStringLiteral("4711");
    list.header.trainManager = QStringLiteral("Anna");
    list.id = runTask(lists.save(list));
    ASSERT_FALSE(list.id.isEmpty());
    EXPECT_EQ(under->peek(kPath, list.id)->data().value(u"tenantId"), VeylValue("t1"));

    list.header.trainManager.reset();
    EXPECT_EQ(runTask(lists.save(list)), list.id);
    EXPECT_EQ(under->peekAll(kPath).size(), 1);
    EXPECT_EQ(runTask(lists.byId(list.id))->header.trainManager, QStringLiteral("Anna"))
        << "a merge leaves what the list no longer carries";
    EXPECT_TRUE(runTask(lists.remove(list.id)));
    EXPECT_TRUE(runTask(lists.all()).isEmpty());
}

TEST_P(TrainListRepositoryTest, saving_replacing_removes_what_the_list_no_longer_holds)
{
    // A list of the wagon list editors: older header keys, a locomotive, a field of its own.
    under->seed(kPath, QStringLiteral("alt"),
                {{"tenantId", "t1"},
                 {"type", "light"},
                 {"createdAt", DateTime::local(2026, 1, 1)},
                 {"sharedWith", "team"},
                 {"header", VeylMap{{"zugNr", "4711"}, {"abgangsbetriebsstelle", "Halle"},
                                    {"bemerkungen", "alt"}, {"zugfuehrer", "Anna"}}},
                 {"lok", VeylMap{{"eigengewicht", 84.0}, {"bremsgewichtP", 120.0}}}});
    rail::TrainList list = *runTask(lists.byId(QStringLiteral("alt")));
    ASSERT_EQ(list.header.departure, QStringLiteral("Halle"));
    list.header.departure.reset();
    list.header.remarks.reset();
    list.locomotive.tare.reset();
    list.kind = rail::TrainListKind::pro;
    EXPECT_EQ(runTask(lists.saveReplacing(list)), QStringLiteral("alt"));
    const VeylDocument stored = *under->peek(kPath, QStringLiteral("alt"));
    const rail::TrainList reread = trainListCodec().read(stored);
    EXPECT_FALSE(reread.header.departure) << "the older key must not bring the departure back";
    EXPECT_FALSE(reread.header.remarks);
    EXPECT_EQ(reread.header.trainManager, QStringLiteral("Anna"));
    EXPECT_EQ(reread.header.trainNumber, QStringLiteral("4711"));
    EXPECT_FALSE(reread.locomotive.tare);
    EXPECT_EQ(reread.locomotive.brakedP, 120.0);
    EXPECT_EQ(stored.data().value(u"sharedWith"), VeylValue("team"));
    EXPECT_EQ(stored.data().value(u"type"), VeylValue("pro"));

    list.locomotive = {};
    runTask(lists.saveReplacing(list));
    EXPECT_FALSE(under->peek(kPath, QStringLiteral("alt"))->data().contains(u"lok"));

    // Without an id a new document is created.
    list.id.clear();
    const QString created = runTask(lists.saveReplacing(list));
    EXPECT_NE(created, QStringLiteral("alt"));
    EXPECT_EQ(under->peekAll(kPath).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, TrainListRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::train_list_codec_test
