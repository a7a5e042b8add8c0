#include "logbook/logbook_codec.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;

namespace {

VeylMap datedAnd(VeylMap rest)
{
    VeylMap map{{QStringLiteral("datum"), QStringLiteral("2024-03-01T08:00:00.000")}};
    for (const auto& [key, value] : rest)
        map.insert(key, value);
    return map;
}

// --- Kilometre readings ---------------------------------------------------------

struct KmCase {
    const char* name;
    VeylMap map;
    std::optional<qint64> startKm; // none: unreadable
    std::optional<qint64> endKm;
};

const KmCase kKmCases[] = {
    {"end_reading_and_distance_give_the_start", datedAnd({{"status", "done"}, {"kmStand", 12500}, {"kilometer", 50}}),
     12450, 12500},
    {"start_and_distance_give_the_end_of_a_finished_trip",
     datedAnd({{"startKm", 100}, {"kilometer", 20}, {"status", "done"}}), 100, 120},
    {"an_open_trip_has_no_end_even_when_stored", datedAnd({{"startKm", 100}, {"kilometer", 20}, {"kmStand", 120},
                                                           {"status", "open"}}),
     100, std::nullopt},
    {"end_reading_alone_starts_there", datedAnd({{"kmStand", 800}}), 800, 800},
    {"whole_numbers_as_text", datedAnd({{"startKm", " 100"}, {"kmStand", "150"}}), 100, 150},
    {"neither_start_nor_end_reading_is_unreadable", datedAnd({{"kilometer", 20}}), std::nullopt, std::nullopt},
    {"no_date_is_unreadable", VeylMap{{"startKm", 1}}, std::nullopt, std::nullopt},
    {"an_unreadable_date_is_unreadable", VeylMap{{"datum", "gestern"}, {"startKm", 1}}, std::nullopt, std::nullopt},
};

class LogbookCodecKmTest : public ::testing::TestWithParam<KmCase> {};

TEST_P(LogbookCodecKmTest, derives_the_readings)
{
    const KmCase& c = GetParam();
    const std::optional<LogbookTrip> trip = LogbookCodec::readTrip(QStringLiteral("t1"), c.map);
    ASSERT_EQ(trip.has_value(), c.startKm.has_value());
    if (!trip)
        return;
    EXPECT_EQ(trip->startKm, *c.startKm);
    EXPECT_EQ(trip->endKm, c.endKm);
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookCodecKmTest, ::testing::ValuesIn(kKmCases), veyl::testing::RowName());

// --- The kind words -----------------------------------------------------------

struct KindCase {
    const char* name;
    std::optional<QString> stored; // none: key missing
    TripKind kind;
    QString writtenBack;
};

const KindCase kKindCases[] = {
    {"german_word_with_blanks", QStringLiteral(" Dienstlich "), TripKind::business, QStringLiteral("Geschäftlich")},
    {"stored_word_reads_as_itself", QStringLiteral("Geschäftlich"), TripKind::business, QStringLiteral("Geschäftlich")},
    {"transliterated", QStringLiteral("geschaeftlich"), TripKind::business, QStringLiteral("Geschäftlich")},
    {"english_private", QStringLiteral("private"), TripKind::private_, QStringLiteral("Privat")},
    {"privatfahrt", QStringLiteral("Privatfahrt"), TripKind::private_, QStringLiteral("Privat")},
    {"commute", QStringLiteral("commute"), TripKind::commute, QStringLiteral("Arbeitsweg")},
    {"family_home", QStringLiteral("FamilyHome"), TripKind::familyHome, QStringLiteral("Familienheimfahrt")},
    {"unknown_word_is_kept", QStringLiteral("Urlaub"), TripKind::unknown, QStringLiteral("Urlaub")},
    {"missing_is_unknown_and_empty", std::nullopt, TripKind::unknown, QString()},
};

class LogbookCodecKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LogbookCodecKindTest, reads_and_writes_back)
{
    const KindCase& c = GetParam();
    VeylMap map = datedAnd({{"startKm", 1}});
    if (c.stored)
        map.insert(QStringLiteral("zweck"), *c.stored);
    const std::optional<LogbookTrip> trip = LogbookCodec::readTrip(QStringLiteral("t1"), map);
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->kind, c.kind);
    EXPECT_EQ(LogbookCodec::writeTrip(*trip).value(u"zweck").toText(), c.writtenBack);
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookCodecKindTest, ::testing::ValuesIn(kKindCases), veyl::testing::RowName());

TEST(LogbookCodecTest, only_the_exact_word_open_is_open)
{
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"status", "OPEN"}}))->status, TripStatus::done);
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"status", "open"}}))->status, TripStatus::open);
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}}))->status, TripStatus::done);
}

