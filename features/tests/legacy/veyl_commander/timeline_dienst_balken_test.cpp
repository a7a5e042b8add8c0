#include "legacy/veyl_commander/timeline_dienst_balken.h"

#include "personnel_file/train_driver.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch_timeline::Rechteck;
using veyl::dispatch_timeline::Spur;
using veyl::personnel_file::TrainDriver;

namespace timeline_dienst_balken_test {
namespace {

using veyl::testing::PrintTo;

// At an hour width of 60 one minute is one pixel. The window of 5 March
// 2025 starts on 27 February, so 5 March begins at x = 8640.
constexpr double kTag5 = 6 * 24 * 60;

DienstLage lage()
{
    DienstLage l;
    l.fensterStart = DateTime::local(2025, 2, 27);
    l.hourWidth = 60;
    l.rowHeight = 80;
    return l;
}

TrainDriver fahrer(const char* id, const char* uid, const char* vor, const char* nach)
{
    TrainDriver d;
    d.id = QString::fromUtf8(id);
    d.firebaseUserId = QString::fromUtf8(uid);
    d.firstName = QString::fromUtf8(vor);
    d.lastName = QString::fromUtf8(nach);
    return d;
}

const QList<TrainDriver> kFahrer = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg")};
const QList<Spur> kSpuren = {{QStringLiteral("Unzugewiesen"), {}, -1},
                             {QStringLiteral("Anna Berg"), QStringLiteral("u1"), 0},
                             {QStringLiteral("Anna Berg"), QStringLiteral("u2"), 1}};

VeylMap tag(const char* status, VeylList schichten)
{
    return VeylMap{{QStringLiteral("dayStatus"), QString::fromUtf8(status)}, {QStringLiteral("shifts"), schichten}};
}

VeylMap fahrt(const char* nummer, const char* ab, const char* an, const char* plan = nullptr)
{
    VeylMap f{{QStringLiteral("departureTime"), QString::fromUtf8(ab)},
              {QStringLiteral("arrivalTime"), QString::fromUtf8(an)},
              {QStringLiteral("departureLocation"), QStringLiteral("Halle")},
              {QStringLiteral("arrivalLocation"), QStringLiteral("Leipzig")}};
    if (nummer)
        f.insert(QStringLiteral("trainNumber"), QString::fromUtf8(nummer));
    if (plan)
        f.insert(QStringLiteral("plannedArrivalTime"), QString::fromUtf8(plan));
    return f;
}

// Runs the layer for the days of user u1 (lane 1).
QList<DienstElement> fuerU1(VeylMap tage, VeylMap tageU2 = {})
{
    VeylMap jeFahrer{{QStringLiteral("u1"), std::move(tage)}};
    if (!tageU2.isEmpty())
        jeFahrer.insert(QStringLiteral("u2"), std::move(tageU2));
    return dienstBalken(kSpuren, jeFahrer, kFahrer, lage());
}

QList<DienstElementArt> artenOf(const QList<DienstElement>& elemente)
{
    QList<DienstElementArt> arten;
    for (const DienstElement& e : elemente)
        arten.append(e.art);
    return arten;
}

TEST(TimelineDienst, lanes_without_driver_or_days_show_nothing)
{
    const VeylMap tage{{QStringLiteral("20250305"), tag("urlaub", {})}};
    // Days of a user that no lane's driver has.
    EXPECT_TRUE(dienstBalken(kSpuren, VeylMap{{QStringLiteral("u9"), tage}}, kFahrer, lage()).isEmpty());
    // A lane whose name matches no driver record.
    const QList<Spur> fremd = {{QStringLiteral("Unzugewiesen"), {}, -1}, {QStringLiteral("Nie Da"), {}, -1}};
    EXPECT_TRUE(dienstBalken(fremd, VeylMap{{QStringLiteral("u1"), tage}}, kFahrer, lage()).isEmpty());
}

TEST(TimelineDienst, equal_names_show_each_drivers_own_days)
{
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("urlaub", {})}},
                                          VeylMap{{QStringLiteral("20250306"), tag("krank", {})}});
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e.at(0).spur, 1);
    EXPECT_EQ(e.at(0).tagesStatus, QStringLiteral("urlaub"));
    EXPECT_EQ(e.at(1).spur, 2);
    EXPECT_EQ(e.at(1).tagesStatus, QStringLiteral("krank"));
    EXPECT_EQ(e.at(1).lage, (Rechteck{kTag5 + 1440, 2 * 80 + 5, 1440, 70}));
}

struct SchichtFall {
    const char* name;
    VeylMap schicht;
    double links;
    double breite;
};

class TimelineDienstSchichtLageTest : public ::testing::TestWithParam<SchichtFall> {};

