// The working-time limits section of the roster settings page: what the
// company's admin changes lands in the tenant document, statutory values are
// never stored, the break levels stay consistent, everyone else sees the
// values read-only, and a refused or failed write leaves the document as it
// was and shows the values the store holds.
#include "legacy/roster_admin/admin_dienstplan_settings_page.h"
#include "legacy/roster_admin/arbeitszeit_grenzen_abschnitt.h"

#include "admin_pages_fixture.h"

#include "components/veyl_banner.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "prefs/preferences.h"
#include "roster/working_time_limits_repository.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"


#include <QComboBox>

#include <chrono>

namespace veyl::legacy::roster_admin::grenzen_test {
namespace {

using seiten_test::AdminSeitenFixture;
using std::chrono::hours;
using std::chrono::minutes;
using veyl::testing::runTask;
using veyl::testing::waitUntil;
using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;

const QString kRuhe = QStringLiteral("workingTimeMinRestMinutes");
const QString kStufe1Ab = QStringLiteral("workingTimeFirstBreakAfterMinutes");
const QString kPause1 = QStringLiteral("workingTimeFirstBreakMinutes");
const QString kStufe2Ab = QStringLiteral("workingTimeSecondBreakAfterMinutes");
const QString kPause2 = QStringLiteral("workingTimeSecondBreakMinutes");
const QString kTag = QStringLiteral("workingTimeMaxDailyMinutes");

QString grenzenSnack(QWidget* widget)
{
    VeylSnackBarHost* host = VeylSnackBarHost::of(widget);
    return host ? host->currentText() : QString();
}

QWidget* grenzenKind(QWidget* wurzel, const QString& praefix, WorkingTimeLimit grenze)
{
    return wurzel->findChild<QWidget*>(praefix + working_time::name(grenze));
}

bool laxerGezeigt(ArbeitszeitGrenzenAbschnitt* abschnitt, WorkingTimeLimit grenze)
{
    return !grenzenKind(abschnitt, QStringLiteral("arbeitszeitGrenzeLaxer-"), grenze)->isHidden();
}

// The minutes a choice field offers.
std::vector<qint64> angeboten(QComboBox* box)
{
    std::vector<qint64> werte;
    for (int i = 0; i < box->count(); ++i)
        werte.push_back(box->itemData(i).toLongLong());
    return werte;
}

// Chooses an entry as the user does.
void waehlen(QComboBox* box, Duration wert)
{
    const int index = box->findData(QVariant::fromValue(qint64(std::chrono::duration_cast<minutes>(wert).count())));
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// The roster settings page over a store of the kind under test (0 the
// embedded database, 1 the in-memory store).
class GrenzenSeiteTest : public AdminSeitenFixture, public ::testing::WithParamInterface<int> {
protected:
    GrenzenSeiteTest() : AdminSeitenFixture(GetParam()) {}

    void SetUp() override
    {
        AdminSeitenFixture::SetUp();
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&geraet);
    }

    VeylMap mandant() { return felder(QStringLiteral("tenants"), QStringLiteral("t1")); }

    // Opens the page and waits for the section's values.
    ArbeitszeitGrenzenAbschnitt* oeffnen(int breite = 560)
    {
        seite = std::make_unique<AdminDienstplanSettingsPage>(QList<EvuContact>{}, std::nullopt,
                                                              compat::Ruduvuza(&sitzung));
        seite->resize(breite, 1400);
        seite->show();
        auto* abschnitt = seite->findChild<ArbeitszeitGrenzenAbschnitt*>(QStringLiteral("arbeitszeitGrenzen"));
        EXPECT_TRUE(abschnitt);
        EXPECT_TRUE(waitUntil([&] { return abschnitt->grenzen().has_value(); }));
        return abschnitt;
    }

    static bool fertig(ArbeitszeitGrenzenAbschnitt* abschnitt)
    {
        return waitUntil([&] { return !abschnitt->speichert().has_value(); });
    }

    prefs::MemoryPreferences geraet;
    std::unique_ptr<AdminDienstplanSettingsPage> seite;
};

TEST_P(GrenzenSeiteTest, admin_changes_the_rest_and_resets_it)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{QStringLiteral("name"), "Muster Rail"}});
    alsRollen("chef", {VeylRole::admin});
    ArbeitszeitGrenzenAbschnitt* abschnitt = oeffnen();
    ASSERT_TRUE(abschnitt);

    // No key: the statutory values, nothing laxer, nothing to reset, all editable.
    EXPECT_EQ(*abschnitt->grenzen(), WorkingTimeLimits::statutory());
    EXPECT_FALSE(abschnitt->ersatzwerte());
    EXPECT_TRUE(abschnitt->findChild<QWidget*>(QStringLiteral("arbeitszeitGrenzenNurLesen"))->isHidden());
    for (WorkingTimeLimit grenze : working_time::kWorkingTimeLimits) {
        EXPECT_TRUE(abschnitt->auswahl(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
        EXPECT_FALSE(abschnitt->zuruecksetzenKnopf(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
        EXPECT_FALSE(laxerGezeigt(abschnitt, grenze)) << working_time::name(grenze).toStdString();
        EXPECT_TRUE(grenzenKind(abschnitt, QStringLiteral("arbeitszeitGrenze-"), grenze));
    }
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::minRest)->currentText(), QStringLiteral("11 h"));
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::firstBreak)->currentText(), QStringLiteral("30 min"));
    EXPECT_EQ(abschnitt->zuruecksetzenKnopf(WorkingTimeLimit::minRest)->toolTip(),
              QStringLiteral("Auf gesetzlichen Wert zurücksetzen"));
    const QString ersteAuswahl = abschnitt->auswahl(WorkingTimeLimit::minRest)->objectName();
    EXPECT_TRUE(ersteAuswahl.startsWith(QStringLiteral("arbeitszeitGrenzeAuswahl-minRest-")));

    // 10 h of rest is laxer than the law.
    waehlen(abschnitt->auswahl(WorkingTimeLimit::minRest), hours(10));
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_EQ(mandant().value(kRuhe).toInt(), 600);
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::minRest)->currentText(), QStringLiteral("10 h"));
    EXPECT_NE(abschnitt->auswahl(WorkingTimeLimit::minRest)->objectName(), ersteAuswahl);
    EXPECT_TRUE(laxerGezeigt(abschnitt, WorkingTimeLimit::minRest));
    EXPECT_TRUE(abschnitt->zuruecksetzenKnopf(WorkingTimeLimit::minRest)->isEnabled());
    EXPECT_EQ(grenzenSnack(abschnitt),
              QStringLiteral("Grenzwert gespeichert – gilt beim nächsten Öffnen von Dienstplan und Monatsplan."));

    // 12 h is stricter: no banner.
    abschnitt->_setzen(WorkingTimeLimit::minRest, hours(12));
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_EQ(mandant().value(kRuhe).toInt(), 720);
    EXPECT_FALSE(laxerGezeigt(abschnitt, WorkingTimeLimit::minRest));

    abschnitt->zuruecksetzenKnopf(WorkingTimeLimit::minRest)->click();
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_FALSE(mandant().contains(kRuhe));
    EXPECT_EQ(mandant().value(u"name").toText(), QStringLiteral("Muster Rail"));
    EXPECT_FALSE(abschnitt->zuruecksetzenKnopf(WorkingTimeLimit::minRest)->isEnabled());

    // A reopened page reads what is stored.
    abschnitt->_setzen(WorkingTimeLimit::maxDaily, hours(12));
    ASSERT_TRUE(fertig(abschnitt));
    ArbeitszeitGrenzenAbschnitt* wieder = oeffnen();
    EXPECT_EQ((*wieder->grenzen())[WorkingTimeLimit::maxDaily], hours(12));
    EXPECT_EQ(wieder->auswahl(WorkingTimeLimit::maxDaily)->currentText(), QStringLiteral("12 h"));
    EXPECT_TRUE(laxerGezeigt(wieder, WorkingTimeLimit::maxDaily));
}

