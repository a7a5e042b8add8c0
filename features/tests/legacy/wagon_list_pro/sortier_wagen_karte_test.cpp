// The sorting card: what it shows of a wagon, its position field, marking
// by long press and the damage mark; a picture of marked and wrong cards.
#include "legacy/wagon_list_pro/sortier_wagen_karte.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include "value/veyl_value.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

VeylMap beispielWagen()
{
    return VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("31 80 4956 123-2")},
                   {QStringLiteral("Gattung"), QStringLiteral("Sgns")},
                   {QStringLiteral("LüP"), 19.74},
                   {QStringLiteral("Leergewicht"), 22.0},
                   {QStringLiteral("Gewicht Ladung"), 0.0},
                   {QStringLiteral("Bremsgewicht (berechnet)"), 40.0}};
}

TEST(SortierKartenDatenTest, number_axles_and_facts)
{
    VeylMap w = beispielWagen();
    w.remove(QStringLiteral("Wagennummer"));
    SortierKartenDaten d = SortierKartenDaten::aus(w, 2, QString(), QString());
    EXPECT_EQ(d.nummer, QStringLiteral("Wagen 3"));
    EXPECT_EQ(d.fakten, (QStringList{QStringLiteral("Achsen: 4"), QStringLiteral("LüP: 19,7 m"),
                                     QStringLiteral("Leer: 22,0"), QStringLiteral("Last: "),
                                     QStringLiteral("Ges: 22,0 t"), QStringLiteral("Br: 40,0")}))
        << "no route item without any station";
    w.insert(QStringLiteral("Achsen"), QStringLiteral("6"));
    w.insert(QStringLiteral("Bremssohle"), QStringLiteral("LL"));
    d = SortierKartenDaten::aus(w, 0, QStringLiteral("Mannheim"), QStringLiteral("Basel"));
    EXPECT_EQ(d.fakten.first(), QStringLiteral("Achsen: 6"));
    EXPECT_TRUE(d.fakten.contains(QStringLiteral("S: LL")));
    EXPECT_EQ(d.fakten.last(), QStringLiteral("Mannheim ➝ Basel")) << "the header's destination";
}

TEST(SortierKartenDatenTest, destination_and_marks)
{
    VeylMap w = beispielWagen();
    w.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("RB"));
    EXPECT_EQ(SortierKartenDaten::aus(w, 0, QString(), QStringLiteral("Basel")).fakten.last(), QStringLiteral(" ➝ RB"));
    w.insert(QStringLiteral("Bestimmungsbahnhof"), QStringLiteral("Basel Bad Rbf"));
    EXPECT_EQ(SortierKartenDaten::aus(w, 0, QStringLiteral("MA"), QString()).fakten.last(),
              QStringLiteral("MA ➝ Basel Bad Rbf"));
    w.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203 Benzin"));
    w.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
    const SortierKartenDaten d = SortierKartenDaten::aus(w, 0, QString(), QString());
    EXPECT_EQ(d.gefahrgut, QStringLiteral("1203 Benzin"));
    EXPECT_EQ(d.schaden, QStringLiteral("6.1"));
}

struct Liste {
    QList<WagenSatz> wagen{std::make_shared<VeylMap>(beispielWagen()), std::make_shared<VeylMap>(beispielWagen()),
                           std::make_shared<VeylMap>(beispielWagen())};
    WagenSortierung sortierung{wagen};
    Liste() { sortierung.umschalten(true); }
};

