#include "legacy/wagon_list_pro/pro_cockpit.h"

#include "bildschirm_test_support.h"
#include "wagon_list_test_support.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;

namespace {

// The page around the cockpit: the entry, the list and what the cockpit asked for.
class ProCockpitTest : public ::testing::Test {
protected:
    ProCockpitTest()
    {
        bildschirm::themeSetzen(false);
        ProCockpitUmgebung u;
        u.eingabe = [this]() -> ProEingabe& { return eingabe; };
        u.wagen = [this] { return wagen; };
        u.editingIndex = [this] { return editingIndex; };
        u.kopierOffset = [this] { return offset; };
        u.gesperrt = [this] { return gesperrt; };
        u.setGesperrt = [this](bool an) { gesperrt = an; };
        u.hoertZu = [] { return false; };
        u.bauartVorlageVorhanden = [] { return false; };
        u.autoVorschau = [this] { return automatisch; };
        u.setAutoVorschau = [this](bool an) { automatisch = an; };
        u.vorschlag = [this](const QString& key) { return vorschlaege.value(key); };
        u.geaendert = [this] {
            ++geaendert;
            cockpit->aktualisieren();
        };
        u.entwurfSpeichern = [this] { ++entwuerfe; };
        u.meldung = [this](const VeylSnackBarMessage& m) { meldungen.append(m.text); };
        u.nummerAbschicken = [this](QString n) { abgeschickt.append(n); };
        u.datumWaehlen = [this](QDate start) {
            pickerStart = start;
            return gewaehlt;
        };
        cockpit = std::make_unique<ProCockpit>(u);
        cockpit->resize(1400, 280);
    }

    void neu()
    {
        cockpit->aktualisieren();
    }

    static VeylMap wagenMit(const char* roh)
    {
        VeylMap w;
        w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString::fromUtf8(roh));
        return w;
    }

    ProEingabe eingabe;
    QList<VeylMap> wagen;
    std::optional<int> editingIndex;
    int offset = 0;
    bool gesperrt = false;
    bool automatisch = true;
    QMap<QString, QString> vorschlaege;
    int geaendert = 0;
    int entwuerfe = 0;
    QStringList meldungen;
    QStringList abgeschickt;
    std::optional<QDate> pickerStart;
    std::optional<QDate> gewaehlt;
    std::unique_ptr<ProCockpit> cockpit;
};

QLineEdit* edit(ProCockpit& c, EingabeFeld feld)
{
    return qobject_cast<QLineEdit*>(c.feldFuer(feld));
}

} // namespace

