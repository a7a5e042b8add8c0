// The week and month overview: the calendar rows, what a cell and a week
// card show of a day, the papers' range, and the overview driven offscreen
// over the real view model on a fixed clock (3 March 2025, 09:00).
#include "legacy/roster/wochenuebersicht.h"

#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/dienstplan_page.h"
#include "legacy/roster/roster_pager.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "errors/errors.h"

#include "../../roster_day/roster_vm_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace wochenuebersicht_test {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 3, day, hour, minute);
}

ShiftSpecificData schicht(const char* customer, const char* place, std::optional<DateTime> start,
                          std::optional<DateTime> end, const char* activity = "")
{
    ShiftSpecificData shift;
    shift.clientName.setText(QString::fromUtf8(customer));
    shift.locationName.setText(QString::fromUtf8(place));
    shift.activity.setText(QString::fromUtf8(activity));
    shift.scheduleStartTime = start;
    shift.scheduleEndTime = end;
    return shift;
}

DayData tagMit(DayStatus status, std::vector<ShiftSpecificData> shifts, const char* hotel = "")
{
    DayData day;
    day.dayStatus = status;
    day.shifts = std::move(shifts);
    if (day.shifts.empty())
        day.shifts.emplace_back();
    day.hotelName.setText(QString::fromUtf8(hotel));
    return day;
}

TEST(WochenuebersichtRegelnTest, a_month_has_the_rows_of_its_weeks_and_no_row_of_the_next_month)
{
    const struct {
        QDate month;
        QDate firstMonday;
        int rows;
    } cases[] = {
        {QDate(2027, 2, 1), QDate(2027, 2, 1), 4},   // 28 days from a Monday
        {QDate(2021, 2, 1), QDate(2021, 2, 1), 4},   // the same in another year
        {QDate(2024, 2, 1), QDate(2024, 1, 29), 5},  // a leap-year February from a Thursday
        {QDate(2025, 3, 1), QDate(2025, 2, 24), 6},  // 31 days from a Saturday
        {QDate(2025, 8, 1), QDate(2025, 7, 28), 5},  // ends on Sunday 31 August
        {QDate(2025, 9, 1), QDate(2025, 9, 1), 5},   // starts on a Monday
    };
    for (const auto& c : cases) {
        const QList<QDate> rows = kalenderZeilen(c.month);
        ASSERT_EQ(rows.size(), c.rows) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rows.first(), c.firstMonday) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rows.last().month(), c.month.month()) << c.month.toString(Qt::ISODate).toStdString();
    }
    // August 2025 ends with the row of Sunday the 31st.
    EXPECT_EQ(kalenderZeilen(QDate(2025, 8, 1)).last().addDays(6), QDate(2025, 8, 31));
}

