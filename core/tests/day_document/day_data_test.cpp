#include "day_document/day_data.h"

#include "day_document_test_support.h"

#include "case_name.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;
using veyl::testing::PrintTo;

const QStringList kDayKeys = {
    "dayStatus", "hotelName", "hotelPhone", "hotelLocation", "arrivalDate", "departureDate", "nextHotelName",
    "nextHotelPhone", "nextHotelLocation", "showNextHotel", "fruehstueckChecked", "abwesenheitChecked", "remarks",
    "clientName", "clientPhone", "locationName", "activity", "contactName", "contactPhone", "scheduleStartTime",
    "scheduleEndTime", "startTime", "endTime", "pauseTimes", "isManualEntryModeShift1", "locationDs100",
    "remarksShift1", "showSecondShift", "scheduleStartTime2", "scheduleEndTime2", "startTime2", "endTime2",
    "pauseTimes2", "isManualEntryModeShift2", "locationDs100Shift2", "remarksShift2", "shifts", "isConfirmed",
    "confirmationTime", "isAcknowledged", "isPauseViolationAcknowledged", "lastSavedAt", "viewedByDriverAt",
    "confirmedByDriverAt", "date", "dispoRevision", "travelBefore", "travelAfter", "vmaDetails", "attachments",
    "expenses",
};

// Owns a day for one test and releases its texts afterwards.
struct Day {
    DayData day;
    explicit Day(DayData d) : day(std::move(d)) {}
    ~Day() { day.disposeControllers(); }
    DayData* operator->() { return &day; }
};

Day read(const char* text)
{
    return Day(DayData::fromJson(json(text), fixedClock()));
}

TEST(DayDataTest, constructed_without_arguments_is_empty_with_one_shift)
{
    Day d{DayData()};
    EXPECT_EQ(d->shifts.size(), 1u);
    EXPECT_TRUE(d->isEmpty());
    EXPECT_FALSE(d->isLoaded);
    EXPECT_EQ(d->dayStatus, DayStatus::none);
}

TEST(DayDataTest, writes_fifty_one_keys_in_order)
{
    Day d{DayData()};
    const VeylMap written = d->toJson();
    EXPECT_EQ(written.keys(), kDayKeys);
    EXPECT_EQ(written.size(), 51);
    EXPECT_TRUE(written.value(u"travelBefore").isNull());
    EXPECT_TRUE(written.value(u"vmaDetails").isNull());
    EXPECT_EQ(written.value(u"dispoRevision"), VeylValue(0));
    EXPECT_EQ(written.value(u"dayStatus"), VeylValue("none"));
}

TEST(DayDataTest, legacy_single_shift_round_trips_to_one_element)
{
    Day d = read("{'clientName': 'DB Cargo', 'startTime': '2024-05-02T06:00:00.000', 'showSecondShift': false}");
    ASSERT_EQ(d->shifts.size(), 1u);
    EXPECT_EQ(d->shifts[0].clientName.text(), QStringLiteral("DB Cargo"));
    EXPECT_EQ(d->shifts[0].startTime, at(2024, 5, 2, 6));
    EXPECT_TRUE(d->isLoaded);
    const VeylMap written = d->toJson();
    ASSERT_EQ(written.value(u"shifts").toList().size(), 1u);
    EXPECT_EQ(written.value(u"showSecondShift"), VeylValue(false));
    EXPECT_TRUE(written.value(u"startTime2").isNull());
    EXPECT_EQ(written.value(u"remarksShift2"), VeylValue(""));
    EXPECT_EQ(written.value(u"pauseTimes2"), VeylValue(VeylList{}));
    EXPECT_EQ(written.value(u"startTime"), VeylValue("2024-05-02T06:00:00.000"));
}

TEST(DayDataTest, second_shift_from_flat_keys)
{
    Day alone = read("{'showSecondShift': false, 'startTime2': '2024-05-02T18:00:00.000'}");
    ASSERT_EQ(alone->shifts.size(), 2u);
    EXPECT_EQ(alone->shifts[1].startTime, at(2024, 5, 2, 18));
    EXPECT_TRUE(alone->showSecondShift);

    Day flagOnly = read("{'showSecondShift': true}");
    EXPECT_EQ(flagOnly->shifts.size(), 2u) << "reading is looser than the constructor";

    Day nullStart = read("{'startTime2': null, 'remarksShift2': ''}");
    EXPECT_EQ(nullStart->shifts.size(), 1u);

    Day cancelled = read("{'remarksShift2': 'Nacht', 'isCancelledShift2': true, 'clientName': 'X'}");
    ASSERT_EQ(cancelled->shifts.size(), 2u);
    EXPECT_TRUE(cancelled->shifts[1].isCancelled);
    EXPECT_TRUE(cancelled->shifts[1].clientName.text().isEmpty()) << "shift 2 gets no client";
}

