#include "features/roster_day/monatsstatistik_karte.h"
#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "roster_day_rules/hour_figures.h"
#include "time_off/time_off.h"

#include "roster_vm_fixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace veyl::roster_day {
namespace {

using day_document::DayStatus;
using day_document::TravelData;
using day_document::TravelType;
using legacy::roster::DienstplanViewModel;
using veyl::roster::NachweisMonat;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

// The payroll month the card's view model gets; none until a test sets one.
class FesteMonatsrechnung : public veyl::roster::MonatsrechnungQuelle {
public:
    std::optional<NachweisMonat> monat;
    int aufrufe = 0;

    QCoro::Task<std::optional<NachweisMonat>> laden(QDate) override
    {
        ++aufrufe;
        std::optional<NachweisMonat> copy = monat;
        co_return copy;
    }
};

NachweisMonat nachweis()
{
    NachweisMonat month;
    month.hasPersonnelRecord = true;
    month.monatsSoll = 160;
    month.arbeitsStunden = 162 + 5.0 / 60;
    month.saldo = 0;
    month.standEnde = 12.5;
    month.aufschlagStd = 1.5;
    month.nacht = 3;
    month.sonntag = 8;
    return month;
}

class MonatsstatistikKarteTest : public fakes::RosterVmWidgetTest {
protected:
    DienstplanViewModel& oeffne(int year, int month, int day)
    {
        DienstplanViewModel::Umgebung umgebung;
        umgebung.clock = time.clock();
        umgebung.timers = time.timers();
        umgebung.preferences = &device;
        umgebung.anwendungsZustand = false;
        vm = std::make_unique<DienstplanViewModel>(*auth, umgebung, legacy::roster::tagesregeln(quelle));
        bearbeitung = std::make_unique<legacy::roster::DienstplanTagesbearbeitung>(*vm);
        runTask(vm->initialize(vm->getPageIndexForDate(DateTime::local(year, month, day))));
        // The month's days load in the background; the figures settle after.
        runTask(vm->loadMonthData(DateTime::local(year, month, day)));
        EXPECT_TRUE(waitUntil([&] { return vm->monatLadeGesamt == 0 && !vm->isCalculatingMonth; }));
        return *vm;
    }
    MonatsstatistikKarte& karte()
    {
        if (!m_karte) {
            m_karte = new MonatsstatistikKarte(*vm, &window);
            window.resize(420, 900);
            m_karte->resize(420, 900);
            window.show();
        }
        return *m_karte;
    }
    void seedBooking(const char* id, DateTime date, double hours, time_off::TimeAccountReason reason,
                     const char* note = "", bool cancelled = false)
    {
        store.seedAll(QStringLiteral("tenants/t1/overtime_entries"),
                      {{QString::fromLatin1(id),
                        VeylMap{{QStringLiteral("userId"), "u1"},
                                {QStringLiteral("date"), date},
                                {QStringLiteral("hours"), hours},
                                {QStringLiteral("reason"), time_off::code(reason)},
                                {QStringLiteral("note"), note},
                                {QStringLiteral("storniert"), cancelled}}}});
    }

