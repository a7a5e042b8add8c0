#include "legacy/roster/bericht/zeitstrahl.h"

#include "day_document/day_status.h"
#include "day_document/shift_data.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::legacy::roster::bericht {
namespace zeitstrahl_test {

using day_document::DayStatus;
using day_document::PauseEntry;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;
using namespace std::chrono_literals;

// 5 March 2025, a Wednesday without clock change.
DateTime at(int day, int hour, int minute = 0) { return DateTime::local(2025, 3, day, hour, minute); }

ShiftSpecificData schicht(const DateTime& von, const DateTime& bis)
{
    ShiftSpecificData shift;
    shift.startTime = von;
    shift.endTime = bis;
    return shift;
}

TrainRunEntry fahrt(const char* zug, const DateTime& ab, const DateTime& an)
{
    TrainRunEntry run;
    run.trainNumber = QString::fromLatin1(zug);
    run.departureTime = ab;
    run.arrivalTime = an;
    return run;
}

std::vector<ZeitstrahlSegment> inSpur(const Zeitstrahl& z, ZeitstrahlSpur spur)
{
    std::vector<ZeitstrahlSegment> result;
    for (const ZeitstrahlSegment& s : z.segmente())
        if (s.spur == spur)
            result.push_back(s);
    return result;
}

// --- Colour key -------------------------------------------------------------------

TEST(Farbschluessel, colours_in_text_form)
{
    EXPECT_EQ(hex(Farbschluessel::pause), QStringLiteral("#BDBDBD"));
    EXPECT_EQ(hex(Farbschluessel::regeldienst), QStringLiteral("#000000"));
    EXPECT_EQ(argb(Farbschluessel::regeldienst), 0xFF000000u);
    EXPECT_EQ(hellHex(Farbschluessel::zugfahrt), std::nullopt);
    EXPECT_EQ(hellHex(Farbschluessel::schulung), QStringLiteral("#E8EAF6"));
    EXPECT_EQ(textForm(Farbschluessel::standzeit), QStringLiteral("Farbschluessel.standzeit"));
    EXPECT_EQ(textForm(ZeitstrahlSpur::pausen), QStringLiteral("ZeitstrahlSpur.pausen"));
    EXPECT_EQ(bezeichnung(ZeitstrahlSpur::pausen), QStringLiteral("Pausen / Standzeiten"));
    EXPECT_EQ(bezeichnung(Farbschluessel::frei), QStringLiteral("dienstfreie Zeit"));
}

TEST(Farbschluessel, only_service_kinds_other_than_regular_duty_have_a_tint)
{
    int getoent = 0;
    for (Farbschluessel key : alleFarbschluessel()) {
        // Regular duty is black and has no tint.
        const bool dienstart = key != Farbschluessel::regeldienst
                               && static_cast<int>(key) <= static_cast<int>(Farbschluessel::ausfall);
        EXPECT_EQ(hellArgb(key).has_value(), dienstart) << name(key).toStdString();
        getoent += hellArgb(key) ? 1 : 0;
    }
    EXPECT_EQ(getoent, 6);
    EXPECT_EQ(alleFarbschluessel().size(), 13u);
    EXPECT_EQ(alleFarbschluessel().back(), Farbschluessel::frei);
}

struct ServiceCase {
    const char* name;
    std::optional<ServiceType> type;
    const char* activity;
    DayStatus status;
    bool cancelled;
    Farbschluessel expected;
};

const ServiceCase kServiceCases[] = {
    {"plain_shift_is_regular_duty", std::nullopt, "Wagenuntersuchung", DayStatus::none, false, Farbschluessel::regeldienst},
    {"standby_word_in_any_case", std::nullopt, "BEREITSCHAFT Halle", DayStatus::none, false, Farbschluessel::bereitschaft},
    {"cancelled_day_wins", ServiceType::schulung, "", DayStatus::storniert, false, Farbschluessel::ausfall},
    {"cancelled_flag", ServiceType::planzug, "", DayStatus::none, true, Farbschluessel::ausfall},
    {"standby_type", ServiceType::bereitschaft, "", DayStatus::none, false, Farbschluessel::bereitschaft},
    {"training", ServiceType::schulung, "", DayStatus::none, false, Farbschluessel::schulung},
    {"class_training", ServiceType::baureihenschulung, "", DayStatus::none, false, Farbschluessel::schulung},
    {"simulator", ServiceType::simulator, "", DayStatus::none, false, Farbschluessel::simulator},
    {"waiting_for_train", ServiceType::wartenAufZug, "", DayStatus::none, false, Farbschluessel::wartezeit},
    {"passenger_ride", ServiceType::gastfahrtInnerhalb, "", DayStatus::none, false, Farbschluessel::gastfahrt},
    {"cancel_type", ServiceType::ausfall, "", DayStatus::none, false, Farbschluessel::ausfall},
    {"extra_train_is_regular", ServiceType::extra, "Bereitschaft", DayStatus::none, false, Farbschluessel::regeldienst},
    {"work_train_is_regular", ServiceType::arbeitszug, "", DayStatus::none, false, Farbschluessel::regeldienst},
};

class FarbschluesselFuerSchicht : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(FarbschluesselFuerSchicht, gives_the_service_kind)
{
    const ServiceCase& c = GetParam();
    ShiftSpecificData shift;
    shift.serviceType = c.type;
    shift.activity = QString::fromUtf8(c.activity);
    shift.isCancelled = c.cancelled;
    EXPECT_EQ(fuerSchicht(shift, c.status), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarbschluesselFuerSchicht, ::testing::ValuesIn(kServiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Segments ---------------------------------------------------------------------

TEST(Zeitstrahl, night_shift_anchors_a_run_after_midnight_to_the_next_day)
{
    ShiftSpecificData shift = schicht(at(5, 22), at(5, 6)); // 22:00 to 06:00, end entered on the first date
    shift.trainRuns = {fahrt(" 47111 ", at(5, 1, 30), at(5, 3))};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);

    const auto dienst = inSpur(z, ZeitstrahlSpur::dienst);
    ASSERT_EQ(dienst.size(), 1u);
    EXPECT_EQ(dienst[0].von, at(5, 22));
    EXPECT_EQ(dienst[0].bis, at(6, 6));
    EXPECT_EQ(dienst[0].text, QStringLiteral("Regeldienst"));
    const auto runs = inSpur(z, ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].von, at(6, 1, 30));
    EXPECT_EQ(runs[0].bis, at(6, 3));
    EXPECT_EQ(runs[0].text, QStringLiteral("47111"));
    EXPECT_EQ(runs[0].farbe, Farbschluessel::zugfahrt);
}

TEST(Zeitstrahl, a_run_over_midnight_lasts_two_hours_not_twenty_two_backwards)
{
    ShiftSpecificData shift = schicht(at(5, 20), at(6, 4));
    shift.trainRuns = {fahrt("1", at(5, 23), at(5, 1))};
    const auto runs = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].von, at(5, 23));
    EXPECT_EQ(runs[0].bis - runs[0].von, 2h);
}

