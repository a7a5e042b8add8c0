#include "legacy/veyl_commander/planer_stand_regeln.h"

#include "data/operating_points.h"
#include "dispatch/planner_data.h"
#include "document/veyl_document.h"
#include "personnel_file/train_driver.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunStatus;

namespace planer_stand_regeln_test {
namespace {

DateTime at(int day, int hour, int minute = 0, int month = 3)
{
    return DateTime::local(2026, month, day, hour, minute);
}

QString iso(const DateTime& t)
{
    return t.toIso8601String();
}

// ---- the window -------------------------------------------------------------

struct FensterCase {
    const char* name;
    QDate tag;
    QDate ersterTag;
    QDate letzterTag;
};

const FensterCase kFensterCases[] = {
    {"tenth_of_march_spans_fourth_to_seventeenth", {2026, 3, 10}, {2026, 3, 4}, {2026, 3, 17}},
    {"spring_clock_change_inside_the_window", {2026, 3, 27}, {2026, 3, 21}, {2026, 4, 3}},
    {"autumn_clock_change_inside_the_window", {2026, 10, 26}, {2026, 10, 20}, {2026, 11, 2}},
    {"window_across_the_turn_of_the_year", {2027, 1, 2}, {2026, 12, 27}, {2027, 1, 9}},
};

TEST(PlanerFensterTest, fourteen_calendar_days_from_midnight_to_the_last_instant)
{
    for (const FensterCase& c : kFensterCases) {
        SCOPED_TRACE(c.name);
        const PlanerFenster fenster = planerFenster(c.tag);
        EXPECT_EQ(fenster.start.date(), c.ersterTag);
        EXPECT_EQ(fenster.start.hour(), 0);
        EXPECT_EQ(fenster.start.minute(), 0);
        EXPECT_EQ(fenster.ende.date(), c.letzterTag);
        EXPECT_EQ(iso(fenster.ende).mid(11), QStringLiteral("23:59:59.999999"));
        // The next instant is the following midnight: nothing lost or doubled
        // by the clock change.
        const DateTime danach = fenster.ende.add(Duration(1));
        EXPECT_EQ(danach.date(), c.letzterTag.addDays(1));
        EXPECT_EQ(danach.hour(), 0);
        EXPECT_FALSE(fenster.start.isUtc());
    }
}

// ---- shown status -----------------------------------------------------------

struct StatusCase {
    const char* name;
    TrainRunStatus status;
    DateTime jetzt;
    bool ausfall;
    TrainRunStatus erwartet;
};

TEST(AngezeigterStatusTest, follows_the_order_of_the_rules)
{
    const DateTime ab = at(10, 8);
    const DateTime an = at(10, 12);
    const StatusCase cases[] = {
        {"approved_before_departure", TrainRunStatus::approved, at(10, 7), false, TrainRunStatus::approved},
        {"draft_before_departure", TrainRunStatus::draft, at(10, 7), false, TrainRunStatus::draft},
        {"approved_at_departure_runs", TrainRunStatus::approved, at(10, 8), false, TrainRunStatus::running},
        {"between_departure_and_arrival", TrainRunStatus::approved, at(10, 10), false, TrainRunStatus::running},
        {"at_arrival_finished", TrainRunStatus::approved, at(10, 12), false, TrainRunStatus::finished},
        {"after_arrival_finished", TrainRunStatus::requested, at(11, 0), false, TrainRunStatus::finished},
        {"running_before_departure_stays_running", TrainRunStatus::running, at(10, 7), false, TrainRunStatus::running},
        {"finished_before_departure_stays_finished", TrainRunStatus::finished, at(10, 7), false,
         TrainRunStatus::finished},
        {"cancelled_after_arrival_stays_cancelled", TrainRunStatus::cancelled, at(11, 0), false,
         TrainRunStatus::cancelled},
        {"roster_cancellation_wins_over_finished", TrainRunStatus::finished, at(11, 0), true,
         TrainRunStatus::cancelled},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(angezeigterStatus(c.status, ab, an, c.jetzt, c.ausfall), c.erwartet);
    }
}

// ---- plan day and raw shifts ------------------------------------------------

struct PlanTagCase {
    const char* name;
    VeylValue datum;
    const char* id;
    std::optional<QDate> erwartet;
};

TEST(PlanTagAusDokumentTest, takes_the_first_real_eight_digit_date)
{
    const PlanTagCase cases[] = {
        {"date_value", VeylValue("20260310"), "x", QDate(2026, 3, 10)},
        {"date_value_trimmed", VeylValue(" 20260310 "), "x", QDate(2026, 3, 10)},
        {"leap_day", VeylValue("20240229"), "x", QDate(2024, 2, 29)},
        {"no_leap_day_falls_back_to_the_id", VeylValue("20250229"), "20250301", QDate(2025, 3, 1)},
        {"seven_digits_fall_back_to_the_id", VeylValue("2026031"), "20260311", QDate(2026, 3, 11)},
        {"thirtieth_of_february_refused", VeylValue("20260230"), "abc", std::nullopt},
        {"number_is_no_text", VeylValue(qint64(20260310)), "", std::nullopt},
        {"signed_text_refused", VeylValue("+2026031"), "", std::nullopt},
        {"null_date_uses_the_id", VeylValue(), "20261224", QDate(2026, 12, 24)},
    };
    for (const PlanTagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DateTime> tag = planTagAusDokument(c.datum, QString::fromUtf8(c.id));
        ASSERT_EQ(tag.has_value(), c.erwartet.has_value());
        if (tag) {
            EXPECT_EQ(tag->date(), *c.erwartet);
            EXPECT_EQ(tag->hour(), 0);
            EXPECT_FALSE(tag->isUtc());
        }
    }
}

VeylMap fahrtEintrag(const char* zug, const char* art = nullptr)
{
    VeylMap eintrag;
    eintrag.insert(QStringLiteral("trainNumber"), QString::fromUtf8(zug));
    if (art)
        eintrag.insert(QStringLiteral("serviceType"), QString::fromUtf8(art));
    return eintrag;
}

VeylValue schichtMit(VeylList fahrten)
{
    VeylMap schicht;
    schicht.insert(QStringLiteral("trainRuns"), std::move(fahrten));
    return schicht;
}

TEST(IstAusfallSchichtTest, cancelled_by_day_flag_type_or_all_runs)
{
    VeylMap markiert;
    markiert.insert(QStringLiteral("isCancelled"), true);
    VeylMap typ;
    typ.insert(QStringLiteral("serviceType"), QStringLiteral("ausfall"));
    VeylMap kaputt;
    kaputt.insert(QStringLiteral("trainRuns"), VeylList{VeylValue(fahrtEintrag("1", "ausfall")), VeylValue([] {
                                                             VeylMap m;
                                                             m.insert(QStringLiteral("trainNumber"), qint64(5));
                                                             return m;
                                                         }())});
    struct Case {
        const char* name;
        VeylValue schicht;
        std::optional<VeylValue> tagStatus;
        bool erwartet;
    };
    const Case cases[] = {
        {"storniert_day_whatever_the_shift", VeylValue(), VeylValue("storniert"), true},
        {"no_map", VeylValue("x"), std::nullopt, false},
        {"flagged", markiert, std::nullopt, true},
        {"service_type_ausfall", typ, std::nullopt, true},
        {"no_runs", VeylMap(), std::nullopt, false},
        {"ausfall_and_empty_run", schichtMit({VeylValue(fahrtEintrag("4711", "ausfall")), VeylValue(VeylMap())}),
         std::nullopt, true},
        {"ausfall_and_other_run_with_content",
         schichtMit({VeylValue(fahrtEintrag("4711", "ausfall")), VeylValue(fahrtEintrag("12"))}), std::nullopt, false},
        {"non_map_elements_skipped", schichtMit({VeylValue("x"), VeylValue(fahrtEintrag("1", "ausfall"))}),
         std::nullopt, true},
        {"unreadable_entry_answers_false", kaputt, std::nullopt, false},
        {"other_day_status", schichtMit({VeylValue(fahrtEintrag("12"))}), VeylValue("frei"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(istAusfallSchicht(c.schicht, c.tagStatus), c.erwartet);
    }
}

TEST(HatSchichtzeitenTest, needs_a_readable_start_and_end)
{
    const auto schicht = [](std::initializer_list<std::pair<const char*, VeylValue>> felder) {
        VeylMap m;
        for (const auto& [k, v] : felder)
            m.insert(QString::fromUtf8(k), v);
        return VeylValue(m);
    };
    const VeylValue t("2026-03-10T06:00:00.000");
    EXPECT_TRUE(hatSchichtzeiten(schicht({{"startTime", t}, {"endTime", t}})));
    EXPECT_TRUE(hatSchichtzeiten(schicht({{"scheduleStartTime", t}, {"scheduleEndTime", t}})));
    // A present but empty actual start hides the planned one.
    EXPECT_FALSE(hatSchichtzeiten(schicht({{"startTime", VeylValue()}, {"scheduleStartTime", t}, {"endTime", t}})));
    EXPECT_FALSE(hatSchichtzeiten(schicht({{"startTime", t}})));
    EXPECT_FALSE(hatSchichtzeiten(schicht({{"startTime", VeylValue("gestern")}, {"endTime", t}})));
    EXPECT_FALSE(hatSchichtzeiten(VeylValue("x")));
}

// ---- reported runs ----------------------------------------------------------

dispatch::PlannerDay rosterDay(const char* user, const char* id, VeylMap data)
{
    return {QString::fromUtf8(user), VeylDocument(QStringLiteral("users/%1/dailyEntries").arg(QString::fromUtf8(user)),
                                                  QString::fromUtf8(id), std::move(data))};
}

VeylMap dayWith(VeylList schichten, const char* datum = nullptr)
{
    VeylMap tag;
    if (datum)
        tag.insert(QStringLiteral("date"), QString::fromUtf8(datum));
    tag.insert(QStringLiteral("tenantId"), QStringLiteral("t1"));
    tag.insert(QStringLiteral("userName"), QStringLiteral("Anna Berg"));
    tag.insert(QStringLiteral("shifts"), std::move(schichten));
    return tag;
}

TEST(GemeldeteFahrtenTest, builds_runs_with_their_time_defaults)
{
    VeylMap mitZeit = fahrtEintrag("100");
    mitZeit.insert(QStringLiteral("departureTime"), iso(at(10, 8)));
    mitZeit.insert(QStringLiteral("plannedArrivalTime"), iso(at(10, 11)));
    mitZeit.insert(QStringLiteral("locoNumber"), QStringLiteral("185 001"));
    mitZeit.insert(QStringLiteral("trainRunId"), QStringLiteral("plan-7"));
    VeylMap schichtZeit = schichtMit({VeylValue(fahrtEintrag("200"))}).toMap();
    schichtZeit.insert(QStringLiteral("scheduleStartTime"), iso(at(10, 5, 30)));
    schichtZeit.insert(QStringLiteral("locationName"), QStringLiteral("Hamburg"));
    const VeylList schichten{VeylValue(schichtMit({VeylValue(mitZeit), VeylValue(fahrtEintrag("")),
                                                   VeylValue(fahrtEintrag("300"))})),
                             VeylValue(schichtZeit)};

    const GemeldeteFahrten g = gemeldeteFahrten({rosterDay("u1", "20260310", dayWith(schichten))}, at(9, 0));

    ASSERT_EQ(g.fahrten.size(), 3u);
    const TrainRun& erste = g.fahrten[0];
    EXPECT_EQ(erste.id, QStringLiteral("inherited_20260310_100"));
    EXPECT_EQ(erste.scheduledDeparture, at(10, 8));
    EXPECT_EQ(erste.scheduledArrival, at(10, 11));
    EXPECT_EQ(erste.driverId, QStringLiteral("u1"));
    EXPECT_EQ(erste.driverName, QStringLiteral("Anna Berg"));
    EXPECT_EQ(erste.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(erste.locoId, QStringLiteral("185 001"));
    EXPECT_EQ(erste.status, TrainRunStatus::approved);
    EXPECT_TRUE(erste.isInherited);
    EXPECT_EQ(erste.createdAt, at(9, 0));
    // No time anywhere: the plan day at 00:00, one hour long.
    EXPECT_EQ(g.fahrten[1].trainNumber, QStringLiteral("300"));
    EXPECT_EQ(g.fahrten[1].scheduledDeparture, at(10, 0));
    EXPECT_EQ(g.fahrten[1].scheduledArrival, at(10, 1));
    // The shift's planned start and place stand in for the entry's.
    EXPECT_EQ(g.fahrten[2].scheduledDeparture, at(10, 5, 30));
    EXPECT_EQ(g.fahrten[2].startStation, QStringLiteral("Hamburg"));
    EXPECT_EQ(g.verweise.value(QStringLiteral("u1|inherited_20260310_100")), QStringLiteral("plan-7"));
    EXPECT_EQ(g.verweise.size(), 1);
    EXPECT_TRUE(g.unlesbareTage.isEmpty());
}

TEST(GemeldeteFahrtenTest, cancelled_shift_or_day_gives_cancelled_runs)
{
    VeylMap markiert = schichtMit({VeylValue(fahrtEintrag("1"))}).toMap();
    markiert.insert(QStringLiteral("isCancelled"), true);
    VeylMap storniert = dayWith({VeylValue(schichtMit({VeylValue(fahrtEintrag("2"))}))});
    storniert.insert(QStringLiteral("dayStatus"), QStringLiteral("storniert"));
    const GemeldeteFahrten g = gemeldeteFahrten(
        {rosterDay("u1", "20260310", dayWith({VeylValue(markiert), VeylValue(schichtMit({VeylValue(fahrtEintrag(
                                                                        "3", "ausfall"))}))})),
         rosterDay("u1", "20260311", storniert)},
        at(9, 0));
    ASSERT_EQ(g.fahrten.size(), 3u);
    for (const TrainRun& run : g.fahrten)
        EXPECT_EQ(run.status, TrainRunStatus::cancelled) << run.trainNumber.toStdString();
}

TEST(GemeldeteFahrtenTest, unreadable_day_is_skipped_and_counted_and_an_entry_without_any_day_is_dropped)
{
    VeylMap kaputt = fahrtEintrag("9");
    kaputt.insert(QStringLiteral("departureLocation"), qint64(5));
    const GemeldeteFahrten g = gemeldeteFahrten(
        {rosterDay("u1", "20260310", dayWith({VeylValue(schichtMit({VeylValue(kaputt)}))})),
         rosterDay("u1", "kein-tag", dayWith({VeylValue(schichtMit({VeylValue(fahrtEintrag("8"))}))}, "nie")),
         rosterDay("u2", "20260312", dayWith({VeylValue(schichtMit({VeylValue(fahrtEintrag("7"))}))}))},
        at(9, 0));
    ASSERT_EQ(g.fahrten.size(), 1u);
    EXPECT_EQ(g.fahrten[0].trainNumber, QStringLiteral("7"));
    EXPECT_EQ(g.fahrten[0].driverId, QStringLiteral("u2"));
    EXPECT_EQ(g.unlesbareTage, QStringList{QStringLiteral("20260310")});
}

// ---- the merge --------------------------------------------------------------

TrainRun planned(const char* id, const char* zug, std::optional<QString> fahrer, DateTime ab)
{
    TrainRun run;
    run.id = QString::fromUtf8(id);
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QString::fromUtf8(zug);
    run.driverId = fahrer;
    run.driverName = fahrer ? std::optional<QString>(QStringLiteral("Plan ") + *fahrer) : std::nullopt;
    run.scheduledDeparture = ab;
    run.scheduledArrival = ab.add(std::chrono::hours(3));
    run.status = TrainRunStatus::approved;
    run.locoId = QStringLiteral("185 100");
    return run;
}

TrainRun reported(const char* user, const char* zug, DateTime ab, DateTime an,
                  TrainRunStatus status = TrainRunStatus::approved)
{
    TrainRun run;
    run.id = QStringLiteral("inherited_%1_%2").arg(ab.dayKey(), QString::fromUtf8(zug));
    run.trainNumber = QString::fromUtf8(zug);
    run.driverId = QString::fromUtf8(user);
    run.driverName = QStringLiteral("Meldung ") + QString::fromUtf8(user);
    run.scheduledDeparture = ab;
    run.scheduledArrival = an;
    run.status = status;
    run.isInherited = true;
    run.locoId = QString();
    return run;
}

QList<personnel_file::TrainDriver> akteVon(const char* akte, const char* konto)
{
    personnel_file::TrainDriver f;
    f.id = QString::fromUtf8(akte);
    f.firebaseUserId = QString::fromUtf8(konto);
    return {f};
}

TEST(ZusammenfuehrenTest, driver_record_id_meets_the_account_of_the_roster)
{
    const std::vector<TrainRun> plan{planned("p1", "4711", QStringLiteral("akte-7"), at(10, 8))};
    const std::vector<TrainRun> meldung{reported("konto-7", "4711", at(10, 8, 10), at(10, 11))};
    const auto merged = zusammenfuehren(plan, meldung, akteVon("akte-7", " konto-7 "), at(10, 9), {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].id, QStringLiteral("p1"));
    EXPECT_EQ(merged[0].driverId, QStringLiteral("akte-7"));
    EXPECT_EQ(merged[0].scheduledDeparture, at(10, 8));
    EXPECT_EQ(merged[0].actualDeparture, at(10, 8, 10));
    EXPECT_EQ(merged[0].actualArrival, at(10, 11));
    EXPECT_EQ(merged[0].status, TrainRunStatus::running);
    EXPECT_EQ(merged[0].locoId, QStringLiteral("185 100"));
    EXPECT_TRUE(merged[0].isInherited);
}

TEST(ZusammenfuehrenTest, a_link_reaches_a_planned_run_of_another_train_or_day)
{
    const std::vector<TrainRun> plan{planned("p1", "4711", QStringLiteral("u1"), at(10, 8))};
    TrainRun meldung = reported("u1", "4712", at(11, 8), at(11, 9));
    meldung.locoId = QStringLiteral("185 200");
    MeldeVerweise verweise;
    verweise.insert(QStringLiteral("u1|") + meldung.id, QStringLiteral("p1"));
    const auto merged = zusammenfuehren(plan, {meldung}, {}, at(12, 0), verweise);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(merged[0].actualDeparture, at(11, 8));
    EXPECT_EQ(merged[0].locoId, QStringLiteral("185 200"));
    EXPECT_EQ(merged[0].status, TrainRunStatus::finished);
}

TEST(ZusammenfuehrenTest, driverless_run_takes_the_reporter_and_a_second_reporter_stays_apart)
{
    const std::vector<TrainRun> plan{planned("p1", "4711", std::nullopt, at(10, 8))};
    const std::vector<TrainRun> meldungen{reported("u1", "4711", at(10, 8), at(10, 10)),
                                          reported("u2", "4711", at(10, 9), at(10, 12))};
    const auto merged = zusammenfuehren(plan, meldungen, {}, at(9, 0), {});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].id, QStringLiteral("p1"));
    EXPECT_EQ(merged[0].driverId, QStringLiteral("u1"));
    EXPECT_EQ(merged[0].driverName, QStringLiteral("Meldung u1"));
    EXPECT_EQ(merged[1].id, meldungen[1].id);
    EXPECT_EQ(merged[1].driverId, QStringLiteral("u2"));
}

TEST(ZusammenfuehrenTest, cancellation_in_the_roster_shows_the_planned_run_cancelled)
{
    const std::vector<TrainRun> plan{planned("p1", "12", QStringLiteral("u1"), at(10, 8))};
    const auto merged = zusammenfuehren(
        plan, {reported("u1", "12", at(10, 8), at(10, 9), TrainRunStatus::cancelled)}, {}, at(9, 0), {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].status, TrainRunStatus::cancelled);
}

TEST(ZusammenfuehrenTest, regression_two_planned_runs_with_equal_keys_both_stay)
{
    const std::vector<TrainRun> plan{planned("frueh", "4711", QStringLiteral("u1"), at(10, 6)),
                                     planned("spaet", "4711", QStringLiteral("u1"), at(10, 18))};
    // Nothing reported: both planned runs are listed with their stored status.
    const auto ohne = zusammenfuehren(plan, {}, {}, at(9, 0), {});
    ASSERT_EQ(ohne.size(), 2u);

    // One report joins the first unmatched run of the key, the next the second.
    const auto eine = zusammenfuehren(plan, {reported("u1", "4711", at(10, 6), at(10, 7))}, {}, at(9, 0), {});
    ASSERT_EQ(eine.size(), 2u);
    EXPECT_EQ(eine[0].id, QStringLiteral("frueh"));
    EXPECT_TRUE(eine[0].actualDeparture.has_value());
    EXPECT_FALSE(eine[1].actualDeparture.has_value());

    const auto zwei = zusammenfuehren(
        plan, {reported("u1", "4711", at(10, 6), at(10, 7)), reported("u1", "4711", at(10, 18), at(10, 19))}, {},
        at(9, 0), {});
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei[0].actualDeparture, at(10, 6));
    EXPECT_EQ(zwei[1].actualDeparture, at(10, 18));

    // A third report with no planned run left joins the last one it reached.
    const auto drei = zusammenfuehren(plan,
                                      {reported("u1", "4711", at(10, 6), at(10, 7)),
                                       reported("u1", "4711", at(10, 18), at(10, 19)),
                                       reported("u1", "4711", at(10, 20), at(10, 21))},
                                      {}, at(9, 0), {});
    ASSERT_EQ(drei.size(), 2u);
    EXPECT_EQ(drei[1].actualDeparture, at(10, 20));
}

TEST(ZusammenfuehrenTest, unmatched_report_is_listed_with_its_shown_status_in_departure_order)
{
    const std::vector<TrainRun> plan{planned("p1", "1", QStringLiteral("u1"), at(10, 12))};
    const auto merged =
        zusammenfuehren(plan, {reported("u2", "2", at(10, 6), at(10, 7))}, {}, at(10, 6, 30), {});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].trainNumber, QStringLiteral("2"));
    EXPECT_EQ(merged[0].status, TrainRunStatus::running);
    EXPECT_EQ(merged[1].id, QStringLiteral("p1"));
    EXPECT_FALSE(merged[1].isInherited);
}

