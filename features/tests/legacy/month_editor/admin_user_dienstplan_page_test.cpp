// The month editor page over the embedded database: start-up with and
// without a start day, the day watch with an empty and an unreadable day,
// switching employee and day, a month read for an employee no longer chosen
// (over a store that holds the read), the layouts on both sides of 1100
// pixels, the title, the icon row by role, the keys, the floating buttons
// and the registration by class.
#include "legacy/month_editor/admin_user_dienstplan_page.h"

#include "legacy/month_editor/editor_fragen.h"
#include "legacy/month_editor/mitarbeiter_suche.h"
#include "legacy/month_editor/monats_editor_seiten.h"
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/month_editor/tagesformular_bausteine.h"

#include "../roster_admin/admin_pages_fixture.h"

#include "features/roster_day/befund_blatt.h"
#include "components/veyl_snack_bar.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "legacy/compat/search_history_service.h"
#include "roster/befund_glocke.h"

#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::dienstplan_seite_test {
namespace {

using namespace std::chrono_literals;
using day_document::DayStatus;
using roster_admin::seiten_test::AdminSeitenFixture;
using roster_admin::seiten_test::konto;
using veyl::testing::waitUntil;

const DateTime kJetzt = DateTime::local(2025, 3, 5, 10, 0);

QCoro::Task<std::optional<QString>> seitenAntwort(std::optional<QString> schluessel)
{
    co_return schluessel;
}

VeylMap tagMitSchichten(int anzahl, const char* status = "none")
{
    VeylList schichten;
    for (int i = 0; i < anzahl; ++i)
        schichten.push_back(VeylValue(VeylMap{{QStringLiteral("clientName"), QStringLiteral("Rhein Cargo")},
                                           {QStringLiteral("locationName"), QStringLiteral("Leipzig Hbf")},
                                           {QStringLiteral("activity"), QStringLiteral("Rangierdienst %1").arg(i + 1)}}));
    return VeylMap{{QStringLiteral("dayStatus"), QString::fromLatin1(status)},
                   {QStringLiteral("shifts"), schichten}};
}

QString bilderOrdner()
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    return ordner;
}

void bildSpeichern(QWidget* w, const QString& name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(bilderOrdner() + u'/' + name));
}