TEST(WochenuebersichtRegelnTest, titles_and_the_papers_range)
{
    EXPECT_EQ(wochenTitel(QDate(2025, 3, 5)), QStringLiteral("Woche vom 03.03. - 09.03.2025"));
    EXPECT_EQ(wochenTitel(QDate(2025, 12, 31)), QStringLiteral("Woche vom 29.12. - 04.01.2026"));
    EXPECT_EQ(monatsTitel(QDate(2025, 3, 1)), QStringLiteral("März 2025"));

    const struct {
        QDate month;
        QDate selected;
        const char* key;
    } cases[] = {
        {QDate(2025, 3, 1), QDate(2025, 3, 5), "20250222-20250414"},
        {QDate(2025, 3, 1), QDate(2025, 3, 12), "20250222-20250414"},
        {QDate(2025, 3, 1), QDate(2025, 4, 10), "20250222-20250417"},
        {QDate(2025, 4, 1), QDate(2025, 3, 5), "20250226-20250514"},
        {QDate(2025, 12, 1), QDate(2025, 12, 31), "20251124-20260114"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(papierBereich(c.month, c.selected).schluessel, QString::fromLatin1(c.key)) << c.key;
}

TEST(WochenuebersichtRegelnTest, what_a_cell_and_a_week_card_show_of_a_day)
{
    const QColor green(0x4C, 0xAF, 0x50), orange(0xFF, 0x98, 0x00);
    const struct {
        const char* name;
        DayData day;
        const char* zeit;
        const char* haupt;
        const char* zweite;
        const char* status;
        std::optional<QColor> zellFarbe;
        const char* karteZeit;
        const char* karteOrt;
        std::optional<QColor> akzent;
    } cases[] = {
        {"two shifts of customer X", tagMit(DayStatus::none, {schicht("X", "Halle", at(3, 6), at(3, 14)), schicht("Y", "", at(3, 18), at(3, 22))}),
         "06:00-14:00", "X+", "Halle", "", std::nullopt, "06:00 - 14:00", "X • Halle", std::nullopt},
        {"no customer: the place moves up", tagMit(DayStatus::none, {schicht("", "Halle", at(3, 6), at(3, 14))}),
         "06:00-14:00", "Halle", "", "", std::nullopt, "06:00 - 14:00", "Halle", std::nullopt},
        {"neither customer nor place", tagMit(DayStatus::none, {schicht("", "", at(3, 6), at(3, 14))}),
         "06:00-14:00", "Dienst", "", "", std::nullopt, "06:00 - 14:00", "Dienst", std::nullopt},
        {"standby by activity", tagMit(DayStatus::none, {schicht("Alpha", "Halle", at(3, 8), at(3, 16), "Bereitschaft")}),
         "08:00-16:00", "BEREITSCH.", "", "", QColor(0xE1, 0xBE, 0xE7), "08:00 - 16:00", "Alpha • Halle", std::nullopt},
        {"a planned start without end", tagMit(DayStatus::none, {schicht("Alpha", "", at(3, 6), std::nullopt)}),
         "06:00", "Alpha", "", "", std::nullopt, "Zeit offen", "Alpha", std::nullopt},
        {"no start at all", tagMit(DayStatus::none, {schicht("Alpha", "", std::nullopt, at(3, 14))}),
         "", "Alpha", "", "", std::nullopt, "Zeit offen", "Alpha", std::nullopt},
        {"a requested day off", tagMit(DayStatus::wunschfrei, {}), "", "", "", "FREI", QColor(0xC8, 0xE6, 0xC9), "", "", green},
        {"a cancelled day", tagMit(DayStatus::storniert, {}), "", "", "", "AUSFALL", QColor(0xFF, 0xE0, 0xB2), "", "", orange},
    };
    for (const auto& c : cases) {
        const KalenderZellenInhalt cell = kalenderZelle(&c.day);
        EXPECT_TRUE(cell.geladen) << c.name;
        EXPECT_EQ(cell.zeit, QString::fromUtf8(c.zeit)) << c.name;
        EXPECT_EQ(cell.haupt, QString::fromUtf8(c.haupt)) << c.name;
        EXPECT_EQ(cell.zweite, QString::fromUtf8(c.zweite)) << c.name;
        EXPECT_EQ(cell.statusWort, QString::fromUtf8(c.status)) << c.name;
        EXPECT_EQ(cell.farben ? std::optional<QColor>(cell.farben->background) : std::nullopt, c.zellFarbe) << c.name;

        const WochenKartenInhalt card = wochenKarte(&c.day);
        EXPECT_EQ(card.akzent, c.akzent) << c.name;
        if (*c.karteZeit) {
            ASSERT_FALSE(card.schichten.isEmpty()) << c.name;
            EXPECT_EQ(card.schichten.first().zeit, QString::fromUtf8(c.karteZeit)) << c.name;
            EXPECT_EQ(card.schichten.first().ort, QString::fromUtf8(c.karteOrt)) << c.name;
        } else {
            EXPECT_TRUE(card.schichten.isEmpty()) << c.name;
            EXPECT_EQ(card.statusWort, QString::fromUtf8(c.status)) << c.name;
        }
    }
}

TEST(WochenuebersichtRegelnTest, days_without_data_without_entries_and_with_a_hotel)
{
    EXPECT_FALSE(kalenderZelle(nullptr).geladen);
    EXPECT_EQ(wochenKarte(nullptr).leer, QStringLiteral("Lade..."));

    // A day document always holds one empty shift: that is no shift.
    const DayData blank = tagMit(DayStatus::none, {});
    EXPECT_FALSE(kalenderZelle(&blank).mitSchichten);
    EXPECT_TRUE(kalenderZelle(&blank).haupt.isEmpty());
    EXPECT_EQ(wochenKarte(&blank).leer, QStringLiteral("Keine Eintragung"));
    EXPECT_FALSE(istBereitschaftstag(blank));

    // Actual times before planned ones; the hotel trimmed.
    ShiftSpecificData worked = schicht("Alpha", "Halle", at(3, 6), at(3, 14));
    worked.startTime = at(3, 5, 52);
    worked.endTime = at(3, 14, 7);
    const DayData hotel = tagMit(DayStatus::none, {worked}, "  Hotel Post ");
    EXPECT_EQ(kalenderZelle(&hotel).zeit, QStringLiteral("05:52-14:07"));
    EXPECT_EQ(kalenderZelle(&hotel).hotel, QStringLiteral("Hotel Post"));
    EXPECT_EQ(wochenKarte(&hotel).schichten.first().zeit, QStringLiteral("05:52 - 14:07"));
    EXPECT_EQ(wochenKarte(&hotel).hotel, QStringLiteral("Hotel Post"));

    // Standby by the remark of a later shift colours the day, but the main
    // line follows the first shift.
    ShiftSpecificData standby = schicht("Beta", "", at(3, 16), at(3, 22));
    standby.remarks.setText(QStringLiteral("Rufbereitschaft"));
    const DayData mixed = tagMit(DayStatus::none, {schicht("Alpha", "", at(3, 6), at(3, 14)), standby});
    EXPECT_TRUE(istBereitschaftstag(mixed));
    EXPECT_EQ(kalenderZelle(&mixed).haupt, QStringLiteral("Alpha+"));
    ASSERT_TRUE(kalenderZelle(&mixed).farben);
    EXPECT_EQ(kalenderZelle(&mixed).farben->background, QColor(0xE1, 0xBE, 0xE7));
    // A status day is never a standby day.
    const DayData sick = tagMit(DayStatus::krank, {schicht("", "", at(3, 8), at(3, 16), "bereitschaft")});
    EXPECT_FALSE(istBereitschaftstag(sick));
    EXPECT_EQ(kalenderZelle(&sick).statusWort, QStringLiteral("KRANK"));
    // With shifts the week card shows them, not the status word.
    EXPECT_EQ(wochenKarte(&sick).schichten.size(), 1);
    EXPECT_EQ(wochenKarte(&sick).akzent, QColor(0xFF, 0x98, 0x00));
}

// ---- over the view model ----

// The unread papers' live query: counts subscriptions and cancellations and
// delivers what the test sends.
struct FakePapiere {
    int abos = 0;
    int beendet = 0;
    QStringList bereiche;
    std::function<void(const QSet<QString>&)> senden;
    std::function<void(std::exception_ptr)> fehler;

    WeeklyOverviewContent::Papierquelle quelle()
    {
        return [this](const DateTime& from, const DateTime& to) {
            bereiche.append(from.date().toString(QStringLiteral("yyyyMMdd")) + u'-' +
                            to.date().toString(QStringLiteral("yyyyMMdd")));
            return std::optional<VeylStream<QSet<QString>>>(VeylStream<QSet<QString>>(
                [this](VeylStream<QSet<QString>>::OnData onData, VeylStream<QSet<QString>>::OnError onError) {
                    ++abos;
                    senden = onData;
                    fehler = onError;
                    return VeylSubscription([this] { ++beendet; });
                }));
        };
    }
};

class WochenuebersichtTest : public roster_day::fakes::RosterVmWidgetTest {
protected:
    void SetUp() override
    {
        RosterVmWidgetTest::SetUp();
        window.resize(420, 900);
    }

    void seedWeek()
    {
        VeylList two{roster_day::fakes::rosterShift(at(3, 6), at(3, 14), "X"),
                     roster_day::fakes::rosterShift(at(3, 18), at(3, 22), "Y")};
        seedDay("20250303", VeylMap{{QStringLiteral("shifts"), two}, {QStringLiteral("hotelName"), "Hotel am Hafen"}});
        VeylMap standby = roster_day::fakes::rosterShift(at(4, 8), at(4, 16), "Alpha");
        standby.insert(QStringLiteral("activity"), "Bereitschaft");
        seedDay("20250304", VeylMap{{QStringLiteral("shifts"), VeylList{standby}}});
        seedDay("20250305", VeylMap{{QStringLiteral("dayStatus"), "wunschfrei"}});
        seedDay("20250306", VeylMap{{QStringLiteral("dayStatus"), "storniert"}});
        VeylMap open{{QStringLiteral("scheduleStartTime"), at(7, 6).toIso8601String()},
                     {QStringLiteral("clientName"), "Gamma"},
                     {QStringLiteral("locationName"), "Leipzig Hbf"}};
        seedDay("20250307", VeylMap{{QStringLiteral("shifts"), VeylList{open}}});
    }

    WeeklyOverviewContent* oeffne(const QDate& initial)
    {
        content = new WeeklyOverviewContent(initial, *vm, [this](const QDate& d) { gewaehlt.append(d); },
                                            papiere.quelle(), &window);
        window.show();
        return content;
    }

    // A cell or card of the day once drawn.
    QWidget* zelle(const char* key) { return content->findChild<QWidget*>(QStringLiteral("kalender-") + QLatin1String(key)); }
    QWidget* karte(const char* key) { return content->findChild<QWidget*>(QStringLiteral("woche-") + QLatin1String(key)); }
    QStringList texte(QWidget* card, const char* name)
    {
        QStringList out;
        if (card)
            for (QLabel* label : card->findChildren<QLabel*>(QString::fromLatin1(name)))
                out.append(label->text());
        return out;
    }
    bool geladen(const char* key)
    {
        QWidget* card = karte(key);
        return card && texte(card, "leer") != QStringList{QStringLiteral("Lade...")};
    }

    FakePapiere papiere;
    QList<QDate> gewaehlt;
    WeeklyOverviewContent* content = nullptr;
};

TEST_F(WochenuebersichtTest, shows_the_week_and_the_month_of_the_loaded_days)
{
    seedWeek();
    openAt(2025, 3, 3);
    oeffne(QDate(2025, 3, 5));
    EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("monatTitel"))->text(), QStringLiteral("März 2025"));
    EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("wochenTitel"))->text(),
              QStringLiteral("Woche vom 03.03. - 09.03.2025"));
    EXPECT_EQ(content->kalenderZeilenAnzahl(), 6);
    EXPECT_EQ(content->kalenderTage().first(), QDate(2025, 2, 24));
    ASSERT_TRUE(waitUntil([&] { return geladen("20250309"); }));

    EXPECT_EQ(zelle("20250303")->property("haupt").toString(), QStringLiteral("X+"));
    EXPECT_EQ(zelle("20250303")->property("hotel").toString(), QStringLiteral("Hotel am Hafen"));
    EXPECT_TRUE(zelle("20250303")->property("heute").toBool());
    EXPECT_EQ(zelle("20250304")->property("haupt").toString(), QStringLiteral("BEREITSCH."));
    EXPECT_EQ(zelle("20250305")->property("status").toString(), QStringLiteral("FREI"));
    EXPECT_TRUE(zelle("20250305")->property("ausgewaehlt").toBool());
    EXPECT_EQ(zelle("20250306")->property("status").toString(), QStringLiteral("AUSFALL"));
    EXPECT_EQ(zelle("20250307")->property("zeit").toString(), QStringLiteral("06:00"));
    EXPECT_FALSE(zelle("20250224")->property("imMonat").toBool());

    EXPECT_EQ(texte(karte("20250303"), "zeit"), (QStringList{"06:00 - 14:00", "18:00 - 22:00"}));
    EXPECT_EQ(texte(karte("20250303"), "ort"), (QStringList{"X", "Y"}));
    EXPECT_EQ(texte(karte("20250303"), "hotelName"), QStringList{"Hotel am Hafen"});
    EXPECT_EQ(texte(karte("20250304"), "ort"), QStringList{"Alpha"});
    EXPECT_EQ(texte(karte("20250305"), "status"), QStringList{"FREI"});
    EXPECT_EQ(texte(karte("20250307"), "zeit"), QStringList{"Zeit offen"});
    EXPECT_EQ(texte(karte("20250307"), "ort"), QStringList{QStringLiteral("Gamma • Leipzig Hbf")});
    EXPECT_EQ(texte(karte("20250308"), "leer"), QStringList{"Keine Eintragung"});
    EXPECT_TRUE(karte("20250305")->property("ausgewaehlt").toBool());
    EXPECT_TRUE(karte("20250303")->property("heute").toBool());

    // Tapping a cell or a card hands its day on.
    QTest::mouseClick(zelle("20250310"), Qt::LeftButton);
    QTest::mouseClick(karte("20250306"), Qt::LeftButton);
    EXPECT_EQ(gewaehlt, (QList<QDate>{QDate(2025, 3, 10), QDate(2025, 3, 6)}));

    // Folding the month away and back.
    QTest::mouseClick(content->findChild<QWidget*>(QStringLiteral("monatKopf")), Qt::LeftButton);
    EXPECT_FALSE(content->monatAufgeklappt());
    EXPECT_TRUE(content->findChild<QWidget*>(QStringLiteral("monatInhalt"))->isHidden());
    content->setMonatAufgeklappt(true);
    EXPECT_FALSE(content->findChild<QWidget*>(QStringLiteral("monatInhalt"))->isHidden());
}

