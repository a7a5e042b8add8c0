// The light editor from the catalogue to a stored list and back, offscreen on
// the embedded database store: the header set through its inputs, wagons
// added by number (one from its master data, one created through the
// question), cards and totals, the sort mode, storing, the saved-lists page
// and its "Laden", and storing the loaded list again. Pictures of the page
// with ten wagons go into the build folder.
#include "wagon_list_test_support.h"

#include "bildschirm_test_support.h"

#include "catalog/veyl_catalog.h"
#include "legacy/wagon_list_pro/gespeicherte_listen_page.h"
#include "legacy/wagon_list_pro/light_listen_flaeche.h"
#include "legacy/wagon_list_pro/sortierbare_liste.h"
#include "legacy/wagon_list_pro/text_formatters.h"
#include "legacy/wagon_list_pro/wagon_list_item.h"
#include "legacy/wagon_list_pro/wagon_list_light_screen.h"
#include "legacy/wagon_list_pro/wagon_list_screens_pages.h"
#include "legacy/wagon_list_pro/wagon_summary_bar.h"
#include "legacy/wagon_list_pro/wagon_table_view.h"

#include "home/catalog/page_factories.h"

#include "components/veyl_controls.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "store_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::waitUntil;

const QString kLeListen = QStringLiteral("unified_wagon_lists");

// Master data of a wagon as the shared collection holds it.
VeylMap leStamm(const char* gattung, double leer)
{
    VeylMap m;
    m.insert(QStringLiteral("gattung"), QString::fromLatin1(gattung));
    m.insert(QStringLiteral("anzahlAchsen"), 4);
    m.insert(QStringLiteral("laengeUeberPuffer"), 19.74);
    m.insert(QStringLiteral("leergewicht"), leer);
    m.insert(QStringLiteral("maxLadung"), 68.0);
    m.insert(QStringLiteral("bremsgewichtLeerLast"), 30);
    m.insert(QStringLiteral("bremsgewichtBeladen"), 55);
    m.insert(QStringLiteral("umstellgewicht1"), 40);
    return m;
}

// The top-level windows' buttons of that name, visible ones only.
QAbstractButton* leKnopf(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QAbstractButton* k : w->findChildren<QAbstractButton*>(name))
                if (k->isVisible() && k->isEnabled())
                    return k;
    return nullptr;
}

SavedWagonListsPage* leGespeicherteListen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* seite = w->findChild<SavedWagonListsPage*>())
                return seite;
    return nullptr;
}

// The visible widgets of the type and name below the parent: rebuilt parts
// leave their former widgets hidden until the event loop deletes them.
template <typename W>
QList<W*> leSichtbar(QWidget* parent, const QString& name = {})
{
    QList<W*> sichtbar;
    for (W* w : parent->findChildren<W*>(name))
        if (w->isVisibleTo(parent))
            sichtbar << w;
    return sichtbar;
}

QStringList leNummern(const WagonListLightScreenState& z)
{
    QStringList n;
    for (const VeylMap& w : z.wagen())
        n << w.value(u"Wagennummer_RAW_11_DIGIT").toText();
    return n;
}

class LightEndeZuEndeTest : public ::testing::Test {
protected:
    LightEndeZuEndeTest()
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        datenbank.seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        registerScreenPages(VeylPageFactories::instance());
    }

    veyl::testing::DatabaseUnderTest datenbank;
    FacadeWorld welt{datenbank.store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
};