TEST_P(TimelineDienstSchichtLageTest, shift_bar_spans_start_to_end)
{
    const SchichtFall& f = GetParam();
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("none", {f.schicht})}});
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e.at(0).art, DienstElementArt::schicht);
    EXPECT_EQ(e.at(0).lage, (Rechteck{f.links, 85, f.breite, 70}));
    EXPECT_EQ(e.at(0).tooltip, QStringLiteral("Fahrerbericht der Schicht öffnen"));
    EXPECT_TRUE(e.at(0).tippbar);
}

INSTANTIATE_TEST_SUITE_P(
    Schichten, TimelineDienstSchichtLageTest,
    ::testing::Values(
        SchichtFall{"actual_start_with_planned_end",
                    VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T07:30:00")},
                            {QStringLiteral("scheduleStartTime"), QStringLiteral("2025-03-05T06:00:00")},
                            {QStringLiteral("scheduleEndTime"), QStringLiteral("2025-03-05T15:00:00")}},
                    kTag5 + 450, 450},
        SchichtFall{"night_shift_on_one_date_is_eight_hours",
                    VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T22:00:00")},
                            {QStringLiteral("endTime"), QStringLiteral("2025-03-05T06:00:00")}},
                    kTag5 + 1320, 480},
        SchichtFall{"unreadable_actual_start_falls_back_to_planned",
                    VeylMap{{QStringLiteral("startTime"), QStringLiteral("kaputt")},
                            {QStringLiteral("scheduleStartTime"), QStringLiteral("2025-03-05T06:00:00")},
                            {QStringLiteral("endTime"), QStringLiteral("2025-03-05T08:00:00")}},
                    kTag5 + 360, 120}),
    veyl::testing::RowName());

struct FarbFall {
    const char* name;
    VeylMap schicht;
    bool ausfall;
    quint32 farbe;
};

class TimelineDienstSchichtFarbeTest : public ::testing::TestWithParam<FarbFall> {};

TEST_P(TimelineDienstSchichtFarbeTest, first_rule_that_applies)
{
    const FarbFall& f = GetParam();
    EXPECT_EQ(schichtGrundFarbe(f.schicht, f.ausfall), f.farbe);
}

INSTANTIATE_TEST_SUITE_P(
    Farben, TimelineDienstSchichtFarbeTest,
    ::testing::Values(
        FarbFall{"cancelled_beats_service_type", VeylMap{{QStringLiteral("serviceType"), QStringLiteral("bereitschaft")}},
                 true, kDienstOrange},
        FarbFall{"standby_purple", VeylMap{{QStringLiteral("serviceType"), QStringLiteral("bereitschaft")}}, false,
                 0xFF9C27B0},
        FarbFall{"series_training_indigo",
                 VeylMap{{QStringLiteral("serviceType"), QStringLiteral("baureihenschulung")}}, false, 0xFF3F51B5},
        FarbFall{"simulator_blue_grey", VeylMap{{QStringLiteral("serviceType"), QStringLiteral("simulator")}}, false,
                 0xFF607D8B},
        FarbFall{"waiting_teal", VeylMap{{QStringLiteral("serviceType"), QStringLiteral("wartenAufZug")}}, false,
                 0xFF009688},
        FarbFall{"client_palette", VeylMap{{QStringLiteral("clientName"), QStringLiteral("Nordbahn")}}, false,
                 kundenFarbe(QStringLiteral("Nordbahn"))},
        FarbFall{"plain_blue", VeylMap{{QStringLiteral("clientName"), QString()}}, false, 0xFF2196F3}),
    veyl::testing::RowName());

TEST(TimelineDienst, customer_colour_is_stable_fnv1a)
{
    // FNV-1a of "a" is 0xE40C292C; mod 18 picks entry 16 (brown).
    EXPECT_EQ(kundenFarbe(QStringLiteral("a")), 0xFF795548u);
    EXPECT_EQ(kundenFarbe(QStringLiteral("Nordbahn")), kundenFarbe(QStringLiteral("Nordbahn")));
}

TEST(TimelineDienst, cancelled_shift_without_times_gets_the_mark_and_cancelled_runs)
{
    VeylMap schicht{{QStringLiteral("isCancelled"), true},
                    {QStringLiteral("evuCustomer"), QStringLiteral(" DB Cargo ")},
                    {QStringLiteral("clientName"), QStringLiteral("Anderer")},
                    {QStringLiteral("trainRuns"),
                     VeylList{fahrt("4711", "2025-03-05T08:00:00", "2025-03-05T09:00:00"),
                              fahrt(" 4711 ", "2025-03-05T10:00:00", "2025-03-05T11:00:00")}}};
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("none", {schicht})}});
    ASSERT_EQ(artenOf(e), (QList<DienstElementArt>{DienstElementArt::ausfallMarke, DienstElementArt::gemeldeteFahrt,
                                                   DienstElementArt::gemeldeteFahrt}));
    EXPECT_EQ(e.at(0).titel, QStringLiteral("AUSFALL · ohne Zeiten · Zug 4711 · DB Cargo"));
    EXPECT_EQ(e.at(0).lage, (Rechteck{kTag5, 85, 1440, 70}));
    EXPECT_EQ(e.at(0).tooltip, QStringLiteral("Fahrerbericht der Ausfallschicht öffnen"));
    EXPECT_EQ(e.at(0).schicht, schicht);
    EXPECT_TRUE(e.at(1).ausfall);
    EXPECT_TRUE(e.at(1).durchgestrichen);
    EXPECT_EQ(e.at(1).farbe, 0xFFE65100u);
}

