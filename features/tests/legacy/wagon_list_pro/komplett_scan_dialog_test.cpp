// The dialogs of the guided whole-wagon scan offscreen: the time line's
// states and results, the header, the two body layouts, the pulse, the
// choices of every button, the preview and the question after a refused
// value; pictures in the light and the dark theme under build-test/screens/.
#include "legacy/wagon_list_pro/komplett_scan_dialog.h"


#include "run_task.h"
#include "thema_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::waitUntil;

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

using ::veyl::legacy::wagon_list_pro::testing::themeSetzen;

// The steps of the light wagon-list editor's run.
QList<ScanSchritt> editorSchritte()
{
    QList<ScanSchritt> schritte;
    for (Anschrift a : {Anschrift::wagennummer, Anschrift::leergewicht, Anschrift::maxLadung, Anschrift::laenge,
                        Anschrift::lastwechsel, Anschrift::bremssohle, Anschrift::revision})
        schritte << AnschriftKatalog::schritt(a);
    return schritte;
}

QList<QWidget*> zeilen(const QWidget& dialog)
{
    return dialog.findChildren<QWidget*>(QStringLiteral("strahlZeile"));
}

QLabel* kind(const QWidget* in, const char* name)
{
    return in->findChild<QLabel*>(QLatin1String(name));
}

template <typename D>
D* offenerDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

void bild(QWidget& widget, const QString& name)
{
    widget.grab().save(screensDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class KomplettScanDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        themeSetzen(false);
        fenster.resize(800, 700);
        fenster.show();
    }
    void TearDown() override { themeSetzen(false); }

    QWidget fenster;
};

} // namespace

TEST(PulsGlanzTest, glow_follows_the_pulse)
{
    struct Case {
        const char* name;
        PulsGlanz glanz;
        double deckkraft, unschaerfe, ausdehnung;
    };
    const Case cases[] = {
        {"button_at_rest", PulsGlanz::knopf(0), 0.25, 8, 0},
        {"button_half", PulsGlanz::knopf(0.5), 0.45, 15, 0.75},
        {"button_full", PulsGlanz::knopf(1), 0.65, 22, 1.5},
        {"marker_at_rest", PulsGlanz::marker(0), 0.35, 4, 0},
        {"marker_full", PulsGlanz::marker(1), 0.8, 16, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.glanz.deckkraft, c.deckkraft);
        EXPECT_DOUBLE_EQ(c.glanz.unschaerfe, c.unschaerfe);
        EXPECT_DOUBLE_EQ(c.glanz.ausdehnung, c.ausdehnung);
    }
}

TEST_F(KomplettScanDialogTest, time_line_shows_states_results_and_the_next_place)
{
    // Step 3 of the editor's run: the number was read, the tare weight step
    // passed without a result (blank), the rest lies ahead.
    const QList<std::optional<QString>> ergebnisse{QStringLiteral("31 80 4952 123-6"), QStringLiteral("  "),
                                                   std::nullopt};
    KomplettScanDialog dialog(editorSchritte(), 2, ergebnisse, &fenster);
    dialog.show();
    bild(dialog, QStringLiteral("komplett_scan_schritt_hell"));

    EXPECT_EQ(kind(&dialog, "schrittZahl")->text(), QStringLiteral("Schritt 3 von 7"));
    EXPECT_DOUBLE_EQ(dialog.ringAnteil(), 3.0 / 7.0);
    EXPECT_TRUE(dialog.breit());
    EXPECT_EQ(kind(&dialog, "schrittTitel")->text(), QStringLiteral("Max. Ladung"));
    EXPECT_EQ(kind(&dialog, "fundort")->text(), QStringLiteral("Lastgrenzraster an der Seitenwand"));

    const QList<StrahlZustand> erwartet{StrahlZustand::erledigt, StrahlZustand::erledigt, StrahlZustand::aktuell,
                                        StrahlZustand::naechster, StrahlZustand::spaeter, StrahlZustand::spaeter,
                                        StrahlZustand::spaeter};
    const QList<QWidget*> reihe = zeilen(dialog);
    ASSERT_EQ(reihe.size(), 7);
    for (int i = 0; i < reihe.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.zustand(i), erwartet.at(i));
        EXPECT_EQ(kind(reihe.at(i), "strahlTitel")->font().strikeOut(), erwartet.at(i) == StrahlZustand::erledigt);
        EXPECT_EQ(kind(reihe.at(i), "strahlTitel")->font().bold(), erwartet.at(i) == StrahlZustand::aktuell);
    }
    // Only the number has a chip; the blank result is none, its row is done all the same.
    EXPECT_TRUE(dialog.hatErgebnis(0));
    EXPECT_FALSE(dialog.hatErgebnis(1));
    EXPECT_FALSE(dialog.hatErgebnis(3));
    EXPECT_NE(reihe.at(0)->findChild<QWidget*>(QStringLiteral("ergebnisChip")), nullptr);
    EXPECT_EQ(reihe.at(1)->findChild<QWidget*>(QStringLiteral("ergebnisChip")), nullptr);
    EXPECT_EQ(kind(reihe.at(2), "strahlOrt")->text(), QStringLiteral("Lastgrenzraster an der Seitenwand"));
    EXPECT_EQ(kind(reihe.at(3), "strahlOrt")->text(), QStringLiteral("danach: Langträger, zwischen den Pfeilspitzen"));
    for (int i : {0, 1, 4, 5, 6})
        EXPECT_EQ(kind(reihe.at(i), "strahlOrt"), nullptr) << i;
}

