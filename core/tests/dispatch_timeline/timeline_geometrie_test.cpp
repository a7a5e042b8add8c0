#include "dispatch_timeline/timeline_geometrie.h"

#include "dispatch/conflict_engine.h"
#include "personnel_file/train_driver.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace veyl;
using namespace veyl::dispatch_timeline;
using veyl::dispatch::ConflictRecord;
using veyl::dispatch::ConflictSeverity;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunStatus;
using veyl::personnel_file::TrainDriver;

namespace timeline_geometrie_test {
namespace {

using veyl::testing::PrintTo;

// The window of 5 March 2025 starts on 27 February.
const QDate kTag(2025, 3, 5);

DateTime um(int tag, int stunde, int minute = 0, int sekunde = 0)
{
    return DateTime::local(2025, 3, tag, stunde, minute, sekunde);
}

TrainRun fahrt(const char* id, DateTime ab, DateTime an, std::optional<QString> fahrerId = std::nullopt,
               std::optional<QString> fahrerName = std::nullopt, std::optional<QString> lok = std::nullopt)
{
    TrainRun r;
    r.id = QString::fromUtf8(id);
    r.trainNumber = QStringLiteral("Z") + r.id;
    r.scheduledDeparture = ab;
    r.scheduledArrival = an;
    r.driverId = std::move(fahrerId);
    r.driverName = std::move(fahrerName);
    r.locoId = std::move(lok);
    return r;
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

QStringList idsOf(const QList<TrainRun>& fahrten)
{
    QStringList ids;
    for (const TrainRun& f : fahrten)
        ids.append(f.id);
    return ids;
}

QStringList namenOf(const QList<Spur>& spuren)
{
    QStringList namen;
    for (const Spur& s : spuren)
        namen.append(s.name);
    return namen;
}

// ---- Window and time axis ---------------------------------------------------

TEST(TimelineFenster, starts_at_midnight_six_calendar_days_before)
{
    EXPECT_EQ(fensterStart(kTag), DateTime::local(2025, 2, 27));
    // Across the spring clock change (30 March) the start is still midnight.
    const DateTime start = fensterStart(QDate(2025, 4, 2));
    EXPECT_EQ(start, DateTime::local(2025, 3, 27));
    EXPECT_EQ(start.hour(), 0);
}

TEST(TimelineFenster, x_counts_whole_minutes)
{
    const DateTime start = fensterStart(kTag);
    EXPECT_DOUBLE_EQ(xFuer(start, start, 140), 0);
    // 59 seconds are no minute yet.
    EXPECT_DOUBLE_EQ(xFuer(start, start.add(std::chrono::seconds(59)), 60), 0);
    EXPECT_DOUBLE_EQ(xFuer(start, start.add(std::chrono::minutes(90)), 140), 210);
    // Before the start, cut toward zero.
    EXPECT_DOUBLE_EQ(xFuer(start, start.subtract(std::chrono::seconds(90)), 60), -1);
}

TEST(TimelineFenster, end_before_start_moves_to_the_next_calendar_day)
{
    // 22:00 → 06:00 written on one date: 8 hours.
    const DateTime start = um(5, 22);
    EXPECT_EQ(endeNachMitternacht(start, um(5, 6)), um(6, 6));
    EXPECT_EQ(endeNachMitternacht(start, um(6, 1)), um(6, 1));
    // Autumn clock change (26 October 2025, 03:00 → 02:00): the same
    // wall-clock time on the next day lies 9 real hours later, not 8.
    const DateTime herbst = DateTime::local(2025, 10, 25, 22);
    const DateTime ende = endeNachMitternacht(herbst, DateTime::local(2025, 10, 25, 6));
    EXPECT_EQ(ende.day(), 26);
    EXPECT_EQ(ende.hour(), 6);
    EXPECT_EQ(ganzeMinuten(herbst, ende), 9 * 60);
}

struct AufloesungFall {
    const char* name;
    double fensterBreite;
    TimelineMode modus;
    int stunden;
    double erwartet;
};

constexpr AufloesungFall kAufloesungFaelle[] = {
    {"day_on_1350_driver_lanes", 1350, TimelineMode::driverLanes, 24, 50},
    {"three_hours_on_2000_compact", 2000, TimelineMode::stacking, 3, 2000.0 / 3},
    {"raised_to_lower_limit", 1000, TimelineMode::driverLanes, 24, 50},
    {"cut_to_upper_limit", 3000, TimelineMode::stacking, 3, 800},
    {"six_hours_loco_lanes", 1350, TimelineMode::locoLanes, 6, 200},
};

class TimelineAufloesungTest : public ::testing::TestWithParam<AufloesungFall> {};

TEST_P(TimelineAufloesungTest, hour_width_of_a_resolution_chip)
{
    const AufloesungFall& f = GetParam();
    EXPECT_NEAR(aufloesungsBreite(f.fensterBreite, 150, f.modus, f.stunden), f.erwartet, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Chips, TimelineAufloesungTest, ::testing::ValuesIn(kAufloesungFaelle), veyl::testing::RowName());

TEST(TimelineAufloesung, raw_width_below_the_limit_is_raised)
{
    // 24 h on 1,000 px with the column of 150: 35.4 per hour, raised to 50.
    EXPECT_NEAR((1000.0 - 150) / 24, 35.4, 0.05);
    EXPECT_DOUBLE_EQ(aufloesungsBreite(1000, 150, TimelineMode::driverLanes, 24), 50);
}

TEST(TimelineZoom, wheel_name_column_and_offsets_stay_in_their_ranges)
{
    // Ctrl + wheel: away from the user widens (negative movement).
    EXPECT_DOUBLE_EQ(stundenBreiteNachRad(995, -100), 1000);
    EXPECT_DOUBLE_EQ(stundenBreiteNachRad(10, 100), 5);
    EXPECT_DOUBLE_EQ(stundenBreiteNachRad(140, -200), 170);

    EXPECT_DOUBLE_EQ(namensSpalteNachZiehen(150, 500), 400);
    EXPECT_DOUBLE_EQ(namensSpalteNachZiehen(150, -500), 120);
    EXPECT_DOUBLE_EQ(namensSpalteNachZiehen(150, 30), 180);

    // Plain wheel: both movements go along the time axis.
    EXPECT_DOUBLE_EQ(offsetNachRad(100, 20, 30, 140, 1200), 150);
    EXPECT_DOUBLE_EQ(offsetNachRad(10, 0, -50, 140, 1200), 0);
    EXPECT_DOUBLE_EQ(offsetNachRad(0, 0, 1e9, 140, 1200), 336 * 140 - 1200);
    // An axis narrower than the view cannot scroll.
    EXPECT_DOUBLE_EQ(offsetNachRad(0, 0, 100, 2, 1200), 0);
}

struct ZoomFall {
    const char* name;
    double offset;
    double alt;
    double neu;
    double erwartet;
};

constexpr ZoomFall kZoomFaelle[] = {
    {"doubles_the_offset", 20160, 140, 280, 40320},
    {"clamped_to_the_end", 46500, 140, 280, 336 * 280 - 1200},
    {"zoom_out_halves", 20160, 140, 70, 10080},
    {"old_width_zero_keeps_offset", 500, 0, 280, 500},
    {"narrow_axis_clamps_to_zero", 3000, 140, 3, 0},
};

class TimelineZoomOffsetTest : public ::testing::TestWithParam<ZoomFall> {};

TEST_P(TimelineZoomOffsetTest, same_moment_stays_at_the_left_edge)
{
    const ZoomFall& f = GetParam();
    EXPECT_DOUBLE_EQ(offsetNachZoom(f.offset, f.alt, f.neu, 1200), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Zoom, TimelineZoomOffsetTest, ::testing::ValuesIn(kZoomFaelle), veyl::testing::RowName());

TEST(TimelineTagMeldung, next_day_once_past_seven_tenths_of_a_day)
{
    const double d = 140 * 24;
    const double s = 6 * d;
    TagMeldungLage lage;
    lage.hourWidth = 140;
    lage.groessterOffset = groessterOffset(140, 1200);

    lage.offset = s + 0.7 * d;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);
    lage.offset = s + 0.7 * d + 1;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::naechsterTag);
    // Reported once: while the planner has not answered nothing more.
    lage.meldungOffen = true;
    lage.offset = s + 0.9 * d;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);
    lage.meldungOffen = false;

    lage.offset = s - 0.7 * d - 1;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::vorigerTag);
    lage.eigenerSprung = true;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);
    lage.eigenerSprung = false;
    lage.flaecheAusgelegt = false;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);
}

