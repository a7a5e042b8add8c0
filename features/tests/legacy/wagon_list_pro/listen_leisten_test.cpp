// The bars of the wagon-list editors, the full editor's illustrated manual
// and the hint it shows on opening.
#include "legacy/wagon_list_pro/listen_leisten.h"
#include "legacy/wagon_list_pro/pro_anleitung_page.h"
#include "legacy/wagon_list_pro/pro_hilfe.h"
#include "legacy/wagon_list_pro/wagon_list_editor_pages.h"

#include "bildschirm_test_support.h"

#include "home/catalog/page_factories.h"

#include "prefs/preferences.h"

#include "run_task.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::runTask;
using veyl::testing::waitUntil;

// --- Load-change hint ---------------------------------------------------------------

struct HinweisFall {
    std::optional<int> anzahl;
    const char* text;
    const char* knopf;
    bool fett;
};

TEST(LastwechselHinweisTest, counted_and_single_forms)
{
    const HinweisFall faelle[] = {
        // A count of 1 keeps the counted form.
        {1, "1 Wagen ohne Umstellgewicht – vorsichtig „leer“ gerechnet", "Nachtragen", true},
        {4, "4 Wagen ohne Umstellgewicht – vorsichtig „leer“ gerechnet", "Nachtragen", true},
        {std::nullopt, "Umstellgewicht fehlt – gerechnet „leer“", "Lastwechsel nachtragen", false},
    };
    for (const HinweisFall& fall : faelle) {
        int gedrueckt = 0;
        LastwechselHinweis hinweis(fall.anzahl, [&] { ++gedrueckt; });
        EXPECT_EQ(hinweis.text()->text(), QString::fromUtf8(fall.text));
        EXPECT_EQ(hinweis.knopf()->text(), QString::fromUtf8(fall.knopf));
        EXPECT_EQ(hinweis.text()->font().bold(), fall.fett);
        EXPECT_EQ(hinweis.gezaehlt(), fall.anzahl.has_value());
        EXPECT_GE(hinweis.knopf()->minimumWidth(), 48);
        EXPECT_GE(hinweis.knopf()->minimumHeight(), 48);
        hinweis.knopf()->click();
        EXPECT_EQ(gedrueckt, 1);
    }
}

struct ZeilenFall {
    int breite, knopf, wort;
    bool einzeilig;
};

TEST(LastwechselHinweisTest, the_button_shares_the_line_only_when_the_word_still_fits)
{
    // Left over: breite - 26 - (knopf + 24); needed: wort + 8.
    const ZeilenFall faelle[] = {
        {300, 80, 100, true},  // 170 >= 108
        {238, 80, 100, true},  // exactly 108
        {237, 80, 100, false}, // 107
        {150, 80, 100, false},
    };
    for (const ZeilenFall& fall : faelle)
        EXPECT_EQ(LastwechselHinweis::einzeilig(fall.breite, fall.knopf, fall.wort), fall.einzeilig)
            << fall.breite;
}

TEST(LastwechselHinweisTest, narrow_puts_the_button_below_the_text_aligned_right)
{
    LastwechselHinweis hinweis(3, [] {});
    hinweis.resize(900, 60);
    hinweis.show();
    ASSERT_TRUE(waitUntil([&] { return hinweis.istEinzeilig(); }));
    EXPECT_LT(std::abs(hinweis.knopf()->geometry().center().y() - hinweis.text()->parentWidget()->geometry().center().y()),
              hinweis.knopf()->height());

    hinweis.resize(150, 120);
    ASSERT_TRUE(waitUntil([&] { return !hinweis.istEinzeilig(); }));
    QCoreApplication::processEvents();
    const QWidget* zeile = hinweis.text()->parentWidget();
    EXPECT_GE(hinweis.knopf()->geometry().top(), zeile->geometry().bottom());
    EXPECT_GT(hinweis.knopf()->geometry().left(), zeile->geometry().left());

    hinweis.resize(900, 60);
    EXPECT_TRUE(waitUntil([&] { return hinweis.istEinzeilig(); }));
}