TEST(DayDataTest, constructor_needs_start_or_remarks_for_second_shift)
{
    Day endOnly{DayData({.showSecondShift = true, .endTime2 = at(2024, 5, 2, 22)})};
    EXPECT_EQ(endOnly->shifts.size(), 1u);
    EXPECT_EQ(endOnly->endTime2, at(2024, 5, 2, 22)) << "no mirror in this branch";
    Day withStart{DayData({.showSecondShift = true, .startTime2 = at(2024, 5, 2, 18)})};
    EXPECT_EQ(withStart->shifts.size(), 2u);
}

TEST(DayDataTest, gaps_of_shift_one_come_from_the_day)
{
    Day gap = read("{'shifts': [{'activity': 'WU'}], 'startTime': '2024-05-02T06:00:00.000',"
                   " 'pauseTimes': ['2024-05-02T10:00:00.000'], 'locationName': 'Seelze', 'clientName': 'DB'}");
    EXPECT_EQ(gap->shifts[0].startTime, at(2024, 5, 2, 6));
    EXPECT_EQ(gap->shifts[0].pauseTimes.size(), 1u);
    EXPECT_EQ(gap->shifts[0].locationName.text(), QStringLiteral("Seelze"));
    EXPECT_EQ(gap->shifts[0].clientName.text(), QStringLiteral("DB"));
    EXPECT_EQ(gap->startTime, at(2024, 5, 2, 6)) << "mirror ran after the gaps";

    Day own = read("{'shifts': [{'startTime': '2024-05-02T07:00:00.000'}], 'startTime': '2024-05-02T06:00:00.000'}");
    EXPECT_EQ(own->shifts[0].startTime, at(2024, 5, 2, 7));

    Day second = read("{'shifts': [{}, {'remarks': 'b'}], 'endTime2': '2024-05-02T22:00:00.000',"
                      " 'locationName': 'X'}");
    EXPECT_EQ(second->shifts[1].endTime, at(2024, 5, 2, 22));
    EXPECT_TRUE(second->shifts[1].locationName.text().isEmpty()) << "no texts for shift 2";
}

TEST(DayDataTest, day_level_travel_moves_into_shift_one)
{
    Day d = read("{'shifts': [{'activity': 'WU'}], 'travelBefore': {'type': 'anreise', 'route': 'A > B'},"
                 " 'travelAfter': 'kaputt'}");
    ASSERT_TRUE(d->shifts[0].travelBefore);
    EXPECT_EQ(d->shifts[0].travelBefore->type, TravelType::anreise);
    EXPECT_FALSE(d->shifts[0].travelAfter);
    const VeylMap written = d->toJson();
    EXPECT_TRUE(written.value(u"travelBefore").isNull());
    EXPECT_EQ(written.value(u"shifts").toList()[0].toMap().value(u"travelBefore").toMap().value(u"route"),
              VeylValue("A > B"));

    Day own = read("{'shifts': [{'travelBefore': {'type': 'abreise'}}], 'travelBefore': {'type': 'anreise'}}");
    EXPECT_EQ(own->shifts[0].travelBefore->type, TravelType::abreise);
}

TEST(DayDataTest, status_revision_and_pauses)
{
    EXPECT_EQ(read("{'dayStatus': 'Urlaub'}")->dayStatus, DayStatus::none);
    EXPECT_EQ(read("{'dayStatus': 'urlaub'}")->dayStatus, DayStatus::urlaub);
    EXPECT_EQ(read("{'dispoRevision': 3.9}")->dispoRevision, 3);
    EXPECT_EQ(read("{'dispoRevision': -2.5}")->dispoRevision, -2);
    EXPECT_EQ(read("{}")->dispoRevision, 0);
    Day d = read("{'pauseTimes': ['2024-05-02T12:30:00.000', 'x', null, '2024-05-02T10:00:00.000']}");
    EXPECT_EQ(d->shifts[0].pauseTimes, (std::vector<DateTime>{at(2024, 5, 2, 10), at(2024, 5, 2, 12, 30)}));
}

struct DayTypeErrorCase {
    const char* name;
    const char* map;
    const char* key;
};

