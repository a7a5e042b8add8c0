// The employee's roster page driven offscreen over the real view model and
// the counting store, on a fixed clock: the start page, pushed days and
// route dates, the day header's moves, the day page's blocks and status
// card, the shift card's time area and the plan lock.
#include "legacy/roster/dienstplan_page.h"

#include "features/acknowledgements/acknowledgement_center.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/dienstplan_navigation.h"
#include "legacy/roster/dienstplan_tag_adapter.h"
#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_tag_seite.h"
#include "legacy/roster/dienstplan_tag_texte.h"
#include "legacy/roster/roster_pager.h"
#include "legacy/roster/roster_pages.h"
#include "legacy/roster/schicht_karte.h"

#include "features/roster_day/ansprechpartner.h"
#include "features/roster_day/eintrags_karte.h"
#include "features/roster_day/gastfahrt_karte.h"
#include "features/roster_day/hotel_karte.h"
#include "features/roster_day/pause_overview.h"
#include "features/roster_day/weg_karte.h"
#include "features/roster_day/zugfahrten_tabelle.h"
#include "features/roster_day/schicht_status_dialog.h"
#include "features/roster_day/tagesdetail_felder.h"
#include "features/roster_day/tagesstatus_karte.h"
#include "features/roster_day/shift_time_controls.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "home/catalog/page_factories.h"
#include "home/push/veyl_push_inbox.h"
#include "home/shell_account.h"
#include "prefs/preferences.h"
#include "roster/befund_glocke.h"

#include "fake_roster_timers.h"
#include "../compat/fake_shell_account.h"
#include "../../roster_day/roster_day_fakes.h"
#include "roster_test_store.h"

#include "components/veyl_confirm.h"
#include "components/veyl_overlays.h"
#include "di/veyl_di.h"
#include "components/veyl_snack_bar.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

QString isoText(const DateTime& time) { return time.toIso8601String(); }

VeylMap seitenSchicht(std::optional<DateTime> planStart, std::optional<DateTime> planEnd, const char* client = "Alpha")
{
    VeylMap map{{QStringLiteral("clientName"), QString::fromUtf8(client)}};
    if (planStart)
        map.insert(QStringLiteral("scheduleStartTime"), isoText(*planStart));
    if (planEnd)
        map.insert(QStringLiteral("scheduleEndTime"), isoText(*planEnd));
    return map;
}

class DienstplanPageTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        VeylPushInbox::instance().setTarget(std::nullopt);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&device);
        account.session = sessions.sessionOrNull();
        account.name = QStringLiteral("Erika Muster");
        auth = std::make_unique<compat::AuthProvider>(account);
    }
    void TearDown() override
    {
        page.reset();
        auth.reset();
        compat::LegacyDi::clear();
        VeylPushInbox::instance().setTarget(std::nullopt);
        RosterDayWidgetTest::TearDown();
    }

    void seedDay(const QString& key, VeylMap data)
    {
        data.insert(QStringLiteral("tenantId"), "t1");
        store.seedAll(QStringLiteral("users/u1/dailyEntries"), {{key, data}});
    }

    // Opens the page as the catalogue does and waits for the shown day.
    Dienstplan& open(std::optional<QDate> route = std::nullopt)
    {
        Dienstplan::Optionen optionen;
        optionen.umgebung.clock = time.clock();
        optionen.umgebung.timers = time.timers();
        optionen.umgebung.preferences = &device;
        optionen.umgebung.anwendungsZustand = false;
        optionen.ansicht.routeDatum = route;
        optionen.ansicht.picker = picker.picker();
        page = std::make_unique<Dienstplan>(*auth, std::move(optionen));
        page->resize(900, 1400);
        page->show();
        EXPECT_TRUE(waitUntil([&] { return shownDay() != nullptr; }));
        return *page;
    }
    DienstplanView& view() { return *page->view(); }
    DienstplanViewModel& vm() { return page->viewModel(); }
    DienstplanTagSeite* shownDay() { return page ? page->view()->sichtbareTagSeite() : nullptr; }
    // Only what the page shows: a replaced content waits hidden for its deletion.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        if (!shownDay())
            return nullptr;
        for (T* widget : shownDay()->findChildren<T*>(QString::fromLatin1(name)))
            if (widget->isVisibleTo(shownDay()))
                return widget;
        return nullptr;
    }
    template <typename T = QWidget>
    QList<T*> findAll(const char* name)
    {
        QList<T*> shown;
        if (shownDay())
            for (T* widget : shownDay()->findChildren<T*>(QString::fromLatin1(name)))
                if (widget->isVisibleTo(shownDay()))
                    shown.append(widget);
        return shown;
    }
    void settle()
    {
        RosterPager* pager = view().pager();
        if (pager->isAnimating())
            pager->animation()->setCurrentTime(pager->animation()->duration());
        EXPECT_TRUE(waitUntil([&] { return vm().currentPageIndex == pager->page() && !vm().isLoadingPage; }));
        EXPECT_TRUE(waitUntil([&] { return shownDay() && shownDay()->pageIndex() == pager->page(); }));
    }
    void click(const char* name)
    {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        QApplication::processEvents();
    }
    VeylConfirmDialog* confirmDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<VeylConfirmDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    QStringList labels(const char* name)
    {
        QStringList texts;
        for (QLabel* label : findAll<QLabel>(name))
            texts.append(label->text());
        return texts;
    }
    std::optional<VeylMap> stored(const QString& key)
    {
        const std::optional<VeylDocument> document = store.peek(QStringLiteral("users/u1/dailyEntries"), key);
        if (!document)
            return std::nullopt;
        return document->data();
    }

    veyl::testing::RosterTestStore store;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    veyl::testing::FakeShellAccount account;
    prefs::MemoryPreferences device;
    veyl::testing::FakeRosterTime time{DateTime::local(2025, 3, 3, 9, 0)};
    roster_day::fakes::FakePicker picker;
    std::unique_ptr<compat::AuthProvider> auth;
    std::unique_ptr<Dienstplan> page;
};

// --- Start page, route dates, pushed days ------------------------------------------

