// The help of the editors' controls: the entries and the manual's sections,
// the wrapper (screen-reader texts, long press) and the help sheet.
#include "legacy/wagon_list_pro/pro_hilfe.h"

#include "wagon_list_screens.h"

#include "components/veyl_overlays.h"
#include "run_task.h"

#include <QDir>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::screensDir;
using testing::setScreenTheme;
using veyl::testing::waitUntil;

// --- Entries and sections ------------------------------------------------------------

struct EintragFall {
    const ProHilfeEintrag* eintrag;
    const char16_t* schluessel;
    const char16_t* titel;
};

TEST(ProHilfeTest, forty_three_entries_with_unique_keys_and_their_titles)
{
    const EintragFall faelle[] = {
        {&pro_hilfe::zugdaten, u"zugdaten", u"Zugdaten"},
        {&pro_hilfe::nummer, u"nummer", u"Wagennummer"},
        {&pro_hilfe::technik, u"technik", u"Technische Daten"},
        {&pro_hilfe::sonstiges, u"sonstiges", u"Sonstiges"},
        {&pro_hilfe::bremse, u"bremse", u"Bremse"},
        {&pro_hilfe::extras, u"extras", u"Zusatzdaten (freiwillig)"},
        {&pro_hilfe::summen, u"summen", u"Summenleiste"},
        {&pro_hilfe::wagen, u"wagen", u"Wagen in der Liste"},
        {&pro_hilfe::abschnitt, u"abschnitt", u"Abschnitt hinzufügen"},
        {&pro_hilfe::gefahrgut, u"gefahrgut", u"Gefahrgut"},
        {&pro_hilfe::alle_bremse, u"alle_bremse", u"Bremsstellung für alle"},
        {&pro_hilfe::kamera, u"kamera", u"Wagennummer scannen"},
        {&pro_hilfe::sprache, u"sprache", u"Spracheingabe"},
        {&pro_hilfe::ziffern, u"ziffern", u"Ziffern übernehmen"},
        {&pro_hilfe::sperre, u"sperre", u"Datenabfrage sperren"},
        {&pro_hilfe::vorlage, u"vorlage", u"Bauart-Vorlage"},
        {&pro_hilfe::gewichtsscan, u"gewichtsscan", u"Gewichtsanschrift scannen"},
        {&pro_hilfe::hinzufuegen, u"hinzufuegen", u"Hinzufügen/Speichern"},
        {&pro_hilfe::reset, u"reset", u"Reset"},
        {&pro_hilfe::modus, u"modus", u"Automatisch/Manuell"},
        {&pro_hilfe::zusatzPfeil, u"zusatzPfeil", u"Zusatzdaten ein/aus"},
        {&pro_hilfe::feldKamera, u"feldKamera", u"Mit der Kamera lesen"},
        {&pro_hilfe::vorwert, u"vorwert", u"Vorschlag übernehmen"},
        {&pro_hilfe::lastwechselscan, u"lastwechselscan", u"Lastwechsel scannen"},
        {&pro_hilfe::anleitung, u"anleitung", u"Anleitung"},
        {&pro_hilfe::alles_loeschen, u"alles_loeschen", u"Alles löschen"},
        {&pro_hilfe::ansicht, u"ansicht", u"Ansicht wechseln"},
        {&pro_hilfe::ladeliste, u"ladeliste", u"Ladeliste scannen"},
        {&pro_hilfe::papierliste, u"papierliste", u"Papier-Wagenliste scannen"},
        {&pro_hilfe::serienscan, u"serienscan", u"Serienscan"},
        {&pro_hilfe::komplettscan, u"komplettscan", u"Komplett-Scan"},
        {&pro_hilfe::gespeichert, u"gespeichert", u"Gespeicherte Listen"},
        {&pro_hilfe::speichern, u"speichern", u"Speichern"},
        {&pro_hilfe::erstellen, u"erstellen", u"Wagenliste erstellen"},
        {&pro_hilfe::uic, u"uic", u"UIC"},
        {&pro_hilfe::avv, u"avv", u"AVV"},
        {&pro_hilfe::pruefbericht, u"pruefbericht", u"Prüfbericht"},
        {&pro_hilfe::meldezettel, u"meldezettel", u"Meldezettel/Bremszettel"},
        {&pro_hilfe::sortieren, u"sortieren", u"Sortieren"},
        {&pro_hilfe::rueckgaengig, u"rueckgaengig", u"Rückgängig"},
        {&pro_hilfe::umkehren, u"umkehren", u"Umkehren"},
        {&pro_hilfe::markieren, u"markieren", u"Wagen schieben"},
        {&pro_hilfe::reihung, u"reihung", u"Reihung übernehmen"},
    };
    ASSERT_EQ(pro_hilfe::alle().size(), 43u);
    QSet<QString> schluessel;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const EintragFall& fall = faelle[i];
        SCOPED_TRACE(QString::fromUtf16(fall.schluessel).toStdString());
        EXPECT_EQ(pro_hilfe::alle()[i], fall.eintrag);
        EXPECT_EQ(fall.eintrag->schluessel, QStringView(fall.schluessel));
        EXPECT_EQ(fall.eintrag->titel, QStringView(fall.titel));
        EXPECT_FALSE(fall.eintrag->kurz.isEmpty());
        EXPECT_FALSE(fall.eintrag->lang.isEmpty());
        schluessel.insert(fall.eintrag->schluessel.toString());
    }
    EXPECT_EQ(schluessel.size(), 43);
}

