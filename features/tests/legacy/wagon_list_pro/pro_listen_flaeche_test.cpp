#include "legacy/wagon_list_pro/pro_listen_flaeche.h"

#include "bildschirm_test_support.h"
#include "wagon_list_test_support.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/wagon_list_pro/listen_leisten.h"
#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/living_frame.h"
#include "legacy/wagon_list_pro/sortier_wagen_karte.h"
#include "legacy/wagon_list_pro/sortierbare_liste.h"
#include "legacy/wagon_list_pro/wagon_list_item.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"
#include "legacy/wagon_list_pro/wagon_table_view.h"

#include "async/veyl_detach.h"
#include "components/veyl_navigation.h"
#include "components/veyl_snack_bar.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

VeylMap lfWagen(int nr, const char* extra = "")
{
    const std::string text = "{'Wagennummer_RAW_11_DIGIT': '318055123" + std::to_string(10 + nr)
                             + "', 'Wagennummer': '31 80 5512 3" + std::to_string(10 + nr)
                             + "-0', 'Gattung': 'Sgns', 'Achsen': 4, 'LüP': 19.7, 'Leergewicht': 20.0, "
                               "'Gewicht Ladung': 30.0, 'Max Ladung': 69.5, 'Bremsgewicht (leer)': 30, "
                               "'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40, "
                               "'Bremsgewicht (berechnet)': 55, 'Datum Revision': '01.06.2030'"
                             + extra + "}";
    return jsonMap(text.c_str());
}

QList<VeylMap> lfZug(int anzahl, QList<int> ohneUmstellgewicht = {})
{
    QList<VeylMap> liste;
    for (int i = 1; i <= anzahl; ++i) {
        VeylMap w = lfWagen(i);
        if (ohneUmstellgewicht.contains(i))
            w.insert(QStringLiteral("Umstellgewicht1"), 0);
        liste.append(w);
    }
    return liste;
}

// The open dialog of that name, once it shows.
QDialog* lfDialog(const QString& name)
{
    QDialog* gefunden = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == name && d->isVisible())
                gefunden = d;
        return gefunden != nullptr;
    });
    return gefunden;
}

// The list area alone over a draft page's state, its page actions recorded.
class ProListenFlaecheTest : public ::testing::Test {
protected:
    ProListenFlaecheTest()
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        WagonListProEingaben eingaben;
        eingaben.daten = world.daten();
        z = std::make_unique<WagonListProPageState>(std::move(eingaben));
        ProListenFlaeche::Aktionen a;
        a.details = [this](int i) { details << i; };
        a.bearbeiten = [this](int i) { bearbeitet << i; };
        a.kopieren = [this](int i) { kopiert << i; };
        flaeche = std::make_unique<ProListenFlaeche>(*z, nullptr, std::move(a));
        QObject::connect(z.get(), &WagonListProPageState::neuAufbauen, flaeche.get(), [this] { flaeche->aufbauen(); });
        flaeche->resize(900, 700);
        flaeche->show();
    }
    ~ProListenFlaecheTest() override
    {
        VeylSnackBarHost::of(flaeche.get())->dismiss();
    }

    void setzen(const QList<VeylMap>& liste)
    {
        z->setWagen(liste);
        emit z->neuAufbauen();
    }
    // The card column's items as words.
    QStringList folge() const
    {
        QStringList woerter;
        QLayout* spalte = flaeche->kartenAnsicht()->widget()->layout();
        for (int i = 0; i < spalte->count(); ++i) {
            QWidget* w = spalte->itemAt(i)->widget();
            if (auto* rahmen = qobject_cast<LivingBorder*>(w); rahmen && qobject_cast<WagonListItem*>(rahmen->child()))
                woerter << QStringLiteral("karte");
            else if (auto* h = qobject_cast<LastwechselHinweis*>(w))
                woerter << (h->gezaehlt() ? QStringLiteral("gezaehlt") : QStringLiteral("einzeln"));
            else if (w)
                woerter << QStringLiteral("trenner");
        }
        return woerter;
    }
    QString snack() const { return VeylSnackBarHost::of(flaeche.get())->currentText(); }

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    std::unique_ptr<WagonListProPageState> z;
    std::unique_ptr<ProListenFlaeche> flaeche;
    QList<int> details, bearbeitet, kopiert;
};