    std::shared_ptr<FesteMonatsrechnung> quelle = std::make_shared<FesteMonatsrechnung>();
    MonatsstatistikKarte* m_karte = nullptr;
};

TEST(MonatsstatistikFormate, decimal_hours_with_and_without_sign)
{
    struct Fall {
        double hours;
        bool sign;
        const char* text;
    };
    for (const Fall& f : {Fall{12.5, false, "12,50 h"}, Fall{0, true, "+0,00 h"}, Fall{-3.25, true, "-3,25 h"},
                          Fall{7.005, true, "+7,01 h"}, Fall{-0.001, true, "+0,00 h"}, Fall{1.0 / 3, false, "0,33 h"}})
        EXPECT_EQ(dezimalStundenText(f.hours, f.sign), QString::fromUtf8(f.text)) << f.hours;
    EXPECT_EQ(zeitkontoGrundText(time_off::TimeAccountReason::payout), QStringLiteral("Auszahlung"));
    EXPECT_EQ(zeitkontoGrundText(time_off::TimeAccountReason::timeOff), QStringLiteral("Freizeitausgleich"));
    EXPECT_EQ(zeitkontoGrundText(time_off::TimeAccountReason::correction), QStringLiteral("Korrektur"));
}

TEST_F(MonatsstatistikKarteTest, the_shown_days_work_time_and_a_status_day_reading_zero)
{
    seedDay("20250303", VeylMap{{QStringLiteral("shifts"),
                                 VeylList{fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0),
                                                             DateTime::local(2025, 3, 3, 13, 5))}}});
    oeffne(2025, 3, 3);
    day_document::DayData* day = vm->currentData();
    ASSERT_NE(day, nullptr);
    day->shifts[0].startTime = DateTime::local(2025, 3, 3, 6, 0);
    day->shifts[0].endTime = DateTime::local(2025, 3, 3, 13, 5);
    vm->notifyListeners();
    EXPECT_EQ(karte().wert(QStringLiteral("Geplant")), QStringLiteral("7h 05"));
    EXPECT_EQ(karte().wert(QStringLiteral("ARBEITSZEIT HEUTE")), QStringLiteral("7h 05"));

    day->dayStatus = DayStatus::krank;
    vm->notifyListeners();
    EXPECT_EQ(karte().wert(QStringLiteral("ARBEITSZEIT HEUTE")), QStringLiteral("0h 00"));
    EXPECT_EQ(karte().wert(QStringLiteral("Geplant")), QStringLiteral("0h 00"));
}

TEST_F(MonatsstatistikKarteTest, without_a_payroll_month_only_the_local_rows_and_no_zero_rows)
{
    oeffne(2025, 3, 3);
    for (const char* row : {"Soll-Stunden", "Aufstockung (Mindestabnahme)", "Nachtstunden", "Sonntags-/Feiertagsstunden",
                            "Saldo des Monats", "Zeitkonto (Stand)", "Sonderstunden (o. Mindestabn.)",
                            "Reisezeit im Monat"})
        EXPECT_FALSE(karte().wert(QString::fromUtf8(row))) << row;
    EXPECT_EQ(karte().wert(QStringLiteral("Ist-Stunden (Haben)")), QStringLiteral("00:00"));
    // The three travel rows are always there.
    for (const char* row : {"↳ Gastfahrt", "↳ Anreise", "↳ Abreise"})
        EXPECT_EQ(karte().wert(QString::fromUtf8(row)), QStringLiteral("0h 00")) << row;
    EXPECT_FALSE(karte().hinweisText());
}

TEST_F(MonatsstatistikKarteTest, the_payroll_rows_with_a_usable_month_and_the_refresh_recomputing_it)
{
    quelle->monat = nachweis();
    oeffne(2025, 3, 3);
    MonatsstatistikKarte& card = karte();
    EXPECT_EQ(card.wert(QStringLiteral("Soll-Stunden")), QStringLiteral("160:00"));
    EXPECT_EQ(card.wert(QStringLiteral("Ist-Stunden (Haben)")), QStringLiteral("162:05"));
    EXPECT_EQ(card.wert(QStringLiteral("Saldo des Monats")), QStringLiteral("+00:00"));
    EXPECT_EQ(card.wert(QStringLiteral("Zeitkonto (Stand)")), QStringLiteral("+12:30"));
    EXPECT_EQ(card.wert(QStringLiteral("Aufstockung (Mindestabnahme)")), QStringLiteral("01:30"));
    EXPECT_EQ(card.wert(QStringLiteral("Nachtstunden")), QStringLiteral("03:00"));
    EXPECT_EQ(card.wert(QStringLiteral("Sonntags-/Feiertagsstunden")), QStringLiteral("08:00"));
    EXPECT_FALSE(card.wert(QStringLiteral("Sonderstunden (o. Mindestabn.)")));

    // The month is current; the button computes it again all the same.
    NachweisMonat changed = nachweis();
    changed.monatsSoll = -4;
    changed.rows.push_back({QDate(2025, 3, 3), 2.5, true});
    quelle->monat = changed;
    const int before = quelle->aufrufe;
    QAbstractButton* refresh = card.findChild<QAbstractButton*>(QStringLiteral("monatsstatistikNeu"));
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    ASSERT_TRUE(waitUntil([&] { return quelle->aufrufe > before && !vm->isCalculatingMonth; }));
    EXPECT_EQ(card.wert(QStringLiteral("Soll-Stunden")), QStringLiteral("00:00"));
    EXPECT_EQ(card.wert(QStringLiteral("Sonderstunden (o. Mindestabn.)")), QStringLiteral("02:30"));

    // A month that cannot be computed any more drops the payroll rows.
    quelle->monat.reset();
    refresh->click();
    ASSERT_TRUE(waitUntil([&] { return !card.wert(QStringLiteral("Soll-Stunden")); }));
    EXPECT_TRUE(card.wert(QStringLiteral("Ist-Stunden (Haben)")));
}

