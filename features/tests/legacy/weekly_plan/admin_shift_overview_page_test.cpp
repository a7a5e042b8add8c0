// The weekly plan page over the embedded database: opened from the roster
// administration hub, a status set by keyboard, a dropped day moved and
// undone, the view switched; navigation across years and views, the filter
// that stores hidden rows, the date picker's range, the wheel throttle and
// the page flips while a drag rests on an edge zone, on fake timers.
#include "legacy/weekly_plan/admin_shift_overview_page.h"

#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"
#include "legacy/weekly_plan/wochenplan_menues.h"
#include "legacy/weekly_plan/wochenplan_seiten.h"
#include "legacy/weekly_plan/wochenplan_stand.h"
#include "legacy/weekly_plan/wochenplan_tagesdetails.h"
#include "legacy/weekly_plan/wochenplan_ziehen.h"

#include "../roster/fake_roster_timers.h"
#include "../roster_admin/admin_pages_fixture.h"

#include "adaptive/veyl_window.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "prefs/preferences.h"
#include "roster_admin/plan_felder.h"

#include "temp_folder.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::seite_test {
namespace {

using namespace std::chrono_literals;
using roster_admin::seiten_test::AdminSeitenFixture;
using roster_admin::seiten_test::konto;
using ::veyl::roster_admin::WochenplanAnsicht;
namespace WochenplanDatum = ::veyl::roster_admin::WochenplanDatum;
namespace PlanFelder = ::veyl::roster_admin::PlanFelder;
using veyl::testing::waitUntil;

const DateTime kMo = DateTime::local(2025, 3, 3);
const DateTime kDi = DateTime::local(2025, 3, 4);

VeylMap geplant(int tag)
{
    const VeylMap schicht{{QStringLiteral("clientName"), "Rhein Cargo"},
                          {QStringLiteral("activity"), "Rangierdienst"},
                          {QStringLiteral("locationName"), "Leipzig Hbf"},
                          {QStringLiteral("scheduleStartTime"), DateTime::local(2025, 3, tag, 6).toIso8601String()},
                          {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, tag, 14).toIso8601String()}};
    return VeylMap{{QStringLiteral("dayStatus"), "none"},
                   {QStringLiteral("dispoRevision"), 1},
                   {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}};
}

// The open window of a class and object name, once it is shown.
template <typename T>
T* fenster(const QString& name)
{
    T* gefunden = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* t = qobject_cast<T*>(w); t && w->objectName() == name)
                gefunden = t;
            else if (auto* kind = w->findChild<T*>(name); kind && kind->isVisible())
                gefunden = kind;
            if (gefunden)
                return true;
        }
        return false;
    });
    return gefunden;
}

// Anna with a planned Monday and Ben with an empty week, a dispatcher signed
// in on Wednesday 5 March 2025, the device preferences, the page's timers and
// the wheel's steady clock under the test's hand.
class WochenplanSeiteTest : public AdminSeitenFixture {
protected:
    WochenplanSeiteTest() : AdminSeitenFixture(0)
    {
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}));
        tag("anna", QStringLiteral("20250303"), geplant(3));
    }
    void TearDown() override
    {
        seite.reset();
        AdminSeitenFixture::TearDown();
    }

    AdminShiftOverviewPage::Optionen optionen()
    {
        AdminShiftOverviewPage::Optionen o;
        o.jetzt = zeit.clock();
        o.einstellungen = &geraet;
        o.zeitgeber = zeit.timers();
        o.radUhr = [this] { return radJetzt; };
        o.ziehenAusfuehren = [](QDrag*) {};
        return o;
    }

    // Waits until the employees and the current page are read.
    void bereit(AdminShiftOverviewPage& s)
    {
        ASSERT_TRUE(waitUntil([&] {
            zeit.advance(0ms);
            const auto lage = s.stand()->seite(s.schluessel());
            return !s.stand()->mitarbeiterLaedt() && s.raster() && lage && lage->geladen && !lage->laedt;
        }));
    }

    AdminShiftOverviewPage& oeffnen(DateTime datum = DateTime::local(2025, 3, 5), QSize groesse = {1300, 700})
    {
        seite = std::make_unique<AdminShiftOverviewPage>(datum, daten, optionen());
        seite->resize(groesse);
        seite->show();
        bereit(*seite);
        return *seite;
    }

    std::optional<VeylMap> gespeichert(const char* uid, const char* key)
    {
        const std::optional<VeylDocument> dokument =
            m_under->peek(QStringLiteral("users/") + QString::fromLatin1(uid) + QStringLiteral("/dailyEntries"),
                          QString::fromLatin1(key));
        if (!dokument)
            return std::nullopt;
        return dokument->data();
    }

    static void taste(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent druck(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &druck);
    }

    veyl::testing::FakeRosterTime zeit{DateTime::local(2025, 3, 5, 9)};
    std::chrono::steady_clock::time_point radJetzt{std::chrono::hours(1)};
    prefs::MemoryPreferences geraet;
    std::unique_ptr<AdminShiftOverviewPage> seite;
};

