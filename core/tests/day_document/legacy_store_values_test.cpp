#include "day_document/legacy_store_values.h"

#include "day_document_test_support.h"

#include <QSet>

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using namespace test;

TEST(TimestampTest, seconds_round_down_before_the_epoch)
{
    const Timestamp after = Timestamp::fromDate(DateTime::utc(1970, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(after.seconds, 0);
    EXPECT_EQ(after.nanoseconds, 500'000'000);
    const Timestamp before = Timestamp::fromDate(DateTime::utc(1969, 12, 31, 23, 59, 59, 500));
    EXPECT_EQ(before.seconds, -1);
    EXPECT_EQ(before.nanoseconds, 500'000'000);
}

TEST(TimestampTest, to_date_keeps_whole_microseconds_in_local_time)
{
    const DateTime date = Timestamp{0, 1999}.toDate();
    EXPECT_EQ(date.microsecondsSinceEpoch(), 1);
    EXPECT_FALSE(date.isUtc());
    const DateTime summer = DateTime::local(2024, 3, 31, 3, 30, 0, 0, 7);
    EXPECT_EQ(Timestamp::fromDate(summer).toDate(), summer);
    EXPECT_EQ(Timestamp::fromDate(summer.toUtc()).toDate(), summer);
}

TEST(TimestampTest, equality_and_hash)
{
    const Timestamp a{10, 5};
    EXPECT_EQ(a, (Timestamp{10, 5}));
    EXPECT_NE(a, (Timestamp{10, 6}));
    EXPECT_EQ(qHash(a), qHash(Timestamp{10, 5}));
    EXPECT_EQ(QSet<Timestamp>({a, Timestamp{10, 5}}).size(), 1);
}

TEST(SafeDateParserTest, reads_every_form)
{
    EXPECT_EQ(SafeDateParser::parse(VeylValue("kein Datum")), DateTime::local(2000, 1, 1));
    EXPECT_FALSE(SafeDateParser::parseNullable(VeylValue("kein Datum")));
    EXPECT_FALSE(SafeDateParser::parseNullable(VeylValue(1.5)));
    EXPECT_EQ(SafeDateParser::parse(VeylValue(1.5)), DateTime::local(2000, 1, 1));
    EXPECT_EQ(SafeDateParser::parse(VeylValue()), DateTime::local(2000, 1, 1));
    EXPECT_FALSE(SafeDateParser::parseNullable(VeylValue()));
    const DateTime epoch = SafeDateParser::parse(VeylValue(0));
    EXPECT_EQ(epoch.microsecondsSinceEpoch(), 0);
    EXPECT_FALSE(epoch.isUtc());
    EXPECT_EQ(epoch.hour(), 1) << "shown in Berlin time";
    EXPECT_EQ(SafeDateParser::parse(VeylValue("20240502T063000Z")), DateTime::utc(2024, 5, 2, 6, 30));
    EXPECT_EQ(SafeDateParser::parse(VeylValue("2024-05-02 06:30:00.5")), DateTime::local(2024, 5, 2, 6, 30, 0, 500));
    EXPECT_EQ(SafeDateParser::parse(VeylValue(at(2024, 5, 2))), at(2024, 5, 2));
    EXPECT_EQ(SafeDateParser::parse(Timestamp{0, 0}).microsecondsSinceEpoch(), 0);
    EXPECT_EQ(SafeDateParser::parseNullable(VeylValue(qint64(1714624200000))), DateTime::local(2024, 5, 2, 6, 30));
}

TEST(SafeDateParserTest, whole_number_beyond_the_range_fails)
{
    const qint64 limit = 100'000'000LL * 86'400'000;
    EXPECT_NO_THROW(SafeDateParser::parse(VeylValue(limit)));
    EXPECT_THROW(SafeDateParser::parse(VeylValue(limit + 1)), ArgumentError);
    EXPECT_THROW(SafeDateParser::parseNullable(VeylValue(-limit - 1)), ArgumentError);
}

TEST(FuerSpeicherTest, markers_and_nesting)
{
    const DateTime now = fixedNow();
    const VeylMap input{
        {"updatedAt", serverZeit()},
        {"note", loeschen()},
        {"when", Timestamp::fromDate(at(2024, 5, 2, 6)).toValue()},
        {"nested", VeylMap{{"stamp", serverZeit()}, {"n", 1}}},
        {"items", VeylList{VeylMap{{"at", Timestamp{0, 0}.toValue()}, {"seen", serverZeit()}}, "text"}},
    };
    const VeylMap before = input;
    const VeylMap out = fuerSpeicher(input, [now] { return now; });
    EXPECT_TRUE(out.value(u"updatedAt").isServerTime());
    EXPECT_TRUE(out.value(u"note").isDelete());
    EXPECT_EQ(out.value(u"when").toTimestamp(), at(2024, 5, 2, 6));
    EXPECT_EQ(out.value(u"nested").toMap().value(u"stamp"), VeylValue(now));
    EXPECT_EQ(out.value(u"nested").toMap().value(u"n"), VeylValue(1));
    const VeylMap item = out.value(u"items").toList()[0].toMap();
    EXPECT_EQ(item.value(u"seen"), VeylValue(now));
    EXPECT_EQ(item.value(u"at").toTimestamp()->microsecondsSinceEpoch(), 0);
    EXPECT_EQ(out.value(u"items").toList()[1], VeylValue("text"));
    EXPECT_EQ(out.keys(), input.keys());
    EXPECT_EQ(input, before) << "the input stays untouched";
    EXPECT_TRUE(input.value(u"nested").toMap().value(u"stamp").isServerTime());
}

} // namespace
} // namespace veyl::day_document