TEST_F(LightEndeZuEndeTest, from_the_catalogue_through_storing_and_the_saved_lists_back_into_the_editor)
{
    bildschirm::themeSetzen(false);
    datenbank.seed(QStringLiteral("wagons"), QStringLiteral("31805512311"), leStamm("Sgns", 20.0));

    // The catalogue's destination builds the page through the page registry.
    const QList<VeylDestination> ziel = VeylCatalog::pick({QStringLiteral("wagonListLight")});
    ASSERT_EQ(ziel.size(), 1);
    std::unique_ptr<QWidget> gebaut(ziel.first().builder(nullptr));
    auto* seite = qobject_cast<WagonListLightScreen*>(gebaut.get());
    ASSERT_TRUE(seite) << "the registered editor, no placeholder";
    EXPECT_EQ(seite->objectName(), QStringLiteral("WagonListLightScreen"));
    seite->resize(900, 1200);
    QStringList meldungen;
    QObject::connect(seite, &WagonListLightScreen::gemeldet, seite, [&](const QString& t) { meldungen << t; });
    seite->show();
    WagonListLightScreenState& z = seite->zustand();

    // The header through its inputs; the presets card opens first.
    QTest::keyClicks(seite->feld(LightText::Zugnummer), QStringLiteral("47118"));
    QTest::keyClicks(seite->feld(LightText::Zugfuehrer), QStringLiteral("anna berg"));
    EXPECT_EQ(z.text(LightText::Zugfuehrer), QStringLiteral("Anna Berg")) << "each word begins with a capital";
    for (QAbstractButton* kopf : seite->findChildren<QAbstractButton*>(QStringLiteral("kartenKopf")))
        if (kopf->text() == QString::fromUtf8("Vorbelegung für alle Wagen"))
            kopf->click();
    QLineEdit* ladung = seite->feld(LightText::LadungHeader);
    ASSERT_TRUE(ladung->isVisible());
    QTest::keyClicks(ladung, QStringLiteral("22,5"));
    auto* bremse = seite->findChild<VeylSegmentedChoice*>(QStringLiteral("bremsstellungFahrplan"));
    ASSERT_TRUE(bremse);
    QTest::mouseClick(bremse, Qt::LeftButton, {}, QPoint(bremse->width() / 2, bremse->height() / 2));
    EXPECT_EQ(z.bremsstellung, std::optional<QString>(QStringLiteral("P")));
    VeylMap versand;
    versand.insert(QStringLiteral("A"), QStringLiteral("Mannheim Rangierbahnhof"));
    versand.insert(QStringLiteral("B"), QStringLiteral("RMF"));
    z.bahnhofSetzen(versand, false);
    EXPECT_EQ(seite->feld(LightText::Versand)->text(), QStringLiteral("Mannheim Rangierbahnhof"));

    // A wagon with master data, typed and entered.
    QLineEdit* nummer = seite->feld(LightText::Wagennummer);
    QTest::keyClicks(nummer, QStringLiteral("31805512311"));
    QTest::keyClick(nummer, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.size() == 1 && !z.hinzufuegenLaeuft; }))
        << meldungen.join(u'|').toStdString();
    const VeylMap erster = z.wagen().first();
    EXPECT_EQ(erster.value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_DOUBLE_EQ(erster.value(u"Gewicht Ladung").toDouble(), 22.5) << "the header's load preset";
    EXPECT_EQ(erster.value(u"Versandbahnhof Kürzel").toText(), QStringLiteral("RMF"));
    EXPECT_GT(erster.value(u"Bremsgewicht (berechnet)").toDouble(), 0.0);
    EXPECT_TRUE(nummer->text().isEmpty()) << "the number input is emptied";

    // A wagon without master data: the question answered "Ja, anlegen" in its
    // dialog; the detail page (its own tests) gives the wagon back completed.
    QStringList gefragt;
    z.umgebung.detailseite = [](int, QList<VeylMap> wagen) -> QCoro::Task<std::optional<QList<VeylMap>>> {
        VeylMap w = wagen.first();
        w.insert(QStringLiteral("Gattung"), QStringLiteral("Habbins"));
        w.insert(QString::fromUtf8("LüP"), 23.5);
        w.insert(QStringLiteral("Leergewicht"), 24.0);
        co_return QList<VeylMap>{w};
    };
    QTimer antworten;
    antworten.setInterval(10);
    QObject::connect(&antworten, &QTimer::timeout, &antworten, [&] {
        if (QAbstractButton* ja = leKnopf(QStringLiteral("veylConfirmYes"))) {
            gefragt << ja->text();
            ja->click();
        }
    });
    antworten.start();
    QTest::keyClicks(nummer, QStringLiteral("33806652007"));
    seite->plusKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.size() == 2 && !z.hinzufuegenLaeuft; }))
        << meldungen.join(u'|').toStdString();
    antworten.stop();
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Ja, anlegen")});
    const VeylMap zweiter = z.wagen().last();
    EXPECT_EQ(zweiter.value(u"Gattung").toText(), QStringLiteral("Habbins"));
    EXPECT_DOUBLE_EQ(zweiter.value(u"Gewicht Ladung").toDouble(), 22.5);
    EXPECT_EQ(zweiter.value(u"Versandbahnhof Lang").toText(), QStringLiteral("Mannheim Rangierbahnhof"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Wagen erfolgreich angelegt und hinzugefügt.")));

    // Cards and totals.
    auto* flaeche = seite->findChild<LightListenFlaeche*>();
    ASSERT_TRUE(flaeche);
    EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::karten);
    EXPECT_EQ(leSichtbar<WagonListItem>(flaeche->kartenAnsicht()).size(), 2);
    const QList<WagonSummaryBar*> alleSummen =
        leSichtbar<WagonSummaryBar>(seite, QStringLiteral("lightSummenleiste"));
    ASSERT_EQ(alleSummen.size(), 1) << "one totals strip, in the body";
    WagonSummaryBar* summen = alleSummen.first();
    EXPECT_EQ(summen->summe().anzahlWagen, 2);
    EXPECT_EQ(summen->summe().achsen, 8);
    EXPECT_DOUBLE_EQ(summen->summe().zuggewicht, 20.0 + 22.5 + 24.0 + 22.5);
    EXPECT_NEAR(summen->summe().zuglaenge, 19.74 + 23.5, 1e-9);

    // The sort mode: reversed, then left through its head bar.
    seite->werkzeug(QStringLiteral("Liste sortieren"))->click();
    ASSERT_TRUE(z.isSortingActive());
    EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::sortierung);
    EXPECT_FALSE(seite->rollflaeche()->isVisible());
    QAbstractButton* umkehren = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (umkehren = leKnopf(QStringLiteral("sortierenUmkehren"))) != nullptr; }));
    umkehren->click();
    EXPECT_EQ(leNummern(z), (QStringList{"33806652007", "31805512311"}));
    QAbstractButton* zurueck = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (zurueck = leKnopf(QStringLiteral("sortierenZurueck"))) != nullptr; }));
    zurueck->click();
    EXPECT_FALSE(z.isSortingActive());
    EXPECT_TRUE(seite->rollflaeche()->isVisible());

    // Stored as a "light" list; the editor is emptied afterwards.
    seite->werkzeug(QStringLiteral("Wagenliste als Datensatz speichern"))->click();
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.isEmpty() && !z.isBusy; })) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Wagenliste erfolgreich gespeichert.")));
    QList<VeylDocument> gespeichert = datenbank.peekAll(kLeListen);
    ASSERT_EQ(gespeichert.size(), 1);
    const QString id = gespeichert.first().id();
    const VeylMap dokument = gespeichert.first().data();
    EXPECT_EQ(dokument.value(u"type").toText(), QStringLiteral("light"));
    EXPECT_EQ(dokument.value(u"userId").toText(), QStringLiteral("u1"));
    EXPECT_EQ(dokument.value(u"header").toMap().value(u"zugnummer").toText(), QStringLiteral("47118"));
    EXPECT_EQ(dokument.value(u"header").toMap().value(u"zugfuehrer").toText(), QStringLiteral("Anna Berg"));
    ASSERT_EQ(dokument.value(u"wagons").toList().size(), 2);
    EXPECT_EQ(dokument.value(u"wagons").toList().front().toMap().value(u"Wagennummer_RAW_11_DIGIT").toText(),
              QStringLiteral("33806652007"))
        << "the sorted order is stored";

    // "Laden": the saved-lists page shows the list; its card's "Laden"
    // brings it back with its id.
    seite->werkzeug(QStringLiteral("Laden"))->click();
    SavedWagonListsPage* listen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        listen = leGespeicherteListen();
        return listen && listen->listen(false).size() == 1 && !listen->laedt(true);
    }));
    EXPECT_EQ(listen->objectName(), QStringLiteral("SavedWagonListsPage"));
    EXPECT_EQ(listen->listen(false).first().id, id);
    EXPECT_TRUE(bildschirm::speichern(*listen->window(), QStringLiteral("light_e2e_gespeicherte_listen"), false));
    ASSERT_TRUE(waitUntil([&] { return leKnopf(QStringLiteral("ladenKnopf")) != nullptr; }));
    leKnopf(QStringLiteral("ladenKnopf"))->click();
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.size() == 2 && !z.isBusy; })) << meldungen.join(u'|').toStdString();
    EXPECT_FALSE(leGespeicherteListen()) << "the page closed with its choice";
    EXPECT_EQ(z.listenId, std::optional<QString>(id)) << "the own light list is updated when stored";
    EXPECT_FALSE(z.kopieGrund);
    EXPECT_EQ(seite->feld(LightText::Zugnummer)->text(), QStringLiteral("47118"));
    EXPECT_EQ(seite->feld(LightText::Versand)->text(), QStringLiteral("Mannheim Rangierbahnhof"));
    EXPECT_EQ(z.bremsstellung, std::optional<QString>(QStringLiteral("P")));
    EXPECT_EQ(leNummern(z), (QStringList{"33806652007", "31805512311"}));

    // Changed and stored again: the same document, one list.
    QTest::keyClicks(seite->feld(LightText::Bemerkung), QStringLiteral("Gleis 3"));
    seite->werkzeug(QStringLiteral("Wagenliste als Datensatz speichern"))->click();
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.isEmpty() && !z.isBusy; })) << meldungen.join(u'|').toStdString();
    gespeichert = datenbank.peekAll(kLeListen);
    ASSERT_EQ(gespeichert.size(), 1) << "updated, not stored anew";
    EXPECT_EQ(gespeichert.first().id(), id);
    EXPECT_EQ(gespeichert.first().data().value(u"header").toMap().value(u"bemerkung").toText(),
              QStringLiteral("Gleis 3"));
    EXPECT_EQ(gespeichert.first().data().value(u"wagons").toList().size(), 2);
}