TEST_F(WochenplanSeiteTest, a_dispatcher_plans_from_the_hub_through_keyboard_drop_and_undo_to_the_month)
{
    veyl::testing::TempFolder ordner;
    QFile bahnhoefe(ordner.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
    ASSERT_TRUE(bahnhoefe.open(QIODevice::WriteOnly));
    bahnhoefe.write(R"({"bahnhof": []})");
    bahnhoefe.close();
    // The hub opens the plan by page class through the registry; the test's
    // factory gives way to the real one when the test ends.
    struct Zuruecksetzen {
        ~Zuruecksetzen()
        {
            VeylPageFactories::instance().add(QStringLiteral("AdminShiftOverviewPage"), buildAdminShiftOverviewPage);
        }
    } zuruecksetzen;
    VeylPageFactories::instance().add(QStringLiteral("AdminShiftOverviewPage"),
                                      [this](const VeylPageRequest& anfrage, QWidget* eltern) -> QWidget* {
                                          const QDate d = anfrage.arguments.value(QStringLiteral("initialDate")).toDate();
                                          return new AdminShiftOverviewPage(DateTime::local(d.year(), d.month(), d.day()),
                                                                            daten, optionen(), eltern);
                                      });
    VeylNavigator navigator(new QWidget);
    navigator.resize(1300, 760);
    roster_admin::AdminDienstplanVerwaltungPage::Optionen hubOptionen;
    hubOptionen.datum = QDate(2025, 3, 5);
    hubOptionen.bahnhofsOrdner = ordner.path();
    auto* hub = new roster_admin::AdminDienstplanVerwaltungPage(daten, hubOptionen);
    navigator.push(hub);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return hub->wochenplanKnopf()->isVisible(); }));
    hub->wochenplanKnopf()->click();
    auto* plan = qobject_cast<AdminShiftOverviewPage*>(navigator.top());
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->objectName(), QStringLiteral("AdminShiftOverviewPage"));
    bereit(*plan);
    ASSERT_EQ(plan->sichtbare().size(), 2);

    // Keyboard: the first arrow selects Anna on today, then Ben on Monday;
    // Enter opens the day details, "Urlaub" is chosen there by key.
    plan->setFocus();
    taste(plan, Qt::Key_Down);
    ASSERT_TRUE(plan->auswahl());
    EXPECT_EQ(plan->auswahl()->uid, QStringLiteral("anna"));
    EXPECT_EQ(plan->auswahl()->tag.dayKey(), QStringLiteral("20250305"));
    taste(plan, Qt::Key_Down);
    taste(plan, Qt::Key_Left);
    taste(plan, Qt::Key_Left);
    EXPECT_EQ(plan->auswahl()->uid, QStringLiteral("ben"));
    EXPECT_EQ(plan->auswahl()->tag.dayKey(), QStringLiteral("20250303"));
    taste(plan, Qt::Key_Return);
    auto* details = fenster<WochenplanTagesdetails>(QStringLiteral("wochenplanTagesdetails"));
    ASSERT_TRUE(details);
    QAbstractButton* urlaub = nullptr;
    for (QAbstractButton* b : details->aktionsTeil()->widget()->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Urlaub"))
            urlaub = b;
    ASSERT_TRUE(urlaub);
    QTest::keyClick(urlaub, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return gespeichert("ben", "20250303").has_value(); }));
    EXPECT_EQ(gespeichert("ben", "20250303")->value(u"dayStatus"), VeylValue("urlaub"));
    ASSERT_TRUE(plan->letzteMeldung());
    EXPECT_EQ(plan->letzteMeldung()->text, QStringLiteral("Urlaub: Mo 03.03.2025"));

    // Anna's Monday shift dropped on Ben's Tuesday, confirmed in the move question.
    WochenplanSeite* raster = plan->raster();
    plan->ziehen(true);
    EXPECT_TRUE(plan->blaetterZone(1));
    const compat::AppUser ben = plan->sichtbare().at(1);
    raster->eingaben().aufrufe.verschieben(ShiftDragData{QStringLiteral("anna"), QStringLiteral("Anna Berg"), kMo}, ben,
                                           kDi);
    EXPECT_FALSE(plan->ziehtEintrag()) << "a drop ends the drag";
    auto* frage = fenster<QDialog>(QStringLiteral("verschiebenFrage"));
    ASSERT_TRUE(frage);
    frage->findChild<QPushButton*>(QStringLiteral("bestaetigen"))->click();
    ASSERT_TRUE(waitUntil([&] { return PlanFelder::hatPlan(gespeichert("ben", "20250304")); }));
    ASSERT_TRUE(waitUntil([&] { return !PlanFelder::hatPlan(gespeichert("anna", "20250303")); }));

    // Ctrl+Z undoes the move.
    ASSERT_TRUE(waitUntil([&] { return !plan->bearbeitung()->beschaeftigt(); }));
    taste(plan, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return PlanFelder::hatPlan(gespeichert("anna", "20250303")); }));
    EXPECT_FALSE(PlanFelder::hatPlan(gespeichert("ben", "20250304")));
    EXPECT_EQ(gespeichert("ben", "20250303")->value(u"dayStatus"), VeylValue("urlaub")) << "only the move is undone";

    // The month view through the page menu.
    plan->menueWaehlen(QStringLiteral("ansicht"));
    EXPECT_EQ(plan->ansicht(), WochenplanAnsicht::monat);
    EXPECT_EQ(plan->tage().size(), 31);
    bereit(*plan);
    EXPECT_EQ(plan->raster()->objectName(), QStringLiteral("wochenplan-seite-monat-1000"));
    EXPECT_EQ(plan->stand()->tag(QStringLiteral("ben"), kMo).status, day_document::DayStatus::urlaub);
    EXPECT_FALSE(plan->auswahl()) << "the selection ends with the view";
}