TEST(TimelineTagMeldung, narrow_hours_or_short_axis_never_report)
{
    TagMeldungLage lage;
    lage.hourWidth = 39;
    lage.groessterOffset = groessterOffset(39, 800);
    lage.offset = lage.groessterOffset;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);

    // The axis ends before 0.8 of the chosen day: no report.
    lage.hourWidth = 140;
    lage.groessterOffset = 6 * 140 * 24 + 0.79 * 140 * 24;
    lage.offset = lage.groessterOffset;
    EXPECT_EQ(tagMeldungBeimScrollen(lage), TagMeldung::keine);
    EXPECT_DOUBLE_EQ(offsetGewaehlterTag(140), 20160);
}

TEST(TimelineTagMeldung, planner_answer_keeps_the_same_moment_in_view)
{
    const double d = 140 * 24;
    const double m = groessterOffset(140, 1200);
    // Reported the next day at 6.75 D: the new window starts a day later.
    EXPECT_DOUBLE_EQ(offsetNachTagesAntwort(6.75 * d, kTag, kTag.addDays(1), 140, m), 5.75 * d);
    EXPECT_DOUBLE_EQ(offsetNachTagesAntwort(5.25 * d, kTag, kTag.addDays(-1), 140, m), 6.25 * d);
    // Outside the range: the chosen day's midnight.
    EXPECT_DOUBLE_EQ(offsetNachTagesAntwort(0.5 * d, kTag, kTag.addDays(1), 140, m), 6 * d);
}

