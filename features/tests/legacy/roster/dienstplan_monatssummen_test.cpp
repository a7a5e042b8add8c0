#include "legacy/roster/dienstplan_monatssummen.h"
#include "legacy/roster/tagesbericht_rechnung.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"

#include "latch.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace veyl::roster {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::runTask;

DateTime at(int mo, int d, int h, int mi = 0)
{
    return DateTime::local(2025, mo, d, h, mi);
}

DayData workedDay(int mo, int d, int fromHour, int toHour, bool special = false)
{
    ShiftSpecificData s;
    s.clientName = QStringLiteral("Kunde");
    s.startTime = at(mo, d, fromHour);
    s.endTime = at(mo, d, toHour);
    s.isSonderstunden = special;
    DayData day;
    day.shifts = {s};
    return day;
}

// A payroll source whose loads wait, each for its own latch.
class WaitingSource : public MonatsrechnungQuelle {
public:
    std::vector<std::unique_ptr<Latch>> latches;
    std::vector<std::optional<NachweisMonat>> answers;
    bool fail = false;
    int loads = 0;

    QCoro::Task<std::optional<NachweisMonat>> laden(QDate) override
    {
        const std::size_t index = std::size_t(loads++);
        if (index < latches.size())
            co_await LatchWait{latches[index].get()};
        if (fail)
            throw std::runtime_error("Abrechnung nicht erreichbar");
        co_return index < answers.size() ? answers[index] : std::nullopt;
    }
};

class FakeMonat : public DienstplanMonatKontext {
public:
    QDate shown{2025, 3, 10};
    std::map<QDate, DayData> days;
    WorkTimePolicy policy;
    std::vector<time_off::TimeAccountEntry> bookings;
    MonatsrechnungQuelle* quelle = nullptr;
    mutable int countReads = 0;
    int notifications = 0;

    QDate shownDate() const override { return shown; }
    std::vector<std::pair<QDate, const DayData*>> loadedDays() const override
    {
        ++countReads;
        std::vector<std::pair<QDate, const DayData*>> out;
        for (const auto& [date, day] : days)
            out.emplace_back(date, &day);
        return out;
    }
    WorkTimePolicy workTimePolicy() const override { return policy; }
    std::vector<time_off::TimeAccountEntry> zeitkontoBuchungen() const override { return bookings; }
    void notifyListeners() override { ++notifications; }
    MonatsrechnungQuelle* monatsrechnung() override { return quelle; }
};

NachweisMonat payroll()
{
    NachweisMonat m;
    m.hasPersonnelRecord = true;
    m.monatsSoll = 160;
    m.arbeitsStunden = 152.5;
    m.saldo = -2.5;
    m.standEnde = 10;
    m.automatischAusgezahlt = 10;
    m.aufschlagStd = 1.25;
    m.nacht = 3;
    m.bereitschaftNacht = 0.5;
    m.sonntag = 8;
    m.feiertag = 4;
    m.bereitschaftSonntag = 1;
    m.bereitschaftFeiertag = 0.75;
    m.rows = {{QDate(2025, 3, 3), 8, false}, {QDate(2025, 3, 4), 4.5, true}, {QDate(2025, 3, 5), 2, true}};
    return m;
}

TEST(DienstplanMonatssummenTest, roster_count_of_the_loaded_days)
{
    FakeMonat kontext;
    kontext.days[QDate(2025, 3, 3)] = workedDay(3, 3, 6, 14);
    kontext.days[QDate(2025, 3, 4)] = workedDay(3, 4, 6, 10, true);
    kontext.days[QDate(2025, 3, 5)] = DayData();
    kontext.days[QDate(2025, 3, 5)].dayStatus = DayStatus::urlaub;
    kontext.days[QDate(2025, 4, 1)] = workedDay(4, 1, 6, 14);
    kontext.bookings = {{.date = at(3, 1, 0), .hours = -1.25}};
    DienstplanMonatssummen summen(kontext);

    runTask(summen.calculateAndCacheMonthlySummary(true));
    EXPECT_EQ(summen.istStundenText, QStringLiteral("08:00"));
    EXPECT_EQ(summen.sonderstundenText, QStringLiteral("04:00"));
    EXPECT_DOUBLE_EQ(summen.istStunden, 12);
    EXPECT_EQ(summen.diensttage, 2);
    EXPECT_EQ(summen.urlaubstage, 1);
    EXPECT_DOUBLE_EQ(summen.zeitkontoStand, -1.25);
    EXPECT_FALSE(summen.isCalculatingMonth);
    EXPECT_FALSE(summen.monatsNachweis) << "no payroll source";
}

