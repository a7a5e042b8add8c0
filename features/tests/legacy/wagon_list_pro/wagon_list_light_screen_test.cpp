#include "wagon_list_test_support.h"

#include "bildschirm_test_support.h"

#include "legacy/compat/search_history_service.h"
#include "legacy/wagon_list_pro/listen_leisten.h"
#include "legacy/wagon_list_pro/wagon_list_light_screen.h"
#include "legacy/wagon_list_pro/wagon_list_screens_pages.h"

#include "home/catalog/page_factories.h"

#include "components/veyl_snack_bar.h"

#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kScreenKey = QStringLiteral("wagon_list_light_draft_v1.t1.u1");

// One search history for the run, on preferences of its own, so that no
// page binds the process's service to a test's preferences.
compat::SearchHistoryService* lightVerlauf(prefs::Preferences& danach)
{
    static prefs::MemoryPreferences* eigene = new prefs::MemoryPreferences;
    static compat::SearchHistoryService* verlauf = [] {
        auto* neu = new compat::SearchHistoryService;
        compat::LegacyDi::registerSingleton<prefs::Preferences>(eigene);
        runTask(neu->clearAllLocal());
        return neu;
    }();
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&danach);
    return verlauf;
}

class LightScreenTest : public ::testing::Test {
protected:
    LightScreenTest() : facade(store, sessionOf("t1", "u1", {VeylRole::driver}))
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
    }
    std::unique_ptr<WagonListLightScreen> seite(std::optional<QString> listId = std::nullopt)
    {
        WagonListLightEingaben eingaben{facade.daten(), std::move(listId), lightVerlauf(prefs)};
        auto neu = std::make_unique<WagonListLightScreen>(std::move(eingaben));
        neu->resize(900, 1200);
        return neu;
    }
    veyl::testing::TenantTestStore store;
    FacadeWorld facade;
    prefs::MemoryPreferences prefs;
};

TEST_F(LightScreenTest, the_catalogue_opens_the_editor_by_its_class_name)
{
    VeylPageFactories factories;
    registerScreenPages(factories);
    std::unique_ptr<QWidget> gebaut(factories.build({QStringLiteral("WagonListLightScreen"), {}, QString(), {}}, nullptr));
    ASSERT_TRUE(gebaut);
    auto* light = qobject_cast<WagonListLightScreen*>(gebaut.get());
    ASSERT_TRUE(light) << "no placeholder any more";
    EXPECT_EQ(light->objectName(), QStringLiteral("WagonListLightScreen"));
    EXPECT_TRUE(light->zustand().mitEntwurf());

    std::unique_ptr<QWidget> mitId(factories.build(
        {QStringLiteral("WagonListLightScreen"), {{QStringLiteral("listId"), QStringLiteral("L1")}}, QString(), {}},
        nullptr));
    auto* geladen = qobject_cast<WagonListLightScreen*>(mitId.get());
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->zustand().gegebeneListId(), QStringLiteral("L1"));
    EXPECT_FALSE(geladen->zustand().mitEntwurf());
}

TEST_F(LightScreenTest, opening_with_an_empty_list_id_restores_the_draft)
{
    prefs.setText(kScreenKey, QStringLiteral("{\"zugnummer\": \"4711\", \"wagonList\": [{\"Wagennummer_RAW_11_DIGIT\": "
                                             "\"33806652007\", \"Wagennummer\": \"33 80 6652 007-7\"}]}"));
    auto light = seite(QString());
    light->show();
    ASSERT_TRUE(waitUntil([&] { return light->zustand().wagonList.size() == 1; }));
    EXPECT_EQ(light->feld(LightText::Zugnummer)->text(), QStringLiteral("4711"));
    EXPECT_FALSE(light->zustand().entwurfTimer()->isActive()) << "restoring writes nothing";
}

TEST_F(LightScreenTest, typing_in_a_header_field_arms_the_draft)
{
    auto light = seite();
    light->show();
    QTest::keyClicks(light->feld(LightText::Bemerkung), QStringLiteral("Gleis 3"));
    EXPECT_EQ(light->zustand().text(LightText::Bemerkung), QStringLiteral("Gleis 3"));
    EXPECT_TRUE(light->zustand().entwurfTimer()->isActive());
    ASSERT_TRUE(waitUntil([&] { return prefs.getText(kScreenKey).has_value(); }));
}

