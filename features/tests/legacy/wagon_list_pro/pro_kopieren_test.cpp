#include "legacy/wagon_list_pro/pro_kopieren.h"

#include "legacy/wagon_list_pro/pro_cockpit_anbindung.h"
#include "legacy/wagon_list_pro/pro_listen_aktionen.h"
#include "legacy/wagon_list_pro/pro_cockpit.h"
#include "legacy/wagon_list_pro/wagon_copy_dialog.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "run_task.h"
#include "store_suite.h"
#include "wagon_list_test_support.h"

#include "components/veyl_snack_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;
using veyl::testing::runTask;

VeylMap pkQuelle(const char* extra = "")
{
    const std::string text =
        std::string("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-5', "
                    "'Gattung': 'SGNS', 'Achsen': 6, 'LüP': 19.74, 'Leergewicht': '20,5', 'Gewicht Ladung': 31.2, "
                    "'Max Ladung': 69.5, 'Bremssohle': 'LL', 'Fstb.': '(H)', 'Feststellbremse kN': 35, "
                    "'Bremsgewicht (leer)': 22.4, 'Bremsgewicht (beladen)': 58, 'Umstellgewicht1': 34, "
                    "'Halter': 'GATX', 'Halter Email': 'gatx@example.org', 'Datum Revision': '01.06.2027', "
                    "'Steuerventile': '2', 'Sonstiges RID': 'UN 1202'")
        + extra + "}";
    return jsonMap(text.c_str());
}

// An entry with something in every field the copies touch.
ProEingabe pkVolle()
{
    ProEingabe e;
    e.wagennummer = QStringLiteral("99 88");
    e.gattung = QStringLiteral("Eanos");
    e.achsen = 2;
    e.luep = QStringLiteral("14,0");
    e.leergewicht = QStringLiteral("12,0");
    e.ladung = QStringLiteral("40,0");
    e.bremssohle = QStringLiteral("D");
    e.fstb = QStringLiteral("keine");
    e.feststellbremse = QStringLiteral("20,0");
    e.rid = QStringLiteral("alt");
    e.halter = QStringLiteral("DB");
    e.currentHalter = QStringLiteral("DB");
    e.maxLadung = QStringLiteral("50,0");
    e.currentMaxLadung = 50;
    e.revision = QStringLiteral("02.02.2028");
    e.currentDatumRevision = e.revision;
    e.datumRevision = QDate(2028, 2, 2);
    e.currentSteuerventile = QStringLiteral("4");
    e.man2Leer = QStringLiteral("11");
    e.man2Bel = QStringLiteral("12");
    e.man2Umst = QStringLiteral("13");
    return e;
}

TEST(ProKopierenTest, the_source_arrow_cycles_back_from_the_last_wagon)
{
    for (int anzahl : {5, 4}) {
        SCOPED_TRACE(anzahl);
        QList<int> gewaehlt;
        int offset = 0;
        for (int tipp = 0; tipp < anzahl; ++tipp) {
            offset = ProKopieren::quelleWechseln(offset, anzahl);
            gewaehlt << ProNummer::kopierQuelle(anzahl, offset) + 1;
        }
        QList<int> erwartet;
        for (int n = anzahl - 1; n >= 1; --n)
            erwartet << n;
        erwartet << anzahl;
        EXPECT_EQ(gewaehlt, erwartet);
    }
    EXPECT_EQ(ProKopieren::quelleWechseln(0, 1), 0) << "one wagon stays the source";
    EXPECT_EQ(ProKopieren::quelleWechseln(3, 0), 3) << "an empty list changes nothing";
}

TEST(ProKopierenTest, leading_digits_are_grouped_as_the_number_field_shows_them)
{
    const QList<std::pair<QString, QString>> faelle{
        {"33", "33"},           {"3380", "33 80"},           {"338066", "33 80 66"},
        {"3380665", "33 80 665"}, {"33806652", "33 80 6652"}, {"338", "338"},
    };
    for (const auto& [ziffern, text] : faelle)
        EXPECT_EQ(ProKopieren::gruppiert(ziffern), text) << ziffern.toStdString();

    ProEingabe e;
    const QList<VeylMap> wagen{pkQuelle(), jsonMap("{'Wagennummer': 'ohne'}")};
    EXPECT_FALSE(ProKopieren::ziffernUebernehmen(e, wagen, 1, 8)) << "a source without its 11 digits";
    EXPECT_EQ(e.wagennummer, QString());
    EXPECT_TRUE(ProKopieren::ziffernUebernehmen(e, wagen, 0, 4));
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80"));
    EXPECT_TRUE(ProKopieren::ziffernUebernehmen(e, wagen, 0, 8));
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 6652"));
    EXPECT_FALSE(ProKopieren::ziffernUebernehmen(e, {}, -1, 2));
}

