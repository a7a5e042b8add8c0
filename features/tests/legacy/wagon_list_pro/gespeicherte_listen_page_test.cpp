// The saved-lists page over a scripted source: sign-in states, the two live
// reads with their failures, search, selection, deletion, sharing, the way
// to the merge page, and the share dialog.
#include "legacy/wagon_list_pro/gespeicherte_liste_karte.h"
#include "legacy/wagon_list_pro/gespeicherte_listen_page.h"

#include "bildschirm_test_support.h"
#include "run_task.h"
#include "store_suite.h"
#include "wagon_list_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;

UnifiedWagonList liste(const QString& id, const char* header = "{}", int minute = 0,
                       QList<VeylMap> wagen = {})
{
    UnifiedWagonList l;
    l.id = id;
    l.header = jsonMap(header);
    l.createdAt = DateTime::local(2026, 3, 8, 7, minute);
    l.wagons = std::move(wagen);
    return l;
}

struct Welt {
    std::optional<GespeicherteListenQuelle::Nutzer> nutzer =
        GespeicherteListenQuelle::Nutzer{QStringLiteral("u1"), QStringLiteral("t1"), QString()};
    VeylStreamController<QList<UnifiedWagonList>> eigene;
    VeylStreamController<QList<UnifiedWagonList>> empfangene;
    VeylStreamController<QList<staff::Colleague>> kollegen;
    QList<std::pair<bool, std::optional<int>>> abos;
    QStringList geloescht;
    bool loeschenGibt = true;
    QStringList gesendet;
    std::optional<QString> sendeFehler;

    GespeicherteListenQuelle quelle()
    {
        GespeicherteListenQuelle q;
        q.nutzer = [this] { return nutzer; };
        q.listen = [this](bool received, std::optional<int> limit) {
            abos.append({received, limit});
            return received ? empfangene.stream() : eigene.stream();
        };
        q.loeschen = [this](QString id) {
            geloescht << id;
            return wert(loeschenGibt);
        };
        q.teilen = [this](UnifiedWagonList l, QString sender, QString empfaenger) {
            gesendet << l.id << sender << empfaenger;
            if (sendeFehler)
                throw std::runtime_error(sendeFehler->toStdString());
            return text(QStringLiteral("neu"));
        };
        q.kollegen = [this] { return kollegen.stream(); };
        return q;
    }
    static QCoro::Task<bool> wert(bool w) { co_return w; }
    static QCoro::Task<QString> text(QString t) { co_return t; }
};

struct Seite {
    Welt& welt;
    std::unique_ptr<SavedWagonListsPage> seite;
    QStringList meldungen;
    bool bestaetigen = true;
    SavedWagonListsPage::KollegeWahl wahl;
    QList<QList<VeylMap>> zusammengefuegt;
    QVariant zusammenErgebnis;

    explicit Seite(Welt& w) : welt(w), seite(std::make_unique<SavedWagonListsPage>(nullptr, w.quelle()))
    {
        QObject::connect(seite.get(), &SavedWagonListsPage::gemeldet,
                         [this](const QString& text) { meldungen << text; });
        seite->setBestaetigen([this](QWidget*, QString, QString) { return Welt::wert(bestaetigen); });
        seite->setKollegeWaehlen([this](QPointer<QWidget>, QString) { return gewaehlt(wahl); });
        seite->setZusammenfuegen([this](QPointer<QWidget>, QList<VeylMap> karten) {
            zusammengefuegt.append(karten);
            return variante(zusammenErgebnis);
        });
        seite->setupSubscriptions();
    }
    static QCoro::Task<SavedWagonListsPage::KollegeWahl> gewaehlt(SavedWagonListsPage::KollegeWahl w) { co_return w; }
    static QCoro::Task<QVariant> variante(QVariant v) { co_return v; }
};

// --- Sign-in --------------------------------------------------------------------------------

