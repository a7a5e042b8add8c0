// The wagon lists' two reference tables: the braked-weight deductions with
// the rows and percentages that apply to a train, and the line categories
// with the train's category marked; both dialogs offscreen, with pictures.
#include "legacy/wagon_list_pro/bremsgewicht_abzuege_tabelle.h"
#include "legacy/wagon_list_pro/referenz_dialog.h"
#include "legacy/wagon_list_pro/streckenklassen_tabelle.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;

const QString kMinus = QStringLiteral("\u2212 ");

QStringList markierte(const QList<AbzugZeile>& zeilen)
{
    QStringList result;
    for (const AbzugZeile& z : zeilen)
        if (z.trifft)
            result << z.bereich;
    return result;
}

// --- deductions ---------------------------------------------------------------

TEST(AbzuegeTabelleTest, the_timetable_text_decides_g_or_p)
{
    EXPECT_EQ(AbzuegeTabelle::fuer(QStringLiteral("g"), 0, 0).fahrplan, FahrplanBremsstellung::g);
    EXPECT_EQ(AbzuegeTabelle::fuer(QStringLiteral("  Gx"), 0, 0).fahrplan, FahrplanBremsstellung::g);
    EXPECT_EQ(AbzuegeTabelle::fuer(QString(), 0, 0).fahrplan, FahrplanBremsstellung::p);
    EXPECT_EQ(AbzuegeTabelle::fuer(std::nullopt, 0, 0).fahrplan, FahrplanBremsstellung::p);
}

