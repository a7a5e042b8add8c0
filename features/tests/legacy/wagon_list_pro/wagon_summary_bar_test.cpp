// The totals bar of a wagon list: the figures and the deduction note as a
// pure function, then the bar folded and unfolded at both widths, its tap
// and its help buttons, with pictures.
#include "legacy/wagon_list_pro/wagon_summary_bar.h"

#include "bildschirm_test_support.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_colors.h"
#include "value/veyl_value.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

VeylMap wagen(double leer, double ladung, double laenge, double brems, VeylValue ventile = 1)
{
    return VeylMap{{QStringLiteral("Leergewicht"), leer},
                   {QStringLiteral("Gewicht Ladung"), ladung},
                   {QStringLiteral("LüP"), laenge},
                   {QStringLiteral("Bremsgewicht (berechnet)"), brems},
                   {QStringLiteral("Achsen"), 4},
                   {QStringLiteral("Steuerventile"), std::move(ventile)}};
}

// n equal wagons making up the given weight and length.
QList<VeylMap> zug(int n, double gewicht, double laenge, double bremsJeWagen = 50)
{
    QList<VeylMap> liste;
    for (int i = 0; i < n; ++i)
        liste << wagen(gewicht / n, 0, laenge / n, bremsJeWagen);
    return liste;
}

struct HinweisFall {
    const char* name;
    QList<VeylMap> wagen;
    const char* stellung;
    QString hinweis;
    bool warnt;
};

class WagonSummaryHinweisTest : public ::testing::TestWithParam<HinweisFall> {};

TEST_P(WagonSummaryHinweisTest, note_of_the_deduction)
{
    const WagonSummary s = WagonSummary::aus(GetParam().wagen, QString::fromUtf8(GetParam().stellung));
    EXPECT_EQ(s.hinweis, GetParam().hinweis);
    EXPECT_EQ(s.hinweisWarnt, GetParam().warnt);
}