TEST_F(MonatsstatistikKarteTest, travel_of_the_day_over_midnight_and_without_end)
{
    oeffne(2025, 3, 3);
    day_document::DayData* day = vm->currentData();
    ASSERT_NE(day, nullptr);
    ASSERT_FALSE(day->shifts.empty());
    TravelData gast;
    gast.type = TravelType::gastfahrt;
    gast.startTime = DateTime::local(2025, 3, 3, 23, 30);
    gast.endTime = DateTime::local(2025, 3, 3, 0, 30);
    day->shifts[0].travelBefore = gast;
    TravelData anreise;
    anreise.type = TravelType::anreise;
    anreise.startTime = DateTime::local(2025, 3, 3, 15, 0);
    day->shifts[0].travelAfter = anreise;
    vm->reisezeitStunden = 12.5;
    vm->notifyListeners();
    EXPECT_EQ(karte().wert(QStringLiteral("↳ Gastfahrt")), QStringLiteral("1h 00"));
    EXPECT_EQ(karte().wert(QStringLiteral("↳ Anreise")), QStringLiteral("0h 00"));
    EXPECT_EQ(karte().wert(QStringLiteral("↳ Abreise")), QStringLiteral("0h 00"));
    EXPECT_EQ(karte().wert(QStringLiteral("Reisezeit im Monat")), QStringLiteral("12,50 h"));
}

TEST_F(MonatsstatistikKarteTest, bookings_in_order_with_a_cancelled_one_struck_and_left_out)
{
    seedBooking("b1", DateTime::local(2025, 2, 10), -3.25, time_off::TimeAccountReason::correction, "Nachtrag");
    seedBooking("b2", DateTime::local(2025, 3, 1), 5, time_off::TimeAccountReason::payout, "", true);
    seedBooking("b3", DateTime::local(2025, 3, 2), 3.25, time_off::TimeAccountReason::timeOff);
    oeffne(2025, 3, 3);
    MonatsstatistikKarte& card = karte();
    EXPECT_EQ(card.wert(QStringLiteral("Zeitkonto-Buchungen (bis Monatsende)")), QStringLiteral("+0,00 h"));
    const QList<MonatsstatistikKarte::Buchungszeile> lines = card.buchungen();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].links, QStringLiteral("10.02.2025  Korrektur - Nachtrag"));
    EXPECT_EQ(lines[0].rechts, QStringLiteral("-3,25 h"));
    EXPECT_FALSE(lines[0].gestrichen);
    EXPECT_EQ(lines[1].links, QStringLiteral("01.03.2025  Auszahlung"));
    EXPECT_EQ(lines[1].rechts, QStringLiteral("+5,00 h"));
    EXPECT_TRUE(lines[1].gestrichen);
    EXPECT_EQ(lines[2].links, QStringLiteral("02.03.2025  Freizeitausgleich"));

    // The section starts closed and stays open across a rebuild.
    EXPECT_FALSE(card.zeitkontoAbschnitt()->offen());
    card.zeitkontoAbschnitt()->setOffen(true);
    vm->notifyListeners();
    EXPECT_TRUE(card.zeitkontoAbschnitt()->offen());
    QLabel* struck = nullptr;
    for (QLabel* label : card.zeitkontoAbschnitt()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("01.03.2025  Auszahlung"))
            struck = label;
    ASSERT_NE(struck, nullptr);
    EXPECT_TRUE(struck->font().strikeOut());
}