TEST(TimelineDienst, storniert_day_marks_all_shifts_and_has_no_status_box)
{
    VeylMap frueh{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T06:00:00")},
                  {QStringLiteral("endTime"), QStringLiteral("2025-03-05T10:00:00")},
                  {QStringLiteral("clientName"), QStringLiteral("Nordbahn")},
                  {QStringLiteral("trainRuns"), VeylList{fahrt("100", "2025-03-05T06:30:00", "2025-03-05T07:30:00")}}};
    VeylMap spaet{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T14:00:00")},
                  {QStringLiteral("endTime"), QStringLiteral("2025-03-05T18:00:00")},
                  {QStringLiteral("evuCustomer"), QStringLiteral("Suedbahn")},
                  {QStringLiteral("trainRuns"), VeylList{fahrt("200", "2025-03-05T15:00:00", "2025-03-05T16:00:00")}}};
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("storniert", {frueh, spaet})}});
    ASSERT_EQ(artenOf(e), (QList<DienstElementArt>{DienstElementArt::ausfallMarke, DienstElementArt::schicht,
                                                   DienstElementArt::gemeldeteFahrt, DienstElementArt::schicht,
                                                   DienstElementArt::gemeldeteFahrt}));
    EXPECT_EQ(e.at(0).titel, QStringLiteral("AUSFALL · Zug 100, 200 · Nordbahn, Suedbahn"));
    EXPECT_EQ(e.at(0).schicht, frueh);
    EXPECT_EQ(e.at(1).titel, QStringLiteral("AUSFALL"));
    EXPECT_EQ(e.at(1).farbe, kDienstOrange);
    EXPECT_TRUE(e.at(1).durchgestrichen);
    EXPECT_TRUE(e.at(2).ausfall);
    EXPECT_TRUE(e.at(4).ausfall);
}

TEST(TimelineDienst, mark_without_shifts_has_no_action)
{
    const DienstElement m = ausfallTagesMarkierung({}, tag("storniert", {}), QStringLiteral("Anna Berg"), 1, 0,
                                                   QStringLiteral("20250305"), lage());
    EXPECT_EQ(m.titel, QStringLiteral("AUSFALL"));
    EXPECT_FALSE(m.tippbar);
    EXPECT_TRUE(m.tooltip.isEmpty());
}

struct LaufFall {
    const char* name;
    VeylMap fahrt;
    double breite;
    bool verspaetet;
    const char* titel;
    const char* zweiteZeile;
};

class TimelineDienstGemeldeteFahrtTest : public ::testing::TestWithParam<LaufFall> {};

TEST_P(TimelineDienstGemeldeteFahrtTest, reported_run_bar)
{
    const LaufFall& f = GetParam();
    // A shift without times still shows its reported runs.
    const VeylMap schicht{{QStringLiteral("activity"), QStringLiteral("Rangieren")},
                          {QStringLiteral("trainRuns"), VeylList{f.fahrt}}};
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("none", {schicht})}});
    ASSERT_EQ(e.size(), 1);
    const DienstElement& b = e.at(0);
    EXPECT_EQ(b.art, DienstElementArt::gemeldeteFahrt);
    EXPECT_EQ(b.lage.oben, 80 + 12);
    EXPECT_EQ(b.lage.hoehe, 80 - 24);
    EXPECT_DOUBLE_EQ(b.lage.breite, f.breite);
    EXPECT_EQ(b.verspaetet, f.verspaetet);
    EXPECT_EQ(b.farbe, f.verspaetet ? 0xFFB71C1Cu : 0xFF0D47A1u);
    EXPECT_FALSE(b.ausfall);
    EXPECT_EQ(b.titel, QString::fromUtf8(f.titel));
    EXPECT_EQ(b.zweiteZeile, QString::fromUtf8(f.zweiteZeile));
    EXPECT_EQ(b.tooltip, QStringLiteral("Fahrerbericht öffnen (Zug %1)").arg(QString::fromUtf8(f.titel)));
    EXPECT_EQ(b.markierterZug, QString::fromUtf8(f.titel));
}