TEST(SavedWagonListsPageTest, without_user_or_tenant_nothing_is_read)
{
    Welt ohne;
    ohne.nutzer.reset();
    Seite a(ohne);
    EXPECT_FALSE(a.seite->laedt(false) || a.seite->laedt(true));
    EXPECT_EQ(a.seite->tabText(false), "Bitte anmelden.");
    EXPECT_TRUE(ohne.abos.isEmpty());

    Welt ohneMandant;
    ohneMandant.nutzer->tenantId.clear();
    Seite b(ohneMandant);
    EXPECT_FALSE(b.seite->laedt(false) || b.seite->laedt(true));
    EXPECT_EQ(b.seite->tabText(false), "Kein Mandant zugewiesen.");
    EXPECT_EQ(b.seite->tabText(true), "Kein Mandant zugewiesen.");
    EXPECT_TRUE(ohneMandant.abos.isEmpty());
}

TEST(SavedWagonListsPageTest, both_reads_start_limited_and_stop_with_the_page)
{
    Welt w;
    {
        Seite s(w);
        EXPECT_TRUE(w.abos == (QList<std::pair<bool, std::optional<int>>>{{false, 100}, {true, 100}}));
        EXPECT_TRUE(s.seite->laedt(false));
        s.seite->setupSubscriptions();
        EXPECT_EQ(w.abos.size(), 2);
        EXPECT_TRUE(w.eigene.hasListener() && w.empfangene.hasListener());
    }
    EXPECT_FALSE(w.eigene.hasListener());
    EXPECT_FALSE(w.empfangene.hasListener());
}

// --- Reads and their failures ---------------------------------------------------------------

TEST(SavedWagonListsPageTest, a_permission_error_stays_in_its_tab)
{
    Welt w;
    Seite s(w);
    w.eigene.add({liste("a")});
    w.empfangene.addError(std::make_exception_ptr(std::runtime_error("permission-denied: no")));
    EXPECT_EQ(s.seite->tabText(true),
              QString::fromUtf8("Keine Berechtigung für die gespeicherten Listen. Bitte neu anmelden oder den "
                                "Administrator fragen."));
    EXPECT_TRUE(s.seite->tabText(false).isEmpty());
    EXPECT_EQ(s.seite->sichtbar(false).size(), 1);

    s.seite->erneutVersuchen(true);
    EXPECT_FALSE(s.seite->fehler(true));
    EXPECT_TRUE(s.seite->laedt(true));
    EXPECT_EQ(w.abos.size(), 4);
}

TEST(SavedWagonListsPageTest, error_texts)
{
    EXPECT_EQ(gespeicherteListenFehlertext(QStringLiteral("unavailable")),
              "Keine Verbindung zum Server. Die Listen konnten nicht geladen werden.");
    EXPECT_EQ(gespeicherteListenFehlertext(QStringLiteral("boom")), "Die Listen konnten nicht geladen werden.");
    EXPECT_TRUE(gespeicherteListenIndexFehler(QStringLiteral("failed-precondition: index")));
}

TEST(SavedWagonListsPageTest, the_hundred_lists_hint_and_the_missing_index)
{
    Welt w;
    Seite s(w);
    QList<UnifiedWagonList> hundert;
    for (int i = 0; i < 100; ++i)
        hundert.append(liste(QStringLiteral("l%1").arg(i), "{}", i % 60));
    w.eigene.add(hundert);
    EXPECT_TRUE(s.seite->zeigtGrenzHinweis(false));
    EXPECT_EQ(s.seite->findChildren<QLabel*>(QStringLiteral("grenzHinweis")).size(), 1);

    testing::LogProbe log;
    w.eigene.addError(std::make_exception_ptr(std::runtime_error("failed-precondition: index")));
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return w.abos.size() == 3; }));
    EXPECT_TRUE(w.abos.last() == (std::pair<bool, std::optional<int>>{false, std::nullopt}));
    EXPECT_TRUE(s.seite->unbegrenzt());
    EXPECT_TRUE(testing::LogProbe::has(QStringLiteral("Gespeicherte Listen: Index fehlt, lade unbegrenzt. ")));
    EXPECT_FALSE(s.seite->fehler(false));
    hundert.append(liste(QStringLiteral("alt")));
    w.eigene.add(hundert);
    EXPECT_FALSE(s.seite->zeigtGrenzHinweis(false));
    EXPECT_EQ(s.seite->sichtbar(false).size(), 101);
}