TEST_F(WochenuebersichtTest, changes_of_the_shown_day_redraw_the_open_overview)
{
    seedWeek();
    openAt(2025, 3, 3);
    oeffne(QDate(2025, 3, 3));
    ASSERT_TRUE(waitUntil([&] { return geladen("20250309"); }));
    vm->bearbeiteTag([](DayData& day) { day.shifts[0].clientName.setText(QStringLiteral("Omega")); });
    ASSERT_TRUE(waitUntil([&] { return zelle("20250303")->property("haupt").toString() == QStringLiteral("Omega+"); }));
    EXPECT_EQ(texte(karte("20250303"), "ort").first(), QStringLiteral("Omega"));
}

TEST_F(WochenuebersichtTest, stepping_past_the_month_moves_the_calendar_and_loads_only_the_week)
{
    openAt(2025, 3, 3);
    oeffne(QDate(2025, 3, 31));
    ASSERT_TRUE(waitUntil([&] { return geladen("20250406"); }));
    const auto loaded = [&](int month, int day) {
        return vm->dayAt(vm->getPageIndexForDate(DateTime::local(2025, month, day))) != nullptr;
    };
    // March's grid ends on Sunday 6 April.
    EXPECT_FALSE(loaded(4, 7));

    QTest::mouseClick(content->findChild<QAbstractButton*>(QStringLiteral("wocheVor")), Qt::LeftButton);
    EXPECT_EQ(content->selectedDate(), QDate(2025, 4, 7));
    EXPECT_EQ(content->currentMonth(), QDate(2025, 4, 1));
    EXPECT_EQ(content->findChild<QLabel*>(QStringLiteral("monatTitel"))->text(), QStringLiteral("April 2025"));
    ASSERT_TRUE(waitUntil([&] { return geladen("20250413"); }));
    EXPECT_TRUE(loaded(4, 7));
    EXPECT_TRUE(loaded(4, 13));
    EXPECT_FALSE(loaded(4, 14));
    EXPECT_FALSE(loaded(4, 30));

    // Back a week: March again; the selected day keeps its place on month moves.
    QTest::mouseClick(content->findChild<QAbstractButton*>(QStringLiteral("wocheZurueck")), Qt::LeftButton);
    EXPECT_EQ(content->currentMonth(), QDate(2025, 3, 1));
    QTest::mouseClick(content->findChild<QPushButton*>(QStringLiteral("monatVor")), Qt::LeftButton);
    EXPECT_EQ(content->currentMonth(), QDate(2025, 4, 1));
    EXPECT_EQ(content->selectedDate(), QDate(2025, 3, 31));
    // The month button loads the whole month.
    ASSERT_TRUE(waitUntil([&] { return loaded(4, 30); }));
    QTest::mouseClick(content->findChild<QPushButton*>(QStringLiteral("monatZurueck")), Qt::LeftButton);
    QTest::mouseClick(content->findChild<QPushButton*>(QStringLiteral("monatZurueck")), Qt::LeftButton);
    EXPECT_EQ(content->currentMonth(), QDate(2025, 2, 1));
    EXPECT_EQ(content->kalenderZeilenAnzahl(), 5);
}

