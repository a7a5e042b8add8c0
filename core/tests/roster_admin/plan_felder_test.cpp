// The plan and day fields of raw roster day maps: effective shifts, plan
// and actual content, status changes with the standard absence times,
// merging a plan into a day, the standby day and moving a plan.
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_felder.h"

#include "day_document/day_status.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::plan_felder_test {
namespace {

using day_document::DayStatus;

const DateTime kTag = DateTime::local(2025, 3, 3);

QString iso(int hour, int minute = 0, const DateTime& day = kTag)
{
    return DateTime::local(day.year(), day.month(), day.day(), hour, minute).toIso8601String();
}

VeylMap mitSchichten(std::vector<VeylMap> schichten, VeylMap tag = {})
{
    VeylList list;
    for (VeylMap& schicht : schichten)
        list.emplace_back(std::move(schicht));
    tag.insert(QStringLiteral("shifts"), list);
    return tag;
}

std::vector<VeylMap> schichtenVon(const VeylMap& tag)
{
    std::vector<VeylMap> maps;
    for (const VeylValue& v : tag.value(u"shifts").toList())
        maps.push_back(v.toMap());
    return maps;
}

TEST(PlanFelderTest, filled_values_follow_their_kind)
{
    EXPECT_FALSE(PlanFelder::belegt(VeylValue()));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue(0)));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue(0.0)));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue(VeylList())));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue("   ")));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue(false)));
    EXPECT_FALSE(PlanFelder::belegt(VeylValue(VeylMap())));
    EXPECT_TRUE(PlanFelder::belegt(VeylValue(VeylMap{{QStringLiteral("a"), 1}})));
    EXPECT_TRUE(PlanFelder::belegt(VeylValue(true)));
    EXPECT_TRUE(PlanFelder::belegt(VeylValue(-1)));
    EXPECT_TRUE(PlanFelder::belegt(VeylValue(kTag)));
}

TEST(PlanFelderTest, the_status_is_read_by_its_exact_name)
{
    EXPECT_EQ(PlanFelder::statusVon(std::nullopt), DayStatus::none);
    EXPECT_EQ(PlanFelder::statusVon(VeylMap{{QStringLiteral("dayStatus"), "urlaub"}}), DayStatus::urlaub);
    EXPECT_EQ(PlanFelder::statusVon(VeylMap{{QStringLiteral("dayStatus"), "Urlaub"}}), DayStatus::none);
    EXPECT_EQ(PlanFelder::statusVon(VeylMap{{QStringLiteral("dayStatus"), 3}}), DayStatus::none);
    EXPECT_EQ(PlanFelder::mitStatus(VeylMap{{QStringLiteral("remarks"), "x"}}, DayStatus::krank),
              (VeylMap{{QStringLiteral("remarks"), "x"}, {QStringLiteral("dayStatus"), "krank"}}));
}

TEST(PlanFelderTest, flat_keys_fill_the_first_two_shifts_only_where_they_are_empty)
{
    VeylMap tag{{QStringLiteral("scheduleStartTime"), iso(6)},    {QStringLiteral("scheduleStartTime2"), iso(18)},
                {QStringLiteral("clientName"), "Tageskunde"},     {QStringLiteral("locationName"), "Hamburg"},
                {QStringLiteral("pauseTimes"), VeylList{iso(10), iso(10, 30)}},
                {QStringLiteral("travelBefore"), VeylMap{{QStringLiteral("type"), "anreise"}}}};
    // One shift: no second shift from the flat keys ending in 2.
    std::vector<VeylMap> eine = PlanFelder::wirksameSchichten(
        mitSchichten({VeylMap{{QStringLiteral("clientName"), "  "}, {QStringLiteral("locationName"), "Eigen"}}}, tag));
    ASSERT_EQ(eine.size(), 1u);
    EXPECT_EQ(eine[0].value(u"clientName"), VeylValue("Tageskunde"));
    EXPECT_EQ(eine[0].value(u"locationName"), VeylValue("Eigen"));
    EXPECT_EQ(eine[0].value(u"scheduleStartTime"), VeylValue(iso(6)));
    EXPECT_EQ(eine[0].value(u"pauseTimes").toList().size(), 2u);
    EXPECT_TRUE(eine[0].value(u"travelBefore").isMap());

    // Two shifts: the second takes its missing times, never texts.
    std::vector<VeylMap> zwei =
        PlanFelder::wirksameSchichten(mitSchichten({VeylMap(), VeylMap{{QStringLiteral("scheduleEndTime"), iso(23)}}}, tag));
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei[1].value(u"scheduleStartTime"), VeylValue(iso(18)));
    EXPECT_EQ(zwei[1].value(u"scheduleEndTime"), VeylValue(iso(23)));
    EXPECT_FALSE(zwei[1].contains(u"clientName"));

    // Without a shift list the flat keys make the shifts.
    std::vector<VeylMap> flach = PlanFelder::wirksameSchichten(tag);
    ASSERT_FALSE(flach.empty());
    EXPECT_EQ(flach[0].value(u"clientName"), VeylValue("Tageskunde"));
    EXPECT_TRUE(PlanFelder::wirksameSchichten(std::nullopt).empty());
}

