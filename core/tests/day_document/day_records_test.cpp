#include "day_document/day_data.h"
#include "day_document/day_records.h"

#include "day_document_test_support.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;
using veyl::testing::PrintTo;

struct SourceCase {
    const char* name;
    const char* map;
    VmaSource expected;
};

constexpr SourceCase kSourceCases[] = {
    {"older_flag_true_is_manual_amount", "{'isManual': true}", VmaSource::manualAmount},
    {"older_flag_false_is_automatic", "{'isManual': false}", VmaSource::automatic},
    {"nothing_is_automatic", "{}", VmaSource::automatic},
    {"source_wins_over_older_flag", "{'source': 'manualLarge', 'isManual': false}", VmaSource::manualLarge},
    {"automatic_source_wins_over_flag", "{'source': 'automatic', 'isManual': true}", VmaSource::automatic},
    {"unknown_source_falls_to_flag", "{'source': 'ManualSmall', 'isManual': true}", VmaSource::manualAmount},
};

class VmaSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(VmaSourceTest, reads_source)
{
    EXPECT_EQ(VmaDetails::fromJson(json(GetParam().map)).source, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, VmaSourceTest, ::testing::ValuesIn(kSourceCases), veyl::testing::RowName());

TEST(VmaDetailsTest, defaults_and_writing)
{
    const VmaDetails empty = VmaDetails::fromJson(json("{}"));
    EXPECT_EQ(empty.country, QStringLiteral("Deutschland"));
    EXPECT_EQ(empty.amount, 0);
    const VmaDetails small{.country = "Österreich", .amount = 14, .source = VmaSource::manualSmall};
    const VeylMap written = small.toJson();
    EXPECT_EQ(written.keys(), (QStringList{"country", "amount", "source", "isManual"}));
    EXPECT_EQ(written.value(u"source"), VeylValue("manualSmall"));
    EXPECT_EQ(written.value(u"isManual"), VeylValue(true));
    EXPECT_EQ(VmaDetails{}.toJson().value(u"isManual"), VeylValue(false));
    EXPECT_EQ(VmaDetails::fromJson(written), small);
}

TEST(VmaDetailsTest, wrong_kinds_fail)
{
    EXPECT_THROW(VmaDetails::fromJson(json("{'amount': '14,00'}")), FieldTypeError);
    EXPECT_THROW(VmaDetails::fromJson(json("{'source': 'automatic', 'isManual': 'ja'}")), FieldTypeError);
    EXPECT_THROW(VmaDetails::fromJson(json("{'country': 1}")), FieldTypeError);
}

TEST(AttachmentDataTest, defaults_type_other)
{
    const AttachmentData a = AttachmentData::fromJson(
        json("{'url': 'files/a.pdf', 'fileName': 'a.pdf', 'uploadedAt': '2024-05-02T06:30:00.000'}"), fixedClock());
    EXPECT_EQ(a.type, QStringLiteral("other"));
    EXPECT_EQ(a.uploadedAt, at(2024, 5, 2, 6, 30));
    EXPECT_EQ(a.toJson().keys(), (QStringList{"url", "fileName", "uploadedAt", "type"}));
}

TEST(AttachmentDataTest, missing_upload_time_shows_now_but_is_not_stored)
{
    const VeylMap stored = json("{'url': 'files/a.pdf', 'fileName': 'a.pdf', 'type': 'receipt'}");
    const AttachmentData a = AttachmentData::fromJson(stored, fixedClock());
    EXPECT_EQ(a.uploadedAt, fixedNow());
    EXPECT_TRUE(a.uploadedAtUnknown);
    // Regression: the time of reading was written back as if it were the upload time.
    const VeylMap written = a.toJson();
    EXPECT_FALSE(written.contains(u"uploadedAt"));
    EXPECT_EQ(written, stored);
    // A later reading still knows nothing of the upload time.
    const AttachmentData again = AttachmentData::fromJson(written, [] { return at(2025, 1, 1); });
    EXPECT_EQ(again.uploadedAt, at(2025, 1, 1));
}

TEST(AttachmentDataTest, unreadable_upload_time_fails)
{
    try {
        AttachmentData::fromJson(json("{'uploadedAt': 'gestern'}"), fixedClock(), QStringLiteral("attachments[2]"));
        FAIL();
    } catch (const FieldFormatError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("attachments[2].uploadedAt"));
    }
    EXPECT_THROW(AttachmentData::fromJson(json("{'uploadedAt': 5}"), fixedClock()), FieldTypeError);
}