TEST(ProHilfeTest, texts_keep_their_quotes_and_dashes)
{
    EXPECT_EQ(pro_hilfe::nummer.kurz, u"12 Ziffern – die Prüfziffer wird geprüft.");
    EXPECT_EQ(pro_hilfe::extras.lang,
              u"Gelten für den nächsten Wagen, den du hinzufügst. Halter: suchen oder von Hand eintragen "
              u"(E-Mail-Anschrift oder VKM-Kürzel) – für Schadmeldung und Kontakt. Max. Ladung: prüft auf "
              u"Überladung. Nächste Revision: Datum aus der Anschrift; fällig oder abgelaufen zeigt die Liste "
              u"farbig. „Alle kopieren“ übernimmt alles vom letzten Wagen.");
    EXPECT_EQ(pro_hilfe::summen.lang,
              u"Antippen klappt auf: Bremsgewicht, Bremshundertstel (BrH), Streckenklasse, höchste Radsatz- und "
              u"Meterlast; dazu Nachschlagen von Streckenklassen und Abzügen.");
    EXPECT_EQ(pro_hilfe::rueckgaengig.lang, u"Nimmt die zuletzt gezogene Verschiebung zurück – mehrfach möglich.");
    EXPECT_EQ(pro_hilfe::reihung.kurz, u"Neue Positionen eintragen, dann übernehmen.");
}

struct AbschnittFall {
    const char16_t* schluessel;
    const char16_t* titel;
    QList<const ProHilfeEintrag*> eintraege;
};

TEST(ProHilfeTest, ten_sections_in_manual_order)
{
    using namespace pro_hilfe;
    const AbschnittFall faelle[] = {
        {u"ueberblick", u"Aufbau der Seite", {&anleitung, &zugdaten, &nummer, &summen, &wagen}},
        {u"leiste_links",
         u"Werkzeugleiste – links",
         {&alles_loeschen, &ansicht, &ladeliste, &papierliste, &serienscan, &komplettscan, &gespeichert, &speichern}},
        {u"leiste_rechts", u"Werkzeugleiste – rechts", {&erstellen, &uic, &avv, &pruefbericht, &meldezettel, &sortieren}},
        {u"kopf", u"Zugdaten", {&zugdaten, &gefahrgut, &alle_bremse}},
        {u"nummer", u"Wagennummer eingeben", {&nummer, &ziffern, &sperre, &sprache, &kamera, &vorlage, &gewichtsscan}},
        {u"technik", u"Technik und Sonstiges", {&technik, &sonstiges}},
        {u"bremse", u"Bremse", {&bremse, &lastwechselscan}},
        {u"hinzufuegen", u"Halter, Revision, Hinzufügen", {&extras, &zusatzPfeil, &modus, &hinzufuegen, &reset}},
        {u"liste", u"Wagenliste und Summen", {&summen, &wagen}},
        {u"sortieren", u"Sortieren", {&sortieren, &rueckgaengig, &umkehren, &reihung, &markieren}},
    };
    ASSERT_EQ(abschnitte().size(), std::size(faelle));
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const ProAnleitungAbschnitt& abschnitt = abschnitte()[i];
        SCOPED_TRACE(abschnitt.schluessel.toString().toStdString());
        EXPECT_EQ(abschnitt.schluessel, QStringView(faelle[i].schluessel));
        EXPECT_EQ(abschnitt.titel, QStringView(faelle[i].titel));
        EXPECT_EQ(QList<const ProHilfeEintrag*>(abschnitt.eintraege.begin(), abschnitt.eintraege.end()),
                  faelle[i].eintraege);
    }
    EXPECT_EQ(abschnitte()[0].bild(), "pro_ueberblick.webp");
}