TEST(LogbookCodecTest, vehicle_usage_and_default_flag_need_their_exact_values)
{
    const auto read = [](VeylMap map) { return *LogbookCodec::readVehicle(QStringLiteral("v1"), map); };
    EXPECT_FALSE(read({{"isSelected", "true"}}).isSelected);
    EXPECT_TRUE(read({{"isSelected", true}}).isSelected);
    EXPECT_EQ(read({{"usage", "companyCar"}}).usage, VehicleUsage::companyCar);
    EXPECT_EQ(read({{"usage", "companycar"}}).usage, VehicleUsage::privateCar);
    EXPECT_FALSE(LogbookCodec::readVehicle(QString(), VeylMap{{"marke", "VW"}}));
    EXPECT_EQ(LogbookCodec::readVehicle(QString(), VeylMap{{"id", "v9"}})->id, QStringLiteral("v9"));
}

TEST(LogbookCodecTest, costs_read_leniently)
{
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}}))->costEur, 0.0);
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"kosten", "12,50"}}))->costEur, 12.5);
    EXPECT_EQ(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"kosten", "viel"}}))->costEur, 0.0);
}

TEST(LogbookCodecTest, a_trip_without_end_is_written_with_zero_distance)
{
    LogbookTrip trip;
    trip.id = QStringLiteral("t1");
    trip.start = DateTime::local(2024, 3, 1, 14, 5);
    trip.startKm = 500;
    const VeylMap map = LogbookCodec::writeTrip(trip);
    EXPECT_EQ(map.value(u"kilometer"), VeylValue(0));
    EXPECT_FALSE(map.contains(u"kmStand"));
    EXPECT_EQ(map.value(u"datum").toText(), QStringLiteral("2024-03-01T14:05:00.000"));
    EXPECT_EQ(map.keys().mid(0, 8), QStringList({"id", "datum", "startKm", "kilometer", "kosten", "zweck", "status",
                                                 "schemaVersion"}));
}

TEST(LogbookCodecTest, a_full_trip_survives_the_outbox_form)
{
    LogbookTrip trip;
    trip.id = QStringLiteral("t1");
    trip.start = DateTime::local(2024, 3, 1, 14, 5);
    trip.end = DateTime::local(2024, 3, 1, 15, 0);
    trip.startKm = 500;
    trip.endKm = 540;
    trip.kind = TripKind::business;
    trip.startPlace = QStringLiteral("Halle");
    trip.destination = QStringLiteral("Leipzig");
    trip.licensePlate = QStringLiteral("HAL-X 1");
    trip.vehicleId = QStringLiteral("v1");
    trip.tenantId = QStringLiteral("t");
    trip.tripPurpose = QStringLiteral("Kunde");
    trip.ratePerKmEur = 0.3;
    trip.costEur = 12;
    trip.createdAt = DateTime::local(2024, 3, 1, 15, 1);
    trip.updatedAt = DateTime::local(2024, 3, 1, 15, 2, 3, 4, 5);
    trip.lockDeadline = DateTime::local(2024, 3, 8, 23, 59, 59);
    trip.supersedesId = QStringLiteral("t0");
    trip.correctionReason = QStringLiteral("Tippfehler");
    const VeylMap map = LogbookCodec::writeTrip(trip);
    // Only the lock deadline is kept in UTC.
    EXPECT_EQ(map.value(u"lockDeadline").toText(), QStringLiteral("2024-03-08T22:59:59.000Z"));
    EXPECT_EQ(map.value(u"updatedAt").toText(), QStringLiteral("2024-03-01T15:02:03.004005"));
    EXPECT_EQ(LogbookCodec::readTrip(QStringLiteral("t1"), map), trip);
}

TEST(LogbookCodecTest, a_receipt_path_only_marks_that_there_was_one)
{
    EXPECT_TRUE(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"belegPath", "a/b.jpg"}}))->hadReceipt);
    EXPECT_FALSE(LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"belegPath", "  "}}))->hadReceipt);
    EXPECT_FALSE(LogbookCodec::writeTrip(*LogbookCodec::readTrip({}, datedAnd({{"startKm", 1}, {"belegPath", "x"}})))
                     .contains(u"belegPath"));
}

// --- Dates --------------------------------------------------------------------------