TEST(DienstplanMonatssummenTest, a_month_counted_once_until_asked_or_invalidated)
{
    FakeMonat kontext;
    DienstplanMonatssummen summen(kontext);
    runTask(summen.calculateAndCacheMonthlySummary());
    runTask(summen.calculateAndCacheMonthlySummary());
    EXPECT_EQ(kontext.countReads, 1) << "2025-3 is current";
    runTask(summen.calculateAndCacheMonthlySummary(true));
    EXPECT_EQ(kontext.countReads, 2);
    summen.invalidate();
    runTask(summen.calculateAndCacheMonthlySummary());
    EXPECT_EQ(kontext.countReads, 3);
    kontext.shown = QDate(2025, 4, 1);
    runTask(summen.calculateAndCacheMonthlySummary());
    EXPECT_EQ(kontext.countReads, 4);
}

TEST(DienstplanMonatssummenTest, payroll_figures_replace_the_roster_figures)
{
    FakeMonat kontext;
    kontext.days[QDate(2025, 3, 3)] = workedDay(3, 3, 6, 14);
    WaitingSource source;
    source.answers = {payroll()};
    kontext.quelle = &source;
    DienstplanMonatssummen summen(kontext);
    runTask(summen.calculateAndCacheMonthlySummary(true));
    ASSERT_TRUE(summen.monatsNachweis);
    EXPECT_EQ(summen.sollStundenText, QStringLiteral("160:00"));
    EXPECT_EQ(summen.istStundenText, QStringLiteral("152:30"));
    EXPECT_DOUBLE_EQ(summen.istStunden, 152.5);
    EXPECT_EQ(summen.sonderstundenText, QStringLiteral("06:30"));
    EXPECT_EQ(summen.monatsSaldoText, QStringLiteral("-02:30"));
    EXPECT_EQ(summen.zeitkontoStandText, QStringLiteral("+00:00"));
    EXPECT_EQ(summen.aufstockungText, QStringLiteral("01:15"));
    EXPECT_EQ(summen.nachtstundenText, QStringLiteral("03:30"));
    EXPECT_EQ(summen.sonnFeiertagsstundenText, QStringLiteral("13:45"));
}

TEST(DienstplanMonatssummenTest, which_payroll_months_are_used)
{
    struct Row {
        const char* name;
        void (*change)(NachweisMonat&);
        bool used;
    };
    const Row rows[] = {
        {"complete", [](NachweisMonat&) {}, true},
        {"month_without_roster_days",
         [](NachweisMonat& m) { m.warnungen = {QStringLiteral("Für diesen Monat wurden keine Dienstplan-Daten gefunden.")}; },
         true},
        {"unreadable_days",
         [](NachweisMonat& m) {
             m.warnungen = {QStringLiteral("Tagesdaten und Vormonate konnten nicht vollständig gelesen werden.")};
         },
         false},
        {"no_personnel_record", [](NachweisMonat& m) { m.hasPersonnelRecord = false; }, false},
    };
    for (const Row& row : rows) {
        FakeMonat kontext;
        WaitingSource source;
        NachweisMonat first = payroll();
        NachweisMonat second = payroll();
        row.change(second);
        source.answers = {first, second};
        kontext.quelle = &source;
        DienstplanMonatssummen summen(kontext);
        runTask(summen.calculateAndCacheMonthlySummary(true));
        ASSERT_TRUE(summen.monatsNachweis) << row.name;
        runTask(summen.calculateAndCacheMonthlySummary(true));
        EXPECT_EQ(summen.monatsNachweis.has_value(), row.used) << row.name;
    }
}

TEST(DienstplanMonatssummenTest, a_failing_payroll_load_keeps_the_roster_figures)
{
    FakeMonat kontext;
    kontext.days[QDate(2025, 3, 3)] = workedDay(3, 3, 6, 14);
    WaitingSource source;
    source.fail = true;
    kontext.quelle = &source;
    DienstplanMonatssummen summen(kontext);
    EXPECT_NO_THROW(runTask(summen.calculateAndCacheMonthlySummary(true)));
    EXPECT_EQ(summen.istStundenText, QStringLiteral("08:00"));
    EXPECT_FALSE(summen.monatsNachweis);

    KeineMonatsrechnung keine;
    kontext.quelle = &keine;
    runTask(summen.calculateAndCacheMonthlySummary(true));
    EXPECT_FALSE(summen.monatsNachweis);
}

