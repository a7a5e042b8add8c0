#include "day_document/shift_data.h"

#include "day_document_test_support.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;
using veyl::testing::PrintTo;

const QStringList kShiftKeys = {
    "clientName",       "clientPhone",     "activity",          "locationName",   "contactName",
    "contactPhone",     "remarks",         "employeeRemarks",   "scheduleStartTime", "scheduleEndTime",
    "startTime",        "endTime",         "pauseTimes",        "isManualEntryMode", "locationDs100",
    "dienstbeginnOrt",  "dienstendeOrt",   "isCancelled",       "serviceType",    "evuCustomer",
    "locoTakeover",     "trainRuns",       "pauseEntries",      "attachments",    "travelBefore",
    "travelAfter",      "waitingTimes",    "outsideActivities", "isSonderstunden", "bestaetigteHinweise",
    "sonderRate",
};

TEST(ShiftSpecificDataTest, empty_map_reads_empty_shift_and_writes_all_keys)
{
    const ShiftSpecificData s = ShiftSpecificData::fromJson(VeylMap());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.istAusfall());
    EXPECT_FALSE(s.serviceType);
    EXPECT_EQ(s.sonderRate, 0);
    const VeylMap written = s.toJson();
    ASSERT_EQ(written.keys(), kShiftKeys);
    for (const char* key : {"scheduleStartTime", "locationDs100", "dienstbeginnOrt", "serviceType", "evuCustomer",
                            "locoTakeover", "travelBefore", "travelAfter"})
        EXPECT_TRUE(written.value(QString::fromLatin1(key)).isNull()) << key;
    EXPECT_EQ(written.value(u"trainRuns"), VeylValue(VeylList{}));
    EXPECT_EQ(written.value(u"isCancelled"), VeylValue(false));
    EXPECT_EQ(written.value(u"clientName"), VeylValue(""));
    EXPECT_TRUE(written.value(u"sonderRate").isDouble());
}

struct ServiceTypeCase {
    const char* name;
    const char* map;
    std::optional<ServiceType> expected;
    const char* written; // nullptr: null
};

const ServiceTypeCase kServiceTypeCases[] = {
    {"exact_name", "{'serviceType': 'arbeitszug'}", ServiceType::arbeitszug, "arbeitszug"},
    {"capital_letter_is_planzug", "{'serviceType': 'Arbeitszug'}", ServiceType::planzug, "planzug"},
    {"unknown_word_is_planzug", "{'serviceType': 'Sonderzug'}", ServiceType::planzug, "planzug"},
    {"number_is_planzug", "{'serviceType': 3}", ServiceType::planzug, "planzug"},
    {"null_is_unset", "{'serviceType': null}", std::nullopt, nullptr},
    {"absent_is_unset", "{}", std::nullopt, nullptr},
};

class ShiftServiceTypeTest : public ::testing::TestWithParam<ServiceTypeCase> {};

TEST_P(ShiftServiceTypeTest, reads_and_writes)
{
    const ServiceTypeCase& c = GetParam();
    const ShiftSpecificData s = ShiftSpecificData::fromJson(json(c.map));
    EXPECT_EQ(s.serviceType, c.expected);
    const VeylValue written = s.toJson().value(u"serviceType");
    if (c.written)
        EXPECT_EQ(written, VeylValue(c.written));
    else
        EXPECT_TRUE(written.isNull());
}

INSTANTIATE_TEST_SUITE_P(cases, ShiftServiceTypeTest, ::testing::ValuesIn(kServiceTypeCases),
                         veyl::testing::RowName());

