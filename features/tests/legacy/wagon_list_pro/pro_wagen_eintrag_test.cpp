#include "legacy/wagon_list_pro/pro_wagen_eintrag.h"

#include "run_task.h"
#include "store_suite.h"
#include "wagon_list_test_support.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;
using veyl::testing::runTask;

namespace {

// A page around the wagon entry over a real store: its list, its messages
// and what it was told.
class ProWagenEintragTest : public veyl::testing::StoreSuite {
protected:
    ProWagenEintragTest()
        : world(store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
             jsonMap("{'Gattung': 'SGNS', 'Achsen': 4, 'LüP': 19.74, 'Leergewicht': 20.5, 'Halter': 'GATX', "
                     "'Bremsgewicht (leer)': 22, 'Bremsgewicht (beladen)': 58, 'Umstellgewicht1': 34, "
                     "'Feststellbremse kN': 35, 'Fstb.': 'H', 'Bremssohle': 'LL'}"));
        ProEintragSeite s;
        s.wagen = &wagen;
        s.angezeigt = [] { return true; };
        s.meldung = [this](const VeylSnackBarMessage& m) { meldungen.append(m.text); };
        s.meldungenWeg = [] {};
        s.entwurfSpeichern = [this] { ++entwuerfe; };
        s.listePruefen = [this] { ++pruefungen; };
        s.wagenAngehaengt = [this](std::optional<double>, QString elf, QString) { waechter.append(elf); };
        s.globalLadung = [] { return QStringLiteral("25"); };
        s.globalRid = [] { return QString(); };
        s.beschaeftigt = [](bool) {};
        seite.resize(1500, 300);
        eintrag = new ProWagenEintrag(s, StammdatenZugang::ueber(world.daten(), {}), &seite);
        eintrag->cockpit()->resize(1500, 290);
        seite.show();
    }

    QLineEdit* feld(EingabeFeld f) { return qobject_cast<QLineEdit*>(eintrag->cockpit()->feldFuer(f)); }

    void warteAufSchreiben()
    {
        for (int i = 0; i < 50 && fieldsOf(QStringLiteral("wagons"), QStringLiteral("21804500417")).isEmpty(); ++i)
            QTest::qWait(10);
    }

    veyl::legacy::wagon_list_pro::testing::FacadeWorld world;
    QWidget seite;
    QList<VeylMap> wagen;
    QStringList meldungen;
    QStringList waechter;
    int entwuerfe = 0;
    int pruefungen = 0;
    ProWagenEintrag* eintrag = nullptr;
};

} // namespace