TEST_F(ProListenFlaecheTest, the_empty_state_stands_in_for_cards_table_and_sorting)
{
    flaeche->aufbauen();
    EXPECT_EQ(flaeche->currentWidget(), flaeche->leerAnsicht());
    z->ansichtUmschalten();
    EXPECT_EQ(flaeche->currentWidget(), flaeche->leerAnsicht()) << "table view";
    z->ansichtUmschalten();
    ProListenAktionen::sortierenUmschalten(*z, true);
    EXPECT_EQ(flaeche->currentWidget(), flaeche->leerAnsicht()) << "sorting";
    auto* titel = flaeche->leerAnsicht()->findChild<QLabel*>(QStringLiteral("leerTitel"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->text(), QStringLiteral("Noch keine Wagen erfasst"));

    setzen(lfZug(3));
    EXPECT_EQ(flaeche->currentWidget(), flaeche->sortierListe());
    EXPECT_EQ(flaeche->sortierListe()->findChildren<SortierWagenKarte*>().size(), 3);
    z->ansichtUmschalten();
    EXPECT_EQ(flaeche->currentWidget(), flaeche->tabelle());
    EXPECT_EQ(flaeche->tabelle()->modell().rowCount(), 3);
    z->ansichtUmschalten();
    EXPECT_EQ(flaeche->currentWidget(), flaeche->kartenAnsicht());
}

TEST_F(ProListenFlaecheTest, cards_start_with_the_counted_hint_and_each_wagon_without_weight_carries_one)
{
    setzen(lfZug(5, {2, 5}));
    EXPECT_EQ(folge(), QStringList({"gezaehlt", "karte", "trenner", "karte", "einzeln", "trenner", "karte", "trenner",
                                    "karte", "trenner", "karte", "einzeln"}))
        << "no divider below the counted hint";
    auto* gezaehlt = flaeche->kartenAnsicht()->findChildren<LastwechselHinweis*>().value(0);
    ASSERT_TRUE(gezaehlt && gezaehlt->gezaehlt());
    EXPECT_TRUE(gezaehlt->text()->text().startsWith(QStringLiteral("2 Wagen ohne Umstellgewicht")));
    gezaehlt->findChild<QPushButton*>()->click();
    EXPECT_EQ(details, QList<int>({1})) << "the counted hint opens wagon 2";

    // In sorting mode the counted hint stands above the first card, a
    // single one below each card without the weight.
    ProListenAktionen::sortierenUmschalten(*z, true);
    SortierbareListe* liste = flaeche->sortierListe();
    EXPECT_EQ(liste->zeileAn(0)->findChildren<LastwechselHinweis*>().size(), 1);
    EXPECT_EQ(liste->zeileAn(1)->findChildren<LastwechselHinweis*>().size(), 1);
    EXPECT_EQ(liste->zeileAn(2)->findChildren<LastwechselHinweis*>().size(), 0);
    EXPECT_EQ(liste->zeileAn(4)->findChildren<LastwechselHinweis*>().size(), 1);
}

TEST_F(ProListenFlaecheTest, the_card_of_the_edited_wagon_carries_the_golden_border)
{
    setzen(lfZug(3));
    z->editingIndex = 1;
    emit z->neuAufbauen();
    QList<LivingBorder*> rahmen;
    QLayout* spalte = flaeche->kartenAnsicht()->widget()->layout();
    for (int i = 0; i < spalte->count(); ++i)
        if (auto* r = qobject_cast<LivingBorder*>(spalte->itemAt(i)->widget()))
            rahmen << r;
    ASSERT_EQ(rahmen.size(), 3);
    for (LivingBorder* r : rahmen)
        EXPECT_EQ(r->mode(), LivingMode::golden);
    EXPECT_TRUE(rahmen[1]->effect()->isEnabled());
    EXPECT_FALSE(rahmen[0]->effect()->isEnabled());
}

TEST_F(ProListenFlaecheTest, deleting_offers_undo_and_a_second_deletion_replaces_the_first_offer)
{
    setzen(lfZug(5));
    flaeche->deleteWagonWithUndo(2);
    EXPECT_EQ(z->wagonList.size(), 4);
    EXPECT_EQ(snack(), QStringLiteral("Wagen 31 80 5512 313-0 gelöscht"));
    VeylSnackBarHost* host = VeylSnackBarHost::of(flaeche.get());
    EXPECT_EQ(host->actionButton()->text(), QStringLiteral("RÜCKGÄNGIG"));
    host->actionButton()->click();
    ASSERT_EQ(z->wagonList.size(), 5);
    EXPECT_EQ(z->wagonList[2]->value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("31805512313"));

    flaeche->deleteWagonWithUndo(0);
    flaeche->deleteWagonWithUndo(0);
    EXPECT_EQ(snack(), QStringLiteral("Wagen 31 80 5512 312-0 gelöscht"));
    EXPECT_EQ(host->queued(), 0) << "the first offer is gone";
    host->actionButton()->click();
    EXPECT_EQ(z->wagonList.size(), 4);
    EXPECT_EQ(z->wagonList[0]->value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("31805512312"));

    // Page gone: the action does nothing.
    flaeche->deleteWagonWithUndo(0);
    z->setGezeigt(false);
    host->actionButton()->click();
    EXPECT_EQ(z->wagonList.size(), 3);
}

TEST_F(ProListenFlaecheTest, a_remark_of_blanks_empties_the_column)
{
    setzen({lfWagen(1, ", 'Sonstiges RID': 'UN 1202'")});
    detach(flaeche->showRemarkDialog(0), flaeche.get(), QStringLiteral("test"));
    QDialog* dialog = lfDialog(QStringLiteral("bemerkungDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bemerkung für Wagen 1"));
    auto* feld = dialog->findChild<QPlainTextEdit*>(QStringLiteral("bemerkung"));
    ASSERT_TRUE(feld);
    EXPECT_EQ(feld->toPlainText(), QStringLiteral("UN 1202"));
    feld->setPlainText(QStringLiteral("   "));
    dialog->findChild<QPushButton*>(QStringLiteral("speichern"))->click();
    EXPECT_TRUE(waitUntil([&] { return z->wagonList[0]->value(u"Sonstiges RID").toText().isEmpty(); }));
}

TEST_F(ProListenFlaecheTest, the_destination_for_the_wagons_from_wagon_3_on)
{
    setzen(lfZug(10));
    flaeche->setBahnhofWahl([](QPointer<QWidget>, QList<VeylMap>, QString) -> QCoro::Task<std::optional<VeylMap>> {
        co_return std::optional<VeylMap>(jsonMap("{'A': 'Maschen Rbf', 'B': 'MS'}"));
    });
    z->bahnhoefe = {jsonMap("{'A': 'Maschen Rbf', 'B': 'MS'}")};
    detach(flaeche->showWagonDestinationDialog(2), flaeche.get(), QStringLiteral("test"));
    QDialog* frage = lfDialog(QStringLiteral("zielUmfang"));
    ASSERT_TRUE(frage);
    EXPECT_EQ(frage->windowTitle(), QStringLiteral("Bestimmungsort: Maschen Rbf"));
    EXPECT_EQ(frage->findChild<QLabel*>(QStringLiteral("frage"))->text(),
              QStringLiteral("Für welche Wagen soll \"MS\" gelten?"));
    EXPECT_FALSE(frage->findChild<QPushButton*>(QStringLiteral("umfang_3"))) << "no destination yet to remove";
    auto* ab = frage->findChild<QPushButton*>(QStringLiteral("umfang_1"));
    EXPECT_EQ(ab->text(), QStringLiteral("Für alle Wagen ab hier (8)"));
    ab->click();
    EXPECT_TRUE(waitUntil([&] { return snack() == QStringLiteral("→ MS für 8 Wagen gesetzt"); }));
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 1), QString());
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 9), QStringLiteral("MS"));

    detach(flaeche->showWagonDestinationDialog(2), flaeche.get(), QStringLiteral("test"));
    frage = lfDialog(QStringLiteral("zielUmfang"));
    ASSERT_TRUE(frage);
    auto* entfernen = frage->findChild<QPushButton*>(QStringLiteral("umfang_3"));
    ASSERT_TRUE(entfernen);
    EXPECT_EQ(entfernen->text(), QStringLiteral("Eintrag entfernen (nur dieser Wagen)"));
    entfernen->click();
    EXPECT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Bestimmungsort für Wagen 3 entfernt"); }));
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 2), QString());
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 3), QStringLiteral("MS"));
}