TEST(ListenLeistenTest, critical_bar_and_order_bar_run_their_actions)
{
    int bericht = 0;
    KritischBalken balken([&] { ++bericht; });
    EXPECT_EQ(balken.knopf()->text(), QStringLiteral("ANZEIGEN"));
    EXPECT_TRUE(balken.findChild<QLabel*>()->text() == QString::fromUtf8("KRITISCHER FEHLER!\nPrüfung erforderlich."));
    balken.knopf()->click();
    EXPECT_EQ(bericht, 1);

    int uebernommen = 0;
    ReihungsLeiste leiste([&] { ++uebernommen; });
    EXPECT_EQ(leiste.knopf()->text(), QString::fromUtf8("Reihung übernehmen"));
    // The button carries the help of ordering: its accessible texts and a long press.
    EXPECT_EQ(ProHilfe::eintragVon(leiste.knopf()), &pro_hilfe::reihung);
    leiste.knopf()->click();
    EXPECT_EQ(uebernommen, 1);
}

TEST(ListenLeistenTest, pictures_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        QWidget rahmen;
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->addWidget(new ReihungsLeiste([] {}));
        spalte->addWidget(new KritischBalken([] {}));
        spalte->addWidget(new LastwechselHinweis(2, [] {}));
        spalte->addWidget(new LastwechselHinweis(std::nullopt, [] {}));
        auto* schmal = new LastwechselHinweis(5, [] {});
        schmal->setFixedWidth(220);
        spalte->addWidget(schmal);
        rahmen.resize(640, 420);
        EXPECT_TRUE(bildschirm::speichern(rahmen, QStringLiteral("listen_leisten"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

// --- Manual ------------------------------------------------------------------------------

TEST(ProAnleitungTest, one_card_per_section_in_order_with_legends_numbered_from_one)
{
    ProAnleitungPage seite;
    EXPECT_EQ(ProAnleitungPage::titel(), QStringLiteral("Anleitung Wagenliste PRO"));
    const QList<ProAnleitungKarte*> karten = seite.findChildren<ProAnleitungKarte*>();
    ASSERT_EQ(karten.size(), qsizetype(pro_hilfe::abschnitte().size()));
    int i = 0;
    for (const ProAnleitungAbschnitt& abschnitt : pro_hilfe::abschnitte()) {
        ProAnleitungKarte* karte = seite.karte(abschnitt.schluessel.toString());
        ASSERT_NE(karte, nullptr);
        EXPECT_EQ(karten[i++], karte);
        const QList<ProLegende*> legende = karte->legende();
        ASSERT_EQ(legende.size(), qsizetype(abschnitt.eintraege.size()));
        for (int n = 0; n < legende.size(); ++n) {
            EXPECT_EQ(legende[n]->nummer(), n + 1);
            EXPECT_EQ(&legende[n]->eintrag(), abschnitt.eintraege[size_t(n)]);
        }
    }
    EXPECT_EQ(seite.karte(QStringLiteral("gibt_es_nicht")), nullptr);
}

TEST(ProAnleitungTest, more_shows_the_long_text_instead_of_the_button)
{
    ProAnleitungPage seite;
    seite.show();
    ProLegende* zeile = seite.findChildren<ProLegende*>().front();
    EXPECT_FALSE(zeile->offen());
    EXPECT_FALSE(zeile->langText()->isVisible());
    ASSERT_NE(zeile->mehrKnopf(), nullptr);
    EXPECT_EQ(zeile->mehrKnopf()->text(), QStringLiteral("Mehr erfahren"));
    zeile->mehrKnopf()->click();
    EXPECT_TRUE(zeile->offen());
    EXPECT_EQ(zeile->mehrKnopf(), nullptr);
    EXPECT_TRUE(zeile->langText()->isVisible());
    EXPECT_EQ(zeile->langText()->text(), zeile->eintrag().lang.toString());
}

TEST(ProAnleitungTest, opened_at_a_section_it_scrolls_that_card_into_view)
{
    const QString letzter = pro_hilfe::abschnitte().back().schluessel.toString();
    ProAnleitungPage seite(letzter);
    seite.resize(420, 600);
    QSignalSpy angekommen(&seite, &ProAnleitungPage::angekommen);
    seite.show();
    ASSERT_TRUE(waitUntil([&] { return angekommen.count() == 1; }));
    ProAnleitungKarte* karte = seite.karte(letzter);
    const QRect sichtbar(QPoint(0, seite.rolle()->verticalScrollBar()->value()), seite.rolle()->viewport()->size());
    EXPECT_GT(seite.rolle()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(sichtbar.intersects(karte->geometry())) << sichtbar.top() << " " << karte->y();
}

TEST(ProAnleitungTest, an_unknown_section_leaves_the_page_at_its_top)
{
    ProAnleitungPage seite(QStringLiteral("gibt_es_nicht"));
    seite.resize(420, 600);
    QSignalSpy angekommen(&seite, &ProAnleitungPage::angekommen);
    seite.show();
    ASSERT_TRUE(waitUntil([&] { return angekommen.count() == 1; }));
    EXPECT_EQ(seite.rolle()->verticalScrollBar()->value(), 0);
}

TEST(ProAnleitungTest, the_totals_help_opens_the_manual_at_the_page_overview)
{
    VeylPageFactories fabriken;
    registerEditorPages(fabriken);
    const ProAnleitungAbschnitt* abschnitt = pro_hilfe::abschnittVon(pro_hilfe::summen);
    ASSERT_NE(abschnitt, nullptr);
    EXPECT_EQ(abschnitt->titel.toString(), QStringLiteral("Aufbau der Seite"));

    QWidget kontext;
    kontext.show();
    ASSERT_TRUE(ProHilfe::anleitungOeffnen());
    ProHilfe::anleitungOeffnen()(&kontext, *abschnitt);
    ProAnleitungPage* seite = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = w->findChild<ProAnleitungPage*>(); s && w->isVisible())
                seite = s;
        return seite != nullptr;
    }));
    ProAnleitungKarte* karte = seite->karte(abschnitt->schluessel.toString());
    ASSERT_NE(karte, nullptr);
    EXPECT_TRUE(karte->isVisible());
    seite->window()->close();

    // The registry's page class takes the section as "abschnitt".
    std::unique_ptr<QWidget> gebaut(fabriken.build(
        {QStringLiteral("ProAnleitungPage"), {{QStringLiteral("abschnitt"), QStringLiteral("ueberblick")}}, QString(), {}}));
    EXPECT_NE(qobject_cast<ProAnleitungPage*>(gebaut.get()), nullptr);
}

TEST(ProAnleitungTest, pictures_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        ProAnleitungPage seite;
        seite.resize(480, 900);
        seite.findChildren<ProLegende*>().front()->mehrKnopf()->click();
        EXPECT_TRUE(bildschirm::speichern(seite, QStringLiteral("pro_anleitung"), dunkel));
        ProHilfeHinweisDialog hinweis(true);
        EXPECT_TRUE(bildschirm::speichern(hinweis, QStringLiteral("pro_hilfe_hinweis"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

// --- First-time hint ---------------------------------------------------------------------

// What one run of the hint did.
struct HinweisLauf {
    int dialoge = 0;
    bool untereLeiste = true;
    int anleitungen = 0;
    std::optional<bool> gespeichertBeiAnleitung;
};

// Runs the hint with a fake dialog: ticks the box when asked and closes
// with the result.
HinweisLauf hinweisLaufen(prefs::MemoryPreferences& prefs, QWidget& seite, bool ankreuzen, int ergebnis)
{
    HinweisLauf lauf;
    ProHilfeHinweisUmgebung u;
    u.preferences = &prefs;
    u.zeigen = [&, ankreuzen, ergebnis](ProHilfeHinweisDialog* dialog) -> QCoro::Task<int> {
        ++lauf.dialoge;
        lauf.untereLeiste = dialog->hatUntereLeisteText();
        dialog->nichtMehr()->setChecked(ankreuzen);
        co_return ergebnis;
    };
    u.anleitung = [&](QPointer<QWidget>) -> QCoro::Task<void> {
        ++lauf.anleitungen;
        lauf.gespeichertBeiAnleitung = prefs.getBool(QString::fromLatin1(kProHilfeHinweisAus)).value_or(false);
        co_return;
    };
    runTask(proHilfeHinweisZeigen(&seite, std::move(u)));
    return lauf;
}

struct HinweisWahl {
    const char* name;
    bool ankreuzen;
    int ergebnis;
    bool gespeichert;
    int anleitungen;
};

TEST(ProHilfeHinweisTest, only_a_ticked_box_is_stored_however_the_dialog_closed)
{
    const HinweisWahl faelle[] = {
        {"verstanden", false, QDialog::Rejected, false, 0},
        {"zur_anleitung", false, QDialog::Accepted, false, 1},
        // Stored first, then the manual.
        {"angekreuzt_zur_anleitung", true, QDialog::Accepted, true, 1},
        // Closed by a tap outside: counts as no, the tick is still stored.
        {"angekreuzt_daneben", true, QDialog::Rejected, true, 0},
    };
    for (const HinweisWahl& fall : faelle) {
        prefs::MemoryPreferences prefs;
        QWidget seite;
        seite.show();
        const HinweisLauf lauf = hinweisLaufen(prefs, seite, fall.ankreuzen, fall.ergebnis);
        EXPECT_EQ(lauf.dialoge, 1) << fall.name;
        EXPECT_EQ(prefs.getBool(QString::fromLatin1(kProHilfeHinweisAus)).value_or(false), fall.gespeichert)
            << fall.name;
        EXPECT_EQ(lauf.anleitungen, fall.anleitungen) << fall.name;
        if (fall.anleitungen) {
            EXPECT_EQ(lauf.gespeichertBeiAnleitung, fall.gespeichert) << fall.name;
        }
        // Shown again on the next opening unless stored.
        const HinweisLauf wieder = hinweisLaufen(prefs, seite, false, QDialog::Rejected);
        EXPECT_EQ(wieder.dialoge, fall.gespeichert ? 0 : 1) << fall.name;
    }
}

TEST(ProHilfeHinweisTest, a_page_gone_or_outside_the_shell)
{
    prefs::MemoryPreferences prefs;
    {
        // A page no longer shown gets no hint.
        QWidget versteckt;
        EXPECT_EQ(hinweisLaufen(prefs, versteckt, true, QDialog::Accepted).dialoge, 0);
        EXPECT_FALSE(prefs.getBool(QString::fromLatin1(kProHilfeHinweisAus)).has_value());
    }
    // Outside the home shell there is no bottom bar, so no sentence about it.
    QWidget seite;
    seite.show();
    EXPECT_FALSE(proUntereLeisteGezeigt(&seite));
    EXPECT_FALSE(hinweisLaufen(prefs, seite, false, QDialog::Rejected).untereLeiste);

    ProHilfeHinweisDialog mit(true), ohne(false);
    auto enthaelt = [](const QDialog& d, const QString& text) {
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == text)
                return true;
        return false;
    };
    const QString untere = QString::fromUtf8("Die untere Leiste holt ein Wisch vom unteren Bildschirmrand nach oben.");
    EXPECT_TRUE(enthaelt(mit, untere));
    EXPECT_FALSE(enthaelt(ohne, untere));
    EXPECT_EQ(mit.windowTitle(), QStringLiteral("Hilfe zur Wagenliste PRO"));
    EXPECT_EQ(mit.nichtMehr()->text(), QStringLiteral("Nicht mehr anzeigen"));
    EXPECT_EQ(mit.zurAnleitung()->text(), QStringLiteral("Zur Anleitung"));
    EXPECT_EQ(mit.verstanden()->text(), QStringLiteral("Verstanden"));
}

TEST(ProHilfeHinweisTest, the_real_dialog_stores_the_tick_and_opens_the_manual_at_its_top)
{
    prefs::MemoryPreferences prefs;
    QWidget seite;
    seite.resize(600, 800);
    seite.show();
    ProHilfeHinweisUmgebung u;
    u.preferences = &prefs;
    QCoro::Task<void> lauf = proHilfeHinweisZeigen(&seite, std::move(u));
    ProHilfeHinweisDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<ProHilfeHinweisDialog*>(w); d && d->isVisible())
                dialog = d;
        return dialog != nullptr;
    }));
    dialog->nichtMehr()->click();
    dialog->zurAnleitung()->click();
    ProAnleitungPage* anleitung = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = w->findChild<ProAnleitungPage*>(); s && w->isVisible())
                anleitung = s;
        return anleitung != nullptr;
    }));
    EXPECT_EQ(prefs.getBool(QString::fromLatin1(kProHilfeHinweisAus)), true);
    EXPECT_EQ(anleitung->rolle()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(lauf.isReady());
    QWidget* fenster = anleitung->window();
    EXPECT_NE(qobject_cast<QDialog*>(fenster), nullptr) << fenster->metaObject()->className();
    QPointer<ProAnleitungPage> weg(anleitung);
    fenster->close();
    EXPECT_TRUE(waitUntil([&] { return weg.isNull(); }));
    EXPECT_TRUE(waitUntil([&] { return lauf.isReady(); }));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
