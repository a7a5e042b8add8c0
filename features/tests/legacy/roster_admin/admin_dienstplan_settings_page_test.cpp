// The roster settings page and the tenant's roster rule sections: the standby
// company and the weekly plan's display on the device, the knowledge check
// and the edit modes in the tenant document, who may change them, and what a
// refused or failed write leaves behind.
#include "legacy/roster_admin/admin_dienstplan_settings_page.h"

#include "legacy/roster_admin/dienstplan_modus_abschnitt.h"
#include "legacy/roster_admin/kenntnis_pruefung_abschnitt.h"
#include "legacy/roster_admin/roster_admin_pages.h"
#include "legacy/wagon_list_pro/zugteile_zusammenfuegen.h"

#include "admin_pages_fixture.h"

#include "components/veyl_controls.h"
#include "components/veyl_snack_bar.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "prefs/preferences.h"
#include "regulations/regulation_records.h"
#include "roster/roster_day.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "latch.h"
#include "tenant_test_store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <stdexcept>

namespace veyl::legacy::roster_admin::seiten_test {
namespace {

using veyl::roster::RosterEditMode;
using veyl::testing::runTask;
using veyl::testing::waitUntil;
using weekly_plan::WochenplanEinstellungen;

const QString kStandby = QStringLiteral("defaultStandbyEvuName.t1.disp");
const QString kBreite = QStringLiteral("admin_ov_day_col_width.t1.disp");
const QString kQuer = QStringLiteral("forceLandscapeAdminOverview.t1.disp");

QList<EvuContact> kontakte()
{
    return {EvuContact(QStringLiteral("e1"), QStringLiteral("Rheinland Cargo")),
            EvuContact(QStringLiteral("e2"), QStringLiteral("Nordbahn Logistik")),
            EvuContact(QStringLiteral("e3"), QStringLiteral("Ostsee CARGO Express"))};
}

QString snack(QWidget* seite)
{
    VeylSnackBarHost* host = VeylSnackBarHost::of(seite);
    return host ? host->currentText() : QString();
}

// Device preferences whose writes fail, as a full disk would.
class VolleGeraeteablage : public prefs::MemoryPreferences {
public:
    bool voll = false;
    void setText(const QString& key, const QString& value) override
    {
        pruefen();
        MemoryPreferences::setText(key, value);
    }
    void setDouble(const QString& key, double value) override
    {
        pruefen();
        MemoryPreferences::setDouble(key, value);
    }
    void setBool(const QString& key, bool value) override
    {
        pruefen();
        MemoryPreferences::setBool(key, value);
    }

private:
    void pruefen() const
    {
        if (voll)
            throw StateError(QStringLiteral("Datenträger voll"));
    }
};

TEST(EinstellungenSeiteTexte, search_width_text_and_slider)
{
    const auto namen = [](const QList<EvuContact>& liste) {
        QStringList n;
        for (const EvuContact& k : liste)
            n << k.name();
        return n;
    };
    EXPECT_EQ(namen(evuTreffer(kontakte(), QStringLiteral("cargo"))),
              (QStringList{"Rheinland Cargo", "Ostsee CARGO Express"}));
    EXPECT_EQ(namen(evuTreffer(kontakte(), QStringLiteral("BAHN"))), QStringList{"Nordbahn Logistik"});
    EXPECT_EQ(evuTreffer(kontakte(), QString()).size(), 3);
    EXPECT_TRUE(evuTreffer(kontakte(), QStringLiteral("xyz")).isEmpty());

    EXPECT_EQ(spaltenBreiteText(std::nullopt), QStringLiteral("automatisch"));
    EXPECT_EQ(spaltenBreiteText(95.0), QStringLiteral("95 px"));
    EXPECT_EQ(spaltenBreiteText(172.6), QStringLiteral("173 px"));

    struct Fall {
        std::optional<double> breite;
        int slider;
    };
    for (const Fall& fall : {Fall{std::nullopt, 170}, Fall{95.0, 100}, Fall{36.0, 100}, Fall{250.0, 250},
                             Fall{254.0, 250}, Fall{400.0, 400}, Fall{900.0, 400}})
        EXPECT_EQ(sliderWert(fall.breite), fall.slider) << fall.breite.value_or(-1);
}

// Kind 0 is the embedded database, 1 the in-memory store.
class EinstellungenTest : public AdminSeitenFixture, public ::testing::WithParamInterface<int> {
protected:
    EinstellungenTest() : AdminSeitenFixture(GetParam()) {}

