#include "legacy/wagon_list_pro/pro_wagen_speichern.h"

#include "components/veyl_snack_bar.h"

#include "run_task.h"
#include "wagon_list_test_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;
using veyl::testing::runTask;

namespace {

QCoro::Task<bool> antwort(bool ja)
{
    co_return ja;
}

// The page around a save: its state and a record of what the save asked and did.
class ProWagenSpeichernTest : public ::testing::Test {
protected:
    ProWagenSpeichernTest()
    {
        eingabe.wagennummer = QStringLiteral("33 80 6652 007");
        eingabe.gattung = QStringLiteral("Sgns");
        eingabe.luep = QStringLiteral("19,7");
        eingabe.leergewicht = QStringLiteral("20");
        eingabe.ladung = QStringLiteral("30");
        eingabe.feststellbremse = QStringLiteral("35");
        eingabe.man2Leer = QStringLiteral("22");
        eingabe.man2Bel = QStringLiteral("58");
        eingabe.man2Umst = QStringLiteral("34");
    }

    bool speichern()
    {
        SpeichernSeite seite;
        seite.angezeigt = [this] { return angezeigt; };
        seite.fehlendesFeld = [this](const Eingabefehler& f) { schritte.append(QStringLiteral("Feld ") + f.feld); };
        seite.eingabefehler = [this](QList<Eingabefehler> f) {
            schritte.append(QStringLiteral("Dialog ") + QString::number(f.size()));
            return antwort(trotzdem);
        };
        seite.frage = [this](QString titel, QString text, QString, bool) {
            schritte.append(titel);
            fragen.append(text);
            return antwort(ja);
        };
        seite.meldung = [this](const VeylSnackBarMessage& m) { schritte.append(m.text); };
        seite.neuBauen = [] {};
        seite.wagenAngehaengt = [this](std::optional<double> luep, QString elf, QString gattung) {
            schritte.append(QStringLiteral("Wächter %1 %2 %3").arg(luep.value_or(-1)).arg(elf, gattung));
        };
        seite.zurueckschreiben = [this](VeylMap) { schritte.append(QStringLiteral("Stammdaten")); };
        seite.eingabeZuruecksetzen = [this] {
            schritte.append(QStringLiteral("Reset"));
            editingIndex.reset();
        };
        seite.entwurfSpeichern = [this] { schritte.append(QStringLiteral("Entwurf")); };
        seite.listePruefen = [this] { schritte.append(QStringLiteral("Prüfen")); };
        seite.warnungenZeigen = [this](VeylMap, QStringList w) { warnungen = w; };
        seite.heute = [] { return QDate(2026, 3, 20); };
        return runTask(speichereWagen({&eingabe, &wagen, &editingIndex, &doppeltBestaetigt}, seite));
    }

    ProEingabe eingabe;
    QList<VeylMap> wagen;
    std::optional<int> editingIndex;
    std::optional<QString> doppeltBestaetigt;
    bool angezeigt = true;
    bool trotzdem = false;
    bool ja = false;
    QStringList schritte;
    QStringList fragen;
    QStringList warnungen;
};

} // namespace

TEST_F(ProWagenSpeichernTest, a_new_wagon_is_appended_and_the_steps_after_it_run_in_order)
{
    eingabe.currentDatumRevision = QStringLiteral("30.03.2026");
    EXPECT_TRUE(speichern());
    ASSERT_EQ(wagen.size(), 1);
    EXPECT_EQ(wagen[0].value(u"Wagennummer").toText(), QStringLiteral("33 80 6652 007-7"));
    EXPECT_DOUBLE_EQ(wagen[0].value(u"Bremsgewicht (berechnet)").toDouble(), 58);
    EXPECT_EQ(schritte, (QStringList{QStringLiteral("Wächter 19.7 33806652007 Sgns"), QStringLiteral("Stammdaten"),
                                     QStringLiteral("Reset"), QStringLiteral("Entwurf"), QStringLiteral("Prüfen")}));
    EXPECT_EQ(warnungen, QStringList{QStringLiteral("⚠️ Revision läuft in 10 Tagen ab.")});
}

