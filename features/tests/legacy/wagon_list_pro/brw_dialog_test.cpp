// The rulebook and field-help dialogs offscreen: search, status line, no-hits
// view, recent places, jump targets, the road from a field help to its
// rulebook, and pictures in the light and the dark theme under
// build-test/screens/ (VEYL_SCREENS_DIR).
#include "legacy/wagon_list_pro/brw_hilfe_dialog.h"
#include "legacy/wagon_list_pro/brw_meldezettel_regelwerk.h"
#include "legacy/wagon_list_pro/brw_verlauf.h"

#include "legacy/compat/legacy_di.h"

#include "appearance/veyl_appearance.h"
#include "prefs/preferences.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::testing::waitUntil;

namespace {

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

using ::veyl::legacy::wagon_list_pro::testing::themeSetzen;

void bildSpeichern(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(screensDir()).filePath(name + QStringLiteral(".png"))));
}

QStringList labelTexte(const QWidget* wurzel, const QString& name)
{
    QStringList texte;
    for (const QLabel* label : wurzel->findChildren<QLabel*>(name)) {
        if (label->isVisibleTo(wurzel))
            texte << label->text();
    }
    return texte;
}

template <typename T>
T* offen(const QWidget* wurzel)
{
    for (T* dialog : wurzel->findChildren<T*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

class BrwDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeylFonts::ensureLoaded();
        themeSetzen(false);
    }
    void SetUp() override { compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs); }
    void TearDown() override { compat::LegacyDi::unregister<prefs::Preferences>(); }

    static BrwRegelwerkDialog* bremszettel(std::optional<BrwZiel> ziel = std::nullopt)
    {
        return new BrwRegelwerkDialog(brwDokumenteBremszettel(), QStringLiteral("Bremszettel und internationale Wagenliste"),
                                      QStringLiteral("Nationaler und internationaler Bremszettel, Wagenliste (Felder 45–66)"),
                                      std::move(ziel));
    }
    static BrwRegelwerkDialog* wagenliste(std::optional<BrwZiel> ziel = std::nullopt)
    {
        return new BrwRegelwerkDialog(brwDokumenteWagenliste(), QStringLiteral("Wagenliste führen"),
                                      QStringLiteral("Betriebsregelwerk EVU – Vorbereiten der Züge"), std::move(ziel));
    }
    static void zeigen(QWidget* dialog)
    {
        dialog->show();
        QCoreApplication::processEvents();
    }

    prefs::MemoryPreferences prefs;
};

TEST_F(BrwDialogTest, the_search_filters_counts_and_shows_no_hits)
{
    std::unique_ptr<BrwRegelwerkDialog> dialog(bremszettel());
    zeigen(dialog.get());
    EXPECT_LE(dialog->width(), BrwRegelwerkDialog::kMaxBreite);
    EXPECT_LE(dialog->height(), BrwRegelwerkDialog::kMaxHoehe);
    EXPECT_GT(dialog->width(), 600) << "the dialog takes its width, not two thirds of the screen";
    EXPECT_FALSE(dialog->statuszeile()->isVisible());
    EXPECT_FALSE(dialog->sucheLoeschen()->isVisible());
    EXPECT_EQ(dialog->suchfeld()->placeholderText(), QStringLiteral("Im Regelwerk suchen, z. B. „Bremsprobe“ oder „21“"));
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwStand")).size(), 5);
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwSchluss")),
              QStringList{QStringLiteral("Jedes Dokument trägt oben seine Kennung und seinen Stand.")});

    dialog->suchfeld()->setText(QStringLiteral("21"));
    EXPECT_TRUE(dialog->statuszeile()->isVisible());
    EXPECT_EQ(dialog->statuszeile()->text(), QStringLiteral("16 Absätze in 4 von 5 Dokumenten"));
    EXPECT_TRUE(dialog->sucheLoeschen()->isVisible());
    EXPECT_EQ(dialog->sucheLoeschen()->toolTip(), QStringLiteral("Suche löschen"));
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwAbsatzNummer")).size(), 16);
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_suche_light"));

    dialog->suchfeld()->setText(QStringLiteral("  Gleisbremse  "));
    EXPECT_EQ(dialog->statuszeile()->text(), QStringLiteral("Keine Treffer"));
    EXPECT_FALSE(dialog->liste()->isVisible());
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwKeineTrefferText")),
              QStringList{QStringLiteral("Zu „Gleisbremse“ steht hier nichts.")});
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_keine_treffer_light"));

    dialog->sucheLoeschen()->click();
    EXPECT_TRUE(dialog->suchfeld()->text().isEmpty());
    EXPECT_FALSE(dialog->statuszeile()->isVisible());
    EXPECT_TRUE(dialog->liste()->isVisible());
    EXPECT_EQ(dialog->gezeigt().size(), 5);

    dialog->suchfeld()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog->statuszeile()->isVisible()) << "a blank search is no search";
    EXPECT_FALSE(dialog->sucheLoeschen()->isVisible());
}

