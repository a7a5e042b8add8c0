// The working-time and deployment notes of one employee's roster day.
#include "roster_admin/dienstplan_warnungen.h"

#include "personnel_file/train_driver.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::roster_admin::dienstplan_warnungen_test {
namespace {

using namespace std::chrono_literals;
using day_document::DayStatus;
using dispatch::TrainRun;
using A = DienstplanWarnungArt;
using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;

// A wall-clock time on a day of March 2026, `tage` days after the 2nd.
DateTime um(int tage, int stunde, int minute = 0)
{
    return DateTime::local(2026, 3, 2 + tage, stunde, minute);
}

VeylMap schicht(const DateTime& beginn, const DateTime& ende, VeylList pausen = {})
{
    VeylMap map{{QStringLiteral("startTime"), beginn.toIso8601String()},
                {QStringLiteral("endTime"), ende.toIso8601String()}};
    if (!pausen.empty())
        map.insert(QStringLiteral("pauseEntries"), pausen);
    return map;
}

VeylMap pause(const DateTime& beginn, const DateTime& ende)
{
    return VeylMap{{QStringLiteral("startTime"), beginn.toIso8601String()},
                   {QStringLiteral("endTime"), ende.toIso8601String()}};
}

WarnTag warnTag(const DateTime& datum, std::vector<VeylMap> schichten, const char* status = "none")
{
    VeylList list;
    for (VeylMap& s : schichten)
        list.emplace_back(std::move(s));
    return WarnTag::ausRoh(VeylMap{{QStringLiteral("dayStatus"), status}, {QStringLiteral("shifts"), list}}, datum);
}

TrainRun fahrt(const char* id, const char* zug, const DateTime& ab, const DateTime& an, const char* fahrer,
               const char* kastelor = nullptr)
{
    TrainRun run;
    run.id = QString::fromLatin1(id);
    run.trainNumber = QString::fromLatin1(zug);
    run.scheduledDeparture = ab;
    run.scheduledArrival = an;
    run.status = dispatch::TrainRunStatus::approved;
    if (fahrer)
        run.driverId = QString::fromLatin1(fahrer);
    if (kastelor)
        run.kastelorId = QString::fromLatin1(kastelor);
    return run;
}

std::vector<A> artenVon(const std::vector<DienstplanWarnung>& warnungen)
{
    std::vector<A> arten;
    for (const DienstplanWarnung& w : warnungen)
        arten.push_back(w.art);
    return arten;
}

const QStringList kIch{QStringLiteral("u1"), QStringLiteral("d1")};

std::vector<DienstplanWarnung> warnungen(const WarnTag& tag, const std::optional<WarnTag>& vortag = std::nullopt,
                                         const std::optional<WarnTag>& folgetag = std::nullopt,
                                         const WorkingTimeLimits& grenzen = WorkingTimeLimits::statutory(),
                                         const QList<TrainRun>& fahrten = {},
                                         const DienstplanWarnungZusatz& zusatz = {})
{
    return dienstplanWarnungen(fahrten, tag, vortag, folgetag, grenzen, kIch, {}, zusatz);
}

TEST(WarnTagTest, reduces_a_day_to_spans_places_and_flags)
{
    VeylMap ausfall = schicht(um(0, 5), um(0, 6));
    ausfall.insert(QStringLiteral("isCancelled"), true);
    VeylMap plan{{QStringLiteral("scheduleStartTime"), um(0, 22).toIso8601String()},
                 {QStringLiteral("scheduleEndTime"), um(0, 6).toIso8601String()},
                 {QStringLiteral("locationName"), " Bremen Hbf "},
                 {QStringLiteral("trainRuns"),
                  VeylList{VeylMap{{QStringLiteral("trainNumber"), "4711"},
                                   {QStringLiteral("departureLocation"), "Bremen"},
                                   {QStringLiteral("arrivalLocation"), " "}}}}};
    VeylMap bereitschaft{{QStringLiteral("activity"), "Bereitschaft"}, {QStringLiteral("locationName"), "Hamburg"}};
    VeylMap wohnort{{QStringLiteral("locationName"), "Wohnort"}};
    const WarnTag tag = warnTag(um(0, 13), {ausfall, plan, bereitschaft, wohnort});
    EXPECT_EQ(tag.datum, um(0, 0));
    ASSERT_EQ(tag.schichten.size(), 1u);
    EXPECT_EQ(tag.schichten[0].index, 1);
    EXPECT_EQ(tag.schichten[0].periode.span.end, um(1, 6));
    EXPECT_TRUE(tag.hatSchicht);
    EXPECT_TRUE(tag.echteFahrt);
    EXPECT_EQ(tag.orte, QStringList({"Bremen Hbf", "Bremen"}));

    const WarnTag krank = warnTag(um(0, 0), {schicht(um(0, 8), um(0, 16))}, "krank");
    EXPECT_TRUE(krank.schichten.empty());
    EXPECT_FALSE(krank.hatSchicht);

    const WarnTag kaputt = WarnTag::ausRoh(
        VeylMap{{QStringLiteral("isCancelledShift1"), "nein"}, {QStringLiteral("shifts"), VeylList{schicht(um(0, 8), um(0, 16))}}},
        um(0, 9));
    EXPECT_TRUE(kaputt.schichten.empty());
    EXPECT_EQ(kaputt.datum, um(0, 0));
}

TEST(WarnTagTest, older_pause_times_count_only_without_pause_entries)
{
    VeylMap alt = schicht(um(0, 8), um(0, 16));
    alt.insert(QStringLiteral("pauseTimes"),
               VeylList{um(0, 12).toIso8601String(), um(0, 12, 30).toIso8601String(), um(0, 13).toIso8601String()});
    EXPECT_EQ(warnTag(um(0, 0), {alt}).arbeitstagZahlen().breaks, 30min);

    VeylMap beides = alt;
    beides.insert(QStringLiteral("pauseEntries"), VeylList{pause(um(0, 10), um(0, 10, 15))});
    EXPECT_EQ(warnTag(um(0, 0), {beides}).arbeitstagZahlen().breaks, 15min);
}

struct ZeitFall {
    const char* name;
    std::vector<VeylMap> schichten;
    std::vector<A> arten;
    Duration arbeitszeit;
    Duration pausen;
};

class ArbeitszeitFallTest : public ::testing::TestWithParam<ZeitFall> {};

TEST_P(ArbeitszeitFallTest, breaks_stretch_and_daily_time_against_the_statutory_limits)
{
    const WarnTag tag = warnTag(um(0, 0), GetParam().schichten);
    const std::vector<DienstplanWarnung> liste = warnungen(tag);
    EXPECT_EQ(artenVon(liste), GetParam().arten);
    EXPECT_EQ(tag.arbeitstagZahlen().worked, GetParam().arbeitszeit);
    EXPECT_EQ(tag.arbeitstagZahlen().breaks, GetParam().pausen);
    for (const DienstplanWarnung& w : liste)
        EXPECT_FALSE(w.gesetzlich) << w.toString().toStdString();
}

const ZeitFall kZeitFaelle[] = {
    {"six_hours_need_no_break", {schicht(um(0, 8), um(0, 14))}, {}, 6h, 0min},
    {"one_minute_more_needs_one",
     {schicht(um(0, 8), um(0, 14, 1))},
     {A::pausen, A::ohnePause},
     6h + 1min,
     0min},
    {"breaks_under_fifteen_minutes_do_not_count",
     {schicht(um(0, 8), um(0, 14, 30), VeylList{pause(um(0, 10), um(0, 10, 14)), pause(um(0, 12), um(0, 12, 14))})},
     {A::pausen, A::ohnePause},
     6h + 30min,
     0min},
    {"a_break_of_fifteen_minutes_counts",
     {schicht(um(0, 8), um(0, 14, 30), VeylList{pause(um(0, 11), um(0, 11, 15))})},
     {A::pausen},
     6h + 15min,
     15min},
    {"thirty_minutes_after_six_hours",
     {schicht(um(0, 8), um(0, 16), VeylList{pause(um(0, 12), um(0, 12, 30))})},
     {},
     7h + 30min,
     30min},
    {"over_nine_hours_thirty_are_too_little",
     {schicht(um(0, 6), um(0, 15, 31), VeylList{pause(um(0, 11), um(0, 11, 30))})},
     {A::pausen},
     9h + 1min,
     30min},
    {"exactly_the_daily_maximum",
     {schicht(um(0, 6), um(0, 16, 45), VeylList{pause(um(0, 11), um(0, 11, 45))})},
     {},
     10h,
     45min},
    {"one_minute_over_the_daily_maximum",
     {schicht(um(0, 6), um(0, 16, 46), VeylList{pause(um(0, 11), um(0, 11, 45))})},
     {A::tagesarbeitszeit},
     10h + 1min,
     45min},
    {"a_gap_between_two_shifts_is_a_break",
     {schicht(um(0, 6), um(0, 10)), schicht(um(0, 10, 30), um(0, 15))},
     {},
     8h + 30min,
     30min},
    // 28 March to 29 March 2026: the clocks go forward, the night has 7 hours.
    {"spring_night_counts_real_hours",
     {schicht(um(26, 22), um(26, 6))},
     {A::pausen, A::ohnePause},
     7h,
     0min},
};

INSTANTIATE_TEST_SUITE_P(Faelle, ArbeitszeitFallTest, ::testing::ValuesIn(kZeitFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DienstplanWarnungenTest, a_night_shift_warns_the_rest_to_the_next_day_and_overlaps_it)
{
    const WarnTag nacht = warnTag(um(0, 0), {schicht(um(0, 22), um(0, 6))});
    const WarnTag spaet = warnTag(um(1, 0), {schicht(um(1, 14), um(1, 20))});
    const std::vector<DienstplanWarnung> liste = warnungen(nacht, std::nullopt, spaet);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::ruhezeitNachher, A::pausen, A::ohnePause}));
    EXPECT_EQ(liste[0].ist, 8h);
    EXPECT_EQ(liste[0].soll, 11h);
    EXPECT_FALSE(liste[0].gesetzlich);
    EXPECT_EQ(liste[0].zeitpunkt, um(1, 14));

    const WarnTag frueh = warnTag(um(1, 0), {schicht(um(1, 5), um(1, 9))});
    const std::vector<DienstplanWarnung> ueber = warnungen(nacht, std::nullopt, frueh);
    ASSERT_EQ(artenVon(ueber), std::vector<A>({A::pausen, A::ohnePause, A::schichtUeberschneidetNachbartag}));
    EXPECT_EQ(ueber[2].schicht, 0);
    EXPECT_EQ(ueber[2].nachbartag, um(1, 0));

    // The day after sees the same from its side.
    const std::vector<DienstplanWarnung> vonDanach = warnungen(spaet, nacht);
    ASSERT_EQ(artenVon(vonDanach), std::vector<A>({A::ruhezeitVorher}));
    EXPECT_EQ(vonDanach[0].zeitpunkt, um(1, 6));
}