TEST(SavedWagonListsPageTest, both_tabs_fall_back_when_the_index_is_missing_for_both)
{
    Welt w;
    Seite s(w);
    w.eigene.addError(std::make_exception_ptr(std::runtime_error("failed-precondition: index")));
    w.empfangene.addError(std::make_exception_ptr(std::runtime_error("failed-precondition: index")));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return w.abos.size() == 4; }));
    EXPECT_FALSE(w.abos[2].second || w.abos[3].second);
    EXPECT_FALSE(s.seite->fehler(false) || s.seite->fehler(true));
    // An unlimited read that fails keeps its error.
    w.empfangene.addError(std::make_exception_ptr(std::runtime_error("failed-precondition: index")));
    EXPECT_EQ(s.seite->tabText(true), "Die Listen konnten nicht geladen werden.");
}

// --- Search and selection ------------------------------------------------------------------

TEST(SavedWagonListsPageTest, search_over_numbers_and_stations)
{
    const UnifiedWagonList l = liste("x", "{'zugnummer': '4711', 'von': 'HAMBURG'}", 0,
                                     {jsonMap("{'Wagennummer': '31 80 4553 123-9'}")});
    EXPECT_TRUE(gespeicherteListePasst(l, QStringLiteral("318045")));
    EXPECT_TRUE(gespeicherteListePasst(l, QStringLiteral("4553 123")));
    EXPECT_TRUE(gespeicherteListePasst(l, QStringLiteral("hamburg")));
    EXPECT_FALSE(gespeicherteListePasst(l, QStringLiteral("47 11")));
    EXPECT_FALSE(gespeicherteListePasst(l, QStringLiteral("maschen")));

    Welt w;
    Seite s(w);
    w.eigene.add({l});
    s.seite->suchFeld()->setText(QStringLiteral("maschen"));
    EXPECT_EQ(s.seite->tabText(false), QString::fromUtf8("Kein Treffer für „maschen“."));
    s.seite->suchFeld()->clear();
    EXPECT_TRUE(s.seite->tabText(false).isEmpty());
    w.eigene.add({});
    EXPECT_EQ(s.seite->tabText(false), "Keine eigenen Listen gespeichert.");
}

TEST(SavedWagonListsPageTest, a_sixth_selection_is_refused)
{
    Welt w;
    Seite s(w);
    for (int i = 0; i < 6; ++i)
        s.seite->onListSelected(true, liste(QString::number(i)));
    EXPECT_EQ(s.seite->auswahl().size(), 5);
    EXPECT_FALSE(s.seite->auswahl().contains(QStringLiteral("5")));
    EXPECT_EQ(s.meldungen, QStringList{QString::fromUtf8("Maximal 5 Listen können ausgewählt werden.")});
    EXPECT_EQ(s.seite->titel(), QString::fromUtf8("5 / 5 ausgewählt"));
    s.seite->onListSelected(false, liste(QStringLiteral("0")));
    s.seite->onListSelected(true, liste(QStringLiteral("5")));
    EXPECT_TRUE(s.seite->auswahl().contains(QStringLiteral("5")));
}

// --- Deleting and sharing --------------------------------------------------------------------

TEST(SavedWagonListsPageTest, deleting_asks_and_reports)
{
    Welt w;
    Seite s(w);
    s.seite->onListSelected(true, liste(QStringLiteral("a")));
    s.bestaetigen = false;
    veyl::testing::runTask(s.seite->deleteList(QStringLiteral("a"), QStringLiteral("4711")));
    EXPECT_TRUE(w.geloescht.isEmpty());

    s.bestaetigen = true;
    veyl::testing::runTask(s.seite->deleteList(QStringLiteral("a"), QStringLiteral("4711")));
    EXPECT_EQ(w.geloescht, QStringList{"a"});
    EXPECT_EQ(s.meldungen.last(), QString::fromUtf8("Liste für Zug 4711 gelöscht."));
    EXPECT_TRUE(s.seite->auswahl().isEmpty());

    w.loeschenGibt = false;
    veyl::testing::runTask(s.seite->deleteList(QStringLiteral("b"), QStringLiteral("1")));
    EXPECT_EQ(s.meldungen.last(), QString::fromUtf8("Fehler beim Löschen: Die Liste gibt es nicht (mehr)."));
}