TEST_P(GrenzenSeiteTest, break_levels_offer_only_consistent_values_and_statutory_removes_the_key)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{kStufe1Ab, qint64(420)}, {kStufe2Ab, qint64(480)}, {kPause1, qint64(40)}});
    alsRollen("chef", {VeylRole::owner});
    ArbeitszeitGrenzenAbschnitt* abschnitt = oeffnen();
    ASSERT_TRUE(abschnitt);

    for (qint64 wert : angeboten(abschnitt->auswahl(WorkingTimeLimit::firstBreakAfter)))
        EXPECT_LT(wert, 480);
    for (qint64 wert : angeboten(abschnitt->auswahl(WorkingTimeLimit::secondBreakAfter)))
        EXPECT_GT(wert, 420);
    for (qint64 wert : angeboten(abschnitt->auswahl(WorkingTimeLimit::secondBreak)))
        EXPECT_GE(wert, 40);
    EXPECT_EQ(angeboten(abschnitt->auswahl(WorkingTimeLimit::firstBreakAfter)).back(), 450);

    // A value that does not fit is not saved at all.
    abschnitt->_setzen(WorkingTimeLimit::firstBreakAfter, hours(8));
    EXPECT_FALSE(abschnitt->speichert().has_value());
    EXPECT_EQ(mandant().value(kStufe1Ab).toInt(), 420);

    // Back to the statutory 6 h: the key goes, the other levels stay.
    waehlen(abschnitt->auswahl(WorkingTimeLimit::firstBreakAfter), hours(6));
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_FALSE(mandant().contains(kStufe1Ab));
    EXPECT_EQ(mandant().value(kStufe2Ab).toInt(), 480);
    EXPECT_EQ(mandant().value(kPause1).toInt(), 40);
}