TEST_F(ProListenFlaecheTest, a_damage_code_removed_in_the_open_dialog)
{
    setzen({lfWagen(1, ", 'Schadcodes': '1.2.3; 4.5, 6.7  8.9'")});
    z->schadcodes = {jsonMap("{'Schadcode': '4.5', 'Schaden': 'Puffer lose'}")};
    detach(flaeche->showSchadcodeDialog(0), flaeche.get(), QStringLiteral("test"));
    QDialog* dialog = lfDialog(QStringLiteral("schadcodeDialog"));
    ASSERT_TRUE(dialog);
    QWidget* zeilen = dialog->findChild<QWidget*>(QStringLiteral("schadcodes"));
    const auto anzahl = [zeilen] {
        int n = 0;
        for (QWidget* w : zeilen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QStringLiteral("schaden_")) && !w->isHidden())
                ++n;
        return n;
    };
    EXPECT_EQ(anzahl(), 4);
    QWidget* zeile = zeilen->findChild<QWidget*>(QStringLiteral("schaden_4.5"));
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->findChild<QLabel*>() != nullptr);
    zeile->findChild<QAbstractButton*>(QStringLiteral("entfernen"))->click();
    EXPECT_EQ(z->wagonList[0]->value(u"Schadcodes").toText(), QStringLiteral("1.2.3, 6.7, 8.9"));
    EXPECT_TRUE(waitUntil([&] { return zeilen->findChild<QWidget*>(QStringLiteral("schaden_4.5")) == nullptr; }));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    dialog->findChild<QPushButton*>(QStringLiteral("schliessen"))->click();
}

