#include "personnel_file/overtime_entry.h"

#include "../day_document/day_document_test_support.h"

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::FieldTypeError;
using day_document::test::json;

OvertimeEntry bookingOf(const char* text)
{
    return OvertimeEntry::fromMap(QStringLiteral("o1"), json(text));
}

OvertimeEntry booking(const DateTime& date, double hours, bool cancelled = false)
{
    OvertimeEntry e;
    e.date = date;
    e.hours = hours;
    e.storniert = cancelled;
    return e;
}

TEST(OvertimeEntryTest, reads_leniently_except_hours_and_reason_kinds)
{
    EXPECT_EQ(bookingOf("{}").date, DateTime::local(2000, 1, 1));
    EXPECT_EQ(bookingOf("{'date': 'gestern'}").date, DateTime::local(2000, 1, 1));
    EXPECT_EQ(bookingOf("{'reason': 'urlaub'}").reason, QStringLiteral("korrektur"));
    EXPECT_EQ(bookingOf("{'reason': 'auszahlung'}").reason, QStringLiteral("auszahlung"));
    EXPECT_FALSE(bookingOf("{'storniert': 'true'}").storniert);
    EXPECT_EQ(bookingOf("{'userId': 7, 'hours': 3}").userId, QStringLiteral("7"));
    EXPECT_THROW(bookingOf("{'hours': '3'}"), FieldTypeError);
    EXPECT_THROW(bookingOf("{'reason': 1}"), FieldTypeError);
    EXPECT_EQ(OvertimeEntry::fromFirestore(QStringLiteral("o2"), std::nullopt).id, QStringLiteral("o2"));
}

TEST(OvertimeEntryTest, writes_the_day_at_midnight_and_the_server_time_without_a_booking_time)
{
    OvertimeEntry e = booking(DateTime::local(2025, 3, 10, 14, 30), -7.5);
    e.reason = QStringLiteral("freizeitausgleich");
    const VeylMap map = e.toFirestore();
    EXPECT_EQ(map.value(u"date"), VeylValue(DateTime::local(2025, 3, 10)));
    EXPECT_TRUE(map.value(u"createdAt").isServerTime());
    EXPECT_FALSE(map.contains(u"storniertAm"));
    EXPECT_TRUE(map.contains(u"stornoBegruendung"));
    e.createdAt = DateTime::local(2025, 3, 11, 8, 15);
    EXPECT_EQ(e.toFirestore().value(u"createdAt"), VeylValue(DateTime::local(2025, 3, 11, 8, 15)));

    const OvertimeEntry back = OvertimeEntry::fromMap(QString(), e.toFirestore());
    EXPECT_EQ(back.date, DateTime::local(2025, 3, 10));
    EXPECT_EQ(back.hours, -7.5);
    EXPECT_EQ(back.toString(), QStringLiteral("OvertimeEntry(2025-03-10T00:00:00.000, -7.5 h, freizeitausgleich)"));
    e.storniert = true;
    e.hours = 8;
    EXPECT_EQ(e.toString(), QStringLiteral("OvertimeEntry(2025-03-10T14:30:00.000, 8.0 h, freizeitausgleich, STORNIERT)"));
}

TEST(OvertimeEntryTest, sums_active_bookings_from_a_calendar_day)
{
    const std::vector<OvertimeEntry> entries{
        booking(DateTime::local(2025, 3, 9, 18), 8),
        booking(DateTime::local(2025, 3, 10, 7), -3, true),
        booking(DateTime::local(2025, 3, 10, 16), -2),
    };
    EXPECT_EQ(OvertimeEntry::summe(entries), 6);
    EXPECT_EQ(OvertimeEntry::summe(entries, DateTime::local(2025, 3, 10, 23, 59)), -2);
    EXPECT_EQ(OvertimeEntry::summe({}), 0);
}

} // namespace
} // namespace veyl::personnel_file