TEST_F(WochenuebersichtTest, days_before_the_first_page_never_get_data)
{
    openAt(2025, 1, 1);
    oeffne(QDate(2025, 1, 1));
    ASSERT_TRUE(waitUntil([&] { return geladen("20250105"); }));
    EXPECT_EQ(texte(karte("20241230"), "leer"), QStringList{"Lade..."});
    EXPECT_EQ(texte(karte("20241231"), "leer"), QStringList{"Lade..."});
    EXPECT_EQ(texte(karte("20250101"), "leer"), QStringList{"Keine Eintragung"});
}

TEST_F(WochenuebersichtTest, unread_papers_are_watched_anew_only_when_their_range_changes)
{
    openAt(2025, 3, 3);
    oeffne(QDate(2025, 3, 5));
    ASSERT_EQ(papiere.abos, 1);
    EXPECT_EQ(papiere.bereiche, QStringList{"20250222-20250414"});
    EXPECT_EQ(content->papierSchluessel(), QStringLiteral("20250222-20250414"));

    papiere.senden({QStringLiteral("20250304"), QStringLiteral("20250310")});
    ASSERT_TRUE(waitUntil([&] {
        return zelle("20250304") && zelle("20250304")->findChild<QWidget*>(QStringLiteral("schichtpapiere-neu"));
    }));
    EXPECT_TRUE(zelle("20250310")->findChild<QWidget*>(QStringLiteral("schichtpapiere-neu")));
    EXPECT_FALSE(zelle("20250305")->findChild<QWidget*>(QStringLiteral("schichtpapiere-neu")));
    EXPECT_TRUE(karte("20250304")->findChild<QWidget*>(QStringLiteral("schichtpapiere-neu")));

    // Notices of the view model and a week inside the range keep the query.
    ASSERT_TRUE(waitUntil([&] { return geladen("20250309"); }));
    vm->notifyListeners();
    QTest::mouseClick(content->findChild<QAbstractButton*>(QStringLiteral("wocheVor")), Qt::LeftButton);
    EXPECT_EQ(papiere.abos, 1);
    EXPECT_EQ(papiere.beendet, 0);

    // A failing stream leaves the marks.
    papiere.fehler(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(content->tageMitPapieren().contains(QStringLiteral("20250304")));

    // Another month is another range: the old query ends.
    QTest::mouseClick(content->findChild<QPushButton*>(QStringLiteral("monatVor")), Qt::LeftButton);
    EXPECT_EQ(papiere.abos, 2);
    EXPECT_EQ(papiere.beendet, 1);
    EXPECT_EQ(papiere.bereiche.last(), QStringLiteral("20250305-20250514"));
    delete content;
    EXPECT_EQ(papiere.beendet, 2);
}

TEST_F(WochenuebersichtTest, without_a_paper_service_there_are_no_marks)
{
    openAt(2025, 3, 3);
    content = new WeeklyOverviewContent(QDate(2025, 3, 5), *vm, {},
                                        [](const DateTime&, const DateTime&) { return std::nullopt; }, &window);
    EXPECT_TRUE(content->tageMitPapieren().isEmpty());
    // The default source finds no paper repository here.
    auto* real = new WeeklyOverviewContent(QDate(2025, 3, 5), *vm, {}, {}, &window);
    EXPECT_TRUE(real->tageMitPapieren().isEmpty());
    EXPECT_FALSE(real->findChild<QWidget*>(QStringLiteral("schichtpapiere-neu")));
}

TEST_F(WochenuebersichtTest, the_roster_page_opens_the_overview_and_jumps_to_the_chosen_day)
{
    seedWeek();
    Dienstplan::Optionen optionen;
    optionen.umgebung.clock = time.clock();
    optionen.umgebung.timers = time.timers();
    optionen.umgebung.preferences = &device;
    optionen.umgebung.anwendungsZustand = false;
    auto plan = std::make_unique<Dienstplan>(*auth, std::move(optionen));
    plan->resize(900, 1000);
    plan->show();
    DienstplanView* view = plan->view();
    ASSERT_TRUE(waitUntil([&] { return view->sichtbareTagSeite() != nullptr; }));
    ASSERT_EQ(view->uebersichtKnopf()->toolTip(), QStringLiteral("Wochen & Monatsübersicht"));
    view->uebersichtKnopf()->click();
    WeeklyOverviewPage* page = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WeeklyOverviewPage*>(top))
            page = found;
    ASSERT_TRUE(page);
    QPointer<WeeklyOverviewPage> open(page);
    EXPECT_EQ(page->inhalt()->selectedDate(), QDate(2025, 3, 3));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("uebersichtTitel"))->text(), QStringLiteral("Übersicht"));

    QWidget* cell = page->findChild<QWidget*>(QStringLiteral("kalender-20250320"));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return open.isNull(); }));
    const int target = getPageIndexForDate(DateTime::local(2025, 3, 20));
    ASSERT_TRUE(waitUntil([&] { return view->pager()->page() == target; }));

    // The back arrow closes without a jump.
    view->uebersichtKnopf()->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WeeklyOverviewPage*>(top); found && found->isVisible())
            open = found;
    ASSERT_TRUE(open);
    EXPECT_EQ(open->inhalt()->selectedDate(), QDate(2025, 3, 20));
    open->findChild<QAbstractButton*>(QStringLiteral("uebersichtZurueck"))->click();
    ASSERT_TRUE(waitUntil([&] { return open.isNull(); }));
    EXPECT_EQ(view->pager()->page(), target);
}