TEST(Zeitstrahl, run_colours_texts_and_the_planned_arrival)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    TrainRunEntry gast = fahrt("  ", at(5, 7), at(5, 8));
    gast.serviceType = ServiceType::gastfahrtInnerhalb;
    TrainRunEntry aus = fahrt("", at(5, 9), at(5, 10));
    aus.serviceType = ServiceType::ausfall;
    TrainRunEntry geplant = fahrt("62", at(5, 11), at(5, 11));
    geplant.arrivalTime.reset();
    geplant.plannedArrivalTime = at(5, 12, 15);
    shift.trainRuns = {gast, aus, geplant};
    const auto runs = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].farbe, Farbschluessel::gastfahrt);
    EXPECT_EQ(runs[0].text, QStringLiteral("Gastfahrt"));
    EXPECT_EQ(runs[1].farbe, Farbschluessel::ausfall);
    EXPECT_EQ(runs[1].text, QString());
    EXPECT_EQ(runs[2].bis, at(5, 12, 15));
}

TEST(Zeitstrahl, holiday_and_sickness_show_only_travel)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    shift.trainRuns = {fahrt("1", at(5, 7), at(5, 8))};
    shift.pauseEntries = {PauseEntry{at(5, 10), at(5, 10, 30), {}}};
    shift.travelBefore = TravelData{.type = TravelType::anreise, .startTime = at(5, 4), .endTime = at(5, 5, 30),
                                    .fromLocation = QStringLiteral("Halle"), .toLocation = QStringLiteral("Erfurt")};
    for (DayStatus status : {DayStatus::urlaub, DayStatus::krank}) {
        const Zeitstrahl z = Zeitstrahl::schicht(shift, status);
        ASSERT_EQ(z.segmente().size(), 1u) << day_document::name(status).toStdString();
        EXPECT_EQ(z.segmente()[0].spur, ZeitstrahlSpur::reise);
        EXPECT_EQ(z.segmente()[0].text, QStringLiteral("Anreise Halle > Erfurt"));
    }
}