TEST(ShiftSpecificDataTest, reads_loose_values)
{
    const ShiftSpecificData s = ShiftSpecificData::fromJson(
        json("{'pauseTimes': ['2024-05-02T12:30:00.000', '2024-05-02T10:00:00.000', 'x'],"
             " 'dienstbeginnOrt': '  Ort  ', 'dienstendeOrt': 7, 'bestaetigteHinweise': [1, 2],"
             " 'sonderRate': 5, 'locationDs100': null, 'evuCustomer': ''}"));
    EXPECT_EQ(s.pauseTimes, (std::vector<DateTime>{at(2024, 5, 2, 10), at(2024, 5, 2, 12, 30)}));
    EXPECT_EQ(s.dienstbeginnOrt, QStringLiteral("Ort"));
    EXPECT_FALSE(s.dienstendeOrt);
    EXPECT_EQ(s.bestaetigteHinweise, (QStringList{"1", "2"}));
    EXPECT_EQ(s.sonderRate, 5.0);
    EXPECT_FALSE(s.locationDs100);
    EXPECT_EQ(s.evuCustomer, QString());
    const VeylMap written = s.toJson();
    EXPECT_TRUE(written.value(u"sonderRate").isDouble());
    EXPECT_EQ(written.value(u"dienstbeginnOrt"), VeylValue("Ort"));
    EXPECT_EQ(written.value(u"bestaetigteHinweise"), VeylValue(VeylList{"1", "2"}));
    EXPECT_EQ(written.value(u"pauseTimes"),
              VeylValue(VeylList{"2024-05-02T10:00:00.000", "2024-05-02T12:30:00.000"}));
}

TEST(ShiftSpecificDataTest, blank_place_and_single_text_pauses_read_as_nothing)
{
    const ShiftSpecificData s = ShiftSpecificData::fromJson(
        json("{'dienstbeginnOrt': '   ', 'pauseTimes': '2024-05-02T12:30:00.000'}"));
    EXPECT_FALSE(s.dienstbeginnOrt);
    EXPECT_TRUE(s.pauseTimes.empty());
    ShiftSpecificData typed{.dienstendeOrt = QStringLiteral("  Seelze ")};
    EXPECT_EQ(typed.toJson().value(u"dienstendeOrt"), VeylValue("Seelze"));
}

struct TypeErrorCase {
    const char* name;
    const char* map;
    const char* key;
};

constexpr TypeErrorCase kTypeErrorCases[] = {
    {"text_holding_number", "{'remarks': 5}", "remarks"},
    {"time_holding_number", "{'startTime': 1714624200000}", "startTime"},
    {"flag_holding_text", "{'isCancelled': 'true'}", "isCancelled"},
    {"rate_holding_text", "{'sonderRate': '5'}", "sonderRate"},
    {"list_holding_map", "{'trainRuns': {}}", "trainRuns"},
    {"list_element_not_map", "{'waitingTimes': [{}, 3]}", "waitingTimes[1]"},
    {"pause_time_number", "{'pauseTimes': ['2024-05-02T10:00:00.000', 3]}", "pauseTimes[1]"},
    {"entry_holding_list", "{'locoTakeover': []}", "locoTakeover"},
    {"nested_entry_field", "{'travelAfter': {'route': true}}", "travelAfter.route"},
    {"confirmed_codes_not_list", "{'bestaetigteHinweise': 'x'}", "bestaetigteHinweise"},
};

class ShiftTypeErrorTest : public ::testing::TestWithParam<TypeErrorCase> {};