TEST(ProKopierenTest, the_type_template_takes_the_copy_source_below_8_digits_and_a_match_from_8)
{
    const QList<VeylMap> wagen{pkQuelle(), jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512345', 'Gattung': 'res'}")};

    ProEingabe e = pkVolle();
    e.wagennummer = QStringLiteral("33 80 665");
    std::optional<KopierMeldung> m = ProKopieren::vorlageUebernehmen(e, wagen, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, QStringLiteral("Daten vom letzten Wagen kopiert."));
    EXPECT_EQ(m->ms, 600);
    EXPECT_EQ(e.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(e.achsen, 6);
    EXPECT_EQ(e.luep, QStringLiteral("19,7"));
    EXPECT_EQ(e.leergewicht, QStringLiteral("20,5"));
    EXPECT_EQ(e.ladung, QStringLiteral("31,2"));
    EXPECT_EQ(e.bremssohle, QStringLiteral("LL"));
    EXPECT_EQ(e.fstb, QStringLiteral("(H)"));
    EXPECT_EQ(e.feststellbremse, QStringLiteral("35,0"));
    EXPECT_EQ(e.halter, QStringLiteral("GATX"));
    EXPECT_EQ(e.currentHalterEmail, QStringLiteral("gatx@example.org"));
    EXPECT_EQ(e.maxLadung, QStringLiteral("69,5"));
    EXPECT_EQ(e.revision, QStringLiteral("01.06.2027"));
    EXPECT_EQ(e.datumRevision, QDate(2027, 6, 1));
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));
    EXPECT_EQ(e.man2Leer, QStringLiteral("22"));
    EXPECT_EQ(e.man2Bel, QStringLiteral("58"));
    EXPECT_EQ(e.man2Umst, QStringLiteral("34"));
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 665")) << "never the number";
    EXPECT_EQ(e.rid, QStringLiteral("alt")) << "never the remark";

    // Eight digits that begin no listed wagon: nothing is copied.
    e = pkVolle();
    e.wagennummer = QStringLiteral("31 80 5599");
    m = ProKopieren::vorlageUebernehmen(e, wagen, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, QStringLiteral("Kein vorheriger Wagen mit diesen ersten 8 Ziffern in der Liste gefunden."));
    EXPECT_EQ(m->art, ProMeldungArt::warnung);
    EXPECT_EQ(m->ms, 4000);
    ProEingabe unveraendert = pkVolle();
    unveraendert.wagennummer = QStringLiteral("31 80 5599");
    EXPECT_EQ(e, unveraendert);

    // Eight digits of the second wagon: that one, whatever the copy source.
    e = pkVolle();
    e.wagennummer = QStringLiteral("31 80 5512 3");
    m = ProKopieren::vorlageUebernehmen(e, wagen, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, QStringLiteral("Daten von Wagen 2 übernommen (Gleiche Bauart)."));
    EXPECT_EQ(m->ms, 800);
    EXPECT_EQ(e.gattung, QStringLiteral("Res"));
    EXPECT_EQ(e.achsen, 4) << "none in the source";
    EXPECT_EQ(e.bremssohle, QStringLiteral("K"));
    EXPECT_EQ(e.fstb, QStringLiteral("H"));
    EXPECT_EQ(e.revision, QString());
    EXPECT_EQ(e.datumRevision, std::nullopt);

    e = pkVolle();
    EXPECT_FALSE(ProKopieren::vorlageUebernehmen(e, {}, -1)) << "an empty list";
    EXPECT_EQ(e, pkVolle());
}

