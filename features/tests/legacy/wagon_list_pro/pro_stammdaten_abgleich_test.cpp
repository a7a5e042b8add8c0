#include "legacy/wagon_list_pro/pro_stammdaten_abgleich.h"

#include "legacy/wagon_list_pro/pro_eingabe.h"

#include "components/veyl_snack_bar.h"

#include "run_task.h"
#include "store_suite.h"
#include "wagon_list_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;
using veyl::legacy::wagon_list_pro::testing::LogProbe;
using veyl::testing::runTask;

namespace {

QCoro::Task<std::optional<VeylMap>> sofort(std::optional<VeylMap> wert)
{
    co_return wert;
}

QCoro::Task<bool> geschrieben(bool ja)
{
    co_return ja;
}

QCoro::Task<std::optional<VeylMap>> scheitert()
{
    throw std::runtime_error("kein Netz");
    co_return std::nullopt;
}

// A master-data world in memory that records what is asked and written.
struct Welt {
    QMap<QString, VeylMap> bekannt;
    QMap<QString, VeylMap> vorlagen;
    QMap<QString, VeylMap> geraeteVorlagen;
    QStringList gefragt;
    QStringList vorlagenGefragt;
    QList<std::pair<QString, VeylMap>> stammdaten;
    QList<std::pair<QString, VeylMap>> zusatz;
    bool nachschlagenScheitert = false;

    StammdatenZugang zugang()
    {
        StammdatenZugang z;
        z.nachschlagen = [this](QString elf) {
            gefragt.append(elf);
            if (nachschlagenScheitert)
                return scheitert();
            return sofort(bekannt.contains(elf) ? std::optional<VeylMap>(bekannt.value(elf)) : std::nullopt);
        };
        z.schreibeStammdaten = [this](QString nummer, VeylMap satz) {
            stammdaten.append({nummer, satz});
            return geschrieben(true);
        };
        z.schreibeZusatzangaben = [this](QString nummer, VeylMap satz) {
            zusatz.append({nummer, satz});
            return geschrieben(true);
        };
        z.bauartVorlage = [this](QString schluessel) {
            vorlagenGefragt.append(schluessel);
            return sofort(vorlagen.contains(schluessel) ? std::optional<VeylMap>(vorlagen.value(schluessel))
                                                        : std::nullopt);
        };
        z.bauartVorlageAufDemGeraet = [this](QString schluessel) {
            vorlagenGefragt.append(QStringLiteral("Gerät ") + schluessel);
            return sofort(geraeteVorlagen.contains(schluessel)
                              ? std::optional<VeylMap>(geraeteVorlagen.value(schluessel))
                              : std::nullopt);
        };
        return z;
    }
};

class ProStammdatenAbgleichTest : public ::testing::Test {
protected:
    ProStammdatenAbgleichTest()
    {
        welt.bekannt.insert(QStringLiteral("33806652007"),
                            jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Gattung': 'Sgns', "
                                    "'isThreeStageManual': true, 'Bremsgewicht (leer)': 21.6, "
                                    "'Bremsgewicht (beladen)': 40, 'Bremsgewicht (voll)': 58.4, "
                                    "'Umstellgewicht1': 30, 'Umstellgewicht2': 55}"));
        StammdatenSeite seite;
        seite.angezeigt = [this] { return angezeigt; };
        seite.beschaeftigt = [this](bool an) { busy.append(an); };
        seite.meldung = [this](const VeylSnackBarMessage& m) { meldungen.append(m.text); };
        seite.neuBauen = [this] { ++neuGebaut; };
        seite.entwurfSpeichern = [this] { ++entwuerfe; };
        abgleich = std::make_unique<ProStammdatenAbgleich>(&eingabe, welt.zugang(), seite);
    }

    void tippe(const QString& nummer)
    {
        eingabe.wagennummer = nummer;
        abgleich->nummerGeaendert(nummer);
        QCoreApplication::processEvents();
    }

    Welt welt;
    ProEingabe eingabe;
    bool angezeigt = true;
    QList<bool> busy;
    QStringList meldungen;
    int neuGebaut = 0;
    int entwuerfe = 0;
    std::unique_ptr<ProStammdatenAbgleich> abgleich;
};

} // namespace