TEST(TimelineTagMeldung, today_glides_now_two_hundred_pixels_in)
{
    const double m = groessterOffset(140, 1200);
    EXPECT_DOUBLE_EQ(offsetJetzt(um(5, 8, 30), 140, m), 6 * 24 * 140 + 8.5 * 140 - 200);
    // A 1,680-pixel axis in a 1,200-pixel view scrolls at most 480 pixels.
    EXPECT_DOUBLE_EQ(offsetJetzt(um(5, 0, 10), 5, groessterOffset(5, 1200)), 480);
}

TEST(TimelineRaster, rows_fill_the_visible_height)
{
    // 7 rows of 85 fit under the header in 35 + 7 × 85 + 40 pixels.
    const double hoehe = 35 + 7 * 85 + 40;
    EXPECT_EQ(rasterZeilen(3, hoehe, 85), 7);
    EXPECT_EQ(rasterZeilen(10, hoehe, 85), 10);
    EXPECT_EQ(rasterZeilen(0, hoehe, 85), 7);
    EXPECT_EQ(rasterZeilen(2, 20, 85), 2);
}

struct LinienFall {
    const char* name;
    double hourWidth;
    RasterLinie stunde7;
    RasterLinie stunde6;
    bool stundenText;
};

constexpr LinienFall kLinienFaelle[] = {
    {"width_40_every_hour_labelled", 40, RasterLinie::stunde, RasterLinie::stunde, true},
    {"width_30_every_hour_no_label", 30, RasterLinie::stunde, RasterLinie::stunde, false},
    {"width_20_every_sixth_hour", 20, RasterLinie::keine, RasterLinie::stunde, false},
    {"width_8_day_lines_only", 8, RasterLinie::keine, RasterLinie::keine, false},
};

class TimelineRasterLinienTest : public ::testing::TestWithParam<LinienFall> {};