TEST_F(DienstplanPageTest, opens_on_today)
{
    open();
    EXPECT_EQ(vm().currentPageIndex, getPageIndexForDate(DateTime::local(2025, 3, 3)));
    EXPECT_EQ(shownDay()->wochentagText(), QStringLiteral("Montag"));
    EXPECT_EQ(shownDay()->kalenderwocheText(), QStringLiteral("KW 10"));
    EXPECT_EQ(find<QLabel>("datumText")->text(), QStringLiteral(" 03.03.2025"));
    EXPECT_EQ(view().findChild<QLabel*>(QStringLiteral("dienstplanTitel"))->text(), QStringLiteral("Erika Muster"));
    EXPECT_EQ(view().tageslabel(0), QStringLiteral("Mittwoch, 01.01.2025"));
    EXPECT_FALSE(view().ansichtKnopf()->isVisibleTo(&view())) << "a Kastelor alone has one view";
    EXPECT_TRUE(view().speichernKnopf()->isVisibleTo(&view()));
}

TEST_F(DienstplanPageTest, opens_before_the_anchor_on_page_0)
{
    time = veyl::testing::FakeRosterTime(DateTime::local(2024, 12, 31, 18, 0));
    open();
    EXPECT_EQ(vm().currentPageIndex, 0);
    EXPECT_EQ(shownDay()->wochentagText(), QStringLiteral("Mittwoch"));
}

TEST_F(DienstplanPageTest, route_dates_are_clamped_to_the_roster)
{
    open(QDate(2040, 3, 1));
    EXPECT_EQ(vm().currentPageIndex, kLastRosterPage);
    page.reset();
    open(QDate(2024, 6, 1));
    EXPECT_EQ(vm().currentPageIndex, 0);
}

TEST_F(DienstplanPageTest, a_pushed_day_opens_and_a_pushed_30_february_is_ignored)
{
    VeylPushInbox::instance().setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral("20250230")});
    open(QDate(2025, 3, 20));
    EXPECT_EQ(vm().currentPageIndex, getPageIndexForDate(DateTime::local(2025, 3, 20)))
        << "an unreadable pushed day falls back on the route date";
    EXPECT_EQ(VeylPushInbox::instance().target(), std::nullopt);

    // While the page is shown, a new push moves it.
    VeylPushInbox::instance().setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral(" 20250228 ")});
    settle();
    EXPECT_EQ(vm().currentPageIndex, getPageIndexForDate(DateTime::local(2025, 2, 28)));
}

TEST_F(DienstplanPageTest, a_pending_chat_target_stays_for_the_chat)
{
    const VeylPushTarget chat{QStringLiteral("chat"), QStringLiteral("c7")};
    VeylPushInbox::instance().setTarget(chat);
    open();
    EXPECT_EQ(vm().currentPageIndex, getPageIndexForDate(DateTime::local(2025, 3, 3)));
    EXPECT_EQ(VeylPushInbox::instance().target(), chat);
}

TEST_F(DienstplanPageTest, the_menu_entry_opens_the_roster_over_the_shell_account)
{
    // Start-up registers the shell's account for the older pages, not a user view.
    compat::LegacyDi::registerSingleton<VeylShellAccount>(&account);
    VeylPageRequest request;
    request.pageClass = QStringLiteral("Dienstplan");
    request.arguments.insert(QStringLiteral("datum"), QDate(2025, 3, 20));
    std::unique_ptr<QWidget> opened(buildDienstplan(request, nullptr));
    auto* roster = qobject_cast<Dienstplan*>(opened.get());
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->objectName(), QStringLiteral("Dienstplan"));
    roster->show();
    EXPECT_TRUE(waitUntil([&] { return roster->view()->sichtbareTagSeite() != nullptr; }));
    EXPECT_EQ(roster->viewModel().currentPageIndex, getPageIndexForDate(DateTime::local(2025, 3, 20)));
    EXPECT_EQ(roster->viewModel().anzeigename(), QStringLiteral("Erika Muster"));
}

// --- Moving through the days ---------------------------------------------------------

TEST_F(DienstplanPageTest, the_header_moves_by_days_weeks_and_months)
{
    time = veyl::testing::FakeRosterTime(DateTime::local(2025, 12, 15, 9, 0));
    open();
    ASSERT_EQ(vm().currentPageIndex, 348);
    click("folgemonat");
    EXPECT_EQ(view().pager()->position(), 358.0) << "jumps first, then animates 7 pages";
    settle();
    EXPECT_EQ(vm().currentPageIndex, 365);
    EXPECT_EQ(shownDay()->kalenderwocheText(), QStringLiteral("KW 1"));

    click("wocheVor");
    settle();
    EXPECT_EQ(vm().currentPageIndex, 372);
    click("tagZurueck");
    settle();
    EXPECT_EQ(vm().currentPageIndex, 371);
    click("vormonat");
    settle();
    EXPECT_EQ(vm().getDateForPage(vm().currentPageIndex).date(), QDate(2025, 12, 1));
}

TEST_F(DienstplanPageTest, swiping_onto_a_day_not_yet_loaded_shows_lade_daten)
{
    open();
    const int today = vm().currentPageIndex;
    // Halfway to a page the view model has not loaded: only the shown page
    // may show a spinner.
    store.rangeGate = std::make_shared<VeylCompletion>();
    view().pager()->animateToPage(today + 400);
    view().pager()->animation()->setCurrentTime(200);
    QApplication::processEvents();
    const int far = int(std::ceil(view().pager()->position()));
    EXPECT_EQ(view().seitenInhalt(far), QStringLiteral("laden"));
    store.rangeGate->finish();
    settle();
}

// --- The day page --------------------------------------------------------------------

TEST_F(DienstplanPageTest, a_new_day_has_one_shift_and_a_day_without_shifts_offers_schicht_hinzufuegen)
{
    open();
    EXPECT_EQ(findAll("schichtKarte").size(), 1);
    EXPECT_EQ(find("keineSchichten"), nullptr);
    vm().currentData()->shifts.clear();
    vm().notifyListeners();
    ASSERT_TRUE(waitUntil([&] { return find("keineSchichten") != nullptr; }));
    EXPECT_EQ(find<QLabel>("schichtZahl")->text(), QStringLiteral("0"));
    click("schichtHinzufuegen");
    ASSERT_TRUE(waitUntil([&] { return find("schichtKarte") != nullptr; }));
    EXPECT_EQ(vm().currentData()->shifts.size(), 1u);
}

