#include "home/start_cards/readers/home_readers.h"

#include "document/veyl_document.h"
#include "identity/identity.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

namespace veyl::start_cards::readers {
namespace {

using roster::RosterDayStatus;

VeylMap shiftMap(const char* start, const char* end, const char* location = nullptr, const char* client = nullptr)
{
    VeylMap shift;
    shift.insert(QStringLiteral("scheduleStartTime"), start ? VeylValue(start) : VeylValue());
    shift.insert(QStringLiteral("scheduleEndTime"), end ? VeylValue(end) : VeylValue());
    if (location)
        shift.insert(QStringLiteral("locationName"), location);
    if (client)
        shift.insert(QStringLiteral("clientName"), client);
    return shift;
}

TEST(RosterDayTest, reads_the_shift_list_with_status_times_and_trimmed_texts)
{
    const VeylMap data{
        {QStringLiteral("dayStatus"), "none"},
        {QStringLiteral("shifts"),
         VeylList{shiftMap("2026-01-05T06:00:00.000", "2026-01-05T14:00:00.000", "  Nürnberg Rbf ", "DB Cargo"),
                  shiftMap("2026-01-05T18:00:00.000", "2026-01-05T22:00:00.000")}},
    };
    const RosterDay day = RosterDay::fromMap(data);
    EXPECT_EQ(day.dayStatus, RosterDayStatus::none);
    ASSERT_EQ(day.shifts.size(), 2);
    EXPECT_EQ(day.shifts[0].scheduleStartTime, DateTime::local(2026, 1, 5, 6));
    EXPECT_EQ(day.shifts[0].scheduleEndTime, DateTime::local(2026, 1, 5, 14));
    EXPECT_EQ(day.shifts[0].locationName, QStringLiteral("Nürnberg Rbf"));
    EXPECT_EQ(day.shifts[0].clientName, QStringLiteral("DB Cargo"));
    EXPECT_EQ(day.shifts[1].scheduleStartTime, DateTime::local(2026, 1, 5, 18));
}

struct StatusCase {
    const char* name;
    VeylValue stored;
    RosterDayStatus expected;
};

TEST(RosterDayTest, reads_the_status_by_its_exact_stored_code)
{
    const StatusCase cases[] = {
        {"urlaub", "urlaub", RosterDayStatus::vacation},
        {"krank", "krank", RosterDayStatus::sick},
        {"frei", "frei", RosterDayStatus::off},
        {"capital_letter_is_no_code", "Urlaub", RosterDayStatus::none},
        {"unknown_code", "feiertag", RosterDayStatus::none},
        {"absent", VeylValue(), RosterDayStatus::none},
    };
    for (const StatusCase& c : cases) {
        const RosterDay day = RosterDay::fromMap({{QStringLiteral("dayStatus"), c.stored}});
        EXPECT_EQ(day.dayStatus, c.expected) << c.name;
    }
}

TEST(RosterDayTest, builds_two_shifts_from_the_older_flat_form)
{
    const VeylMap data{
        {QStringLiteral("scheduleStartTime"), "2026-01-05T06:00:00.000"},
        {QStringLiteral("scheduleEndTime"), "2026-01-05T14:00:00.000"},
        {QStringLiteral("locationName"), "Seelze"},
        {QStringLiteral("showSecondShift"), false},
        {QStringLiteral("scheduleStartTime2"), "2026-01-05T18:00:00.000"},
        {QStringLiteral("scheduleEndTime2"), "2026-01-05T22:00:00.000"},
    };
    const RosterDay day = RosterDay::fromMap(data);
    ASSERT_EQ(day.shifts.size(), 2);
    EXPECT_EQ(day.shifts[0].locationName, QStringLiteral("Seelze"));
    EXPECT_EQ(day.shifts[1].scheduleStartTime, DateTime::local(2026, 1, 5, 18));
    EXPECT_TRUE(day.shifts[1].locationName.isEmpty());
}

TEST(RosterDayTest, flat_form_without_a_second_shift_gives_one_shift)
{
    const RosterDay day = RosterDay::fromMap({{QStringLiteral("scheduleEndTime2"), "2026-01-05T22:00:00.000"}});
    EXPECT_EQ(day.shifts.size(), 1);
}

TEST(RosterDayTest, flat_fields_fill_gaps_of_the_first_shift_only)
{
    const VeylMap data{
        {QStringLiteral("scheduleStartTime"), "2026-01-05T05:00:00.000"},
        {QStringLiteral("locationName"), "Flat"},
        {QStringLiteral("shifts"), VeylList{shiftMap(nullptr, "2026-01-05T14:00:00.000", "Own"),
                                            shiftMap("2026-01-05T18:00:00.000", nullptr)}},
    };
    const RosterDay day = RosterDay::fromMap(data);
    EXPECT_EQ(day.shifts[0].scheduleStartTime, DateTime::local(2026, 1, 5, 5));
    EXPECT_EQ(day.shifts[0].locationName, QStringLiteral("Own"));
    EXPECT_FALSE(day.shifts[1].scheduleEndTime.has_value());
}

struct BrokenCase {
    const char* name;
    VeylMap data;
};

TEST(RosterDayTest, a_field_of_the_wrong_type_fails_the_whole_day)
{
    const BrokenCase cases[] = {
        {"status_not_text", {{QStringLiteral("dayStatus"), 3}}},
        {"shift_not_a_map", {{QStringLiteral("shifts"), VeylList{VeylValue("06:00")}}}},
        {"stored_timestamp_instead_of_text",
         {{QStringLiteral("shifts"),
           VeylList{VeylMap{{QStringLiteral("scheduleStartTime"), DateTime::local(2026, 1, 5, 6)}}}}}},
        {"place_not_text", {{QStringLiteral("shifts"), VeylList{VeylMap{{QStringLiteral("locationName"), 7}}}}}},
    };
    for (const BrokenCase& c : cases)
        EXPECT_THROW(RosterDay::fromMap(c.data), StateError) << c.name;
}

TEST(RosterDayTest, unreadable_time_text_is_no_time)
{
    const RosterDay day = RosterDay::fromMap({{QStringLiteral("shifts"), VeylList{shiftMap("gleich", nullptr)}}});
    ASSERT_EQ(day.shifts.size(), 1);
    EXPECT_FALSE(day.shifts[0].scheduleStartTime.has_value());
}

TEST(CompanyCarTest, reads_texts_and_mileage_leniently)
{
    const CompanyCar car = CompanyCar::fromMap(QStringLiteral("v1"), {{QStringLiteral("make"), " VW "},
                                                                       {QStringLiteral("model"), "Caddy"},
                                                                       {QStringLiteral("licensePlate"), "N-KA 123"},
                                                                       {QStringLiteral("currentMileage"), 123456}});
    EXPECT_EQ(car, (CompanyCar{QStringLiteral("v1"), QStringLiteral("VW"), QStringLiteral("Caddy"),
                               QStringLiteral("N-KA 123"), 123456}));
    EXPECT_EQ(CompanyCar::fromMap(QStringLiteral("v2"), {{QStringLiteral("currentMileage"), "98765"}}).currentMileage,
              98765);
    EXPECT_EQ(CompanyCar::fromMap(QStringLiteral("v3"), {}).currentMileage, 0);
}

TEST(HomeReaderOrderTest, newest_first_with_undated_entries_last_in_given_order)
{
    const auto chat = [](const char* id, std::optional<DateTime> time) {
        VeylRecord record{QString::fromLatin1(id), {}};
        if (time)
            record.data.insert(QStringLiteral("lastMessageTime"), *time);
        else
            record.data.insert(QStringLiteral("lastMessageTime"), "gestern");
        return record;
    };
    const QList<VeylRecord> chats = StoreChatListReader::newestFirst(
        {chat("undated1", std::nullopt), chat("old", DateTime::local(2026, 1, 1)), chat("undated2", std::nullopt),
         chat("new", DateTime::local(2026, 1, 3))});
    QStringList ids;
    for (const VeylRecord& record : chats)
        ids.append(record.id);
    EXPECT_EQ(ids, QStringList({"new", "old", "undated1", "undated2"}));
}

TEST(HomeReadersTest, without_store_nobody_is_signed_in_and_lists_are_empty)
{
    const FixedSession session(VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {}));
    const HomeReaders readers = HomeReaders::overStore(nullptr, &session);
    EXPECT_FALSE(readers.isSignedIn());
    EXPECT_EQ(readers.wagonLists, nullptr) << "the wagon-list features hand their reader over at start-up";
    EXPECT_EQ(readers.chats->ownId(), QStringLiteral("u1"));
    EXPECT_FALSE(HomeReaders{}.isSignedIn());
}

} // namespace
} // namespace veyl::start_cards::readers
