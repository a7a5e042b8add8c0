#include "legacy/personal_kern/holiday_helper.h"

#include "value/veyl_value.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::personal_kern;

namespace {

class HolidayTest : public ::testing::Test {
protected:
    void SetUp() override { HolidayHelper::setzeZusatz({}); }
    void TearDown() override { HolidayHelper::setzeZusatz({}); }
};

std::optional<QString> nameIn(int year, int month, int day, const char* state)
{
    const auto map = HolidayHelper::getHolidayMap(year, state ? std::optional<QString>(QString::fromLatin1(state)) : std::nullopt);
    return map->nameOn(QDate(year, month, day));
}

TEST_F(HolidayTest, easter_sundays)
{
    EXPECT_EQ(HolidayHelper::easterSunday(2024), QDate(2024, 3, 31));
    EXPECT_EQ(HolidayHelper::easterSunday(2025), QDate(2025, 4, 20));
    EXPECT_EQ(HolidayHelper::easterSunday(2026), QDate(2026, 4, 5));
    EXPECT_EQ(HolidayHelper::easterSunday(2027), QDate(2027, 3, 28));
}

TEST_F(HolidayTest, movable_feasts_and_state_holidays)
{
    // 2008: Ascension falls on 1 May and takes its name; the date is there once.
    const auto map2008 = HolidayHelper::getHolidayMap(2008, std::nullopt);
    EXPECT_EQ(map2008->nameOn(QDate(2008, 5, 1)), QStringLiteral("Christi Himmelfahrt"));
    int mayFirst = 0;
    for (const auto& [date, name] : map2008->entries())
        mayFirst += date == QDate(2008, 5, 1);
    EXPECT_EQ(mayFirst, 1);

    EXPECT_EQ(nameIn(2026, 6, 4, "BY"), QStringLiteral("Fronleichnam"));
    EXPECT_FALSE(nameIn(2026, 6, 4, "BB"));
    EXPECT_EQ(nameIn(2026, 4, 5, "BB"), QStringLiteral("Ostersonntag"));
    EXPECT_EQ(nameIn(2025, 11, 19, "SN"), QStringLiteral("Buß- und Bettag"));
    EXPECT_EQ(nameIn(2026, 11, 18, "SN"), QStringLiteral("Buß- und Bettag"));
    EXPECT_EQ(nameIn(2027, 11, 17, "SN"), QStringLiteral("Buß- und Bettag"));
    EXPECT_EQ(nameIn(2023, 3, 8, "MV"), QStringLiteral("Internationaler Frauentag"));
    EXPECT_FALSE(nameIn(2022, 3, 8, "MV"));
    EXPECT_EQ(nameIn(2019, 3, 8, "BE"), QStringLiteral("Internationaler Frauentag"));
    EXPECT_EQ(nameIn(2026, 9, 20, "TH"), QStringLiteral("Weltkindertag"));
    EXPECT_EQ(nameIn(2026, 8, 15, "SL"), QStringLiteral("Mariä Himmelfahrt"));
    EXPECT_EQ(nameIn(2026, 10, 31, "NI"), QStringLiteral("Reformationstag"));
    EXPECT_EQ(nameIn(2026, 11, 1, "NW"), QStringLiteral("Allerheiligen"));
}

TEST_F(HolidayTest, state_codes_ignore_case_but_are_cached_as_given)
{
    const auto lower = HolidayHelper::getHolidayMap(2026, QStringLiteral("by"));
    const auto upper = HolidayHelper::getHolidayMap(2026, QStringLiteral("BY"));
    EXPECT_NE(lower.get(), upper.get());
    EXPECT_EQ(lower->entries(), upper->entries());
    EXPECT_EQ(HolidayHelper::getHolidayMap(2026, QStringLiteral("BY")).get(), upper.get());
}

TEST_F(HolidayTest, nationwide_name_and_state_names)
{
    EXPECT_FALSE(HolidayHelper::getHolidayName(QDate(2026, 1, 6)));
    EXPECT_EQ(HolidayHelper::getHolidayName(QDate(2026, 10, 3)), QStringLiteral("Tag der Deutschen Einheit"));
    EXPECT_TRUE(HolidayHelper::isPublicHoliday(QDate(2026, 1, 6), QStringLiteral("BW")));
    EXPECT_EQ(HolidayHelper::getStateName(QStringLiteral("th")), QStringLiteral("Thüringen"));
    EXPECT_EQ(HolidayHelper::getStateName(QStringLiteral("XX")), QStringLiteral("XX"));
}

TEST_F(HolidayTest, tenant_holidays_with_and_without_state_and_year)
{
    const VeylValue stored = VeylList{
        VeylMap{{QStringLiteral("name"), QStringLiteral("Betriebsfest")}, {QStringLiteral("monat"), 7}, {QStringLiteral("tag"), 1}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("Stadtfest")}, {QStringLiteral("monat"), 7.9}, {QStringLiteral("tag"), 2},
                {QStringLiteral("bundesland"), QStringLiteral(" by ")}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("Jubiläum")}, {QStringLiteral("monat"), 7}, {QStringLiteral("tag"), 3},
                {QStringLiteral("jahr"), 2026}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("Schalttag")}, {QStringLiteral("monat"), 2}, {QStringLiteral("tag"), 29}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("Nie")}, {QStringLiteral("monat"), 4}, {QStringLiteral("tag"), 31}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("Weihnachtsfeier")}, {QStringLiteral("monat"), 12}, {QStringLiteral("tag"), 25}},
        // Skipped: month 13, day 0, blank name, a name that is no text.
        VeylMap{{QStringLiteral("name"), QStringLiteral("X")}, {QStringLiteral("monat"), 13}, {QStringLiteral("tag"), 1}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("X")}, {QStringLiteral("monat"), 1}, {QStringLiteral("tag"), 0}},
        VeylMap{{QStringLiteral("name"), QStringLiteral("  ")}, {QStringLiteral("monat"), 1}, {QStringLiteral("tag"), 2}},
        VeylMap{{QStringLiteral("name"), 5}, {QStringLiteral("monat"), 1}, {QStringLiteral("tag"), 2}},
        QStringLiteral("kein Eintrag"),
    };
    const QList<ZusatzFeiertag> list = ZusatzFeiertag::liste(stored);
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.at(1).monat, 7);
    EXPECT_EQ(list.at(1).bundesland, QStringLiteral("BY"));
    EXPECT_TRUE(ZusatzFeiertag::liste(QStringLiteral("keine Liste")).isEmpty());

    // A cached year is recomputed after the installation.
    EXPECT_FALSE(nameIn(2026, 7, 1, nullptr));
    HolidayHelper::setzeZusatz(list);
    EXPECT_EQ(nameIn(2026, 7, 1, nullptr), QStringLiteral("Betriebsfest"));
    EXPECT_EQ(nameIn(2030, 7, 1, "HH"), QStringLiteral("Betriebsfest"));
    EXPECT_EQ(nameIn(2026, 7, 2, "BY"), QStringLiteral("Stadtfest"));
    EXPECT_FALSE(nameIn(2026, 7, 2, "HH"));
    EXPECT_FALSE(nameIn(2026, 7, 2, nullptr));
    EXPECT_EQ(nameIn(2026, 7, 3, nullptr), QStringLiteral("Jubiläum"));
    EXPECT_FALSE(nameIn(2027, 7, 3, nullptr));
    EXPECT_EQ(nameIn(2028, 2, 29, nullptr), QStringLiteral("Schalttag"));
    EXPECT_FALSE(HolidayHelper::isPublicHoliday(QDate(2027, 3, 1), std::nullopt));
    // 31 April does not exist and does not roll over into May.
    for (const auto& [date, name] : HolidayHelper::getHolidayMap(2026, std::nullopt)->entries())
        EXPECT_NE(name, QStringLiteral("Nie")) << date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(nameIn(2026, 12, 25, nullptr), QStringLiteral("1. Weihnachtstag"));
}

TEST_F(HolidayTest, stored_map_round_trip)
{
    const ZusatzFeiertag holiday{QStringLiteral("Fest"), 5, 6, 2027, QStringLiteral("SN")};
    EXPECT_EQ(ZusatzFeiertag::ausMap(holiday.toMap()), holiday);
    const ZusatzFeiertag everyYear{QStringLiteral("Fest"), 5, 6, std::nullopt, std::nullopt};
    EXPECT_EQ(everyYear.toMap().toMap().keys(), (QStringList{QStringLiteral("name"), QStringLiteral("monat"), QStringLiteral("tag")}));
}

} // namespace