TEST(ProKopierenTest, only_the_number_clears_the_entry_and_data_only_keeps_the_number)
{
    WagonCopyResult nurNummer;
    nurNummer.prefixDigits = 8;
    for (const QString& key : WagonCopyDialog::copyKeys())
        nurNummer.selection.insert(key, false);
    ProEingabe e = pkVolle();
    ProKopieren::dialogUebernehmen(e, pkQuelle(), nurNummer);
    ProEingabe leer;
    leer.wagennummer = QStringLiteral("33 80 6652");
    EXPECT_EQ(e, leer) << "axles 4, brake block K, handbrake H, every field empty";

    WagonCopyResult alles;
    alles.dataOnly = true;
    for (const QString& key : WagonCopyDialog::copyKeys())
        alles.selection.insert(key, true);
    e = pkVolle();
    ProKopieren::dialogUebernehmen(e, pkQuelle(), alles);
    EXPECT_EQ(e.wagennummer, QStringLiteral("99 88")) << "data only";
    EXPECT_EQ(e.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(e.achsen, 6);
    EXPECT_EQ(e.leergewicht, QStringLiteral("20,5"));
    EXPECT_EQ(e.maxLadung, QStringLiteral("69,5"));
    EXPECT_EQ(e.bremssohle, QStringLiteral("LL"));
    EXPECT_EQ(e.man2Leer, QStringLiteral("22"));
    EXPECT_EQ(e.fstb, QStringLiteral("(H)"));
    EXPECT_EQ(e.rid, QStringLiteral("UN 1202"));
    EXPECT_EQ(e.halter, QStringLiteral("GATX"));
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));
    EXPECT_EQ(e.revision, QString()) << "the dialog never copies the revision date";
    EXPECT_EQ(e.currentDatumRevision, std::nullopt);
    EXPECT_EQ(e.datumRevision, std::nullopt);

    // The number by the result's digits; a source with fewer leaves it.
    alles.dataOnly = false;
    alles.prefixDigits = 7;
    ProKopieren::dialogUebernehmen(e, pkQuelle(), alles);
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 665"));
    alles.prefixDigits = 8;
    ProKopieren::dialogUebernehmen(e, jsonMap("{'Wagennummer': '12-34'}"), alles);
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 665"));
    alles.prefixDigits = 0;
    ProKopieren::dialogUebernehmen(e, pkQuelle(), alles);
    EXPECT_EQ(e.wagennummer, QString());
}

TEST(ProKopierenTest, the_axles_of_the_copy_dialog_by_the_kind_of_value)
{
    WagonCopyResult achsen;
    achsen.dataOnly = true;
    achsen.selection.insert(QStringLiteral("achsen"), true);
    const QList<std::pair<const char*, int>> faelle{
        {"'Achsen': '6'", 6}, {"'Achsen': 'x'", 4}, {"'Achsen': 8", 8}, {"'Achsen': true", 2}, {"'Gattung': 'R'", 2}};
    for (const auto& [wert, erwartet] : faelle) {
        ProEingabe e;
        e.achsen = 2;
        ProKopieren::dialogUebernehmen(e, jsonMap((std::string("{") + wert + "}").c_str()), achsen);
        EXPECT_EQ(e.achsen, erwartet) << wert;
    }
    EXPECT_DOUBLE_EQ(ProKopieren::getD(VeylValue(QStringLiteral(" 20,5 "))), 20.5);
    EXPECT_DOUBLE_EQ(ProKopieren::getD(VeylValue(7)), 7);
    EXPECT_DOUBLE_EQ(ProKopieren::getD(VeylValue(QStringLiteral("viel"))), 0);
    EXPECT_DOUBLE_EQ(ProKopieren::getD(VeylValue(true)), 0);
}