TEST(Zeitstrahl, cancelled_day_shows_the_duty_in_orange_without_contents)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    shift.trainRuns = {fahrt("1", at(5, 7), at(5, 8))};
    shift.waitingTimes = {WaitingEntry{QStringLiteral("Hbf"), at(5, 9), at(5, 9, 40), {}}};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::storniert);
    ASSERT_EQ(z.segmente().size(), 1u);
    EXPECT_EQ(z.segmente()[0].farbe, Farbschluessel::ausfall);
    EXPECT_EQ(z.segmente()[0].text, QStringLiteral("Ausfall"));
}

TEST(Zeitstrahl, equal_start_and_end_has_no_window_and_no_anchor)
{
    ShiftSpecificData shift = schicht(at(5, 22), at(5, 22));
    shift.trainRuns = {fahrt("1", at(5, 1, 30), at(5, 3))};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);
    ASSERT_EQ(z.segmente().size(), 1u);
    EXPECT_EQ(z.segmente()[0].spur, ZeitstrahlSpur::zugfahrten);
    EXPECT_EQ(z.segmente()[0].von, at(5, 1, 30));
}

TEST(Zeitstrahl, planned_times_stand_in_for_missing_actual_ones)
{
    ShiftSpecificData shift;
    shift.scheduleStartTime = at(5, 6);
    shift.scheduleEndTime = at(5, 14);
    shift.endTime = at(5, 15);
    const auto dienst = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::dienst);
    ASSERT_EQ(dienst.size(), 1u);
    EXPECT_EQ(dienst[0].von, at(5, 6));
    EXPECT_EQ(dienst[0].bis, at(5, 15));
}

TEST(Zeitstrahl, older_flat_pause_list_reads_pairs_and_ignores_an_odd_last_time)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    shift.pauseTimes = {at(5, 10), at(5, 10, 30), at(5, 12)};
    const auto pausen = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::pausen);
    ASSERT_EQ(pausen.size(), 1u);
    EXPECT_EQ(pausen[0].text, QStringLiteral("Pause"));
    EXPECT_EQ(pausen[0].bis, at(5, 10, 30));
}

TEST(Zeitstrahl, pause_entries_replace_the_flat_list_and_waiting_times_share_the_lane)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    shift.pauseTimes = {at(5, 8), at(5, 9)};
    shift.pauseEntries = {PauseEntry{at(5, 10), at(5, 10, 30), {}}, PauseEntry{at(5, 11), std::nullopt, {}}};
    shift.waitingTimes = {WaitingEntry{{}, at(5, 12), at(5, 12, 20), QStringLiteral("Signal")}};
    shift.outsideActivities = {WaitingEntry{{}, at(5, 13), at(5, 13, 30), QStringLiteral(" Bremsprobe ")}};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);
    const auto pausen = inSpur(z, ZeitstrahlSpur::pausen);
    ASSERT_EQ(pausen.size(), 2u);
    EXPECT_EQ(pausen[0].farbe, Farbschluessel::pause);
    EXPECT_EQ(pausen[0].von, at(5, 10));
    EXPECT_EQ(pausen[1].farbe, Farbschluessel::standzeit);
    EXPECT_EQ(pausen[1].text, QStringLiteral("Standzeit"));
    const auto taetigkeiten = inSpur(z, ZeitstrahlSpur::taetigkeiten);
    ASSERT_EQ(taetigkeiten.size(), 1u);
    EXPECT_EQ(taetigkeiten[0].text, QStringLiteral("Bremsprobe"));
    EXPECT_EQ(z.legende(), (std::vector<Farbschluessel>{Farbschluessel::regeldienst, Farbschluessel::taetigkeit,
                                                         Farbschluessel::pause, Farbschluessel::standzeit}));
    EXPECT_EQ(z.spuren(), (std::vector<ZeitstrahlSpur>{ZeitstrahlSpur::dienst, ZeitstrahlSpur::taetigkeiten,
                                                       ZeitstrahlSpur::pausen}));
}