TEST_F(DienstplanPageTest, one_shift_has_the_icon_actions_two_shifts_have_headers_and_buttons)
{
    seedDay(QStringLiteral("20250303"),
            {{QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14))}}});
    open();
    EXPECT_NE(find("schichtBearbeitenSymbol"), nullptr);
    EXPECT_NE(find("schichtStatusSymbol"), nullptr);
    EXPECT_TRUE(labels("schichtKopf").isEmpty());
    EXPECT_TRUE(findAll("schichtBearbeitenKnopf").isEmpty());
    QStringList values;
    for (QLabel* label : findAll<QLabel>("statusWert"))
        values.append(label->text());
    EXPECT_TRUE(values.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(values.contains(QStringLiteral("06:00 – 14:00")));
}

TEST_F(DienstplanPageTest, two_shifts_have_their_own_headers_buttons_and_edit_dialog)
{
    VeylMap cancelled = seitenSchicht(DateTime::local(2025, 3, 3, 15), DateTime::local(2025, 3, 3, 20), "Beta");
    cancelled.insert(QStringLiteral("isCancelled"), true);
    seedDay(QStringLiteral("20250303"),
            {{QStringLiteral("shifts"),
              VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14)), cancelled}}});
    open();
    EXPECT_EQ(labels("schichtKopf"), (QStringList{"SCHICHT 1", "SCHICHT 2 (AUSFALL)"}));
    EXPECT_EQ(findAll("schichtBearbeitenKnopf").size(), 2);
    EXPECT_EQ(find("schichtBearbeitenSymbol"), nullptr);

    findAll<QPushButton>("schichtBearbeitenKnopf").at(1)->click();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = qApp->activeModalWidget() ? qobject_cast<QDialog*>(qApp->activeModalWidget()) : nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("schichtBearbeitenDialog") && widget->isVisible())
                dialog = qobject_cast<QDialog*>(widget);
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Schicht 2 bearbeiten"));
    // The planned end is picked from the picker; the dialog shows it at once.
    picker.answers->append(DateTime::local(2025, 3, 3, 21, 30));
    auto* felder = dialog->findChild<roster_day::SchichtBearbeitenFelder*>();
    ASSERT_NE(felder, nullptr);
    runTask(felder->endeWaehlen());
    EXPECT_EQ(vm().currentData()->shifts[1].scheduleEndTime, DateTime::local(2025, 3, 3, 21, 30));
    EXPECT_EQ(picker.openedAt->value(0), DateTime::local(2025, 3, 3, 20));
    EXPECT_EQ(felder->ende()->wert(), QStringLiteral("21:30"));
    dialog->findChild<QPushButton*>(QStringLiteral("fertig"))->click();
    ASSERT_TRUE(waitUntil([&] {
        for (QLabel* label : findAll<QLabel>("statusWert"))
            if (label->text() == QStringLiteral("15:00 – 21:30"))
                return true;
        return false;
    }));
}

TEST_F(DienstplanPageTest, five_shifts_offer_no_further_shift_four_do)
{
    VeylList four;
    for (int i = 0; i < 4; ++i)
        four.push_back(seitenSchicht(std::nullopt, std::nullopt, "Beta"));
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), four}});
    open();
    EXPECT_EQ(findAll("schichtKarte").size(), 4);
    ASSERT_NE(find("weitereSchicht"), nullptr);
    click("weitereSchicht");
    ASSERT_TRUE(waitUntil([&] { return findAll("schichtKarte").size() == 5; }));
    EXPECT_EQ(find("weitereSchicht"), nullptr);
    // Only the first two shifts have the day's time fields.
    EXPECT_EQ(findAll("nichtBearbeitbar").size(), 3);
    EXPECT_EQ(labels("schichtKopf"),
              (QStringList{"SCHICHT 1", "SCHICHT 2", "SCHICHT 3", "SCHICHT 4", "SCHICHT 5"}));
}

TEST_F(DienstplanPageTest, a_sick_day_shows_no_shift_cards)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("dayStatus"), "krank"},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    EXPECT_TRUE(findAll("schichtKarte").isEmpty());
    EXPECT_EQ(find("keineSchichten"), nullptr);
    EXPECT_EQ(find<QLabel>("statusTitel")->text(), QStringLiteral("KRANK"));
}

TEST_F(DienstplanPageTest, a_sick_day_in_the_driver_view_shows_the_day_status_card)
{
    const VeylSession driver = sessionOf("t1", "u1", {VeylRole::driver});
    sessions.set(driver);
    account.session = driver;
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("dayStatus"), "krank"},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    ASSERT_TRUE(vm().isDriverView);
    EXPECT_NE(shownDay()->findChild<roster_day::TagesstatusKarte*>(), nullptr);
    EXPECT_EQ(find("statusKarte"), nullptr);
    EXPECT_TRUE(findAll("schichtKarte").isEmpty());
}

TEST_F(DienstplanPageTest, the_driver_gets_travel_cards_per_shift_and_every_day_the_hotel_card)
{
    const VeylSession driver = sessionOf("t1", "u1", {VeylRole::driver});
    sessions.set(driver);
    account.session = driver;
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6),
                                                                                     DateTime::local(2025, 3, 3, 14))}}});
    open();
    ASSERT_TRUE(vm().isDriverView);
    const QList<roster_day::GastfahrtKarte*> travel = shownDay()->findChildren<roster_day::GastfahrtKarte*>();
    ASSERT_EQ(travel.size(), 2);
    auto* hotel = shownDay()->findChild<roster_day::HotelKarte*>();
    ASSERT_NE(hotel, nullptr);

    // The hotel card stays open when a hotel change rebuilds the page.
    hotel->setAufgeklappt(true);
    hotel->fruehstueck()->click();
    ASSERT_TRUE(waitUntil([&] { return shownDay()->findChild<roster_day::HotelKarte*>() != hotel; }));
    EXPECT_TRUE(shownDay()->findChild<roster_day::HotelKarte*>()->aufgeklappt());
}

