// The planner's main page: who may open it, the width classes, the day
// step, the fixed tabs; the cockpit's figures and texts; and the page over
// a store showing a driver's two overlapping runs as a conflict; a
// dispatcher planning a run with a suggested driver, changing the status of
// runs in the run list and reading the statistics.
#include "legacy/veyl_commander/admin_train_dispo_page.h"
#include "legacy/veyl_commander/cockpit.h"
#include "legacy/veyl_commander/train_edit_auswahl.h"
#include "legacy/veyl_commander/train_edit_dialog.h"
#include "legacy/veyl_commander/veyl_commander_pages.h"
#include "legacy/veyl_commander/zugfahrten_liste.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/dispatch_statistics/admin_veyl_stats_page.h"

#include "day_document/day_data.h"
#include "home/frame/veyl_navigator.h"

#include "home/catalog/page_factories.h"
#include "identity/identity.h"

#include "../wagon_list_pro/thema_test_support.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veyl::veyl_commander::dispo_seite_test {
namespace {

using dispatch::ConflictRecord;
using dispatch::TrainRun;
using dispatch::TrainRunStatus;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

TrainRun lauf(const char* id, const char* zug, DateTime ab, DateTime an, TrainRunStatus status = TrainRunStatus::draft,
              const char* fahrer = nullptr)
{
    TrainRun r;
    r.id = QString::fromUtf8(id);
    r.tenantId = QStringLiteral("t1");
    r.trainNumber = QString::fromUtf8(zug);
    r.startStation = QStringLiteral("Köln Hbf");
    r.endStation = QStringLiteral("Hamburg-Harburg");
    r.scheduledDeparture = ab;
    r.scheduledArrival = an;
    r.status = status;
    if (fahrer) {
        r.driverId = QString::fromUtf8(fahrer);
        r.driverName = QStringLiteral("Anna Berg");
    }
    return r;
}

void verarbeiten()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool bild(QWidget& w, const QString& name)
{
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
    QDir().mkpath(ordner);
    w.show();
    verarbeiten();
    return w.grab().save(ordner + u'/' + name);
}

// ---- cockpit figures and texts ---------------------------------------------

TEST(PlanerCockpit, figures_share_and_the_run_of_a_conflict)
{
    const DateTime tag = DateTime::local(2026, 3, 10, 8);
    const std::vector<TrainRun> runs = {
        lauf("a", "1", tag, tag.add(std::chrono::hours(2)), TrainRunStatus::finished),
        lauf("b", "2", tag, tag.add(std::chrono::hours(2)), TrainRunStatus::running),
        lauf("c", "3", tag, tag.add(std::chrono::hours(2)), TrainRunStatus::finished),
        lauf("d", "4", DateTime::local(2026, 3, 13, 9), DateTime::local(2026, 3, 13, 11), TrainRunStatus::approved),
        lauf("e", "5", DateTime::local(2026, 3, 9, 23, 50), DateTime::local(2026, 3, 10, 2), TrainRunStatus::running),
    };
    const std::vector<TrainRun> heute = tagesFahrten(runs, QDate(2026, 3, 10));
    ASSERT_EQ(heute.size(), 3u);
    EXPECT_EQ(abgeschlossenText(heute), QStringLiteral("Abgeschlossen: 2 von 3"));
    EXPECT_EQ(abgeschlossenAnteil(heute), QStringLiteral("66.7%"));
    std::vector<TrainRun> einer = heute;
    einer[2].status = TrainRunStatus::draft;
    EXPECT_EQ(abgeschlossenAnteil(einer), QStringLiteral("33.3%"));
    EXPECT_EQ(abgeschlossenText({}), QStringLiteral("Abgeschlossen: 0 von 0"));
    EXPECT_EQ(abgeschlossenAnteil({}), QStringLiteral("100.0%"));

    // Conflicts count over the whole window, the other figures over the day.
    ConflictRecord k;
    k.trainRunId = QStringLiteral("x");
    k.trainNumber = QStringLiteral("4");
    const CockpitZahlen z = cockpitZahlen(heute, {k, k});
    EXPECT_EQ(z.aktiv, 1);
    EXPECT_EQ(z.fahrbereit, 0);
    EXPECT_EQ(z.konflikte, 2);
    // Runs under way come from the whole window.
    EXPECT_EQ(laufendeFahrten(runs).size(), 2u);

    // The run of a conflict: by id, else by train number; none without.
    ASSERT_TRUE(konfliktFahrt(runs, k).has_value());
    EXPECT_EQ(konfliktFahrt(runs, k)->id, QStringLiteral("d"));
    k.trainNumber = QStringLiteral("999");
    EXPECT_FALSE(konfliktFahrt(runs, k).has_value());
}

TEST(PlanerCockpit, tabs_show_their_empty_texts_and_a_driverless_run_under_way)
{
    const std::vector<TrainRun> laufend = {lauf("a", "7", DateTime::local(2026, 3, 10, 8),
                                                DateTime::local(2026, 3, 10, 9), TrainRunStatus::running)};
    const auto texte = [](QWidget* w) {
        QStringList t;
        for (QLabel* l : w->findChildren<QLabel*>())
            t.append(l->text());
        return t;
    };
    std::unique_ptr<QWidget> leer(laufendeFahrtenTab({}, nullptr));
    EXPECT_TRUE(texte(leer.get()).contains(QStringLiteral("Keine laufenden Fahrten.")));
    std::unique_ptr<QWidget> eine(laufendeFahrtenTab(laufend, nullptr));
    EXPECT_TRUE(texte(eine.get()).contains(QStringLiteral("Kein Fahrer")));
    std::unique_ptr<QWidget> keine(konfliktTab({}, {}, nullptr));
    EXPECT_TRUE(texte(keine.get()).contains(QStringLiteral("Keine Konflikte erkannt")));
    std::unique_ptr<QWidget> cockpit(cockpitUebersicht({}, {}, QDate(2026, 3, 10), {}, nullptr));
    const QStringList c = texte(cockpit.get());
    EXPECT_TRUE(c.contains(QStringLiteral("Keine Fahrten für heute geplant.")));
    EXPECT_TRUE(c.contains(QStringLiteral("Keine kritischen Konflikte.")));
    EXPECT_TRUE(c.contains(QStringLiteral("Abgeschlossen: 0 von 0")));
}

// ---- the frame ---------------------------------------------------------------

// Reads that deliver nothing: the frame's behaviour without data.
AdminTrainDispoPage::Quellen stilleQuellen()
{
    AdminTrainDispoPage::Quellen q = AdminTrainDispoPage::quellen(compat::Ruduvuza());
    q.planer.fahrten = [](QString, DateTime, DateTime) { return VeylStream<dispatch::TrainRunRange>(); };
    q.planer.tage = [](QStringList, DateTime, DateTime) { return VeylStream<QList<dispatch::PlannerDay>>(); };
    q.planer.stationen = [] { return QList<data_files::OperatingPoint>(); };
    q.personal.fahrer = [](std::optional<QString>) { return VeylStream<QList<personnel_file::TrainDriver>>(); };
    q.loks = [] { return VeylStream<QList<VeylMap>>(); };
    return q;
}

class PlanerSeite : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_F(PlanerSeite, a_team_lead_gets_the_not_released_page_and_nothing_is_loaded)
{
    sitzung.set(sessionOf("t1", "tl", {VeylRole::teamLead, VeylRole::driver}));
    AdminTrainDispoPage seite({}, stilleQuellen());
    EXPECT_FALSE(seite.freigegeben());
    EXPECT_NE(seite.findChild<QWidget*>(QStringLiteral("VeylCommanderNichtFreigegeben")), nullptr);
    EXPECT_EQ(seite.findChild<QWidget*>(QStringLiteral("planerRahmen")), nullptr);
    verarbeiten();
    EXPECT_FALSE(seite.provider().rangeStart().has_value());
    auto* hinweis = seite.findChild<QLabel*>(QStringLiteral("nichtFreigegebenHinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), QStringLiteral("Deine eigenen Dienste findest du im Kalender."));

    // A dispatcher signs in: the frame replaces the notice and loads.
    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    verarbeiten();
    EXPECT_TRUE(seite.freigegeben());
    EXPECT_NE(seite.findChild<QWidget*>(QStringLiteral("planerRahmen")), nullptr);
    EXPECT_TRUE(seite.provider().rangeStart().has_value());
}

TEST_F(PlanerSeite, six_hundred_pixels_are_wide_and_a_narrow_window_turns_the_wheel)
{
    AdminTrainDispoPage seite({}, stilleQuellen());
    EXPECT_EQ(seite.objectName(), QStringLiteral("AdminTrainDispoPage"));
    seite.resize(600, 700);
    seite.show();
    verarbeiten();
    EXPECT_FALSE(seite.schmal());
    EXPECT_TRUE(seite.findChild<QTabBar*>(QStringLiteral("planerTabs"))->isVisible());
    EXPECT_FALSE(seite.findChild<QWidget*>(QStringLiteral("tabRad"))->isVisible());
    seite.resize(599, 700);
    verarbeiten();
    EXPECT_TRUE(seite.schmal());
    EXPECT_FALSE(seite.findChild<QTabBar*>(QStringLiteral("planerTabs"))->isVisible());
    EXPECT_TRUE(seite.findChild<QWidget*>(QStringLiteral("tabRad"))->isVisible());
    EXPECT_TRUE(seite.findChild<QWidget*>(QStringLiteral("planerIconZeile"))->isVisible());
    // A tap on a wheel item selects its tab.
    seite.findChild<QAbstractButton*>(QStringLiteral("radTab8"))->click();
    EXPECT_EQ(seite.aktuellerTab(), 8);
    EXPECT_EQ(AdminTrainDispoPage::tabNamen().size(), 9);
}

TEST_F(PlanerSeite, the_day_step_keeps_the_time_across_the_clock_change_and_moves_the_window)
{
    AdminTrainDispoPage::Optionen optionen;
    optionen.startTag = DateTime::local(2026, 3, 28, 10, 30);
    AdminTrainDispoPage seite(optionen, stilleQuellen());
    seite.resize(900, 700);
    seite.show();
    verarbeiten();
    seite.tagWechseln(1);
    EXPECT_EQ(seite.gewaehlterTag(), DateTime::local(2026, 3, 29, 10, 30));
    seite.tagWechseln(1);
    EXPECT_EQ(seite.gewaehlterTag(), DateTime::local(2026, 3, 30, 10, 30));
    EXPECT_EQ(seite.datumsZeile(), QStringLiteral("Montag, 30.03.2026"));
    EXPECT_EQ(seite.wochenZeile(), QStringLiteral("Kalenderwoche 14"));
    ASSERT_TRUE(seite.provider().rangeStart().has_value());
    EXPECT_EQ(*seite.provider().rangeStart(), DateTime::local(2026, 3, 24));
    EXPECT_EQ(seite.provider().rangeEnd()->toLocal().toQDateTime(), QDateTime(QDate(2026, 4, 6), QTime(23, 59, 59, 999)));
}

TEST_F(PlanerSeite, a_start_search_opens_the_run_list_and_a_dispatcher_sees_the_matrix_notices)
{
    AdminTrainDispoPage::Optionen optionen;
    optionen.startSuche = QStringLiteral("Anna Berg");
    AdminTrainDispoPage seite(optionen, stilleQuellen());
    EXPECT_EQ(seite.aktuellerTab(), 0);
    verarbeiten();
    EXPECT_EQ(seite.aktuellerTab(), 1);
    EXPECT_EQ(seite.suchText(), QStringLiteral("Anna Berg"));
    const auto text = [&](int tab) {
        QStringList t;
        for (QLabel* l : seite.tabInhalt(tab)->findChildren<QLabel*>())
            t.append(l->text());
        return t.join(u'|');
    };
    EXPECT_EQ(text(5), QStringLiteral("Die AnÜ-Matrix sehen Admin und Buchhaltung."));
    EXPECT_EQ(text(6), QStringLiteral("Die BahnCard-Matrix sehen Admin und Buchhaltung."));
}

TEST_F(PlanerSeite, closing_the_last_page_counts_down_to_zero)
{
    const int vorher = AdminTrainDispoPage::offeneSeiten();
    {
        AdminTrainDispoPage a({}, stilleQuellen());
        AdminTrainDispoPage b({}, stilleQuellen());
        EXPECT_EQ(AdminTrainDispoPage::offeneSeiten(), vorher + 2);
    }
    EXPECT_EQ(AdminTrainDispoPage::offeneSeiten(), vorher);
}

// ---- end to end over the store ------------------------------------------------

class PlanerSeiteImSpeicher : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"dispatcher"}}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    // A driver with an app account and a train-driver record of the same id.
    void fahrerAnlegen(const char* id, const char* vorname, const char* nachname)
    {
        const QString name = QString::fromUtf8(vorname) + u' ' + QString::fromUtf8(nachname);
        seed(QStringLiteral("users"), QString::fromUtf8(id),
             VeylMap{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("roles"), VeylList{"driver"}},
                     {QStringLiteral("displayName"), name}});
        personnel_file::TrainDriver f;
        f.id = QString::fromUtf8(id);
        f.firstName = QString::fromUtf8(vorname);
        f.lastName = QString::fromUtf8(nachname);
        f.firebaseUserId = f.id;
        f.tenantId = QStringLiteral("t1");
        seed(QStringLiteral("train_drivers"), f.id, f.toFirestore());
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(PlanerSeiteImSpeicher, a_dispatcher_opens_the_planner_and_sees_a_drivers_overlapping_runs_in_the_cockpit)
{
    const QDate heute = QDate::currentDate();
    const DateTime ab = DateTime::local(heute.year(), heute.month(), heute.day(), 8);
    seed(QStringLiteral("train_runs"), QStringLiteral("r1"),
         lauf("r1", "4711", ab, ab.add(std::chrono::hours(4)), TrainRunStatus::approved, "u-anna").toMap());
    seed(QStringLiteral("train_runs"), QStringLiteral("r2"),
         lauf("r2", "4712", ab.add(std::chrono::hours(2)), ab.add(std::chrono::hours(6)), TrainRunStatus::approved,
              "u-anna")
             .toMap());

    VeylPageFactories fabriken;
    legacy::veyl_commander::registerPages(fabriken);
    VeylPageRequest anfrage;
    anfrage.pageClass = QStringLiteral("AdminTrainDispoPage");
    anfrage.title = QStringLiteral("Veyl-Commander");
    anfrage.arguments = {{QStringLiteral("initialTab"), 0}};
    std::unique_ptr<QWidget> seite(fabriken.build(anfrage));
    auto* planer = qobject_cast<AdminTrainDispoPage*>(seite.get());
    ASSERT_NE(planer, nullptr);
    EXPECT_EQ(seite->objectName(), QStringLiteral("AdminTrainDispoPage"));
    seite->resize(900, 900);

    ASSERT_TRUE(waitUntil([&] { return planer->provider().mergedRuns().size() == 2 && !planer->provider().conflicts().empty(); }));
    verarbeiten();
    QWidget* cockpit = planer->tabInhalt(0);
    auto* zahl = cockpit->findChild<QLabel*>(QStringLiteral("stat_Konflikte"));
    ASSERT_NE(zahl, nullptr);
    EXPECT_NE(zahl->text(), QStringLiteral("0"));
    EXPECT_EQ(cockpit->findChild<QLabel*>(QStringLiteral("abgeschlossenText"))->text(),
              QStringLiteral("Abgeschlossen: 0 von 2"));
    bool zug4711 = false;
    for (QLabel* l : cockpit->findChildren<QLabel*>())
        zug4711 = zug4711 || l->text().startsWith(QStringLiteral("Zug 4711: "));
    EXPECT_TRUE(zug4711);
    EXPECT_EQ(planer->provider().conflicts().front().type,
              QString::fromLatin1(dispatch::ConflictType::doubleBookingDriver));

    if (std::string(GetParam().name) == "database") {
        for (const bool dunkel : {false, true}) {
            legacy::wagon_list_pro::testing::themeSetzen(dunkel);
            planer->tagSetzen(planer->gewaehlterTag());
            ASSERT_TRUE(waitUntil([&] { return !planer->provider().conflicts().empty(); }));
            verarbeiten();
            EXPECT_TRUE(bild(*seite, dunkel ? QStringLiteral("planer_cockpit_dark.png")
                                            : QStringLiteral("planer_cockpit_light.png")));
        }
        legacy::wagon_list_pro::testing::themeSetzen(false);
        seite->resize(400, 800);
        verarbeiten();
        EXPECT_TRUE(bild(*seite, QStringLiteral("planer_cockpit_schmal.png")));
        seite->resize(900, 900);
        verarbeiten();
    }

    // A tapped conflict card opens the run list searched for its train.
    auto* karte = cockpit->findChild<QPushButton*>(QStringLiteral("konfliktKarte"));
    ASSERT_NE(karte, nullptr);
    planer->tabWaehlen(0);
    karte->click();
    EXPECT_EQ(planer->aktuellerTab(), 1);
    EXPECT_EQ(planer->suchText(), planer->provider().conflicts().front().trainNumber);
    // The chosen day becomes the midnight of the run's departure day.
    EXPECT_EQ(planer->gewaehlterTag(), DateTime::local(heute.year(), heute.month(), heute.day()));
}

TEST_P(PlanerSeiteImSpeicher, a_dispatcher_plans_with_a_suggested_driver_changes_status_and_reads_the_statistics)
{
    fahrerAnlegen("u-anna", "Anna", "Berg");
    fahrerAnlegen("u-ben", "Ben", "Kurz");
    const bool bilder = std::string(GetParam().name) == "database";
    const QDate heute = QDate::currentDate();
    const DateTime ab = DateTime::local(heute.year(), heute.month(), heute.day(), 8);

    VeylPageFactories fabriken;
    legacy::veyl_commander::registerPages(fabriken);
    VeylPageRequest anfrage;
    anfrage.pageClass = QStringLiteral("AdminTrainDispoPage");
    anfrage.title = QStringLiteral("Veyl-Commander");
    auto* planer = qobject_cast<AdminTrainDispoPage*>(fabriken.build(anfrage));
    ASSERT_NE(planer, nullptr);
    VeylNavigator navigator(planer);
    navigator.resize(1000, 900);
    ASSERT_TRUE(waitUntil([&] { return planer->provider().isLoading() == false && planer->tabInhalt(1); }));
    verarbeiten();

    // The run list sits on its tab; "Neuer Zug" opens the editor for a new run.
    auto* liste = qobject_cast<ZugfahrtenListe*>(planer->tabInhalt(1));
    ASSERT_NE(liste, nullptr);
    auto* neu = planer->findChild<QPushButton*>(QStringLiteral("neuerZug"));
    ASSERT_NE(neu, nullptr);
    neu->click();
    QPointer<TrainEditDialog> editor = planer->findChild<TrainEditDialog*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titel(), QStringLiteral("Neue Zugfahrt planen"));
    ASSERT_TRUE(waitUntil([&] { return !editor->laedt(); }));
    ASSERT_TRUE(editor->speichernMoeglich()) << editor->meldung().toStdString();
    EditorFormular& f = editor->formular();
    f.zugnummer = QStringLiteral("4711");
    f.start = QStringLiteral("RM");
    f.ziel = QStringLiteral("RK");
    f.abfahrt = ab;
    f.ankunft = ab.add(std::chrono::hours(4));
    editor->formularGeaendert();