    void SetUp() override
    {
        AdminSeitenFixture::SetUp();
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&geraet);
    }

    VeylMap mandant() { return felder(QStringLiteral("tenants"), QStringLiteral("t1")); }

    std::unique_ptr<AdminDienstplanSettingsPage> seite(std::optional<QString> bereitschaft = std::nullopt)
    {
        auto page = std::make_unique<AdminDienstplanSettingsPage>(kontakte(), bereitschaft,
                                                                  compat::Ruduvuza(&sitzung));
        page->resize(560, 900);
        return page;
    }

    VolleGeraeteablage geraet;
};

TEST_P(EinstellungenTest, knowledge_switch_is_written_by_admin_and_owner_only)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{QStringLiteral("name"), "Muster Rail"}});
    KnowledgeVisibilityRepository repository(store(), sitzung);

    alsRollen("disp", {VeylRole::dispatcher, VeylRole::accounting, VeylRole::teamLead});
    EXPECT_THROW(runTask(repository.set(true)), KnowledgeVisibilityRejected);
    EXPECT_FALSE(mandant().contains(QStringLiteral("knowledgeVisibleToManagement")));

    alsRollen("chef", {VeylRole::admin});
    runTask(repository.set(true));
    EXPECT_TRUE(mandant().value(u"knowledgeVisibleToManagement").isTrue());
    // Off removes the field instead of writing no.
    alsRollen("ops", {VeylRole::owner});
    runTask(repository.set(false));
    EXPECT_FALSE(mandant().contains(QStringLiteral("knowledgeVisibleToManagement")));
    EXPECT_EQ(mandant().value(u"name").toText(), QStringLiteral("Muster Rail"));
}

TEST_P(EinstellungenTest, knowledge_section_for_admin_and_for_dispatcher)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{QStringLiteral("knowledgeVisibleToManagement"), true}});
    alsRollen("chef", {VeylRole::admin});
    KenntnisPruefungAbschnitt admin{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return admin.wert().has_value(); }));
    auto* schalter = admin.findChild<VeylSwitch*>(QStringLiteral("kenntnisPruefungSchalter"));
    ASSERT_TRUE(schalter);
    EXPECT_TRUE(schalter->isChecked());
    EXPECT_TRUE(schalter->isEnabled());
    EXPECT_TRUE(admin.findChild<QWidget*>(QStringLiteral("kenntnisPruefungNurLesen"))->isHidden());
    EXPECT_TRUE(admin.findChild<QWidget*>(QStringLiteral("kenntnisPruefungLeserecht")));

    schalter->click();
    ASSERT_TRUE(waitUntil([&] { return !admin.beschaeftigt(); }));
    EXPECT_EQ(admin.wert(), false);
    EXPECT_FALSE(mandant().contains(QStringLiteral("knowledgeVisibleToManagement")));
    EXPECT_EQ(snack(&admin), veylTexts().rosterKnowledgeSaved());

    alsRollen("disp", {VeylRole::dispatcher});
    KenntnisPruefungAbschnitt disponent{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return disponent.wert().has_value(); }));
    auto* gesperrt = disponent.findChild<VeylSwitch*>(QStringLiteral("kenntnisPruefungSchalter"));
    EXPECT_FALSE(gesperrt->isEnabled());
    EXPECT_FALSE(disponent.findChild<QWidget*>(QStringLiteral("kenntnisPruefungNurLesen"))->isHidden());
    disponent.umschalten(true);
    EXPECT_FALSE(disponent.beschaeftigt());
    EXPECT_EQ(disponent.wert(), false);
}