TEST(Zeitstrahl, implausible_segments_are_dropped_and_the_rest_stays)
{
    ShiftSpecificData shift = schicht(at(10, 6), at(10, 14));
    shift.trainRuns = {
        fahrt("lang", at(10, 10), at(13, 11)),        // 73 hours
        fahrt("spaet", at(11, 14), at(11, 15)),       // ends 25 hours after the shift
        fahrt("gerade", at(11, 13), at(11, 14)),      // ends exactly 24 hours after
        fahrt("frueh", at(9, 5), at(9, 6)),           // starts 25 hours before
        fahrt("gut", at(10, 8), at(10, 9)),
    };
    const auto runs = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("gut"));
    EXPECT_EQ(runs[1].text, QStringLiteral("gerade"));
}

TEST(Zeitstrahl, without_a_window_only_the_length_limit_applies)
{
    ShiftSpecificData shift;
    shift.trainRuns = {fahrt("a", at(1, 6), at(4, 6)), fahrt("b", at(1, 6), at(4, 7))}; // 72 h and 73 h
    const auto runs = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("a"));
}

TEST(Zeitstrahl, equal_starts_are_ordered_by_lane_and_the_callers_list_is_not_kept)
{
    ShiftSpecificData shift = schicht(at(5, 6), at(5, 14));
    shift.pauseEntries = {PauseEntry{at(5, 6), at(5, 6, 30), {}}};
    shift.travelBefore = TravelData{.type = TravelType::anreise, .startTime = at(5, 6), .endTime = at(5, 7)};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);
    ASSERT_EQ(z.segmente().size(), 3u);
    EXPECT_EQ(z.segmente()[0].spur, ZeitstrahlSpur::reise);
    EXPECT_EQ(z.segmente()[1].spur, ZeitstrahlSpur::dienst);
    EXPECT_EQ(z.segmente()[2].spur, ZeitstrahlSpur::pausen);

    std::vector<ZeitstrahlSegment> liste{z.segmente()[2], z.segmente()[1]};
    const Zeitstrahl sortiert(liste);
    liste.clear();
    ASSERT_EQ(sortiert.segmente().size(), 2u);
    EXPECT_EQ(sortiert.segmente()[0].spur, ZeitstrahlSpur::dienst);
}

TEST(Zeitstrahl, travel_after_a_night_shift_moves_to_the_next_day)
{
    ShiftSpecificData shift = schicht(at(5, 22), at(6, 6));
    shift.travelAfter = TravelData{.type = TravelType::abreise, .startTime = at(5, 6, 30), .endTime = at(5, 8),
                                   .route = QStringLiteral(" Erfurt ")};
    shift.travelBefore = TravelData{.type = TravelType::gastfahrt, .startTime = at(5, 20), .endTime = std::nullopt};
    const auto reisen = inSpur(Zeitstrahl::schicht(shift, DayStatus::none), ZeitstrahlSpur::reise);
    ASSERT_EQ(reisen.size(), 1u);
    EXPECT_EQ(reisen[0].von, at(6, 6, 30));
    EXPECT_EQ(reisen[0].bis, at(6, 8));
    EXPECT_EQ(reisen[0].text, QStringLiteral("Abreise Erfurt"));
}

TEST(Zeitstrahl, segment_text_form_names_lane_key_and_text)
{
    const ZeitstrahlSegment s{ZeitstrahlSpur::pausen, Farbschluessel::pause, at(5, 10), at(5, 10, 30),
                              QStringLiteral("Pause")};
    const QString text = s.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ZeitstrahlSegment(pausen, pause, "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"Pause\")"))) << text.toStdString();
}

// --- Axis ---------------------------------------------------------------------------