TEST(DienstplanMonatssummenTest, only_the_latest_run_for_the_shown_month_applies)
{
    FakeMonat kontext;
    WaitingSource source;
    source.latches.push_back(std::make_unique<Latch>());
    source.latches.push_back(std::make_unique<Latch>());
    NachweisMonat older = payroll();
    older.monatsSoll = 100;
    source.answers = {older, payroll()};
    kontext.quelle = &source;
    DienstplanMonatssummen summen(kontext);

    auto first = summen.calculateAndCacheMonthlySummary(true);
    auto second = summen.calculateAndCacheMonthlySummary(true);
    source.latches[1]->release();
    runTask(std::move(second));
    source.latches[0]->release();
    runTask(std::move(first));
    EXPECT_EQ(summen.sollStundenText, QStringLiteral("160:00")) << "the older run's late answer is dropped";

    // A load whose month is no longer shown applies nothing.
    WaitingSource late;
    late.latches.push_back(std::make_unique<Latch>());
    late.answers = {older};
    kontext.quelle = &late;
    auto third = summen.calculateAndCacheMonthlySummary(true);
    kontext.shown = QDate(2025, 4, 2);
    late.latches[0]->release();
    runTask(std::move(third));
    EXPECT_EQ(summen.sollStundenText, QStringLiteral("160:00"));
}

TEST(DienstplanMonatssummenTest, a_load_that_outlives_the_figures_changes_nothing)
{
    FakeMonat kontext;
    WaitingSource source;
    source.latches.push_back(std::make_unique<Latch>());
    source.answers = {payroll()};
    kontext.quelle = &source;
    std::optional<QCoro::Task<void>> running;
    {
        DienstplanMonatssummen summen(kontext);
        running.emplace(summen.calculateAndCacheMonthlySummary(true));
    }
    const int notifications = kontext.notifications;
    source.latches[0]->release();
    runTask(std::move(*running));
    EXPECT_EQ(kontext.notifications, notifications);
}

TEST(DienstplanMonatssummenTest, duty_labels)
{
    FakeMonat kontext;
    DienstplanMonatssummen summen(kontext);
    summen.sonntagsdienste = {QDate(2025, 4, 6), QDate(2025, 4, 13)};
    summen.feiertagsdienste = {QDate(2025, 4, 21), QDate(2025, 4, 22)};
    EXPECT_EQ(summen.sonntagDienstLabel(), QStringLiteral("06.04., 13.04."));
    EXPECT_EQ(summen.feiertagDienstLabel(), QStringLiteral("21.04. Ostermontag, 22.04."));
}

TEST(TagesberichtRechnungTest, one_load_per_month)
{
    auto source = std::make_shared<WaitingSource>();
    source->latches.push_back(std::make_unique<Latch>());
    source->answers = {payroll(), std::nullopt};
    TagesberichtRechnung rechnung(source);
    auto first = rechnung.monat(QDate(2025, 3, 3));
    auto second = rechnung.monat(QDate(2025, 3, 31));
    EXPECT_EQ(source->loads, 1);
    source->latches[0]->release();
    const std::optional<NachweisMonat> erste = runTask(std::move(first));
    const std::optional<NachweisMonat> zweite = runTask(std::move(second));
    const std::optional<NachweisMonat> dritte = runTask(rechnung.monat(QDate(2025, 3, 15)));
    for (const std::optional<NachweisMonat>& antwort : {erste, zweite, dritte}) {
        ASSERT_TRUE(antwort);
        EXPECT_EQ(antwort->warnungen, payroll().warnungen) << "every caller gets the whole month, none a moved-out copy";
        EXPECT_EQ(antwort->rows.size(), payroll().rows.size());
        EXPECT_EQ(antwort->arbeitsStunden, 152.5);
    }
    EXPECT_EQ(source->loads, 1);
    EXPECT_FALSE(runTask(rechnung.monat(QDate(2025, 4, 1)))) << "April is a load of its own";
    EXPECT_EQ(source->loads, 2);
    EXPECT_FALSE(runTask(rechnung.monat(QDate(2025, 4, 2)))) << "none stays";
    EXPECT_EQ(source->loads, 2);
}