TEST_P(EinstellungenTest, edit_modes_default_change_and_read_only)
{
    alsRollen("chef", {VeylRole::admin});
    DienstplanModusAbschnitt abschnitt{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return abschnitt.kastelor().has_value(); }));
    // No tenant document: both groups "Ändern mit Begründung (Vorgabe)".
    QComboBox* kastelor = abschnitt.findChild<QComboBox*>(QStringLiteral("dienstplanModus-Kastelor"));
    QComboBox* fahrer = abschnitt.findChild<QComboBox*>(QStringLiteral("dienstplanModus-Lokführer"));
    ASSERT_TRUE(kastelor && fahrer);
    EXPECT_EQ(kastelor->currentText(), QStringLiteral("Ändern mit Begründung (Vorgabe)"));
    EXPECT_EQ(fahrer->currentText(), QStringLiteral("Ändern mit Begründung (Vorgabe)"));
    EXPECT_EQ(kastelor->count(), 3);
    EXPECT_TRUE(kastelor->isEnabled());

    abschnitt._setzen(DienstplanModusAbschnitt::Gruppe::kastelor, RosterEditMode::locked);
    ASSERT_TRUE(waitUntil([&] { return !abschnitt.beschaeftigt(); }));
    EXPECT_EQ(mandant().value(u"rosterEditModeKastelor").toText(), QStringLiteral("locked"));
    EXPECT_EQ(mandant().value(u"rosterEditModeDriver").toText(), QStringLiteral("withReason"));
    EXPECT_EQ(snack(&abschnitt), QStringLiteral("Bearbeitung des Dienstplans gespeichert."));
    EXPECT_EQ(kastelor->currentText(), QStringLiteral("Gesperrt – nur die Disposition plant"));

    // A dispatcher sees the stored modes, read-only.
    alsRollen("disp", {VeylRole::dispatcher});
    DienstplanModusAbschnitt lesen{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return lesen.kastelor().has_value(); }));
    EXPECT_EQ(lesen.kastelor(), RosterEditMode::locked);
    EXPECT_FALSE(lesen.findChild<QComboBox*>(QStringLiteral("dienstplanModus-Kastelor"))->isEnabled());
    EXPECT_FALSE(lesen.findChild<QComboBox*>(QStringLiteral("dienstplanModus-Lokführer"))->isEnabled());
    lesen._setzen(DienstplanModusAbschnitt::Gruppe::lokfuehrer, RosterEditMode::selfEntry);
    EXPECT_FALSE(lesen.beschaeftigt());
    EXPECT_EQ(mandant().value(u"rosterEditModeDriver").toText(), QStringLiteral("withReason"));
}

TEST_P(EinstellungenTest, page_shows_loaded_display_settings_and_the_given_company)
{
    geraet.setDouble(kBreite, 95.0);
    auto page = seite(QStringLiteral("Nordbahn Logistik"));
    EXPECT_EQ(page->gewaehlterEvu(), QStringLiteral("Nordbahn Logistik"));
    EXPECT_EQ(page->spaltenBreite(), 95.0);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("einstellungen.spaltenBreite"))->text(), QStringLiteral("95 px"));
    EXPECT_EQ(page->findChild<QSlider*>(QStringLiteral("einstellungen.slider"))->value(), 100);
    auto* automatisch = page->findChild<QPushButton*>(QStringLiteral("einstellungen.automatisch"));
    EXPECT_FALSE(automatisch->isHidden());

    automatisch->click();
    EXPECT_EQ(page->spaltenBreite(), std::nullopt);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("einstellungen.spaltenBreite"))->text(),
              QStringLiteral("automatisch"));
    EXPECT_EQ(page->findChild<QSlider*>(QStringLiteral("einstellungen.slider"))->value(), 170);
    EXPECT_TRUE(automatisch->isHidden());

    // Moving the slider sets a width on the steps of 10.
    page->findChild<QSlider*>(QStringLiteral("einstellungen.slider"))->setValue(234);
    EXPECT_EQ(page->spaltenBreite(), 230.0);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("einstellungen.sliderWert"))->text(), QStringLiteral("230"));

    // A name no contact carries selects nothing.
    EXPECT_EQ(seite(QStringLiteral("Unbekannt AG"))->gewaehlterEvu(), std::nullopt);
}