TEST_P(TimelineRasterLinienTest, lines_and_labels_by_hour_width)
{
    const LinienFall& f = GetParam();
    EXPECT_EQ(rasterLinie(7, f.hourWidth), f.stunde7);
    EXPECT_EQ(rasterLinie(6, f.hourWidth), f.stunde6);
    EXPECT_EQ(rasterLinie(0, f.hourWidth), RasterLinie::tag);
    EXPECT_EQ(rasterLinie(336, f.hourWidth), RasterLinie::tag);

    const QList<KopfZelle> zellen = kopfZellen(fensterStart(kTag), f.hourWidth);
    ASSERT_EQ(zellen.size(), kFensterStunden);
    EXPECT_EQ(zellen.at(7).text, f.stundenText ? QStringLiteral("07:00") : QString());
    // Day cells keep their date at every width.
    EXPECT_TRUE(zellen.at(0).tagZelle);
    EXPECT_EQ(zellen.at(0).text, QStringLiteral("Do., 27.02."));
}

INSTANTIATE_TEST_SUITE_P(Breiten, TimelineRasterLinienTest, ::testing::ValuesIn(kLinienFaelle), veyl::testing::RowName());

TEST(TimelineKopf, day_cells_follow_local_midnight_across_a_clock_change)
{
    // Window of 2 April 2025 crosses 30 March (a day of 23 hours).
    const QList<KopfZelle> zellen = kopfZellen(fensterStart(QDate(2025, 4, 2)), 140);
    QList<int> tagZellen;
    for (int h = 0; h < zellen.size(); ++h)
        if (zellen.at(h).tagZelle)
            tagZellen.append(h);
    // 27, 28, 29, 30 March at 0, 24, 48, 72; 31 March 23 hours later.
    ASSERT_GE(tagZellen.size(), 5);
    EXPECT_EQ(tagZellen.mid(0, 5), (QList<int>{0, 24, 48, 72, 95}));
    EXPECT_EQ(zellen.at(95).text, QStringLiteral("Mo., 31.03."));
}

TEST(TimelineKopf, now_line_only_inside_the_window)
{
    const DateTime start = fensterStart(kTag);
    EXPECT_DOUBLE_EQ(jetztLinieX(start, um(5, 8, 30), 140).value_or(-1), (6 * 24 + 8.5) * 140);
    EXPECT_FALSE(jetztLinieX(start, start, 140));
    EXPECT_FALSE(jetztLinieX(start, start.add(std::chrono::hours(336)), 140));
    EXPECT_FALSE(jetztLinieX(start, um(20, 8), 140));
}

// ---- Lanes ----------------------------------------------------------------------

struct StapelFall {
    const char* name;
    QList<TrainRun> fahrten;
    QList<QStringList> reihen;
};

class TimelineStapelTest : public ::testing::TestWithParam<StapelFall> {};

TEST_P(TimelineStapelTest, rows_keep_more_than_fifteen_minutes_between_runs)
{
    const StapelFall& f = GetParam();
    const QList<QList<TrainRun>> reihen = stapeln(f.fahrten);
    QList<QStringList> ids;
    for (const QList<TrainRun>& reihe : reihen)
        ids.append(idsOf(reihe));
    EXPECT_EQ(ids, f.reihen);
}

INSTANTIATE_TEST_SUITE_P(
    Kompakt, TimelineStapelTest,
    ::testing::Values(
        StapelFall{"gap_of_exactly_15_minutes_opens_a_row",
                   {fahrt("a", um(5, 8), um(5, 10)), fahrt("b", um(5, 10, 15), um(5, 11))},
                   {{"a"}, {"b"}}},
        StapelFall{"gap_of_16_minutes_shares_the_row",
                   {fahrt("a", um(5, 8), um(5, 10)), fahrt("b", um(5, 10, 16), um(5, 11))},
                   {{"a", "b"}}},
        StapelFall{"first_fitting_row_in_opening_order",
                   {fahrt("c", um(5, 20, 30), um(5, 21)), fahrt("b", um(5, 9), um(5, 10)),
                    fahrt("a", um(5, 8), um(5, 20))},
                   {{"a", "c"}, {"b"}}},
        StapelFall{"no_runs_no_rows", {}, {}}),
    veyl::testing::RowName());

