// The absence overview page: its period and paging, that only the newest
// load counts, the filters and the threshold acting without a load, the
// banners, the day dialog, and the page over the embedded store with
// pictures of its grid.
#include "features/absence_overview/absence_overview_page.h"

#include "features/absence_overview/absence_grid.h"
#include "features/absence_overview/absence_overview_pages.h"
#include "legacy/compat/legacy_di.h"

#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "errors/errors.h"
#include "roster/roster_day.h"
#include "store/veyl_store.h"

#include "home/catalog/page_factories.h"

#include "veyl_localizations.h"

#include "latch.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veyl::absence_overview {
namespace {

using absence::AbsenceGroup;
using absence::AbsencePerson;
using absence::AbsenceRange;
using veyl::testing::Latch;
using veyl::testing::LatchWait;

const DateTime kJetzt = DateTime::local(2026, 3, 18, 10);

VeylMap statusTag(roster::RosterDayStatus status)
{
    return VeylMap{{QStringLiteral("dayStatus"), roster::code(status)}};
}

// Loads that end when the test says so.
struct Ladeauftraege {
    struct Auftrag {
        QDate von;
        QDate bis;
        Latch latch;
        std::optional<AbsenceLoad> ergebnis;
        std::exception_ptr fehler;
    };
    std::vector<std::unique_ptr<Auftrag>> auftraege;

    static QCoro::Task<AbsenceLoad> laufen(Auftrag* auftrag)
    {
        co_await LatchWait{&auftrag->latch};
        if (auftrag->fehler)
            std::rethrow_exception(auftrag->fehler);
        co_return *auftrag->ergebnis;
    }

    AbsenceOverviewPage::Umgebung umgebung()
    {
        return {[this](DateTime von, DateTime bis) {
                    auftraege.push_back(std::make_unique<Auftrag>());
                    auftraege.back()->von = von.date();
                    auftraege.back()->bis = bis.date();
                    return laufen(auftraege.back().get());
                },
                [] { return kJetzt; }};
    }

    void beenden(std::size_t index, AbsenceLoad ergebnis)
    {
        auftraege.at(index)->ergebnis = std::move(ergebnis);
        auftraege.at(index)->latch.release();
    }
    void scheitern(std::size_t index, std::exception_ptr fehler)
    {
        auftraege.at(index)->fehler = fehler;
        auftraege.at(index)->latch.release();
    }
};

// Three people; on March 3 two are away and one more asked for the day.
AbsenceLoad beispielLadung(bool sickVisible = true)
{
    AbsenceLoad load;
    load.people = {{QStringLiteral("anna"), QStringLiteral("Anna Müller"), true, false},
                   {QStringLiteral("ben"), QStringLiteral("Ben Kurz"), false, true},
                   {QStringLiteral("cem"), QStringLiteral("Cem Ay"), true, true}};
    load.days[QStringLiteral("anna")] = {{"20260303", statusTag(roster::RosterDayStatus::vacation)}};
    load.days[QStringLiteral("ben")] = {{"20260303", statusTag(roster::RosterDayStatus::sick)}};
    time_off::TimeOffRequest antrag;
    antrag.userId = QStringLiteral("cem");
    antrag.type = time_off::TimeOffKind::wishOff;
    antrag.startDate = DateTime::local(2026, 3, 3);
    antrag.endDate = antrag.startDate;
    load.requests = {antrag};
    load.sickVisible = sickVisible;
    return load;
}

template <typename W = QWidget>
W* teil(const QWidget& page, const char* key)
{
    return page.findChild<W*>(QString::fromLatin1(key));
}

bool sichtbar(const QWidget& page, const char* key)
{
    const QWidget* w = teil(page, key);
    return w && !w->isHidden();
}

// Chooses month (0) or year (1) as a click would.
void bereichWaehlen(QWidget& page, int index)
{
    auto* wahl = teil<VeylSegmentedChoice>(page, "absence.range");
    if (wahl->width() < wahl->sizeHint().width())
        wahl->resize(wahl->sizeHint());
    QTest::mouseClick(wahl, Qt::LeftButton, {}, wahl->segmentRect(index).center());
}

QString bannerText(const QWidget& page, const char* key)
{
    const VeylBanner* banner = teil<VeylBanner>(page, key);
    return banner ? banner->message() : QString();
}

class AbsenceOverviewPageTest : public ::testing::Test {
protected:
    void SetUp() override { installVeylLocalizations(QStringLiteral("de")); }