TEST_P(ProWagenEintragTest, a_known_wagon_typed_is_filled_saved_and_an_unknown_one_entered_by_hand)
{
    VeylWagonNumberField* nummer = eintrag->cockpit()->nummer()->nummernFeld()->feld();
    QTest::keyClicks(nummer, QStringLiteral("33806652007"));
    QTRY_COMPARE(feld(EingabeFeld::gattung)->text(), QStringLiteral("Sgns"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Wagen gefunden und geladen!")));
    EXPECT_EQ(feld(EingabeFeld::leergewicht)->text(), QStringLiteral("20,5"));
    EXPECT_EQ(feld(EingabeFeld::bremsBeladen)->text(), QStringLiteral("58"));

    QTest::keyClicks(feld(EingabeFeld::ladung), QStringLiteral("30"));
    EXPECT_TRUE(runTask(eintrag->speichern()));
    ASSERT_EQ(wagen.size(), 1);
    EXPECT_EQ(wagen[0].value(u"Wagennummer").toText(), QStringLiteral("33 80 6652 007-7"));
    EXPECT_EQ(wagen[0].value(u"Bremssohle").toText(), QStringLiteral("LL"));
    EXPECT_DOUBLE_EQ(wagen[0].value(u"Bremsgewicht (berechnet)").toDouble(), 58);
    EXPECT_EQ(waechter, QStringList{QStringLiteral("33806652007")});
    // The entry is reset, the load refilled from the header's preset.
    EXPECT_EQ(nummer->text(), QString());
    EXPECT_EQ(feld(EingabeFeld::ladung)->text(), QStringLiteral("25"));
    EXPECT_EQ(eintrag->cockpit()->nummer()->titel()->text(), QStringLiteral("Wagen Nr. 2"));
    EXPECT_EQ(pruefungen, 1);

    QTest::keyClicks(nummer, QStringLiteral("21804500417"));
    QTRY_VERIFY(meldungen.contains(QStringLiteral("Wagen unbekannt (Manuelle Eingabe)")));
    QTest::keyClicks(feld(EingabeFeld::gattung), QStringLiteral("habbins"));
    QTest::keyClicks(feld(EingabeFeld::luep), QStringLiteral("23"));
    QTest::keyClicks(feld(EingabeFeld::leergewicht), QStringLiteral("29"));
    QTest::keyClicks(feld(EingabeFeld::feststellbremse), QStringLiteral("40"));
    QTest::keyClicks(feld(EingabeFeld::bremsLeer), QStringLiteral("30"));
    QTest::keyClicks(feld(EingabeFeld::bremsBeladen), QStringLiteral("60"));
    QTest::keyClicks(feld(EingabeFeld::umstell1), QStringLiteral("45"));
    EXPECT_TRUE(runTask(eintrag->speichern()));
    ASSERT_EQ(wagen.size(), 2);
    EXPECT_EQ(wagen[1].value(u"Gattung").toText(), QStringLiteral("Habbins"));
    warteAufSchreiben();
    const VeylMap stored = fieldsOf(QStringLiteral("wagons"), QStringLiteral("21804500417"));
    EXPECT_EQ(stored.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_AutoSave"));
    EXPECT_TRUE(eintrag->stammdaten().cache().contains(QStringLiteral("21804500417")));
}

TEST_P(ProWagenEintragTest, editing_a_listed_wagon_replaces_it_and_reset_ends_the_editing)
{
    wagen = {jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gattung': 'Eanos'}"),
             jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-7', "
                     "'Gattung': 'Sgns', 'LüP': 19.7, 'Leergewicht': 20.5, 'Gewicht Ladung': 0, "
                     "'Feststellbremse kN': 35, 'Bremsgewicht (leer)': 22, 'Bremsgewicht (beladen)': 58, "
                     "'Umstellgewicht1': 34, 'individuelleBremsstellung': 'G'}")};
    eintrag->zumBearbeiten(1);
    EXPECT_EQ(meldungen.last(), QStringLiteral("Wagen 2 wird bearbeitet..."));
    EXPECT_EQ(eintrag->cockpit()->nummer()->titel()->text(), QStringLiteral("Wagen Nr. 2"));
    EXPECT_EQ(feld(EingabeFeld::ladung)->text(), QStringLiteral("0"));
    EXPECT_TRUE(eintrag->cockpit()->nummer()->doppelt()->parentWidget()->isHidden());

    QLineEdit* gattung = feld(EingabeFeld::gattung);
    gattung->selectAll();
    QTest::keyClicks(gattung, QStringLiteral("Sgmns"));
    EXPECT_TRUE(runTask(eintrag->speichern()));
    ASSERT_EQ(wagen.size(), 2);
    EXPECT_EQ(wagen[1].value(u"Gattung").toText(), QStringLiteral("Sgmns"));
    EXPECT_EQ(wagen[1].value(u"individuelleBremsstellung").toText(), QStringLiteral("G"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Wagen aktualisiert!")));
    EXPECT_TRUE(waechter.isEmpty());
    EXPECT_EQ(eintrag->editingIndex(), std::nullopt);

    eintrag->zumBearbeiten(0);
    eintrag->zumBearbeiten(7);
    EXPECT_EQ(eintrag->editingIndex(), 0);
    eintrag->zuruecksetzen();
    EXPECT_EQ(eintrag->editingIndex(), std::nullopt);
    EXPECT_EQ(eintrag->cockpit()->nummer()->titel()->text(), QStringLiteral("Wagen Nr. 3"));
    EXPECT_EQ(seite.focusWidget(), eintrag->cockpit()->nummer()->nummernFeld()->feld());
}

INSTANTIATE_TEST_SUITE_P(Stores, ProWagenEintragTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);