TEST(SavedWagonListsPageTest, sharing_sends_to_the_chosen_colleague)
{
    Welt w;
    Seite s(w);
    veyl::testing::runTask(s.seite->shareListDialog(liste(QStringLiteral("a"))));
    EXPECT_TRUE(w.gesendet.isEmpty());

    s.wahl = std::make_pair(QStringLiteral("u2"), QStringLiteral("Bea"));
    veyl::testing::runTask(s.seite->shareListDialog(liste(QStringLiteral("a"))));
    EXPECT_EQ(w.gesendet, (QStringList{"a", "Unbekannt", "u2"}));
    EXPECT_EQ(s.meldungen.last(), "Liste erfolgreich an Bea gesendet!");

    w.sendeFehler = QString::fromUtf8("Empfänger gehört nicht zum eigenen Mandanten");
    veyl::testing::runTask(s.seite->shareListDialog(liste(QStringLiteral("a"))));
    EXPECT_EQ(s.meldungen.last(),
              QString::fromUtf8("Fehler beim Senden: Empfänger gehört nicht zum eigenen Mandanten"));
}

// --- Merging -------------------------------------------------------------------------------------

TEST(SavedWagonListsPageTest, merging_needs_two_lists_that_still_exist)
{
    Welt w;
    Seite s(w);
    w.eigene.add({liste("neu", "{'zugnummer': '1'}", 30), liste("alt", "{}", 10)});
    w.empfangene.add({liste("fremd", "{'zugnummer': '2'}", 20)});
    s.seite->onListSelected(true, liste(QStringLiteral("fremd")));
    veyl::testing::runTask(s.seite->navigateToMergePage());
    EXPECT_EQ(s.meldungen.last(), "Bitte mindestens 2 Listen zum Zusammenfügen auswählen.");

    s.seite->onListSelected(true, liste(QStringLiteral("weg")));
    veyl::testing::runTask(s.seite->navigateToMergePage());
    EXPECT_EQ(s.meldungen.last(),
              QString::fromUtf8("Eine der ausgewählten Listen ist nicht mehr vorhanden. Bitte die Auswahl prüfen."));

    s.seite->onListSelected(true, liste(QStringLiteral("alt")));
    s.seite->onListSelected(true, liste(QStringLiteral("neu")));
    veyl::testing::runTask(s.seite->navigateToMergePage());
    ASSERT_EQ(s.zusammengefuegt.size(), 1);
    QStringList ids;
    for (const VeylMap& karte : s.zusammengefuegt[0])
        ids << karte.value(u"id").toText();
    EXPECT_EQ(ids, (QStringList{"neu", "alt", "fremd"}));
    EXPECT_EQ(s.zusammengefuegt[0][1].value(u"zugnummer").toText(), "Unbekannt");
    EXPECT_EQ(s.zusammengefuegt[0][0].value(u"anzahlWagen").toInt(), 0);
    EXPECT_FALSE(s.seite->property("ergebnis").isValid());

    s.zusammenErgebnis = QVariant::fromValue(jsonMap("{'lightWagonList': []}"));
    veyl::testing::runTask(s.seite->navigateToMergePage());
    EXPECT_TRUE(s.seite->property("ergebnis").canConvert<VeylMap>());
}

TEST(SavedWagonListsPageTest, loading_closes_with_the_stored_list)
{
    Welt w;
    Seite s(w);
    s.seite->laden(liste(QStringLiteral("a")));
    const QVariant ergebnis = s.seite->property("ergebnis");
    ASSERT_EQ(ergebnis.metaType(), QMetaType::fromType<UnifiedWagonList>());
    EXPECT_EQ(ergebnis.value<UnifiedWagonList>().id, "a");
}