QList<VeylMap> schwererZug()
{
    // 1500 t, 650 m; the first three wagons hold two brakes each.
    return {wagen(375, 0, 162.5, 50, 2), wagen(375, 0, 162.5, 50, 2), wagen(375, 0, 162.5, 50, 2),
            wagen(375, 0, 162.5, 50, 1)};
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WagonSummaryHinweisTest,
    ::testing::Values(
        HinweisFall{"p_up_to_500_m_and_1200_t_all_in_p", zug(10, 1200, 500), "P",
                    QStringLiteral("≤ 1200 t: alles in P (-0%)"), false},
        HinweisFall{"g_up_to_700_m_no_deduction", zug(10, 900, 700), "G", QStringLiteral("Fahrplan G: kein Abzug"),
                    false},
        HinweisFall{"g_at_720_m_five_percent", zug(12, 900, 720), "G",
                    QStringLiteral("Fahrplan G: -5% (Länge > 700 m)"), false},
        HinweisFall{"heavy_p_train_leading_brakes_in_g", schwererZug(), "P",
                    QStringLiteral("> 1200 t: erste 5 Bremsen in G (3 Wagen, -25%), Rest P (-10%)"), false},
        HinweisFall{"p_at_650_m_ten_percent", zug(10, 1000, 650), "P", QStringLiteral("≤ 1200 t: alles in P (-10%)"),
                    false},
        HinweisFall{"above_815_m_not_covered", zug(20, 1000, 816), "P",
                    QStringLiteral("≤ 1200 t: alles in P (-19%) · über 815 m: Abzug nicht belegt, prüfen"), true},
        HinweisFall{"exactly_815_m_still_covered", zug(20, 1000, 815), "P",
                    QStringLiteral("≤ 1200 t: alles in P (-19%)"), false},
        HinweisFall{"lower_case_g_counts_as_p", zug(10, 900, 720), "g",
                    QStringLiteral("≤ 1200 t: alles in P (-19%)"), false},
        HinweisFall{"g_above_815_m", zug(20, 900, 900), "G",
                    QStringLiteral("Fahrplan G: -5% (Länge > 700 m) · über 815 m: Abzug nicht belegt, prüfen"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WagonSummaryTest, heavy_p_train_brakes_the_leading_wagons_in_g)
{
    const WagonSummary s = WagonSummary::aus(schwererZug(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(s.zuggewicht, 1500);
    EXPECT_DOUBLE_EQ(s.zuglaenge, 650);
    EXPECT_EQ(s.wagenInG, 3);
    // Three wagons in G at 0.75, one in P at 0.9.
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 3 * 50 * 0.75 + 50 * 0.9);
    EXPECT_EQ(s.brh, 10);
}

TEST(WagonSummaryTest, brake_percentage_drops_the_fraction)
{
    const QList<VeylMap> liste{wagen(500, 500, 20, 999)};
    const WagonSummary s = WagonSummary::aus(liste, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 999);
    EXPECT_EQ(s.brh, 99);
    EXPECT_EQ(WagonSummary::aus({}, QStringLiteral("P")).brh, 0) << "no weight, no percentage";
}

TEST(WagonSummaryTest, cut_off_brake_adds_weight_but_no_braked_weight)
{
    QList<VeylMap> liste{wagen(50, 0, 15, 50), wagen(50, 0, 15, 50)};
    EXPECT_EQ(WagonSummary::aus(liste, QStringLiteral("P")).brh, 100);
    liste[1].insert(QStringLiteral("isBrakeCutOff"), true);
    const WagonSummary s = WagonSummary::aus(liste, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(s.zuggewicht, 100);
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 50);
    EXPECT_EQ(s.brh, 50);
}

TEST(WagonSummaryTest, own_brake_position_of_a_wagon_counts)
{
    QList<VeylMap> liste{wagen(50, 0, 400, 100), wagen(50, 0, 400, 100)};
    liste[0].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    // 800 m in P: G wagon 0.7125, P wagon 0.81.
    const WagonSummary s = WagonSummary::aus(liste, QStringLiteral("P"));
    EXPECT_NEAR(s.bremsgewicht, 71.25 + 81, 1e-9);
    EXPECT_EQ(s.abzugG, 29) << "28.75 rounds away from zero";
    EXPECT_EQ(s.abzugP, 19);
}

TEST(WagonSummaryTest, axles_loads_and_line_category)
{
    VeylMap ohneAchsen = wagen(20, 60, 15, 0);
    ohneAchsen.remove(QStringLiteral("Achsen"));
    VeylMap reelleAchsen = wagen(20, 10, 15, 0);
    reelleAchsen.insert(QStringLiteral("Achsen"), 6.0);
    VeylMap textAchsen = wagen(20, 10, 15, 0);
    textAchsen.insert(QStringLiteral("Achsen"), QStringLiteral("6"));
    const WagonSummary s = WagonSummary::aus({ohneAchsen, reelleAchsen, textAchsen}, QStringLiteral("P"));
    EXPECT_EQ(s.achsen, 4 + 4 + 6) << "a real number of axles counts as none, a text is read";
    EXPECT_DOUBLE_EQ(s.maxAchslast, 20);
    EXPECT_NEAR(s.maxMeterlast, 80.0 / 15, 1e-12);
    EXPECT_DOUBLE_EQ(s.ladung, 80);
    EXPECT_EQ(s.streckenklasse, QStringLiteral("C2"));
}

TEST(WagonSummaryTest, wagon_without_length_counts_its_whole_weight_per_metre)
{
    VeylMap ohneLaenge = wagen(20, 40, 0, 0);
    ohneLaenge.remove(QStringLiteral("LüP"));
    const WagonSummary s = WagonSummary::aus({ohneLaenge}, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(s.maxMeterlast, 60);
    EXPECT_EQ(s.streckenklasse, QStringLiteral("> E5"));
}

TEST(WagonSummaryTest, wagons_without_weight_take_no_part_in_the_loads)
{
    const WagonSummary s = WagonSummary::aus({wagen(0, 0, 15, 0)}, QStringLiteral("P"));
    EXPECT_EQ(s.maxAchslast, 0);
    EXPECT_EQ(s.streckenklasse, QStringLiteral("A"));
    EXPECT_EQ(s.achsen, 4);
    EXPECT_DOUBLE_EQ(s.zuglaenge, 15);
}

TEST(WagonSummaryTest, numbers_from_texts_with_a_comma)
{
    VeylMap w{{QStringLiteral("Leergewicht"), QStringLiteral("22,5")},
              {QStringLiteral("Gewicht Ladung"), QStringLiteral("x")},
              {QStringLiteral("LüP"), QStringLiteral("14,2")}};
    const WagonSummary s = WagonSummary::aus({w}, std::nullopt);
    EXPECT_DOUBLE_EQ(s.zuggewicht, 22.5);
    EXPECT_DOUBLE_EQ(s.zuglaenge, 14.2);
    EXPECT_EQ(s.fahrplan, FahrplanBremsstellung::p);
}

TEST(WagonSummaryTest, number_form)
{
    EXPECT_EQ(WagonSummary::fmt(0), QStringLiteral("0,0"));
    EXPECT_EQ(WagonSummary::fmt(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(WagonSummary::fmt(1234.56), QStringLiteral("1234,6"));
    EXPECT_EQ(WagonSummary::fmt(-3), QStringLiteral("-3,0"));
}

TEST(WagonSummaryTest, narrow_below_460)
{
    EXPECT_TRUE(WagonSummary::schmal(459));
    EXPECT_FALSE(WagonSummary::schmal(460));
}

// --- the bar on screen ---------------------------------------------------------

QStringList texte(const QWidget& w)
{
    QStringList result;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w))
            result << l->text();
    return result;
}

QAbstractButton* knopf(const QWidget& w, const QString& tooltip)
{
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->toolTip() == tooltip && b->isVisibleTo(&w))
            return b;
    return nullptr;
}

void zeigen(QWidget& w, int breite)
{
    w.resize(breite, w.sizeHint().height());
    w.show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(WagonSummaryBarTest, folded_line_drops_its_words_below_460)
{
    bildschirm::themeSetzen(false);
    int tipps = 0;
    QWidget seite;
    auto* spalte = new QVBoxLayout(&seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto& bar = *new WagonSummaryBar(zug(8, 640, 120), QStringLiteral("P"), false, [&] { ++tipps; });
    spalte->addWidget(&bar);
    seite.setFixedWidth(459 + 50);
    zeigen(seite, 459 + 50);
    EXPECT_EQ(WagonSummaryBar::kompaktBreite(bar.width()), 459);
    EXPECT_TRUE(bar.istSchmal());
    QStringList t = texte(bar);
    EXPECT_FALSE(t.contains(QStringLiteral("Gesamt: ")));
    EXPECT_FALSE(t.contains(QStringLiteral("Länge: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("8"))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("640,0 t")));

    seite.setFixedWidth(460 + 50);
    zeigen(seite, 460 + 50);
    EXPECT_FALSE(bar.istSchmal());
    t = texte(bar);
    EXPECT_TRUE(t.contains(QStringLiteral("Gesamt: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Länge: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Wagen: 8")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kl. C2"))) << "80 t on four axles";
    EXPECT_EQ(tipps, 0);
}

TEST(WagonSummaryBarTest, tap_flips_and_help_buttons_open_their_tables_only)
{
    bildschirm::themeSetzen(false);
    bool offen = false;
    WagonSummaryBar* zeiger = nullptr;
    WagonSummaryBar bar(zug(12, 900, 720), QStringLiteral("G"), false, [&] {
        offen = !offen;
        zeiger->setzen(zug(12, 900, 720), QStringLiteral("G"), offen);
    });
    zeiger = &bar;
    QStringList klassen;
    QList<std::tuple<QString, double, double>> abzuege;
    bar.setDialoge([&](QWidget*, QString k) { klassen << k; },
                   [&](QWidget*, QString b, double g, double l) { abzuege.append({b, g, l}); });
    zeigen(bar, 700);

    QAbstractButton* hilfe = knopf(bar, QStringLiteral("Streckenklassen nachschlagen"));
    ASSERT_NE(hilfe, nullptr);
    QTest::mouseClick(hilfe, Qt::LeftButton);
    EXPECT_EQ(klassen, QStringList{bar.summe().streckenklasse});
    EXPECT_FALSE(offen) << "a help button does not fold or unfold";

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(offen);
    EXPECT_TRUE(bar.aufgeklappt());
    zeigen(bar, 700);
    const QStringList t = texte(bar);
    EXPECT_TRUE(t.contains(QStringLiteral("Zusammenfassung")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bremsgewicht (G):")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fahrplan G: -5% (Länge > 700 m)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Achsen")));
    EXPECT_TRUE(t.contains(QStringLiteral("48"))) << "12 wagons of 4 axles";

    QAbstractButton* abzug = knopf(bar, QStringLiteral("Abzüge vom Bremsgewicht nachschlagen"));
    ASSERT_NE(abzug, nullptr);
    QTest::mouseClick(abzug, Qt::LeftButton);
    ASSERT_EQ(abzuege.size(), 1);
    EXPECT_EQ(std::get<0>(abzuege[0]), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(std::get<1>(abzuege[0]), 900);
    EXPECT_DOUBLE_EQ(std::get<2>(abzuege[0]), 720);
    EXPECT_TRUE(offen);
}

TEST(WagonSummaryBarTest, warning_note_is_ochre)
{
    bildschirm::themeSetzen(false);
    WagonSummaryBar bar(zug(20, 1000, 900), QStringLiteral("P"), true, [] {});
    zeigen(bar, 700);
    auto* hinweis = bar.findChild<QLabel*>(QStringLiteral("abzugHinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->text().endsWith(QStringLiteral("m: Abzug nicht belegt, prüfen")));
    const QColor ocker = VeylContext::veylColors(&bar).warning.base;
    EXPECT_TRUE(hinweis->styleSheet().contains(
        QStringLiteral("rgba(%1,%2,%3,").arg(ocker.red()).arg(ocker.green()).arg(ocker.blue())));
}

TEST(WagonSummaryBarTest, pictures_folded_and_unfolded_at_both_widths)
{
    QList<VeylMap> liste = schwererZug();
    liste << wagen(22, 60, 16.5, 58) << wagen(24, 0, 14, 40);
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        for (int breite : {400, 760}) {
            for (bool offen : {false, true}) {
                QWidget seite;
                auto* spalte = new QVBoxLayout(&seite);
                spalte->setContentsMargins(0, 0, 0, 0);
                spalte->addWidget(new WagonSummaryBar(liste, QStringLiteral("P"), offen, [] {}));
                seite.resize(breite, seite.sizeHint().height());
                const QString name = QStringLiteral("summenleiste_%1_%2")
                                         .arg(offen ? QStringLiteral("offen") : QStringLiteral("zu"))
                                         .arg(breite);
                EXPECT_TRUE(bildschirm::speichern(seite, name, dunkel));
            }
        }
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