TEST(DienstplanWarnungenTest, rest_across_the_clock_change_counts_real_hours)
{
    // Duty ends 22:00 on 28 March; the clocks go forward that night, so 08:00
    // is nine real hours later.
    const WarnTag vortag = warnTag(um(26, 0), {schicht(um(26, 14), um(26, 22))});
    const WarnTag tag = warnTag(um(27, 0), {schicht(um(27, 8), um(27, 12))});
    const std::vector<DienstplanWarnung> liste = warnungen(tag, vortag);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::ruhezeitVorher}));
    EXPECT_EQ(liste[0].ist, 9h);
}

TEST(DienstplanWarnungenTest, tenant_limits_carry_the_statutory_value_where_they_differ)
{
    const WorkingTimeLimits grenzen = WorkingTimeLimits::statutory()
                                          .withValue(WorkingTimeLimit::minRest, 10h)
                                          .withValue(WorkingTimeLimit::firstBreakAfter, 5h);
    const WarnTag vortag = warnTag(um(0, 0), {schicht(um(0, 14), um(0, 22))});
    const WarnTag tag = warnTag(um(1, 0), {schicht(um(1, 7, 30), um(1, 13))});
    const std::vector<DienstplanWarnung> liste = warnungen(tag, vortag, std::nullopt, grenzen);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::ruhezeitVorher, A::pausen}));
    EXPECT_EQ(liste[0].ist, 9h + 30min);
    EXPECT_EQ(liste[0].soll, 10h);
    EXPECT_EQ(liste[0].gesetzlich, 11h);
    // Only the tenant asks for a break after 5 h 30 min: the statutory one is zero.
    EXPECT_EQ(liste[1].soll, 30min);
    EXPECT_EQ(liste[1].gesetzlich, 0min);
    EXPECT_EQ(liste[1].arbeitszeit, 5h + 30min);
}

