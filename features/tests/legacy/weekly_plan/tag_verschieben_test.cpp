// A copied day moved to another date: every time of the day at the same
// wall-clock time on the new date, nothing else touched.
#include "legacy/weekly_plan/tag_verschieben.h"

#include "time/date_time.h"

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::tag_verschieben_test {
namespace {

const DateTime kFr = DateTime::local(2024, 3, 29);
const DateTime kDi = DateTime::local(2024, 4, 2);

QString lokal(int monat, int tag, int stunde, int minute = 0)
{
    return DateTime::local(2024, monat, tag, stunde, minute).toIso8601String();
}

// A day copied from Friday 29 March 2024 (summer time begins on the 31st).
VeylMap kopierterTag()
{
    const VeylMap schicht{
        {QStringLiteral("scheduleStartTime"), lokal(3, 29, 22)},
        {QStringLiteral("scheduleEndTime"), lokal(3, 30, 6)},
        {QStringLiteral("startTime"), "2024-03-29T21:50:00"},
        {QStringLiteral("pauseTimes"), VeylList{VeylValue(lokal(3, 30, 1)), VeylValue(lokal(3, 30, 1, 30))}},
        {QStringLiteral("trainRuns"),
         VeylList{VeylMap{{QStringLiteral("trainNumber"), "4711"},
                          {QStringLiteral("departureTime"), "2024-03-29T21:00:00.000Z"},
                          {QStringLiteral("arrivalTime"), "8 Uhr"}}}},
        {QStringLiteral("attachments"),
         VeylList{VeylMap{{QStringLiteral("uploadedAt"), lokal(3, 29, 23)}, {QStringLiteral("name"), "beleg.pdf"}}}},
        {QStringLiteral("remarks"), lokal(3, 29, 5)},
    };
    return VeylMap{{QStringLiteral("date"), "20240329"},
                   {QStringLiteral("dayStatus"), "none"},
                   {QStringLiteral("hotelCheckIn"), lokal(3, 29, 20)},
                   {QStringLiteral("confirmationTime"), lokal(3, 30, 7)},
                   {QStringLiteral("endTime"), ""},
                   {QStringLiteral("startTime2"), 7},
                   {QStringLiteral("scheduleStartTime2"), DateTime::local(2024, 3, 29, 9)},
                   {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}};
}

const VeylMap& ersteSchicht(const VeylMap& tag)
{
    return tag.value(u"shifts").toList().at(0).toMap();
}

TEST(TagVerschiebenTest, every_time_of_the_day_moves_to_the_new_date_at_the_same_wall_clock_time)
{
    const VeylMap neu = TagVerschieben::aufDatum(kopierterTag(), kFr, kDi, QStringLiteral("20240402"));
    const VeylMap& schicht = ersteSchicht(neu);
    struct Fall {
        const char* name;
        VeylValue ist;
        VeylValue erwartet;
    };
    const std::vector<Fall> faelle = {
        {"the day key", neu.value(u"date"), "20240402"},
        {"a night shift starts across the clock change", schicht.value(u"scheduleStartTime"), lokal(4, 2, 22)},
        {"and ends one day after its start", schicht.value(u"scheduleEndTime"), lokal(4, 3, 6)},
        {"a text without milliseconds gains them", schicht.value(u"startTime"), "2024-04-02T21:50:00.000"},
        {"every break of the list", schicht.value(u"pauseTimes"),
         VeylList{VeylValue(lokal(4, 3, 1)), VeylValue(lokal(4, 3, 1, 30))}},
        {"a UTC run time stays UTC",
         schicht.value(u"trainRuns").toList().at(0).toMap().value(u"departureTime"), "2024-04-02T21:00:00.000Z"},
        {"an unreadable time stays", schicht.value(u"trainRuns").toList().at(0).toMap().value(u"arrivalTime"),
         "8 Uhr"},
        {"an upload time never moves",
         schicht.value(u"attachments").toList().at(0).toMap().value(u"uploadedAt"), lokal(3, 29, 23)},
        {"a remark that looks like a date", schicht.value(u"remarks"), lokal(3, 29, 5)},
        {"the hotel check-in", neu.value(u"hotelCheckIn"), lokal(4, 2, 20)},
        {"the confirmation time never moves", neu.value(u"confirmationTime"), lokal(3, 30, 7)},
        {"an empty time", neu.value(u"endTime"), ""},
        {"a number under a time key", neu.value(u"startTime2"), 7},
        {"a date object", neu.value(u"scheduleStartTime2"), DateTime::local(2024, 3, 29, 9)},
        {"a plain text", neu.value(u"dayStatus"), "none"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.erwartet) << f.name;
    EXPECT_EQ(neu.keys(), kopierterTag().keys()) << "same keys in the same order";
}

TEST(TagVerschiebenTest, moving_back_or_by_zero_days)
{
    const VeylMap zurueck = TagVerschieben::aufDatum(kopierterTag(), kFr, DateTime::local(2024, 3, 1, 17),
                                                     QStringLiteral("20240301"));
    EXPECT_EQ(ersteSchicht(zurueck).value(u"scheduleStartTime"), VeylValue(lokal(3, 1, 22)));
    EXPECT_EQ(ersteSchicht(zurueck).value(u"scheduleEndTime"), VeylValue(lokal(3, 2, 6)));

    const VeylMap gleich = TagVerschieben::aufDatum(kopierterTag(), kFr, kFr.add(std::chrono::hours(23)),
                                                    QStringLiteral("x"));
    EXPECT_EQ(ersteSchicht(gleich).value(u"startTime"), VeylValue("2024-03-29T21:50:00.000"));
    EXPECT_EQ(ersteSchicht(gleich).value(u"scheduleStartTime"), VeylValue(lokal(3, 29, 22)));
    EXPECT_EQ(gleich.value(u"date"), VeylValue("x"));

    EXPECT_EQ(TagVerschieben::zeitenVerschieben(VeylValue(lokal(3, 29, 6)), 4), VeylValue(lokal(3, 29, 6)))
        << "outside a time key nothing moves";
    EXPECT_EQ(TagVerschieben::zeitenVerschieben(VeylValue(lokal(3, 29, 6)), 4, true), VeylValue(lokal(4, 2, 6)));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::tag_verschieben_test