TEST_F(DienstplanPageTest, an_acknowledged_day_is_read_only_and_hides_the_floating_buttons)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("isAcknowledged"), true},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6),
                                                                                     DateTime::local(2025, 3, 3, 14))}}});
    open();
    EXPECT_FALSE(view().findChild<QWidget*>(QStringLiteral("dienstplanKnoepfe"))->isVisible());
    EXPECT_NE(find("quittiertHinweis"), nullptr);
    EXPECT_FALSE(find("tagInhalt")->isEnabled());
    EXPECT_EQ(find("tagBestaetigen"), nullptr);
    EXPECT_EQ(find("geplanteZeiten"), nullptr) << "planned times are read-only rows";
    auto* edit = find("schichtBearbeitenSymbol");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Der Tag ist quittiert und kann nicht mehr geändert werden"));
}

TEST_F(DienstplanPageTest, the_time_off_card_closes_the_days_content_and_the_month_figures_stay_usable)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("isAcknowledged"), true},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6),
                                                                                     DateTime::local(2025, 3, 3, 14))}}});
    open();
    QWidget* urlaub = find("urlaubsantragKarte");
    ASSERT_NE(urlaub, nullptr);
    EXPECT_TRUE(find("tagInhalt")->isAncestorOf(urlaub));
    EXPECT_FALSE(urlaub->isEnabled()) << "an acknowledged day takes no request";
    QWidget* monat = find("monatsstatistikKarte");
    ASSERT_NE(monat, nullptr);
    EXPECT_FALSE(find("tagInhalt")->isAncestorOf(monat));
    EXPECT_TRUE(monat->isEnabled());
}

TEST_F(DienstplanPageTest, confirming_the_day_stores_the_confirmation)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    click("tagBestaetigen");
    ASSERT_TRUE(waitUntil([&] { return find("bestaetigtHinweis") != nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        const auto day = stored(QStringLiteral("20250303"));
        return day && !day->value(u"confirmedByDriverAt").isNull();
    }));
}

// --- Saving and warnings -----------------------------------------------------------

TEST_F(DienstplanPageTest, the_save_button_says_gespeichert_and_a_failed_save_shows_the_banner_until_a_retry)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    VeylSnackBarHost* snacks = VeylSnackBarHost::of(&view());
    view().speichernKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return snacks->currentText() == QStringLiteral("Gespeichert"); }));
    EXPECT_FALSE(view().speicherFehlerBanner()->isVisible());

    store.failDayWrites = true;
    vm().currentData()->shifts[0].employeeRemarks.setText(QStringLiteral("x"));
    vm().scheduleSave();
    time.advance(std::chrono::seconds(4));
    ASSERT_TRUE(waitUntil([&] { return view().speicherFehlerBanner()->isVisible(); }));
    auto* retry = view().findChild<QPushButton*>(QStringLiteral("erneutSpeichern"));
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return !vm().isSaving; }));
    EXPECT_TRUE(view().speicherFehlerBanner()->isVisible()) << "a failing retry keeps the banner";
    store.failDayWrites = false;
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return !view().speicherFehlerBanner()->isVisible(); }));
}

TEST_F(DienstplanPageTest, the_overlap_warning_opens_once_per_opening)
{
    const auto overlapping = [](int day) {
        VeylMap first{{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, day, 6))},
                      {QStringLiteral("endTime"), isoText(DateTime::local(2025, 3, day, 14))},
                      {QStringLiteral("clientName"), "Alpha"}};
        VeylMap second{{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, day, 13, 30))},
                       {QStringLiteral("endTime"), isoText(DateTime::local(2025, 3, day, 18))},
                       {QStringLiteral("clientName"), "Alpha"}};
        return VeylMap{{QStringLiteral("shifts"), VeylList{first, second}}};
    };
    seedDay(QStringLiteral("20250303"), overlapping(3));
    seedDay(QStringLiteral("20250304"), overlapping(4));
    open();
    const auto warnings = [] {
        QList<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("ueberlagerungDialog") && top->isVisible())
                shown.append(top);
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return warnings().size() == 1; }));
    EXPECT_TRUE(view().ueberlappungGewarnt());
    EXPECT_TRUE(find("schichtKarte")->property("ueberlappt").toBool());
    warnings().first()->findChild<QPushButton*>(QStringLiteral("ignorieren"))->click();
    ASSERT_TRUE(waitUntil([&] { return warnings().isEmpty(); }));
    click("tagVor");
    settle();
    ASSERT_FALSE(vm().overlapKeys.isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(warnings().isEmpty());
}

// --- Plan lock -----------------------------------------------------------------------

TEST_F(DienstplanPageTest, a_locked_plan_refuses_shift_entries_but_not_the_day_status)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("dispoRevision"), 2},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6),
                                                                                     DateTime::local(2025, 3, 3, 14))}}});
    open();
    ASSERT_TRUE(vm().planGesperrt());
    EXPECT_EQ(find("weitereSchicht"), nullptr);
    int hints = 0;
    view().setPlanSperrHinweis([&](QWidget*) { ++hints; });
    DienstplanTagAdapter& adapter = *view().umfeld().adapter;
    adapter.aktionen().addShift();
    adapter.aktionen().updateScheduleStartTime(DateTime::local(2025, 3, 3, 7), 0);
    EXPECT_EQ(vm().currentData()->shifts.size(), 1u);
    EXPECT_EQ(vm().currentData()->shifts[0].scheduleStartTime, DateTime::local(2025, 3, 3, 6));
    EXPECT_EQ(hints, 2) << "every refusal explains itself";

    adapter.aktionen().setDayStatusWithAutoTime(day_document::DayStatus::urlaub);
    EXPECT_EQ(vm().currentData()->dayStatus, day_document::DayStatus::urlaub);
    // Actual times stay the employee's.
    EXPECT_TRUE(runTask(adapter.setActualTime(DateTime::local(2025, 3, 3, 6, 5), false, true)));
    EXPECT_EQ(vm().currentData()->shifts[0].startTime, DateTime::local(2025, 3, 3, 6, 5));
}

// --- The shift card ------------------------------------------------------------------

