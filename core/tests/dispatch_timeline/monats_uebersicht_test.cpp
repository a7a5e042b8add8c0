#include "dispatch_timeline/monats_uebersicht.h"

#include "day_document/day_data.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "working_time/working_time_limits.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch_timeline;
using veyl::day_document::DayData;
using veyl::day_document::DayStatus;
using veyl::day_document::PauseEntry;
using veyl::day_document::ServiceType;
using veyl::day_document::ShiftSpecificData;
using veyl::day_document::TrainRunEntry;

namespace veyl::dispatch_timeline {
// Readable figures when a comparison fails.
void PrintTo(const RcMonatsUebersicht& f, std::ostream* os)
{
    *os << "geplant " << f.geplantStunden << " erfasst " << f.erfasstStunden << " schichten " << f.schichten
        << " diensttage " << f.diensttage << " zugfahrten " << f.zugfahrten << " ausfaelle " << f.ausfaelle
        << " krank " << f.krankTage << " urlaub " << f.urlaubTage << " frei " << f.freiTage << " verfuegbar "
        << f.verfuegbarTage << " nacht " << f.nachtdienste << " wochenende " << f.wochenendDienste << " kurzeRuhe "
        << f.kurzeRuhezeiten << " konflikte " << f.konflikte << " unbestaetigt " << f.unbestaetigteTage
        << " mindestRuhe(s) " << std::chrono::duration_cast<std::chrono::seconds>(f.mindestRuhezeit).count();
}
} // namespace veyl::dispatch_timeline

