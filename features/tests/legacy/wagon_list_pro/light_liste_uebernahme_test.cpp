#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/geladene_liste.h"
#include "legacy/wagon_list_pro/light_liste_uebernahme.h"
#include "legacy/wagon_list_pro/light_wagen_regeln.h"
#include "legacy/wagon_list_pro/unified_wagon_list.h"
#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "store_suite.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;

const QString kListen = QStringLiteral("unified_wagon_lists");

TEST(LightUebernahmeRegeln, the_reason_for_a_copy_in_the_order_of_its_tests)
{
    GeladeneListe l;
    l.id = QStringLiteral("L1");
    l.type = QStringLiteral("light");
    EXPECT_FALSE(LightWagenRegeln::kopieGrund(l, true));
    EXPECT_EQ(LightWagenRegeln::kopieGrund(l, false), QStringLiteral("die Liste des Kollegen bleibt unverändert"));
    l.type = QStringLiteral("pro");
    EXPECT_EQ(LightWagenRegeln::kopieGrund(l, false), QStringLiteral("die Liste der PRO bleibt unverändert"));
    l.isReceived = true;
    EXPECT_EQ(LightWagenRegeln::kopieGrund(l, false), QStringLiteral("die empfangene Liste bleibt unverändert"));
    l.zusammengefuehrt = true;
    EXPECT_EQ(LightWagenRegeln::kopieGrund(l, false),
              QStringLiteral("die zusammengeführten Listen bleiben unverändert"));
    GeladeneListe ohneId;
    EXPECT_FALSE(LightWagenRegeln::kopieGrund(ohneId, false));
}

TEST(LightUebernahmeRegeln, gaps_of_a_wagon_are_filled_from_its_master_data)
{
    const VeylMap stamm = jsonMap("{'Leergewicht': 23.0, 'Gattung': 'Sgns', 'AutomLastabbremsung': true, "
                                  "'Halter': 'GATX', 'Max Ladung': 60.0, 'Achsen': 6, 'Bremssohle': null}");
    VeylMap wagen = jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512311', 'Leergewicht': 0, 'Gattung': ' ', "
                            "'AutomLastabbremsung': false, 'Halter': '0', 'Max Ladung': 59.5, 'Achsen': '4'}");
    LightWagenRegeln::fehlendesErgaenzen(wagen, &stamm, WagonListLightScreenState::cacheSchluessel());
    EXPECT_EQ(wagen.value(u"Leergewicht").toDouble(), 23.0) << "0 counts as missing";
    EXPECT_EQ(wagen.value(u"Gattung").toText(), QStringLiteral("Sgns")) << "a blank text counts as missing";
    EXPECT_EQ(wagen.value(u"Halter").toText(), QStringLiteral("GATX")) << "the text 0 counts as missing";
    EXPECT_EQ(wagen.value(u"AutomLastabbremsung"), VeylValue(false)) << "a yes/no value stays";
    EXPECT_EQ(wagen.value(u"Max Ladung").toDouble(), 59.5);
    EXPECT_EQ(wagen.value(u"Achsen").toText(), QStringLiteral("4"));
    EXPECT_FALSE(wagen.contains(u"Bremssohle")) << "a null master value fills nothing";
    EXPECT_EQ(wagen.value(u"Wagennummer").toText(), QStringLiteral("31 80 5512 311-7"));

    VeylMap ohne = jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512311', 'Leergewicht': 0}");
    LightWagenRegeln::fehlendesErgaenzen(ohne, nullptr, WagonListLightScreenState::cacheSchluessel());
    EXPECT_EQ(ohne.value(u"Leergewicht").toDouble(), 0.0);
    EXPECT_FALSE(ohne.contains(u"Wagennummer")) << "without master data nothing happens";
}