TEST(ProKopierenTest, the_proposed_values_by_key)
{
    const QList<VeylMap> leer{jsonMap("{'Wagennummer_RAW_11_DIGIT': '31805512345'}")};
    const ProEingabe e;
    const auto wert = [&](const char* key, const QList<VeylMap>& wagen) {
        return ProKopieren::letzterWert(QString::fromUtf8(key), e, false, wagen, {}, {}, std::nullopt);
    };
    EXPECT_EQ(wert("Gewicht Ladung", leer), QStringLiteral("0,0"));
    EXPECT_EQ(wert("Leergewicht", leer), QString());
    EXPECT_EQ(wert("Umstellgewicht1", leer), QStringLiteral("0"));
    EXPECT_EQ(wert("Halter", leer), std::nullopt);
    EXPECT_EQ(wert("Datum Revision", leer), QString());
    EXPECT_EQ(wert("Bemerkung", leer), std::nullopt);
    EXPECT_EQ(wert("Wagennummer", leer), std::nullopt) << "another key";
    EXPECT_EQ(wert("Gattung", {}), std::nullopt) << "no wagon";

    const QList<VeylMap> voll{pkQuelle()};
    EXPECT_EQ(wert("Bremsgewicht (leer)", voll), QStringLiteral("22"));
    EXPECT_EQ(wert("Gattung", voll), QStringLiteral("Sgns"));
    EXPECT_EQ(wert("Achsen", voll), QStringLiteral("6"));
    EXPECT_EQ(wert("Fstb. Art", voll), QStringLiteral("(H)"));
    EXPECT_EQ(wert("LüP", voll), QStringLiteral("19,7"));
    EXPECT_EQ(wert("Bemerkung", voll), QStringLiteral("UN 1202"));

    // With automatic preview a number of the master-data cache wins over the last wagon.
    ProEingabe getippt;
    getippt.wagennummer = QStringLiteral("21 81 2471");
    QMap<QString, VeylMap> cache;
    cache.insert(QStringLiteral("21812471000"), jsonMap("{'Gattung': 'TAMNS', 'Leergewicht': 27}"));
    EXPECT_EQ(ProKopieren::letzterWert(QStringLiteral("Gattung"), getippt, true, voll, cache, {}, std::nullopt),
              QStringLiteral("Tamns"));
    EXPECT_EQ(ProKopieren::letzterWert(QStringLiteral("Gattung"), getippt, false, voll, cache, {}, std::nullopt),
              QStringLiteral("Sgns"));
}

TEST(ProKopierenTest, one_value_copied_and_the_extras_with_the_revision)
{
    ProEingabe e = pkVolle();
    std::optional<KopierMeldung> m = ProKopieren::wertUebernehmen(e, QStringLiteral("Halter"), std::nullopt);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, QStringLiteral("Kein passender Vorschlag vorhanden!"));
    EXPECT_EQ(m->ms, 500);
    EXPECT_EQ(e.halter, QStringLiteral("DB"));
    EXPECT_FALSE(ProKopieren::wertUebernehmen(e, QStringLiteral("Leergewicht"), QString()));
    EXPECT_EQ(e.leergewicht, QString()) << "an empty proposal empties the field";
    EXPECT_FALSE(ProKopieren::wertUebernehmen(e, QStringLiteral("Datum Revision"), QStringLiteral("31.02.2027")));
    EXPECT_EQ(e.revision, QStringLiteral("31.02.2027"));
    EXPECT_EQ(e.currentDatumRevision, QStringLiteral("31.02.2027"));
    EXPECT_EQ(e.datumRevision, std::nullopt) << "unreadable: no picked date, the text stays";

    e = ProEingabe();
    const KopierMeldung keine = ProKopieren::extrasUebernehmen(e, {});
    EXPECT_EQ(keine.text, QStringLiteral("Kein vorheriger Wagen vorhanden!"));
    EXPECT_EQ(e, ProEingabe());
    const KopierMeldung alle = ProKopieren::extrasUebernehmen(e, {jsonMap("{'Halter': 'X'}"), pkQuelle()});
    EXPECT_EQ(alle.text, QStringLiteral("Alle Zusatzdaten übernommen."));
    EXPECT_EQ(alle.ms, 600);
    EXPECT_EQ(e.halter, QStringLiteral("GATX")) << "the last wagon";
    EXPECT_EQ(e.currentHalterEmail, QStringLiteral("gatx@example.org"));
    EXPECT_EQ(e.maxLadung, QStringLiteral("69,5"));
    EXPECT_EQ(e.revision, QStringLiteral("01.06.2027"));
    EXPECT_EQ(e.datumRevision, QDate(2027, 6, 1));
}

// --- In the cockpit over the page state -----------------------------------------------------