TEST(TagesberichtRechnungTest, unreadable_days_failures_and_the_time_limit_give_none)
{
    auto unreadable = std::make_shared<WaitingSource>();
    NachweisMonat month = payroll();
    month.warnungen = {QStringLiteral("Tagesdaten und Vormonate konnten nicht vollständig gelesen werden.")};
    unreadable->answers = {month};
    EXPECT_FALSE(runTask(TagesberichtRechnung(unreadable).monat(QDate(2025, 3, 1))));

    auto withoutRosterDays = std::make_shared<WaitingSource>();
    month.warnungen = {QStringLiteral("Für diesen Monat wurden keine Dienstplan-Daten gefunden.")};
    withoutRosterDays->answers = {month};
    EXPECT_TRUE(runTask(TagesberichtRechnung(withoutRosterDays).monat(QDate(2025, 3, 1))));

    auto failing = std::make_shared<WaitingSource>();
    failing->fail = true;
    EXPECT_FALSE(runTask(TagesberichtRechnung(failing).monat(QDate(2025, 3, 1))));

    EXPECT_FALSE(runTask(TagesberichtRechnung(nullptr).monat(QDate(2025, 3, 1))));

    auto slow = std::make_shared<WaitingSource>();
    slow->latches.push_back(std::make_unique<Latch>());
    slow->answers = {payroll()};
    TagesberichtRechnung rechnung(slow, std::chrono::milliseconds(20));
    EXPECT_FALSE(runTask(rechnung.monat(QDate(2025, 3, 1))));
    slow->latches[0]->release();
    EXPECT_FALSE(runTask(rechnung.monat(QDate(2025, 3, 9)))) << "a late answer changes nothing";
    EXPECT_EQ(slow->loads, 1);
}

TEST(TagesberichtRechnungTest, day_figures_from_the_month_rows_of_the_date_and_the_report_day)
{
    NachweisMonat m = payroll();
    NachweisMonat::Zeile nacht{QDate(2025, 3, 5), 6, false};
    nacht.aufschlagStd = 0.5;
    nacht.nacht = 4;
    nacht.bereitschaftNacht = 1;
    nacht.feiertag = 2;
    nacht.bereitschaftFeiertag = 0.25;
    nacht.sonntag = 1;
    nacht.bereitschaftSonntag = 0.5;
    nacht.vma = 14;
    m.rows.push_back(nacht);
    auto source = std::make_shared<WaitingSource>();
    source->answers = {m};
    TagesberichtRechnung rechnung(source);

    // Two shifts: 06:00–10:00 and a night 22:00–06:00 on the same date.
    DayData tag = workedDay(3, 5, 6, 10);
    tag.shifts[0].scheduleStartTime = at(3, 5, 6);
    tag.shifts[0].scheduleEndTime = at(3, 5, 10);
    ShiftSpecificData spaet;
    spaet.scheduleStartTime = DateTime::local(2025, 3, 5, 22);
    spaet.scheduleEndTime = DateTime::local(2025, 3, 5, 6);
    tag.shifts.push_back(spaet);
    const auto ganz = runTask(rechnung.kennzahlen(QDate(2025, 3, 5), tag, true));
    ASSERT_TRUE(ganz);
    EXPECT_DOUBLE_EQ(ganz->planStunden, 12) << "the night shift ends the next morning";
    EXPECT_DOUBLE_EQ(ganz->istStunden, 8) << "both rows of the date";
    EXPECT_DOUBLE_EQ(ganz->aufstockungsStunden, 0.5);
    EXPECT_DOUBLE_EQ(ganz->nachtStunden, 5);
    EXPECT_DOUBLE_EQ(ganz->sonntagsStunden, 1.5);
    EXPECT_DOUBLE_EQ(ganz->feiertagsStunden, 2.25);
    EXPECT_DOUBLE_EQ(ganz->verpflegung, 14);
    EXPECT_DOUBLE_EQ(ganz->istStundenMonat, 152.5);
    EXPECT_EQ(ganz->pausenBezahlt, std::optional<bool>(true));

    // A shift report plans only its shift; a day with a status plans nothing.
    DayData bericht = tag;
    bericht.shifts.erase(bericht.shifts.begin());
    const auto schicht = runTask(rechnung.kennzahlen(QDate(2025, 3, 5), tag, false, bericht));
    ASSERT_TRUE(schicht);
    EXPECT_DOUBLE_EQ(schicht->planStunden, 8);
    EXPECT_EQ(schicht->pausenBezahlt, std::optional<bool>(false));
    DayData urlaub = tag;
    urlaub.dayStatus = day_document::DayStatus::urlaub;
    EXPECT_DOUBLE_EQ(runTask(rechnung.kennzahlen(QDate(2025, 3, 5), urlaub, true))->planStunden, 0);
    EXPECT_EQ(source->loads, 1);

    // Without a month there are no figures.
    EXPECT_FALSE(runTask(TagesberichtRechnung(nullptr).kennzahlen(QDate(2025, 3, 5), tag, true)));
}

} // namespace
} // namespace veyl::roster