// The light editor over a store of each kind, signed in as the user with the
// given roles.
class LightUebernahmeTest : public veyl::testing::StoreSuite {
protected:
    void oeffnen(QSet<VeylRole> rollen)
    {
        // The previous world forgets its registrations before the next one makes its own.
        z.reset();
        world.reset();
        world = std::make_unique<FacadeWorld>(store(), veyl::testing::sessionOf("t1", "u1", std::move(rollen)));
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        z = std::make_unique<WagonListLightScreenState>(WagonListLightEingaben{world->daten(), std::nullopt});
        z->bahnhoefe = {jsonMap("{'A': 'Mannheim Rangierbahnhof', 'B': 'RMF'}")};
        LightListeUebernahme::anbinden(*z);
    }
    // A stored list of the owner and type, read back through the facade.
    GeladeneListe gespeichert(const QString& id, const char* owner, const char* typ, const char* kopf,
                              const char* wagen = "[]", const char* cache = "{}")
    {
        const std::string text = std::string("{'userId': '") + owner + "', 'tenantId': 't1', 'type': '" + typ
                                 + "', 'createdAt': '2026-03-01T08:00:00.000Z', 'isReceived': false, 'header': "
                                 + kopf + ", 'wagons': " + wagen + ", 'extra': {'cachedWagonDataForBraking': "
                                 + cache + "}}";
        seed(kListen, id, jsonMap(text.c_str()));
        const std::optional<UnifiedWagonList> liste = runTask(world->daten().ladeListe(id));
        EXPECT_TRUE(liste);
        return GeladeneListe::aus(*liste);
    }
    void uebernehmen(const GeladeneListe& liste) { runTask(z->listeUebernehmen(liste)); }

    std::unique_ptr<FacadeWorld> world;
    prefs::MemoryPreferences prefs;
    std::unique_ptr<WagonListLightScreenState> z;
};

TEST_P(LightUebernahmeTest, a_merged_list_opens_with_its_remark_p_and_the_merge_reason)
{
    oeffnen({VeylRole::driver});
    const std::optional<GeladeneListe> liste = GeladeneListe::aus(jsonMap(
        "{'zugnummer': '47110', 'bemerkung': 'Zwei Teile', 'bremsstellung': 'P', "
        "'lightWagonList': [{'Wagennummer_RAW_11_DIGIT': '31805512311'}, {'Wagennummer_RAW_11_DIGIT': '31805512329'}]}"));
    ASSERT_TRUE(liste);
    uebernehmen(*liste);
    EXPECT_EQ(z->text(LightText::Bemerkung), QStringLiteral("Zwei Teile"));
    EXPECT_EQ(z->text(LightText::Zugnummer), QStringLiteral("47110"));
    EXPECT_EQ(z->bremsstellung, std::optional<QString>(QStringLiteral("P")));
    EXPECT_FALSE(z->listenId);
    EXPECT_EQ(z->kopieGrund, std::optional<QString>(QStringLiteral("die zusammengeführten Listen bleiben unverändert")));
    EXPECT_EQ(z->wagonList.size(), 2);
    EXPECT_EQ(z->text(LightText::Datum), z->heute()) << "no date: today";
    EXPECT_FALSE(z->isBusy);
    EXPECT_TRUE(z->entwurfTimer()->isActive()) << "the draft of a page without list id is armed";
}

TEST_P(LightUebernahmeTest, an_own_list_of_the_full_editor_opens_as_a_copy)
{
    oeffnen({VeylRole::driver});
    uebernehmen(gespeichert(QStringLiteral("P1"), "u1", "pro", "{'zugnummer': '4711'}"));
    EXPECT_FALSE(z->listenId);
    EXPECT_FALSE(z->erstelltAm);
    EXPECT_EQ(z->kopieGrund, std::optional<QString>(QStringLiteral("die Liste der PRO bleibt unverändert")));
}