TEST(PlanFelderTest, the_plan_of_a_day_leaves_out_the_employees_entries)
{
    VeylMap nurIst{{QStringLiteral("startTime"), iso(6)}, {QStringLiteral("endTime"), iso(14)},
                   {QStringLiteral("employeeRemarks"), "alles gut"}};
    const VeylMap plan = PlanFelder::planAus(mitSchichten({nurIst}, VeylMap{{QStringLiteral("dayStatus"), "kaputt"},
                                                                           {QStringLiteral("hotelName"), "Post"}}));
    EXPECT_EQ(plan.value(u"shifts"), VeylValue(VeylList()));
    EXPECT_EQ(plan.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(plan.value(u"hotelName"), VeylValue("Post"));
    EXPECT_EQ(plan.value(u"showNextHotel"), VeylValue(false));
    EXPECT_EQ(plan.keys().size(), 12);

    const VeylMap mitPlan = PlanFelder::planAus(
        mitSchichten({VeylMap{{QStringLiteral("clientName"), "Kunde"}, {QStringLiteral("startTime"), iso(6)}}, nurIst},
                     VeylMap{{QStringLiteral("dayStatus"), "frei"}}));
    const std::vector<VeylMap> schichten = schichtenVon(mitPlan);
    ASSERT_EQ(schichten.size(), 1u);
    EXPECT_EQ(schichten[0].value(u"clientName"), VeylValue("Kunde"));
    EXPECT_EQ(schichten[0].size(), 15);
    EXPECT_FALSE(schichten[0].contains(u"startTime"));
    EXPECT_EQ(mitPlan.value(u"dayStatus"), VeylValue("frei"));

    EXPECT_FALSE(PlanFelder::hatPlan(std::nullopt));
    EXPECT_FALSE(PlanFelder::hatPlan(mitSchichten({nurIst})));
    EXPECT_TRUE(PlanFelder::hatPlan(VeylMap{{QStringLiteral("dayStatus"), "krank"}}));
    EXPECT_TRUE(PlanFelder::hatPlan(VeylMap{{QStringLiteral("remarks"), "Hinweis"}, {QStringLiteral("shifts"), VeylList()}}));
    EXPECT_TRUE(PlanFelder::hatSchichtPlan(mitSchichten({VeylMap{{QStringLiteral("isCancelled"), true}}})));
}

TEST(PlanFelderTest, actual_or_billing_data_ignores_the_standard_absence_times)
{
    EXPECT_TRUE(PlanFelder::hatIstOderAbrechnung(
        mitSchichten({VeylMap()}, VeylMap{{QStringLiteral("fruehstueckChecked"), true}}), kTag));
    const VeylMap standard{{QStringLiteral("startTime"), iso(8)},
                           {QStringLiteral("endTime"), iso(16)},
                           {QStringLiteral("isManualEntryMode"), true},
                           {QStringLiteral("clientName"), "Kunde"}};
    EXPECT_FALSE(PlanFelder::hatIstOderAbrechnung(mitSchichten({standard}, VeylMap{{QStringLiteral("dayStatus"), "urlaub"}}),
                                                  kTag));
    VeylMap anders = standard;
    anders.insert(QStringLiteral("endTime"), iso(16, 15));
    EXPECT_TRUE(PlanFelder::hatIstOderAbrechnung(mitSchichten({anders}), kTag));
    VeylMap ohneHand = standard;
    ohneHand.insert(QStringLiteral("isManualEntryMode"), false);
    EXPECT_TRUE(PlanFelder::schichtHatIst(ohneHand, kTag));
    // A shift that does not read is not standard: its times count.
    VeylMap kaputt = standard;
    kaputt.insert(QStringLiteral("pauseEntries"), "keine Liste");
    EXPECT_TRUE(PlanFelder::schichtHatIst(kaputt, kTag));
}

TEST(PlanFelderTest, a_status_change_adds_and_removes_exactly_the_standard_times)
{
    const VeylMap tag = mitSchichten({VeylMap{{QStringLiteral("clientName"), "Kunde"}}});
    const std::optional<VeylMap> urlaub = PlanFelder::statusAenderung(tag, DayStatus::urlaub, kTag);
    ASSERT_TRUE(urlaub);
    EXPECT_EQ(urlaub->value(u"dayStatus"), VeylValue("urlaub"));
    EXPECT_EQ(urlaub->value(u"startTime"), VeylValue(iso(8)));
    EXPECT_EQ(urlaub->value(u"endTime"), VeylValue(iso(16)));
    EXPECT_EQ(urlaub->value(u"isManualEntryModeShift1"), VeylValue(true));
    const std::vector<VeylMap> schichten = schichtenVon(*urlaub);
    ASSERT_EQ(schichten.size(), 1u);
    EXPECT_EQ(schichten[0].value(u"clientName"), VeylValue("Kunde"));
    EXPECT_EQ(schichten[0].value(u"startTime"), VeylValue(iso(8)));

    VeylMap imUrlaub = tag;
    for (const auto& [key, wert] : *urlaub)
        imUrlaub.insert(key, wert);
    EXPECT_FALSE(PlanFelder::statusAenderung(imUrlaub, DayStatus::urlaub, kTag));
    const std::optional<VeylMap> zurueck = PlanFelder::statusAenderung(imUrlaub, DayStatus::none, kTag);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->value(u"dayStatus"), VeylValue("none"));
    EXPECT_TRUE(zurueck->value(u"startTime").isNull());
    EXPECT_TRUE(zurueck->value(u"endTime").isNull());
    EXPECT_EQ(zurueck->value(u"isManualEntryModeShift1"), VeylValue(false));

    // Own times stay: only the status is written.
    const VeylMap eigene = mitSchichten({VeylMap{{QStringLiteral("startTime"), iso(6)}}});
    EXPECT_EQ(*PlanFelder::statusAenderung(eigene, DayStatus::krank, kTag),
              (VeylMap{{QStringLiteral("dayStatus"), "krank"}}));
    // A first shift that does not read: only the status.
    const VeylMap kaputt = mitSchichten({VeylMap{{QStringLiteral("trainRuns"), "keine Liste"}}});
    EXPECT_EQ(*PlanFelder::statusAenderung(kaputt, DayStatus::krank, kTag),
              (VeylMap{{QStringLiteral("dayStatus"), "krank"}}));
}