TEST_P(GrenzenSeiteTest, resetting_the_second_break_resets_the_first_and_says_so)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{kPause1, qint64(50)}, {kPause2, qint64(60)}});
    alsRollen("chef", {VeylRole::admin});
    ArbeitszeitGrenzenAbschnitt* abschnitt = oeffnen();
    ASSERT_TRUE(abschnitt);
    ASSERT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::firstBreak], minutes(50));

    abschnitt->zuruecksetzenKnopf(WorkingTimeLimit::secondBreak)->click();
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::secondBreak], minutes(45));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::firstBreak], minutes(30));
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::firstBreak)->currentText(), QStringLiteral("30 min"));
    EXPECT_EQ(grenzenSnack(abschnitt),
              QStringLiteral("Gespeichert. Damit die Pausenstufen zusammenpassen, steht auch „Pausenstufe 1: "
                             "Mindestpause“ wieder auf dem gesetzlichen Wert."));
    const VeylMap danach = mandant();
    EXPECT_FALSE(danach.contains(kPause1));
    EXPECT_FALSE(danach.contains(kPause2));
}

TEST_P(GrenzenSeiteTest, dispatcher_and_signed_out_see_the_values_read_only)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{kRuhe, qint64(600)}});
    alsRollen("disp", {VeylRole::dispatcher, VeylRole::accounting, VeylRole::teamLead});
    ArbeitszeitGrenzenAbschnitt* abschnitt = oeffnen();
    ASSERT_TRUE(abschnitt);
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::minRest)->currentText(), QStringLiteral("10 h"));
    EXPECT_TRUE(laxerGezeigt(abschnitt, WorkingTimeLimit::minRest));
    EXPECT_FALSE(abschnitt->findChild<QWidget*>(QStringLiteral("arbeitszeitGrenzenNurLesen"))->isHidden());
    for (WorkingTimeLimit grenze : working_time::kWorkingTimeLimits) {
        EXPECT_FALSE(abschnitt->auswahl(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
        EXPECT_FALSE(abschnitt->zuruecksetzenKnopf(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
    }

    // Reaching the save anyway: the store refuses, the value goes back, nothing is written.
    abschnitt->_setzen(WorkingTimeLimit::maxDaily, hours(11));
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::maxDaily], hours(10));
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::maxDaily)->currentText(), QStringLiteral("10 h"));
    EXPECT_EQ(grenzenSnack(abschnitt), QStringLiteral("Der Grenzwert wurde nicht gespeichert."));
    EXPECT_FALSE(mandant().contains(kTag));
    EXPECT_EQ(mandant().value(kRuhe).toInt(), 600);

    sitzung.set(std::nullopt);
    ArbeitszeitGrenzenAbschnitt* abgemeldet = oeffnen();
    EXPECT_FALSE(abgemeldet->darf());
    EXPECT_FALSE(abgemeldet->findChild<QWidget*>(QStringLiteral("arbeitszeitGrenzenNurLesen"))->isHidden());
    EXPECT_FALSE(abgemeldet->auswahl(WorkingTimeLimit::minRest)->isEnabled());
}