TEST(TimelineSpuren, compact_lanes_are_numbered_from_one)
{
    const SpurBelegung b = kompaktSpuren({fahrt("a", um(5, 8), um(5, 10)), fahrt("b", um(5, 9), um(5, 10))});
    EXPECT_EQ(namenOf(b.spuren), (QStringList{"Spur 1", "Spur 2"}));
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(1)), QStringList{"b"});
}

TEST(TimelineSpuren, driver_index_takes_user_ids_before_record_ids)
{
    const QList<TrainDriver> liste = {fahrer("r1", " u1 ", "Anna", "Berg"), fahrer("r2", "r1", "Carl", "Dorn"),
                                      fahrer("", "", "Ohne", "Kennung"), fahrer("r4", "u1", "Eva", "Fink")};
    const QHash<QString, int> index = fahrerNachKennungAus(liste);
    // A later driver with the same user id replaces the earlier one.
    EXPECT_EQ(index.value(QStringLiteral("u1")), 3);
    // The user id "r1" of Carl wins over Anna's record id "r1".
    EXPECT_EQ(index.value(QStringLiteral("r1")), 1);
    EXPECT_EQ(index.value(QStringLiteral("r4")), 3);
    EXPECT_EQ(index.size(), 4);
    EXPECT_EQ(fensterUids(liste), (QStringList{"r1", "u1", "u1"}));
}

TEST(TimelineSpuren, driver_lanes_by_runs_and_rostered_drivers)
{
    const QList<TrainDriver> liste = {fahrer("r1", "u1", "Zora", "Alt"), fahrer("r2", "u2", "Bert", "Berg"),
                                      fahrer("r3", "u3", "Nie", "Da"), fahrer("r4", "u4", "Im", "Plan")};
    const QList<TrainRun> fahrten = {
        fahrt("a", um(5, 8), um(5, 9), QStringLiteral("u1")),
        // Found by record id.
        fahrt("b", um(5, 8), um(5, 9), QStringLiteral("r2")),
        // Only a name of a known driver.
        fahrt("c", um(5, 8), um(5, 9), QStringLiteral("x"), QStringLiteral("Zora Alt")),
        // Blank id and name: unassigned.
        fahrt("d", um(5, 8), um(5, 9), QStringLiteral(" "), QStringLiteral("  ")),
        // A name of nobody in the list: shown in no lane.
        fahrt("e", um(5, 8), um(5, 9), std::nullopt, QStringLiteral("Fremd Person")),
    };
    const SpurBelegung b = fahrerSpuren(fahrten, liste, {QStringLiteral("u4")});
    EXPECT_EQ(namenOf(b.spuren), (QStringList{"Unzugewiesen", "Bert Berg", "Im Plan", "Zora Alt"}));
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(0)), QStringList{"d"});
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(1)), QStringList{"b"});
    EXPECT_TRUE(b.fahrtenJeSpur.value(2).isEmpty());
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(3)), (QStringList{"a", "c"}));
    EXPECT_EQ(b.spuren.at(3).fahrerKennung, QStringLiteral("u1"));
}

TEST(TimelineSpuren, equal_names_keep_two_lanes_with_their_own_runs)
{
    const QList<TrainDriver> liste = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg")};
    const QList<TrainRun> fahrten = {fahrt("a", um(5, 8), um(5, 9), QStringLiteral("u1")),
                                     fahrt("b", um(5, 8), um(5, 9), QStringLiteral("u2"))};
    const SpurBelegung b = fahrerSpuren(fahrten, liste, {});
    EXPECT_EQ(namenOf(b.spuren), (QStringList{"Unzugewiesen", "Anna Berg", "Anna Berg"}));
    EXPECT_EQ(b.spuren.at(1).fahrerKennung, QStringLiteral("u1"));
    EXPECT_EQ(b.spuren.at(2).fahrerKennung, QStringLiteral("u2"));
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(1)), QStringList{"a"});
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(2)), QStringList{"b"});
}