TEST(DienstplanWarnungenTest, overlapping_shifts_name_their_places_in_the_stored_list)
{
    VeylMap ausfall = schicht(um(0, 5), um(0, 6));
    ausfall.insert(QStringLiteral("isCancelled"), true);
    const WarnTag tag = warnTag(um(0, 0), {ausfall, schicht(um(0, 8), um(0, 12)), schicht(um(0, 11), um(0, 13))});
    const std::vector<DienstplanWarnung> liste = warnungen(tag);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::schichtenUeberschneiden}));
    EXPECT_EQ(liste[0].schicht, 1);
    EXPECT_EQ(liste[0].zweiteSchicht, 2);
}

TEST(DienstplanWarnungenTest, runs_against_the_shifts_of_three_days)
{
    const WarnTag vortag = warnTag(um(0, 0), {schicht(um(0, 22), um(0, 6))});
    const WarnTag tag = warnTag(um(1, 0), {schicht(um(1, 6, 30), um(1, 14))});
    const QList<TrainRun> fahrten{
        fahrt("r3", "300", um(1, 18), um(1, 19), "u1"),
        fahrt("r2", "200", um(1, 13), um(1, 15), "d1"),
        fahrt("r1", "100", um(1, 2), um(1, 4), "u1"),
        fahrt("fremd", "900", um(1, 18), um(1, 19), "u2"),
        fahrt("abgesagt", "800", um(1, 18), um(1, 19), "u1"),
        fahrt("gestern", "700", um(0, 18), um(0, 19), "u1"),
        fahrt("verkehrt", "600", um(1, 20), um(1, 20), "u1"),
    };
    QList<TrainRun> mitAbsage = fahrten;
    mitAbsage[4].status = dispatch::TrainRunStatus::cancelled;
    const std::vector<DienstplanWarnung> liste = warnungen(tag, vortag, std::nullopt,
                                                           WorkingTimeLimits::statutory(), mitAbsage);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::ruhezeitVorher, A::pausen, A::ohnePause,
                                               A::zugfahrtAusserhalbSchicht, A::zugfahrtOhneSchicht}));
    EXPECT_EQ(liste[3].zug, QStringLiteral("200"));
    EXPECT_EQ(liste[3].fahrzeit->start, um(1, 13));
    EXPECT_EQ(liste[4].zug, QStringLiteral("300"));
}