TEST_F(ProStammdatenAbgleichTest, a_known_three_stage_wagon_fills_the_entry_and_keeps_load_and_remark)
{
    eingabe.wagennummer = QStringLiteral("33 80 6652 007");
    eingabe.ladung = QStringLiteral("30");
    eingabe.rid = QStringLiteral("UN 1203");
    runTask(abgleich->nachschlagen(QStringLiteral("338066520077")));

    EXPECT_EQ(welt.gefragt, QStringList{QStringLiteral("33806652007")});
    EXPECT_EQ(eingabe.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(ProEingabeRegeln::modus(eingabe), BremsModus::dreistufig);
    EXPECT_EQ((QStringList{eingabe.man3Leer, eingabe.man3Teil, eingabe.man3Voll, eingabe.man3Umst1, eingabe.man3Umst2}),
              (QStringList{"22", "40", "58", "30", "55"}));
    EXPECT_EQ(eingabe.ladung, QStringLiteral("30"));
    EXPECT_EQ(eingabe.rid, QStringLiteral("UN 1203"));
    EXPECT_TRUE(abgleich->cache().contains(QStringLiteral("33806652007")));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Wagen gefunden und geladen!")});
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(entwuerfe, 1);
}

TEST_F(ProStammdatenAbgleichTest, an_unknown_wagon_leaves_the_entry_as_typed)
{
    eingabe.gattung = QStringLiteral("Eanos");
    const ProEingabe vorher = eingabe;
    runTask(abgleich->nachschlagen(QStringLiteral("99 80 1234 567")));
    EXPECT_EQ(eingabe, vorher);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Wagen unbekannt (Manuelle Eingabe)")});
    EXPECT_EQ(entwuerfe, 1);
    EXPECT_TRUE(abgleich->cache().isEmpty());
}

TEST_F(ProStammdatenAbgleichTest, the_lock_and_short_numbers_ask_nothing)
{
    abgleich->setGesperrt(true);
    runTask(abgleich->nachschlagen(QStringLiteral("33806652007")));
    abgleich->setGesperrt(false);
    runTask(abgleich->nachschlagen(QStringLiteral("3380665200")));
    EXPECT_TRUE(welt.gefragt.isEmpty());
    EXPECT_EQ(eingabe.gattung, QString());
    EXPECT_TRUE(busy.isEmpty());
}

TEST_F(ProStammdatenAbgleichTest, a_failed_look_up_is_logged_and_clears_the_busy_flag)
{
    LogProbe log;
    welt.nachschlagenScheitert = true;
    runTask(abgleich->nachschlagen(QStringLiteral("33806652007")));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Fehler Lookup: ")));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(busy, (QList<bool>{true, false}));
}

TEST_F(ProStammdatenAbgleichTest, a_page_closed_during_the_look_up_is_left_alone)
{
    angezeigt = false;
    runTask(abgleich->nachschlagen(QStringLiteral("33806652007")));
    EXPECT_EQ(eingabe.gattung, QString());
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(busy, QList<bool>{true});
}

TEST_F(ProStammdatenAbgleichTest, a_complete_wagon_is_written_back_and_cached)
{
    ProEingabe e;
    e.wagennummer = QStringLiteral("21 80 4500 417");
    e.gattung = QStringLiteral("Habbins");
    e.luep = QStringLiteral("23");
    e.leergewicht = QStringLiteral("29");
    e.man2Leer = QStringLiteral("30");
    e.man2Bel = QStringLiteral("60");
    e.man2Umst = QStringLiteral("45");
    runTask(abgleich->zurueckschreiben(ProEingabeRegeln::wagenSatz(e, 30)));
    ASSERT_EQ(welt.stammdaten.size(), 1);
    EXPECT_EQ(welt.stammdaten[0].first, QStringLiteral("21804500417"));
    EXPECT_EQ(welt.stammdaten[0].second.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_AutoSave"));
    EXPECT_TRUE(welt.zusatz.isEmpty());
    const VeylMap cached = abgleich->cache().value(QStringLiteral("21804500417"));
    EXPECT_EQ(cached.value(u"Gattung").toText(), QStringLiteral("Habbins"));
    EXPECT_TRUE(cached.value(u"lastUpdated").isText());
}

TEST_F(ProStammdatenAbgleichTest, a_braked_weight_of_zero_writes_only_the_additional_data)
{
    LogProbe log;
    ProEingabe e;
    e.wagennummer = QStringLiteral("33 80 6652 007");
    e.gattung = QStringLiteral("Sgns");
    e.luep = QStringLiteral("19,7");
    e.leergewicht = QStringLiteral("20");
    e.man2Leer = QStringLiteral("0");
    e.man2Bel = QStringLiteral("58");
    e.man2Umst = QStringLiteral("34");
    e.currentHalter = QStringLiteral("GATX");
    abgleich->cache().insert(QStringLiteral("33806652007"), jsonMap("{'Gattung': 'Sgns'}"));
    runTask(abgleich->zurueckschreiben(ProEingabeRegeln::wagenSatz(e, 22)));

    EXPECT_TRUE(welt.stammdaten.isEmpty());
    ASSERT_EQ(welt.zusatz.size(), 1);
    EXPECT_EQ(welt.zusatz[0].second.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_Zusatzangaben"));
    EXPECT_EQ(welt.zusatz[0].second.value(u"Halter").toText(), QStringLiteral("GATX"));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Stammdaten NICHT geschrieben (33806652007) - es fehlen: Bremsgewicht leer")));
    EXPECT_EQ(abgleich->cache().value(QStringLiteral("33806652007")).value(u"Halter").toText(), QStringLiteral("GATX"));

    // A record without eleven digits is not written at all.
    runTask(abgleich->zurueckschreiben(jsonMap("{'Wagennummer_RAW_11_DIGIT': '3380'}")));
    EXPECT_EQ(welt.zusatz.size(), 1);
}

TEST_F(ProStammdatenAbgleichTest, the_type_template_follows_the_first_six_digits_and_is_cached)
{
    welt.geraeteVorlagen.insert(QStringLiteral("338066"), jsonMap("{'Gattung': 'Sgns'}"));
    tippe(QStringLiteral("33 80 66"));
    EXPECT_EQ(abgleich->bauartSchluessel(), QStringLiteral("338066"));
    ASSERT_TRUE(abgleich->bauartVorlage());
    EXPECT_EQ(abgleich->bauartVorlage()->value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_EQ(welt.vorlagenGefragt, (QStringList{QStringLiteral("338066"), QStringLiteral("Gerät 338066")}));

    tippe(QStringLiteral("33 80 6"));
    EXPECT_EQ(abgleich->bauartSchluessel(), std::nullopt);
    EXPECT_EQ(abgleich->bauartVorlage(), std::nullopt);

    tippe(QStringLiteral("33 80 66"));
    EXPECT_EQ(abgleich->bauartSchluessel(), QStringLiteral("338066"));
    EXPECT_EQ(welt.vorlagenGefragt.size(), 2);

    // "Nothing found" is cached as well.
    tippe(QStringLiteral("99 80 12"));
    tippe(QStringLiteral("99 80 1"));
    tippe(QStringLiteral("99 80 12"));
    EXPECT_EQ(abgleich->bauartSchluessel(), std::nullopt);
    EXPECT_EQ(welt.vorlagenGefragt.size(), 4);
}

namespace {

// The look-up and the write-back over the facade and a real store.
class ProStammdatenSpeicherTest : public veyl::testing::StoreSuite {
protected:
    ProStammdatenSpeicherTest()
        : world(store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        StammdatenSeite seite;
        seite.angezeigt = [] { return true; };
        seite.beschaeftigt = [](bool) {};
        seite.meldung = [this](const VeylSnackBarMessage& m) { meldungen.append(m.text); };
        seite.neuBauen = [] {};
        seite.entwurfSpeichern = [] {};
        abgleich = std::make_unique<ProStammdatenAbgleich>(&eingabe, StammdatenZugang::ueber(world.daten(), {}), seite);
    }

    veyl::legacy::wagon_list_pro::testing::FacadeWorld world;
    ProEingabe eingabe;
    QStringList meldungen;
    std::unique_ptr<ProStammdatenAbgleich> abgleich;
};

ProEingabe habbins(const QString& leer)
{
    ProEingabe e;
    e.wagennummer = QStringLiteral("21 80 4500 417");
    e.gattung = QStringLiteral("Habbins");
    e.luep = QStringLiteral("23");
    e.leergewicht = QStringLiteral("29");
    e.man2Leer = leer;
    e.man2Bel = QStringLiteral("60");
    e.man2Umst = QStringLiteral("45");
    e.currentHalter = QStringLiteral("DB Cargo");
    return e;
}

} // namespace

TEST_P(ProStammdatenSpeicherTest, a_stored_wagon_is_found_and_a_saved_one_is_written_back)
{
    seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
         jsonMap("{'Gattung': 'SGNS', 'Halter': 'GATX', 'LüP': 19.74, 'Bremsgewicht (leer)': 22, "
                 "'Bremsgewicht (beladen)': 58, 'Umstellgewicht1': 34}"));
    runTask(abgleich->nachschlagen(QStringLiteral("33 80 6652 007")));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Wagen gefunden und geladen!")});
    EXPECT_EQ(eingabe.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(eingabe.halter, QStringLiteral("GATX"));
    EXPECT_EQ(eingabe.man2Bel, QStringLiteral("58"));

    // A braked weight of 0 counts as missing: nothing for a wagon the
    // collection does not know.
    runTask(abgleich->zurueckschreiben(ProEingabeRegeln::wagenSatz(habbins(QStringLiteral("0")), 30)));
    EXPECT_TRUE(fieldsOf(QStringLiteral("wagons"), QStringLiteral("21804500417")).isEmpty());

    runTask(abgleich->zurueckschreiben(ProEingabeRegeln::wagenSatz(habbins(QStringLiteral("30")), 30)));
    const VeylMap stored = fieldsOf(QStringLiteral("wagons"), QStringLiteral("21804500417"));
    EXPECT_EQ(stored.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_AutoSave"));
    EXPECT_EQ(stored.value(u"Halter").toText(), QStringLiteral("DB Cargo"));
    EXPECT_EQ(stored.value(u"updatedBy").toText(), QStringLiteral("u1"));
}

INSTANTIATE_TEST_SUITE_P(Stores, ProStammdatenSpeicherTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);