TEST_F(ProCockpitTest, typing_the_eleventh_digit_submits_the_number_with_its_check_digit)
{
    VeylWagonNumberField* feld = cockpit->nummer()->nummernFeld()->feld();
    QTest::keyClicks(feld, QStringLiteral("3380665200"));
    EXPECT_EQ(feld->text(), QStringLiteral("33 80 6652 00"));
    EXPECT_EQ(feld->checkDigit(), QString());
    EXPECT_TRUE(abgeschickt.isEmpty());

    QTest::keyClicks(feld, QStringLiteral("7"));
    EXPECT_EQ(abgeschickt, QStringList{QStringLiteral("338066520077")});
    EXPECT_EQ(feld->text(), QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(feld->checkDigit(), QStringLiteral("7"));
    EXPECT_EQ(eingabe.wagennummer, QStringLiteral("33 80 6652 007"));

    QTest::keyClicks(feld, QStringLiteral("5"));
    EXPECT_EQ(feld->text(), QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(abgeschickt.size(), 1);
}

TEST_F(ProCockpitTest, pasting_twelve_digits_with_a_wrong_last_digit_keeps_eleven_and_the_right_check_digit)
{
    VeylWagonNumberField* feld = cockpit->nummer()->nummernFeld()->feld();
    QApplication::clipboard()->setText(QStringLiteral("338066520071"));
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld->text(), QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(feld->checkDigit(), QStringLiteral("7"));
    EXPECT_EQ(abgeschickt, QStringList{QStringLiteral("338066520077")});
}

TEST_F(ProCockpitTest, the_number_box_follows_the_list_the_copy_source_and_the_edited_wagon)
{
    ProNummernBox* box = cockpit->nummer();
    EXPECT_EQ(box->titel()->text(), QStringLiteral("Wagen Nr. 1"));
    for (int n : {2, 4, 8}) {
        EXPECT_EQ(box->ziffern(n)->text(), QStringLiteral("-"));
        EXPECT_FALSE(box->ziffern(n)->isEnabled());
    }
    EXPECT_FALSE(box->quellPfeil()->isEnabled());
    EXPECT_FALSE(box->vorlage()->isEnabled());

    wagen = {wagenMit("11223333444")};
    neu();
    EXPECT_FALSE(box->quellPfeil()->isEnabled());
    EXPECT_TRUE(box->vorlage()->isEnabled());

    wagen = {wagenMit("11223333444"), wagenMit("55667777888"), wagenMit("33806652007")};
    neu();
    EXPECT_EQ(box->titel()->text(), QStringLiteral("Wagen Nr. 4"));
    EXPECT_TRUE(box->quelle()->isHidden());
    offset = 1;
    neu();
    EXPECT_FALSE(box->quelle()->isHidden());
    EXPECT_EQ(box->quelle()->text(), QStringLiteral("(Quelle: Wagen 2)"));
    EXPECT_EQ(box->ziffern(8)->text(), QStringLiteral("55 66 7777"));
    offset = 2;
    neu();
    EXPECT_EQ(box->quelle()->text(), QStringLiteral("(Quelle: Wagen 1)"));
    EXPECT_EQ(box->ziffern(4)->text(), QStringLiteral("11 22"));

    eingabe.wagennummer = QStringLiteral("33 80 6652 007");
    neu();
    EXPECT_FALSE(box->doppelt()->parentWidget()->isHidden());
    EXPECT_EQ(box->doppelt()->text(), QStringLiteral("Bereits als Wagen 3 in der Liste!"));
    editingIndex = 2;
    neu();
    EXPECT_TRUE(box->doppelt()->parentWidget()->isHidden());
    EXPECT_EQ(box->titel()->text(), QStringLiteral("Wagen Nr. 3"));

    QTest::mouseClick(box->sperre(), Qt::LeftButton);
    EXPECT_TRUE(gesperrt);
}

TEST_F(ProCockpitTest, number_fields_take_one_decimal_and_show_a_comma_and_the_type_its_casing)
{
    QLineEdit* leer = edit(*cockpit, EingabeFeld::leergewicht);
    ASSERT_TRUE(leer);
    QTest::keyClicks(leer, QStringLiteral("20.55-x"));
    EXPECT_EQ(leer->text(), QStringLiteral("20,5"));
    EXPECT_EQ(eingabe.leergewicht, QStringLiteral("20,5"));
    EXPECT_EQ(cockpit->technik()->gesamt()->text(), QStringLiteral("20.5"));

    QLineEdit* gattung = edit(*cockpit, EingabeFeld::gattung);
    QTest::keyClicks(gattung, QStringLiteral("sGNs"));
    EXPECT_EQ(gattung->text(), QStringLiteral("Sgns"));
    EXPECT_EQ(eingabe.gattung, QStringLiteral("Sgns"));
}

TEST_F(ProCockpitTest, an_overloaded_wagon_turns_the_load_red_and_names_the_limit)
{
    eingabe.leergewicht = QStringLiteral("20");
    eingabe.ladung = QStringLiteral("23");
    neu();
    EXPECT_EQ(cockpit->technik()->ladung()->toolTip(), QStringLiteral("Gewicht der Ladung in Tonnen"));
    eingabe.currentMaxLadung = 22.5;
    neu();
    EXPECT_EQ(cockpit->technik()->ladung()->toolTip(),
              QStringLiteral("ÜBERLADUNG! Ladung überschreitet die Max. Ladung (22,5 t) dieses Wagens."));
    EXPECT_TRUE(cockpit->technik()->gesamt()->styleSheet().contains(QStringLiteral("#d32f2f")));
}

TEST_F(ProCockpitTest, the_brake_section_switches_modes_cuts_the_brake_off_and_copies_the_last_wagon)
{
    ProBremsAbschnitt* bremse = cockpit->bremse();
    EXPECT_TRUE(bremse->kopieren()->isHidden());
    bremse->bremsdatenKopieren();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Kein vorheriger Wagen vorhanden!")});
    EXPECT_EQ(bremse->sichtbareFelder(), (QStringList{"Leer", "Bel.", "Umst."}));

    QTest::mouseClick(bremse->bremseAus(), Qt::LeftButton);
    EXPECT_TRUE(eingabe.isBrakeCutOff);
    EXPECT_EQ(eingabe.rid, QStringLiteral("Schad K+R1"));
    EXPECT_EQ(edit(*cockpit, EingabeFeld::bemerkung)->text(), QStringLiteral("Schad K+R1"));
    QTest::mouseClick(bremse->bremseAus(), Qt::LeftButton);
    EXPECT_EQ(eingabe.rid, QString());

    wagen = {jsonMap("{'isThreeStageManual': true, 'Bremsgewicht (leer)': 21.6, 'Bremsgewicht (beladen)': 40, "
                     "'Bremsgewicht (voll)': 58, 'Umstellgewicht1': 30, 'Umstellgewicht2': 0}")};
    neu();
    EXPECT_FALSE(bremse->kopieren()->isHidden());
    QTest::mouseClick(bremse->kopieren(), Qt::LeftButton);
    EXPECT_TRUE(bremse->schalter(QStringLiteral("Man."))->gewaehlt());
    EXPECT_TRUE(bremse->schalter(QStringLiteral("3-St"))->gewaehlt());
    EXPECT_EQ(bremse->sichtbareFelder(), (QStringList{"Leer", "Teil", "Voll", "Umst. 1", "Umst. 2"}));
    EXPECT_EQ(edit(*cockpit, EingabeFeld::bremsLeer)->text(), QStringLiteral("22"));
    EXPECT_EQ(edit(*cockpit, EingabeFeld::umstell2)->text(), QString());

    eingabe.currentSteuerventile = QStringLiteral("3");
    neu();
    EXPECT_EQ(bremse->ventile()->currentText(), QStringLiteral("1"));
    QTest::mouseClick(bremse->leeren(), Qt::LeftButton);
    EXPECT_TRUE(bremse->schalter(QStringLiteral("3-St"))->gewaehlt());
    EXPECT_EQ(eingabe.currentSteuerventile, QStringLiteral("3"));
    EXPECT_EQ(eingabe.man3Leer, QString());

    QTest::mouseClick(bremse->schalter(QStringLiteral("Auto")), Qt::LeftButton);
    EXPECT_EQ(bremse->sichtbareFelder(), QStringList{"Max."});
    EXPECT_FALSE(bremse->schalter(QStringLiteral("2-St"))->isVisibleTo(bremse));
}

TEST_F(ProCockpitTest, a_four_digit_revision_opens_the_picker_on_the_first_of_january)
{
    eingabe.revision = QStringLiteral("2028");
    eingabe.extrasOffen = true;
    neu();
    gewaehlt = QDate(2028, 3, 1);
    QTest::mouseClick(cockpit->extras()->revision()->edit(), Qt::LeftButton);
    EXPECT_EQ(pickerStart, QDate(2028, 1, 1));
    EXPECT_EQ(eingabe.revision, QStringLiteral("01.03.2028"));
    EXPECT_EQ(entwuerfe, 1);

    gewaehlt.reset();
    QTest::mouseClick(cockpit->extras()->revision()->edit(), Qt::LeftButton);
    EXPECT_EQ(eingabe.revision, QStringLiteral("01.03.2028"));
    EXPECT_EQ(entwuerfe, 1);
}

TEST_F(ProCockpitTest, the_save_button_and_the_preview_tile_follow_the_entry)
{
    ProExtrasAbschnitt* extras = cockpit->extras();
    EXPECT_TRUE(extras->speichernKnopf()->styleSheet().contains(QStringLiteral("#ff9800")));
    eingabe.wagennummer = QStringLiteral("33 80 6652 007");
    eingabe.gattung = QStringLiteral("Sgns");
    eingabe.luep = QStringLiteral("19,7");
    eingabe.leergewicht = QStringLiteral("20");
    eingabe.ladung = QStringLiteral("0");
    eingabe.man2Leer = QStringLiteral("22");
    eingabe.man2Bel = QStringLiteral("58");
    eingabe.man2Umst = QStringLiteral("34");
    neu();
    EXPECT_TRUE(extras->speichernKnopf()->styleSheet().contains(QStringLiteral("#2e7d32")));

    EXPECT_TRUE(extras->modusKachel()->text().endsWith(QStringLiteral("AUTOMATISCH")));
    QTest::mouseClick(extras->modusKachel(), Qt::LeftButton);
    EXPECT_FALSE(automatisch);
    EXPECT_TRUE(extras->modusKachel()->text().endsWith(QStringLiteral("MANUELL")));

    QTest::mouseClick(extras->pfeil(), Qt::LeftButton);
    EXPECT_TRUE(eingabe.extrasOffen);
}

TEST_F(ProCockpitTest, pictures_of_the_cockpit_in_both_themes)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        wagen = {jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Gattung': 'Sgns', 'Achsen': 4, "
                         "'Fstb.': 'H', 'Max Ladung': 58.5, 'Datum Revision': '01.06.2027'}")};
        vorschlaege = {{QStringLiteral("Gattung"), QStringLiteral("Sgns")},
                       {QStringLiteral("LüP"), QStringLiteral("19,7")},
                       {QStringLiteral("Bremsgewicht (leer)"), QStringLiteral("22")}};
        eingabe.wagennummer = QStringLiteral("33 80 6652 007");
        eingabe.gattung = QStringLiteral("Sgns");
        eingabe.leergewicht = QStringLiteral("20,5");
        eingabe.ladung = QStringLiteral("61");
        eingabe.currentMaxLadung = 58.5;
        eingabe.isThreeStageMode = true;
        eingabe.man3Leer = QStringLiteral("22");
        eingabe.extrasOffen = true;
        eingabe.halter = QStringLiteral("GATX");
        eingabe.revision = QStringLiteral("06.2027");
        ProCockpitUmgebung u = cockpit->umgebung();
        cockpit = std::make_unique<ProCockpit>(u);
        cockpit->resize(1400, 290);
        cockpit->aktualisieren();
        EXPECT_TRUE(bildschirm::speichern(*cockpit, QStringLiteral("pro_cockpit"), dunkel));
        EXPECT_TRUE(bildschirm::speichern(*cockpit->bremse(), QStringLiteral("pro_bremse"), dunkel));
        EXPECT_TRUE(bildschirm::speichern(*cockpit->nummer(), QStringLiteral("pro_nummernbox"), dunkel));
    }
    bildschirm::themeSetzen(false);
}
