// The weekly plan's legend and operating hints: entries in order, one line
// or wrapping, the hint for mouse and touch and the legend window's content.
#include "legacy/weekly_plan/wochenplan_legende.h"

#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "../wagon_list_pro/bildschirm_test_support.h"

#include "run_task.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan {
namespace {

TEST(WochenplanLegendeTest, the_entries_in_their_order)
{
    const WochenplanLegende legende(true);
    const QStringList texte = legende.texte();
    ASSERT_EQ(texte.size(), 15);
    EXPECT_EQ(texte.mid(0, 8), (QStringList{"Dienst", "Bereitschaft", "Verfügbar", "Frei", "Wunschfrei", "Urlaub",
                                            "Krank", "Ausfall (Tagesstatus)"}));
    EXPECT_EQ(texte.mid(8, 4), (QStringList{"Storno (Schicht, Kunde bleibt)", "Konflikt (roter Balken/Rand)",
                                            "Bestätigt", "Quittiert / Monat gesperrt"}));
    EXPECT_EQ(texte[12], QStringLiteral("Nicht lesbar"));
    EXPECT_EQ(texte[13], QStringLiteral("Hinweis zur Arbeitszeit (Ruhezeit, Pausen, Überschneidung …) – speichern "
                                        "geht trotzdem"));
    EXPECT_EQ(texte[14], QStringLiteral("Hotel"));
}

TEST(WochenplanLegendeTest, one_line_scrolls_sideways_and_the_other_wraps)
{
    WochenplanLegende einzeilig(true);
    einzeilig.resize(300, 40);
    einzeilig.show();
    const std::vector<QRect> linie = einzeilig.eintragsFelder();
    for (const QRect& feld : linie)
        EXPECT_EQ(feld.top(), linie.front().top());
    ASSERT_TRUE(einzeilig.rollbereich());
    EXPECT_GT(einzeilig.rollbereich()->horizontalScrollBar()->maximum(), 0);

    WochenplanLegende umbrechend(false);
    umbrechend.resize(300, 400);
    umbrechend.show();
    const std::vector<QRect> felder = umbrechend.eintragsFelder();
    EXPECT_GT(felder.back().top(), felder.front().top());
    for (const QRect& feld : felder)
        EXPECT_LE(feld.right(), 300) << "every entry stays inside the width";
    EXPECT_FALSE(umbrechend.rollbereich());
}

TEST(WochenplanLegendeTest, the_hint_names_mouse_or_touch_and_only_the_mouse_gets_the_keys)
{
    const QString maus = bedienungText(true);
    const QString finger = bedienungText(false);
    EXPECT_TRUE(maus.startsWith(QStringLiteral("‹ › blättern, „Heute“ springt zurück")));
    EXPECT_TRUE(maus.contains(QStringLiteral("Tagesdetails mit allen Aktionen. Mit der Maus ziehen: verschieben. "
                                             "Rechtsklick auf Zelle oder Name: Menü. Spaltenkopf antippen")));
    EXPECT_TRUE(finger.contains(QStringLiteral("Aktionen. Lange drücken und ziehen: verschieben. Name lange drücken: "
                                               "Menü (Ausblenden, Anrufen). Spaltenkopf")));
    EXPECT_TRUE(finger.endsWith(QStringLiteral("geplante Schicht trotz Urlaub, Krank oder Frei.")));

    QWidget wurzel;
    QWidget* mitMausInhalt = wochenplanLegendenInhalt(true, &wurzel);
    EXPECT_TRUE(mitMausInhalt->findChild<QLabel*>(QStringLiteral("tastenText")));
    QWidget* ohne = wochenplanLegendenInhalt(false, &wurzel);
    EXPECT_FALSE(ohne->findChild<QLabel*>(QStringLiteral("tastenText")));
    EXPECT_EQ(ohne->findChild<QLabel*>(QStringLiteral("bedienungText"))->text(), finger);
}

TEST(WochenplanLegendeTest, on_the_desktop_the_legend_opens_as_a_dialog_and_completes_when_closed)
{
    namespace bildschirm = ::veyl::legacy::wagon_list_pro::bildschirm;
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        QWidget fenster;
        fenster.setProperty(kPlattformEigenschaft, int(Bedienplattform::linuxOS));
        fenster.resize(900, 700);
        fenster.show();
        QTimer::singleShot(0, &fenster, [&fenster, dunkel] {
            auto* dialog = fenster.findChild<QDialog*>(QStringLiteral("wochenplanLegende"));
            ASSERT_TRUE(dialog);
            EXPECT_LE(dialog->width(), 560);
            EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("tastenText")));
            EXPECT_TRUE(bildschirm::speichern(*dialog, QStringLiteral("wochenplan_legende"), dunkel));
            dialog->reject();
        });
        veyl::testing::runTask(legendeZeigen(&fenster));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::weekly_plan