// Anna with a day of one, five and four shifts in March 2025, Ben with a
// holiday on the 5th, Carla as the signed-in administrator; now is
// Wednesday 5 March 2025, 10:00.
class DienstplanSeiteTest : public AdminSeitenFixture {
protected:
    DienstplanSeiteTest() : AdminSeitenFixture(0)
    {
        seed(QStringLiteral("users"), QStringLiteral("chef"), konto("Carla Chef", {"admin"}, "carla@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}, "anna@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("ben klein", {"kastelor"}));
        tag("anna", QStringLiteral("20250303"), tagMitSchichten(1));
        tag("anna", QStringLiteral("20250304"), tagMitSchichten(5));
        tag("anna", QStringLiteral("20250306"), tagMitSchichten(4));
        tag("ben", QStringLiteral("20250305"), tagMitSchichten(0, "urlaub"));
        alsRollen("chef", {VeylRole::admin});
    }
    void TearDown() override
    {
        seite.reset();
        AdminSeitenFixture::TearDown();
    }

    AdminUserDienstplanPage::Optionen optionen()
    {
        AdminUserDienstplanPage::Optionen o;
        o.jetzt = [] { return kJetzt; };
        o.suchverlauf = &verlauf;
        // Questions are answered with `antwort` and recorded by title.
        EditorUmgebung editor;
        editor.fragen = [this](EditorFrage frage) {
            fragen.append(frage.titel);
            return seitenAntwort(antwort);
        };
        editor.melden = [](QString) {};
        o.editor = std::make_shared<const EditorUmgebung>(editor);
        return o;
    }

    // Types into the first shift's notes of the open form.
    void notieren(AdminUserDienstplanPage& s, const QString& text)
    {
        auto* notizen = s.findChild<AktionsTextFeld*>(QStringLiteral("schichtNotizen"));
        ASSERT_TRUE(notizen);
        if (notizen->mehrzeilig())
            QTest::keyClicks(notizen->mehrzeilig(), text);
        else
            QTest::keyClicks(notizen->zeile(), text);
    }

    std::optional<QString> antwort;
    QStringList fragen;

    compat::AppUser anna() const
    {
        compat::AppUser a;
        a.id = QStringLiteral("anna");
        a.displayName = QStringLiteral("Anna Berg");
        return a;
    }

    // Waits until start-up is over and the chosen day is in the form.
    void bereit(AdminUserDienstplanPage& s)
    {
        ASSERT_TRUE(waitUntil([&] {
            return s.start() != AdminUserDienstplanPage::Start::laeuft && !s.stand().isLoading &&
                   s.stand().dayData && s.stand().users;
        }));
        QApplication::processEvents();
    }

    AdminUserDienstplanPage& oeffnen(std::optional<DateTime> tag = DateTime::local(2025, 3, 4),
                                     QSize groesse = {1300, 800})
    {
        seite = std::make_unique<AdminUserDienstplanPage>(anna(), tag, false, daten, optionen());
        seite->resize(groesse);
        seite->show();
        bereit(*seite);
        return *seite;
    }

    compat::SearchHistoryService verlauf{[] { return kJetzt; }, 0ms};
    std::unique_ptr<AdminUserDienstplanPage> seite;
};

TEST_F(DienstplanSeiteTest, without_a_start_day_today_opens_with_its_month_as_an_empty_day)
{
    AdminUserDienstplanPage& s = oeffnen(std::nullopt);
    const MonatsEditorStand& stand = s.stand();
    ASSERT_TRUE(stand.selectedDay);
    EXPECT_EQ(stand.selectedDay->date(), QDate(2025, 3, 5));
    EXPECT_EQ(stand.loadedMonth, QDate(2025, 3, 1));
    EXPECT_EQ(stand.monthDays.keys(), (QStringList{"20250303", "20250304", "20250306"}));
    EXPECT_FALSE(stand.firstLoadPending);
    EXPECT_EQ(stand.monthLoadsRunning, 0);
    // No document on the 5th: a new day with status none and one empty shift.
    EXPECT_EQ(stand.dayData->dayStatus, DayStatus::none);
    ASSERT_EQ(stand.dayData->shifts.size(), 1u);
    EXPECT_TRUE(stand.dayData->shifts.front().isEmpty());
    EXPECT_EQ(stand.dayData->date, QStringLiteral("20250305"));
    EXPECT_EQ(s.inhaltsArt(), QStringLiteral("tag"));
    // Sorted by display name in code-unit order: capitals first.
    QStringList namen;
    for (const compat::AppUser& k : *stand.users)
        namen.append(k.displayName.value_or(QString()));
    EXPECT_EQ(namen, (QStringList{"Anna Berg", "Carla Chef", "ben klein"}));
    // The listed account replaced the id-and-name one the page was opened with.
    EXPECT_EQ(stand.selectedUser.email, QStringLiteral("anna@firma.de"));
    EXPECT_EQ(stand.selectedUser.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(s.titelName(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(s.titelDatum(), QStringLiteral("Mittwoch, 05.03.2025 (KW 10)"));
}

TEST_F(DienstplanSeiteTest, the_add_button_stands_only_beside_a_loaded_day_of_fewer_than_five_shifts)
{
    const struct {
        const char* name;
        int tag;
        std::size_t schichten;
        bool hinzufuegen;
    } faelle[] = {
        {"five_shifts_no_button", 4, 5, false},
        {"four_shifts", 6, 4, true},
        {"one_shift", 3, 1, true},
        {"no_document_one_empty_shift", 5, 1, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, fall.tag));
        EXPECT_EQ(s.stand().dayData->shifts.size(), fall.schichten);
        EXPECT_EQ(s.hinzufuegenKnopf()->isVisibleTo(&s), fall.hinzufuegen);
        EXPECT_TRUE(s.hinzufuegenKnopf()->isEnabled());
        EXPECT_EQ(s.hinzufuegenKnopf()->objectName(), QStringLiteral("addShiftFab"));
        EXPECT_TRUE(s.speichernKnopf()->isVisibleTo(&s));
        EXPECT_TRUE(s.speichernKnopf()->isEnabled());
        EXPECT_EQ(s.speichernKnopf()->objectName(), QStringLiteral("saveFab"));
        EXPECT_EQ(s.speichernKnopf()->toolTip(), QStringLiteral("Änderungen für den Tag speichern"));
    }
}

TEST_F(DienstplanSeiteTest, one_shot_loads_bring_contract_approvals_and_activities_of_the_chosen_employee)
{
    seed(QStringLiteral("users/anna/hr_details"), QStringLiteral("contract_data"),
         VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")},
                 {QStringLiteral("personnelNumber"), QStringLiteral("P-0815")},
                 {QStringLiteral("vacationDaysPerYear"), 28},
                 {QStringLiteral("eligibleForPerDiem"), false}});
    seed(QStringLiteral("employees"), QStringLiteral("e1"),
         VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")},
                 {QStringLiteral("firebaseUserId"), QStringLiteral("anna")},
                 {QStringLiteral("customerApprovals"), VeylList{VeylValue(QStringLiteral(" DB Cargo "))}},
                 {QStringLiteral("blockedEvuIds"), VeylList{VeylValue(QStringLiteral("RheinCargo"))}}});
    veyl::testing::runTask(daten.taetigkeitAnlegen(QStringLiteral("Zugvorbereitung"), {}));
    veyl::testing::runTask(daten.taetigkeitAnlegen(QStringLiteral("Abstellung"), {}));

    AdminUserDienstplanPage& s = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return s.stand().activeContract && !s.stand().activities.isEmpty(); }));
    const MonatsEditorStand& stand = s.stand();
    EXPECT_EQ(stand.activeContract->personnelNumber, QStringLiteral("P-0815"));
    EXPECT_EQ(stand.activeContract->vacationDaysPerYear, 28);
    EXPECT_FALSE(stand.activeContract->eligibleForPerDiem);
    EXPECT_FALSE(stand.evuApprovalsLoading);
    EXPECT_EQ(stand.evuApprovals, QSet<QString>{"db cargo"});
    EXPECT_EQ(stand.evuBlocks, QSet<QString>{"rheincargo"});
    EXPECT_EQ(stand.activities, (QStringList{"Abstellung", "Zugvorbereitung"}));

    // Ben has neither contract nor approvals: nothing of Anna's stays.
    compat::AppUser ben;
    ben.id = QStringLiteral("ben");
    s.mitarbeiterWaehlen(ben);
    ASSERT_TRUE(waitUntil([&] { return !s.stand().evuApprovalsLoading && s.stand().loadedMonth; }));
    EXPECT_FALSE(s.stand().activeContract);
    EXPECT_TRUE(s.stand().evuApprovals.isEmpty());
}