TEST_F(WochenplanSeiteTest, another_years_date_opens_its_week_and_today_jumps_back)
{
    AdminShiftOverviewPage& s = oeffnen(DateTime::local(2023, 6, 14));
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20230612"));
    EXPECT_NE(s.index(), WochenplanDatum::kAnkerIndex);
    const auto heute = [&] {
        for (const auto& e : s.menueEintraege())
            if (e.wert == QLatin1String("heute"))
                return e.aktiv;
        return false;
    };
    EXPECT_TRUE(heute());
    s.menueWaehlen(QStringLiteral("heute"));
    EXPECT_EQ(s.index(), WochenplanDatum::kAnkerIndex);
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20250303"));
    EXPECT_FALSE(heute()) << "disabled on today's page";
}

TEST_F(WochenplanSeiteTest, the_cells_get_the_short_codes_of_the_shipped_operating_points)
{
    AdminShiftOverviewPage& s = oeffnen(DateTime::local(2025, 3, 5));
    ASSERT_TRUE(s.raster());
    EXPECT_EQ(s.raster()->eingaben().kurznamen.value(QStringLiteral("beispielstadt hbf")), QStringLiteral("XBS"));
}

TEST_F(WochenplanSeiteTest, week_and_month_keep_the_reference_day)
{
    AdminShiftOverviewPage& s = oeffnen(DateTime::local(2026, 1, 7));
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20260105"));
    s.ansichtWechseln(WochenplanAnsicht::monat);
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20260101")) << "the week's Thursday, 8 January";
    EXPECT_EQ(s.tage().size(), 31);
    s.ansichtWechseln(WochenplanAnsicht::woche);
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20251229")) << "the month's first Thursday, 1 January";
}