TEST_P(EinstellungenTest, choosing_the_standby_company_by_search)
{
    auto page = seite();
    EvuAuswahlDialog* dialog = page->evuSuche();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("EVU suchen..."));
    EXPECT_EQ(dialog->suchfeld()->placeholderText(), QStringLiteral("Suchen..."));
    EXPECT_EQ(dialog->namen().size(), 3);
    dialog->suchfeld()->setText(QStringLiteral("CARGO"));
    EXPECT_EQ(dialog->namen(), (QStringList{"Rheinland Cargo", "Ostsee CARGO Express"}));
    dialog->waehlen(1);
    EXPECT_EQ(page->gewaehlterEvu(), QStringLiteral("Ostsee CARGO Express"));

    page->findChild<QAbstractButton*>(QStringLiteral("einstellungen.evuLeeren"))->click();
    EXPECT_EQ(page->gewaehlterEvu(), std::nullopt);
}

TEST_P(EinstellungenTest, saving_without_changes_writes_no_weekly_plan_key_and_keeps_the_old_name)
{
    geraet.setText(kStandby, QStringLiteral("Früher gewählt"));
    geraet.setDouble(kBreite, 120.0);
    const QStringList vorher = geraet.keys();
    auto page = seite(QStringLiteral("Nicht im Verzeichnis"));
    ASSERT_TRUE(page->speichern());
    EXPECT_EQ(geraet.keys(), vorher);
    EXPECT_EQ(geraet.getText(kStandby), QStringLiteral("Früher gewählt"));
    EXPECT_EQ(geraet.getDouble(kBreite), 120.0);
    EXPECT_FALSE(page->property("ergebnis").isValid());
}

TEST_P(EinstellungenTest, opener_gets_the_chosen_name_and_the_changes_are_stored)
{
    geraet.setBool(QStringLiteral("admin_ov_loc.t1.disp"), false); // another setting of the plan, kept
    VeylNavigator navigator(new QWidget);
    navigator.resize(700, 900);
    navigator.show();
    auto* oeffner = new QWidget;
    navigator.push(oeffner);
    QPointer<AdminDienstplanSettingsPage> page =
        new AdminDienstplanSettingsPage(kontakte(), std::nullopt, compat::Ruduvuza(&sitzung));
    QTimer::singleShot(0, page, [&] {
        page->setQuerformat(true);
        page->setSpaltenBreite(250.0);
        page->evuWaehlen(kontakte().at(0));
        page->findChild<QPushButton*>(QStringLiteral("einstellungen.speichernUndZurueck"))->click();
    });
    const QVariant ergebnis = runTask(wagon_list_pro::seiteMitErgebnis(oeffner, page.data(), QString()));
    EXPECT_EQ(ergebnis.toString(), QStringLiteral("Rheinland Cargo"));
    EXPECT_EQ(geraet.getText(kStandby), QStringLiteral("Rheinland Cargo"));
    EXPECT_EQ(geraet.getBool(kQuer), true);
    EXPECT_EQ(geraet.getDouble(kBreite), 250.0);
    EXPECT_EQ(geraet.getBool(QStringLiteral("admin_ov_loc.t1.disp")), false);
    EXPECT_EQ(geraet.keys().size(), 4);
    EXPECT_TRUE(waitUntil([&] { return navigator.isCurrent(VeylNavigator::routeOf(oeffner)); }));

    // Back to automatic and no landscape: both keys go.
    auto zweite = seite();
    ASSERT_TRUE(zweite->querformat());
    zweite->setQuerformat(false);
    zweite->setSpaltenBreite(std::nullopt);
    ASSERT_TRUE(zweite->speichern());
    EXPECT_FALSE(geraet.contains(kQuer));
    EXPECT_FALSE(geraet.contains(kBreite));
    // No company chosen this time: no result, the stored name stays.
    EXPECT_FALSE(zweite->property("ergebnis").isValid());
    EXPECT_EQ(geraet.getText(kStandby), QStringLiteral("Rheinland Cargo"));
}