TEST_F(DienstplanSeiteTest, choosing_the_chosen_employee_again_keeps_day_and_month)
{
    AdminUserDienstplanPage& s = oeffnen();
    const std::shared_ptr<day_document::DayData> vorher = s.stand().dayData;
    const QMap<QString, day_document::DayData> monat = s.stand().monthDays;

    s.mitarbeiterWaehlen(s.stand().selectedUser);
    // Tapping the row of the chosen employee again.
    QWidget* zeile = s.mitarbeiterListe()->findChild<QWidget*>(QStringLiteral("mitarbeiter_anna"));
    ASSERT_TRUE(zeile);
    QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(20, zeile->height() / 2));
    QApplication::processEvents();

    EXPECT_EQ(s.stand().dayData, vorher);
    EXPECT_FALSE(s.stand().isLoading);
    EXPECT_EQ(s.stand().monthLoadsRunning, 0);
    EXPECT_EQ(s.stand().monthDays.keys(), monat.keys());
}

TEST_F(DienstplanSeiteTest, another_employee_brings_his_month_and_day)
{
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 5));
    compat::AppUser ben;
    for (const compat::AppUser& k : *s.stand().users)
        if (k.id == QStringLiteral("ben"))
            ben = k;
    s.mitarbeiterWaehlen(ben);
    ASSERT_TRUE(waitUntil([&] {
        return s.stand().selectedUser.id == QStringLiteral("ben") && !s.stand().isLoading && s.stand().dayData &&
               s.stand().loadedMonth;
    }));
    EXPECT_EQ(s.stand().monthDays.keys(), QStringList{"20250305"});
    EXPECT_EQ(s.stand().dayData->dayStatus, DayStatus::urlaub);
    EXPECT_FALSE(s.stand().evuApprovalsLoading);
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 3, 5));
    QApplication::processEvents();
    EXPECT_EQ(s.titelName(), QStringLiteral("ben klein"));
}