TEST_F(WochenplanSeiteTest, keys_move_the_selection_and_flip_only_with_their_exact_modifiers)
{
    AdminShiftOverviewPage& s = oeffnen();
    s.setFocus();
    const int start = s.index();
    taste(&s, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(s.auswahl()) << "Shift+Left is no key of the page";
    taste(&s, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(s.letzteMeldung()) << "nothing to undo, nothing said";
    taste(&s, Qt::Key_Down);
    for (int i = 0; i < 6; ++i)
        taste(&s, Qt::Key_Right);
    EXPECT_EQ(s.auswahl()->tag.dayKey(), QStringLiteral("20250309")) << "stays on Sunday";
    EXPECT_EQ(s.index(), start);
    taste(&s, Qt::Key_Down);
    taste(&s, Qt::Key_Down);
    EXPECT_EQ(s.auswahl()->uid, QStringLiteral("ben")) << "stays on the last row";
    // Copying an empty day is not offered, so Ctrl+C does nothing.
    taste(&s, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(s.bearbeitung()->ablage());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int index;
    } flips[] = {{Qt::Key_PageDown, Qt::NoModifier, start + 1},
                 {Qt::Key_Right, Qt::AltModifier, start + 2},
                 {Qt::Key_Left, Qt::AltModifier, start + 1},
                 {Qt::Key_PageUp, Qt::NoModifier, start},
                 {Qt::Key_PageUp, Qt::NoModifier, start - 1},
                 {Qt::Key_Home, Qt::NoModifier, WochenplanDatum::kAnkerIndex}};
    for (const auto& f : flips) {
        taste(&s, f.key, f.mods);
        EXPECT_EQ(s.index(), f.index) << f.key;
    }
    EXPECT_FALSE(s.auswahl()) << "a page change ends the selection";
}

TEST_F(WochenplanSeiteTest, only_a_change_of_hidden_rows_stores_the_settings)
{
    AdminShiftOverviewPage& s = oeffnen();
    const compat::Ruduvuza konto(&sitzung);
    const auto gespeicherteAusgeblendete = [&] {
        return WochenplanEinstellungenSpeicher::lesen(geraet, konto).ausgeblendet();
    };
    const QString schluessel = WochenplanEinstellungenSpeicher::schluessel(konto, WochenplanEinstellungenSpeicher::kAusgeblendet);
    s.filterSetzen(s.filter().mitNurKonflikten(true));
    s.filterSetzen(s.filter().mitGruppe(MitarbeiterGruppe::lokfuehrer));
    EXPECT_FALSE(geraet.contains(schluessel)) << "conflicts and group are not stored";
    EXPECT_EQ(s.filterChips().size(), 2);

    s.filterSetzen(s.filter().ausblenden(QStringLiteral("ben")));
    ASSERT_TRUE(waitUntil([&] { return gespeicherteAusgeblendete() == QSet<QString>{QStringLiteral("ben")}; }));
    EXPECT_EQ(s.einstellungen().ausgeblendet(), QSet<QString>{QStringLiteral("ben")});
    QStringList texte;
    for (const WochenplanFilterChip& chip : s.filterChips())
        texte << chip.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Nur Konflikte")));
    EXPECT_TRUE(texte.contains(QStringLiteral("1 ausgeblendet")));

    s.filterZuruecksetzen();
    EXPECT_EQ(s.filter(), WochenplanFilter());
    ASSERT_TRUE(waitUntil([&] { return gespeicherteAusgeblendete().isEmpty(); }));
    EXPECT_EQ(s.letzteMeldung()->text, QStringLiteral("Alle Filter zurückgesetzt."));
}

TEST_F(WochenplanSeiteTest, the_date_picker_starts_inside_its_range)
{
    const QDate heute(2025, 3, 5);
    const struct {
        QDate bezug;
        QDate start;
    } faelle[] = {{QDate(2017, 3, 2), QDate(2020, 1, 1)},
                  {QDate(2020, 1, 1), QDate(2020, 1, 1)},
                  {QDate(2026, 7, 9), QDate(2026, 7, 9)},
                  {QDate(2030, 12, 31), QDate(2030, 12, 31)},
                  {QDate(2031, 1, 2), QDate(2030, 12, 31)}};
    for (const auto& f : faelle)
        EXPECT_EQ(AdminShiftOverviewPage::datumStart(f.bezug, heute), f.start) << qPrintable(f.bezug.toString());

    // A page from before 2020 opens the picker on its first date, and the
    // picked date's week follows.
    AdminShiftOverviewPage& s = oeffnen(DateTime::local(2017, 3, 1));
    QCoro::Task<void> waehlen = s.datumWaehlen();
    auto* kalender = fenster<QCalendarWidget>(QStringLiteral("wochenplanKalender"));
    ASSERT_TRUE(kalender);
    EXPECT_EQ(kalender->selectedDate(), QDate(2020, 1, 1));
    EXPECT_EQ(kalender->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(kalender->maximumDate(), QDate(2030, 12, 31));
    kalender->setSelectedDate(QDate(2025, 4, 16));
    qobject_cast<QDialog*>(kalender->window())->accept();
    veyl::testing::runTask(std::move(waehlen));
    EXPECT_EQ(s.tage().first().dayKey(), QStringLiteral("20250414"));
}

TEST_F(WochenplanSeiteTest, the_wheel_flips_at_most_one_page_per_400_ms)
{
    AdminShiftOverviewPage& s = oeffnen();
    QWidget* flaeche = s.raster()->tagesFlaeche();
    const auto rad = [&](QPoint winkel, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWheelEvent e(QPointF(200, 200), flaeche->mapToGlobal(QPointF(200, 200)), QPoint(), winkel, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.raster()->tagesFlaeche(), &e);
    };
    const int start = s.index();
    rad(QPoint(0, -120));
    EXPECT_EQ(s.index(), start) << "a vertical wheel scrolls the rows";
    rad(QPoint(-120, 0));
    EXPECT_EQ(s.index(), start + 1);
    radJetzt += 399ms;
    rad(QPoint(-120, 0));
    EXPECT_EQ(s.index(), start + 1) << "within 400 ms";
    radJetzt += 1ms;
    rad(QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_EQ(s.index(), start) << "Shift+wheel flips back";
    radJetzt += 400ms;
    rad(QPoint(-120, 120));
    EXPECT_EQ(s.index(), start + 1) << "the horizontal step wins";
}

TEST_F(WochenplanSeiteTest, a_drag_resting_on_an_edge_zone_flips_every_second)
{
    AdminShiftOverviewPage& s = oeffnen();
    EXPECT_FALSE(s.blaetterZone(1));
    s.raster()->eingaben().aufrufe.ziehen(true);
    QWidget* vor = s.blaetterZone(1);
    ASSERT_TRUE(vor);
    EXPECT_TRUE(vor->isVisible());
    EXPECT_EQ(vor->objectName(), QStringLiteral("wochenplan-blaettern-1"));

    // A foreign drag does nothing.
    QMimeData fremd;
    fremd.setText(QStringLiteral("x"));
    QDragEnterEvent fremdEintritt(QPoint(4, 40), Qt::MoveAction, &fremd, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vor, &fremdEintritt);
    EXPECT_FALSE(s.blaetterTaktLaeuft());

    std::unique_ptr<QMimeData> mime(wochenplanZiehDaten({QStringLiteral("anna"), QStringLiteral("Anna Berg"), kMo}));
    QDragEnterEvent eintritt(QPoint(4, 40), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vor, &eintritt);
    const int start = s.index();
    zeit.advance(999ms);
    EXPECT_EQ(s.index(), start);
    zeit.advance(1ms);
    EXPECT_EQ(s.index(), start + 1);
    // Entering the other zone meanwhile leaves the running timer alone.
    QDragEnterEvent zurueck(QPoint(4, 40), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.blaetterZone(-1), &zurueck);
    zeit.advance(1000ms);
    EXPECT_EQ(s.index(), start + 2);
    QDragLeaveEvent verlassen;
    QApplication::sendEvent(s.blaetterZone(1), &verlassen);
    EXPECT_FALSE(s.blaetterTaktLaeuft());
    zeit.advance(3000ms);
    EXPECT_EQ(s.index(), start + 2);

    // The end of the drag stops a running flip and hides the zones.
    QApplication::sendEvent(s.blaetterZone(1), &eintritt);
    EXPECT_TRUE(s.blaetterTaktLaeuft());
    s.raster()->eingaben().aufrufe.ziehen(false);
    EXPECT_FALSE(s.blaetterTaktLaeuft());
    EXPECT_FALSE(s.blaetterZone(1));
}

TEST_F(WochenplanSeiteTest, pictures_of_week_and_month_in_every_cell_form)
{
    tag("ben", QStringLiteral("20250305"), VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
    tag("anna", QStringLiteral("20250306"), geplant(6));
    AdminShiftOverviewPage& s = oeffnen(DateTime::local(2025, 3, 5), QSize(1300, 560));
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    for (WochenplanAnsicht ansicht : {WochenplanAnsicht::woche, WochenplanAnsicht::monat}) {
        s.ansichtWechseln(ansicht);
        for (Zellenform form : {Zellenform::kompakt, Zellenform::mittel, Zellenform::ausfuehrlich}) {
            veyl::testing::runTask(s.einstUebernehmen(s.einstellungen().mitZellenform(form)));
            bereit(s);
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            const QString datei = ordner + QStringLiteral("/wochenplan_seite_") +
                                  (ansicht == WochenplanAnsicht::woche ? QStringLiteral("woche_")
                                                                       : QStringLiteral("monat_")) +
                                  name(form) + QStringLiteral(".png");
            EXPECT_TRUE(s.grab().save(datei)) << qPrintable(datei);
        }
    }
}

TEST_F(WochenplanSeiteTest, without_employees_the_body_offers_the_wider_lists)
{
    // A tenant without plannable staff: only its dispatcher.
    seed(QStringLiteral("users"), QStringLiteral("dora"), konto("Dora Zwei", {"dispatcher"}, "", "t2"));
    sitzung.set(veyl::testing::sessionOf("t2", "dora", {VeylRole::dispatcher}));
    seite = std::make_unique<AdminShiftOverviewPage>(DateTime::local(2025, 3, 5), daten, optionen());
    seite->resize(900, 600);
    seite->show();
    ASSERT_TRUE(waitUntil([&] { return !seite->stand()->mitarbeiterLaedt() && seite->findChild<QWidget*>(QStringLiteral("wochenplanLeer")); }));
    auto* alle = seite->findChild<QPushButton*>(QStringLiteral("wochenplanAlleKonten"));
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->text(), QStringLiteral("Alle Konten zeigen"));
    EXPECT_TRUE(seite->findChild<QPushButton*>(QStringLiteral("wochenplanInaktive")));
    alle->click();
    EXPECT_EQ(seite->einstellungen().rollen(), WochenplanStand::MitarbeiterRollen::alle);
    const compat::Ruduvuza konto(&sitzung);
    EXPECT_EQ(WochenplanEinstellungenSpeicher::lesen(geraet, konto).rollen(), WochenplanStand::MitarbeiterRollen::alle)
        << "the choice is stored with the view";
    // All accounts now include the dispatcher herself: the grid replaces the body.
    ASSERT_TRUE(waitUntil([&] { return seite->raster() && seite->sichtbare().size() == 1; }));
}

TEST_F(WochenplanSeiteTest, the_name_and_day_head_menus_change_the_filter)
{
    AdminShiftOverviewPage& s = oeffnen();
    const compat::AppUser anna = s.sichtbare().at(0);
    ASSERT_EQ(anna.id, QStringLiteral("anna"));

    // The day head: "Nur Einplanbare" for Monday becomes a day filter with its chip.
    QCoro::Task<void> kopf = s.kopfTippen(kMo);
    auto* inhalt = fenster<TageskopfInhalt>(QStringLiteral("tageskopfInhalt"));
    ASSERT_TRUE(inhalt);
    inhalt->knopf(TageskopfWahl::einplanbar)->click();
    veyl::testing::runTask(std::move(kopf));
    EXPECT_EQ(s.filter().tagesFilter().value(QStringLiteral("20250303")), FilterOption::availableOnly);
    ASSERT_FALSE(s.filterChips().isEmpty());
    EXPECT_EQ(s.filterChips().back().text, QStringLiteral("Mo 03.03.: einplanbar"));

    // The name menu offers no call on the desktop; hiding stores the row.
    QCoro::Task<void> name = s.namensMenue(anna, QPoint(100, 100));
    auto* menue = fenster<QMenu>(QStringLiteral("wochenplanNamensMenue"));
    ASSERT_TRUE(menue);
    QStringList texte;
    for (QAction* a : menue->actions())
        texte << a->text();
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Dienstplan öffnen"), QStringLiteral("Ausblenden")}));
    menue->actions().at(1)->trigger();
    menue->hide();
    veyl::testing::runTask(std::move(name));
    EXPECT_TRUE(s.filter().ausgeblendet().contains(QStringLiteral("anna")));
    EXPECT_EQ(s.letzteMeldung()->text, QStringLiteral("Anna Berg ausgeblendet."));
    const compat::Ruduvuza konto(&sitzung);
    EXPECT_EQ(WochenplanEinstellungenSpeicher::lesen(geraet, konto).ausgeblendet(),
              QSet<QString>{QStringLiteral("anna")});
}

TEST_F(WochenplanSeiteTest, the_window_width_chooses_the_bars)
{
    AdminShiftOverviewPage& s = oeffnen();
    const int mittel = int(VeylWindowClasses::minWidth(VeylWindowClass::medium));
    const int erweitert = int(VeylWindowClasses::minWidth(VeylWindowClass::expanded));
    const struct {
        int breite;
        bool titelBlock;
        bool neuLaden;
        bool konfliktKnopf;
    } faelle[] = {{mittel - 1, false, false, true}, {(mittel + erweitert) / 2, true, false, false},
                  {erweitert, true, true, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.breite);
        s.resize(f.breite, 600);
        QApplication::processEvents();
        ASSERT_EQ(s.width(), f.breite);
        QWidget* kopf = s.findChild<QWidget*>(QStringLiteral("wochenplanKopf"));
        ASSERT_TRUE(kopf);
        EXPECT_EQ(kopf->findChild<WochenplanTitel*>() != nullptr, f.titelBlock);
        EXPECT_EQ(kopf->findChild<QWidget*>(QStringLiteral("wochenplan-neu")) != nullptr, f.neuLaden);
        EXPECT_EQ(kopf->findChild<QWidget*>(QStringLiteral("wochenplan-konflikte-knopf")) != nullptr, f.konfliktKnopf);
    }
    s.resize(mittel - 1, 600);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(s.grab().save(QStringLiteral(VEYL_SCREENS_DIR) + QStringLiteral("/wochenplan_seite_schmal.png")));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::seite_test