class ProKopierenSeiteTest : public veyl::testing::StoreSuite {
protected:
    ProKopierenSeiteTest()
        : world(store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        WagonListProEingaben eingaben;
        eingaben.daten = world.daten();
        zustand = std::make_unique<WagonListProPageState>(eingaben);
        QObject::connect(zustand.get(), &WagonListProPageState::meldung, zustand.get(),
                         [this](const QString& text, ProMeldungArt, int) { meldungen << text; });
        anbindung = new ProCockpitAnbindung(*zustand, &seite);
        auto* reihe = new QHBoxLayout(&seite);
        for (auto teil : {ProCockpitAnbindung::Teil::nummer, ProCockpitAnbindung::Teil::technik,
                          ProCockpitAnbindung::Teil::sonstiges, ProCockpitAnbindung::Teil::bremse,
                          ProCockpitAnbindung::Teil::extras})
            reihe->addWidget(anbindung->teil(teil, &seite));
        seite.resize(1500, 260);
        seite.show();
    }

    ProNummernBox* box() { return seite.findChild<ProNummernBox*>(); }
    void liste(int anzahl)
    {
        QList<VeylMap> wagen;
        for (int i = 1; i <= anzahl; ++i)
            wagen << pkQuelle((", 'Wagennummer': 'W" + std::to_string(i) + "'").c_str());
        zustand->setWagen(wagen);
        emit zustand->neuAufbauen();
    }

    testing::FacadeWorld world;
    std::unique_ptr<WagonListProPageState> zustand;
    QWidget seite;
    ProCockpitAnbindung* anbindung = nullptr;
    QStringList meldungen;
};

TEST_P(ProKopierenSeiteTest, five_wagons_cycle_4_3_2_1_5_and_the_label_follows)
{
    liste(0);
    EXPECT_FALSE(box()->ziffern(2)->isEnabled());
    EXPECT_EQ(box()->ziffern(8)->text(), QStringLiteral("-"));
    EXPECT_FALSE(box()->vorlage()->isEnabled());
    liste(1);
    EXPECT_FALSE(box()->quellPfeil()->isEnabled()) << "one wagon";
    liste(5);
    ASSERT_TRUE(box()->quellPfeil()->isEnabled());
    QStringList labels;
    for (int tipp = 0; tipp < 5; ++tipp) {
        box()->quellPfeil()->click();
        labels << (box()->quelle()->isVisibleTo(&seite) ? box()->quelle()->text() : QStringLiteral("-"));
    }
    EXPECT_EQ(labels, QStringList({"(Quelle: Wagen 4)", "(Quelle: Wagen 3)", "(Quelle: Wagen 2)",
                                   "(Quelle: Wagen 1)", "-"}));
    box()->quellPfeil()->click();
    box()->ziffern(4)->click();
    EXPECT_EQ(zustand->text(ProText::Wagennummer), QStringLiteral("33 80"));
}

TEST_P(ProKopierenSeiteTest, the_copy_dialog_ends_editing_and_only_the_number_clears_the_cockpit)
{
    liste(3);
    anbindung->zumBearbeiten(1);
    ASSERT_EQ(zustand->editingIndex, 1);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<WagonCopyDialog*>(w)) {
                dialog->setNumberOnly(true);
                dialog->choose(8);
            }
    });
    runTask(anbindung->kopierDialog(2));
    EXPECT_EQ(zustand->editingIndex, std::nullopt) << "the values are for a new wagon";
    EXPECT_EQ(zustand->text(ProText::Wagennummer), QStringLiteral("33 80 6652"));
    EXPECT_EQ(zustand->text(ProText::Gattung), QString());
    EXPECT_EQ(zustand->text(ProText::Leergewicht), QString());
    EXPECT_EQ(zustand->text(ProText::Revision), QString());
    EXPECT_EQ(zustand->achsen, 4);
    EXPECT_EQ(zustand->selectedBremssohle, QStringLiteral("K"));
    EXPECT_EQ(zustand->selectedFstb, QStringLiteral("H"));
    EXPECT_EQ(meldungen.value(meldungen.size() - 1), QStringLiteral("Daten für neuen Wagen übernommen."));
    EXPECT_EQ(box()->titel()->text(), QStringLiteral("Wagen Nr. 4"));

    // Cancelled: nothing changes.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<WagonCopyDialog*>(w))
                dialog->reject();
    });
    runTask(anbindung->kopierDialog(0));
    EXPECT_EQ(zustand->text(ProText::Wagennummer), QStringLiteral("33 80 6652"));
}