TEST_F(DienstplanPageTest, planzeit_uebernehmen_overwrites_the_actual_times)
{
    VeylMap shift = seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14));
    shift.insert(QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, 3, 6, 12)));
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, 3, 6, 12))},
                                         {QStringLiteral("shifts"), VeylList{shift}}});
    open();
    EXPECT_EQ(find<QLabel>("zeitmodusBadge")->text(), QStringLiteral("Auto"));

    // Cancelling changes nothing.
    click("planzeitUebernehmen");
    ASSERT_TRUE(waitUntil([&] { return confirmDialog() != nullptr; }));
    confirmDialog()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(vm().currentData()->shifts[0].startTime, DateTime::local(2025, 3, 3, 6, 12));

    click("planzeitUebernehmen");
    ASSERT_TRUE(waitUntil([&] { return confirmDialog() != nullptr; }));
    EXPECT_EQ(confirmDialog()->windowTitle(), QStringLiteral("Planzeiten übernehmen?"));
    confirmDialog()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>("zeitmodusBadge")->text() == QStringLiteral("Manuell"); }));
    const ShiftSpecificData& adopted = vm().currentData()->shifts[0];
    EXPECT_EQ(adopted.startTime, DateTime::local(2025, 3, 3, 6));
    EXPECT_EQ(adopted.endTime, DateTime::local(2025, 3, 3, 14));
    EXPECT_NE(find("manuelleZeiten"), nullptr);
}

TEST_F(DienstplanPageTest, bereitschaft_in_the_remark_sets_standby_times_once)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    auto* remark = find<QPlainTextEdit>("meineBemerkung");
    ASSERT_NE(remark, nullptr);
    remark->setFocus();
    remark->insertPlainText(QStringLiteral("Bereitschaft"));
    const ShiftSpecificData& shift = vm().currentData()->shifts[0];
    EXPECT_EQ(shift.employeeRemarks.text(), QStringLiteral("Bereitschaft"));
    EXPECT_EQ(shift.startTime, DateTime::local(2025, 3, 3, 8));
    EXPECT_EQ(shift.endTime, DateTime::local(2025, 3, 3, 16));
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>("zeitmodusBadge")->text() == QStringLiteral("Manuell"); }));
}

TEST_F(DienstplanPageTest, typing_a_remark_never_rebuilds_the_page)
{
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    open();
    const int builds = shownDay()->aufbauten();
    auto* remark = find<QPlainTextEdit>("meineBemerkung");
    remark->insertPlainText(QStringLiteral("Gleis 3"));
    time.advance(std::chrono::seconds(4));
    ASSERT_TRUE(waitUntil([&] {
        const auto day = stored(QStringLiteral("20250303"));
        return day && day->value(u"shifts").toList().at(0).toMap().value(u"employeeRemarks").toText()
                          == QStringLiteral("Gleis 3");
    }));
    EXPECT_EQ(shownDay()->aufbauten(), builds);
    EXPECT_EQ(find<QPlainTextEdit>("meineBemerkung"), remark);
}

TEST_F(DienstplanPageTest, a_cancelled_shift_in_the_kastelor_view_has_no_time_area)
{
    VeylMap shift = seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14));
    shift.insert(QStringLiteral("isCancelled"), true);
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    open();
    EXPECT_NE(find("ausfallText"), nullptr);
    EXPECT_EQ(find("zeitmodus"), nullptr);
    EXPECT_EQ(find("stempel"), nullptr);
    EXPECT_EQ(find("meineBemerkung"), nullptr);
    EXPECT_EQ(find("ausfallGrund"), nullptr) << "the reason field is the driver view's";
}

TEST_F(DienstplanPageTest, confirming_a_finding_marks_it_on_every_shift_once)
{
    // Two shifts without customer: the same finding on both.
    VeylMap first{{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, 3, 6))},
                  {QStringLiteral("endTime"), isoText(DateTime::local(2025, 3, 3, 10))}};
    VeylMap second{{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, 3, 12))},
                   {QStringLiteral("endTime"), isoText(DateTime::local(2025, 3, 3, 16))}};
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{first, second}}});
    open();
    const std::vector<day_document::Befund> open = view().befundGlocke()->befunde();
    ASSERT_FALSE(open.empty());
    const QString code = open.front().code;
    int both = 0;
    for (const day_document::Befund& befund : open)
        both += befund.code == code ? 1 : 0;
    ASSERT_EQ(both, 2);
    view().befundBestaetigen(code);
    view().befundBestaetigen(code);
    for (const ShiftSpecificData& shift : vm().currentData()->shifts)
        EXPECT_EQ(shift.bestaetigteHinweise.count(code), 1);
    for (const day_document::Befund& befund : view().befundGlocke()->befunde())
        EXPECT_NE(befund.code, code);
}


// --- Detail cards, the day's checks, deleting and overlaps ----------------------------

VeylMap zugfahrt(const char* number, DateTime departure, DateTime arrival)
{
    return VeylMap{{QStringLiteral("trainNumber"), QString::fromLatin1(number)},
                   {QStringLiteral("evuCustomer"), "Alpha"},
                   {QStringLiteral("departureTime"), isoText(departure)},
                   {QStringLiteral("arrivalTime"), isoText(arrival)}};
}

QWidget* sichtbarerDialog(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
    return nullptr;
}

QStringList dialogTexte(QWidget* dialog, const char* name)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>(QString::fromLatin1(name)))
        texts.append(label->text());
    return texts;
}

class DienstplanDetailTest : public DienstplanPageTest {
protected:
    void alsFahrer()
    {
        const VeylSession driver = sessionOf("t1", "u1", {VeylRole::driver});
        sessions.set(driver);
        account.session = driver;
    }
    // One shift of 3 March 2025 planned from..to with the given pauses.
    void seedPausen(int fromMinutes, int toMinutes, int pauseMinutes, const char* client = "Alpha")
    {
        const DateTime day = DateTime::local(2025, 3, 3);
        VeylMap shift = seitenSchicht(day.add(std::chrono::minutes(fromMinutes)), day.add(std::chrono::minutes(toMinutes)),
                                      client);
        if (pauseMinutes > 0)
            shift.insert(QStringLiteral("pauseEntries"),
                         VeylList{VeylMap{{QStringLiteral("startTime"), isoText(DateTime::local(2025, 3, 3, 10))},
                                          {QStringLiteral("endTime"),
                                           isoText(DateTime::local(2025, 3, 3, 10).add(std::chrono::minutes(pauseMinutes)))}}});
        seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    }
    bool dokumentiert() { return find("pruefHinweise")->property("dokumentiert").toBool(); }
    // Opens the page and waits until it shows the named block.
    void oeffnenMit(const char* name)
    {
        open();
        ASSERT_TRUE(waitUntil([&] { return find(name) != nullptr; })) << name;
    }
};

