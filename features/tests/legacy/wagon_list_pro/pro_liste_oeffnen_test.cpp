#include "wagon_list_test_support.h"

#include "features/scan/wagen_luecke_waechter.h"
#include "legacy/wagon_list_pro/pro_liste_oeffnen.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kOeffnenListen = QStringLiteral("unified_wagon_lists");

struct OeffnenMeldung {
    QString text;
    ProMeldungArt art;
};

class ProListeOeffnenTest : public ::testing::Test {
protected:
    ProListeOeffnenTest()
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
    }
    std::unique_ptr<WagonListProPageState> neu(std::optional<QString> listId = std::nullopt)
    {
        WagonListProEingaben eingaben;
        eingaben.daten = welt.daten();
        eingaben.listId = std::move(listId);
        auto z = std::make_unique<WagonListProPageState>(std::move(eingaben));
        QObject::connect(z.get(), &WagonListProPageState::meldung, z.get(),
                         [this](const QString& t, ProMeldungArt a, int) { meldungen.append({t, a}); });
        return z;
    }
    void fremdeListeAnlegen(const VeylList& wagen, const VeylMap& kopf = {})
    {
        store.seedAll(kOeffnenListen, {{QStringLiteral("alt"),
                                {{QStringLiteral("userId"), "u2"},
                                 {QStringLiteral("tenantId"), "t1"},
                                 {QStringLiteral("type"), "pro"},
                                 {QStringLiteral("header"), kopf},
                                 {QStringLiteral("wagons"), wagen},
                                 {QStringLiteral("extra"),
                                  VeylMap{{QStringLiteral("cachedWagonDataForBraking"),
                                           VeylMap{{QStringLiteral("33806652007"),
                                                    jsonMap("{'Max Ladung': 58.5, 'Bremsgewicht (leer)': 30, "
                                                            "'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40}")}}}}}}}});
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld welt{store, sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    QList<OeffnenMeldung> meldungen;
};

TEST_F(ProListeOeffnenTest, an_older_list_of_another_user_opened_by_id_fills_the_editor_in_todays_keys)
{
    fremdeListeAnlegen(
        VeylList{VeylValue(jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Ladung': '22,5', 'Gewicht Wagen': 20, "
                                   "'Laenge': '19,7', 'kN': 40, 'Achsen': '6', 'Gattung': 'Sgns'}")),
                 VeylValue(jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512345', 'Achsen': 'vier', 'Max Ladung': 60}"))},
        VeylMap{{QStringLiteral("zugnummer"), "47110"}, {QStringLiteral("datum"), ""}});
    auto z = neu(QStringLiteral("alt"));
    z->setText(ProText::Evu, QStringLiteral("Rail Cargo"));
    z->luecke().wagonAppended(false, 19.7, QStringLiteral("21804500417"), QStringLiteral("Habbins"));
    ASSERT_TRUE(z->luecke().detektor().reference());
    const QString datum = z->text(ProText::Datum);

    runTask(z->inhaltLaden());
    EXPECT_FALSE(z->listenId) << "no role to update a colleague's list";
    EXPECT_TRUE(z->fremdeListe);
    EXPECT_EQ(z->text(ProText::Zugnummer), QStringLiteral("47110"));
    EXPECT_EQ(z->text(ProText::Datum), datum) << "an empty date keeps the date input";
    EXPECT_EQ(z->text(ProText::Evu), QStringLiteral("Rail Cargo")) << "the list holds no company";
    EXPECT_FALSE(z->luecke().detektor().reference()) << "the watcher starts a new measurement";
    EXPECT_FALSE(z->isBusy);

    ASSERT_EQ(z->wagonList.size(), 2);
    const VeylMap erster = z->wagen()[0];
    EXPECT_DOUBLE_EQ(erster.value(u"Gewicht Ladung").toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(erster.value(u"Leergewicht").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(erster.value(u"LüP").toDouble(), 19.7);
    EXPECT_DOUBLE_EQ(erster.value(u"Feststellbremse kN").toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(erster.value(u"Max Ladung").toDouble(), 58.5) << "from the master data stored with the list";
    EXPECT_EQ(erster.value(u"Achsen").toInt(), 6);
    EXPECT_GT(WagonFormat::safeDouble(erster.value(u"Bremsgewicht (berechnet)")), 0) << "braked weight recomputed";
    const VeylMap zweiter = z->wagen()[1];
    EXPECT_EQ(zweiter.value(u"Achsen").toInt(), 4);
    EXPECT_DOUBLE_EQ(zweiter.value(u"Max Ladung").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(zweiter.value(u"Gewicht Ladung").toDouble(), 0.0);
    EXPECT_EQ(zweiter.value(u"Gattung").toText(), QString());
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Liste importiert & Daten analysiert!"));
}

TEST_F(ProListeOeffnenTest, the_normalising_rules_per_key)
{
    const QMap<QString, VeylMap> stamm{{QStringLiteral("33806652007"), jsonMap("{'Max Ladung': '58,5'}")}};
    struct Fall {
        const char* name;
        const char* wagen;
        const char* schluessel;
        VeylValue erwartet;
    };
    const QList<Fall> faelle{
        {"new_key_wins", "{'Gewicht Ladung': 10, 'Ladung': 20}", "Gewicht Ladung", VeylValue(10.0)},
        {"old_key_as_text", "{'Ladung': '12,5'}", "Gewicht Ladung", VeylValue(12.5)},
        {"unreadable_is_0", "{'Leergewicht': 'viel'}", "Leergewicht", VeylValue(0.0)},
        {"missing_is_0", "{}", "LüP", VeylValue(0.0)},
        {"kN", "{'kN': 35}", "Feststellbremse kN", VeylValue(35.0)},
        {"max_from_master", "{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Max Ladung': 0}", "Max Ladung",
         VeylValue(58.5)},
        {"max_without_number", "{}", "Max Ladung", VeylValue(0.0)},
        {"axles_number", "{'Achsen': 2}", "Achsen", VeylValue(2)},
        {"axles_text", "{'Achsen': ' 8 '}", "Achsen", VeylValue(8)},
        {"axles_missing", "{}", "Achsen", VeylValue(4)},
        {"axles_unreadable", "{'Achsen': '4a'}", "Achsen", VeylValue(4)},
        {"type_missing", "{}", "Gattung", VeylValue(QString())},
    };
    for (const Fall& f : faelle) {
        const VeylMap w = ProListeOeffnen::normalisieren(jsonMap(f.wagen), stamm);
        EXPECT_EQ(w.value(QString::fromUtf8(f.schluessel)), f.erwartet) << f.name;
    }
}

TEST_F(ProListeOeffnenTest, a_list_that_does_not_exist_gives_the_orange_notice_and_writes_no_draft)
{
    auto z = neu(QStringLiteral("gibt-es-nicht"));
    runTask(z->inhaltLaden());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Wagenliste wurde nicht gefunden."));
    EXPECT_EQ(meldungen[0].art, ProMeldungArt::warnung);
    EXPECT_TRUE(prefs.keys().isEmpty()) << prefs.keys().join(u',').toStdString();
    EXPECT_FALSE(z->isBusy);

    store.failReads = true;
    auto fehler = neu(QStringLiteral("alt"));
    runTask(fehler->inhaltLaden());
    EXPECT_TRUE(meldungen.back().text.startsWith(QStringLiteral("Wagenliste konnte nicht geladen werden: ")));
    EXPECT_EQ(meldungen.back().art, ProMeldungArt::fehler);
    EXPECT_TRUE(fehler->wagonList.isEmpty());
}

TEST_F(ProListeOeffnenTest, anything_but_a_list_is_ignored)
{
    auto z = neu();
    z->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512345'}")});
    EXPECT_FALSE(z->applyUnifiedResult(VeylValue(QStringLiteral("keine Liste"))));
    EXPECT_FALSE(z->applyUnifiedResult(VeylValue()));
    EXPECT_EQ(z->wagonList.size(), 1);
    EXPECT_TRUE(meldungen.isEmpty());
}

// --- The load preset --------------------------------------------------------------------

class LadungFuerAlleTest : public ProListeOeffnenTest {
protected:
    void setzen(const QString& text)
    {
        LadungBestaetigen fragen = [this](QWidget*, QString, QString frage, QString) -> QCoro::Task<bool> {
            gefragt << frage;
            co_return antwort;
        };
        runTask(ladungFuerAlleSetzen(&seite, z.get(), text, fragen));
    }
    QList<double> ladungen() const
    {
        QList<double> l;
        for (const VeylMap& w : z->wagen())
            l << w.value(u"Gewicht Ladung").toDouble();
        return l;
    }
    std::unique_ptr<WagonListProPageState> z = neu();
    QWidget seite;
    QStringList gefragt;
    bool antwort = true;
};

TEST_F(LadungFuerAlleTest, an_empty_field_does_nothing)
{
    z->setWagen({jsonMap("{'Gewicht Ladung': 30}"), jsonMap("{'Gewicht Ladung': 30}")});
    setzen(QStringLiteral("   "));
    EXPECT_EQ(ladungen(), (QList<double>{30, 30}));
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(LadungFuerAlleTest, equal_loads_are_set_at_once_and_every_own_brake_position_goes)
{
    z->setWagen({jsonMap("{'Gewicht Ladung': 30, 'individuelleBremsstellung': 'G'}"), jsonMap("{'Gewicht Ladung': 30}"),
                 jsonMap("{'Gewicht Ladung': 30}")});
    setzen(QStringLiteral("22,5"));
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(ladungen(), (QList<double>{22.5, 22.5, 22.5}));
    EXPECT_TRUE(z->wagen()[0].value(u"individuelleBremsstellung").isNull());
    EXPECT_EQ(z->text(ProText::Ladung), QStringLiteral("22,5"));
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Vorbelegung aktiv: 22.5 t (3 Wagen aktualisiert)"));

    setzen(QStringLiteral("20"));
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Vorbelegung aktiv: 20.0 t (3 Wagen aktualisiert)"));
}

TEST_F(LadungFuerAlleTest, differing_loads_are_confirmed_first)
{
    z->setWagen({jsonMap("{'Gewicht Ladung': 30}"), jsonMap("{'Gewicht Ladung': 12.5}")});
    antwort = false;
    setzen(QStringLiteral("22,5"));
    EXPECT_EQ(gefragt, QStringList{QStringLiteral(
                           "Die Wagen haben unterschiedliche Ladungen. Alle 2 Wagen auf 22,5 t setzen?")});
    EXPECT_EQ(ladungen(), (QList<double>{30, 12.5})) << "cancelled: nothing changes";

    antwort = true;
    setzen(QStringLiteral("22,5"));
    EXPECT_EQ(ladungen(), (QList<double>{22.5, 22.5}));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