TEST_F(DienstplanSeiteTest, unsaved_edits_are_asked_about_before_a_switch_and_kept_against_a_live_change)
{
    const struct {
        const char* name;
        const char* antwort;
        const char* danach;
        bool gespeichert;
    } faelle[] = {
        {"cancel_stays", "abbrechen", "anna", false},
        {"discard_switches", "verwerfen", "ben", false},
        {"save_then_switch", "speichern", "ben", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fragen.clear();
        antwort = QString::fromLatin1(fall.antwort);
        AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 3));
        notieren(s, QStringLiteral("Gleis 7"));
        ASSERT_TRUE(s.ungespeichert());
        compat::AppUser ben;
        ben.id = QStringLiteral("ben");
        s.mitarbeiterWaehlen(ben);
        ASSERT_TRUE(waitUntil([&] { return !s.stand().isLoading && s.stand().dayData; }));
        QApplication::processEvents();
        EXPECT_EQ(fragen, QStringList{"Änderungen speichern?"});
        EXPECT_EQ(s.stand().selectedUser.id, QString::fromLatin1(fall.danach));
        const VeylMap tag = felder(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20250303"));
        const VeylList schichten = tag.value(u"shifts").toList();
        ASSERT_FALSE(schichten.empty());
        EXPECT_EQ(schichten.front().toMap().value(u"remarks") == VeylValue(QStringLiteral("Gleis 7")), fall.gespeichert);
    }

    // Someone else stores the day while the form holds edits: the form keeps
    // them and the administrator is asked.
    fragen.clear();
    antwort = QStringLiteral("behalten");
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 6));
    notieren(s, QStringLiteral("eigene Notiz"));
    const std::shared_ptr<day_document::DayData> form = s.stand().dayData;
    veyl::testing::runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 6), tagMitSchichten(2)));
    ASSERT_TRUE(waitUntil([&] { return !fragen.isEmpty(); }));
    EXPECT_EQ(fragen, QStringList{"Der Tag wurde inzwischen geändert – neu laden?"});
    EXPECT_EQ(s.stand().dayData, form);
    EXPECT_EQ(s.stand().dayData->shifts.front().remarks.text(), QStringLiteral("eigene Notiz"));
}

TEST_F(DienstplanSeiteTest, the_form_follows_the_stored_day_and_a_day_that_does_not_read_stays_closed)
{
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 5));
    ASSERT_EQ(s.stand().dayData->shifts.size(), 1u);

    // Someone else stores the day: the form takes the new document.
    veyl::testing::runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 5), tagMitSchichten(2)));
    ASSERT_TRUE(waitUntil([&] { return s.stand().dayData && s.stand().dayData->shifts.size() == 2; }));

    // A stored day whose shift is no map never shows as an empty form, so a
    // save cannot overwrite it.
    tag("anna", QStringLiteral("20250307"),
        VeylMap{{QStringLiteral("shifts"), VeylList{VeylValue(QStringLiteral("kaputt"))}}});
    s.naechsterTag(2);
    ASSERT_TRUE(waitUntil([&] { return !s.stand().isLoading; }));
    QApplication::processEvents();
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 3, 7));
    EXPECT_FALSE(s.stand().dayData);
    EXPECT_EQ(s.inhaltsArt(), QStringLiteral("leer"));
    EXPECT_TRUE(VeylSnackBarHost::of(&s)->currentText().startsWith(QStringLiteral("Fehler beim Laden: ")));
    EXPECT_FALSE(s.speichernKnopf()->isEnabled());
    EXPECT_FALSE(s.hinzufuegenKnopf()->isVisibleTo(&s));
}