TEST_F(ProWagenSpeichernTest, ten_digits_give_the_short_message_and_save_nothing)
{
    eingabe.wagennummer = QStringLiteral("33 80 6652 00");
    EXPECT_FALSE(speichern());
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Feld Wagennummer")});
    EXPECT_TRUE(wagen.isEmpty());
}

TEST_F(ProWagenSpeichernTest, a_short_type_is_asked_and_may_be_saved_anyway)
{
    eingabe.gattung = QStringLiteral("S");
    EXPECT_FALSE(speichern());
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Dialog 1")});
    EXPECT_TRUE(wagen.isEmpty());

    schritte.clear();
    trotzdem = true;
    EXPECT_TRUE(speichern());
    ASSERT_EQ(wagen.size(), 1);
    EXPECT_EQ(wagen[0].value(u"Gattung").toText(), QStringLiteral("S"));
}

TEST_F(ProWagenSpeichernTest, a_page_closed_while_the_findings_dialog_was_open_saves_nothing)
{
    eingabe.gattung = QStringLiteral("S");
    trotzdem = true;
    angezeigt = false;
    EXPECT_FALSE(speichern());
    EXPECT_TRUE(wagen.isEmpty());
}

TEST_F(ProWagenSpeichernTest, a_duplicate_is_asked_unless_a_scan_confirmed_it_once)
{
    wagen = {jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111'}"), jsonMap("{'Wagennummer_RAW_11_DIGIT': '2'}"),
             jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")};
    const ProEingabe vorher = eingabe;
    EXPECT_FALSE(speichern());
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Doppelte Wagennummer")});
    EXPECT_TRUE(fragen.first().contains(QStringLiteral("steht bereits als Wagen 3 in der Liste")));
    EXPECT_EQ(wagen.size(), 3);
    EXPECT_EQ(eingabe, vorher);

    schritte.clear();
    doppeltBestaetigt = QStringLiteral("33806652007");
    EXPECT_TRUE(speichern());
    EXPECT_FALSE(schritte.contains(QStringLiteral("Doppelte Wagennummer")));
    EXPECT_EQ(wagen.size(), 4);
    EXPECT_EQ(doppeltBestaetigt, std::nullopt);
}

TEST_F(ProWagenSpeichernTest, an_overload_is_asked_only_with_a_known_maximum)
{
    eingabe.maxLadung = QStringLiteral("25");
    EXPECT_FALSE(speichern());
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Überladung")});
    EXPECT_EQ(fragen.first(), QStringLiteral("Die Ladung (30,0 t) überschreitet die Max. Ladung dieses Wagens (25,0 t)."
                                             "\n\nTrotzdem speichern?"));
    ja = true;
    EXPECT_TRUE(speichern());
    EXPECT_DOUBLE_EQ(wagen[0].value(u"Max Ladung").toDouble(), 25);

    schritte.clear();
    eingabe.wagennummer = QStringLiteral("21 80 4500 417");
    eingabe.maxLadung.clear();
    eingabe.currentMaxLadung = 0;
    ja = false;
    EXPECT_TRUE(speichern());
    EXPECT_FALSE(schritte.contains(QStringLiteral("Überladung")));
}

TEST_F(ProWagenSpeichernTest, editing_the_second_wagon_replaces_it_and_keeps_its_own_brake_position)
{
    wagen = {jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111'}"),
             jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'individuelleBremsstellung': 'G', 'Gattung': 'Alt'}"),
             jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222'}")};
    editingIndex = 1;
    EXPECT_TRUE(speichern());
    ASSERT_EQ(wagen.size(), 3);
    EXPECT_EQ(wagen[1].value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_EQ(wagen[1].value(u"individuelleBremsstellung").toText(), QStringLiteral("G"));
    EXPECT_EQ(schritte.first(), QStringLiteral("Wagen aktualisiert!"));
    EXPECT_FALSE(schritte.filter(QStringLiteral("Wächter")).size());
    EXPECT_EQ(editingIndex, std::nullopt);
}