INSTANTIATE_TEST_SUITE_P(
    Fahrten, TimelineDienstGemeldeteFahrtTest,
    ::testing::Values(
        LaufFall{"ten_minutes_is_50_wide_without_route",
                 fahrt("1", "2025-03-05T08:00:00", "2025-03-05T08:10:00"), 50, false, "1", ""},
        LaufFall{"twenty_one_minutes_shows_the_route",
                 fahrt("2", "2025-03-05T08:00:00", "2025-03-05T08:21:00"), 50, false, "2", "Halle → Leipzig"},
        LaufFall{"arrival_fifteen_minutes_late_is_on_time",
                 fahrt("3", "2025-03-05T09:00:00", "2025-03-05T10:15:00", "2025-03-05T10:00:00"), 75, false, "3",
                 "Halle → Leipzig"},
        LaufFall{"arrival_sixteen_minutes_late_is_late",
                 fahrt("4", "2025-03-05T09:00:00", "2025-03-05T10:16:00", "2025-03-05T10:00:00"), 76, true, "4",
                 "Halle → Leipzig"},
        LaufFall{"missing_train_number", fahrt(nullptr, "2025-03-05T23:30:00", "2025-03-05T00:45:00"), 75, false,
                 "???", "Halle → Leipzig"},
        LaufFall{"five_days_capped_at_5000", fahrt("6", "2025-03-01T00:00:00", "2025-03-06T00:00:00"), 5000, false,
                 "6", "Halle → Leipzig"}),
    veyl::testing::RowName());

TEST(TimelineDienst, run_without_readable_times_is_skipped)
{
    const VeylMap schicht{{QStringLiteral("trainRuns"), VeylList{fahrt("1", "2025-03-05T08:00:00", "morgen")}}};
    EXPECT_TRUE(fuerU1(VeylMap{{QStringLiteral("20250305"), tag("none", {schicht})}}).isEmpty());
}

TEST(TimelineDienst, travel_bars_before_and_after)
{
    const VeylMap schicht{
        {QStringLiteral("startTime"), QStringLiteral("2025-03-05T08:00:00")},
        {QStringLiteral("endTime"), QStringLiteral("2025-03-05T16:00:00")},
        {QStringLiteral("travelBefore"), VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T23:00:00")},
                                                 {QStringLiteral("endTime"), QStringLiteral("2025-03-05T01:00:00")},
                                                 {QStringLiteral("route"), QStringLiteral("Halle - Erfurt")}}},
        {QStringLiteral("travelAfter"), VeylMap{{QStringLiteral("startTime"), QStringLiteral("gestern")},
                                                {QStringLiteral("endTime"), QStringLiteral("2025-03-05T18:00:00")}}}};
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), tag("none", {schicht})}});
    ASSERT_EQ(artenOf(e), (QList<DienstElementArt>{DienstElementArt::schicht, DienstElementArt::reise}));
    // The end before the start runs into the next day: two hours.
    EXPECT_EQ(e.at(1).lage, (Rechteck{kTag5 + 1380, 85, 120, 70}));
    EXPECT_EQ(e.at(1).titel, QStringLiteral("GAST VOR"));
    EXPECT_EQ(e.at(1).zweiteZeile, QStringLiteral("Halle - Erfurt"));
    EXPECT_EQ(e.at(1).farbe, kReiseFarbe);
    EXPECT_FALSE(e.at(1).tippbar);
}

TEST(TimelineDienst, day_level_travel_of_older_documents_shows)
{
    VeylMap alt = tag("urlaub", {});
    alt.insert(QStringLiteral("travelAfter"), VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T18:00:00")},
                                                      {QStringLiteral("endTime"), QStringLiteral("2025-03-05T19:00:00")}});
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("20250305"), alt}});
    ASSERT_EQ(artenOf(e), (QList<DienstElementArt>{DienstElementArt::tagesStatus, DienstElementArt::reise}));
    EXPECT_EQ(e.at(1).titel, QStringLiteral("GAST NACH"));
}

TEST(TimelineDienst, day_key_that_is_no_date_places_day_items_one_day_in)
{
    const VeylMap schicht{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T08:00:00")},
                          {QStringLiteral("endTime"), QStringLiteral("2025-03-05T09:00:00")}};
    const QList<DienstElement> e = fuerU1(VeylMap{{QStringLiteral("2025035"), tag("krank", {schicht})},
                                                  {QStringLiteral("20250231"), tag("urlaub", {})}});
    ASSERT_EQ(e.size(), 3);
    EXPECT_DOUBLE_EQ(e.at(0).lage.links, 24 * 60);
    // The shift bar does not depend on the key.
    EXPECT_DOUBLE_EQ(e.at(1).lage.links, kTag5 + 480);
    EXPECT_DOUBLE_EQ(e.at(2).lage.links, 24 * 60);
}

} // namespace
} // namespace timeline_dienst_balken_test