TEST_P(LightUebernahmeTest, a_colleagues_light_list_keeps_its_id_for_a_dispatcher_only)
{
    oeffnen({VeylRole::dispatcher});
    const GeladeneListe liste = gespeichert(QStringLiteral("K1"), "u2", "light", "{'zugnummer': '4711'}");
    uebernehmen(liste);
    EXPECT_EQ(z->listenId, std::optional<QString>(QStringLiteral("K1")));
    EXPECT_EQ(z->erstelltAm, liste.createdAt);
    EXPECT_FALSE(z->kopieGrund);

    oeffnen({VeylRole::driver});
    uebernehmen(gespeichert(QStringLiteral("K1"), "u2", "light", "{'zugnummer': '4711'}"));
    EXPECT_FALSE(z->listenId);
    EXPECT_EQ(z->kopieGrund, std::optional<QString>(QStringLiteral("die Liste des Kollegen bleibt unverändert")));

    uebernehmen(gespeichert(QStringLiteral("E1"), "u1", "light", "{'zugnummer': '4711'}"));
    EXPECT_EQ(z->listenId, std::optional<QString>(QStringLiteral("E1"))) << "an own list is updated";
    EXPECT_FALSE(z->kopieGrund) << "a later take-over replaces the reason";
}

TEST_P(LightUebernahmeTest, an_own_pro_list_is_saved_as_a_new_light_list_with_its_reason)
{
    oeffnen({VeylRole::driver});
    QStringList meldungen;
    QObject::connect(z.get(), &WagonListLightScreenState::meldung, z.get(),
                     [&](const QString& text, LightRolle, int) { meldungen << text; });
    gespeichert(QStringLiteral("P1"), "u1", "pro", "{'zugnummer': '4711'}", "[{'Wagennummer_RAW_11_DIGIT': '31805512311'}]");
    // Loaded by id as the editor opens a list, through the take-over it is bound to.
    runTask(z->ladeListe(QStringLiteral("P1")));
    ASSERT_EQ(z->wagonList.size(), 1);
    runTask(z->saveWagenlisteLightToFirebase());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Als neue Liste gespeichert – die Liste der PRO bleibt unverändert.")))
        << meldungen.join(u'|').toStdString();
    const QList<VeylDocument> alle = under().peekAll(kListen);
    ASSERT_EQ(alle.size(), 2) << "the full editor's list stays and a new one is stored";
    for (const VeylDocument& d : alle)
        EXPECT_EQ(d.data().value(u"type").toText(), d.id() == QStringLiteral("P1") ? QStringLiteral("pro")
                                                                                   : QStringLiteral("light"));
}

TEST_P(LightUebernahmeTest, a_dispatcher_updates_a_colleagues_light_list_and_its_owner_stays)
{
    oeffnen({VeylRole::dispatcher});
    gespeichert(QStringLiteral("K1"), "u2", "light", "{'zugnummer': '4711'}",
                "[{'Wagennummer_RAW_11_DIGIT': '31805512311'}]");
    runTask(z->ladeListe(QStringLiteral("K1")));
    z->setText(LightText::Zugnummer, QStringLiteral("4712"));
    runTask(z->saveWagenlisteLightToFirebase());
    const QList<VeylDocument> alle = under().peekAll(kListen);
    ASSERT_EQ(alle.size(), 1);
    EXPECT_EQ(alle.first().id(), QStringLiteral("K1"));
    EXPECT_EQ(alle.first().data().value(u"userId").toText(), QStringLiteral("u2"));
    EXPECT_EQ(alle.first().data().value(u"header").toMap().value(u"zugnummer").toText(), QStringLiteral("4712"));
}

TEST_P(LightUebernahmeTest, stations_without_a_stored_code_get_one_from_the_station_list)
{
    oeffnen({VeylRole::driver});
    uebernehmen(gespeichert(QStringLiteral("S1"), "u1", "light",
                            "{'von': 'Mannheim Rangierbahnhof', 'nach': 'RB', 'kurzBestimmungsbahnhof': ''}"));
    ASSERT_TRUE(z->versandBhf);
    EXPECT_EQ(z->versandBhf->value(u"A").toText(), QStringLiteral("Mannheim Rangierbahnhof"));
    EXPECT_EQ(z->versandBhf->value(u"B").toText(), QStringLiteral("RMF"));
    ASSERT_TRUE(z->bestimmungBhf);
    EXPECT_EQ(z->bestimmungBhf->value(u"B").toText(), QStringLiteral("RB")) << "a short name is its own code";
    EXPECT_EQ(z->text(LightText::Versand), QStringLiteral("Mannheim Rangierbahnhof"));

    uebernehmen(gespeichert(QStringLiteral("S2"), "u1", "light",
                            "{'von': 'Mannheim Rangierbahnhof', 'kurzAbgangsbetriebsstelle': 'MA'}"));
    EXPECT_EQ(z->versandBhf->value(u"B").toText(), QStringLiteral("MA")) << "a stored code comes first";
    EXPECT_FALSE(z->bestimmungBhf) << "no destination: no record";
}