TEST(ZeitstrahlAchse, cuts_down_to_the_hour_and_rounds_the_end_up)
{
    const Zeitstrahl z({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, at(5, 6, 20), at(5, 14), {}}});
    EXPECT_EQ(z.achseVon(), at(5, 6));
    EXPECT_EQ(z.achseBis(), at(5, 14));
    EXPECT_EQ(z.stunden(), 8);
    EXPECT_EQ(z.achsenMinuten(), 480);
    const std::vector<DateTime> marken = z.stundenMarken();
    ASSERT_EQ(marken.size(), 9u);
    EXPECT_EQ(marken.front(), at(5, 6));
    EXPECT_EQ(marken.back(), at(5, 14));
    EXPECT_EQ(z.minutenAb(at(5, 6, 20)), 20);
    EXPECT_EQ(z.minutenAb(at(5, 5, 59)), -1);

    const Zeitstrahl spaeter({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, at(5, 6, 20), at(5, 14, 1), {}}});
    EXPECT_EQ(spaeter.achseBis(), at(5, 15));
}

TEST(ZeitstrahlAchse, a_segment_on_the_full_hour_still_has_one_hour)
{
    const Zeitstrahl z({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, at(5, 6), at(5, 6, 0), {}}});
    EXPECT_EQ(z.stunden(), 1);
}

TEST(ZeitstrahlAchse, empty_timeline_has_no_axis)
{
    const Zeitstrahl z;
    EXPECT_TRUE(z.leer());
    EXPECT_TRUE(z.legende().empty());
    EXPECT_THROW(z.beginn(), StateError);
    EXPECT_THROW(z.stundenMarken(), StateError);
}

// --- Clock changes (Berlin: 30 March and 26 October 2025) ------------------------------

TEST(ZeitstrahlUhrumstellung, spring_night_keeps_its_clock_times_and_has_seven_real_hours)
{
    ShiftSpecificData shift = schicht(DateTime::local(2025, 3, 29, 22), DateTime::local(2025, 3, 29, 6));
    shift.trainRuns = {fahrt("1", DateTime::local(2025, 3, 29, 1, 30), DateTime::local(2025, 3, 29, 4))};
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);
    const auto dienst = inSpur(z, ZeitstrahlSpur::dienst);
    ASSERT_EQ(dienst.size(), 1u);
    EXPECT_EQ(dienst[0].bis.toLocal().hour(), 6);
    EXPECT_EQ(dienst[0].bis - dienst[0].von, 7h);
    const auto runs = inSpur(z, ZeitstrahlSpur::zugfahrten);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].von, DateTime::local(2025, 3, 30, 1, 30));
    EXPECT_EQ(runs[0].bis.toLocal().hour(), 4); // 01:30 to 04:00 on the clock, 90 real minutes
    EXPECT_EQ(runs[0].bis - runs[0].von, 90min);
    EXPECT_EQ(z.stunden(), 7);
    std::vector<int> stunden;
    for (const DateTime& mark : z.stundenMarken())
        stunden.push_back(mark.toLocal().hour());
    EXPECT_EQ(stunden, (std::vector<int>{22, 23, 0, 1, 3, 4, 5, 6}));
}

TEST(ZeitstrahlUhrumstellung, autumn_night_has_nine_real_hours)
{
    ShiftSpecificData shift = schicht(DateTime::local(2025, 10, 25, 22), DateTime::local(2025, 10, 25, 6));
    const Zeitstrahl z = Zeitstrahl::schicht(shift, DayStatus::none);
    ASSERT_EQ(z.segmente().size(), 1u);
    EXPECT_EQ(z.segmente()[0].bis - z.segmente()[0].von, 9h);
    EXPECT_EQ(z.stunden(), 9);
    EXPECT_EQ(z.stundenMarken().back().toLocal().hour(), 6);
}

TEST(ZeitstrahlUhrumstellung, axis_start_in_the_repeated_hour_keeps_that_hour)
{
    // 02:40 of summer time, the first of the two 02:00 hours.
    const DateTime erste = DateTime::utc(2025, 10, 26, 0, 40).toLocal();
    const Zeitstrahl z({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, erste, erste + 15min, {}}});
    EXPECT_EQ(z.achseVon(), DateTime::utc(2025, 10, 26, 0, 0).toLocal());
    EXPECT_EQ(z.stunden(), 1);
}

} // namespace zeitstrahl_test
} // namespace veyl::legacy::roster::bericht
