// The texts of the status card's shift sections and the phone links.
#include "legacy/roster/dienstplan_tag_texte.h"

#include "features/roster_day/map_launcher.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

TrainRunEntry texteFahrt(const char* from, const char* to, std::optional<double> start = std::nullopt,
                    std::optional<double> end = std::nullopt, std::optional<QString> evu = std::nullopt)
{
    TrainRunEntry run;
    run.departureLocation = QString::fromUtf8(from);
    run.arrivalLocation = QString::fromUtf8(to);
    run.startMileage = start;
    run.endMileage = end;
    run.evuCustomer = std::move(evu);
    return run;
}

struct TexteRouteCase {
    const char* name;
    std::vector<TrainRunEntry> runs;
    const char* route;
    const char* summary;
};

TEST(DienstplanTagTexte, route_and_summary_of_the_runs)
{
    const TexteRouteCase cases[] = {
        {"no_runs", {}, "", ""},
        {"there_and_back", {texteFahrt("Mannheim", "Basel"), texteFahrt("Basel", "Mannheim")}, "Mannheim (Rundlauf)",
         "Mannheim (Rundlauf)"},
        {"only_arrivals", {texteFahrt("", "Basel"), texteFahrt(" ", " Köln ")}, "an Köln", "an Köln"},
        {"only_a_departure", {texteFahrt(" Hagen ", "")}, "ab Hagen", "ab Hagen"},
        {"from_a_to_b", {texteFahrt("", ""), texteFahrt("Hagen", "Kassel"), texteFahrt("Kassel", "Fulda")}, "Hagen → Fulda",
         "Hagen → Fulda"},
        {"one_run_without_places", {texteFahrt("", "")}, "", "1 Zugfahrt"},
        {"three_runs_without_places", {texteFahrt("", ""), texteFahrt("", ""), texteFahrt("", "")}, "", "3 Zugfahrten"},
    };
    for (const TexteRouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShiftSpecificData shift;
        shift.trainRuns = c.runs;
        EXPECT_EQ(schichtStrecke(shift), QString::fromUtf8(c.route));
        EXPECT_EQ(fahrtenUebersicht(shift), QString::fromUtf8(c.summary));
    }
}

TEST(DienstplanTagTexte, kilometres_count_only_positive_differences)
{
    ShiftSpecificData shift;
    shift.trainRuns = {texteFahrt("", "", 1000, 1120.4), texteFahrt("", "", 200, 235.7), texteFahrt("", "", 500, 450),
                       texteFahrt("", "", std::nullopt, 90)};
    EXPECT_EQ(schichtKilometer(shift), QStringLiteral("156 km gesamt"));
    shift.trainRuns = {texteFahrt("", "", 500, 450)};
    EXPECT_EQ(schichtKilometer(shift), QString());
}

TEST(DienstplanTagTexte, customer_of_a_shift_and_of_the_day)
{
    ShiftSpecificData fromRuns;
    fromRuns.trainRuns = {texteFahrt("", ""), texteFahrt("", "", std::nullopt, std::nullopt, QStringLiteral(" RheinCargo "))};
    EXPECT_EQ(kundeDerSchicht(fromRuns), QStringLiteral("RheinCargo"));
    ShiftSpecificData named;
    named.clientName = QStringLiteral(" Alpha ");
    named.trainRuns = fromRuns.trainRuns;
    EXPECT_EQ(kundeDerSchicht(named), QStringLiteral("Alpha"));
    named.evuCustomer = QStringLiteral("Beta");
    EXPECT_EQ(kundeDerSchicht(named), QStringLiteral("Beta"));

    DayData day(DayData::Args{.initialShifts = {named, fromRuns, named}});
    day.shifts[0].locationName = QStringLiteral(" Gremberg ");
    day.shifts[2].locationName = QStringLiteral("Gremberg");
    EXPECT_EQ(kundeDesTages(day), QStringLiteral("Beta · RheinCargo"));
    EXPECT_EQ(einsatzorteDesTages(day), QStringList{QStringLiteral("Gremberg")});
}

TEST(DienstplanTagTexte, planned_duty_time)
{
    ShiftSpecificData shift;
    EXPECT_EQ(geplanteDienstzeit(shift), QString());
    shift.scheduleStartTime = DateTime::local(2025, 3, 3, 6);
    EXPECT_EQ(geplanteDienstzeit(shift), QStringLiteral("ab 06:00"));
    shift.scheduleEndTime = DateTime::local(2025, 3, 3, 14, 30);
    EXPECT_EQ(geplanteDienstzeit(shift), QStringLiteral("06:00 – 14:30"));
    shift.scheduleStartTime.reset();
    EXPECT_EQ(geplanteDienstzeit(shift), QStringLiteral("bis 14:30"));
}

TEST(DienstplanTagTexte, hotel_stay)
{
    EXPECT_EQ(hotelZeitraum(QString(), QString()), QString());
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250303"), QString()), QStringLiteral("ab 03.03."));
    EXPECT_EQ(hotelZeitraum(QString(), QStringLiteral("05.03.2025")), QStringLiteral("bis 05.03."));
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250303"), QStringLiteral("20250304")), QStringLiteral("03.03. – 04.03. · 1 Nacht"));
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250303"), QStringLiteral("05.03.2025")),
              QStringLiteral("03.03. – 05.03. · 2 Nächte"));
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250303"), QStringLiteral("20250303")), QStringLiteral("03.03. – 03.03."));
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250503"), QStringLiteral("20250506")),
              QStringLiteral("03.05. – 06.05. · 3 Nächte"));
    EXPECT_EQ(hotelZeitraum(QStringLiteral("20250506"), QStringLiteral("20250503")), QStringLiteral("06.05. – 03.05."))
        << "a departure before the arrival gives no nights";
    EXPECT_EQ(hotelZeitraum(QStringLiteral("kein Datum"), QStringLiteral("20250506")), QStringLiteral("bis 06.05."))
        << "an unreadable date counts as missing";
}

TEST(DienstplanTagTexte, today_or_later)
{
    const DateTime now = DateTime::local(2025, 3, 3, 15, 0);
    EXPECT_TRUE(isTodayOrLater(DateTime::local(2025, 3, 3, 0, 0), now));
    EXPECT_FALSE(isTodayOrLater(DateTime::local(2025, 3, 2, 23, 59), now));
    EXPECT_TRUE(isTodayOrLater(DateTime::local(2025, 4, 1), now));
}

TEST(DienstplanTagTexte, phone_numbers_are_cleaned)
{
    using roster_day::MapLauncher::cleanPhoneNumber;
    EXPECT_EQ(cleanPhoneNumber(QStringLiteral(" +49 (221) 123-45 ")), QStringLiteral("+4922112345"));
    EXPECT_EQ(cleanPhoneNumber(QStringLiteral("0221 / 98 76")), QStringLiteral("02219876"));
    EXPECT_EQ(cleanPhoneNumber(QStringLiteral("keine")), QString());
    EXPECT_EQ(cleanPhoneNumber(QStringLiteral("+")), QString());
}

} // namespace
} // namespace veyl::legacy::roster