TEST(DienstplanWarnungenTest, an_absent_day_warns_only_of_its_runs)
{
    const WarnTag krank = warnTag(um(0, 0), {schicht(um(0, 6), um(0, 20))}, "krank");
    const WarnTag vortag = warnTag(um(-1, 0), {schicht(um(-1, 14), um(-1, 23))});
    const std::vector<DienstplanWarnung> liste = warnungen(
        krank, vortag, std::nullopt, WorkingTimeLimits::statutory(), {fahrt("r", "4711", um(0, 8), um(0, 9), "u1")});
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::zugfahrtTrotzAbwesenheit}));
    EXPECT_EQ(liste[0].text, QStringLiteral("Krank"));
}

TEST(DienstplanWarnungenTest, overlapping_runs_warn_unless_both_are_driven_by_the_person)
{
    const WarnTag tag = warnTag(um(0, 0), {schicht(um(0, 6), um(0, 12), VeylList{pause(um(0, 9), um(0, 9, 30))})});
    const QList<TrainRun> beideSelbst{fahrt("a", "1", um(0, 7), um(0, 9), "u1"),
                                      fahrt("b", "2", um(0, 8), um(0, 10), "u1")};
    EXPECT_TRUE(warnungen(tag, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), beideSelbst).empty());

    const QList<TrainRun> alsKastelor{fahrt("a", "1", um(0, 7), um(0, 9), "u1"),
                                      fahrt("b", "2", um(0, 8), um(0, 10), "u9", "u1"),
                                      fahrt("c", "3", um(0, 10), um(0, 11), "u1")};
    const std::vector<DienstplanWarnung> liste =
        warnungen(tag, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), alsKastelor);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::zugfahrtenUeberschneiden}));
    EXPECT_EQ(liste[0].zug, QStringLiteral("1"));
    EXPECT_EQ(liste[0].zweiterZug, QStringLiteral("2"));
}