TEST_F(BrwDialogTest, one_paragraph_of_one_document_reads_in_the_singular)
{
    const QList<BrwDokument> eines{BrwDokument{
        QStringLiteral("DOK.1"), QStringLiteral("Ein Dokument"), QStringLiteral("01.01.2024"),
        {BrwAbschnitt{QStringLiteral("1"), QStringLiteral("Abschnitt"),
                      {BrwAbsatz{QStringLiteral("(1)"), QStringLiteral("Die Handbremse"), std::nullopt, {}},
                       BrwAbsatz{QStringLiteral("(2)"), QStringLiteral("Achse & Rad <frei>"), std::nullopt, {}}}}}}};
    BrwRegelwerkDialog dialog(eines, QStringLiteral("Titel"), QStringLiteral("Untertitel"));
    zeigen(&dialog);
    dialog.suchfeld()->setText(QStringLiteral("handbremse"));
    EXPECT_EQ(dialog.statuszeile()->text(), QStringLiteral("1 Absatz in 1 von 1 Dokument"));
    // The highlighted run keeps the capitals of the text.
    const QStringList texte = labelTexte(&dialog, QStringLiteral("brwAbsatzText"));
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("background-color:")));
    EXPECT_TRUE(texte[0].contains(QStringLiteral(">Handbremse</span>"))) << texte[0].toStdString();
    dialog.suchfeld()->clear();
    EXPECT_FALSE(labelTexte(&dialog, QStringLiteral("brwAbsatzText")).join(QString()).contains(QStringLiteral("<span")));
    // Marks in a text are shown as written, also without a search.
    for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("brwAbsatzText")))
        EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(labelTexte(&dialog, QStringLiteral("brwAbsatzText")).join(QString()).contains(
        QStringLiteral("Achse &amp; Rad &lt;frei&gt;")));
}

TEST_F(BrwDialogTest, a_target_marks_its_section_and_scrolls_it_into_view)
{
    std::unique_ptr<BrwRegelwerkDialog> dialog(wagenliste(BrwZiel{QStringLiteral("BRW.4311A01"), QStringLiteral("5")}));
    zeigen(dialog.get());
    QWidget* marke = dialog->marke(QStringLiteral("BRW.4311A01|5"));
    ASSERT_TRUE(marke);
    EXPECT_TRUE(dialog->marke(QStringLiteral("BRW.4311|1")));
    EXPECT_TRUE(labelTexte(marke, QStringLiteral("brwAbschnittTitel")).join(QString()).contains(
        QStringLiteral("5 &nbsp;Spalte 5a – Gewicht der Ladung")))
        << "number and title two blanks apart";
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwFundstelle")), QStringList{QStringLiteral("Fundstelle")});
    EXPECT_TRUE(marke->findChild<QLabel*>(QStringLiteral("brwFundstelle")));
    QScrollBar* leiste = dialog->liste()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return leiste->value() > 0 && !dialog->findChild<QAbstractAnimation*>(); }));
    const int oben = marke->mapTo(dialog->liste()->viewport(), QPoint(0, 0)).y();
    EXPECT_NEAR(oben, 0.08 * dialog->liste()->viewport()->height(), 2.0) << "the section rests at 8 % of the height";
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_ziel_light"));
    themeSetzen(true);
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_ziel_dark"));
    dialog->suchfeld()->setText(QStringLiteral("bremsgewicht"));
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_suche_dark"));
    dialog->suchfeld()->setText(QStringLiteral("Gleisbremse"));
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_keine_treffer_dark"));
    themeSetzen(false);
}

