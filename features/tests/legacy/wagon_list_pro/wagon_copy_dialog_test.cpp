// The copy dialog offscreen: number buttons from the source number, value
// texts, the brake block by brake kind, the tick boxes and "Nur Nr.", the
// result of each button, and pictures in both themes.
#include "legacy/wagon_list_pro/wagon_copy_dialog.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;

VeylMap wagen()
{
    VeylMap map;
    map.insert(QStringLiteral("Wagennummer"), QStringLiteral("31 80 4960 255-6"));
    map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31804960255"));
    map.insert(QStringLiteral("Gattung"), QStringLiteral("Sgns"));
    map.insert(QStringLiteral("Achsen"), 4);
    map.insert(QStringLiteral("LüP"), 19.74);
    map.insert(QStringLiteral("Leergewicht"), 20);
    map.insert(QStringLiteral("Gewicht Ladung"), QStringLiteral("52,46"));
    map.insert(QStringLiteral("Max Ladung"), 69.5);
    map.insert(QStringLiteral("Fstb."), QStringLiteral("H"));
    map.insert(QStringLiteral("Feststellbremse kN"), 20);
    map.insert(QStringLiteral("Datum Revision"), QStringLiteral("14.03.2027"));
    map.insert(QStringLiteral("Bremsgewicht (leer)"), 30);
    map.insert(QStringLiteral("Bremsgewicht (beladen)"), 58);
    map.insert(QStringLiteral("Umstellgewicht1"), 33.5);
    map.insert(QStringLiteral("Halter"), QStringLiteral("Muster Wagenvermietung"));
    map.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1202"));
    map.insert(QStringLiteral("Bemerkung"), QString());
    return map;
}

QString wert(const QWidget& dialog, const char* key)
{
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("wert_") + QString::fromLatin1(key));
    return label ? label->text() : QStringLiteral("<fehlt>");
}

QStringList knopfTexte(const QWidget& dialog)
{
    QStringList texte;
    for (int digits : {0, 2, 4, 6, 7, 8})
        texte << dialog.findChild<QPushButton*>(QStringLiteral("knopf_%1").arg(digits))->text();
    return texte;
}

TEST(WagonCopyPrefixTest, groups_the_digits_and_marks_missing_groups)
{
    EXPECT_EQ(WagonCopyDialog::prefixLabels(QStringLiteral("12345678901")),
              (QStringList{"+12", "+12 34", "+12 34 56", "+12 34 567", "Stamm (12 34 5678)"}));
    EXPECT_EQ(WagonCopyDialog::prefixLabels(QStringLiteral("12345")),
              (QStringList{"+12", "+12 34", "+12 34 ??", "+12 34 ???", "Stamm (12 34 ?\?\?\?)"}))
        << "the fifth digit shows nowhere";
    EXPECT_EQ(WagonCopyDialog::prefixLabels(QString()),
              (QStringList{"+??", "+?? ??", "+?? ?? ??", "+?? ?? ???", "Stamm (?\? ?\? ?\?\?\?)"}));
}

TEST(WagonCopyPrefixTest, source_number_falls_back_to_the_digits_of_the_display_number)
{
    VeylMap map;
    map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString());
    map.insert(QStringLiteral("Wagennummer"), QStringLiteral("37 80 4556 481-2"));
    EXPECT_EQ(WagonCopyDialog::sourceNumber(map), QStringLiteral("378045564812")) << "not cut";
    EXPECT_EQ(WagonCopyDialog::sourceNumber(VeylMap()), QString());
}

TEST(WagonCopyValueTest, value_texts)
{
    VeylMap map;
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("0.0")) << "absent";
    map.insert(QStringLiteral("LüP"), 0);
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("0"));
    map.insert(QStringLiteral("LüP"), 15.5);
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("15,5"));
    map.insert(QStringLiteral("LüP"), QStringLiteral("15,5"));
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("15,5"));
    map.insert(QStringLiteral("LüP"), QStringLiteral("lang"));
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("0"));
    map.insert(QStringLiteral("LüP"), 12.46);
    EXPECT_EQ(WagonCopyDialog::valueText(map, QStringLiteral("LüP")), QStringLiteral("12,5"));
    EXPECT_EQ(WagonCopyDialog::brakeText(VeylMap(), QStringLiteral("Bremsgewicht (leer)")), QStringLiteral("0"));
}