constexpr DayTypeErrorCase kDayTypeErrorCases[] = {
    {"pause_number", "{'pauseTimes': ['2024-05-02T10:00:00.000', 5]}", "pauseTimes[1]"},
    {"status_number", "{'dayStatus': 1}", "dayStatus"},
    {"hotel_flag", "{'hotelName': true}", "hotelName"},
    {"flag_text", "{'showNextHotel': 'ja'}", "showNextHotel"},
    {"revision_text", "{'dispoRevision': '3'}", "dispoRevision"},
    {"per_diem_list", "{'vmaDetails': []}", "vmaDetails"},
    {"per_diem_amount", "{'vmaDetails': {'amount': '14'}}", "vmaDetails.amount"},
    {"expenses_map", "{'expenses': {}}", "expenses"},
    {"shift_element_text", "{'shifts': [{}, 'zwei']}", "shifts[1]"},
    {"attachment_element_number", "{'attachments': [3]}", "attachments[0]"},
    {"flat_key_beside_shift_list", "{'shifts': [{}], 'startTime2': 5}", "startTime2"},
    {"nested_shift_key", "{'shifts': [{}, {'trainRuns': [{'startMileage': 'km 5'}]}]}",
     "shifts[1].trainRuns[0].startMileage"},
    {"legacy_travel_field", "{'travelBefore': {'endTime': 7}}", "travelBefore.endTime"},
    {"cancel_mark", "{'isCancelledShift1': 'nein'}", "isCancelledShift1"},
    {"stored_timestamp_for_time_text", "{'confirmationTime': 0}", "confirmationTime"},
};

class DayTypeErrorTest : public ::testing::TestWithParam<DayTypeErrorCase> {};

TEST_P(DayTypeErrorTest, fails_the_whole_read_naming_the_key)
{
    try {
        DayData::fromJson(json(GetParam().map), fixedClock());
        FAIL() << "read succeeded";
    } catch (const FieldTypeError& e) {
        EXPECT_EQ(e.key(), QString::fromLatin1(GetParam().key));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, DayTypeErrorTest, ::testing::ValuesIn(kDayTypeErrorCases), veyl::testing::RowName());

TEST(DayDataTest, lists_of_another_kind_are_ignored)
{
    Day d = read("{'shifts': 'keine', 'attachments': 5, 'clientName': 'DB'}");
    ASSERT_EQ(d->shifts.size(), 1u);
    EXPECT_EQ(d->shifts[0].clientName.text(), QStringLiteral("DB"));
    EXPECT_TRUE(d->attachments.empty());
}

TEST(DayDataTest, unknown_and_stamped_keys_are_not_written)
{
    Day d = read("{'tenantId': 't', 'userId': 'u', 'dispoChangeHistory': [], 'acknowledgedBy': 'x', 'foo': 1}");
    const VeylMap written = d->toJson();
    for (const char* key : {"tenantId", "userId", "dispoChangeHistory", "acknowledgedBy", "foo"})
        EXPECT_FALSE(written.contains(QString::fromLatin1(key))) << key;
}

TEST(DayDataTest, mirror_follows_the_shift_list)
{
    Day d{DayData({.initialShifts = {}})};
    d->shifts[0].clientName.setText(QStringLiteral("DB"));
    int notified = 0;
    d->clientName.addListener([&notified] { ++notified; });
    d->updateLegacyFieldsFromShifts();
    d->updateLegacyFieldsFromShifts();
    EXPECT_EQ(d->clientName.text(), QStringLiteral("DB"));
    EXPECT_EQ(notified, 1) << "an unchanged text is not set again";

    ShiftSpecificData second{.remarks = "Nacht", .startTime = at(2024, 5, 2, 18),
                             .pauseTimes = {at(2024, 5, 2, 20)}, .locationDs100 = QStringLiteral("AH")};
    d->shifts.push_back(std::move(second));
    d->updateLegacyFieldsFromShifts();
    EXPECT_TRUE(d->showSecondShift);
    EXPECT_EQ(d->remarksShift2User.text(), QStringLiteral("Nacht"));
    EXPECT_EQ(d->startTime2, at(2024, 5, 2, 18));
    EXPECT_EQ(d->pauseTimes2.size(), 1u);
    EXPECT_EQ(d->locationDs100Shift2, QStringLiteral("AH"));

    d->shifts.clear();
    d->updateLegacyFieldsFromShifts();
    EXPECT_TRUE(d->clientName.text().isEmpty());
    EXPECT_FALSE(d->showSecondShift);
    EXPECT_FALSE(d->startTime2);
}

TEST(DayDataTest, emptiness)
{
    struct Case {
        const char* name;
        DayData::Args args;
        bool empty;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing", {}, true});
    cases.push_back({"absent", {.abwesenheitChecked = true}, false});
    cases.push_back({"status", {.dayStatus = DayStatus::frei}, false});
    cases.push_back({"next_hotel_flag", {.showNextHotel = true}, false});
    cases.push_back({"expense_only", {.expenses = {ExpenseEntry{}}}, true});
    cases.push_back({"attachment_only", {.attachments = {AttachmentData{}}}, true});
    cases.push_back({"confirmation_only", {.isConfirmed = true, .dispoRevision = 4}, true});
    cases.push_back({"per_diem_only", {.vmaDetails = VmaDetails{}}, true});
    for (Case& c : cases) {
        Day d{DayData(std::move(c.args))};
        EXPECT_EQ(d->isEmpty(), c.empty) << c.name;
    }
    {
        std::vector<ShiftSpecificData> shifts;
        shifts.push_back(ShiftSpecificData{.employeeRemarks = "nur ich", .isCancelled = true});
        Day d{DayData({.initialShifts = std::move(shifts)})};
        EXPECT_TRUE(d->isEmpty()) << "employee remark and cancel mark do not count";
    }
    {
        std::vector<ShiftSpecificData> shifts;
        shifts.push_back(ShiftSpecificData{.isManualEntryMode = true});
        Day d{DayData({.initialShifts = std::move(shifts)})};
        EXPECT_FALSE(d->isEmpty());
    }
    {
        Day d{DayData()};
        d->shifts.clear();
        EXPECT_TRUE(d->isEmpty());
    }
}

TEST(DayDataTest, dispose_releases_day_and_shift_texts)
{
    DayData d = DayData::fromJson(json("{'shifts': [{}, {}]}"), fixedClock());
    d.disposeControllers();
    for (const EditableText* t : {&d.hotelName, &d.remarks, &d.remarksShift1User, &d.remarksShift2User})
        EXPECT_TRUE(t->isDisposed());
    for (const ShiftSpecificData& s : d.shifts)
        EXPECT_TRUE(s.employeeRemarks.isDisposed());
}

TEST(DayDataTest, legacy_travel_on_raw_maps)
{
    EXPECT_TRUE(DayData::schichtenMitAltreisen(nullptr).empty());
    const VeylMap noShifts = json("{'travelAfter': {'type': 'abreise'}}");
    const auto one = DayData::schichtenMitAltreisen(&noShifts);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].keys(), QStringList{"travelAfter"});

    const VeylMap withShifts = json("{'shifts': [{'travelBefore': null}, 'x', {'activity': 'b'}],"
                                    " 'travelBefore': {'type': 'anreise'}, 'travelAfter': 3}");
    const auto two = DayData::schichtenMitAltreisen(&withShifts);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].value(u"travelBefore").toMap().value(u"type"), VeylValue("anreise"));
    EXPECT_FALSE(two[0].contains(u"travelAfter"));
    EXPECT_EQ(withShifts.value(u"shifts").toList()[0].toMap().value(u"travelBefore"), VeylValue())
        << "the input stays untouched";
}