TEST(SavedWagonListsPageTest, the_search_and_tab_icons_stand_on_a_transparent_ground)
{
    Welt w;
    Seite s(w);
    const QList<QAction*> aktionen = s.seite->suchFeld()->actions();
    ASSERT_FALSE(aktionen.isEmpty());
    const QImage lupe = aktionen.first()->icon().pixmap(20, 20).toImage();
    ASSERT_FALSE(lupe.isNull());
    EXPECT_EQ(lupe.pixelColor(0, 0).alpha(), 0) << "no square behind the white glyph on the dark field";
    bool gezeichnet = false;
    for (int y = 0; y < lupe.height(); ++y)
        for (int x = 0; x < lupe.width(); ++x)
            gezeichnet = gezeichnet || lupe.pixelColor(x, y).alpha() > 0;
    EXPECT_TRUE(gezeichnet) << "the glyph itself";
    auto* tabs = s.seite->findChild<QTabWidget*>(QStringLiteral("tabs"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabIcon(0).pixmap(20, 20).toImage().pixelColor(0, 0).alpha(), 0);
}

// --- Share dialog ----------------------------------------------------------------------------------

TEST(ShareListDialogTest, offers_colleagues_without_the_user)
{
    VeylStreamController<QList<staff::Colleague>> verzeichnis;
    QStringList gewaehlt;
    ShareListDialog dialog(
        QStringLiteral("u1"), [&](QString id, QString name) { gewaehlt << id << name; },
        [&] { return verzeichnis.stream(); });
    EXPECT_TRUE(dialog.laedt());
    verzeichnis.add({staff::Colleague{QStringLiteral("u1"), QStringLiteral("Ich")}});
    EXPECT_FALSE(dialog.laedt());
    EXPECT_TRUE(dialog.angeboten().isEmpty());
    ASSERT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("leer")));

    verzeichnis.add({staff::Colleague{QStringLiteral("u1"), QStringLiteral("Ich")},
                     staff::Colleague{QStringLiteral("u2"), QString()}});
    ASSERT_EQ(dialog.angeboten().size(), 1);
    EXPECT_EQ(ShareListDialog::nameVon(dialog.angeboten()[0]), "Unbekannt");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QLabel* avatar = dialog.findChild<QLabel*>(QStringLiteral("avatar"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->text(), "U");

    dialog.open();
    dialog.waehle(0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gewaehlt, (QStringList{"u2", "Unbekannt"}));
}