TEST_P(ProKopierenSeiteTest, all_extras_take_the_revision_the_copy_dialog_never_does)
{
    liste(2);
    QPushButton* alle = nullptr;
    for (QPushButton* knopf : seite.findChildren<QPushButton*>())
        if (knopf->text() == QStringLiteral("Alle kopieren"))
            alle = knopf;
    ASSERT_TRUE(alle);
    alle->click();
    EXPECT_EQ(zustand->text(ProText::Revision), QStringLiteral("01.06.2027"));
    EXPECT_EQ(zustand->datumRevision, QDate(2027, 6, 1));
    EXPECT_EQ(zustand->text(ProText::Halter), QStringLiteral("GATX"));
    EXPECT_EQ(zustand->text(ProText::MaxLadung), QStringLiteral("69,5"));
    EXPECT_EQ(meldungen.value(meldungen.size() - 1), QStringLiteral("Alle Zusatzdaten übernommen."));

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<WagonCopyDialog*>(w))
                dialog->choose(0);
    });
    runTask(anbindung->kopierDialog(0));
    EXPECT_EQ(zustand->text(ProText::Revision), QString());
    EXPECT_EQ(zustand->datumRevision, std::nullopt);
    EXPECT_EQ(zustand->text(ProText::Halter), QStringLiteral("GATX")) << "the keeper is copied";
}

TEST_P(ProKopierenSeiteTest, seven_or_eight_typed_digits_decide_the_templates_source)
{
    liste(2);
    zustand->setText(ProText::Wagennummer, QStringLiteral("33 80 665"));
    anbindung->ausZustand();
    box()->vorlage()->click();
    EXPECT_EQ(meldungen.value(meldungen.size() - 1), QStringLiteral("Daten vom letzten Wagen kopiert."));
    EXPECT_EQ(zustand->text(ProText::Gattung), QStringLiteral("Sgns"));

    zustand->setText(ProText::Gattung, QString());
    zustand->setText(ProText::Wagennummer, QStringLiteral("31 80 5512"));
    anbindung->ausZustand();
    box()->vorlage()->click();
    EXPECT_EQ(meldungen.value(meldungen.size() - 1),
              QStringLiteral("Kein vorheriger Wagen mit diesen ersten 8 Ziffern in der Liste gefunden."));
    EXPECT_EQ(zustand->text(ProText::Gattung), QString()) << "nothing copied";
}

// Edit wagon 3, delete wagon 1, save: the former wagon 3 is the one updated.
TEST_P(ProKopierenSeiteTest, a_save_after_an_earlier_wagon_was_deleted_updates_the_edited_wagon)
{
    QList<VeylMap> wagen;
    for (int i = 1; i <= 4; ++i)
        wagen << jsonMap(("{'Wagennummer_RAW_11_DIGIT': '3180551234" + std::to_string(i)
                          + "', 'Gattung': 'Sgns', 'Achsen': 4, 'LüP': 19.7, 'Leergewicht': 20.0, "
                            "'Gewicht Ladung': 30.0, 'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, "
                            "'Umstellgewicht1': 40, 'Feststellbremse kN': 35, 'Datum Revision': '01.06.2030'}")
                             .c_str());
    zustand->setWagen(wagen);
    emit zustand->neuAufbauen();
    anbindung->zumBearbeiten(2);
    ProListenAktionen::loeschen(*zustand, 0);
    ASSERT_EQ(zustand->editingIndex, 1);
    anbindung->ausZustand();
    zustand->setText(ProText::Ladung, QStringLiteral("44"));
    anbindung->ausZustand();
    ASSERT_TRUE(runTask(anbindung->speichern()));
    ASSERT_EQ(zustand->wagonList.size(), 3);
    const QList<VeylMap> danach = zustand->wagen();
    EXPECT_EQ(danach[1].value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("31805512343"));
    EXPECT_DOUBLE_EQ(WagonFormat::safeDouble(danach[1].value(u"Gewicht Ladung")), 44);
    EXPECT_EQ(danach[0].value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("31805512342"));
    EXPECT_DOUBLE_EQ(WagonFormat::safeDouble(danach[0].value(u"Gewicht Ladung")), 30) << "its neighbour untouched";
}

INSTANTIATE_TEST_SUITE_P(Stores, ProKopierenSeiteTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