TEST(TimelineSpuren, loco_lanes_sorted_with_ohne_lok)
{
    const QList<TrainRun> fahrten = {
        fahrt("a", um(5, 8), um(5, 9), {}, {}, QStringLiteral("185 001")),
        fahrt("b", um(5, 8), um(5, 9)),
        fahrt("c", um(5, 8), um(5, 9), {}, {}, QString()),
        fahrt("d", um(5, 8), um(5, 9), {}, {}, QStringLiteral("Rangierlok")),
    };
    const SpurBelegung b = lokSpuren(fahrten);
    EXPECT_EQ(namenOf(b.spuren), (QStringList{"185 001", "Ohne Lok", "Rangierlok"}));
    EXPECT_EQ(idsOf(b.fahrtenJeSpur.value(1)), (QStringList{"b", "c"}));
}

// ---- Run bars ---------------------------------------------------------------------

TEST(TimelineBalken, width_is_kept_between_60_and_5000)
{
    const DateTime start = fensterStart(kTag);
    const Rechteck kurz = fahrtBalken(fahrt("a", um(5, 8), um(5, 8, 10)), 2, start, 140, 85);
    EXPECT_EQ(kurz, (Rechteck{(6 * 24 + 8) * 140.0, 2 * 85 + 10, 60, 65}));
    const Rechteck lang = fahrtBalken(fahrt("b", um(1, 0), um(6, 0)), 0, start, 140, 85);
    EXPECT_DOUBLE_EQ(lang.breite, 5000);
    EXPECT_DOUBLE_EQ(ziehKopieBreite(lang.breite), 300);
    EXPECT_DOUBLE_EQ(ziehKopieBreite(kurz.breite), 60);
    // 3 h 59 min 59 s count as 239 minutes.
    const Rechteck fast4 = fahrtBalken(fahrt("c", um(5, 8), um(5, 11, 59, 59)), 0, start, 60, 85);
    EXPECT_DOUBLE_EQ(fast4.breite, 239);
}

ConflictRecord konflikt(ConflictSeverity schwere)
{
    ConflictRecord k;
    k.trainRunId = QStringLiteral("a");
    k.severity = schwere;
    return k;
}

struct ZustandFall {
    const char* name;
    TrainRunStatus status;
    bool override;
    bool gemeldet;
    QList<ConflictSeverity> konflikte;
    quint32 farbe;
    BalkenMarke marke;
    FahrtZeichen zeichen;
    bool durchgestrichen;
    bool unterstrichen;
    bool hinweis;
};

class TimelineBalkenZustandTest : public ::testing::TestWithParam<ZustandFall> {};

TEST_P(TimelineBalkenZustandTest, states_in_their_precedence)
{
    const ZustandFall& f = GetParam();
    TrainRun r = fahrt("a", um(5, 8), um(5, 9));
    r.status = f.status;
    r.isQualiOverridden = f.override;
    r.isInherited = f.gemeldet;
    QList<ConflictRecord> ks;
    for (ConflictSeverity s : f.konflikte)
        ks.append(konflikt(s));
    const BalkenBild bild = balkenBild(r, ks, TimelineMode::stacking);
    EXPECT_EQ(bild.farbe, f.farbe);
    EXPECT_EQ(bild.marke, f.marke);
    EXPECT_EQ(bild.zeichen, f.zeichen);
    EXPECT_EQ(bild.nummerDurchgestrichen, f.durchgestrichen);
    EXPECT_EQ(bild.nummerUnterstrichen, f.unterstrichen);
    EXPECT_EQ(bild.hinweisMarke, f.hinweis);
}

