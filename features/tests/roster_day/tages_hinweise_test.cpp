// The day page's information boxes and its two dialogs built from given
// messages, scopes and overlap texts, rendered light and dark.
#include "features/roster_day/tages_hinweise.h"

#include "roster_day_rules/day_edits.h"
#include "time/date_time.h"

#include "roster_day_fakes.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

const QString kPausenWarnung = QStringLiteral("\u26A0\uFE0F ArbZG: Bei >6h Dienst sind 30 Min. Pause vorgeschrieben (aktuell: 20 Min.)");

QStringList hinweisTexte(QWidget* widget, const char* name)
{
    QStringList result;
    for (QLabel* label : widget->findChildren<QLabel*>(QString::fromLatin1(name)))
        result.append(label->text());
    return result;
}

class TagesHinweiseTest : public fakes::RosterDayWidgetTest {};

TEST(TagesHinweise, a_pause_violation_names_both_the_law_and_the_pause)
{
    EXPECT_TRUE(istPausenVerstoss(kPausenWarnung));
    EXPECT_TRUE(istPausenVerstoss(QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.")));
    EXPECT_FALSE(istPausenVerstoss(QStringLiteral("Kunde/EVU fehlt für Schicht 1")));
    EXPECT_FALSE(istPausenVerstoss(QStringLiteral("Pause fehlt")));
}

TEST_F(TagesHinweiseTest, the_buttons_follow_the_messages_and_the_documented_state)
{
    struct Fall {
        const char* name;
        QStringList messages;
        bool dokumentiert;
        bool mitAktion;
        const char* knopf; // nullptr: none
    };
    const Fall faelle[] = {
        {"customer only", {QStringLiteral("Kunde/EVU fehlt für Schicht 1")}, false, true, nullptr},
        {"open pause violation", {QStringLiteral("Kunde/EVU fehlt für Schicht 1"), kPausenWarnung}, false, true, "pauseDokumentieren"},
        {"documented", {QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.")}, true, true, "pauseWiederAnzeigen"},
        {"read-only day", {kPausenWarnung}, false, false, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QList<bool> calls;
        std::function<void(bool)> aktion;
        if (fall.mitAktion)
            aktion = [&calls](bool value) { calls.append(value); };
        std::unique_ptr<QWidget> box(pruefHinweisBox(fall.messages, fall.dokumentiert, aktion));
        EXPECT_EQ(hinweisTexte(box.get(), "pruefZeile"), fall.messages);
        EXPECT_EQ(box->property("dokumentiert").toBool(), fall.dokumentiert);
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        if (!fall.knopf) {
            EXPECT_TRUE(buttons.isEmpty());
            continue;
        }
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->objectName(), QString::fromLatin1(fall.knopf));
        buttons.front()->click();
        EXPECT_EQ(calls, QList<bool>{!fall.dokumentiert});
    }
}

TEST_F(TagesHinweiseTest, boxes_and_dialogs_render_light_and_dark)
{
    veyl::roster::LoeschUmfang umfang;
    umfang.isDriverView = false;
    umfang.posten = {QStringLiteral("1 Kastelorschicht mit Zeiten, Ort und Tätigkeit"), QStringLiteral("2 Pausen")};
    const QStringList details{
        QStringLiteral("Schicht 1 (06:00–14:00) ↔ Zug 4711 (Schicht 2) (13:30–15:00): 30 Min. Überschneidung von 13:30 bis 14:00"),
        QStringLiteral("Anreise vor Schicht 1 (05:00–06:30) ↔ Schicht 1 (06:00–14:00): 30 Min. Überschneidung von 06:00 bis 06:30")};
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        applyTheme(mode);
        const QString suffix = mode == VeylThemeMode::dark ? QStringLiteral("_dunkel.png") : QStringLiteral("_hell.png");
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        column->addWidget(pruefHinweisBox({QStringLiteral("Kunde/EVU fehlt für Schicht 1"), kPausenWarnung}, false, [](bool) {}));
        column->addWidget(pruefHinweisBox({QStringLiteral("\u2139\uFE0F ArbZG Pausen-Verstoß wurde intern dokumentiert.")},
                                          true, [](bool) {}));
        column->addWidget(gesperrtHinweisBox());
        column->addWidget(bestaetigtHinweisBox(DateTime::local(2025, 3, 3, 8, 15)));
        holder.resize(420, 360);
        holder.show();
        EXPECT_EQ(hinweisTexte(&holder, "bestaetigtHinweisText"),
                  QStringList{QStringLiteral("Du hast diesen Dienstplan am 03.03. 08:15 Uhr quittiert.")});
        savePicture(&holder, QStringLiteral("tageshinweise") + suffix);

        std::unique_ptr<QDialog> loeschen(loeschDialog(umfang, nullptr));
        EXPECT_EQ(loeschen->windowTitle(), QStringLiteral("Kastelorschicht löschen?"));
        EXPECT_EQ(hinweisTexte(loeschen.get(), "loeschPosten"), umfang.posten);
        EXPECT_EQ(hinweisTexte(loeschen.get(), "bleibtErhalten"),
                  QStringList{QStringLiteral("Hotel und Übernachtung · Tagesstatus · An- und Abreiseweg · Zugfahrten · "
                                             "Hinweis vom Admin und Ansprechpartner")});
        EXPECT_EQ(loeschen->findChild<QPushButton*>(QStringLiteral("loeschenBestaetigen"))->text(), QStringLiteral("Schicht löschen"));
        loeschen->show();
        savePicture(loeschen.get(), QStringLiteral("loeschdialog_kastelor") + suffix);

        QDialog* warnung = ueberlagerungDialog(details, nullptr);
        EXPECT_EQ(hinweisTexte(warnung, "ueberlagerungEinleitung"), QStringList{QStringLiteral("Folgende 2 Zeiten überschneiden sich:")});
        EXPECT_EQ(hinweisTexte(warnung, "ueberlagerungDetail"), details);
        warnung->show();
        savePicture(warnung, QStringLiteral("ueberlagerung") + suffix);
        warnung->close(); // deletes itself
    }
}

TEST_F(TagesHinweiseTest, an_overlap_warning_without_details_says_so_in_general)
{
    std::unique_ptr<QDialog> warnung(ueberlagerungDialog({}, nullptr));
    warnung->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(hinweisTexte(warnung.get(), "ueberlagerungEinleitung"),
              QStringList{QStringLiteral("Achtung: Einige eingetragene Zeiten (Gastfahrten, Schichten oder Zugfahrten) "
                                         "überschneiden sich zeitlich.")});
    EXPECT_TRUE(hinweisTexte(warnung.get(), "ueberlagerungDetail").isEmpty());
}

} // namespace
} // namespace veyl::roster_day