TEST(WagonCopyDialogTest, shows_the_values_of_the_source)
{
    WagonCopyDialog dialog(QStringLiteral("31 80 4960 255-6"), wagen());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("nummer"))->text(), QStringLiteral("31 80 4960 255-6"));
    EXPECT_EQ(wert(dialog, "gattung"), QStringLiteral("Sgns"));
    EXPECT_EQ(wert(dialog, "achsen"), QStringLiteral("4"));
    EXPECT_EQ(wert(dialog, "luep"), QStringLiteral("19,7 m"));
    EXPECT_EQ(wert(dialog, "tara"), QStringLiteral("20,0 t"));
    EXPECT_EQ(wert(dialog, "ladung"), QStringLiteral("52,5 t"));
    EXPECT_EQ(wert(dialog, "max_ladung"), QStringLiteral("69,5 t"));
    EXPECT_EQ(wert(dialog, "fstb"), QStringLiteral("H (20,0 kN)"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_revision"))->text(), QStringLiteral("Revision:"))
        << "the row copies the revision date and says so";
    EXPECT_EQ(wert(dialog, "revision"), QStringLiteral("14.03.2027"));
    EXPECT_EQ(wert(dialog, "halter"), QStringLiteral("Muster Wagenvermietung"));
    EXPECT_EQ(wert(dialog, "rid"), QStringLiteral("1202"));
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("zeile_bemerkung"))) << "an empty remark hides its row";
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("bremse1"))->accessibleName(), QStringLiteral("Leer 30,0"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("bremse2"))->accessibleName(), QStringLiteral("Beladen 58,0"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("bremse3"))->accessibleName(), QStringLiteral("Umstell 33,5"));
    EXPECT_EQ(knopfTexte(dialog), (QStringList{"Nur Daten", "+31", "+31 80", "+31 80 49", "+31 80 496",
                                               "Stamm (31 80 4960)"}));
}

TEST(WagonCopyDialogTest, absent_values_and_the_brake_kinds)
{
    VeylMap leer;
    leer.insert(QStringLiteral("AutomLastabbremsung"), true);
    leer.insert(QStringLiteral("Bremsgewicht (beladen)"), 0);
    leer.insert(QStringLiteral("Bremsgewicht (berechnet)"), 58);
    WagonCopyDialog automatisch(QStringLiteral("?"), leer);
    EXPECT_EQ(automatisch.findChild<QLabel*>(QStringLiteral("bremseAuto"))->text(),
              QStringLiteral("Auto. (A) | Max: 58,0t"));
    EXPECT_EQ(wert(automatisch, "gattung"), QStringLiteral("-"));
    EXPECT_EQ(wert(automatisch, "achsen"), QStringLiteral("?"));
    EXPECT_EQ(wert(automatisch, "luep"), QStringLiteral("0.0 m"));
    EXPECT_EQ(wert(automatisch, "fstb"), QStringLiteral("H (0.0 kN)"));
    EXPECT_FALSE(automatisch.findChild<QWidget*>(QStringLiteral("zeile_rid")));

    VeylMap drei;
    drei.insert(QStringLiteral("isThreeStageManual"), true);
    drei.insert(QStringLiteral("AutomLastabbremsung"), QStringLiteral("true")) ; // only a yes/no value counts
    drei.insert(QStringLiteral("Bremsgewicht (voll)"), 64);
    WagonCopyDialog dreistufig(QStringLiteral("?"), drei);
    EXPECT_FALSE(dreistufig.findChild<QLabel*>(QStringLiteral("bremseAuto")));
    EXPECT_EQ(dreistufig.findChild<QLabel*>(QStringLiteral("bremse1"))->accessibleName(), QStringLiteral("Leer 0"));
    EXPECT_EQ(dreistufig.findChild<QLabel*>(QStringLiteral("bremse2"))->accessibleName(), QStringLiteral("Teil 0"));
    EXPECT_EQ(dreistufig.findChild<QLabel*>(QStringLiteral("bremse3"))->accessibleName(), QStringLiteral("Voll 64,0"));
}