TEST_P(LightUebernahmeTest, wagons_take_their_gaps_from_the_lists_cache_and_from_the_master_data)
{
    oeffnen({VeylRole::driver});
    seed(QStringLiteral("wagons"), QStringLiteral("31805512329"),
         {{QStringLiteral("gattung"), "Habbins"}, {QStringLiteral("laengeUeberPuffer"), "23,5"}});
    uebernehmen(gespeichert(
        QStringLiteral("G1"), "u1", "light", "{'zugnummer': '4711'}",
        "[{'Wagennummer_RAW_11_DIGIT': '31805512311', 'Leergewicht': 0, 'AutomLastabbremsung': false, "
        "'Gewicht Ladung': 30}, {'Wagennummer_RAW_11_DIGIT': '31805512329', 'Leergewicht': 22.5, 'Gewicht Ladung': 0}]",
        "{'31805512311': {'Leergewicht': 21.0, 'AutomLastabbremsung': true, 'Bremsgewicht (leer)': 30, "
        "'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40}}"));
    ASSERT_EQ(z->wagonList.size(), 2);
    const VeylMap& erster = *z->wagonList[0];
    EXPECT_EQ(erster.value(u"Leergewicht").toDouble(), 21.0);
    EXPECT_EQ(erster.value(u"AutomLastabbremsung"), VeylValue(false));
    EXPECT_EQ(erster.value(u"Wagennummer").toText(), QStringLiteral("31 80 5512 311-7"));
    EXPECT_GT(erster.value(u"Bremsgewicht (berechnet)").toDouble(), 0.0) << "braked weight computed from the cache";
    const VeylMap& zweiter = *z->wagonList[1];
    EXPECT_EQ(zweiter.value(u"Leergewicht").toDouble(), 22.5);
    EXPECT_EQ(zweiter.value(u"Gattung").toText(), QStringLiteral("Habbins")) << "looked up in the master data";
    EXPECT_TRUE(z->cache.contains(QStringLiteral("31805512329")));
}

TEST_P(LightUebernahmeTest, the_take_over_ends_the_sort_mode_and_drops_its_undo_step)
{
    oeffnen({VeylRole::driver});
    z->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '1'}"), jsonMap("{'Wagennummer_RAW_11_DIGIT': '2'}")});
    z->sortierung().umschalten(true);
    z->sortierung().umkehren();
    ASSERT_TRUE(z->sortierung().kannRueckgaengig());
    uebernehmen(gespeichert(QStringLiteral("E1"), "u1", "light", "{'zugnummer': '4711'}",
                            "[{'Wagennummer_RAW_11_DIGIT': '31805512311'}]"));
    EXPECT_FALSE(z->isSortingActive());
    EXPECT_FALSE(z->sortierung().kannRueckgaengig());
    ASSERT_EQ(z->wagonList.size(), 1) << "nothing of the previous list stays";
    EXPECT_TRUE(z->text(LightText::Wagennummer).isEmpty());
}

TEST_P(LightUebernahmeTest, a_page_closed_during_the_look_up_takes_nothing)
{
    oeffnen({VeylRole::driver});
    z->setText(LightText::Zugnummer, QStringLiteral("alt"));
    const GeladeneListe liste = gespeichert(QStringLiteral("E1"), "u1", "light", "{'zugnummer': '4711'}",
                                            "[{'Wagennummer_RAW_11_DIGIT': '31805512311'}]");
    z->setGezeigt(false);
    uebernehmen(liste);
    EXPECT_EQ(z->text(LightText::Zugnummer), QStringLiteral("alt"));
    EXPECT_TRUE(z->wagonList.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, LightUebernahmeTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