TEST_P(EinstellungenTest, a_failed_device_write_keeps_the_page_open_and_says_so)
{
    geraet.setText(kStandby, QStringLiteral("Alt"));
    auto page = seite();
    page->evuWaehlen(kontakte().at(1));
    page->setQuerformat(true);
    geraet.voll = true;
    EXPECT_FALSE(page->speichern());
    EXPECT_FALSE(page->property("ergebnis").isValid());
    EXPECT_TRUE(snack(page.get()).startsWith(QStringLiteral("Nicht gespeichert: ")));
    EXPECT_TRUE(snack(page.get()).contains(QStringLiteral("Datenträger voll")));
    EXPECT_EQ(geraet.getText(kStandby), QStringLiteral("Alt"));
    EXPECT_FALSE(geraet.contains(kQuer));

    // Once the device takes writes again, the same save goes through.
    geraet.voll = false;
    EXPECT_TRUE(page->speichern());
    EXPECT_EQ(geraet.getBool(kQuer), true);
    EXPECT_EQ(geraet.getText(kStandby), QStringLiteral("Nordbahn Logistik"));
}

TEST_P(EinstellungenTest, pictures_light_and_dark)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{QStringLiteral("knowledgeVisibleToManagement"), true}});
    geraet.setDouble(kBreite, 180.0);
    alsRollen("disp", {VeylRole::admin});
    auto page = seite(QStringLiteral("Rheinland Cargo"));
    page->show();
    auto* abschnitt = page->findChild<KenntnisPruefungAbschnitt*>();
    ASSERT_TRUE(waitUntil([&] { return abschnitt->wert().has_value(); }));
    const QString art = GetParam() == 0 ? QStringLiteral("db") : QStringLiteral("mem");
    bild(page.get(), QStringLiteral("einstellungen_dienstplan_hell_") + art + QStringLiteral(".png"));
    VeylThemeConfig dunkel;
    dunkel.themeMode = VeylThemeMode::dark;
    m_theme = std::make_unique<VeylThemeController>(dunkel);
    m_theme->apply();
    alsRollen("disp", {VeylRole::dispatcher});
    auto lesend = seite();
    lesend->show();
    auto* nurLesen = lesend->findChild<KenntnisPruefungAbschnitt*>();
    ASSERT_TRUE(waitUntil([&] { return nurLesen->wert().has_value(); }));
    bild(lesend.get(), QStringLiteral("einstellungen_dienstplan_dunkel_") + art + QStringLiteral(".png"));

    // The edit-mode section, as the company tab will hold it.
    alsRollen("chef", {VeylRole::admin});
    DienstplanModusAbschnitt modus{compat::Ruduvuza(&sitzung)};
    modus.resize(520, 320);
    modus.show();
    ASSERT_TRUE(waitUntil([&] { return modus.kastelor().has_value(); }));
    bild(&modus, QStringLiteral("dienstplan_modus_dunkel_") + art + QStringLiteral(".png"));
}

INSTANTIATE_TEST_SUITE_P(Stores, EinstellungenTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "embedded" : "memory");
                         });