    // Ben is the editor's driver for now: the suggestions leave him out.
    auto* wahl = editor->findChild<AuswahlFeld*>(QStringLiteral("fahrer"));
    ASSERT_NE(wahl, nullptr);
    wahl->antippen();
    compat::GenericSearchPanel* suche = editor->offeneSuche();
    ASSERT_NE(suche, nullptr);
    suche->applySearchUpdate(QStringLiteral("Ben"));
    suche->flushSearch();
    ASSERT_EQ(suche->rows().size(), 1);
    suche->tapRow(0);
    verarbeiten();
    ASSERT_TRUE(editor->formular().fahrer.has_value());
    EXPECT_EQ(editor->formular().fahrer->id, QStringLiteral("u-ben"));
    bool annaAngeboten = false;
    bool benAngeboten = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        annaAngeboten = waitUntil(
            [&] { return dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.u-anna")) != nullptr; });
        benAngeboten = dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.u-ben")) != nullptr;
        if (!annaAngeboten) {
            dialog->reject();
            return;
        }
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("rc.driverSuggest.u-anna")), Qt::LeftButton, {},
                          QPoint(20, 20));
    });
    auto* vorschlaege = editor->findChild<QPushButton*>(QStringLiteral("fahrerVorschlaege"));
    ASSERT_NE(vorschlaege, nullptr);
    ASSERT_TRUE(vorschlaege->isEnabled());
    vorschlaege->click();
    EXPECT_TRUE(annaAngeboten);
    EXPECT_FALSE(benAngeboten);
    ASSERT_TRUE(editor->formular().fahrer.has_value());
    EXPECT_EQ(editor->formular().fahrer->id, QStringLiteral("u-anna"));
    if (bilder) {
        editor->setzeVerfuegbar(QSize(1180, 1000));
        EXPECT_TRUE(bild(*editor, QStringLiteral("planer_editor_vorschlag.png")));
        editor->setzeVerfuegbar(QSize(420, 1500));
        EXPECT_TRUE(bild(*editor, QStringLiteral("planer_editor_schmal.png")));
        editor->setzeVerfuegbar(QSize(1180, 1000));
    }
    ASSERT_TRUE(runTask(editor->speichern()));

    // The driver's roster day holds the run; the planner state reloaded.
    const QString tagSchluessel = heute.toString(QStringLiteral("yyyyMMdd"));
    const std::optional<VeylDocument> tag = peek(QStringLiteral("users/u-anna/dailyEntries"), tagSchluessel);
    ASSERT_TRUE(tag);
    bool eingetragen = false;
    for (const auto& schicht : day_document::DayData::fromJson(tag->data()).shifts)
        for (const auto& eintrag : schicht.trainRuns)
            eingetragen = eingetragen || eintrag.trainNumber == QStringLiteral("4711");
    EXPECT_TRUE(eingetragen);
    ASSERT_TRUE(waitUntil([&] {
        for (const TrainRun& r : planer->provider().mergedRuns())
            if (r.trainNumber == QStringLiteral("4711") && r.driverId == QStringLiteral("u-anna"))
                return true;
        return false;
    }));

    // A second run of Anna's overlaps the first: the cockpit shows the conflict.
    seed(QStringLiteral("train_runs"), QStringLiteral("r2"),
         lauf("r2", "4712", ab.add(std::chrono::hours(2)), ab.add(std::chrono::hours(6)), TrainRunStatus::approved,
              "u-anna")
             .toMap());
    planer->refreshProviderData();
    ASSERT_TRUE(waitUntil([&] { return !planer->provider().conflicts().empty(); }));
    verarbeiten();
    auto* konflikte = planer->tabInhalt(0)->findChild<QLabel*>(QStringLiteral("stat_Konflikte"));
    ASSERT_NE(konflikte, nullptr);
    EXPECT_NE(konflikte->text(), QStringLiteral("0"));
    if (bilder) {
        planer->tabWaehlen(0);
        EXPECT_TRUE(bild(navigator, QStringLiteral("planer_ablauf_cockpit.png")));
    }

    // Both runs marked done at once in the run list.
    planer->tabWaehlen(1);
    QStringList ids;
    for (const TrainRun& r : planer->provider().mergedRuns())
        ids.append(r.id);
    ASSERT_EQ(ids.size(), 2);
    liste->langerDruck(ids.at(0));
    liste->auswahlUmschalten(ids.at(1));
    EXPECT_FALSE(neu->isVisibleTo(planer));
    runTask(liste->statusAnwenden(TrainRunStatus::finished));
    for (const QString& id : ids)
        EXPECT_EQ(fieldsOf(QStringLiteral("train_runs"), id).value(u"status"),
                  VeylValue(dispatch::storedName(TrainRunStatus::finished)))
            << id.toStdString();
    auto* meldung = planer->findChild<QLabel*>(QStringLiteral("planerMeldung"));
    EXPECT_TRUE(meldung->isVisibleTo(planer));
    EXPECT_FALSE(meldung->text().isEmpty());
    EXPECT_TRUE(neu->isVisibleTo(planer));
    ASSERT_TRUE(waitUntil([&] {
        for (const TrainRun& r : planer->provider().mergedRuns())
            if (r.status != TrainRunStatus::finished)
                return false;
        return true;
    }));
    if (bilder) {
        EXPECT_TRUE(bild(navigator, QStringLiteral("planer_zugfahrten_seite.png")));
    }

    // "Veyl-Statistik" pushes the statistics over the store.
    auto* statistikKnopf = planer->findChild<QToolButton*>(QStringLiteral("aktionBreit3"));
    ASSERT_NE(statistikKnopf, nullptr);
    statistikKnopf->click();
    ASSERT_EQ(navigator.depth(), 2);
    auto* statistik = qobject_cast<legacy::dispatch_statistics::AdminVeylStatsPage*>(navigator.top());
    ASSERT_NE(statistik, nullptr);
    const auto geladen = [&] { return waitUntil([&] { return !statistik->isLoading(); }); };
    ASSERT_TRUE(geladen());
    verarbeiten();
    EXPECT_EQ(statistik->selectedMonth(), QDate(heute.year(), heute.month(), 1));
    EXPECT_FALSE(statistik->failure().has_value());
    for (QDialog* d : statistik->findChildren<QDialog*>())
        d->accept();
    statistik->findChild<QAbstractButton*>(QStringLiteral("monatZurueck"))->click();
    ASSERT_TRUE(geladen());
    EXPECT_EQ(statistik->selectedMonth(), QDate(heute.year(), heute.month(), 1).addMonths(-1));
    statistik->findChild<QAbstractButton*>(QStringLiteral("monatVor"))->click();
    ASSERT_TRUE(geladen());
    EXPECT_EQ(statistik->selectedMonth(), QDate(heute.year(), heute.month(), 1));
    statistik->findChild<QAbstractButton*>(QStringLiteral("modus:Stunden"))->click();
    EXPECT_EQ(statistik->mode(), legacy::dispatch_statistics::VeylStatMode::hours);
    EXPECT_FALSE(statistik->figures().driverStats.isEmpty());
    verarbeiten();
    if (bilder) {
        EXPECT_TRUE(bild(navigator, QStringLiteral("planer_statistik_seite.png")));
    }
    QAbstractButton* oeffnen = nullptr;
    for (QWidget* karte : statistik->findChildren<QWidget*>()) {
        if (karte->objectName().startsWith(QStringLiteral("karte:")) && !oeffnen)
            oeffnen = karte->findChild<QAbstractButton*>(QStringLiteral("oeffnen"));
    }
    ASSERT_NE(oeffnen, nullptr);
    oeffnen->click();
    bool detail = false;
    for (QDialog* d : statistik->findChildren<QDialog*>(QStringLiteral("veylStats.driverDetail")))
        detail = detail || d->isVisible();
    EXPECT_TRUE(detail);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlanerSeiteImSpeicher, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::veyl_commander::dispo_seite_test