TEST_F(ProListenFlaecheTest, the_wagon_search_by_final_digits_hands_the_chosen_number_on)
{
    z->offlineWagendaten = {jsonMap("{'wagennummer': '318055501234', 'gattung': 'Sgns'}"),
                            jsonMap("{'wagennummer': '318055501237'}"),
                            jsonMap("{'wagennummer': '21812471123'}")};
    QStringList uebernommen;
    detach(flaeche->showWagonSearchDialog([&uebernommen](QString nummer) -> QCoro::Task<void> {
               uebernommen << nummer;
               co_return;
           }),
           flaeche.get(), QStringLiteral("test"));
    compat::GenericSearchPanel* panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = w->findChild<compat::GenericSearchPanel*>(QStringLiteral("wagenSuche")); p && p->isVisible())
                panel = p;
        return panel != nullptr;
    }));
    QTest::keyClicks(panel->searchField(), QStringLiteral("123-4"));
    panel->flushSearch();
    ASSERT_EQ(panel->results().size(), 1) << "the check digit 4 only; 11 digits never";
    panel->tapRow(0);
    EXPECT_TRUE(waitUntil([&] { return !uebernommen.isEmpty(); }));
    EXPECT_EQ(uebernommen, QStringList({"318055501234"}));
}

TEST_F(ProListenFlaecheTest, scrolling_back_towards_the_start_shows_the_hidden_header)
{
    setzen(lfZug(30));
    QScrollBar* leiste = flaeche->kartenAnsicht()->verticalScrollBar();
    ASSERT_GT(leiste->maximum(), 100);
    // The collapsed header went out of sight after its timer.
    z->kopfEinklappen();
    z->stopHeaderTimer();
    z->headerVisible = false;
    leiste->setValue(200);
    leiste->setValue(199);
    EXPECT_FALSE(z->headerVisible) << "one pixel is not a scroll back";
    leiste->setValue(150);
    EXPECT_TRUE(z->headerVisible);
    EXPECT_TRUE(z->kopfTimer()->isActive()) << "the hide timer runs again";
}