// Refusals and failures of the tenant store: the sections show the earlier
// values again and say so; an unreadable tenant shows the defaults.
class EinstellungenFehlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        store.seedTenant(QStringLiteral("t1"), VeylMap{{QStringLiteral("rosterEditModeDriver"), "selfEntry"},
                                                      {QStringLiteral("knowledgeVisibleToManagement"), true}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    HaltenderSpeicher store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "chef", {VeylRole::admin})};
};

TEST_F(EinstellungenFehlerTest, controls_stay_locked_while_a_save_runs)
{
    KenntnisPruefungAbschnitt kenntnis{compat::Ruduvuza(&sitzung)};
    DienstplanModusAbschnitt modus{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return kenntnis.wert().has_value() && modus.kastelor().has_value(); }));
    auto* schalter = kenntnis.findChild<VeylSwitch*>(QStringLiteral("kenntnisPruefungSchalter"));

    // Shown at once, locked until the store answers; a second change is not taken.
    store.tor.open = false;
    kenntnis.umschalten(false);
    EXPECT_TRUE(kenntnis.beschaeftigt());
    EXPECT_EQ(kenntnis.wert(), false);
    EXPECT_FALSE(schalter->isEnabled());
    kenntnis.umschalten(true);
    EXPECT_EQ(kenntnis.wert(), false);
    store.tor.release();
    ASSERT_TRUE(waitUntil([&] { return !kenntnis.beschaeftigt(); }));
    EXPECT_TRUE(schalter->isEnabled());
    EXPECT_FALSE(store.tenant(QStringLiteral("t1")).contains(QStringLiteral("knowledgeVisibleToManagement")));

    store.tor.open = false;
    modus._setzen(DienstplanModusAbschnitt::Gruppe::kastelor, RosterEditMode::selfEntry);
    EXPECT_TRUE(modus.beschaeftigt());
    EXPECT_EQ(modus.kastelor(), RosterEditMode::selfEntry);
    EXPECT_FALSE(modus.feld(DienstplanModusAbschnitt::Gruppe::kastelor)->isEnabled());
    EXPECT_FALSE(modus.feld(DienstplanModusAbschnitt::Gruppe::lokfuehrer)->isEnabled());
    modus._setzen(DienstplanModusAbschnitt::Gruppe::lokfuehrer, RosterEditMode::locked);
    EXPECT_EQ(modus.lokfuehrer(), RosterEditMode::selfEntry);
    store.tor.release();
    ASSERT_TRUE(waitUntil([&] { return !modus.beschaeftigt(); }));
    EXPECT_TRUE(modus.feld(DienstplanModusAbschnitt::Gruppe::kastelor)->isEnabled());
    const VeylMap mandant = store.tenant(QStringLiteral("t1"));
    EXPECT_EQ(mandant.value(u"rosterEditModeKastelor").toText(), QStringLiteral("selfEntry"));
    EXPECT_EQ(mandant.value(u"rosterEditModeDriver").toText(), QStringLiteral("selfEntry"));
}

TEST_F(EinstellungenFehlerTest, refused_edit_mode_shows_the_earlier_modes_again)
{
    DienstplanModusAbschnitt abschnitt{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return abschnitt.lokfuehrer().has_value(); }));
    ASSERT_EQ(abschnitt.lokfuehrer(), RosterEditMode::selfEntry);
    store.failTransactions = true;
    abschnitt._setzen(DienstplanModusAbschnitt::Gruppe::lokfuehrer, RosterEditMode::locked);
    ASSERT_TRUE(waitUntil([&] { return !abschnitt.beschaeftigt(); }));
    EXPECT_EQ(abschnitt.lokfuehrer(), RosterEditMode::selfEntry);
    EXPECT_EQ(abschnitt.kastelor(), RosterEditMode::withReason);
    EXPECT_EQ(abschnitt.feld(DienstplanModusAbschnitt::Gruppe::lokfuehrer)->currentText(),
              QStringLiteral("Selbsteintrag (wie ANÜ)"));
    EXPECT_FALSE(snack(&abschnitt).isEmpty());
    EXPECT_NE(snack(&abschnitt), QStringLiteral("Bearbeitung des Dienstplans gespeichert."));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"rosterEditModeDriver").toText(), QStringLiteral("selfEntry"));
    EXPECT_FALSE(store.tenant(QStringLiteral("t1")).contains(QStringLiteral("rosterEditModeKastelor")));
}