namespace monats_uebersicht_test {
namespace {

using veyl::testing::PrintTo;

std::optional<DateTime> t(const char* text)
{
    if (!text)
        return std::nullopt;
    return DateTime::tryParse(QString::fromLatin1(text)).value();
}

ShiftSpecificData schicht(const char* planStart, const char* planEnde, const char* istStart = nullptr,
                          const char* istEnde = nullptr)
{
    ShiftSpecificData s;
    s.scheduleStartTime = t(planStart);
    s.scheduleEndTime = t(planEnde);
    s.startTime = t(istStart);
    s.endTime = t(istEnde);
    return s;
}

TrainRunEntry fahrtEintrag(const char* zug, const char* abfahrt = nullptr)
{
    TrainRunEntry run;
    run.trainNumber = QString::fromLatin1(zug);
    run.departureTime = t(abfahrt);
    return run;
}

VeylValue tagDokument(std::vector<ShiftSpecificData> shifts, DayStatus status = DayStatus::none,
                      bool bestaetigt = false)
{
    DayData day(DayData::Args{.dayStatus = status, .initialShifts = std::move(shifts), .isConfirmed = bestaetigt});
    return VeylValue(day.toJson());
}

dispatch::TrainRun geplanteFahrt(const char* id, const char* fahrer, const char* zug, const char* ab,
                                 const char* an, dispatch::TrainRunStatus status = dispatch::TrainRunStatus::approved)
{
    dispatch::TrainRun run;
    run.id = QString::fromLatin1(id);
    run.driverId = QString::fromLatin1(fahrer);
    run.trainNumber = QString::fromLatin1(zug);
    run.scheduledDeparture = *t(ab);
    run.scheduledArrival = *t(an);
    run.status = status;
    return run;
}

const QSet<QString> kIds{QStringLiteral("u1"), QStringLiteral("drv1")};
const QDate kMaerz(2025, 3, 15);

RcMonatsUebersicht rechne(const QMap<QString, VeylValue>& docs, const QList<dispatch::TrainRun>& runs = {},
                          const working_time::WorkingTimeLimits& grenzen = working_time::WorkingTimeLimits::statutory(),
                          const std::optional<VeylMap>& vortag = std::nullopt)
{
    return RcMonatsUebersicht::berechnen({}, kIds, runs, grenzen, kMaerz, docs, vortag);
}

// --- one shift on a duty day ------------------------------------------------

struct SchichtFall {
    const char* name;
    const char* dayKey;
    ShiftSpecificData shift;
    RcMonatsUebersicht erwartet;
};

ShiftSpecificData mitPause(ShiftSpecificData s, const char* von, const char* bis)
{
    s.pauseEntries.push_back(PauseEntry{.startTime = t(von), .endTime = t(bis)});
    return s;
}

ShiftSpecificData mitFahrten(ShiftSpecificData s, std::vector<TrainRunEntry> runs)
{
    s.trainRuns = std::move(runs);
    return s;
}

ShiftSpecificData abgesagt(ShiftSpecificData s)
{
    s.isCancelled = true;
    return s;
}

const SchichtFall kSchichtFaelle[] = {
    {"22 to 01 has 120 night minutes and is no night shift", "20250305",
     schicht("2025-03-05T22:00:00", "2025-03-06T01:00:00"),
     {.geplantStunden = 3, .schichten = 1, .diensttage = 1, .unbestaetigteTage = 1}},
    {"22 to 01:01 is a night shift", "20250305", schicht("2025-03-05T22:00:00", "2025-03-06T01:01:00"),
     {.geplantStunden = 181 / 60.0, .schichten = 1, .diensttage = 1, .nachtdienste = 1, .unbestaetigteTage = 1}},
    {"20 to 04 on one date ends the next day", "20250305", schicht("2025-03-05T20:00:00", "2025-03-05T04:00:00"),
     {.geplantStunden = 8, .schichten = 1, .diensttage = 1, .nachtdienste = 1, .unbestaetigteTage = 1}},
    {"end before start across the spring clock change is 7 hours", "20250329",
     schicht("2025-03-29T22:00:00", "2025-03-29T06:00:00"),
     {.geplantStunden = 7, .schichten = 1, .diensttage = 1, .nachtdienste = 1, .wochenendDienste = 1,
      .unbestaetigteTage = 1}},
    {"end before start drops the end's seconds", "20250305", schicht("2025-03-05T22:00:00", "2025-03-05T02:00:59"),
     {.geplantStunden = 4, .schichten = 1, .diensttage = 1, .nachtdienste = 1, .unbestaetigteTage = 1}},
    {"actual hours lose the recorded pauses", "20250305",
     mitPause(schicht("2025-03-05T08:00:00", "2025-03-05T16:00:00", "2025-03-05T08:00:00", "2025-03-05T17:00:00"),
              "2025-03-05T12:00:00", "2025-03-05T12:45:00"),
     {.geplantStunden = 8, .erfasstStunden = 8.25, .schichten = 1, .diensttage = 1, .unbestaetigteTage = 1}},
    {"pauses longer than the actual span give 0 not a negative share", "20250305",
     mitPause(schicht(nullptr, nullptr, "2025-03-05T08:00:00", "2025-03-05T09:00:00"), "2025-03-05T08:00:00",
              "2025-03-05T11:00:00"),
     {.schichten = 1, .diensttage = 1, .unbestaetigteTage = 1}},
    {"the actual span decides the night", "20250305",
     schicht("2025-03-05T18:00:00", "2025-03-05T23:00:00", "2025-03-05T22:00:00", "2025-03-06T02:00:00"),
     {.geplantStunden = 5, .erfasstStunden = 4, .schichten = 1, .diensttage = 1, .nachtdienste = 1,
      .unbestaetigteTage = 1}},
    {"a Saturday start is a weekend shift", "20250308", schicht("2025-03-08T08:00:00", "2025-03-08T12:00:00"),
     {.geplantStunden = 4, .schichten = 1, .diensttage = 1, .wochenendDienste = 1, .unbestaetigteTage = 1}},
    {"runs without times make a counted shift without hours", "20250308",
     mitFahrten(schicht(nullptr, nullptr), {fahrtEintrag("4711")}),
     {.schichten = 1, .diensttage = 1, .zugfahrten = 1, .unbestaetigteTage = 1}},
    {"a shift without times or runs is ignored", "20250305", schicht(nullptr, nullptr), {}},
    {"a cancelled only shift is a loss and no duty day", "20250305",
     abgesagt(schicht("2025-03-05T08:00:00", "2025-03-05T16:00:00")), {.ausfaelle = 1}},
};

class MonatsUebersichtSchicht : public ::testing::TestWithParam<SchichtFall> {};

TEST_P(MonatsUebersichtSchicht, counts_the_figures_of_one_shift)
{
    const SchichtFall& fall = GetParam();
    const RcMonatsUebersicht figures =
        rechne({{QString::fromLatin1(fall.dayKey), tagDokument({fall.shift})}});
    EXPECT_EQ(figures, fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(cases, MonatsUebersichtSchicht, ::testing::ValuesIn(kSchichtFaelle),
                         veyl::testing::RowName());

TEST(MonatsUebersichtTag, confirmed_duty_day_is_not_unconfirmed_and_a_cancelled_shift_beside_a_counted_one_is_a_loss)
{
    const RcMonatsUebersicht figures = rechne(
        {{QStringLiteral("20250305"),
          tagDokument({schicht("2025-03-05T06:00:00", "2025-03-05T10:00:00"),
                       abgesagt(schicht("2025-03-05T12:00:00", "2025-03-05T16:00:00"))},
                      DayStatus::none, true)}});
    EXPECT_EQ(figures, (RcMonatsUebersicht{.geplantStunden = 4, .schichten = 1, .diensttage = 1, .ausfaelle = 1}));
}

// --- day statuses -------------------------------------------------------------

struct StatusFall {
    const char* name;
    DayStatus status;
    int schichtenImDokument;
    RcMonatsUebersicht erwartet;
};

const StatusFall kStatusFaelle[] = {
    {"frei", DayStatus::frei, 1, {.freiTage = 1}},
    {"wunschfrei", DayStatus::wunschfrei, 0, {.freiTage = 1}},
    {"urlaub", DayStatus::urlaub, 0, {.urlaubTage = 1}},
    {"krank", DayStatus::krank, 1, {.krankTage = 1}},
    {"verfuegbar with times adds only the day", DayStatus::verfuegbar, 2, {.verfuegbarTage = 1}},
    {"storniert with two shifts is two losses", DayStatus::storniert, 2, {.ausfaelle = 2}},
    {"storniert without shifts is one loss", DayStatus::storniert, 0, {.ausfaelle = 1}},
};

class MonatsUebersichtStatus : public ::testing::TestWithParam<StatusFall> {};

TEST_P(MonatsUebersichtStatus, counts_the_day_by_its_status)
{
    const StatusFall& fall = GetParam();
    std::vector<ShiftSpecificData> shifts;
    for (int i = 0; i < fall.schichtenImDokument; ++i) {
        ShiftSpecificData s = schicht("2025-03-08T22:00:00", "2025-03-09T06:00:00");
        s.trainRuns.push_back(fahrtEintrag("4711"));
        shifts.push_back(s);
    }
    EXPECT_EQ(rechne({{QStringLiteral("20250308"), tagDokument(shifts, fall.status)}}), fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(cases, MonatsUebersichtStatus, ::testing::ValuesIn(kStatusFaelle), veyl::testing::RowName());

// --- train runs and conflicts -----------------------------------------------------

struct FahrtFall {
    const char* name;
    // Reported runs of the duty day 5 March.
    std::vector<TrainRunEntry> gemeldet;
    QList<dispatch::TrainRun> geplant;
    int zugfahrten;
    int konflikte;
};

using dispatch::TrainRunStatus;

const FahrtFall kFahrtFaelle[] = {
    {"planned and reported on the same day count once",
     {fahrtEintrag(" 4711 ")},
     {geplanteFahrt("r1", "u1", "4711", "2025-03-05T08:00:00", "2025-03-05T09:00:00")},
     1,
     0},
    {"the same train on two days counts twice",
     {fahrtEintrag("4711")},
     {geplanteFahrt("r1", "drv1", "4711", "2025-03-06T08:00:00", "2025-03-06T09:00:00")},
     2,
     0},
    {"a reported run is keyed to its own departure day",
     {fahrtEintrag("4711", "2025-03-06T00:30:00")},
     {geplanteFahrt("r1", "u1", "4711", "2025-03-06T00:30:00", "2025-03-06T02:00:00")},
     1,
     0},
    {"a cancelled planned run is no run but its conflicts count",
     {},
     {geplanteFahrt("r1", "u1", "4711", "2025-03-06T08:00:00", "2025-03-06T07:00:00", TrainRunStatus::cancelled)},
     0,
     1},
    {"draft and requested runs count",
     {},
     {geplanteFahrt("r1", "u1", "1", "2025-03-06T08:00:00", "2025-03-06T09:00:00", TrainRunStatus::draft),
      geplanteFahrt("r2", "u1", "2", "2025-03-07T08:00:00", "2025-03-07T09:00:00", TrainRunStatus::requested)},
     2,
     0},
    {"a planned run without train number counts, a reported one does not",
     {fahrtEintrag("  ")},
     {geplanteFahrt("r1", "u1", "", "2025-03-06T08:00:00", "2025-03-06T09:00:00")},
     1,
     0},
    {"a reported run of service type ausfall does not count",
     {fahrtEintrag("4711"), [] {
          TrainRunEntry run = fahrtEintrag("4712");
          run.serviceType = ServiceType::ausfall;
          return run;
      }()},
     {},
     1,
     0},
    {"other drivers' runs and next month's runs are not counted but feed the check",
     {},
     {geplanteFahrt("r1", "u2", "1", "2025-03-06T08:00:00", "2025-03-06T07:00:00"),
      geplanteFahrt("r2", "u1", "2", "2025-04-01T08:00:00", "2025-04-01T07:00:00")},
     0,
     0},
    {"every record of an own run counts",
     {},
     {geplanteFahrt("r1", "u1", "1", "2025-03-06T08:00:00", "2025-03-06T07:00:00"),
      geplanteFahrt("r2", "u1", "2", "2025-03-07T08:00:00", "2025-03-07T07:00:00")},
     2,
     2},
};

class MonatsUebersichtFahrten : public ::testing::TestWithParam<FahrtFall> {};

TEST_P(MonatsUebersichtFahrten, counts_distinct_runs_and_own_conflicts)
{
    const FahrtFall& fall = GetParam();
    QMap<QString, VeylValue> docs;
    if (!fall.gemeldet.empty())
        docs.insert(QStringLiteral("20250305"),
                    tagDokument({mitFahrten(schicht("2025-03-05T06:00:00", "2025-03-05T14:00:00"), fall.gemeldet)}));
    const RcMonatsUebersicht figures = rechne(docs, fall.geplant);
    EXPECT_EQ(figures.zugfahrten, fall.zugfahrten);
    EXPECT_EQ(figures.konflikte, fall.konflikte);
}

INSTANTIATE_TEST_SUITE_P(cases, MonatsUebersichtFahrten, ::testing::ValuesIn(kFahrtFaelle),
                         veyl::testing::RowName());

// --- rest between working days ------------------------------------------------------

struct RuheFall {
    const char* name;
    // Day key to (start, end) of one shift; status none unless verfuegbar.
    std::vector<std::tuple<const char*, const char*, const char*, DayStatus>> tage;
    // The previous month's last day: (start, end) or none.
    const char* vortagStart;
    const char* vortagEnde;
    int mindestStunden;
    int kurzeRuhezeiten;
};

const RuheFall kRuheFaelle[] = {
    {"a short rest from the previous month counts in this one",
     {{"20250301", "2025-03-01T06:00:00", "2025-03-01T14:00:00", DayStatus::none}},
     "2025-02-28T14:00:00",
     "2025-02-28T22:00:00",
     11,
     1},
    {"ten hours are short against eleven",
     {{"20250305", "2025-03-05T12:00:00", "2025-03-05T20:00:00", DayStatus::none},
      {"20250306", "2025-03-06T06:00:00", "2025-03-06T14:00:00", DayStatus::none}},
     nullptr,
     nullptr,
     11,
     1},
    {"ten hours are enough against a company rule of ten",
     {{"20250305", "2025-03-05T12:00:00", "2025-03-05T20:00:00", DayStatus::none},
      {"20250306", "2025-03-06T06:00:00", "2025-03-06T14:00:00", DayStatus::none}},
     nullptr,
     nullptr,
     10,
     0},
    {"an overlap into the next day is no short rest",
     {{"20250305", "2025-03-05T20:00:00", "2025-03-05T08:00:00", DayStatus::none},
      {"20250306", "2025-03-06T06:00:00", "2025-03-06T14:00:00", DayStatus::none}},
     nullptr,
     nullptr,
     11,
     0},
    {"an available day with times takes part in the rest check",
     {{"20250305", "2025-03-05T12:00:00", "2025-03-05T22:00:00", DayStatus::verfuegbar},
      {"20250306", "2025-03-06T06:00:00", "2025-03-06T14:00:00", DayStatus::none}},
     nullptr,
     nullptr,
     11,
     1},
    {"a day between breaks the chain",
     {{"20250305", "2025-03-05T12:00:00", "2025-03-05T23:00:00", DayStatus::none},
      {"20250307", "2025-03-07T06:00:00", "2025-03-07T14:00:00", DayStatus::none}},
     nullptr,
     nullptr,
     11,
     0},
};

class MonatsUebersichtRuhe : public ::testing::TestWithParam<RuheFall> {};

TEST_P(MonatsUebersichtRuhe, counts_short_rests_against_the_tenant_minimum)
{
    const RuheFall& fall = GetParam();
    QMap<QString, VeylValue> docs;
    for (const auto& [key, start, ende, status] : fall.tage)
        docs.insert(QString::fromLatin1(key), tagDokument({schicht(start, ende)}, status));
    std::optional<VeylMap> vortag;
    if (fall.vortagStart)
        vortag = tagDokument({schicht(fall.vortagStart, fall.vortagEnde)}).toMap();
    const auto grenzen = working_time::WorkingTimeLimits::statutory().withValue(
        working_time::WorkingTimeLimit::minRest, std::chrono::hours(fall.mindestStunden));
    const RcMonatsUebersicht figures = rechne(docs, {}, grenzen, vortag);
    EXPECT_EQ(figures.kurzeRuhezeiten, fall.kurzeRuhezeiten);
    EXPECT_EQ(figures.mindestRuhezeit, Duration(std::chrono::hours(fall.mindestStunden)));
    EXPECT_EQ(figures.mindestRuhezeitEigen(), fall.mindestStunden != 11);
}

INSTANTIATE_TEST_SUITE_P(cases, MonatsUebersichtRuhe, ::testing::ValuesIn(kRuheFaelle), veyl::testing::RowName());

// --- unusable input ---------------------------------------------------------------

TEST(MonatsUebersichtEingabe, day_keys_must_be_real_dates_of_the_month)
{
    EXPECT_EQ(MonatsZahlen::tagAus(QStringLiteral("20250305")), QDate(2025, 3, 5));
    EXPECT_EQ(MonatsZahlen::tagAus(QStringLiteral("20240229")), QDate(2024, 2, 29));
    for (const char* key : {"20250230", "20250229", "2025-3-5", "2025-035", "2025030a", "+2025030", "202503051", ""})
        EXPECT_EQ(MonatsZahlen::tagAus(QString::fromLatin1(key)), std::nullopt) << key;
}

TEST(MonatsUebersichtEingabe, skips_keys_and_documents_that_do_not_read_and_counts_the_rest)
{
    const VeylValue duty = tagDokument({schicht("2025-03-05T08:00:00", "2025-03-05T12:00:00")});
    const VeylMap kaputt{{QStringLiteral("isConfirmed"), QStringLiteral("ja")}};
    const RcMonatsUebersicht figures = rechne({
        {QStringLiteral("20250305"), duty},
        {QStringLiteral("20250230"), duty},
        {QStringLiteral("2025-3-06"), duty},
        {QStringLiteral("20250405"), duty},
        {QStringLiteral("20250306"), VeylValue(QStringLiteral("kein Tag"))},
        {QStringLiteral("20250307"), VeylValue(kaputt)},
    });
    EXPECT_EQ(figures, (RcMonatsUebersicht{.geplantStunden = 4, .schichten = 1, .diensttage = 1,
                                           .unbestaetigteTage = 1}));
}

TEST(MonatsUebersichtEingabe, an_unreadable_previous_day_is_an_empty_day)
{
    const VeylMap kaputt{{QStringLiteral("isConfirmed"), QStringLiteral("ja")}};
    const RcMonatsUebersicht figures =
        rechne({{QStringLiteral("20250301"), tagDokument({schicht("2025-03-01T06:00:00", "2025-03-01T14:00:00")})}},
               {}, working_time::WorkingTimeLimits::statutory(), kaputt);
    EXPECT_EQ(figures.kurzeRuhezeiten, 0);
}

TEST(MonatsUebersichtSpanne, an_end_before_the_start_is_the_next_local_calendar_day)
{
    const auto stunden = [](std::optional<DateTime> a, std::optional<DateTime> b) {
        return MonatsZahlen::spanne(a, b).value().stunden();
    };
    EXPECT_EQ(stunden(t("2025-03-05T22:00:00"), t("2025-03-05T06:00:00")), 8);
    // Spring and autumn clock changes: 7 and 9 hours, also for values in UTC.
    EXPECT_EQ(stunden(t("2025-03-29T22:00:00"), t("2025-03-29T06:00:00")), 7);
    EXPECT_EQ(stunden(t("2025-10-25T22:00:00"), t("2025-10-25T06:00:00")), 9);
    EXPECT_EQ(stunden(t("2025-03-29T21:00:00Z"), t("2025-03-29T05:00:00Z")), 7);
    // Equal times stay a span of no length; a missing time gives none.
    EXPECT_EQ(stunden(t("2025-03-05T08:00:00"), t("2025-03-05T08:00:00")), 0);
    EXPECT_EQ(MonatsZahlen::spanne(t("2025-03-05T08:00:00"), std::nullopt), std::nullopt);
}

TEST(MonatsUebersichtNacht, sums_whole_minutes_per_nightly_window)
{
    const auto n = [](const char* a, const char* b) { return MonatsZahlen::nachtMinuten(*t(a), *t(b)); };
    EXPECT_EQ(n("2025-03-05T22:00:00", "2025-03-06T01:00:00"), 120);
    EXPECT_EQ(n("2025-03-05T20:00:00", "2025-03-06T04:00:00"), 300);
    // An early morning shift lies in the window that began the evening before.
    EXPECT_EQ(n("2025-03-06T04:00:00", "2025-03-06T08:00:00"), 120);
    // Two nights: 05:00–06:00, then 23:00–06:00.
    EXPECT_EQ(n("2025-03-05T05:00:00", "2025-03-06T07:00:00"), 60 + 420);
    EXPECT_EQ(n("2025-03-05T08:00:00", "2025-03-05T16:00:00"), 0);
    // Spring clock change: 23:00 to 06:00 is six real hours.
    EXPECT_EQ(n("2025-03-29T22:00:00", "2025-03-30T06:00:00"), 360);
}

} // namespace
} // namespace monats_uebersicht_test