TEST(ShareListDialogTest, a_failed_directory_ends_waiting_and_cancel_sends_nothing)
{
    VeylStreamController<QList<staff::Colleague>> verzeichnis;
    QStringList gewaehlt;
    {
        ShareListDialog dialog(
            QStringLiteral("u1"), [&](QString id, QString) { gewaehlt << id; }, [&] { return verzeichnis.stream(); });
        verzeichnis.addError(std::make_exception_ptr(std::runtime_error("x")));
        EXPECT_FALSE(dialog.laedt());
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("leer")));
        dialog.open();
        dialog.findChild<QAbstractButton*>(QStringLiteral("abbrechen"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(gewaehlt.isEmpty());
    EXPECT_FALSE(verzeichnis.hasListener());
}

// --- Pictures -------------------------------------------------------------------------------------

TEST(SavedWagonListsPictureTest, the_page_with_cards_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        Welt w;
        Seite s(w);
        s.seite->resize(560, 900);
        UnifiedWagonList eine =
            liste(QStringLiteral("a"), "{'zugnummer': '4711', 'von': 'Hamburg', 'zugfuehrer': 'Anna'}", 5,
                  {jsonMap("{'Wagennummer_RAW_11_DIGIT': '318045531234', 'Gattung': 'Sgns', 'Leergewicht': '22,5', "
                           "'Gewicht Ladung': 60, 'LüP': 19.7, 'Achsen': 4, 'Sonstiges RID': 'UN 1203', "
                           "'Schadcodes': '6.1'}"),
                   jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804553124', 'Achsen': ''}")});
        eine.extra = jsonMap("{'hasInternationalBrakeSheet': true, 'extraZugnummern': ['4712']}");
        eine.type = QStringLiteral("light");
        UnifiedWagonList zweite = liste(QStringLiteral("b"), "{'zugnummer': '815', 'nach': 'Maschen'}", 3);
        zweite.type = QStringLiteral("pro");
        w.eigene.add({eine, zweite});
        w.empfangene.add({});
        s.seite->onListSelected(true, zweite);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (auto* karte = s.seite->findChild<WagonListItemWidget*>())
            karte->umschalten();
        EXPECT_TRUE(bildschirm::speichern(*s.seite, QStringLiteral("gespeicherte_listen"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

// --- Over the facade and a real store -------------------------------------------------------------

class SavedWagonListsStoreTest : public veyl::testing::StoreSuite {
protected:
    SavedWagonListsStoreTest() : world(store(), veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}))
    {
        for (const char* user : {"u1", "u2"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u2"), {{QStringLiteral("displayName"), "Berta"}});
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u1"), {{QStringLiteral("displayName"), "Anna"}});
    }
    testing::FacadeWorld world;
};

TEST_P(SavedWagonListsStoreTest, a_shared_copy_reaches_the_colleague_who_deletes_only_it)
{
    UnifiedWagonList eigene = liste(QString(), "{'zugnummer': '4711'}", 0,
                                    {jsonMap("{'Wagennummer': '31 80 4553 123-9'}")});
    eigene.id = veyl::testing::runTask(world.daten().speichereListe(eigene));

    SavedWagonListsPage seite(nullptr, GespeicherteListenQuelle::standard());
    QStringList meldungen;
    QObject::connect(&seite, &SavedWagonListsPage::gemeldet, [&](const QString& t) { meldungen << t; });
    seite.setupSubscriptions();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return seite.listen(false).size() == 1 && !seite.laedt(true); }));

    // The real dialog offers the directory without the user.
    ShareListDialog dialog(QStringLiteral("u1"), {}, GespeicherteListenQuelle::standard().kollegen);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !dialog.laedt(); }));
    ASSERT_EQ(dialog.angeboten().size(), 1);
    EXPECT_EQ(dialog.angeboten()[0].displayName, "Berta");

    seite.setKollegeWaehlen([](QPointer<QWidget>, QString) {
        return Seite::gewaehlt(std::make_pair(QStringLiteral("u2"), QStringLiteral("Berta")));
    });
    veyl::testing::runTask(seite.shareListDialog(seite.listen(false)[0]));
    EXPECT_EQ(meldungen.last(), "Liste erfolgreich an Berta gesendet!");

    world.sessions.set(veyl::testing::sessionOf("t1", "u2", {VeylRole::driver}));
    SavedWagonListsPage bei(nullptr, GespeicherteListenQuelle::standard());
    bei.setBestaetigen([](QWidget*, QString, QString) { return Welt::wert(true); });
    bei.setupSubscriptions();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return bei.listen(true).size() == 1; }));
    const UnifiedWagonList kopie = bei.listen(true)[0];
    EXPECT_EQ(GespeicherteListeAnsicht::aus(kopie).absender,
              std::optional<QString>(QStringLiteral("Von: Unbekannt")));
    EXPECT_EQ(kopie.extra.value(u"originalDocId").toText(), eigene.id);
    EXPECT_TRUE(bei.sichtbar(true).size() == 1);

    // Another's list is not deleted; the own copy is.
    veyl::testing::runTask(bei.deleteList(eigene.id, QStringLiteral("4711")));
    EXPECT_TRUE(peek(QStringLiteral("unified_wagon_lists"), eigene.id));
    veyl::testing::runTask(bei.deleteList(kopie.id, QStringLiteral("4711")));
    EXPECT_FALSE(peek(QStringLiteral("unified_wagon_lists"), kopie.id));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return bei.listen(true).isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(Stores, SavedWagonListsStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