// A long train's cards are made as the list is scrolled towards them: one
// screen beyond the visible part at first, all of them at the end.
TEST_F(ProListenFlaecheTest, a_long_trains_cards_are_made_as_the_list_is_scrolled)
{
    setzen(lfZug(200, {150}));
    const auto karten = [&] { return int(folge().count(QStringLiteral("karte"))); };
    const int zuerst = karten();
    EXPECT_GT(zuerst, 0);
    EXPECT_LT(zuerst, 200) << "not every card at once";
    QScrollBar* leiste = flaeche->kartenAnsicht()->verticalScrollBar();
    for (int runde = 0; runde < 100 && karten() < 200; ++runde) {
        leiste->setValue(leiste->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(karten(), 200);
    EXPECT_EQ(folge().count(QStringLiteral("einzeln")), 1) << "the single hint stays with its wagon";
    EXPECT_EQ(folge().value(0), QStringLiteral("gezaehlt"));
    EXPECT_TRUE(flaeche->kartenAnsicht()->findChild<QWidget*>(QStringLiteral("wagenKarte_199")));
}

// --- On the page -------------------------------------------------------------------------

compat::SearchHistoryService* lfVerlauf(prefs::Preferences& danach)
{
    static prefs::MemoryPreferences* eigene = new prefs::MemoryPreferences;
    static compat::SearchHistoryService* verlauf = [] {
        auto* neu = new compat::SearchHistoryService;
        compat::LegacyDi::registerSingleton<prefs::Preferences>(eigene);
        runTask(neu->clearAllLocal());
        return neu;
    }();
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&danach);
    return verlauf;
}

class ProListenSeiteTest : public ::testing::Test {
protected:
    ProListenSeiteTest()
    {
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
        prefs.setBool(QStringLiteral("pro_hilfe_hinweis_aus"), true);
    }
    std::unique_ptr<WagonListProPage> oeffnen()
    {
        WagonListProEingaben eingaben;
        eingaben.suchverlauf = lfVerlauf(prefs);
        eingaben.daten = world.daten();
        auto page = std::make_unique<WagonListProPage>(std::move(eingaben));
        page->resize(1280, 900);
        page->show();
        EXPECT_TRUE(waitUntil([&] { return !page->zustand().isRestoring; }));
        QCoreApplication::processEvents();
        return page;
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
};

TEST_F(ProListenSeiteTest, sorting_shows_its_head_bar_in_place_of_the_app_bar)
{
    auto page = oeffnen();
    WagonListProPageState& z = page->zustand();
    z.setWagen(lfZug(3));
    emit z.neuAufbauen();
    page->werkzeug(QStringLiteral("sortieren"))->click();
    EXPECT_TRUE(z.isSortingActive());
    ASSERT_TRUE(page->sortierKopf());
    EXPECT_FALSE(page->appBar()->isVisible());
    EXPECT_EQ(page->listenFlaeche()->currentWidget(), page->listenFlaeche()->sortierListe());
    page->listenFlaeche()->sortierenBeenden();
    EXPECT_FALSE(z.isSortingActive());
    EXPECT_EQ(page->sortierKopf(), nullptr);
    EXPECT_TRUE(page->appBar()->isVisible());
}

TEST_F(ProListenSeiteTest, pictures_of_ten_wagons_as_cards_table_and_sorting_light_and_dark)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto page = oeffnen();
        WagonListProPageState& z = page->zustand();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_liste_leer"), dunkel));
        QList<VeylMap> liste = lfZug(10, {4});
        liste[1].insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1202"));
        liste[2].insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1.2, 4.5"));
        liste[6].insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("MS"));
        z.setWagen(liste);
        z.editingIndex = 2;
        z.kopfEinklappen();
        z.updateValidationState();
        emit z.neuAufbauen();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_liste_karten"), dunkel));
        z.ansichtUmschalten();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_liste_tabelle"), dunkel));
        ProListenAktionen::sortierenUmschalten(z, true);
        z.sortierung().markieren(z.wagonList[3]);
        emit z.neuAufbauen();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_liste_sortieren"), dunkel));
        z.editingIndex.reset();
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