TEST(PlanFelderTest, merging_one_plan_shift_into_three_keeps_the_shift_with_actual_times)
{
    const VeylMap quelle = mitSchichten({VeylMap{{QStringLiteral("clientName"), "Neukunde"},
                                                 {QStringLiteral("scheduleStartTime"), iso(5)},
                                                 {QStringLiteral("startTime"), iso(4)}}},
                                        VeylMap{{QStringLiteral("hotelName"), "Hotel Nord"}});
    const VeylMap ziel = mitSchichten({VeylMap{{QStringLiteral("clientName"), "Altkunde"},
                                               {QStringLiteral("employeeRemarks"), ""}},
                                       VeylMap{{QStringLiteral("activity"), "WU"},
                                               {QStringLiteral("startTime"), iso(13)},
                                               {QStringLiteral("endTime"), iso(15)}},
                                       VeylMap{{QStringLiteral("remarks"), "weg damit"}}},
                                      VeylMap{{QStringLiteral("hotelName"), "Hotel Alt"}});
    const VeylMap ergebnis = PlanFelder::zusammenfuehren(ziel, quelle, kTag);
    const std::vector<VeylMap> schichten = schichtenVon(ergebnis);
    ASSERT_EQ(schichten.size(), 2u);
    EXPECT_EQ(schichten[0].value(u"clientName"), VeylValue("Neukunde"));
    EXPECT_EQ(schichten[0].value(u"scheduleStartTime"), VeylValue(iso(5)));
    // The source's actual time is no plan and does not travel.
    EXPECT_FALSE(schichten[0].contains(u"startTime"));
    EXPECT_EQ(schichten[1].value(u"activity"), VeylValue(QString()));
    EXPECT_EQ(schichten[1].value(u"startTime"), VeylValue(iso(13)));
    EXPECT_EQ(ergebnis.value(u"hotelName"), VeylValue("Hotel Nord"));
    EXPECT_EQ(ergebnis.value(u"clientName"), VeylValue("Neukunde"));
    EXPECT_EQ(ergebnis.value(u"showSecondShift"), VeylValue(true));
    EXPECT_EQ(ergebnis.value(u"startTime2"), VeylValue(iso(13)));
}