TEST(DayDataTest, many_days_skip_and_count_an_unreadable_one)
{
    const DayReadResult result =
        readDays({{"20240501", json("{'remarks': 'a'}")},
                  {"20240502", json("{'remarks': 5}")},
                  {"20240503", json("{'attachments': [{'uploadedAt': 'gestern'}]}")},
                  {"20240504", json("{'dayStatus': 'krank'}")}},
                 fixedClock());
    ASSERT_EQ(result.days.size(), 2u);
    EXPECT_EQ(result.days[0].first, QStringLiteral("20240501"));
    EXPECT_EQ(result.days[1].second.dayStatus, DayStatus::krank);
    EXPECT_EQ(result.unreadableIds, (QStringList{"20240502", "20240503"}));
}

// Legacy documents as the older app stored them, read and written again:
// the written map must equal tests/data/day_document/<case>.expected.json.
class DayGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DayGoldenTest, reads_and_writes_like_the_golden_file)
{
    const QString folder = QStringLiteral(VEYL_TEST_DATA_DIR "/day_document/");
    const QString name = QString::fromLatin1(GetParam());
    QFile input(folder + name + QStringLiteral(".json"));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << name.toStdString();
    DayData day = DayData::fromJson(VeylJson::parseObject(input.readAll()), fixedClock());
    const VeylMap written = day.toJson();
    day.disposeControllers();

    const QString expectedPath = folder + name + QStringLiteral(".expected.json");
    const QString actualPath = folder + name + QStringLiteral(".actual.json");
    QFile expectedFile(expectedPath);
    const bool haveExpected = expectedFile.open(QIODevice::ReadOnly);
    const VeylMap expected = haveExpected ? VeylJson::parseObject(expectedFile.readAll()) : VeylMap();
    if (!haveExpected || expected != written || expected.keys() != written.keys()) {
        QFile actual(actualPath);
        ASSERT_TRUE(actual.open(QIODevice::WriteOnly | QIODevice::Truncate));
        actual.write(VeylJson::toUtf8(written));
        FAIL() << "written day differs; see " << actualPath.toStdString();
    }
    QFile::remove(actualPath);
    // Reading the written form again gives the same map.
    DayData again = DayData::fromJson(written, fixedClock());
    EXPECT_EQ(again.toJson(), written);
    again.disposeControllers();
}

INSTANTIATE_TEST_SUITE_P(fixtures, DayGoldenTest,
                         ::testing::Values("legacy_two_shift", "legacy_day_travel", "current_form"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace veyl::day_document