    Ladeauftraege laden;
    std::unique_ptr<AbsenceOverviewPage> page = std::make_unique<AbsenceOverviewPage>(false, laden.umgebung());
};

TEST_F(AbsenceOverviewPageTest, the_period_follows_range_and_paging)
{
    ASSERT_EQ(laden.auftraege.size(), 1u);
    EXPECT_EQ(laden.auftraege[0]->von, QDate(2026, 3, 1));
    EXPECT_EQ(laden.auftraege[0]->bis, QDate(2026, 3, 31));
    EXPECT_EQ(teil<QLabel>(*page, "absence.period")->text(), QStringLiteral("März 2026"));
    EXPECT_EQ(page->objectName(), QStringLiteral("AbsenceOverviewPage"));

    bereichWaehlen(*page, 1);
    ASSERT_EQ(page->range(), AbsenceRange::year);
    EXPECT_EQ(laden.auftraege.back()->von, QDate(2026, 1, 1));
    EXPECT_EQ(laden.auftraege.back()->bis, QDate(2026, 12, 31));
    EXPECT_EQ(teil<QLabel>(*page, "absence.period")->text(), QStringLiteral("2026"));

    teil<QAbstractButton>(*page, "absence.next")->click();
    EXPECT_EQ(teil<QLabel>(*page, "absence.period")->text(), QStringLiteral("2027"));
    EXPECT_EQ(laden.auftraege.back()->von, QDate(2027, 1, 1));

    bereichWaehlen(*page, 0);
    EXPECT_EQ(teil<QLabel>(*page, "absence.period")->text(), QStringLiteral("März 2027"));
    EXPECT_EQ(laden.auftraege.back()->von, QDate(2027, 3, 1));
    EXPECT_EQ(laden.auftraege.back()->bis, QDate(2027, 3, 31));

    teil<QAbstractButton>(*page, "absence.previous")->click();
    EXPECT_EQ(laden.auftraege.back()->bis, QDate(2027, 2, 28));
    teil<QAbstractButton>(*page, "absence.today")->click();
    EXPECT_EQ(page->monat(), QDate(2026, 3, 1));
    EXPECT_EQ(laden.auftraege.size(), 6u);
}

TEST_F(AbsenceOverviewPageTest, only_the_newest_of_three_loads_counts)
{
    laden.beenden(0, beispielLadung());
    ASSERT_TRUE(page->overview());
    for (int i = 0; i < 3; ++i)
        teil<QAbstractButton>(*page, "absence.next")->click();
    ASSERT_EQ(laden.auftraege.size(), 4u);
    EXPECT_TRUE(page->laedt());
    EXPECT_FALSE(teil<QAbstractButton>(*page, "absence.reload")->isEnabled());
    EXPECT_TRUE(teil<QAbstractButton>(*page, "absence.next")->isEnabled());

    AbsenceLoad april = beispielLadung();
    april.people.removeLast();
    laden.beenden(1, april);
    EXPECT_TRUE(page->laedt());
    EXPECT_TRUE(sichtbar(*page, "absence.progress"));
    EXPECT_EQ(page->overview()->days().front(), QDate(2026, 3, 1));

    AbsenceLoad juni = beispielLadung();
    juni.people = {juni.people.front()};
    laden.beenden(3, juni);
    EXPECT_FALSE(page->laedt());
    EXPECT_FALSE(sichtbar(*page, "absence.progress"));
    EXPECT_EQ(page->overview()->days().front(), QDate(2026, 6, 1));
    EXPECT_EQ(page->overview()->rows().size(), 1);

    // The slow May load ends last and is dropped, its failure too.
    laden.scheitern(2, std::make_exception_ptr(StateError(QStringLiteral("zu spät"))));
    EXPECT_EQ(page->overview()->days().front(), QDate(2026, 6, 1));
    EXPECT_FALSE(page->hatLadefehler());
    EXPECT_FALSE(page->laedt());
}

TEST_F(AbsenceOverviewPageTest, the_threshold_stays_between_1_and_99)
{
    auto* weniger = teil<QAbstractButton>(*page, "absence.thresholdLess");
    auto* mehr = teil<QAbstractButton>(*page, "absence.thresholdMore");
    EXPECT_EQ(teil<QLabel>(*page, "absence.threshold")->text(), QStringLiteral("Warnen ab 3 Abwesenden"));
    weniger->click();
    weniger->click();
    EXPECT_EQ(page->threshold(), 1);
    EXPECT_FALSE(weniger->isEnabled());
    EXPECT_EQ(teil<QLabel>(*page, "absence.threshold")->text(), QStringLiteral("Warnen ab 1 Abwesenden"));
    for (int i = 0; i < 120; ++i)
        page->schwelleAendern(1);
    EXPECT_EQ(page->threshold(), 99);
    EXPECT_FALSE(mehr->isEnabled());
    EXPECT_TRUE(weniger->isEnabled());
    EXPECT_EQ(laden.auftraege.size(), 1u);
}

TEST_F(AbsenceOverviewPageTest, group_query_and_threshold_change_the_banners_without_a_load)
{
    laden.beenden(0, beispielLadung());
    EXPECT_FALSE(sichtbar(*page, "absence.warning"));
    EXPECT_EQ(bannerText(*page, "absence.warningRequested"),
              QStringLiteral("Mit den offenen Anträgen wären es an 1 Tag 3 oder mehr: 3.3."));

    page->schwelleAendern(-1);
    EXPECT_EQ(bannerText(*page, "absence.warning"), QStringLiteral("An 1 Tag sind 2 oder mehr abwesend: 3.3."));
    EXPECT_FALSE(sichtbar(*page, "absence.warningRequested"));

    // Drivers: Anna away, Cem asked; two only with the request.
    teil<QAbstractButton>(*page, "absence.group.drivers")->click();
    EXPECT_EQ(page->group(), AbsenceGroup::drivers);
    EXPECT_TRUE(teil<QAbstractButton>(*page, "absence.group.drivers")->isChecked());
    EXPECT_FALSE(teil<QAbstractButton>(*page, "absence.group.all")->isChecked());
    EXPECT_FALSE(sichtbar(*page, "absence.warning"));
    EXPECT_TRUE(sichtbar(*page, "absence.warningRequested"));
    EXPECT_EQ(page->grid()->canvas()->overview().rows().size(), 2);

    // A query that matches nobody.
    auto* suche = teil<VeylSearchField>(*page, "absence.search");
    suche->setText(QStringLiteral("zzz"));
    suche->flushPendingReport();
    EXPECT_TRUE(sichtbar(*page, "absence.noEmployees"));
    EXPECT_FALSE(sichtbar(*page, "absence.grid"));
    EXPECT_FALSE(sichtbar(*page, "absence.none"));
    EXPECT_FALSE(sichtbar(*page, "absence.warningRequested"));

    // "mueller" and "muller" find "Müller".
    for (const char* query : {"mueller", "muller"}) {
        suche->setText(QString::fromLatin1(query));
        suche->flushPendingReport();
        ASSERT_TRUE(sichtbar(*page, "absence.grid")) << query;
        EXPECT_EQ(page->grid()->canvas()->overview().rows().front().person.id, QStringLiteral("anna"));
    }
    EXPECT_EQ(laden.auftraege.size(), 1u);
}

TEST_F(AbsenceOverviewPageTest, banners_for_partial_loads_empty_periods_and_hidden_sickness)
{
    AbsenceLoad load = beispielLadung(false);
    load.days.clear();
    load.requests.clear();
    load.failed = 2;
    laden.beenden(0, load);
    EXPECT_EQ(bannerText(*page, "absence.partial"),
              QStringLiteral("2 Mitarbeiter ließen sich nicht lesen – die Zahlen sind unvollständig."));
    EXPECT_TRUE(sichtbar(*page, "absence.grid"));
    EXPECT_TRUE(sichtbar(*page, "absence.none"));
    EXPECT_TRUE(sichtbar(*page, "absence.sickHidden"));

    auto* suche = teil<VeylSearchField>(*page, "absence.search");
    suche->setText(QStringLiteral("niemand"));
    suche->flushPendingReport();
    EXPECT_TRUE(sichtbar(*page, "absence.partial"));
    EXPECT_TRUE(sichtbar(*page, "absence.noEmployees"));
}

TEST_F(AbsenceOverviewPageTest, a_failed_reload_keeps_the_old_grid_until_the_next_load)
{
    laden.beenden(0, beispielLadung());
    teil<QAbstractButton>(*page, "absence.reload")->click();
    laden.scheitern(1, std::make_exception_ptr(VeylReadDenied(QStringLiteral("users"))));
    EXPECT_TRUE(page->hatLadefehler());
    EXPECT_EQ(bannerText(*page, "absence.loadFailed"),
              QStringLiteral("Die Abwesenheiten konnten nicht geladen werden. Keine Berechtigung – der Server lässt "
                             "das gerade nicht zu. Bitte später erneut versuchen oder die Verwaltung fragen."));
    EXPECT_TRUE(sichtbar(*page, "absence.grid"));
    EXPECT_EQ(page->overview()->rows().size(), 3);

    teil<QAbstractButton>(*page, "absence.retry")->click();
    EXPECT_FALSE(sichtbar(*page, "absence.loadFailed"));
    EXPECT_EQ(laden.auftraege.size(), 3u);
    laden.scheitern(2, std::make_exception_ptr(StateError(QStringLiteral("kaputt"))));
    EXPECT_TRUE(bannerText(*page, "absence.loadFailed").endsWith(QStringLiteral("Bitte erneut versuchen.")));
}

TEST_F(AbsenceOverviewPageTest, the_first_load_failing_shows_nothing_below_the_legend)
{
    laden.scheitern(0, std::make_exception_ptr(StateError(QStringLiteral("kaputt"))));
    EXPECT_TRUE(sichtbar(*page, "absence.loadFailed"));
    EXPECT_FALSE(sichtbar(*page, "absence.grid"));
    EXPECT_FALSE(sichtbar(*page, "absence.noEmployees"));
    EXPECT_FALSE(sichtbar(*page, "absence.sickHidden"));
}

TEST_F(AbsenceOverviewPageTest, a_load_ending_after_the_page_is_gone_changes_nothing)
{
    page.reset();
    laden.beenden(0, beispielLadung());
    SUCCEED();
}

TEST(AbsenceOverviewPageTexts, twelve_days_list_ten_and_the_rest)
{
    QList<QDate> tage;
    for (int i = 1; i <= 12; ++i)
        tage.append(QDate(2026, 3, i));
    EXPECT_EQ(AbsenceOverviewPage::tageText(tage, QStringLiteral("de")),
              QStringLiteral("1.3., 2.3., 3.3., 4.3., 5.3., 6.3., 7.3., 8.3., 9.3., 10.3. \u2026 (+2)"));
    EXPECT_EQ(AbsenceOverviewPage::tageText(tage.mid(0, 10), QStringLiteral("de")).count(QLatin1Char(',')), 9);
    EXPECT_EQ(AbsenceOverviewPage::grund(std::make_exception_ptr(VeylTimeout(QStringLiteral("x")))),
              veylGermanTexts().calendarFailureUnavailable());
}

TEST_F(AbsenceOverviewPageTest, the_day_dialog_lists_who_is_away)
{
    laden.beenden(0, beispielLadung());
    page->grid()->canvas()->druecken(2);
    auto* dialog = page->findChild<QDialog*>(QStringLiteral("absence.dayDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dienstag, 3. März 2026"));
    const QList<QWidget*> eintraege = dialog->findChildren<QWidget*>(QStringLiteral("absence.dayEntry"));
    ASSERT_EQ(eintraege.size(), 3);
    QStringList texte;
    for (QLabel* label : eintraege.at(2)->findChildren<QLabel*>())
        texte.append(label->text());
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Cem Ay"), QStringLiteral("Wunschfrei · beantragt")}));
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QDialog* leer = page->tagZeigen(*page->gefiltert(), QDate(2026, 3, 4));
    ASSERT_TRUE(leer->findChild<QLabel*>(QStringLiteral("absence.nobodyOnDay")));
    EXPECT_EQ(leer->findChild<QLabel*>(QStringLiteral("absence.nobodyOnDay"))->text(),
              QStringLiteral("An diesem Tag fehlt niemand."));
    leer->close();
}

TEST(AbsenceOverviewPageFactory, the_title_bar_comes_only_with_a_pushed_page)
{
    compat::LegacyDi::clear();
    const std::unique_ptr<QWidget> katalog(buildAbsenceOverviewPage(
        VeylPageRequest{QStringLiteral("AbsenceOverviewPage"), {{QStringLiteral("showAppBar"), false}}, {}, {}},
        nullptr));
    const std::unique_ptr<QWidget> geschoben(buildAbsenceOverviewPage(
        VeylPageRequest{QStringLiteral("AbsenceOverviewPage"), {{QStringLiteral("ownTitleBar"), true}}, {}, {}},
        nullptr));
    EXPECT_EQ(katalog->objectName(), QStringLiteral("AbsenceOverviewPage"));
    EXPECT_FALSE(katalog->findChild<VeylAppBar*>());
    ASSERT_TRUE(geschoben->findChild<VeylAppBar*>());
    EXPECT_EQ(geschoben->findChild<VeylAppBar*>()->title(), QStringLiteral("Abwesenheiten"));
    // Without a store the load fails and says so; the page stays.
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !static_cast<AbsenceOverviewPage*>(katalog.get())->laedt(); }));
    EXPECT_TRUE(sichtbar(*katalog, "absence.loadFailed"));
}