TEST(ProHilfeTest, an_entry_leads_to_the_first_section_that_holds_it)
{
    using namespace pro_hilfe;
    EXPECT_EQ(abschnittVon(summen), &abschnitte()[0]);
    EXPECT_EQ(abschnittVon(sortieren), &abschnitte()[2]);
    EXPECT_EQ(abschnittVon(markieren), &abschnitte()[9]);
    for (const ProHilfeEintrag* ohne : {&abschnitt, &feldKamera, &vorwert})
        EXPECT_EQ(abschnittVon(*ohne), nullptr) << ohne->schluessel.toString().toStdString();
    // The same texts in another constant are another entry.
    const ProHilfeEintrag kopie = summen;
    EXPECT_EQ(abschnittVon(kopie), nullptr);
}

// --- Wrapper --------------------------------------------------------------------------

struct Bildschirm {
    QWidget fenster;
    QPushButton* knopf;
    int klicks = 0;
    Bildschirm(bool langDruecken, const ProHilfeEintrag& eintrag = pro_hilfe::summen)
    {
        fenster.resize(480, 640);
        knopf = new QPushButton(QStringLiteral("Summen"), &fenster);
        knopf->setGeometry(20, 20, 160, 48);
        QObject::connect(knopf, &QPushButton::clicked, &fenster, [this] { ++klicks; });
        ProHilfe::anbringen(knopf, eintrag, langDruecken);
        fenster.show();
    }
    VeylBottomSheet* sheet() const { return fenster.findChild<VeylBottomSheet*>(); }
};

TEST(ProHilfeTest, the_control_announces_title_and_short_text)
{
    Bildschirm b(false);
    EXPECT_EQ(b.knopf->accessibleName(), "Summenleiste");
    EXPECT_EQ(b.knopf->accessibleDescription(), "Gewicht, Länge, Achsen, Bremse.");
    EXPECT_EQ(ProHilfe::eintragVon(b.knopf), &pro_hilfe::summen);
}