INSTANTIATE_TEST_SUITE_P(
    Zustaende, TimelineBalkenZustandTest,
    ::testing::Values(
        ZustandFall{"plain_status_colour", TrainRunStatus::approved, false, false, {}, 0xFF81C784,
                    BalkenMarke::status, FahrtZeichen::zug, false, false, false},
        ZustandFall{"cancelled_with_warning_struck_not_underlined", TrainRunStatus::cancelled, false, false,
                    {ConflictSeverity::warning}, kFarbeRot, BalkenMarke::konflikt, FahrtZeichen::warnung, true, false,
                    false},
        ZustandFall{"override_with_warnings_is_orange", TrainRunStatus::approved, true, false,
                    {ConflictSeverity::warning}, kFarbeOrange, BalkenMarke::overrideQuittiert,
                    FahrtZeichen::verborgen, false, true, false},
        ZustandFall{"override_with_an_error_is_conflicted", TrainRunStatus::approved, true, false,
                    {ConflictSeverity::warning, ConflictSeverity::error}, kFarbeRot, BalkenMarke::konflikt,
                    FahrtZeichen::warnung, false, true, false},
        ZustandFall{"override_without_conflicts_still_orange", TrainRunStatus::draft, true, false, {},
                    kFarbeOrange, BalkenMarke::overrideQuittiert, FahrtZeichen::verborgen, false, false, false},
        ZustandFall{"info_only_keeps_status_and_badge", TrainRunStatus::running, false, false,
                    {ConflictSeverity::info, ConflictSeverity::info}, 0xFF64B5F6, BalkenMarke::status,
                    FahrtZeichen::zug, false, false, true},
        ZustandFall{"reported_run_keeps_its_sign_when_conflicted", TrainRunStatus::requested, false, true,
                    {ConflictSeverity::error}, kFarbeRot, BalkenMarke::konflikt, FahrtZeichen::gemeldet, false, true,
                    false}),
    veyl::testing::RowName());

TEST(TimelineBalken, frame_kastelor_sign_and_lines_by_mode)
{
    TrainRun r = fahrt("a", um(5, 8), um(5, 9), QStringLiteral("u1"), QString(), QStringLiteral("185"));
    r.kastelorId = QStringLiteral("k1");
    r.wagonListId = QStringLiteral("w1");

    BalkenBild bild = balkenBild(r, {konflikt(ConflictSeverity::info)}, TimelineMode::driverLanes);
    EXPECT_EQ(bild.rahmenBreite, 1);
    EXPECT_EQ(bild.rahmenFarbe, (statusFarbe(TrainRunStatus::draft) & 0x00FFFFFFu) | 0x80000000u);
    EXPECT_TRUE(bild.kastelor);
    EXPECT_TRUE(bild.listeFertig);
    EXPECT_EQ(bild.kastelorRechts, 6);
    EXPECT_EQ(bild.hinweisRechts, 22);
    // Driver names are not repeated in driver lanes; an empty name still
    // gives the line elsewhere.
    EXPECT_FALSE(bild.fahrerZeile);
    EXPECT_TRUE(bild.lokZeile);

    bild = balkenBild(r, {konflikt(ConflictSeverity::warning)}, TimelineMode::locoLanes);
    EXPECT_EQ(bild.rahmenBreite, 2);
    EXPECT_EQ(bild.rahmenFarbe, kFarbeRot);
    EXPECT_EQ(bild.kastelorRechts, 22);
    EXPECT_TRUE(bild.fahrerZeile);
    EXPECT_FALSE(bild.lokZeile);

    r.kastelorId = QString();
    r.wagonListId.reset();
    bild = balkenBild(r, {}, TimelineMode::stacking);
    EXPECT_FALSE(bild.kastelor);
    EXPECT_FALSE(bild.listeFertig);
}

// ---- Moving runs ---------------------------------------------------------------------

TEST(TimelineAblage, copy_dropped_350_pixels_right_at_140)
{
    const DateTime start = fensterStart(kTag);
    const TrainRun r = fahrt("a", um(5, 8), um(5, 10));
    const AblageZiel z = ablageZiel(QPointF(350, 10), 0, 0, 140, 85, 3, start, r);
    EXPECT_EQ(z.abfahrt, start.add(std::chrono::minutes(150)));
    EXPECT_EQ(z.ankunft, start.add(std::chrono::minutes(270)));
    EXPECT_EQ(z.spur, 0);
}

struct SpurFall {
    const char* name;
    QPointF punkt;
    double scrollX;
    double scrollY;
    qint64 minuten;
    int spur;
};

class TimelineAblageSpurTest : public ::testing::TestWithParam<SpurFall> {};

TEST_P(TimelineAblageSpurTest, point_in_the_lane_area_gives_time_and_lane)
{
    const SpurFall& f = GetParam();
    const DateTime start = fensterStart(kTag);
    const AblageZiel z = ablageZiel(f.punkt, f.scrollX, f.scrollY, 140, 85, 4, start,
                                    fahrt("a", um(5, 8), um(5, 9)));
    EXPECT_EQ(ganzeMinuten(start, z.abfahrt), f.minuten);
    EXPECT_EQ(z.spur, f.spur);
}