TEST_F(DienstplanSeiteTest, the_bell_shows_the_days_open_findings_and_a_confirmed_one_leaves_it)
{
    // Planned times only: one notice ("nur_planzeiten").
    VeylMap schicht{{QStringLiteral("clientName"), QStringLiteral("Rhein Cargo")},
                    {QStringLiteral("scheduleStartTime"), DateTime::local(2025, 3, 10, 6).toIso8601String()},
                    {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, 10, 14).toIso8601String()}};
    tag("anna", QStringLiteral("20250310"), VeylMap{{QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}});
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 10));
    roster_ui::BefundGlocke* glocke = s.glocke();
    ASSERT_EQ(glocke->befunde().size(), 1u);
    EXPECT_EQ(glocke->befunde().front().code, QStringLiteral("nur_planzeiten"));
    EXPECT_EQ(glocke->toolTip(), QStringLiteral("1 Hinweis(e) zu diesem Tag"));

    QTest::mouseClick(glocke, Qt::LeftButton, {}, glocke->rect().center());
    auto* blatt = s.window()->findChild<roster_day::BefundBlatt*>();
    ASSERT_TRUE(blatt);
    ASSERT_EQ(blatt->annehmenButtons().size(), 1);
    blatt->annehmenButtons().front()->click();
    EXPECT_EQ(s.stand().dayData->shifts.front().bestaetigteHinweise, QStringList{"nur_planzeiten"});
    ASSERT_TRUE(waitUntil([&] { return glocke->befunde().empty(); }));

    // A day with nothing open has no bell.
    s.naechsterTag(-4);
    ASSERT_TRUE(waitUntil([&] { return s.stand().dayData && !s.stand().isLoading; }));
    QApplication::processEvents();
    EXPECT_FALSE(glocke->isVisible());
}

TEST_F(DienstplanSeiteTest, a_day_in_the_next_month_turns_the_calendar_and_loads_that_month)
{
    tag("anna", QStringLiteral("20250402"), tagMitSchichten(1, "krank"));
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 31));
    ASSERT_EQ(s.stand().loadedMonth, QDate(2025, 3, 1));
    s.naechsterTag(1);
    ASSERT_TRUE(waitUntil([&] { return s.stand().loadedMonth == QDate(2025, 4, 1) && !s.stand().isLoading; }));
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 4, 1));
    EXPECT_EQ(s.stand().focusedDay.date(), QDate(2025, 4, 1));
    EXPECT_EQ(s.stand().monthDays.keys(), QStringList{"20250402"});
    EXPECT_EQ(s.kalender()->gezeigterMonat(), QDate(2025, 4, 1));

    // Turning the calendar back by its arrow loads March again.
    QTest::mouseClick(s.kalender(), Qt::LeftButton, {}, s.kalender()->geometrie().zurueck.center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return s.stand().loadedMonth == QDate(2025, 3, 1) && !s.stand().isLoading; }));
    EXPECT_EQ(s.stand().monthDays.keys(), (QStringList{"20250303", "20250304", "20250306"}));
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 4, 1)); // the open day stays
}

TEST_F(DienstplanSeiteTest, the_list_stands_beside_the_calendar_from_1100_pixels)
{
    const struct {
        const char* name;
        int breite;
        bool liste;
    } faelle[] = {{"narrow_stacked", 1099, false}, {"wide_with_list", 1100, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 4), QSize(fall.breite, 800));
        EXPECT_EQ(s.listeSichtbar(), fall.liste);
        EXPECT_EQ(s.mitarbeiterListe()->isVisibleTo(&s), fall.liste);
        const QString pane = s.obenSpalte()->parentWidget()->objectName();
        EXPECT_EQ(pane, fall.liste ? QStringLiteral("dienstplanLinks") : QStringLiteral("dienstplanRechts"));
        if (fall.liste) {
            EXPECT_EQ(s.obenSpalte()->parentWidget()->width(), 380);
        }
        // The top column never takes more than 60 % of the body's height.
        const QWidget* koerper = s.findChild<QWidget*>(QStringLiteral("dienstplanKoerper"));
        EXPECT_LE(s.obenSpalte()->height(), int(koerper->height() * 0.6) + 1);
        EXPECT_TRUE(s.kalender()->isVisibleTo(&s));
    }
}

TEST_F(DienstplanSeiteTest, pictures_of_both_layouts)
{
    AdminUserDienstplanPage& breit = oeffnen(DateTime::local(2025, 3, 4), QSize(1300, 860));
    bildSpeichern(&breit, QStringLiteral("dienstplan_seite_breit.png"));
    AdminUserDienstplanPage& schmal = oeffnen(DateTime::local(2025, 3, 6), QSize(560, 900));
    EXPECT_TRUE(schmal.titelSchmal());
    EXPECT_EQ(schmal.titelDatum(), QStringLiteral("06.03.25 (KW 10)"));
    bildSpeichern(&schmal, QStringLiteral("dienstplan_seite_schmal.png"));
}