// A stored list of ten wagons opened by its id: cards, table and sort mode,
// light and dark.
TEST_F(LightEndeZuEndeTest, pictures_of_ten_wagons_as_cards_table_and_in_the_sort_mode)
{
    VeylList wagen;
    const char* gattungen[] = {"Sgns", "Habbins", "Eanos", "Zacns", "Shimmns"};
    for (int i = 0; i < 10; ++i) {
        const QString ziffern = QStringLiteral("318055123%1").arg(10 + i);
        VeylMap w = jsonMap("{'Achsen': 4, 'Leergewicht': 20.5, 'Max Ladung': 69.5, 'Bremsgewicht (leer)': 30, "
                            "'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40, 'Datum Revision': '01.06.2030'}");
        w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), ziffern);
        w.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(ziffern));
        w.insert(QStringLiteral("Gattung"), QString::fromLatin1(gattungen[i % 5]));
        w.insert(QString::fromUtf8("LüP"), 15.0 + i);
        w.insert(QStringLiteral("Gewicht Ladung"), i % 3 == 0 ? 0.0 : 20.0 + i);
        if (i == 2)
            w.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203 Benzin"));
        if (i == 4)
            w.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
        wagen.push_back(w);
    }
    VeylMap liste;
    liste.insert(QStringLiteral("userId"), QStringLiteral("u1"));
    liste.insert(QStringLiteral("tenantId"), QStringLiteral("t1"));
    liste.insert(QStringLiteral("type"), QStringLiteral("light"));
    liste.insert(QStringLiteral("header"),
                 jsonMap("{'zugnummer': '47118', 'datum': '05.03.2026', 'von': 'Mannheim Rangierbahnhof', "
                         "'nach': 'Basel Bad Rbf', 'zugfuehrer': 'Anna Berg', 'bremsstellung': 'P'}"));
    liste.insert(QStringLiteral("wagons"), wagen);
    datenbank.seed(kLeListen, QStringLiteral("Z10"), liste);

    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        std::unique_ptr<QWidget> gebaut(VeylPageFactories::instance().build(
            {QStringLiteral("WagonListLightScreen"), {{QStringLiteral("listId"), QStringLiteral("Z10")}}, QString(),
             {}}));
        auto* seite = qobject_cast<WagonListLightScreen*>(gebaut.get());
        ASSERT_TRUE(seite);
        seite->resize(1000, 1300);
        seite->show();
        WagonListLightScreenState& z = seite->zustand();
        ASSERT_TRUE(waitUntil([&] { return z.wagonList.size() == 10 && !z.isBusy; }));
        EXPECT_EQ(z.listenId, std::optional<QString>(QStringLiteral("Z10")));
        auto* flaeche = seite->findChild<LightListenFlaeche*>();
        ASSERT_TRUE(flaeche);
        EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::karten);
        EXPECT_TRUE(bildschirm::speichern(*seite, QStringLiteral("light_e2e_karten"), dunkel));

        seite->werkzeug(QStringLiteral("Tabellenansicht"))->click();
        EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::tabelle);
        EXPECT_TRUE(bildschirm::speichern(*seite, QStringLiteral("light_e2e_tabelle"), dunkel));
        seite->werkzeug(QStringLiteral("Kartenansicht"))->click();

        seite->werkzeug(QStringLiteral("Liste sortieren"))->click();
        EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::sortierung);
        EXPECT_TRUE(bildschirm::speichern(*seite, QStringLiteral("light_e2e_sortierung"), dunkel));
        z.sortierenUmschalten(false);
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