TEST_P(GrenzenSeiteTest, a_break_level_changed_meanwhile_is_refused_and_the_stored_state_shown)
{
    alsRollen("chef", {VeylRole::admin});
    ArbeitszeitGrenzenAbschnitt* abschnitt = oeffnen();
    ASSERT_TRUE(abschnitt);

    // Another admin lowers the second threshold to 7 h after the page was read.
    veyl::roster::WorkingTimeLimitsRepository anderer(store(), sitzung);
    runTask(anderer.set(WorkingTimeLimit::secondBreakAfter, hours(7)));

    abschnitt->_setzen(WorkingTimeLimit::firstBreakAfter, hours(8));
    ASSERT_TRUE(fertig(abschnitt));
    EXPECT_EQ(grenzenSnack(abschnitt),
              QStringLiteral("Nicht gespeichert – so passen die Pausenstufen nicht zusammen (inzwischen wurde ein "
                             "anderer Wert geändert). Angezeigt ist jetzt der gespeicherte Stand."));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::firstBreakAfter], hours(6));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::secondBreakAfter], hours(7));
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::secondBreakAfter)->currentText(), QStringLiteral("7 h"));
    EXPECT_FALSE(mandant().contains(kStufe1Ab));
    EXPECT_EQ(mandant().value(kStufe2Ab).toInt(), 420);
}

TEST_P(GrenzenSeiteTest, rows_flow_in_two_columns_from_720_pixels)
{
    alsRollen("chef", {VeylRole::admin});
    ArbeitszeitGrenzenAbschnitt* schmal = oeffnen(560);
    ASSERT_TRUE(schmal);
    EXPECT_EQ(schmal->spalten(), 1);
    const auto zeile = [](ArbeitszeitGrenzenAbschnitt* a, WorkingTimeLimit grenze) {
        return grenzenKind(a, QStringLiteral("arbeitszeitGrenze-"), grenze);
    };
    QApplication::processEvents();
    EXPECT_EQ(zeile(schmal, WorkingTimeLimit::minRest)->x(), zeile(schmal, WorkingTimeLimit::firstBreakAfter)->x());

    ArbeitszeitGrenzenAbschnitt* breit = oeffnen(1000);
    ASSERT_TRUE(breit);
    QApplication::processEvents();
    ASSERT_GE(breit->width(), ArbeitszeitGrenzenAbschnitt::kZweiSpaltenAb);
    EXPECT_EQ(breit->spalten(), 2);
    QWidget* links = zeile(breit, WorkingTimeLimit::minRest);
    QWidget* rechts = zeile(breit, WorkingTimeLimit::firstBreakAfter);
    EXPECT_EQ(links->y(), rechts->y());
    EXPECT_EQ(rechts->x() - (links->x() + links->width()), ArbeitszeitGrenzenAbschnitt::kAbstand);
    EXPECT_NEAR(links->width(), (breit->width() - ArbeitszeitGrenzenAbschnitt::kAbstand) / 2, 1);
    EXPECT_GT(zeile(breit, WorkingTimeLimit::firstBreak)->y(), links->y());
}