// --- Over the embedded store, with pictures ----------------------------------

void themeSetzen(bool dunkel)
{
    static VeylThemeController controller;
    VeylThemePreferences vorgabe;
    vorgabe.themeMode = dunkel ? VeylThemeMode::dark : VeylThemeMode::light;
    controller.setConfig(VeylThemeConfig::resolve(vorgabe, false));
    controller.apply();
}

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

class AbsenceOverviewStoreTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void person(const char* id, const char* name, VeylList roles)
    {
        seed(QStringLiteral("users"), QString::fromLatin1(id),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), name},
                     {QStringLiteral("roles"), roles}});
    }
    void tage(const char* id, int monat, std::initializer_list<int> tage, roster::RosterDayStatus status)
    {
        for (int t : tage)
            seed(QStringLiteral("users/%1/dailyEntries").arg(QString::fromLatin1(id)),
                 QDate(2026, monat, t).toString(QStringLiteral("yyyyMMdd")),
                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), roster::code(status)}});
    }
    void antrag(const char* id, const char* uid, const char* type, QDate von, QDate bis)
    {
        seed(QStringLiteral("time_off_requests"), QString::fromLatin1(id),
             VeylMap{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("userId"), uid},
                     {QStringLiteral("type"), type},
                     {QStringLiteral("status"), "pending"},
                     {QStringLiteral("startDate"), DateTime::local(von.year(), von.month(), von.day())},
                     {QStringLiteral("endDate"), DateTime::local(bis.year(), bis.month(), bis.day())}});
    }

    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(AbsenceOverviewStoreTest, the_month_shows_vacation_and_sickness_of_several_employees)
{
    using S = roster::RosterDayStatus;
    person("disp", "Dora Dispo", {"dispatcher"});
    person("a", "Anna Müller", {"driver"});
    person("b", "Ben Kurz", {"kastelor"});
    person("c", "Cem Ay", {"driver", "kastelor"});
    person("d", "Dana Roth", {"driver"});
    person("e", "Emil Sauer", {"kastelor"});
    person("f", "Frieda Lang", {"driver"});
    tage("a", 3, {2, 3, 4, 5, 6}, S::vacation);
    tage("b", 3, {3, 4}, S::sick);
    tage("c", 3, {4, 20}, S::wishOff);
    tage("d", 3, {16, 17, 18, 19, 20}, S::vacation);
    tage("e", 3, {18}, S::sick);
    tage("a", 7, {6, 7, 8, 9, 10, 13, 14, 15, 16, 17}, S::vacation);
    tage("d", 8, {3, 4, 5, 6, 7}, S::vacation);
    tage("f", 12, {23, 24, 28, 29, 30}, S::vacation);
    antrag("r1", "f", "urlaub", QDate(2026, 3, 4), QDate(2026, 3, 5));
    antrag("r2", "e", "wunschfrei", QDate(2026, 3, 20), QDate(2026, 3, 20));
    antrag("r3", "b", "urlaub", QDate(2026, 8, 3), QDate(2026, 8, 14));
    // A request document without its first day: skipped, the page stays.
    seed(QStringLiteral("time_off_requests"), QStringLiteral("kaputt"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "a"},
                 {QStringLiteral("status"), "pending"}});

    AbsenceOverviewPage::Umgebung umgebung;
    umgebung.jetzt = [] { return kJetzt; };
    AbsenceOverviewPage seite(true, umgebung);
    seite.resize(1100, 760);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !seite.laedt(); }));
    ASSERT_FALSE(seite.hatLadefehler());
    ASSERT_TRUE(seite.overview());
    const absence::AbsenceOverview& overview = *seite.overview();
    ASSERT_EQ(overview.rows().size(), 6);
    EXPECT_EQ(overview.absentOn(QStringLiteral("20260304")), 3);
    EXPECT_EQ(overview.requestedOn(QStringLiteral("20260304")), 1);
    EXPECT_EQ(overview.rows().at(1).cellOn(QStringLiteral("20260303")).kind, absence::AbsenceKind::sick);
    EXPECT_EQ(bannerText(seite, "absence.warning"), QStringLiteral("An 1 Tag sind 3 oder mehr abwesend: 4.3."));
    EXPECT_EQ(bannerText(seite, "absence.warningRequested"),
              QStringLiteral("Mit den offenen Anträgen wären es an 1 Tag 3 oder mehr: 20.3."));
    EXPECT_FALSE(sichtbar(seite, "absence.sickHidden"));
    EXPECT_EQ(seite.grid()->canvas()->heuteIndex(), 17);

    seite.show();
    for (bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        bildSpeichern(seite, QStringLiteral("absence_month_%1").arg(dunkel ? "dark" : "light"));
    }
    themeSetzen(false);

    // Narrow, the names get 112 points and the days 22, so the month scrolls.
    seite.resize(500, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(seite.grid()->namensBreite(), 112);
    EXPECT_EQ(seite.grid()->canvas()->tagesBreite(), 22);
    EXPECT_GT(seite.grid()->scrollArea()->horizontalScrollBar()->maximum(), 0);
    bildSpeichern(seite, QStringLiteral("absence_month_narrow_light"));
    seite.resize(1100, 760);

    QDialog* dialog = seite.tagZeigen(*seite.gefiltert(), QDate(2026, 3, 4));
    ASSERT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("absence.dayEntry")).size(), 4);
    bildSpeichern(*dialog, QStringLiteral("absence_day_dialog_light"));
    dialog->close();

    bereichWaehlen(seite, 1);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !seite.laedt(); }));
    EXPECT_EQ(seite.overview()->days().size(), 365);
    EXPECT_EQ(seite.grid()->canvas()->tagesBreite(), 14);
    EXPECT_EQ(seite.overview()->requestedOn(QStringLiteral("20260810")), 1);
    seite.grid()->scrollArea()->horizontalScrollBar()->setValue(int(14 * 150));
    for (bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        bildSpeichern(seite, QStringLiteral("absence_year_%1").arg(dunkel ? "dark" : "light"));
    }
    themeSetzen(false);

    // A sign-in without the office roles: no sick days and no requests.
    sitzung.set(veyl::testing::sessionOf("t1", "lead", {VeylRole::teamLead}));
    bereichWaehlen(seite, 0);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !seite.laedt(); }));
    ASSERT_TRUE(seite.overview());
    EXPECT_FALSE(seite.overview()->sickVisible());
    EXPECT_TRUE(sichtbar(seite, "absence.sickHidden"));
    bildSpeichern(seite, QStringLiteral("absence_month_sick_hidden_light"));
}

INSTANTIATE_TEST_SUITE_P(Embedded, AbsenceOverviewStoreTest, ::testing::Values(veyl::testing::kStoreKinds[0]),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::absence_overview