TEST_F(BrwDialogTest, a_target_without_numbered_section_opens_at_the_top)
{
    std::unique_ptr<BrwRegelwerkDialog> dialog(bremszettel(BrwZiel{QStringLiteral("TSI OPE, Anhang I, Appendix A"), std::nullopt}));
    zeigen(dialog.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelTexte(dialog.get(), QStringLiteral("brwFundstelle")).isEmpty());
    EXPECT_EQ(dialog->liste()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(dialog->findChild<QAbstractAnimation*>());

    std::unique_ptr<BrwRegelwerkDialog> unbekannt(wagenliste(BrwZiel{QStringLiteral("BRW.4311A01"), QStringLiteral("8")}));
    zeigen(unbekannt.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelTexte(unbekannt.get(), QStringLiteral("brwFundstelle")).isEmpty()) << "section 8 does not occur";
    EXPECT_EQ(unbekannt->liste()->verticalScrollBar()->value(), 0);
}

TEST_F(BrwDialogTest, recent_places_show_only_the_rulebooks_own_and_jump_on_tap)
{
    BrwVerlauf verlauf(&prefs);
    verlauf.merken({QStringLiteral("BRW.4321A01"), QStringLiteral("4"), QStringLiteral("Vereinfachte Bremsprobe")});
    verlauf.merken({QStringLiteral("BRW.4311"), std::nullopt, QString()});
    verlauf.merken({QStringLiteral("BRW.4311A01"), QStringLiteral("7"), QStringLiteral("Bremse – Bremsgewicht, Bremsstellung, Sohle")});

    std::unique_ptr<BrwRegelwerkDialog> dialog(wagenliste());
    zeigen(dialog.get());
    const QList<QAbstractButton*> chips = dialog->verlaufChips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("BRW.4311A01 · Abschnitt 7"));
    EXPECT_EQ(chips[0]->toolTip(), QStringLiteral("Bremse – Bremsgewicht, Bremsstellung, Sohle"));
    EXPECT_EQ(chips[1]->text(), QStringLiteral("BRW.4311"));
    EXPECT_TRUE(chips[1]->toolTip().isEmpty());
    QWidget* zeile = dialog->findChild<QWidget*>(QStringLiteral("brwVerlauf"));
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->isVisible());
    bildSpeichern(*dialog, QStringLiteral("brw_regelwerk_verlauf_light"));

    dialog->suchfeld()->setText(QStringLiteral("Achsen"));
    EXPECT_FALSE(zeile->isVisible()) << "no recent places while searching";
    dialog->suchfeld()->setText(QString());
    EXPECT_TRUE(zeile->isVisible());

    dialog->suchfeld()->setText(QStringLiteral("Achsen"));
    dialog->suchfeld()->clear();
    chips[0]->click();
    ASSERT_TRUE(dialog->ziel().has_value());
    EXPECT_EQ(dialog->ziel()->id(), QStringLiteral("BRW.4311A01|7"));
    EXPECT_TRUE(dialog->suchfeld()->text().isEmpty());
    EXPECT_EQ(labelTexte(dialog.get(), QStringLiteral("brwFundstelle")).size(), 1);
    ASSERT_TRUE(waitUntil([&] { return dialog->liste()->verticalScrollBar()->value() > 0; }));

    std::unique_ptr<BrwRegelwerkDialog> meldezettel(new BrwRegelwerkDialog(
        brwDokumenteMeldezettel(), QStringLiteral("Meldezettel Zugvorbereitung"), QStringLiteral("x")));
    ASSERT_EQ(meldezettel->verlaufChips().size(), 1);
    EXPECT_EQ(meldezettel->verlaufChips()[0]->text(), QStringLiteral("BRW.4321A01 · Abschnitt 4"));
}