TEST(SortierWagenKarteTest, long_press_marks_and_a_second_lifts_the_mark)
{
    bildschirm::themeSetzen(false);
    Liste l;
    int aenderungen = 0;
    SortierWagenKarte erste(l.wagen[0], 0, l.sortierung, false, [&] { ++aenderungen; }, QString(), QString());
    SortierWagenKarte zweite(l.wagen[1], 1, l.sortierung, false, [&] { ++aenderungen; }, QString(), QString());
    erste.resize(400, 80);
    erste.show();
    zweite.resize(400, 80);
    zweite.show();
    const auto langDruecken = [&](QWidget& karte) {
        const int vorher = aenderungen;
        QTest::mousePress(&karte, Qt::LeftButton, {}, QPoint(200, 4));
        EXPECT_TRUE(::veyl::testing::waitUntil([&] { return aenderungen > vorher; }));
        QTest::mouseRelease(&karte, Qt::LeftButton, {}, QPoint(200, 4));
    };
    langDruecken(erste);
    EXPECT_EQ(l.sortierung.markiert(), l.wagen[0]);
    langDruecken(zweite);
    EXPECT_EQ(l.sortierung.markiert(), l.wagen[1]) << "the mark moves";
    langDruecken(zweite);
    EXPECT_EQ(l.sortierung.markiert(), nullptr) << "a second press lifts it";
    EXPECT_EQ(aenderungen, 3);

    QTest::mouseClick(&erste, Qt::LeftButton, {}, QPoint(200, 4));
    EXPECT_EQ(aenderungen, 3) << "a tap does nothing";
}

TEST(SortierWagenKarteTest, position_field_takes_three_digits_only)
{
    bildschirm::themeSetzen(false);
    Liste l;
    int aenderungen = 0;
    SortierWagenKarte karte(l.wagen[2], 2, l.sortierung, false, [&] { ++aenderungen; }, QString(), QString());
    karte.resize(400, 80);
    karte.show();
    auto* feld = karte.findChild<SortierPositionsFeld*>();
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->text(), QStringLiteral("3"));
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("1x2"));
    EXPECT_EQ(feld->text(), QStringLiteral("12"));
    QTest::keyClicks(feld, QStringLiteral("34"));
    EXPECT_EQ(feld->text(), QStringLiteral("123")) << "a fourth digit has no effect";
    EXPECT_EQ(l.sortierung.positionen()[2]->text(), QStringLiteral("123"));
    EXPECT_GE(aenderungen, 3);
    EXPECT_EQ(l.sortierung.falschePositionen(), QSet<int>{2});
}

TEST(SortierWagenKarteTest, field_only_while_the_sorting_has_one_and_damage_mark_taps)
{
    bildschirm::themeSetzen(false);
    Liste l;
    VeylMap mitSchaden = beispielWagen();
    mitSchaden.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
    auto satz = std::make_shared<VeylMap>(mitSchaden);
    int schaden = 0;
    SortierWagenKarte karte(satz, 5, l.sortierung, false, [] {}, QString(), QString(), [&] { ++schaden; });
    karte.resize(400, 90);
    karte.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(karte.findChild<SortierPositionsFeld*>(), nullptr) << "index beyond the fields";
    QWidget* marke = karte.findChild<QWidget*>(QStringLiteral("schadenMarke"));
    ASSERT_NE(marke, nullptr);
    QTest::mouseClick(marke, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(schaden, 1);
}

TEST(SortierWagenKarteTest, pictures)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        Liste l;
        l.wagen[1]->insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203 Benzin, Gef 3"));
        l.wagen[1]->insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1, 7.2"));
        l.wagen[2]->insert(QStringLiteral("Gewicht Ladung"), 45.5);
        l.wagen[2]->insert(QStringLiteral("Bremssohle"), QStringLiteral("K"));
        l.sortierung.markieren(l.wagen[1]);
        l.sortierung.positionen()[0]->setText(QStringLiteral("2"));
        const QSet<int> falsch = l.sortierung.falschePositionen();
        QWidget seite;
        auto* spalte = new QVBoxLayout(&seite);
        for (int i = 0; i < l.wagen.size(); ++i)
            spalte->addWidget(new SortierWagenKarte(l.wagen[i], i, l.sortierung, falsch.contains(i), [] {},
                                                    QStringLiteral("Mannheim Rbf"), QStringLiteral("Basel")));
        seite.resize(520, seite.sizeHint().height());
        EXPECT_TRUE(bildschirm::speichern(seite, QStringLiteral("sortierkarten"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