TEST_F(DienstplanDetailTest, each_view_places_its_detail_cards_on_the_shift_card)
{
    for (const bool fahrer : {false, true}) {
        SCOPED_TRACE(fahrer ? "driver view" : "Kastelor view");
        if (fahrer)
            alsFahrer();
        seedDay(QStringLiteral("20250303"),
                {{QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14))}}});
        oeffnenMit("schichtKarte");
        ASSERT_EQ(vm().isDriverView, fahrer);
        EXPECT_NE(find<roster_day::AnsprechpartnerEingabe>("ansprechpartner"), nullptr) << "both views: the contact entry";
        EXPECT_EQ(find<roster_day::ZugfahrtenAbschnitt>("zugfahrten") != nullptr, fahrer);
        EXPECT_EQ(find<roster_day::EintragsKarte>("standzeiten") != nullptr, fahrer);
        EXPECT_EQ(find<roster_day::EintragsKarte>("taetigkeiten") != nullptr, fahrer);
        EXPECT_EQ(find<roster_day::WegKarte>("wegVorher") != nullptr, !fahrer);
        EXPECT_EQ(find<roster_day::WegKarte>("wegNachher") != nullptr, !fahrer);
        savePicture(page.get(), fahrer ? QStringLiteral("dienstplan_karten_fahrer.png") : QStringLiteral("dienstplan_karten_kastelor.png"));
        page.reset();
    }
}

TEST_F(DienstplanDetailTest, a_missing_customer_alone_shows_the_orange_box_without_the_pause_button)
{
    seedPausen(6 * 60, 11 * 60, 0, "");
    oeffnenMit("pruefHinweise");
    EXPECT_EQ(labels("pruefZeile"), QStringList{QStringLiteral("Kunde/EVU fehlt für Schicht 1")});
    EXPECT_FALSE(dokumentiert());
    EXPECT_EQ(find("pauseDokumentieren"), nullptr);
    EXPECT_EQ(find("pauseWiederAnzeigen"), nullptr);
}

TEST_F(DienstplanDetailTest, seven_hours_with_twenty_minutes_can_be_documented_and_shown_again)
{
    seedPausen(6 * 60, 13 * 60, 20);
    oeffnenMit("pruefHinweise");
    const QString warnung =
        QStringLiteral("\u26A0\uFE0F ArbZG: Bei >6h Dienst sind 30 Min. Pause vorgeschrieben (aktuell: 20 Min.)");
    EXPECT_EQ(labels("pruefZeile"), QStringList{warnung});
    EXPECT_FALSE(dokumentiert());
    ASSERT_EQ(find<QPushButton>("pauseDokumentieren")->text(), QStringLiteral("Trotzdem fortfahren (Intern dokumentieren)"));
    savePicture(find("pruefHinweise"), QStringLiteral("pruefhinweis_offen.png"));

    click("pauseDokumentieren");
    ASSERT_TRUE(waitUntil([&] { return find("pruefHinweise") && dokumentiert(); }));
    EXPECT_EQ(labels("pruefZeile"),
              QStringList{QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.")});
    EXPECT_EQ(find("pauseDokumentieren"), nullptr);
    ASSERT_NE(find("pauseWiederAnzeigen"), nullptr);
    savePicture(find("pruefHinweise"), QStringLiteral("pruefhinweis_dokumentiert.png"));
    time.advance(std::chrono::seconds(4));
    ASSERT_TRUE(waitUntil([&] {
        const auto day = stored(QStringLiteral("20250303"));
        return day && day->value(u"isPauseViolationAcknowledged").toBool();
    }));

    click("pauseWiederAnzeigen");
    ASSERT_TRUE(waitUntil([&] { return find("pruefHinweise") && !dokumentiert(); }));
    EXPECT_EQ(labels("pruefZeile"), QStringList{warnung});
    EXPECT_NE(find("pauseDokumentieren"), nullptr);
}

TEST_F(DienstplanDetailTest, nine_and_a_half_hours_with_35_minutes_acknowledged_leaves_no_box)
{
    seedPausen(6 * 60, 15 * 60 + 30, 35);
    oeffnenMit("pruefHinweise");
    EXPECT_EQ(labels("pruefZeile"),
              QStringList{QStringLiteral("\u26A0\uFE0F ArbZG: Bei >9h Dienst sind 45 Min. Pause vorgeschrieben (aktuell: 35 Min.)")});
    click("pauseDokumentieren");
    ASSERT_TRUE(waitUntil([&] { return find("pruefHinweise") == nullptr; }));
    EXPECT_TRUE(vm().currentData()->isPauseViolationAcknowledged);
}

TEST_F(DienstplanDetailTest, the_lock_wins_over_the_own_confirmation_and_the_confirmation_names_its_time)
{
    const QString confirmedAt = isoText(DateTime::local(2025, 3, 2, 8, 15));
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("confirmedByDriverAt"), confirmedAt},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    oeffnenMit("bestaetigtHinweis");
    EXPECT_EQ(find<QLabel>("bestaetigtHinweisText")->text(), QStringLiteral("Du hast diesen Dienstplan am 02.03. 08:15 Uhr quittiert."));
    EXPECT_EQ(find("tagBestaetigen"), nullptr);
    page.reset();

    seedDay(QStringLiteral("20250303"), {{QStringLiteral("confirmedByDriverAt"), confirmedAt},
                                         {QStringLiteral("isAcknowledged"), true},
                                         {QStringLiteral("shifts"), VeylList{seitenSchicht(std::nullopt, std::nullopt)}}});
    oeffnenMit("quittiertHinweis");
    EXPECT_EQ(find<QLabel>("quittiertHinweisText")->text(),
              QStringLiteral("Dieser Tag wurde vom Administrator geprüft und gesperrt. Änderungen sind nicht mehr möglich."));
    EXPECT_EQ(find("bestaetigtHinweis"), nullptr);
}

TEST_F(DienstplanDetailTest, deleting_the_drivers_runs_lists_what_goes_and_what_stays_and_keeps_the_plan)
{
    alsFahrer();
    VeylMap shift = seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14));
    shift.insert(QStringLiteral("trainRuns"),
                 VeylList{zugfahrt("4711", DateTime::local(2025, 3, 3, 7), DateTime::local(2025, 3, 3, 8)),
                          zugfahrt("4712", DateTime::local(2025, 3, 3, 9), DateTime::local(2025, 3, 3, 10))});
    shift.insert(QStringLiteral("locoTakeover"), VeylMap{{QStringLiteral("locoNumber"), "185123"}});
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    oeffnenMit("tagLoeschen");
    ASSERT_EQ(find<QPushButton>("tagLoeschen")->text(), QStringLiteral("Zugfahrten dieses Tages löschen"));

    // Cancelling changes nothing.
    click("tagLoeschen");
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("loeschDialog") != nullptr; }));
    sichtbarerDialog("loeschDialog")->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("loeschDialog") == nullptr; }));
    EXPECT_EQ(vm().currentData()->shifts.front().trainRuns.size(), 2u);

    click("tagLoeschen");
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("loeschDialog") != nullptr; }));
    QWidget* dialog = sichtbarerDialog("loeschDialog");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zugfahrten löschen?"));
    EXPECT_EQ(dialogTexte(dialog, "loeschPosten"), (QStringList{QStringLiteral("2 Zugfahrten"), QStringLiteral("1 Lokübernahme")}));
    EXPECT_EQ(dialogTexte(dialog, "bleibtErhalten"),
              QStringList{QStringLiteral("Hotel und Übernachtung · Tagesstatus · An- und Abreiseweg · "
                                         "Zeiten, Einsatzort und Kunde der Schicht")});
    savePicture(dialog, QStringLiteral("loeschdialog.png"));
    dialog->findChild<QPushButton*>(QStringLiteral("loeschenBestaetigen"))->click();
    VeylSnackBarHost* snacks = VeylSnackBarHost::of(&view());
    ASSERT_TRUE(waitUntil([&] { return snacks->currentText() == QStringLiteral("Zugfahrten gelöscht"); }));
    const ShiftSpecificData& after = vm().currentData()->shifts.front();
    EXPECT_TRUE(after.trainRuns.empty());
    EXPECT_FALSE(after.locoTakeover.has_value());
    EXPECT_EQ(after.scheduleStartTime, DateTime::local(2025, 3, 3, 6));
    EXPECT_EQ(after.clientName.text(), QStringLiteral("Alpha"));
}