TEST_F(KomplettScanDialogTest, first_step_has_nothing_done)
{
    KomplettScanDialog dialog(editorSchritte(), 0, QList<std::optional<QString>>(7), &fenster);
    dialog.show();
    EXPECT_EQ(kind(&dialog, "schrittZahl")->text(), QStringLiteral("Schritt 1 von 7"));
    const QList<QWidget*> reihe = zeilen(dialog);
    for (int i = 0; i < reihe.size(); ++i)
        EXPECT_FALSE(kind(reihe.at(i), "strahlTitel")->font().strikeOut()) << i;
    EXPECT_EQ(kind(reihe.at(1), "strahlOrt")->text(), QStringLiteral("danach: Seitenwand, eine Anschrift"));
    EXPECT_EQ(kind(reihe.at(2), "strahlOrt"), nullptr);
    EXPECT_TRUE(dialog.findChildren<QWidget*>(QStringLiteral("ergebnisChip")).isEmpty());
}

TEST_F(KomplettScanDialogTest, a_run_of_one_step_is_full_after_its_first_step)
{
    KomplettScanDialog dialog({AnschriftKatalog::schritt(Anschrift::gefahrgut)}, 0, {std::nullopt}, &fenster);
    dialog.show();
    EXPECT_EQ(kind(&dialog, "schrittZahl")->text(), QStringLiteral("Schritt 1 von 1"));
    EXPECT_DOUBLE_EQ(dialog.ringAnteil(), 1.0);
    ASSERT_EQ(zeilen(dialog).size(), 1);
    EXPECT_EQ(dialog.zustand(0), StrahlZustand::aktuell);
    EXPECT_EQ(dialog.findChildren<QLabel*>(QStringLiteral("strahlOrt")).size(), 1);
    bild(dialog, QStringLiteral("komplett_scan_ein_schritt"));
}

TEST_F(KomplettScanDialogTest, a_narrow_window_shows_one_column_example_first_buttons_last)
{
    QWidget schmal;
    schmal.resize(400, 700);
    schmal.show();
    KomplettScanDialog dialog(editorSchritte(), 1, {QStringLiteral("31 80 4952 123-6")}, &schmal);
    dialog.show();
    EXPECT_LT(dialog.width(), KomplettScanDialog::kBreitAb);
    EXPECT_FALSE(dialog.breit());
    auto* rolle = dialog.findChild<QScrollArea*>(QStringLiteral("spaltenRolle"));
    ASSERT_NE(rolle, nullptr);
    EXPECT_EQ(dialog.findChild<QScrollArea*>(QStringLiteral("zeitstrahlRolle")), nullptr);
    QWidget* inhalt = rolle->widget();
    const auto y = [inhalt](const char* name) {
        const QWidget* w = inhalt->findChild<QWidget*>(QLatin1String(name));
        return w ? w->mapTo(inhalt, QPoint(0, 0)).y() : -1;
    };
    EXPECT_LT(y("beispielKasten"), y("zeitstrahl"));
    EXPECT_LT(y("zeitstrahl"), y("knopfSpalte"));
    bild(dialog, QStringLiteral("komplett_scan_schmal_hell"));

    // Widening the window brings the two halves.
    dialog.resize(560, 620);
    EXPECT_TRUE(dialog.breit());
    EXPECT_NE(dialog.findChild<QScrollArea*>(QStringLiteral("zeitstrahlRolle")), nullptr);
}

