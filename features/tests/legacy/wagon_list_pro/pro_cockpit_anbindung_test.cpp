#include "legacy/wagon_list_pro/pro_cockpit_anbindung.h"

#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"


#include "run_task.h"
#include "store_suite.h"
#include "wagon_list_test_support.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;
using veyl::testing::runTask;

TEST(ProCockpitAnbindungTest, the_entry_goes_into_the_page_state_and_back)
{
    WagonListProPageState zustand;
    ProEingabe e;
    e.wagennummer = QStringLiteral("33 80 6652 007");
    e.gattung = QStringLiteral("Sgns");
    e.man3Umst2 = QStringLiteral("55");
    e.halter = QStringLiteral("GATX");
    e.achsen = 6;
    e.isThreeStageMode = true;
    e.currentSteuerventile = QStringLiteral("3");
    e.datumRevision = QDate(2027, 6, 1);
    eingabeIn(zustand, e);
    EXPECT_EQ(zustand.text(ProText::Gattung), QStringLiteral("Sgns"));
    EXPECT_EQ(zustand.text(ProText::Man3Umst2), QStringLiteral("55"));
    EXPECT_EQ(zustand.achsen, 6);
    EXPECT_EQ(eingabeAus(zustand), e);
}

namespace {

class ProCockpitAnbindungSeiteTest : public veyl::testing::StoreSuite {
protected:
    ProCockpitAnbindungSeiteTest()
        : world(store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("wagons"), QStringLiteral("33806652007"),
             jsonMap("{'Gattung': 'SGNS', 'LüP': 19.74, 'Leergewicht': 20.5, 'Feststellbremse kN': 35, "
                     "'Bremsgewicht (leer)': 22, 'Bremsgewicht (beladen)': 58, 'Umstellgewicht1': 34}"));
        WagonListProEingaben eingaben;
        eingaben.daten = world.daten();
        zustand = std::make_unique<WagonListProPageState>(eingaben);
        anbindung = new ProCockpitAnbindung(*zustand, &seite);
        auto* reihe = new QHBoxLayout(&seite);
        for (auto teil : {ProCockpitAnbindung::Teil::nummer, ProCockpitAnbindung::Teil::technik,
                          ProCockpitAnbindung::Teil::sonstiges, ProCockpitAnbindung::Teil::bremse,
                          ProCockpitAnbindung::Teil::extras})
            reihe->addWidget(anbindung->teil(teil, &seite));
        seite.resize(1500, 260);
        seite.show();
    }

    QLineEdit* feld(EingabeFeld f)
    {
        for (QLineEdit* edit : seite.findChildren<QLineEdit*>(QStringLiteral("eingabe_%1").arg(int(f))))
            if (edit->isVisibleTo(&seite))
                return edit;
        return nullptr;
    }

    veyl::legacy::wagon_list_pro::testing::FacadeWorld world;
    // The state outlives the page that shows it.
    std::unique_ptr<WagonListProPageState> zustand;
    QWidget seite;
    ProCockpitAnbindung* anbindung = nullptr;
};

} // namespace

TEST_P(ProCockpitAnbindungSeiteTest, a_looked_up_wagon_is_saved_into_the_states_list_and_edited_again)
{
    auto* nummer = seite.findChild<VeylWagonNumberField*>();
    ASSERT_TRUE(nummer);
    QTest::keyClicks(nummer, QStringLiteral("33806652007"));
    QTRY_COMPARE(zustand->text(ProText::Gattung), QStringLiteral("Sgns"));
    EXPECT_EQ(feld(EingabeFeld::gattung)->text(), QStringLiteral("Sgns"));
    EXPECT_EQ(zustand->text(ProText::Man2Bel), QStringLiteral("58"));
    EXPECT_TRUE(zustand->cache.contains(QStringLiteral("33806652007")));

    QTest::keyClicks(feld(EingabeFeld::ladung), QStringLiteral("30"));
    EXPECT_EQ(zustand->text(ProText::Ladung), QStringLiteral("30"));
    EXPECT_TRUE(runTask(anbindung->speichern()));
    ASSERT_EQ(zustand->wagonList.size(), 1);
    EXPECT_DOUBLE_EQ(zustand->wagen()[0].value(u"Bremsgewicht (berechnet)").toDouble(), 58);
    EXPECT_EQ(zustand->text(ProText::Wagennummer), QString());
    EXPECT_EQ(nummer->text(), QString());

    anbindung->zumBearbeiten(0);
    EXPECT_EQ(zustand->editingIndex, 0);
    EXPECT_EQ(nummer->text(), QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(feld(EingabeFeld::ladung)->text(), QStringLiteral("30,0"));
    EXPECT_EQ(seite.findChild<ProNummernBox*>()->titel()->text(), QStringLiteral("Wagen Nr. 1"));
}

TEST_P(ProCockpitAnbindungSeiteTest, the_sections_follow_a_list_changed_without_the_entry)
{
    auto* box = seite.findChild<ProNummernBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->titel()->text(), QStringLiteral("Wagen Nr. 1"));
    zustand->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512345'}"),
                       jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512346'}")});
    emit zustand->neuAufbauen();
    EXPECT_EQ(box->titel()->text(), QStringLiteral("Wagen Nr. 3")) << "the next wagon after the listed ones";
}

TEST_P(ProCockpitAnbindungSeiteTest, the_brake_scan_on_this_desktop_says_so_and_changes_nothing)
{
    zustand->setText(ProText::Man2Leer, QStringLiteral("22"));
    anbindung->ausZustand();
    QToolButton* scan = nullptr;
    for (QToolButton* b : seite.findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("Scan"))
            scan = b;
    ASSERT_TRUE(scan);
    QTest::mouseClick(scan, Qt::LeftButton);
    QTRY_VERIFY(VeylSnackBarHost::of(&seite)->currentText().startsWith(QStringLiteral("Den Bildscan gibt es auf diesem Gerät nicht")));
    EXPECT_EQ(zustand->text(ProText::Man2Leer), QStringLiteral("22"));
    EXPECT_FALSE(zustand->isBusy);
}

INSTANTIATE_TEST_SUITE_P(Stores, ProCockpitAnbindungSeiteTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);