TEST_F(DienstplanDetailTest, a_failed_save_of_the_emptied_day_shows_no_success_and_keeps_it_pending)
{
    alsFahrer();
    VeylMap shift = seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14));
    shift.insert(QStringLiteral("trainRuns"),
                 VeylList{zugfahrt("4711", DateTime::local(2025, 3, 3, 7), DateTime::local(2025, 3, 3, 8))});
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    oeffnenMit("tagLoeschen");
    store.failDayWrites = true;
    click("tagLoeschen");
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("loeschDialog") != nullptr; }));
    sichtbarerDialog("loeschDialog")->findChild<QPushButton*>(QStringLiteral("loeschenBestaetigen"))->click();
    ASSERT_TRUE(waitUntil([&] { return view().speicherFehlerBanner()->isVisible(); }));
    VeylSnackBarHost* snacks = VeylSnackBarHost::of(&view());
    EXPECT_NE(snacks->currentText(), QStringLiteral("Zugfahrten gelöscht"));
    EXPECT_TRUE(vm().currentData()->shifts.front().trainRuns.empty()) << "the emptied day stays pending";
    const auto day = stored(QStringLiteral("20250303"));
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->value(u"shifts").toList().front().toMap().value(u"trainRuns").toList().size(), 1) << "nothing lost";
}

TEST_F(DienstplanDetailTest, a_kastelor_day_with_runs_only_offers_no_deletion_and_says_so)
{
    VeylMap shift{{QStringLiteral("trainRuns"),
                   VeylList{zugfahrt("4711", DateTime::local(2025, 3, 3, 7), DateTime::local(2025, 3, 3, 8))}}};
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    oeffnenMit("schichtKarte");
    ASSERT_FALSE(vm().isDriverView);
    EXPECT_EQ(find("tagLoeschen"), nullptr);
    runTask(shownDay()->loeschenBestaetigen());
    VeylSnackBarHost* snacks = VeylSnackBarHost::of(&view());
    EXPECT_EQ(snacks->currentText(), QStringLiteral("Für diesen Tag ist keine Kastelorschicht erfasst."));
    EXPECT_EQ(sichtbarerDialog("loeschDialog"), nullptr);
}

TEST_F(DienstplanDetailTest, a_run_of_another_shift_overlapping_by_half_an_hour_gives_one_detail)
{
    VeylMap second{{QStringLiteral("clientName"), "Alpha"},
                   {QStringLiteral("trainRuns"),
                    VeylList{zugfahrt("4711", DateTime::local(2025, 3, 3, 13, 30), DateTime::local(2025, 3, 3, 15))}}};
    seedDay(QStringLiteral("20250303"),
            {{QStringLiteral("shifts"),
              VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14)), second}}});
    open();
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("ueberlagerungDialog") != nullptr; }));
    QWidget* dialog = sichtbarerDialog("ueberlagerungDialog");
    EXPECT_EQ(dialogTexte(dialog, "ueberlagerungEinleitung"), QStringList{QStringLiteral("Folgende Zeiten überschneiden sich:")});
    const QStringList details = dialogTexte(dialog, "ueberlagerungDetail");
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details.front().contains(QStringLiteral("30 Min. Überschneidung von 13:30 bis 14:00"))) << details.front().toStdString();
    savePicture(dialog, QStringLiteral("ueberlagerung.png"));
    dialog->findChild<QPushButton*>(QStringLiteral("ignorieren"))->click();
    ASSERT_TRUE(waitUntil([] { return sichtbarerDialog("ueberlagerungDialog") == nullptr; }));
    EXPECT_EQ(vm().currentData()->shifts.size(), 2u) << "ignoring changes nothing";
}