TEST(ExpenseEntryTest, round_trip_with_receipts)
{
    const VeylMap stored = json(
        "{'description': 'Taxi', 'amount': 23, 'category': 'taxi', 'customer': null, 'date': '02.05.2024',"
        " 'time': '06:10', 'startLocation': 'Hbf', 'endLocation': 'Hotel', 'arrivalDate': null,"
        " 'departureDate': null, 'receipts': [{'url': 'u', 'fileName': 'f',"
        " 'uploadedAt': '2024-05-02T07:00:00.000', 'type': 'receipt'}], 'status': 'offen'}");
    const ExpenseEntry e = ExpenseEntry::fromJson(stored, fixedClock());
    EXPECT_DOUBLE_EQ(e.amount, 23.0);
    ASSERT_EQ(e.receipts.size(), 1u);
    EXPECT_EQ(e.receipts[0].type, QStringLiteral("receipt"));
    EXPECT_FALSE(e.customer);
    EXPECT_EQ(e.toJson().keys(), stored.keys());
    EXPECT_EQ(e.toJson(), stored);
    const ExpenseEntry empty = ExpenseEntry::fromJson(json("{}"), fixedClock());
    EXPECT_TRUE(empty.description.isEmpty());
    EXPECT_TRUE(empty.receipts.empty());
    EXPECT_EQ(empty.toJson().size(), 12);
}

TEST(ExpenseEntryTest, receipts_must_be_a_list_of_maps)
{
    EXPECT_THROW(ExpenseEntry::fromJson(json("{'receipts': {}}"), fixedClock()), FieldTypeError);
    try {
        ExpenseEntry::fromJson(json("{'receipts': [{}, 'beleg.pdf']}"), fixedClock(), QStringLiteral("expenses[0]"));
        FAIL();
    } catch (const FieldTypeError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("expenses[0].receipts[1]"));
    }
}

struct HotelDateCase {
    const char* name;
    const char* text;
    int year, month, day; // 0: none
    const char* shown;
};

constexpr HotelDateCase kHotelDateCases[] = {
    {"day_key_of_leap_day", "20240229", 2024, 2, 29, "29.02.2024"},
    {"day_key_of_common_year_leap_day", "20230229", 0, 0, 0, ""},
    {"dotted_with_blanks", " 1.3.2024 ", 2024, 3, 1, "01.03.2024"},
    {"dotted_two_digit_year_is_first_century", "1.3.24", 24, 3, 1, "01.03.0024"},
    {"two_parts", "1.3", 0, 0, 0, ""},
    {"hyphens", "2024-03-01", 0, 0, 0, ""},
    {"thirty_first_of_april", "31.04.2024", 0, 0, 0, ""},
    {"month_thirteen", "20241301", 0, 0, 0, ""},
    {"empty", "   ", 0, 0, 0, ""},
    {"letters", "1.März.2024", 0, 0, 0, ""},
};

class HotelDatumTest : public ::testing::TestWithParam<HotelDateCase> {};