TEST(LogbookCodecTest, dates_read_from_numbers_and_text)
{
    EXPECT_EQ(LogbookCodec::date(VeylValue(0)), DateTime::fromMillisecondsSinceEpoch(0, false));
    EXPECT_FALSE(LogbookCodec::date(VeylValue(QString())));
    EXPECT_FALSE(LogbookCodec::date(VeylValue("2024-13-45")));
    EXPECT_EQ(LogbookCodec::date(VeylValue("2024-03-01")), DateTime::local(2024, 3, 1));
    EXPECT_EQ(LogbookCodec::date(VeylValue(" 2024-03-01 14:05 ")), DateTime::local(2024, 3, 1, 14, 5));
    EXPECT_EQ(LogbookCodec::date(VeylValue("2024-03-01T13:05:00Z")), DateTime::utc(2024, 3, 1, 13, 5));
    EXPECT_FALSE(LogbookCodec::date(VeylValue(1.5)));
    EXPECT_FALSE(LogbookCodec::date(VeylValue(true)));
}

// --- Server form ----------------------------------------------------------------

TEST(LogbookCodecTest, older_records_only_get_the_sync_stamp)
{
    for (const VeylValue& version : {VeylValue(1), VeylValue()}) {
        VeylMap map{{"id", "t1"}, {"note", "  "}, {"syncedAt", "alt"}};
        if (!version.isNull())
            map.insert(QStringLiteral("schemaVersion"), version);
        VeylMap expected = map;
        expected.remove(u"syncedAt");
        expected.insert(QStringLiteral("syncedAt"), VeylServerTime{});
        EXPECT_EQ(LogbookCodec::toServer(map, LogbookCodec::tripOptionalKeys()), expected);
    }
}

TEST(LogbookCodecTest, the_server_form_marks_emptied_fields_for_deletion)
{
    const VeylMap map{{"id", "t1"},
                      {"schemaVersion", 2},
                      {"note", "   "},
                      {"vehicleId", 42},
                      {"startOrt", "Halle"},
                      {"lockDeadline", "2024-03-08T22:59:59.000Z"},
                      {"syncedAt", "2024-01-01T00:00:00.000Z"}};
    const VeylMap before = map;
    const VeylMap server = LogbookCodec::toServer(map, LogbookCodec::tripOptionalKeys());
    EXPECT_EQ(map, before);
    EXPECT_TRUE(server.value(u"note").isDelete());
    EXPECT_TRUE(server.value(u"ratePerKmEur").isDelete());
    EXPECT_TRUE(server.value(u"belegPath").isDelete());
    EXPECT_EQ(server.value(u"vehicleId"), VeylValue(42));
    EXPECT_EQ(server.value(u"startOrt"), VeylValue("Halle"));
    EXPECT_EQ(server.value(u"lockDeadline"), VeylValue(DateTime::utc(2024, 3, 8, 22, 59, 59)));
    EXPECT_TRUE(server.value(u"lockDeadline").toTimestamp()->isUtc());
    EXPECT_EQ(server.keys().last(), QStringLiteral("syncedAt"));
    EXPECT_TRUE(server.value(u"syncedAt").isServerTime());
}

TEST(LogbookCodecTest, a_vehicle_keeps_only_its_own_optional_keys)
{
    const VeylMap server = LogbookCodec::toServer(
        LogbookCodec::writeVehicle(LogbookVehicle{.id = QStringLiteral("v1"), .make = QStringLiteral("VW")}),
        LogbookCodec::vehicleOptionalKeys());
    EXPECT_TRUE(server.value(u"fleetVehicleId").isDelete());
    EXPECT_TRUE(server.value(u"archivedAt").isDelete());
    EXPECT_FALSE(server.contains(u"note"));
}

TEST(LogbookCodecTest, read_back_gives_the_document_id_and_utc_text)
{
    const DateTime deadline = DateTime::local(2024, 3, 8, 23, 59, 59);
    const VeylMap data{{"id", "anders"},
                       {"lockDeadline", deadline.toUtc()},
                       {"syncedAt", DateTime::utc(2024, 3, 9, 1, 2, 3)},
                       {"nested", VeylMap{{"at", deadline}}},
                       {"list", VeylList{VeylValue(deadline), VeylValue(3)}}};
    const VeylMap map = LogbookCodec::fromServer(QStringLiteral("t1"), data);
    EXPECT_EQ(map.value(u"id").toText(), QStringLiteral("t1"));
    EXPECT_EQ(map.value(u"syncedAt").toText(), QStringLiteral("2024-03-09T01:02:03.000Z"));
    EXPECT_EQ(map.value(u"nested").toMap().value(u"at").toText(), QStringLiteral("2024-03-08T22:59:59.000Z"));
    EXPECT_EQ(map.value(u"list").toList().at(1), VeylValue(3));
    // The same text as the device writes, so change detection sees no change.
    LogbookTrip trip;
    trip.lockDeadline = deadline;
    EXPECT_EQ(map.value(u"lockDeadline"), LogbookCodec::writeTrip(trip).value(u"lockDeadline"));
}

} // namespace