TEST(PlanFelderTest, merging_an_empty_plan_into_no_day_gives_one_empty_plan_shift)
{
    const VeylMap ergebnis = PlanFelder::zusammenfuehren(std::nullopt, VeylMap{{QStringLiteral("shifts"), VeylList()}}, kTag);
    const std::vector<VeylMap> schichten = schichtenVon(ergebnis);
    ASSERT_EQ(schichten.size(), 1u);
    for (const QString& key : TagFelder::planSchicht())
        EXPECT_EQ(schichten[0].value(key), TagFelder::leerSchicht(key)) << key.toStdString();
    EXPECT_EQ(ergebnis.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(ergebnis.value(u"showSecondShift"), VeylValue(false));
}

TEST(PlanFelderTest, merging_a_vacation_plan_sets_the_standard_times_into_the_target)
{
    const VeylMap ergebnis = PlanFelder::zusammenfuehren(
        mitSchichten({VeylMap{{QStringLiteral("clientName"), "Kunde"}}}),
        VeylMap{{QStringLiteral("dayStatus"), "urlaub"}, {QStringLiteral("shifts"), VeylList()}}, kTag);
    EXPECT_EQ(ergebnis.value(u"dayStatus"), VeylValue("urlaub"));
    const std::vector<VeylMap> schichten = schichtenVon(ergebnis);
    ASSERT_EQ(schichten.size(), 1u);
    EXPECT_EQ(schichten[0].value(u"startTime"), VeylValue(iso(8)));
    EXPECT_EQ(schichten[0].value(u"clientName"), VeylValue(QString()));
}

TEST(PlanFelderTest, a_standby_day_runs_from_eight_to_half_past_four_at_home)
{
    const VeylMap vorher{{QStringLiteral("hotelName"), "Hotel"},  {QStringLiteral("arrivalDate"), "20250302"},
                         {QStringLiteral("nextHotelName"), "Next"}, {QStringLiteral("showNextHotel"), true},
                         {QStringLiteral("dayStatus"), "frei"}};
    const VeylMap plan = PlanFelder::bereitschaft(DateTime::local(2025, 3, 30, 14), QStringLiteral("  RailCo "), vorher);
    EXPECT_EQ(plan.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(plan.value(u"remarks"), VeylValue("Dienstbeginn / -ende nach Bedarf."));
    EXPECT_EQ(plan.value(u"hotelName"), VeylValue(QString()));
    EXPECT_EQ(plan.value(u"arrivalDate"), VeylValue("20250302"));
    EXPECT_EQ(plan.value(u"nextHotelName"), VeylValue("Next"));
    EXPECT_EQ(plan.value(u"showNextHotel"), VeylValue(false));
    const std::vector<VeylMap> schichten = schichtenVon(plan);
    ASSERT_EQ(schichten.size(), 1u);
    const DateTime umstellung = DateTime::local(2025, 3, 30);
    EXPECT_EQ(schichten[0].value(u"clientName"), VeylValue("RailCo"));
    EXPECT_EQ(schichten[0].value(u"activity"), VeylValue("Bereitschaft"));
    EXPECT_EQ(schichten[0].value(u"locationName"), VeylValue("Wohnort"));
    EXPECT_EQ(schichten[0].value(u"remarks"), VeylValue("Bereitschaft"));
    EXPECT_EQ(schichten[0].value(u"scheduleStartTime"), VeylValue(iso(8, 0, umstellung)));
    EXPECT_EQ(schichten[0].value(u"scheduleEndTime"), VeylValue(iso(16, 30, umstellung)));
    EXPECT_EQ(schichten[0].value(u"scheduleEndTime"), VeylValue(QStringLiteral("2025-03-30T16:30:00.000")));
}

TEST(PlanFelderTest, a_plan_moved_across_the_clock_change_keeps_its_wall_clock_times)
{
    // Monday 24 March to Thursday 3 April 2025, across 30 March.
    const DateTime montag = DateTime::local(2025, 3, 24);
    const DateTime donnerstag = DateTime::local(2025, 4, 3, 22);
    const VeylMap plan = mitSchichten({VeylMap{{QStringLiteral("scheduleStartTime"), iso(8, 0, montag)},
                                               {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, 24, 16)},
                                               {QStringLiteral("startTime"), iso(7, 0, montag)}},
                                       VeylMap{{QStringLiteral("scheduleStartTime"), "gestern"},
                                               {QStringLiteral("scheduleEndTime"), "2025-03-24T23:00:00.000Z"}}},
                                      VeylMap{{QStringLiteral("dayStatus"), "none"}});
    const VeylMap verschoben = PlanFelder::planAufDatum(plan, montag, donnerstag);
    const std::vector<VeylMap> schichten = schichtenVon(verschoben);
    ASSERT_EQ(schichten.size(), 2u);
    EXPECT_EQ(schichten[0].value(u"scheduleStartTime"), VeylValue(QStringLiteral("2025-04-03T08:00:00.000")));
    EXPECT_EQ(schichten[0].value(u"scheduleEndTime"), VeylValue(DateTime::local(2025, 4, 3, 16)));
    EXPECT_EQ(schichten[0].value(u"startTime"), VeylValue(iso(7, 0, montag)));
    EXPECT_EQ(schichten[1].value(u"scheduleStartTime"), VeylValue("gestern"));
    EXPECT_EQ(schichten[1].value(u"scheduleEndTime"), VeylValue(QStringLiteral("2025-04-03T23:00:00.000Z")));
    EXPECT_EQ(verschoben.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(PlanFelder::planAufDatum(VeylMap{{QStringLiteral("shifts"), "kaputt"}}, montag, donnerstag)
                  .value(u"shifts"),
              VeylValue(VeylList()));
    EXPECT_EQ(PlanFelder::verschoben(VeylValue(iso(8, 0, montag)), 0), VeylValue(iso(8, 0, montag)));
}

TEST(TagFelderTest, the_sets_hold_what_each_writer_may_touch)
{
    EXPECT_EQ(TagFelder::planTag().size(), 11);
    EXPECT_EQ(TagFelder::planSchicht().size(), 15);
    EXPECT_TRUE(TagFelder::planSchreibbar().contains(QStringLiteral("remarksShift2")));
    EXPECT_TRUE(TagFelder::planSchreibbar().contains(QStringLiteral("isManualEntryModeShift2")));
    EXPECT_FALSE(TagFelder::planSchreibbar().contains(QStringLiteral("expenses")));
    EXPECT_FALSE(TagFelder::planSchreibbar().contains(QStringLiteral("dispoRevision")));
    EXPECT_TRUE(TagFelder::bekanntTag().contains(QStringLiteral("abwesenheitChecked")));
    EXPECT_TRUE(TagFelder::bekanntTag().contains(QStringLiteral("dispoChangeHistory")));
    EXPECT_FALSE(TagFelder::bekanntTag().contains(QStringLiteral("pauseEntries")));
    EXPECT_TRUE(TagFelder::bekanntSchicht().contains(QStringLiteral("sonderRate")));
    EXPECT_TRUE(TagFelder::bekanntSchicht().contains(QStringLiteral("evuCustomer")));
    EXPECT_FALSE(TagFelder::bekanntSchicht().contains(QStringLiteral("dayStatus")));
}

} // namespace
} // namespace veyl::roster_admin::plan_felder_test