TEST_F(KomplettScanDialogTest, the_pulse_runs_while_the_dialog_is_shown)
{
    KomplettScanDialog dialog(editorSchritte(), 1, {}, &fenster);
    EXPECT_FALSE(dialog.pulsLaeuft());
    dialog.show();
    EXPECT_TRUE(dialog.pulsLaeuft());
    ASSERT_TRUE(waitUntil([&] { return dialog.puls() > 0.05; }));
    dialog.beendenKnopf()->click();
    EXPECT_FALSE(dialog.pulsLaeuft());
}

TEST_F(KomplettScanDialogTest, every_button_gives_its_choice_and_closing_gives_none)
{
    struct Case {
        const char* name;
        QPushButton* (KomplettScanDialog::*knopf)() const;
        std::optional<ScanWahl> wahl;
    };
    const Case cases[] = {
        {"scan", &KomplettScanDialog::scannenKnopf, ScanWahl::scannen},
        {"skip", &KomplettScanDialog::ueberspringenKnopf, ScanWahl::ueberspringen},
        {"end", &KomplettScanDialog::beendenKnopf, ScanWahl::beenden},
        {"escape", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<std::optional<ScanWahl>> task =
            KomplettScanDialog::zeigen(&fenster, editorSchritte(), 2, QList<std::optional<QString>>(7));
        ASSERT_TRUE(waitUntil([] { return offenerDialog<KomplettScanDialog>() != nullptr; }));
        KomplettScanDialog* dialog = offenerDialog<KomplettScanDialog>();
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(dialog->scannenKnopf()->isEnabled());
        EXPECT_TRUE(dialog->ueberspringenKnopf()->isEnabled());
        EXPECT_TRUE(dialog->beendenKnopf()->isEnabled());
        if (c.knopf)
            (dialog->*c.knopf)()->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(::veyl::testing::runTask(std::move(task)), c.wahl);
    }
}

TEST_F(KomplettScanDialogTest, a_window_closed_under_the_dialog_ends_the_wait_with_none)
{
    auto* eigenes = new QWidget;
    eigenes->resize(700, 700);
    eigenes->show();
    QCoro::Task<std::optional<ScanWahl>> task =
        KomplettScanDialog::zeigen(eigenes, editorSchritte(), 0, QList<std::optional<QString>>(7));
    ASSERT_TRUE(waitUntil([] { return offenerDialog<KomplettScanDialog>() != nullptr; }));
    delete eigenes;
    EXPECT_EQ(::veyl::testing::runTask(std::move(task)), std::nullopt);
}

TEST_F(KomplettScanDialogTest, preview_shows_the_text_with_its_line_breaks_and_source)
{
    const QString zweiZeilen = QStringLiteral("2-stufig:  22 / 40 t\nUmstell: 32 t");
    for (const bool viaAi : {true, false}) {
        SCOPED_TRACE(viaAi);
        ScanVorschauDialog dialog(AnschriftKatalog::schritt(Anschrift::lastwechsel), zweiZeilen, viaAi, &fenster);
        dialog.show();
        EXPECT_EQ(kind(&dialog, "titel")->text(), QStringLiteral("Lastwechsel (Bremstafel)"));
        QLabel* text = kind(&dialog, "erkannterText");
        EXPECT_EQ(text->text(), zweiZeilen);
        EXPECT_GE(text->height(), 2 * text->fontMetrics().lineSpacing());
        EXPECT_EQ(kind(&dialog, "quelle")->text(),
                  viaAi ? QStringLiteral("über die KI erkannt") : QStringLiteral("lokal erkannt, ohne KI"));
        EXPECT_EQ(kind(&dialog, "frage")->text(), QStringLiteral("Stimmt das mit der Anschrift am Wagen überein?"));
        bild(dialog, viaAi ? QStringLiteral("scan_vorschau_ki_hell") : QStringLiteral("scan_vorschau_lokal_hell"));
    }
}

TEST_F(KomplettScanDialogTest, preview_buttons_give_their_choice)
{
    struct Case {
        const char* name;
        QPushButton* (ScanVorschauDialog::*knopf)() const;
        std::optional<VorschauWahl> wahl;
    };
    const Case cases[] = {
        {"take_over", &ScanVorschauDialog::uebernehmenKnopf, VorschauWahl::uebernehmen},
        {"retake", &ScanVorschauDialog::wiederholenKnopf, VorschauWahl::wiederholen},
        {"discard", &ScanVorschauDialog::verwerfenKnopf, VorschauWahl::verwerfen},
        {"escape", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<std::optional<VorschauWahl>> task = ScanVorschauDialog::zeigen(
            &fenster, AnschriftKatalog::schritt(Anschrift::maxLadung), QStringLiteral("58,5 t"), false);
        ASSERT_TRUE(waitUntil([] { return offenerDialog<ScanVorschauDialog>() != nullptr; }));
        ScanVorschauDialog* dialog = offenerDialog<ScanVorschauDialog>();
        if (c.knopf)
            (dialog->*c.knopf)()->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(::veyl::testing::runTask(std::move(task)), c.wahl);
    }
}

TEST_F(KomplettScanDialogTest, refused_value_question_names_the_step_and_answers_yes_only_for_again)
{
    const ScanSchritt schritt = AnschriftKatalog::schritt(Anschrift::maxLadung);
    EXPECT_EQ(WertVerworfenDialog::text(schritt),
              QStringLiteral("Der gelesene Wert für „Max. Ladung\" liegt außerhalb dessen, was an einem Güterwagen "
                             "vorkommt, und wurde deshalb nicht eingetragen.\n\nMeist hilft eine zweite Aufnahme aus "
                             "geringerem Abstand."));
    struct Case {
        const char* name;
        QPushButton* (WertVerworfenDialog::*knopf)() const;
        bool nochmal;
    };
    const Case cases[] = {
        {"again", &WertVerworfenDialog::nochmalKnopf, true},
        {"later", &WertVerworfenDialog::spaeterKnopf, false},
        {"escape", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<bool> task = WertVerworfenDialog::zeigen(&fenster, schritt);
        ASSERT_TRUE(waitUntil([] { return offenerDialog<WertVerworfenDialog>() != nullptr; }));
        WertVerworfenDialog* dialog = offenerDialog<WertVerworfenDialog>();
        if (c.knopf)
            (dialog->*c.knopf)()->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(::veyl::testing::runTask(std::move(task)), c.nochmal);
    }
    // Without its screen the question answers no at once.
    EXPECT_FALSE(::veyl::testing::runTask(WertVerworfenDialog::zeigen(nullptr, schritt)));
}

TEST_F(KomplettScanDialogTest, pictures_of_every_step_light_and_dark)
{
    QList<ScanSchritt> alle;
    for (int a = int(Anschrift::wagennummer); a <= int(Anschrift::gefahrgut); ++a)
        alle << AnschriftKatalog::schritt(Anschrift(a));
    QList<std::optional<QString>> ergebnisse(alle.size());
    ergebnisse[0] = QStringLiteral("31 80 4952 123-6");
    ergebnisse[2] = QStringLiteral("24,9 t,  22,9 kN,  Fstb. (H)");
    ergebnisse[5] = QStringLiteral("3-stufig:  22 / 40 / 58 t\nUmstell: 32 / 50 t ganz langer Rest der nicht passt");
    for (const bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        const QString theme = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        for (int i = 0; i < alle.size(); ++i) {
            KomplettScanDialog dialog(alle, i, ergebnisse, &fenster);
            dialog.show();
            ASSERT_NE(dialog.findChild<QWidget*>(QStringLiteral("beispielKasten")), nullptr);
            bild(dialog, QStringLiteral("komplett_scan_%1_%2").arg(i + 1).arg(theme));
        }
        ScanVorschauDialog vorschau(alle.at(5), QStringLiteral("3-stufig:  22 / 40 / 58 t\nUmstell: 32 / 50 t"), true,
                                    &fenster);
        vorschau.show();
        bild(vorschau, QStringLiteral("scan_vorschau_") + theme);
        WertVerworfenDialog frage(alle.at(3), &fenster);
        frage.show();
        bild(frage, QStringLiteral("wert_verworfen_") + theme);
    }
}

TEST(BremssohlenBildTest, draws_the_sign_on_a_white_tile)
{
    const QImage bild = bremssohlenBild(QStringLiteral("LL"), 34).toImage();
    EXPECT_EQ(bild.size(), QSize(34, 34));
    EXPECT_EQ(QColor(bild.pixel(17, 2)), QColor(Qt::white));
    // The circle's ring crosses the middle row near the tile's edge.
    bool dunkel = false;
    for (int x = 2; x < 8; ++x)
        dunkel = dunkel || qGray(bild.pixel(x, 17)) < 100;
    EXPECT_TRUE(dunkel);
}

} // namespace veyl::legacy::wagon_list_pro