TEST(DienstplanWarnungenTest, deficiencies_and_conflicts_of_own_runs_once_each)
{
    const WarnTag tag = warnTag(um(0, 0), {schicht(um(0, 6), um(0, 12), VeylList{pause(um(0, 9), um(0, 9, 30))})});
    const std::vector<EinsatzMangel> maengel{{EinsatzMangelArt::keineFreigabe, 0, QStringLiteral("Nordbahn")},
                                             {EinsatzMangelArt::freigabenUnbekannt, 0, QStringLiteral("x")},
                                             {EinsatzMangelArt::gesperrt, 1, QStringLiteral("Suedbahn")},
                                             {EinsatzMangelArt::schichtTrotzAbwesenheit, 2, QStringLiteral("Frei")}};
    const auto konflikt = [](const char* id, const char* fahrtId, const char* typ) {
        dispatch::ConflictRecord record;
        record.id = QString::fromLatin1(id);
        record.trainRunId = QString::fromLatin1(fahrtId);
        record.type = QString::fromLatin1(typ);
        return record;
    };
    DienstplanWarnungZusatz zusatz;
    zusatz.konflikte = {konflikt("k1", "eigen", "double_booking_driver"),
                        konflikt("k1", "eigen", "double_booking_driver"),
                        konflikt("k2", "eigen", "qualification_deadline"),
                        konflikt("k3", "kastelor", "double_booking_driver"),
                        konflikt("k4", "eigen", "transition_time_short")};
    const QList<TrainRun> fahrten{fahrt("eigen", "4711", um(0, 7), um(0, 8), "u1"),
                                  fahrt("kastelor", "4712", um(0, 10), um(0, 11), "u9", "d1")};
    const std::vector<DienstplanWarnung> liste =
        dienstplanWarnungen(fahrten, tag, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), kIch, maengel, zusatz);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::evuOhneFreigabe, A::evuGesperrt, A::schichtTrotzAbwesenheit,
                                               A::zugfahrtKonflikt, A::zugfahrtKonflikt}));
    EXPECT_EQ(liste[1].schicht, 1);
    EXPECT_EQ(liste[1].text, QStringLiteral("Suedbahn"));
    EXPECT_EQ(liste[3].konflikt->id, QStringLiteral("k1"));
    EXPECT_EQ(liste[3].zug, QStringLiteral("4711"));
    EXPECT_EQ(liste[4].konflikt->id, QStringLiteral("k4"));
}

TEST(DienstplanWarnungenTest, qualification_as_kastelor_or_as_driver)
{
    personnel_file::TrainDriver akte;
    akte.id = QStringLiteral("d1");
    akte.firebaseUserId = QStringLiteral("u1");
    akte.licenseValidUntil = um(-30, 0);
    akte.medicalFitnessUntil = DateTime::local(2030, 1, 1);
    DienstplanWarnungZusatz zusatz;
    zusatz.qualifikation = staff::EinsatzQualiGrund::aus({akte});
    zusatz.stichtag = um(0, 0);

    VeylMap mitOrt = schicht(um(0, 6), um(0, 12), VeylList{pause(um(0, 9), um(0, 9, 30))});
    mitOrt.insert(QStringLiteral("locationName"), "Bremen");
    const WarnTag kastelor = warnTag(um(0, 0), {mitOrt});
    EXPECT_TRUE(warnungen(kastelor, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), {}, zusatz).empty());

    VeylMap mitFahrt = mitOrt;
    mitFahrt.insert(QStringLiteral("trainRuns"), VeylList{VeylMap{{QStringLiteral("trainNumber"), "4711"}}});
    const WarnTag lokfuehrer = warnTag(um(0, 0), {mitFahrt});
    const std::vector<DienstplanWarnung> liste =
        warnungen(lokfuehrer, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), {}, zusatz);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::qualifikation}));
    EXPECT_EQ(liste[0].qualifikation->kind, staff::AssignmentHintKind::deadlineExpired);
    EXPECT_EQ(liste[0].zeitpunkt, um(0, 0));

    // An absence checks no qualification.
    const WarnTag frei = warnTag(um(0, 0), {mitFahrt}, "frei");
    EXPECT_TRUE(warnungen(frei, std::nullopt, std::nullopt, WorkingTimeLimits::statutory(), {}, zusatz).empty());
}

TEST(DienstplanWarnungenTest, the_explanation_follows_the_first_warning_of_each_group)
{
    const auto w = [](A art) {
        DienstplanWarnung warnung;
        warnung.art = art;
        return warnung;
    };
    EXPECT_EQ(erklaerungBei({w(A::pausen), w(A::ruhezeitVorher), w(A::ohnePause)}), QSet<int>({0, 1}));
    EXPECT_EQ(gruppe(A::zugfahrtenUeberschneiden), DienstplanWarnungGruppe::ueberschneidung);
    EXPECT_EQ(gruppe(A::schichtTrotzAbwesenheit), DienstplanWarnungGruppe::abwesenheit);
}

} // namespace
} // namespace veyl::roster_admin::dienstplan_warnungen_test