TEST_F(MonatsstatistikKarteTest, no_bookings_read_none_with_a_zero_sum)
{
    oeffne(2025, 3, 3);
    MonatsstatistikKarte& card = karte();
    EXPECT_TRUE(card.buchungen().isEmpty());
    EXPECT_EQ(card.wert(QStringLiteral("Zeitkonto-Buchungen (bis Monatsende)")), QStringLiteral("+0,00 h"));
    bool none = false;
    for (QLabel* label : card.zeitkontoAbschnitt()->findChildren<QLabel*>())
        none = none || label->text() == QStringLiteral("Keine Buchungen.");
    EXPECT_TRUE(none);
}

TEST_F(MonatsstatistikKarteTest, day_counts_with_sunday_and_holiday_details)
{
    oeffne(2025, 3, 3);
    vm->diensttage = 18;
    vm->urlaubstage = 2;
    vm->sonntagsdienste = {DateTime::local(2026, 6, 7), DateTime::local(2026, 6, 14)};
    vm->feiertagsdienste = {DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 2)};
    vm->notifyListeners();
    MonatsstatistikKarte& card = karte();
    EXPECT_FALSE(card.tageAbschnitt()->offen());
    EXPECT_EQ(card.wert(QStringLiteral("Diensttage")), QStringLiteral("18"));
    EXPECT_EQ(card.wert(QStringLiteral("Urlaubstage")), QStringLiteral("2"));
    EXPECT_EQ(card.wert(QStringLiteral("Sonntagsdienste (ohne Bereitschaft)")), QStringLiteral("2"));
    EXPECT_EQ(card.detail(QStringLiteral("Sonntagsdienste (ohne Bereitschaft)")), QStringLiteral("07.06., 14.06."));
    EXPECT_EQ(card.wert(QStringLiteral("Feiertagsdienste")), QStringLiteral("2"));
    EXPECT_EQ(card.detail(QStringLiteral("Feiertagsdienste")), QStringLiteral("01.05. Tag der Arbeit, 02.05."));
    EXPECT_TRUE(card.detail(QStringLiteral("Kranktage")).isEmpty());
    EXPECT_EQ(card.farbe(QStringLiteral("Kranktage")), farben::rot);
}

TEST_F(MonatsstatistikKarteTest, the_progress_note_while_days_load_or_the_month_is_recomputed)
{
    oeffne(2025, 3, 3);
    vm->monatLadeGesamt = 30;
    vm->monatLadeFertig = 12;
    vm->notifyListeners();
    MonatsstatistikKarte& card = karte();
    EXPECT_EQ(card.hinweisText(),
              QStringLiteral("Tage werden geladen (12 von 30 Tagen) – die Summen sind noch unvollständig."));
    ASSERT_TRUE(card.hinweisAnteil());
    EXPECT_DOUBLE_EQ(*card.hinweisAnteil(), 0.4);

    vm->monatLadeGesamt = 0;
    vm->monatLadeFertig = 0;
    vm->isCalculatingMonth = true;
    vm->notifyListeners();
    EXPECT_EQ(card.hinweisText(), QStringLiteral("Monatssummen werden neu gerechnet …"));
    EXPECT_FALSE(card.hinweisAnteil());

    vm->isCalculatingMonth = false;
    vm->notifyListeners();
    EXPECT_FALSE(card.hinweisText());
}

TEST_F(MonatsstatistikKarteTest, pictures_light_and_dark)
{
    seedBooking("b1", DateTime::local(2025, 2, 10), -3.25, time_off::TimeAccountReason::correction, "Nachtrag");
    seedBooking("b2", DateTime::local(2025, 3, 1), 5, time_off::TimeAccountReason::payout, "", true);
    quelle->monat = nachweis();
    seedPlannedDay();
    oeffne(2025, 3, 3);
    vm->feiertagsdienste = {DateTime::local(2025, 5, 1)};
    vm->monatLadeGesamt = 30;
    vm->monatLadeFertig = 12;
    vm->notifyListeners();
    MonatsstatistikKarte& card = karte();
    card.zeitkontoAbschnitt()->setOffen(true);
    card.tageAbschnitt()->setOffen(true);
    card.adjustSize();
    savePicture(&card, QStringLiteral("roster_day_month_stats_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&card, QStringLiteral("roster_day_month_stats_dark.png"));
}

} // namespace
} // namespace veyl::roster_day