TEST_F(WochenuebersichtTest, days_outside_the_month_step_back_from_the_page_in_both_themes)
{
    seedWeek();
    openAt(2025, 3, 3);
    // The lightness of a cell's ground, below its texts.
    const auto grund = [this](const char* key) {
        QWidget* cell = zelle(key);
        EXPECT_NE(cell, nullptr) << key;
        if (!cell)
            return 0;
        const QImage image = cell->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 6).lightness();
    };
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        SCOPED_TRACE(mode == VeylThemeMode::light ? "light" : "dark");
        applyTheme(mode);
        oeffne(QDate(2025, 3, 5));
        ASSERT_TRUE(waitUntil([&] { return geladen("20250309"); }));
        QApplication::processEvents();
        const int inside = grund("20250312");
        const int outside = grund("20250224");
        if (mode == VeylThemeMode::light) {
            EXPECT_LT(outside, inside) << "greyed in the light theme";
        } else {
            EXPECT_GT(outside, inside) << "raised in the dark theme";
        }
        delete content;
        content = nullptr;
    }
}

TEST_F(WochenuebersichtTest, pictures_light_and_dark)
{
    seedWeek();
    openAt(2025, 3, 3);
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        applyTheme(mode);
        auto* page = new WeeklyOverviewPage(QDate(2025, 3, 5), *vm, {}, papiere.quelle(), &window);
        page->resize(420, 1000);
        page->show();
        papiere.senden({QStringLiteral("20250304"), QStringLiteral("20250312")});
        ASSERT_TRUE(waitUntil([&] {
            QWidget* card = page->findChild<QWidget*>(QStringLiteral("woche-20250309"));
            return card && !card->findChild<QLabel*>(QStringLiteral("leer"))->text().startsWith(u'L');
        }));
        savePicture(page, mode == VeylThemeMode::light ? QStringLiteral("wochenuebersicht_hell.png")
                                                       : QStringLiteral("wochenuebersicht_dunkel.png"));
        delete page;
    }
}

} // namespace wochenuebersicht_test
} // namespace veyl::legacy::roster