TEST_P(GrenzenSeiteTest, pictures_light_and_dark)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{kRuhe, qint64(600)}, {kPause1, qint64(40)}, {kPause2, qint64(50)}, {kTag, qint64(660)}});
    const QString art = GetParam() == 0 ? QStringLiteral("db") : QStringLiteral("mem");
    alsRollen("chef", {VeylRole::admin});
    ArbeitszeitGrenzenAbschnitt* hell = oeffnen(560);
    ASSERT_TRUE(hell);
    bild(seite.get(), QStringLiteral("grenzen_seite_hell_") + art + QStringLiteral(".png"));
    bild(hell, QStringLiteral("grenzen_abschnitt_hell_") + art + QStringLiteral(".png"));

    VeylThemeConfig dunkel;
    dunkel.themeMode = VeylThemeMode::dark;
    m_theme = std::make_unique<VeylThemeController>(dunkel);
    m_theme->apply();
    alsRollen("disp", {VeylRole::dispatcher});
    ArbeitszeitGrenzenAbschnitt* lesend = oeffnen(1000);
    ASSERT_TRUE(lesend);
    bild(lesend, QStringLiteral("grenzen_abschnitt_dunkel_") + art + QStringLiteral(".png"));
}

INSTANTIATE_TEST_SUITE_P(Stores, GrenzenSeiteTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "embedded" : "memory");
                         });

class GrenzenFehlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        store.seedTenant(QStringLiteral("t1"), VeylMap{{kRuhe, qint64(720)}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    std::unique_ptr<ArbeitszeitGrenzenAbschnitt> zeigen()
    {
        auto abschnitt = std::make_unique<ArbeitszeitGrenzenAbschnitt>(compat::Ruduvuza(&sitzung));
        abschnitt->resize(560, 900);
        abschnitt->show();
        EXPECT_TRUE(waitUntil([&] { return abschnitt->grenzen().has_value(); }));
        return abschnitt;
    }

    seiten_test::HaltenderSpeicher store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "chef", {VeylRole::admin})};
};

TEST_F(GrenzenFehlerTest, loads_only_once_shown)
{
    ArbeitszeitGrenzenAbschnitt verborgen{compat::Ruduvuza(&sitzung)};
    QCoreApplication::processEvents();
    EXPECT_FALSE(verborgen.grenzen().has_value());
    EXPECT_EQ(store.reads, 0);
    verborgen.show();
    ASSERT_TRUE(waitUntil([&] { return verborgen.grenzen().has_value(); }));
    EXPECT_EQ((*verborgen.grenzen())[WorkingTimeLimit::minRest], hours(12));
}

TEST_F(GrenzenFehlerTest, unreadable_tenant_shows_statutory_values_still_editable)
{
    store.failReads = true;
    auto abschnitt = zeigen();
    EXPECT_TRUE(abschnitt->ersatzwerte());
    EXPECT_EQ(*abschnitt->grenzen(), WorkingTimeLimits::statutory());
    EXPECT_FALSE(abschnitt->findChild<VeylBanner*>(QStringLiteral("arbeitszeitGrenzenErsatz"))->isHidden());
    EXPECT_EQ(abschnitt->findChild<VeylBanner*>(QStringLiteral("arbeitszeitGrenzenErsatz"))->message(),
              QStringLiteral("Die Grenzwerte ließen sich nicht laden – es gelten die gesetzlichen Werte."));
    EXPECT_TRUE(abschnitt->auswahl(WorkingTimeLimit::minRest)->isEnabled());
    EXPECT_TRUE(abschnitt->findChild<QWidget*>(QStringLiteral("arbeitszeitGrenzenNurLesen"))->isHidden());

    // Once the store answers, a saved value ends the fallback; the stored 12 h
    // of rest come back with it.
    store.failReads = false;
    abschnitt->_setzen(WorkingTimeLimit::maxDaily, hours(9));
    ASSERT_TRUE(waitUntil([&] { return !abschnitt->speichert().has_value(); }));
    EXPECT_FALSE(abschnitt->ersatzwerte());
    EXPECT_TRUE(abschnitt->findChild<VeylBanner*>(QStringLiteral("arbeitszeitGrenzenErsatz"))->isHidden());
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::minRest], hours(12));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(kTag).toInt(), 540);
}