TEST_P(ShiftTypeErrorTest, fails_naming_the_key)
{
    try {
        ShiftSpecificData::fromJson(json(GetParam().map));
        FAIL() << "read succeeded";
    } catch (const FieldTypeError& e) {
        EXPECT_EQ(e.key(), QString::fromLatin1(GetParam().key));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ShiftTypeErrorTest, ::testing::ValuesIn(kTypeErrorCases), veyl::testing::RowName());

TEST(ShiftSpecificDataTest, full_shift_round_trips)
{
    ShiftSpecificData s{
        .clientName = "DB Cargo",
        .activity = "WU",
        .remarks = " Gleis 4 ",
        .employeeRemarks = "pünktlich",
        .scheduleStartTime = at(2024, 5, 2, 6),
        .startTime = at(2024, 5, 2, 6, 10),
        .endTime = at(2024, 5, 2, 14),
        .pauseEntries = {{.startTime = at(2024, 5, 2, 10), .endTime = at(2024, 5, 2, 10, 30)}},
        .locationDs100 = QStringLiteral("HS"),
        .serviceType = ServiceType::extra,
        .evuCustomer = QStringLiteral("RheinCargo"),
        .locoTakeover = LocoTakeover{.locoNumber = "185 100", .speed = 100},
        .trainRuns = {{.trainNumber = "47110", .trainRunId = QStringLiteral("r1")}},
        .bestaetigteHinweise = {"nur_planzeiten"},
        .travelBefore = TravelData{.type = TravelType::anreise, .route = "Hannover > Seelze"},
        .waitingTimes = {{.location = "Seelze", .reason = "Lok fehlt"}},
        .isSonderstunden = true,
        .sonderRate = 1.5,
    };
    const VeylMap written = s.toJson();
    const ShiftSpecificData read = ShiftSpecificData::fromJson(written);
    EXPECT_EQ(read.toJson(), written);
    EXPECT_EQ(read.remarks.text(), QStringLiteral(" Gleis 4 "));
}

struct EmptinessCase {
    const char* name;
    ShiftSpecificData shift;
    bool empty;
};

TEST(ShiftSpecificDataTest, emptiness)
{
    const std::vector<EmptinessCase> cases = [] {
        std::vector<EmptinessCase> v;
        v.push_back({"nothing", ShiftSpecificData{}, true});
        v.push_back({"travel_leg_only", ShiftSpecificData{.travelBefore = TravelData{}}, true});
        v.push_back({"pause_entry_only", ShiftSpecificData{.pauseEntries = {PauseEntry{}}}, true});
        v.push_back({"attachment_only", ShiftSpecificData{.attachments = {AttachmentData{}}}, true});
        v.push_back({"special_hours_and_rate", ShiftSpecificData{.isSonderstunden = true, .sonderRate = 2}, true});
        v.push_back({"confirmed_code", ShiftSpecificData{.bestaetigteHinweise = {"x"}}, true});
        v.push_back({"ds100_only", ShiftSpecificData{.locationDs100 = QStringLiteral("HS")}, true});
        v.push_back({"blank_client_name", ShiftSpecificData{.clientName = " "}, false});
        v.push_back({"employee_remark", ShiftSpecificData{.employeeRemarks = "x"}, false});
        v.push_back({"cancelled", ShiftSpecificData{.isCancelled = true}, false});
        v.push_back({"empty_company_counts", ShiftSpecificData{.evuCustomer = QString()}, false});
        v.push_back({"train_run", ShiftSpecificData{.trainRuns = {TrainRunEntry{}}}, false});
        v.push_back({"outside_activity", ShiftSpecificData{.outsideActivities = {WaitingEntry{}}}, false});
        v.push_back({"pause_time", ShiftSpecificData{.pauseTimes = {at(2024, 5, 2)}}, false});
        v.push_back({"end_place", ShiftSpecificData{.dienstendeOrt = QStringLiteral("HS")}, false});
        return v;
    }();
    for (const EmptinessCase& c : cases)
        EXPECT_EQ(c.shift.isEmpty(), c.empty) << c.name;
}

TEST(ShiftSpecificDataTest, cancelled_test)
{
    struct Case {
        const char* name;
        ShiftSpecificData shift;
        bool ausfall;
    };
    const TrainRunEntry empty;
    const TrainRunEntry cancelled{.serviceType = ServiceType::ausfall};
    const TrainRunEntry planned{.trainNumber = "1", .serviceType = ServiceType::planzug};
    const TrainRunEntry blankCustomer{.evuCustomer = QStringLiteral("  ")};
    std::vector<Case> cases;
    cases.push_back({"flag", ShiftSpecificData{.isCancelled = true}, true});
    cases.push_back({"service_type", ShiftSpecificData{.serviceType = ServiceType::ausfall}, true});
    cases.push_back({"empty_and_cancelled_run", ShiftSpecificData{.trainRuns = {empty, cancelled}}, true});
    cases.push_back({"no_run_with_content", ShiftSpecificData{.trainRuns = {empty, blankCustomer}}, false});
    cases.push_back({"one_run_planned", ShiftSpecificData{.trainRuns = {cancelled, planned}}, false});
    cases.push_back({"no_runs", ShiftSpecificData{}, false});
    for (const Case& c : cases)
        EXPECT_EQ(c.shift.istAusfall(), c.ausfall) << c.name;
}

TEST(ShiftSpecificDataTest, work_train_test)
{
    struct Case {
        const char* name;
        ShiftSpecificData shift;
        bool arbeitszug;
    };
    std::vector<Case> cases;
    cases.push_back({"service_type", ShiftSpecificData{.serviceType = ServiceType::arbeitszug}, true});
    cases.push_back({"cancelled_wins", ShiftSpecificData{.isCancelled = true, .serviceType = ServiceType::arbeitszug},
                     false});
    cases.push_back({"activity_text", ShiftSpecificData{.activity = "  ARBEITSZUG "}, true});
    cases.push_back({"other_service_type_wins_over_text",
                     ShiftSpecificData{.activity = "Arbeitszug", .serviceType = ServiceType::schulung}, false});
    cases.push_back({"extra_with_text", ShiftSpecificData{.activity = "arbeitszug", .serviceType = ServiceType::extra},
                     true});
    cases.push_back({"train_run_type",
                     ShiftSpecificData{.trainRuns = {{.trainNumber = "9", .serviceType = ServiceType::arbeitszug}}},
                     true});
    cases.push_back({"plain", ShiftSpecificData{.activity = "WU"}, false});
    for (const Case& c : cases)
        EXPECT_EQ(istArbeitszug(c.shift), c.arbeitszug) << c.name;
}

TEST(ShiftSpecificDataTest, copy_with_has_lists_and_texts_of_its_own)
{
    ShiftSpecificData source{.activity = "WU", .trainRuns = {{.trainNumber = "1"}}, .bestaetigteHinweise = {"a"}};
    int notified = 0;
    source.activity.addListener([&notified] { ++notified; });

    ShiftSpecificData copy = source.copyWith(true);
    EXPECT_TRUE(copy.isCancelled);
    EXPECT_EQ(copy.activity.text(), QStringLiteral("WU"));
    EXPECT_EQ(copy.activity.listenerCount(), 0);
    copy.trainRuns.push_back({.trainNumber = "2"});
    copy.pauseEntries.push_back({});
    copy.bestaetigteHinweise.append(QStringLiteral("b"));
    copy.activity.setText(QStringLiteral("RB"));
    EXPECT_EQ(source.trainRuns.size(), 1u);
    EXPECT_TRUE(source.pauseEntries.empty());
    EXPECT_EQ(source.bestaetigteHinweise, QStringList{"a"});
    EXPECT_EQ(source.activity.text(), QStringLiteral("WU"));
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(source.isCancelled);

    const ShiftSpecificData renamed =
        source.copyWith(false, QStringLiteral("Schulung"), at(2024, 5, 2, 8), std::nullopt);
    EXPECT_EQ(renamed.activity.text(), QStringLiteral("Schulung"));
    EXPECT_EQ(renamed.scheduleStartTime, at(2024, 5, 2, 8));
}

TEST(ShiftSpecificDataTest, dispose_releases_the_eight_texts)
{
    ShiftSpecificData s{.remarks = "x"};
    int notified = 0;
    s.remarks.addListener([&notified] { ++notified; });
    s.remarks.setText(QStringLiteral("x"));
    EXPECT_EQ(notified, 0) << "an equal text notifies nobody";
    s.remarks.setText(QStringLiteral("y"));
    EXPECT_EQ(notified, 1);
    s.disposeControllers();
    for (const EditableText* t : {&s.clientName, &s.clientPhone, &s.activity, &s.locationName, &s.contactName,
                                  &s.contactPhone, &s.remarks, &s.employeeRemarks})
        EXPECT_TRUE(t->isDisposed());
    EXPECT_THROW(s.remarks.setText(QStringLiteral("z")), StateError);
}

} // namespace
} // namespace veyl::day_document