// ---- keys and names ---------------------------------------------------------

TEST(QualiSchluesselTest, ignores_order_and_follows_the_dates)
{
    auto a = akteVon("a", "ka")[0];
    auto b = akteVon("b", "kb")[0];
    EXPECT_EQ(qualiSchluessel(QStringLiteral("t"), {a, b}), qualiSchluessel(QStringLiteral("t"), {b, a}));
    EXPECT_EQ(qualiSchluessel(QStringLiteral("t"), {a}), QStringLiteral("t|a:ka:null:null"));
    const QString vorher = qualiSchluessel(QStringLiteral("t"), {a, b});
    b.licenseValidUntil = at(1, 0);
    EXPECT_NE(qualiSchluessel(QStringLiteral("t"), {a, b}), vorher);
}

TEST(LangnameTest, matches_the_code_trimmed_in_any_case)
{
    const QList<data_files::OperatingPoint> punkte{{QStringLiteral(" Hamburg Hbf "), QStringLiteral("AH"), {}, {}},
                                                   {QStringLiteral("  "), QStringLiteral("LEER"), {}, {}},
                                                   {std::nullopt, QStringLiteral("OHNE"), {}, {}}};
    EXPECT_EQ(langname(punkte, QStringLiteral(" ah ")), QStringLiteral("Hamburg Hbf"));
    EXPECT_EQ(langname(punkte, QStringLiteral("LEER")), std::nullopt);
    EXPECT_EQ(langname(punkte, QStringLiteral("OHNE")), std::nullopt);
    EXPECT_EQ(langname(punkte, QStringLiteral("XX")), std::nullopt);
}

} // namespace
} // namespace planer_stand_regeln_test