TEST_F(LightScreenTest, the_tool_row_enables_by_state_and_disables_missing_parts)
{
    const LightSeitenTeile vorher = WagonListLightScreen::teile();
    WagonListLightScreen::teile() = {};
    auto light = seite();
    EXPECT_FALSE(light->werkzeug(QStringLiteral("Laden"))->isEnabled()) << "no part supplied: disabled";
    EXPECT_TRUE(light->werkzeug(QString::fromUtf8("Alles löschen (Reset)"))->isEnabled());
    EXPECT_FALSE(light->werkzeug(QStringLiteral("Liste sortieren"))->isEnabled()) << "no wagon";
    EXPECT_TRUE(light->werkzeug(QStringLiteral("Wagenliste als Datensatz speichern"))->isEnabled());

    light->zustand().aendern([&] { light->zustand().setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")}); });
    EXPECT_TRUE(light->werkzeug(QStringLiteral("Liste sortieren"))->isEnabled());
    light->zustand().isBusy = true;
    emit light->zustand().neuAufbauen();
    EXPECT_FALSE(light->werkzeug(QStringLiteral("Wagenliste als Datensatz speichern"))->isEnabled());
    EXPECT_FALSE(light->plusKnopf()->isEnabled());
    EXPECT_TRUE(light->werkzeug(QString::fromUtf8("Alles löschen (Reset)"))->isEnabled());
    light->zustand().isBusy = false;

    QAbstractButton* ansicht = light->werkzeug(QStringLiteral("Tabellenansicht"));
    ASSERT_TRUE(ansicht);
    ansicht->click();
    EXPECT_TRUE(light->zustand().tabellenAnsicht);
    EXPECT_TRUE(light->werkzeug(QStringLiteral("Kartenansicht")));
    WagonListLightScreen::teile() = vorher;
}

TEST_F(LightScreenTest, a_narrow_entry_card_puts_the_scan_buttons_on_a_second_line)
{
    auto light = seite();
    light->show();
    const int grenze = light->feldBraucht() + 152;
    light->resize(grenze + 200, 900);
    ASSERT_TRUE(waitUntil([&] { return light->eingabeKarte()->width() >= grenze; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(light->zweizeilig());
    light->resize(grenze - 60, 900);
    ASSERT_TRUE(waitUntil([&] { return light->zweizeilig(); }));
}

TEST_F(LightScreenTest, the_ordering_mode_replaces_the_tool_row_and_back_ends_it)
{
    auto light = seite();
    light->show();
    light->zustand().aendern([&] {
        light->zustand().setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111'}"),
                                   jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222'}")});
    });
    light->werkzeug(QStringLiteral("Liste sortieren"))->click();
    EXPECT_TRUE(light->zustand().isSortingActive());
    EXPECT_FALSE(light->rollflaeche()->isVisible()) << "header and entry are not shown while sorting";
    EXPECT_TRUE(light->findChild<ReihungsLeiste*>()->isVisible());
    light->zustand().sortierenUmschalten(false);
    EXPECT_TRUE(light->rollflaeche()->isVisible());
}

TEST_F(LightScreenTest, deleting_offers_undo_in_one_message)
{
    auto light = seite();
    light->show();
    light->zustand().setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Wagennummer': 'A'}"),
                               jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222', 'Wagennummer': 'B'}")});
    light->zustand().deleteWagonWithUndo(0);
    VeylSnackBarHost* host = VeylSnackBarHost::of(light.get());
    ASSERT_TRUE(waitUntil([&] { return host->currentText() == QString::fromUtf8("Wagen A gelöscht"); }));
    light->zustand().deleteWagonWithUndo(0);
    ASSERT_TRUE(waitUntil([&] { return host->currentText() == QString::fromUtf8("Wagen B gelöscht"); }));
    ASSERT_TRUE(host->actionButton());
    host->actionButton()->click();
    ASSERT_EQ(light->zustand().wagonList.size(), 1);
    EXPECT_EQ(light->zustand().wagonList.front()->value(u"Wagennummer").toText(), QStringLiteral("B"));
    host->dismiss();
}

TEST_F(LightScreenTest, pictures_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto light = seite();
        WagonListLightScreenState& z = light->zustand();
        z.setText(LightText::Zugnummer, QStringLiteral("47118"));
        z.setText(LightText::Zugfuehrer, QStringLiteral("Anna Berg"));
        z.setText(LightText::Wagennummer, QStringLiteral("33 80 6652 007-7"));
        z.bremsstellung = QStringLiteral("P");
        z.cache.insert(QStringLiteral("33806652007"),
                       jsonMap("{'Gattung': 'Sgns', 'Achsen': 4, 'LüP': 19.74, 'Leergewicht': 20.0, "
                               "'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40}"));
        z.aendern([&] {
            z.setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-7', "
                                "'Gattung': 'Sgns', 'Achsen': 4, 'LüP': 19.74, 'Leergewicht': 20.0, "
                                "'Gewicht Ladung': 40.0, 'Bremsgewicht (berechnet)': 55}")});
        });
        emit z.texteGeaendert();
        EXPECT_TRUE(bildschirm::speichern(*light, QStringLiteral("wagon_list_light_screen"), dunkel));
        light->resize(420, 1000);
        EXPECT_TRUE(bildschirm::speichern(*light, QStringLiteral("wagon_list_light_screen_schmal"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