TEST_P(HotelDatumTest, reads_and_shows)
{
    const HotelDateCase& c = GetParam();
    const std::optional<QDate> read = HotelDatum::lesen(QString::fromUtf8(c.text));
    if (c.year == 0)
        EXPECT_FALSE(read);
    else
        EXPECT_EQ(read, QDate(c.year, c.month, c.day));
    EXPECT_EQ(HotelDatum::anzeigen(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(cases, HotelDatumTest, ::testing::ValuesIn(kHotelDateCases), veyl::testing::RowName());

TEST(HotelStaysTest, distinct_stays_of_a_run_of_days)
{
    DayData first({.arrivalDate = "20240502", .departureDate = "04.05.2024"});
    DayData same({.arrivalDate = "2.5.2024", .departureDate = "20240504"});
    DayData reversed({.arrivalDate = "20240506", .departureDate = "20240505"});
    DayData sameDay({.arrivalDate = "20240507", .departureDate = "20240507"});
    DayData unreadable({.arrivalDate = "bald", .departureDate = "20240510"});
    DayData second({.arrivalDate = "20240510", .departureDate = "20240512"});
    const auto stays = hotelAufenthalteAus({&first, &same, &reversed, &sameDay, &unreadable, &second});
    ASSERT_EQ(stays.size(), 2u);
    EXPECT_EQ(stays[0].checkIn.date(), QDate(2024, 5, 2));
    EXPECT_EQ(stays[0].checkOut.date(), QDate(2024, 5, 4));
    EXPECT_EQ(stays[1].checkIn.date(), QDate(2024, 5, 10));
    for (DayData* d : {&first, &same, &reversed, &sameDay, &unreadable, &second})
        d->disposeControllers();
}

TEST(HotelStaysTest, equal_stays_ignore_time_of_day)
{
    const auto a = VmaHotelAufenthalt::aus(at(2024, 5, 2, 18), at(2024, 5, 4, 8));
    const auto b = VmaHotelAufenthalt::aus(at(2024, 5, 2, 23), at(2024, 5, 4, 11));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(qHash(*a), qHash(*b));
    EXPECT_FALSE(VmaHotelAufenthalt::aus(at(2024, 5, 2, 18), std::nullopt));
    EXPECT_FALSE(VmaHotelAufenthalt::aus(at(2024, 5, 2, 18), at(2024, 5, 2, 18)));
}

struct VmaStatusCase {
    const char* name;
    DayStatus status;
    VmaDayInput input;
    bool expected;
};

const VmaStatusCase kVmaStatusCases[] = {
    {"working_day_always", DayStatus::none, {}, true},
    {"holiday_never", DayStatus::urlaub, {.hotelNightAfter = true, .hotelNightBefore = true}, false},
    {"sick_never", DayStatus::krank, {.hotelNightAfter = true, .hotelNightBefore = true}, false},
    {"cancelled_never", DayStatus::storniert, {.hotelNightAfter = true}, false},
    {"available_never", DayStatus::verfuegbar, {.awayFromHome = true, .awayNextDay = true}, false},
    {"day_off_between_hotel_nights_is_full_day", DayStatus::frei,
     {.hotelNightAfter = true, .hotelNightBefore = true}, true},
    {"day_off_before_trip_is_arrival", DayStatus::frei, {.awayFromHome = true, .awayNextDay = true}, true},
    {"day_off_after_trip_is_departure", DayStatus::wunschfrei, {.awayPreviousDay = true}, true},
    {"day_off_away_alone_is_single_day", DayStatus::frei, {.awayFromHome = true}, false},
    {"day_off_long_hours_alone_is_single_day", DayStatus::frei, {.hoursWorked = 9}, false},
    {"day_off_at_home", DayStatus::wunschfrei, {}, false},
};

class VmaTrotzStatusTest : public ::testing::TestWithParam<VmaStatusCase> {};

TEST_P(VmaTrotzStatusTest, decides)
{
    EXPECT_EQ(vmaTrotzStatus(GetParam().status, GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, VmaTrotzStatusTest, ::testing::ValuesIn(kVmaStatusCases), veyl::testing::RowName());

TEST(VmaTagesartTest, classifies_day_types)
{
    EXPECT_EQ(vmaTagesart({.hotelNightAfter = true, .awayPreviousDay = true}), VmaDayType::fullDay);
    EXPECT_EQ(vmaTagesart({.hotelNightAfter = true}), VmaDayType::arrival);
    EXPECT_EQ(vmaTagesart({.hotelNightBefore = true}), VmaDayType::departure);
    EXPECT_EQ(vmaTagesart({.hoursWorked = 8}), VmaDayType::none);
    EXPECT_EQ(vmaTagesart({.hoursWorked = 8.5}), VmaDayType::singleDay);
}

TEST(DayStatusTest, names_labels_and_reading)
{
    EXPECT_EQ(label(DayStatus::storniert), QStringLiteral("Ausfall"));
    EXPECT_EQ(label(DayStatus::none), QStringLiteral("Dienst"));
    EXPECT_EQ(label(DayStatus::verfuegbar), QStringLiteral("Verfügbar"));
    EXPECT_EQ(name(DayStatus::wunschfrei), QStringLiteral("wunschfrei"));
    EXPECT_EQ(dayStatusFrom(QStringLiteral("urlaub")), DayStatus::urlaub);
    EXPECT_EQ(dayStatusFrom(QStringLiteral("Urlaub")), DayStatus::none);
    EXPECT_EQ(dayStatusFrom(std::nullopt), DayStatus::none);
}

} // namespace
} // namespace veyl::day_document