INSTANTIATE_TEST_SUITE_P(Ablage, TimelineAblageSpurTest,
                         ::testing::Values(SpurFall{"scrolled_right_and_down", {70, 90}, 1400, 85, 630, 2},
                                           SpurFall{"rounded_to_the_nearest_minute", {1.2, 0}, 0, 0, 1, 0},
                                           SpurFall{"above_the_first_lane", {0, -30}, 0, 0, 0, 0},
                                           SpurFall{"below_the_last_lane", {0, 900}, 0, 0, 0, 3},
                                           SpurFall{"last_pixel_of_lane_one", {0, 169.9}, 0, 0, 0, 1}),
                         veyl::testing::RowName());

TEST(TimelineAblage, lane_changes_driver_or_loco_by_mode)
{
    const QList<TrainDriver> liste = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg"),
                                      fahrer("r3", "", "Ohne", "Konto")};
    TrainRun r = fahrt("a", um(5, 8), um(5, 10), QStringLiteral("u9"), QStringLiteral("Alt"), QStringLiteral("185"));
    r.isInherited = true;
    const QList<Spur> fahrerSpurenListe = {{QStringLiteral("Unzugewiesen"), {}, -1},
                                           {QStringLiteral("Anna Berg"), QStringLiteral("u1"), 0},
                                           {QStringLiteral("Anna Berg"), QStringLiteral("u2"), 1},
                                           {QStringLiteral("Ohne Konto"), QStringLiteral("r3"), 2}};
    AblageZiel z{um(6, 9), um(6, 11), 2};

    // The second of two equal names gets its own driver.
    TrainRun neu = verschobeneFahrt(r, z, TimelineMode::driverLanes, fahrerSpurenListe, liste);
    EXPECT_EQ(neu.driverId, QStringLiteral("u2"));
    EXPECT_EQ(neu.driverName, QStringLiteral("Anna Berg"));
    EXPECT_EQ(neu.scheduledDeparture, um(6, 9));
    EXPECT_EQ(neu.scheduledArrival, um(6, 11));
    // A reported run is moved under its own id.
    EXPECT_EQ(neu.id, r.id);
    EXPECT_TRUE(neu.isInherited);

    z.spur = 0;
    neu = verschobeneFahrt(r, z, TimelineMode::driverLanes, fahrerSpurenListe, liste);
    EXPECT_EQ(neu.driverId, QString());
    EXPECT_EQ(neu.driverName, QString());
    EXPECT_EQ(fahrerSpuren({neu}, liste, {}).fahrtenJeSpur.value(0).size(), 1);

    z.spur = 3;
    neu = verschobeneFahrt(r, z, TimelineMode::driverLanes, fahrerSpurenListe, liste);
    EXPECT_EQ(neu.driverId, QStringLiteral("r3"));

    const QList<Spur> lokListe = {{QStringLiteral("185"), {}, -1}, {QStringLiteral("Ohne Lok"), {}, -1}};
    z.spur = 1;
    neu = verschobeneFahrt(r, z, TimelineMode::locoLanes, lokListe, liste);
    EXPECT_EQ(neu.locoId, QString());
    EXPECT_EQ(neu.driverId, QStringLiteral("u9"));
    EXPECT_EQ(idsOf(lokSpuren({neu}).fahrtenJeSpur.value(0)), QStringList{"a"});

    // The compact mode changes only the times, whatever row the copy lands on.
    neu = verschobeneFahrt(r, z, TimelineMode::stacking, kompaktSpuren({r}).spuren, liste);
    EXPECT_EQ(neu.driverId, r.driverId);
    EXPECT_EQ(neu.locoId, r.locoId);
    EXPECT_EQ(neu.scheduledDeparture, um(6, 9));
    EXPECT_EQ(verschobenMeldung(neu), QStringLiteral("Zug Za verschoben auf 09:00 Uhr"));
}

} // namespace
} // namespace timeline_geometrie_test