TEST(WagonCopyDialogTest, unticking_a_row_and_taking_the_data_only)
{
    WagonCopyDialog dialog(QStringLiteral("31 80 4960 255-6"), wagen());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("zeile_luep")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("haken_luep"))->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("knopf_0"))->click();
    ASSERT_TRUE(dialog.copyResult());
    EXPECT_EQ(dialog.copyResult()->prefixDigits, 0);
    EXPECT_TRUE(dialog.copyResult()->dataOnly);
    QMap<QString, bool> erwartet;
    for (const QString& key : WagonCopyDialog::copyKeys())
        erwartet.insert(key, key != QLatin1String("luep"));
    EXPECT_EQ(dialog.copyResult()->selection, erwartet);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(WagonCopyDialogTest, number_only_clears_every_flag_but_keeps_the_ticks_underneath)
{
    WagonCopyDialog dialog(QStringLiteral("31 80 4960 255-6"), wagen());
    dialog.show();
    dialog.toggle(QStringLiteral("halter"));
    dialog.findChild<QCheckBox*>(QStringLiteral("nurNummer"))->click();
    QCoreApplication::processEvents();
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->objectName().startsWith(QLatin1String("haken_"))) {
            EXPECT_FALSE(box->isChecked() || box->isEnabled()) << box->objectName().toStdString();
        }
    }
    dialog.toggle(QStringLiteral("gattung"));
    EXPECT_TRUE(dialog.selection().value(QStringLiteral("gattung"))) << "rows do not react while number only";

    dialog.findChild<QCheckBox*>(QStringLiteral("nurNummer"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("haken_gattung"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("haken_halter"))->isChecked()) << "earlier tick is back";

    dialog.findChild<QCheckBox*>(QStringLiteral("nurNummer"))->click();
    QCoreApplication::processEvents();
    dialog.findChild<QPushButton*>(QStringLiteral("knopf_4"))->click();
    ASSERT_TRUE(dialog.copyResult());
    EXPECT_EQ(dialog.copyResult()->prefixDigits, 4);
    EXPECT_FALSE(dialog.copyResult()->dataOnly);
    EXPECT_EQ(dialog.copyResult()->selection.size(), 12);
    for (bool flag : dialog.copyResult()->selection)
        EXPECT_FALSE(flag);
}

TEST(WagonCopyDialogTest, show_answers_the_choice_or_nothing)
{
    QWidget screen;
    screen.resize(600, 700);
    screen.show();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<WagonCopyDialog*>(w); d && d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    });
    EXPECT_FALSE(runTask(WagonCopyDialog::show(&screen, QStringLiteral("Unbekannt"), wagen())));

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<WagonCopyDialog*>(w); d && d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("knopf_8"))->click();
    });
    const std::optional<WagonCopyResult> stamm = runTask(WagonCopyDialog::show(&screen, QStringLiteral("x"), wagen()));
    ASSERT_TRUE(stamm);
    EXPECT_EQ(stamm->prefixDigits, 8);
    EXPECT_FALSE(stamm->dataOnly);
    EXPECT_TRUE(stamm->selection.value(QStringLiteral("bemerkung"))) << "hidden rows keep their yes";
}

TEST(WagonCopyDialogTest, pictures_in_the_light_and_the_dark_theme)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        VeylMap map = wagen();
        map.insert(QStringLiteral("Bemerkung"), QStringLiteral("Plane eingerissen"));
        WagonCopyDialog dialog(QStringLiteral("31 80 4960 255-6"), map);
        dialog.toggle(QStringLiteral("halter"));
        dialog.resize(460, 700);
        EXPECT_TRUE(bildschirm::speichern(dialog, QStringLiteral("wagen_kopieren"), dunkel));
        dialog.setNumberOnly(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(bildschirm::speichern(dialog, QStringLiteral("wagen_kopieren_nur_nummer"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