TEST(ProHilfeTest, a_long_press_opens_the_sheet_and_does_not_click)
{
    Bildschirm b(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.fenster));
    QTest::mousePress(b.knopf, Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_TRUE(waitUntil([&] { return b.sheet() != nullptr; }));
    QTest::mouseRelease(b.knopf, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(b.klicks, 0);
    EXPECT_FALSE(b.knopf->isDown());

    b.sheet()->done(0);
    QTest::mouseClick(b.knopf, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(b.klicks, 1);
}

TEST(ProHilfeTest, without_long_press_a_held_press_only_clicks)
{
    Bildschirm b(false);
    EXPECT_EQ(b.knopf->findChild<LangDruck*>(), nullptr);
    QTest::mouseClick(b.knopf, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(b.klicks, 1);
}

TEST(ProHilfeTest, a_press_that_moves_away_is_no_long_press)
{
    Bildschirm b(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.fenster));
    auto* lang = b.knopf->findChild<LangDruck*>();
    ASSERT_NE(lang, nullptr);
    QTest::mousePress(b.knopf, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(lang->wartet());
    QTest::mouseMove(b.knopf, QPoint(120, 30));
    EXPECT_FALSE(lang->wartet());
    QTest::mouseRelease(b.knopf, Qt::LeftButton, {}, QPoint(120, 30));
    EXPECT_EQ(b.sheet(), nullptr);
    EXPECT_EQ(b.klicks, 1);
}

// --- Sheet -----------------------------------------------------------------------------

TEST(ProHilfeTest, more_shows_the_long_text_until_the_sheet_closes)
{
    QWidget fenster;
    fenster.resize(480, 640);
    fenster.show();
    bool fertig = false;
    auto laeuft = [&]() -> QCoro::Task<void> {
        co_await zeigeProHilfe(&fenster, pro_hilfe::summen, [](QWidget*, const ProAnleitungAbschnitt&) {});
        fertig = true;
    };
    [[maybe_unused]] QCoro::Task<void> task = laeuft();
    auto* blatt = fenster.findChild<ProHilfeBlatt*>();
    ASSERT_NE(blatt, nullptr);
    EXPECT_FALSE(blatt->mehr());
    EXPECT_TRUE(blatt->langText()->isHidden());
    ASSERT_NE(blatt->mehrKnopf(), nullptr);
    EXPECT_EQ(blatt->mehrKnopf()->text(), "Mehr erfahren");

    blatt->mehrKnopf()->click();
    EXPECT_TRUE(blatt->mehr());
    EXPECT_FALSE(blatt->langText()->isHidden());
    EXPECT_EQ(blatt->mehrKnopf(), nullptr);
    EXPECT_EQ(blatt->langText()->text(), pro_hilfe::summen.lang.toString());

    fenster.findChild<VeylBottomSheet*>()->done(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new opening starts with the short text.
    [[maybe_unused]] QCoro::Task<void> wieder = zeigeProHilfe(&fenster, pro_hilfe::summen);
    auto* neu = fenster.findChild<VeylBottomSheet*>()->findChild<ProHilfeBlatt*>();
    EXPECT_FALSE(neu->mehr());
    fenster.findChild<VeylBottomSheet*>()->done(0);
}

TEST(ProHilfeTest, to_the_manual_closes_the_sheet_first_and_opens_the_section)
{
    QWidget fenster;
    fenster.resize(480, 640);
    fenster.show();
    const ProAnleitungAbschnitt* geoeffnet = nullptr;
    bool blattNochOffen = true;
    [[maybe_unused]] QCoro::Task<void> task =
        zeigeProHilfe(&fenster, pro_hilfe::summen, [&](QWidget* context, const ProAnleitungAbschnitt& abschnitt) {
            EXPECT_EQ(context, &fenster);
            auto* sheet = fenster.findChild<VeylBottomSheet*>();
            blattNochOffen = sheet && !sheet->isClosing();
            geoeffnet = &abschnitt;
        });
    auto* blatt = fenster.findChild<ProHilfeBlatt*>();
    ASSERT_NE(blatt->anleitungKnopf(), nullptr);
    EXPECT_EQ(blatt->anleitungKnopf()->text(), "Zur Anleitung");
    blatt->anleitungKnopf()->click();
    EXPECT_FALSE(blattNochOffen);
    ASSERT_NE(geoeffnet, nullptr);
    EXPECT_EQ(geoeffnet->titel, u"Aufbau der Seite");
}

TEST(ProHilfeTest, no_way_into_the_manual_without_a_section_or_a_manual)
{
    QWidget fenster;
    fenster.resize(480, 640);
    fenster.show();
    const auto oeffnen = [](QWidget*, const ProAnleitungAbschnitt&) {};
    for (const ProHilfeEintrag* ohne : {&pro_hilfe::abschnitt, &pro_hilfe::feldKamera, &pro_hilfe::vorwert}) {
        [[maybe_unused]] QCoro::Task<void> task = zeigeProHilfe(&fenster, *ohne, oeffnen);
        auto* sheet = fenster.findChild<VeylBottomSheet*>();
        EXPECT_EQ(sheet->findChild<ProHilfeBlatt*>()->anleitungKnopf(), nullptr);
        sheet->done(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No manual set up: no button either.
    const ProAnleitungOeffnen vorher = ProHilfe::anleitungOeffnen();
    ProHilfe::setAnleitungOeffnen({});
    [[maybe_unused]] QCoro::Task<void> task = zeigeProHilfe(&fenster, pro_hilfe::summen);
    ProHilfe::setAnleitungOeffnen(vorher);
    EXPECT_EQ(fenster.findChild<ProHilfeBlatt*>()->anleitungKnopf(), nullptr);
    fenster.findChild<VeylBottomSheet*>()->done(0);
}

TEST(ProHilfeTest, pictures_of_the_help_sheet)
{
    for (const bool dunkel : {false, true}) {
        setScreenTheme(dunkel);
        QWidget fenster;
        fenster.resize(480, 640);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        [[maybe_unused]] QCoro::Task<void> task =
            zeigeProHilfe(&fenster, pro_hilfe::sortieren, [](QWidget*, const ProAnleitungAbschnitt&) {});
        auto* blatt = fenster.findChild<ProHilfeBlatt*>();
        const QString name = dunkel ? QStringLiteral("pro_hilfe_dunkel") : QStringLiteral("pro_hilfe_hell");
        auto* sheet = fenster.findChild<VeylBottomSheet*>();
        ASSERT_TRUE(waitUntil([&] { return sheet->findChildren<QPropertyAnimation*>().isEmpty(); }));
        EXPECT_TRUE(fenster.grab().save(QDir(screensDir()).filePath(name + QStringLiteral(".png"))));
        blatt->mehrKnopf()->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(fenster.grab().save(QDir(screensDir()).filePath(name + QStringLiteral("_mehr.png"))));
        fenster.findChild<VeylBottomSheet*>()->done(0);
    }
    setScreenTheme(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