TEST_F(EinstellungenFehlerTest, failed_knowledge_save_restores_the_switch)
{
    KenntnisPruefungAbschnitt abschnitt{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return abschnitt.wert().has_value(); }));
    store.failTransactions = true;
    abschnitt.umschalten(false);
    ASSERT_TRUE(waitUntil([&] { return !abschnitt.beschaeftigt(); }));
    EXPECT_EQ(abschnitt.wert(), true);
    EXPECT_TRUE(abschnitt.findChild<VeylSwitch*>(QStringLiteral("kenntnisPruefungSchalter"))->isChecked());
    EXPECT_EQ(snack(&abschnitt), QStringLiteral("Die Einstellung wurde nicht gespeichert."));
    EXPECT_TRUE(store.tenant(QStringLiteral("t1")).value(u"knowledgeVisibleToManagement").isTrue());
}

TEST_F(EinstellungenFehlerTest, unreadable_tenant_shows_the_defaults)
{
    store.failReads = true;
    DienstplanModusAbschnitt modus{compat::Ruduvuza(&sitzung)};
    KenntnisPruefungAbschnitt kenntnis{compat::Ruduvuza(&sitzung)};
    ASSERT_TRUE(waitUntil([&] { return modus.kastelor().has_value() && kenntnis.wert().has_value(); }));
    EXPECT_EQ(modus.kastelor(), RosterEditMode::withReason);
    EXPECT_EQ(modus.lokfuehrer(), RosterEditMode::withReason);
    EXPECT_EQ(kenntnis.wert(), false);
}

TEST_F(EinstellungenFehlerTest, without_a_store_the_sections_keep_waiting)
{
    compat::LegacyDi::clear();
    DienstplanModusAbschnitt modus{compat::Ruduvuza(&sitzung)};
    KenntnisPruefungAbschnitt kenntnis{compat::Ruduvuza(&sitzung)};
    QCoreApplication::processEvents();
    EXPECT_FALSE(modus.kastelor().has_value());
    EXPECT_FALSE(kenntnis.wert().has_value());
    modus._setzen(DienstplanModusAbschnitt::Gruppe::kastelor, RosterEditMode::locked);
    kenntnis.umschalten(true);
    EXPECT_FALSE(modus.beschaeftigt() || kenntnis.beschaeftigt());
}

TEST(EinstellungenSeiteRegistry, the_registry_builds_the_page_with_its_arguments)
{
    VeylPageFactories factories;
    registerPages(factories);
    ASSERT_TRUE(factories.contains(QStringLiteral("AdminDienstplanSettingsPage")));
    prefs::MemoryPreferences geraet;
    compat::LegacyDi::clear();
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&geraet);
    std::unique_ptr<QWidget> seite(factories.build(VeylPageRequest{
        QStringLiteral("AdminDienstplanSettingsPage"),
        {{QStringLiteral("evuNames"), QStringList{"Rheinland Cargo", "Nordbahn Logistik"}},
         {QStringLiteral("standbyEvuName"), QStringLiteral("Nordbahn Logistik")}},
        QStringLiteral("Einstellungen Dienstplan"),
        QString()}));
    auto* page = qobject_cast<AdminDienstplanSettingsPage*>(seite.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("AdminDienstplanSettingsPage"));
    EXPECT_EQ(page->gewaehlterEvu(), QStringLiteral("Nordbahn Logistik"));
    compat::LegacyDi::clear();
}

} // namespace
} // namespace veyl::legacy::roster_admin::seiten_test