TEST_F(BrwDialogTest, a_field_help_opens_its_rulebook_at_the_cited_section_and_remembers_it)
{
    QWidget seite;
    seite.resize(900, 800);
    seite.show();
    bool fertig = false;
    auto lauf = [](QPointer<QWidget> kontext, bool* ende) -> QCoro::Task<void> {
        co_await showBrwFeldHilfe(kontext, QStringLiteral("wlKopf"));
        *ende = true;
    };
    QCoro::Task<void> aufgabe = lauf(&seite, &fertig);

    BrwFeldHilfeDialog* hilfe = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hilfe = offen<BrwFeldHilfeDialog>(&seite)) != nullptr; }));
    EXPECT_EQ(hilfe->hilfe().titel, QStringLiteral("Zugdaten – Zugnummer, Zugführer, Laufweg"));
    ASSERT_TRUE(hilfe->regelwerkKnopf());
    EXPECT_EQ(hilfe->regelwerkKnopf()->text(), QStringLiteral("Wagenlisten-Regelwerk"));
    EXPECT_EQ(hilfe->verstandenKnopf()->text(), QStringLiteral("Verstanden"));
    EXPECT_EQ(labelTexte(hilfe, QStringLiteral("brwWasGilt")), QStringList{QStringLiteral("Was gilt")});
    EXPECT_EQ(labelTexte(hilfe, QStringLiteral("brwRegelText")).size(), 3);
    EXPECT_EQ(labelTexte(hilfe, QStringLiteral("brwInDieserApp")), QStringList{QStringLiteral("In dieser App")});
    EXPECT_EQ(labelTexte(hilfe, QStringLiteral("brwHilfeFundstelle")),
              QStringList{QStringLiteral("BRW.4311A01, Abschnitt 2 · BRW.4311, Abschnitt 1 (2), Stand 28.10.2022")});
    // The emphasised phrases are bold in the primary colour, with the text's capitals.
    EXPECT_TRUE(labelTexte(hilfe, QStringLiteral("brwRegelText")).join(QString()).contains(QStringLiteral("font-weight:700")));
    hilfe->regelwerkKnopf()->click();

    BrwRegelwerkDialog* regelwerk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (regelwerk = offen<BrwRegelwerkDialog>(&seite)) != nullptr; }));
    EXPECT_FALSE(offen<BrwFeldHilfeDialog>(&seite)) << "the help closes before the rulebook opens";
    EXPECT_EQ(regelwerk->windowTitle(), QStringLiteral("Wagenliste führen"));
    ASSERT_TRUE(regelwerk->ziel().has_value());
    EXPECT_EQ(regelwerk->ziel()->id(), QStringLiteral("BRW.4311A01|2"));
    QWidget* marke = regelwerk->marke(QStringLiteral("BRW.4311A01|2"));
    ASSERT_TRUE(marke);
    EXPECT_TRUE(marke->findChild<QLabel*>(QStringLiteral("brwFundstelle")));
    EXPECT_FALSE(regelwerk->marke(QStringLiteral("BRW.4311|2"))->findChild<QLabel*>(QStringLiteral("brwFundstelle")));
    EXPECT_EQ(prefs.getText(QStringLiteral("brw_verlauf_v1")),
              QStringLiteral("[{\"k\":\"BRW.4311A01\",\"a\":\"2\",\"t\":\"Zugdaten – Zugnummer, Zugführer, Laufweg\"}]"));
    EXPECT_FALSE(fertig);
    regelwerk->reject();
    ASSERT_TRUE(waitUntil([&] { return fertig; }));

    // The next opening shows the place in the row of recent places.
    std::unique_ptr<BrwRegelwerkDialog> wieder(wagenliste());
    ASSERT_EQ(wieder->verlaufChips().size(), 1);
    EXPECT_EQ(wieder->verlaufChips()[0]->text(), QStringLiteral("BRW.4311A01 · Abschnitt 2"));
    EXPECT_EQ(wieder->verlaufChips()[0]->toolTip(), QStringLiteral("Zugdaten – Zugnummer, Zugführer, Laufweg"));
}

TEST_F(BrwDialogTest, a_tsi_help_opens_the_brake_sheet_rulebook_at_the_top)
{
    QWidget seite;
    seite.show();
    QCoro::Task<void> aufgabe = showBrwRegelwerkZu(&seite, brwFeldHilfeZu(QStringLiteral("ibzWagenzeilen")));
    BrwRegelwerkDialog* regelwerk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (regelwerk = offen<BrwRegelwerkDialog>(&seite)) != nullptr; }));
    EXPECT_EQ(regelwerk->windowTitle(), QStringLiteral("Bremszettel und internationale Wagenliste"));
    EXPECT_TRUE(labelTexte(regelwerk, QStringLiteral("brwFundstelle")).isEmpty());
    const QList<QAbstractButton*> chips = regelwerk->verlaufChips();
    // The place was remembered before the rulebook loaded its history.
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("TSI OPE, Anhang I, Appendix A"));
    regelwerk->reject();
    veyl::testing::runTask(std::move(aufgabe));
}