TEST(AbzuegeTabelleTest, number_and_percent_texts)
{
    EXPECT_EQ(AbzuegeTabelle::meter(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(AbzuegeTabelle::meter(600), QStringLiteral("600,0"));
    EXPECT_EQ(AbzuegeTabelle::prozent(1), QStringLiteral("ohne Abzug"));
    EXPECT_EQ(AbzuegeTabelle::prozent(0.81), kMinus + QStringLiteral("19 %"));
    EXPECT_EQ(AbzuegeTabelle::prozent(0.7125), kMinus + QStringLiteral("29 %")) << "28.75 rounds away from zero";
    EXPECT_EQ(AbzuegeTabelle::prozent(0.95), kMinus + QStringLiteral("5 %"));
}

TEST(AbzuegeTabelleTest, exactly_700_m_in_g_is_the_lower_row_and_without_deduction)
{
    const AbzuegeTabelle t = AbzuegeTabelle::fuer(QStringLiteral("G"), 900, 700);
    EXPECT_EQ(markierte(t.laengenG), QStringList{QStringLiteral("bis 700 m")});
    EXPECT_EQ(t.zugZeilen.value(1), QStringLiteral("Fahrzeuge in G: ohne Abzug"));
    EXPECT_TRUE(t.blockGHervorgehoben());
    EXPECT_FALSE(t.blockPHervorgehoben());
    EXPECT_TRUE(markierte(t.laengenP).isEmpty()) << "the P block's length rows only mark in a P timetable";
    EXPECT_EQ(markierte(t.gewichte), QStringList{QStringLiteral("über 800 Tonnen bis 1200 Tonnen (t)")})
        << "weight rows mark whatever the timetable";
}

TEST(AbzuegeTabelleTest, just_above_700_m_in_p_takes_19_and_29_percent)
{
    const AbzuegeTabelle t = AbzuegeTabelle::fuer(QStringLiteral("P"), 500, 700.1);
    EXPECT_EQ(markierte(t.laengenP), QStringList{QStringLiteral("über 700 m bis 815 m")});
    EXPECT_EQ(t.zugZeilen.value(0), QStringLiteral("Dieser Zug: 700,1 m, 500,0 t, Fahrplan P"));
    EXPECT_EQ(t.zugZeilen.value(1), QStringLiteral("Fahrzeuge in P: ") + kMinus + QStringLiteral("19 % · Fahrzeuge in G: ")
                                        + kMinus + QStringLiteral("29 %"));
    EXPECT_EQ(t.zugZeilen.size(), 2);
}

TEST(AbzuegeTabelleTest, exactly_500_m_and_700_t_in_p)
{
    const AbzuegeTabelle t = AbzuegeTabelle::fuer(QStringLiteral("P"), 700, 500);
    EXPECT_TRUE(markierte(t.laengenP).isEmpty());
    EXPECT_EQ(markierte(t.gewichte), QStringList{QStringLiteral("bis 800 Tonnen (t)")});
    EXPECT_EQ(t.zugZeilen.value(1), QStringLiteral("Fahrzeuge in P: ohne Abzug · Fahrzeuge in G: ") + kMinus
                                        + QStringLiteral("25 %"));
}

TEST(AbzuegeTabelleTest, weight_bounds)
{
    const AbzuegeTabelle genau1200 = AbzuegeTabelle::fuer(QStringLiteral("P"), 1200, 400);
    EXPECT_EQ(markierte(genau1200.gewichte), QStringList{QStringLiteral("über 800 Tonnen bis 1200 Tonnen (t)")});
    EXPECT_TRUE(markierte(genau1200.laengenP).isEmpty()) << "any length is marked only above 1200 t";
    EXPECT_FALSE(genau1200.zugZeilen.value(1).contains(QStringLiteral("erste fünf")));

    const AbzuegeTabelle schwer = AbzuegeTabelle::fuer(QStringLiteral("P"), 1200.5, 400);
    EXPECT_EQ(markierte(schwer.laengenP), QStringList{QStringLiteral("Beliebige Länge")});
    EXPECT_TRUE(schwer.zugZeilen.value(1).endsWith(QStringLiteral(" (erste fünf Fahrzeuge)")));

    EXPECT_TRUE(markierte(AbzuegeTabelle::fuer(QStringLiteral("P"), 4000.5, 400).gewichte).isEmpty());
    EXPECT_EQ(markierte(AbzuegeTabelle::fuer(QStringLiteral("P"), 4000, 400).gewichte),
              QStringList{QStringLiteral("2501 Tonnen bis 4000 Tonnen (t)")});
}

TEST(AbzuegeTabelleTest, beyond_815_m_warns_and_keeps_the_last_row)
{
    const AbzuegeTabelle p = AbzuegeTabelle::fuer(QStringLiteral("P"), 1000, 820);
    EXPECT_EQ(p.zugZeilen.value(2),
              QStringLiteral("Achtung: Über 815 m endet die Tabelle. Gerechnet wird mit der letzten Stufe."));
    EXPECT_EQ(markierte(p.laengenP), QStringList{QStringLiteral("über 700 m bis 815 m")});
    const AbzuegeTabelle g = AbzuegeTabelle::fuer(QStringLiteral("G"), 1000, 820);
    EXPECT_EQ(markierte(g.laengenG), (QStringList{QStringLiteral("über 700 m bis 815 m"), QStringLiteral("über 700 m")}));
    EXPECT_EQ(g.zugZeilen.value(1), QStringLiteral("Fahrzeuge in G: ") + kMinus + QStringLiteral("5 %"));
}

// --- line categories -----------------------------------------------------------

TEST(StreckenklassenTest, number_formats)
{
    EXPECT_EQ(StreckenklassenTabelle::radsatzlast(16), QStringLiteral("16 t"));
    EXPECT_EQ(StreckenklassenTabelle::radsatzlast(22.5), QStringLiteral("22,5 t"));
    EXPECT_EQ(StreckenklassenTabelle::meterlast(5), QStringLiteral("5,0 t/m"));
    EXPECT_EQ(StreckenklassenTabelle::meterlast(8.8), QStringLiteral("8,8 t/m"));
}

TEST(StreckenklassenTest, eleven_rows_with_group_lines_above_b1_c2_d2_e4)
{
    const StreckenklassenTabelle t = StreckenklassenTabelle::fuer(QString());
    ASSERT_EQ(t.zeilen.size(), 11);
    QStringList namen;
    QStringList gruppen;
    for (const StreckenklassenZeile& z : t.zeilen) {
        namen << z.kategorie.name;
        if (z.neueGruppe)
            gruppen << z.kategorie.name;
        EXPECT_FALSE(z.markiert);
    }
    EXPECT_EQ(namen.join(u' '), QStringLiteral("A B1 B2 C2 C3 C4 D2 D3 D4 E4 E5"));
    EXPECT_EQ(gruppen, (QStringList{QStringLiteral("B1"), QStringLiteral("C2"), QStringLiteral("D2"),
                                    QStringLiteral("E4")}));
    EXPECT_FALSE(t.legende) << "an empty category has no legend";
}

TEST(StreckenklassenTest, marking_and_legend)
{
    auto markiert = [](const StreckenklassenTabelle& t) {
        QStringList result;
        for (const StreckenklassenZeile& z : t.zeilen)
            if (z.markiert)
                result << z.kategorie.name;
        return result;
    };
    const StreckenklassenTabelle d4 = StreckenklassenTabelle::fuer(QStringLiteral(" d4 "));
    EXPECT_EQ(markiert(d4), QStringList{QStringLiteral("D4")});
    EXPECT_EQ(d4.legende, QStringLiteral("Erforderliche Klasse dieses Zuges: D4"));

    const StreckenklassenTabelle ueber = StreckenklassenTabelle::fuer(QStringLiteral("> E5"));
    EXPECT_TRUE(markiert(ueber).isEmpty());
    EXPECT_EQ(ueber.legende, QStringLiteral("Dieser Zug übersteigt selbst E5."));

    const StreckenklassenTabelle fremd = StreckenklassenTabelle::fuer(QStringLiteral("F9"));
    EXPECT_TRUE(markiert(fremd).isEmpty());
    EXPECT_EQ(fremd.legende, QStringLiteral("Erforderliche Klasse dieses Zuges: F9"));

    EXPECT_EQ(markiert(StreckenklassenTabelle::fuer(QStringLiteral("A"))), QStringList{QStringLiteral("A")});
}

// --- the dialogs ----------------------------------------------------------------

QStringList labelTexte(const QWidget* wurzel, const QString& name)
{
    QStringList result;
    for (const QLabel* label : wurzel->findChildren<QLabel*>(name))
        result << label->text();
    return result;
}

TEST(ReferenzDialogTest, deductions_dialog_shows_the_train_and_marks_its_rows)
{
    std::unique_ptr<ReferenzDialog> dialog(
        bremsgewichtAbzuegeDialog(AbzuegeTabelle::fuer(QStringLiteral("P"), 1300, 700.1), nullptr));
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("titel")), QStringList{QStringLiteral("Berechnung des Bremsgewichtes")});
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("zug1")),
              QStringList{QStringLiteral("Dieser Zug: 700,1 m, 1300,0 t, Fahrplan P")});
    QStringList marked;
    for (const QFrame* zeile : dialog->findChildren<QFrame*>(QStringLiteral("trifft")))
        marked << zeile->findChild<QLabel*>(QStringLiteral("bereich"))->text();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("Beliebige Länge"), QStringLiteral("über 700 m bis 815 m"),
                                   QStringLiteral("über 1200 Tonnen bis 1600 Tonnen (t)")}));
    EXPECT_TRUE(dialog->findChild<QFrame*>(QStringLiteral("blockP"))->property("hervorgehoben").toBool());
    EXPECT_FALSE(dialog->findChild<QFrame*>(QStringLiteral("blockG"))->property("hervorgehoben").toBool());
}