TEST_F(GrenzenFehlerTest, without_a_store_the_statutory_values_show_and_nothing_saves)
{
    compat::LegacyDi::clear();
    auto abschnitt = zeigen();
    EXPECT_TRUE(abschnitt->ersatzwerte());
    EXPECT_EQ(*abschnitt->grenzen(), WorkingTimeLimits::statutory());
    abschnitt->_setzen(WorkingTimeLimit::minRest, hours(10));
    EXPECT_FALSE(abschnitt->speichert().has_value());
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::minRest], hours(11));
}

TEST_F(GrenzenFehlerTest, failed_write_shows_the_old_value_again)
{
    auto abschnitt = zeigen();
    store.failTransactions = true;
    abschnitt->_setzen(WorkingTimeLimit::minRest, hours(9));
    ASSERT_TRUE(waitUntil([&] { return !abschnitt->speichert().has_value(); }));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::minRest], hours(12));
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::minRest)->currentText(), QStringLiteral("12 h"));
    EXPECT_FALSE(laxerGezeigt(abschnitt.get(), WorkingTimeLimit::minRest));
    EXPECT_EQ(grenzenSnack(abschnitt.get()), QStringLiteral("Der Grenzwert wurde nicht gespeichert."));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(kRuhe).toInt(), 720);

    // The reset fails the same way and leaves the stored value.
    abschnitt->_zuruecksetzen(WorkingTimeLimit::minRest);
    ASSERT_TRUE(waitUntil([&] { return !abschnitt->speichert().has_value(); }));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::minRest], hours(12));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(kRuhe).toInt(), 720);
}

TEST_F(GrenzenFehlerTest, every_row_stays_locked_while_a_save_runs)
{
    auto abschnitt = zeigen();
    store.tor.open = false;
    abschnitt->_setzen(WorkingTimeLimit::minRest, hours(10));
    EXPECT_EQ(abschnitt->speichert(), WorkingTimeLimit::minRest);
    // Shown at once, laxer banner included.
    EXPECT_EQ(abschnitt->auswahl(WorkingTimeLimit::minRest)->currentText(), QStringLiteral("10 h"));
    EXPECT_TRUE(laxerGezeigt(abschnitt.get(), WorkingTimeLimit::minRest));
    for (WorkingTimeLimit grenze : working_time::kWorkingTimeLimits) {
        EXPECT_FALSE(abschnitt->auswahl(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
        EXPECT_FALSE(abschnitt->zuruecksetzenKnopf(grenze)->isEnabled()) << working_time::name(grenze).toStdString();
    }
    // A second save is not taken while the first runs.
    abschnitt->_setzen(WorkingTimeLimit::maxDaily, hours(11));
    EXPECT_EQ((*abschnitt->grenzen())[WorkingTimeLimit::maxDaily], hours(10));
    store.tor.release();
    ASSERT_TRUE(waitUntil([&] { return !abschnitt->speichert().has_value(); }));
    EXPECT_TRUE(abschnitt->auswahl(WorkingTimeLimit::maxDaily)->isEnabled());
    const VeylMap mandant = store.tenant(QStringLiteral("t1"));
    EXPECT_EQ(mandant.value(kRuhe).toInt(), 600);
    EXPECT_FALSE(mandant.contains(kTag));
}

} // namespace
} // namespace veyl::legacy::roster_admin::grenzen_test