TEST_F(DienstplanDetailTest, typing_a_new_travel_route_keeps_every_character_and_the_cursor)
{
    alsFahrer();
    seedDay(QStringLiteral("20250303"),
            {{QStringLiteral("shifts"), VeylList{seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14))}}});
    oeffnenMit("gastfahrtVor");
    auto* card = dynamic_cast<roster_day::GastfahrtKarte*>(find("gastfahrtVor"));
    ASSERT_NE(card, nullptr);
    card->setAufgeklappt(true);
    auto* route = card->findChild<QLineEdit*>(QStringLiteral("gastfahrtStrecke"));
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->isVisible());
    route->setFocus();
    ASSERT_TRUE(waitUntil([&] { return route->hasFocus(); }));
    const int builds = shownDay()->aufbauten();
    QPointer<QLineEdit> field(route);
    for (const char* letter : {"H", "a", "m"}) {
        QTest::keyClicks(field.data(), QString::fromLatin1(letter));
        // The page would rebuild at the next turn of the loop.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(field) << "the field was replaced after " << letter;
    }
    EXPECT_EQ(field->text(), QStringLiteral("Ham"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(shownDay()->aufbauten(), builds);
    ASSERT_TRUE(vm().currentData()->shifts[0].travelBefore);
    EXPECT_EQ(vm().currentData()->shifts[0].travelBefore->route, QStringLiteral("Ham"));
}

TEST_F(DienstplanDetailTest, a_run_inside_its_own_shift_gives_no_warning)
{
    alsFahrer();
    VeylMap shift = seitenSchicht(DateTime::local(2025, 3, 3, 6), DateTime::local(2025, 3, 3, 14));
    shift.insert(QStringLiteral("trainRuns"),
                 VeylList{zugfahrt("4711", DateTime::local(2025, 3, 3, 7), DateTime::local(2025, 3, 3, 8))});
    seedDay(QStringLiteral("20250303"), {{QStringLiteral("shifts"), VeylList{shift}}});
    oeffnenMit("pruefHinweise"); // the day has been checked: eight hours without a pause
    QApplication::processEvents();
    EXPECT_TRUE(vm().overlapKeys.isEmpty());
    EXPECT_FALSE(view().ueberlappungGewarnt());
    EXPECT_EQ(sichtbarerDialog("ueberlagerungDialog"), nullptr);
}

// --- The dispatcher's changes ------------------------------------------------------

class DienstplanDispoAenderungTest : public DienstplanPageTest {
protected:
    void SetUp() override
    {
        DienstplanPageTest::SetUp();
        acknowledgements::AcknowledgementSources sources;
        sources.store = &store;
        sources.sessions = &sessions;
        sources.now = time.clock();
        scope = std::make_unique<VeylDiScope>();
        scope->lazy<acknowledgements::AcknowledgementCenter>(
            [sources] { return std::make_unique<acknowledgements::AcknowledgementCenter>(sources); });
    }
    void TearDown() override
    {
        DienstplanPageTest::TearDown();
        scope.reset();
    }
    void seedChanged(const QString& key, const char* tenant = "t1")
    {
        store.seedAll(QStringLiteral("users/u1/dailyEntries"),
                      {{key, VeylMap{{QStringLiteral("dispoRevision"), 1},
                                     {QStringLiteral("dispoChangedAt"), DateTime::local(2025, 3, 1, 10)},
                                     {QStringLiteral("tenantId"), tenant}}}});
    }
    QStringList codes()
    {
        QStringList found;
        for (const day_document::Befund& befund : view().dispoWarnschild()->befunde())
            found.append(befund.code);
        return found;
    }

    std::unique_ptr<VeylDiScope> scope;
};

TEST_F(DienstplanDispoAenderungTest, three_changed_days_give_three_warnings_and_a_foreign_one_none)
{
    seedChanged(QStringLiteral("20250303"));
    seedChanged(QStringLiteral("20250305"));
    seedChanged(QStringLiteral("20250310"));
    seedChanged(QStringLiteral("20250311"), "t2");
    open();
    ASSERT_TRUE(waitUntil([&] { return codes().size() == 3; }));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("dispo_20250303"), QStringLiteral("dispo_20250305"),
                                    QStringLiteral("dispo_20250310")}));
    for (const day_document::Befund& befund : view().dispoWarnschild()->befunde()) {
        EXPECT_EQ(befund.dringlichkeit, day_document::Dringlichkeit::warnung);
        EXPECT_EQ(befund.text, QStringLiteral("Von der Disposition geändert – bitte bestätigen"));
        EXPECT_TRUE(befund.erklaerung.isEmpty());
    }
    EXPECT_TRUE(view().dispoWarnschild()->isVisibleTo(&view()));
    EXPECT_TRUE(view().dispoWarnschild()->hatWarnung());
    EXPECT_TRUE(view().dispoWarnschild()->pulsiert());
    // The shown day carries its banner first in the page.
    ASSERT_NE(find("ack-roster-20250303"), nullptr);
    EXPECT_EQ(find("ack-roster-20250311"), nullptr);
}

TEST_F(DienstplanDispoAenderungTest, no_change_no_sign_and_no_centre_no_sign)
{
    open();
    QApplication::processEvents();
    EXPECT_TRUE(view().dispoWarnschild()->befunde().empty());
    EXPECT_FALSE(view().dispoWarnschild()->isVisibleTo(&view()));
    page.reset();

    scope.reset();
    seedChanged(QStringLiteral("20250303"));
    open();
    QApplication::processEvents();
    EXPECT_TRUE(view().dispoWarnschild()->befunde().empty());
    EXPECT_EQ(find("ack-roster-20250303"), nullptr);
}

TEST_F(DienstplanDispoAenderungTest, the_sheet_jumps_to_the_day_whose_banner_confirms_it)
{
    seedChanged(QStringLiteral("20250310"));
    open();
    ASSERT_TRUE(waitUntil([&] { return codes().size() == 1; }));
    QPointer<VeylBottomSheet> sheet = view().zeigeDispoAenderungen();
    ASSERT_TRUE(sheet);
    QApplication::processEvents();
    auto* show = sheet->findChild<QPushButton*>(QStringLiteral("ackTagAnzeigen"));
    ASSERT_NE(show, nullptr);
    show->click();
    settle();
    EXPECT_EQ(vm().currentPageIndex, clampedPageFor(DateTime::local(2025, 3, 10)));
    ASSERT_TRUE(waitUntil([&] { return find("ack-roster-20250310") != nullptr; }));
    auto* confirm = find("ack-roster-20250310")->findChild<QPushButton*>(QStringLiteral("ackBestaetigen"));
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return codes().isEmpty(); }));
    EXPECT_EQ(find("ack-roster-20250310"), nullptr);
    EXPECT_TRUE(store.peek(QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("u1_rosterChange_20250310_MQ")));
}

} // namespace
} // namespace veyl::legacy::roster