TEST(ReferenzDialogTest, line_category_dialog_marks_the_row_and_shows_the_legend)
{
    std::unique_ptr<ReferenzDialog> dialog(streckenklassenDialog(StreckenklassenTabelle::fuer(QStringLiteral("d4 ")), nullptr));
    const QFrame* d4 = dialog->findChild<QFrame*>(QStringLiteral("zeile_D4"));
    ASSERT_TRUE(d4);
    EXPECT_TRUE(d4->property("markiert").toBool());
    EXPECT_EQ(d4->findChild<QLabel*>(QStringLiteral("radsatzlast"))->text(), QStringLiteral("22,5 t"));
    EXPECT_EQ(d4->findChild<QLabel*>(QStringLiteral("meterlast"))->text(), QStringLiteral("8,0 t/m"));
    EXPECT_EQ(dialog->findChild<QFrame*>(QStringLiteral("zeile_C2"))->findChild<QLabel*>(QStringLiteral("radsatzlast"))->text(),
              QStringLiteral("20 t"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("legendeText"))->accessibleName(),
              QStringLiteral("Erforderliche Klasse dieses Zuges: D4"));

    std::unique_ptr<ReferenzDialog> leer(streckenklassenDialog(StreckenklassenTabelle::fuer(QString()), nullptr));
    EXPECT_FALSE(leer->findChild<QWidget*>(QStringLiteral("legende")));
}

TEST(ReferenzDialogTest, the_show_functions_complete_when_closed_by_either_button)
{
    QWidget screen;
    screen.show();
    for (const char* knopf : {"verstanden", "schliessen"}) {
        QTimer::singleShot(0, [knopf] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<ReferenzDialog*>(w); d && d->isVisible())
                    d->findChild<QAbstractButton*>(QString::fromLatin1(knopf))->click();
            }
        });
        runTask(showStreckenklassenTabelle(&screen, QStringLiteral("C3")));
        QTimer::singleShot(0, [knopf] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<ReferenzDialog*>(w); d && d->isVisible())
                    d->findChild<QAbstractButton*>(QString::fromLatin1(knopf))->click();
        });
        runTask(showBremsgewichtAbzuegeTabelle(&screen, QStringLiteral("G"), 900, 820));
    }
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ReferenzDialog*>(w) && w->isVisible());
}

TEST(ReferenzDialogTest, pictures_in_the_light_and_the_dark_theme)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        std::unique_ptr<ReferenzDialog> abzuege(
            bremsgewichtAbzuegeDialog(AbzuegeTabelle::fuer(QStringLiteral("P"), 1300, 820), nullptr));
        abzuege->setMaximumSize(680, 1500);
        abzuege->resize(680, 1500);
        EXPECT_TRUE(bildschirm::speichern(*abzuege, QStringLiteral("bremsgewicht_abzuege"), dunkel));
        std::unique_ptr<ReferenzDialog> klassen(
            streckenklassenDialog(StreckenklassenTabelle::fuer(QStringLiteral("D4")), nullptr));
        klassen->setMaximumSize(620, 1200);
        klassen->resize(620, 1200);
        EXPECT_TRUE(bildschirm::speichern(*klassen, QStringLiteral("streckenklassen"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