TEST_F(DienstplanSeiteTest, arrows_move_day_and_employee_and_ctrl_f_finds_the_search_only_beside_the_list)
{
    AdminUserDienstplanPage& s = oeffnen(DateTime::local(2025, 3, 4));
    s.setFocus();
    QTest::keyClick(&s, Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return s.stand().dayData && !s.stand().isLoading; }));
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 3, 5));
    QTest::keyClick(&s, Qt::Key_Left);
    QTest::keyClick(&s, Qt::Key_Left);
    EXPECT_EQ(s.stand().selectedDay->date(), QDate(2025, 3, 3));

    QTest::keyClick(&s, Qt::Key_Down);
    EXPECT_EQ(s.stand().selectedUser.id, QStringLiteral("chef"));
    QTest::keyClick(&s, Qt::Key_Up);
    QTest::keyClick(&s, Qt::Key_Up);
    EXPECT_EQ(s.stand().selectedUser.id, QStringLiteral("ben")); // wraps
    ASSERT_TRUE(waitUntil([&] { return s.stand().dayData && !s.stand().isLoading; }));

    auto* feld = s.mitarbeiterListe()->findChild<QWidget*>(QStringLiteral("mitarbeiterSuche"));
    ASSERT_TRUE(feld);
    QTest::keyClick(&s, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(feld->isAncestorOf(QApplication::focusWidget()) || feld == QApplication::focusWidget());

    // Narrow: no list, Ctrl+F does nothing and the arrows go through all accounts.
    AdminUserDienstplanPage& schmal = oeffnen(DateTime::local(2025, 3, 4), QSize(900, 800));
    schmal.activateWindow();
    schmal.setFocus();
    QTest::keyClick(&schmal, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), &schmal);
    QTest::keyClick(&schmal, Qt::Key_Up);
    EXPECT_EQ(schmal.stand().selectedUser.id, QStringLiteral("ben"));
}