TEST_F(BrwDialogTest, a_help_whose_source_names_no_document_remembers_nothing)
{
    QWidget seite;
    seite.show();
    BrwFeldHilfe hilfe{QStringLiteral("Ohne Quelle"), {}, QStringLiteral("Hausregel, Seite 3"), std::nullopt, {}};
    QCoro::Task<void> aufgabe = showBrwRegelwerkZu(&seite, hilfe);
    BrwRegelwerkDialog* regelwerk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (regelwerk = offen<BrwRegelwerkDialog>(&seite)) != nullptr; }));
    EXPECT_EQ(regelwerk->windowTitle(), QStringLiteral("Meldezettel Zugvorbereitung"));
    EXPECT_FALSE(regelwerk->ziel().has_value());
    EXPECT_FALSE(prefs.contains(QStringLiteral("brw_verlauf_v1")));
    regelwerk->reject();
    veyl::testing::runTask(std::move(aufgabe));
}

TEST_F(BrwDialogTest, damage_protocol_helps_have_no_rulebook_button)
{
    BrwFeldHilfeDialog dialog(brwFeldHilfeZu(QStringLiteral("avvWagennummer")));
    zeigen(&dialog);
    EXPECT_EQ(dialog.regelwerkKnopf(), nullptr);
    ASSERT_TRUE(dialog.verstandenKnopf());
    const QList<QPushButton*> knoepfe = dialog.findChildren<QPushButton*>();
    EXPECT_EQ(knoepfe.size(), 1);
    bildSpeichern(dialog, QStringLiteral("brw_feldhilfe_avv_light"));
    dialog.verstandenKnopf()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BrwDialogTest, a_help_without_rules_shows_no_rules_block)
{
    BrwFeldHilfeDialog dialog(brwFeldHilfeZu(QStringLiteral("bzMbrh")));
    zeigen(&dialog);

    EXPECT_TRUE(labelTexte(&dialog, QStringLiteral("brwWasGilt")).isEmpty());
    EXPECT_EQ(labelTexte(&dialog, QStringLiteral("brwInDieserApp")).size(), 1);
    ASSERT_TRUE(dialog.regelwerkKnopf());
    EXPECT_EQ(dialog.regelwerkKnopf()->text(), QStringLiteral("Bremszettel-Regelwerk"));
}

TEST_F(BrwDialogTest, the_help_button_shows_the_default_help_for_an_unknown_key)
{
    QWidget seite;
    auto* knopf = new BrwHilfeButton(QStringLiteral("eigenerSchluessel"), std::nullopt, 14, std::nullopt, &seite);
    auto* eigener = new BrwHilfeButton(QString(), QStringLiteral("Was gehört hier hin?"), 22, 40, &seite);
    seite.show();
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Erklärung zur Regel"));
    EXPECT_EQ(knopf->sizeHint(), QSize(26, 26));
    EXPECT_EQ(eigener->toolTip(), QStringLiteral("Was gehört hier hin?"));
    EXPECT_EQ(eigener->sizeHint(), QSize(40, 40));

    knopf->click();
    BrwFeldHilfeDialog* hilfe = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hilfe = offen<BrwFeldHilfeDialog>(&seite)) != nullptr; }));
    EXPECT_EQ(hilfe->hilfe().titel, QStringLiteral("Haken und Datum – was bedeutet was?"));
    EXPECT_EQ(hilfe->regelwerkKnopf()->text(), QStringLiteral("Meldezettel-Regelwerk"));
    bildSpeichern(*hilfe, QStringLiteral("brw_feldhilfe_standard_light"));
    themeSetzen(true);
    bildSpeichern(*hilfe, QStringLiteral("brw_feldhilfe_standard_dark"));
    themeSetzen(false);
    hilfe->verstandenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return offen<BrwFeldHilfeDialog>(&seite) == nullptr; }));
    EXPECT_FALSE(offen<BrwRegelwerkDialog>(&seite)) << "\"Verstanden\" opens nothing";
}

} // namespace