TEST_F(DienstplanSeiteTest, the_icon_row_follows_the_signed_in_roles)
{
    const QStringList alle{"Firmen-Statistik öffnen", "Personalakte öffnen", "Tag löschen", "Tag kopieren",
                           "Tag einfügen",            "Einstellungen",       "Tagesbericht PDF", "Wochenplan öffnen"};
    const struct {
        const char* name;
        QSet<VeylRole> rollen;
        QStringList ohne;
    } faelle[] = {
        {"administrator", {VeylRole::admin}, {}},
        {"dispatcher", {VeylRole::dispatcher}, {"Firmen-Statistik öffnen", "Personalakte öffnen"}},
        {"accounting", {VeylRole::accounting}, {"Personalakte öffnen"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        alsRollen("chef", fall.rollen);
        AdminUserDienstplanPage& s = oeffnen();
        QStringList erwartet = alle;
        for (const QString& weg : fall.ohne)
            erwartet.removeAll(weg);
        EXPECT_EQ(s.aktionsTooltips(), erwartet);
        // A loaded day and nothing running: the day's actions work; nothing
        // copied yet, so nothing to paste.
        EXPECT_TRUE(s.aktionsKnopf(QStringLiteral("Tag löschen"))->isEnabled());
        EXPECT_TRUE(s.aktionsKnopf(QStringLiteral("Tag kopieren"))->isEnabled());
        EXPECT_TRUE(s.aktionsKnopf(QStringLiteral("Tagesbericht PDF"))->isEnabled());
        EXPECT_FALSE(s.aktionsKnopf(QStringLiteral("Tag einfügen"))->isEnabled());
        EXPECT_TRUE(s.aktionsKnopf(QStringLiteral("Einstellungen"))->isEnabled());
    }
}

TEST_F(DienstplanSeiteTest, the_weekly_plan_button_goes_back_or_opens_the_plan_at_the_day)
{
    for (const bool ausWochenplan : {false, true}) {
        SCOPED_TRACE(ausWochenplan ? "from_the_weekly_plan" : "from_elsewhere");
        VeylNavigator navigator(new QWidget);
        navigator.resize(1300, 800);
        auto* s = new AdminUserDienstplanPage(anna(), DateTime::local(2025, 3, 4), ausWochenplan, daten, optionen());
        navigator.push(s);
        navigator.show();
        bereit(*s);
        const int tiefe = navigator.depth();
        s->aktionsKnopf(QStringLiteral("Wochenplan öffnen"))->click();
        QApplication::processEvents();
        if (ausWochenplan) {
            EXPECT_EQ(navigator.depth(), tiefe - 1);
        } else {
            EXPECT_EQ(navigator.depth(), tiefe + 1);
            EXPECT_EQ(navigator.top()->objectName(), QStringLiteral("AdminShiftOverviewPage"));
        }
    }
}

TEST_F(DienstplanSeiteTest, start_up_without_a_store_shows_the_failure)
{
    compat::LegacyDi::clear();
    compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
    seite = std::make_unique<AdminUserDienstplanPage>(anna(), DateTime::local(2025, 3, 4), false, daten, optionen());
    seite->resize(1000, 700);
    seite->show();
    ASSERT_TRUE(waitUntil([&] { return seite->start() == AdminUserDienstplanPage::Start::fehlgeschlagen; }));
    QApplication::processEvents();
    auto* text = seite->findChild<QLabel*>(QStringLiteral("dienstplanStartFehler"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isVisibleTo(seite.get()));
    EXPECT_EQ(text->text(), QStringLiteral("Fehler: Kein Speicher eingetragen."));
    EXPECT_FALSE(seite->stand().firstLoadPending);
    EXPECT_FALSE(seite->speichernKnopf()->isVisibleTo(seite.get()));
}

TEST_F(DienstplanSeiteTest, the_registry_builds_the_page_from_the_callers_arguments)
{
    VeylPageFactories fabriken;
    registerPages(fabriken);
    // Signed out, so that the start-up stops before it binds the process's
    // search histories to a user (other tests use that instance).
    sitzung.set(std::nullopt);
    const struct {
        const char* name;
        QVariant datum;
        bool ausWochenplan;
    } faelle[] = {
        {"date_from_the_weekly_plan", QDate(2025, 3, 4), true},
        {"date_time_from_the_planner", QDateTime(QDate(2025, 3, 6), QTime(0, 0)), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        VeylPageRequest anfrage{QStringLiteral("AdminUserDienstplanPage"),
                                {{QStringLiteral("userId"), QStringLiteral("anna")},
                                 {QStringLiteral("userName"), QStringLiteral("Anna Berg")},
                                 {QStringLiteral("initialDate"), fall.datum},
                                 {QStringLiteral("fromWeeklyPlan"), fall.ausWochenplan}},
                                QStringLiteral("Dienstplan"),
                                QString()};
        std::unique_ptr<QWidget> w(fabriken.build(anfrage));
        auto* s = qobject_cast<AdminUserDienstplanPage*>(w.get());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->objectName(), QStringLiteral("AdminUserDienstplanPage"));
        EXPECT_EQ(s->employee().id, QStringLiteral("anna"));
        EXPECT_EQ(s->stand().selectedDay->date(), fall.datum.toDate().isValid() ? fall.datum.toDate()
                                                                               : fall.datum.toDateTime().date());
        EXPECT_EQ(s->fromWeeklyPlan(), fall.ausWochenplan);
        ASSERT_TRUE(waitUntil([&] { return s->start() == AdminUserDienstplanPage::Start::fehlgeschlagen; }));
        EXPECT_EQ(s->startFehler(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
}

TEST(DienstplanSeiteTexte, title_date_and_file_kind)
{
    const struct {
        const char* name;
        QDate tag;
        const char* breit;
        const char* schmal;
    } faelle[] = {
        {"wednesday", QDate(2025, 3, 5), "Mittwoch, 05.03.2025 (KW 10)", "05.03.25 (KW 10)"},
        {"week_one_begins_in_december", QDate(2024, 12, 30), "Montag, 30.12.2024 (KW 1)", "30.12.24 (KW 1)"},
        {"week_53_reaches_into_january", QDate(2021, 1, 3), "Sonntag, 03.01.2021 (KW 53)", "03.01.21 (KW 53)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(monatsEditorTitelDatum(fall.tag, false), QString::fromUtf8(fall.breit));
        EXPECT_EQ(monatsEditorTitelDatum(fall.tag, true), QString::fromUtf8(fall.schmal));
    }
    compat::AppUser ohneName;
    ohneName.email = QStringLiteral("x@y.de");
    EXPECT_EQ(monatsEditorTitelName(ohneName), QStringLiteral("x@y.de"));

    EXPECT_EQ(personalakteArtFuer({"admin"}), QStringLiteral("personal"));
    EXPECT_EQ(personalakteArtFuer({"dispatcher"}), QStringLiteral("personal"));
    EXPECT_EQ(personalakteArtFuer({"accounting"}), QStringLiteral("buchhaltung"));
    EXPECT_EQ(personalakteArtFuer({"driver", "user"}), std::nullopt);
}

// The in-memory store holding the reads of one employee's days at a gate
// the test opens, as a slow network would.
class TorSpeicher : public veyl::testing::TenantTestStore {
public:
    veyl::testing::Latch tor{true};
    QString gehalten;
    void ablegen(const QString& path, const QString& id, const VeylMap& map) { seedAll(path, {{id, map}}); }

protected:
    QCoro::Task<QList<VeylDocument>> rawFetchByIdRange(QString path, QString von, QString bis) override
    {
        if (!gehalten.isEmpty() && path.contains(gehalten)) {
            veyl::testing::LatchWait warten{&tor};
            co_await warten;
        }
        QList<VeylDocument> gefunden =
            co_await TenantTestStore::rawFetchByIdRange(std::move(path), std::move(von), std::move(bis));
        co_return gefunden;
    }
};

class DienstplanSpaeteLadungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&speicher);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        for (const char* id : {"anna", "ben"})
            speicher.ablegen(QStringLiteral("users"), QString::fromLatin1(id),
                             konto(id == std::string("anna") ? "Anna Berg" : "Ben Kurz", {"driver"}));
        for (const auto& [uid, schluessel] : {std::pair{"anna", "20250304"}, std::pair{"ben", "20250310"}}) {
            VeylMap tag = tagMitSchichten(1);
            tag.insert(QStringLiteral("tenantId"), QStringLiteral("t1"));
            tag.insert(QStringLiteral("date"), QString::fromLatin1(schluessel));
            speicher.ablegen(QStringLiteral("users/") + QString::fromLatin1(uid) + QStringLiteral("/dailyEntries"),
                             QString::fromLatin1(schluessel), tag);
        }
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    TorSpeicher speicher;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "chef", {VeylRole::admin})};
    roster_admin::DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
    compat::SearchHistoryService verlauf{[] { return kJetzt; }, 0ms};
};

TEST_F(DienstplanSpaeteLadungTest, a_month_read_that_ends_after_the_switch_leaves_the_new_employees_marks)
{
    compat::AppUser anna;
    anna.id = QStringLiteral("anna");
    compat::AppUser ben;
    ben.id = QStringLiteral("ben");
    AdminUserDienstplanPage::Optionen o;
    o.jetzt = [] { return kJetzt; };
    o.suchverlauf = &verlauf;
    AdminUserDienstplanPage s(anna, DateTime::local(2025, 3, 4), false, daten, o);
    s.resize(1200, 800);
    s.show();
    ASSERT_TRUE(waitUntil([&] { return s.start() == AdminUserDienstplanPage::Start::fertig && s.stand().dayData; }));
    ASSERT_EQ(s.stand().monthDays.keys(), QStringList{"20250304"});

    // Anna's month is read again and held; meanwhile Ben is chosen.
    speicher.gehalten = QStringLiteral("anna/dailyEntries");
    speicher.tor.open = false;
    s.monatLaden(DateTime::local(2025, 3, 4));
    EXPECT_EQ(s.stand().monthLoadsRunning, 1);
    s.mitarbeiterWaehlen(ben);
    ASSERT_TRUE(waitUntil([&] { return s.stand().selectedUser.id == QStringLiteral("ben") && s.stand().loadedMonth; }));
    ASSERT_EQ(s.stand().monthDays.keys(), QStringList{"20250310"});

    speicher.tor.release();
    ASSERT_TRUE(waitUntil([&] { return s.stand().monthLoadsRunning == 0; }));
    EXPECT_EQ(s.stand().monthDays.keys(), QStringList{"20250310"});
    EXPECT_EQ(s.stand().selectedUser.id, QStringLiteral("ben"));

    // A day that cannot be read ends the busy state with the message; the
    // form stays closed until the watch delivers.
    speicher.failReads = true;
    s.naechsterTag(1);
    ASSERT_TRUE(waitUntil([&] { return !s.stand().isLoading; }));
    EXPECT_FALSE(s.stand().dayData);
    EXPECT_EQ(VeylSnackBarHost::of(&s)->currentText(), QStringLiteral("Fehler beim Laden: offline"));
}

} // namespace
} // namespace veyl::legacy::month_editor::dienstplan_seite_test
