#include "legacy/wagon_list_pro/pro_listen_aktionen.h"

#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "wagon_list_test_support.h"

#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include "tenant_test_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;

const QString kEntwurf = QStringLiteral("wagon_list_pro_draft_v1.t1.u1");

VeylMap laWagen(int nr, const char* extra = "")
{
    const std::string text = "{'Wagennummer_RAW_11_DIGIT': '318055123" + std::to_string(10 + nr)
                             + "', 'Wagennummer': 'W" + std::to_string(nr)
                             + "', 'Gattung': 'Sgns', 'LüP': 19.7, 'Leergewicht': 20.0, 'Gewicht Ladung': 30.0, "
                               "'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40"
                             + extra + "}";
    return jsonMap(text.c_str());
}

QList<VeylMap> laZug(int anzahl)
{
    QList<VeylMap> liste;
    for (int i = 1; i <= anzahl; ++i)
        liste.append(laWagen(i));
    return liste;
}

QStringList laNamen(const WagonListProPageState& z)
{
    QStringList texte;
    for (const WagenSatz& satz : z.wagonList)
        texte << satz->value(u"Wagennummer").toText();
    return texte;
}

// A draft page over the in-memory store with the device preferences.
class ProListenAktionenTest : public ::testing::Test {
protected:
    ProListenAktionenTest()
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        WagonListProEingaben eingaben;
        eingaben.daten = world.daten();
        z = std::make_unique<WagonListProPageState>(std::move(eingaben));
    }

    std::optional<VeylMap> entwurf() const
    {
        const std::optional<QString> text = prefs.getText(kEntwurf);
        return text ? std::optional<VeylMap>(VeylJson::parseObject(*text)) : std::nullopt;
    }
    qsizetype entwurfWagen() const { return entwurf() ? entwurf()->value(u"wagonList").toList().size() : -1; }

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    std::unique_ptr<WagonListProPageState> z;
};

TEST_F(ProListenAktionenTest, the_empty_list_shows_its_empty_state_in_every_form)
{
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::leer);
    z->ansichtUmschalten();
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::leer) << "table view on, no wagons";
    z->ansichtUmschalten();
    ProListenAktionen::sortierenUmschalten(*z, true);
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::leer) << "sorting on, no wagons";

    z->setWagen(laZug(2));
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::sortierung);
    z->ansichtUmschalten();
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::tabelle) << "the table ends sorting";
    EXPECT_FALSE(z->isSortingActive());
    ProListenAktionen::sortierenUmschalten(*z, true);
    EXPECT_FALSE(z->tabellenAnsicht) << "sorting switches the table off";
    ProListenAktionen::sortierenUmschalten(*z, false);
    EXPECT_EQ(ProListenAktionen::form(*z), ListenForm::karten);
}

TEST_F(ProListenAktionenTest, a_destination_goes_down_or_up_from_wagon_3_of_10)
{
    struct Fall {
        ZielUmfang umfang;
        int anzahl;
        QString knopf;
        QList<int> gesetzt;
    };
    const QList<Fall> faelle{
        {ZielUmfang::abHier, 8, QStringLiteral("Für alle Wagen ab hier (8)"), {2, 3, 4, 5, 6, 7, 8, 9}},
        {ZielUmfang::bisHier, 3, QStringLiteral("Für alle Wagen bis hier (3)"), {0, 1, 2}},
        {ZielUmfang::einzeln, 1, QStringLiteral("Nur Wagen 3"), {2}},
    };
    const VeylMap station = jsonMap("{'A': 'Maschen Rbf', 'B': ' MS '}");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf.toStdString());
        z->setWagen(laZug(10));
        EXPECT_EQ(ProListenAktionen::umfangText(f.umfang, 2, 10), f.knopf);
        const int anzahl = ProListenAktionen::zielSetzen(*z, 2, station, f.umfang);
        EXPECT_EQ(anzahl, f.anzahl);
        for (int i = 0; i < 10; ++i) {
            const bool soll = f.gesetzt.contains(i);
            EXPECT_EQ(z->wagonList[i]->value(u"Bestimmungsbahnhof Kürzel").toText(), soll ? QStringLiteral("MS") : QString())
                << "wagon " << i + 1;
            EXPECT_EQ(z->wagonList[i]->value(u"Bestimmungsbahnhof").toText(), soll ? QStringLiteral("Maschen Rbf") : QString());
        }
        EXPECT_EQ(ProListenAktionen::zielMeldung(f.umfang, 2, QStringLiteral("MS"), anzahl),
                  QStringLiteral("→ MS für %1 Wagen gesetzt").arg(f.anzahl));
        ASSERT_EQ(entwurfWagen(), 10);
        EXPECT_EQ(entwurf()->value(u"wagonList").toList()[2].toMap().value(u"Bestimmungsbahnhof Kürzel").toText(),
                  QStringLiteral("MS"))
            << "the draft is written";
    }
}

TEST_F(ProListenAktionenTest, a_station_without_code_gives_its_name_and_removing_clears_one_wagon)
{
    z->setWagen(laZug(3));
    const VeylMap ohneCode = jsonMap("{'A': 'Hagen Vorhalle', 'B': '  '}");
    EXPECT_EQ(ProListenAktionen::stationsCode(ohneCode), QStringLiteral("Hagen Vorhalle"));
    EXPECT_EQ(ProListenAktionen::zielSetzen(*z, 0, ohneCode, ZielUmfang::abHier), 3);
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 1), QStringLiteral("Hagen Vorhalle"));

    EXPECT_EQ(ProListenAktionen::zielSetzen(*z, 1, ohneCode, ZielUmfang::entfernen), 0);
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 1), QString());
    EXPECT_EQ(z->wagonList[1]->value(u"Bestimmungsbahnhof").toText(), QString());
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 0), QStringLiteral("Hagen Vorhalle")) << "only that wagon";
    EXPECT_EQ(ProListenAktionen::zielCode(*z, 2), QStringLiteral("Hagen Vorhalle"));
    EXPECT_EQ(ProListenAktionen::zielMeldung(ZielUmfang::entfernen, 1, QString(), 0),
              QStringLiteral("Bestimmungsort für Wagen 2 entfernt"));
}

TEST_F(ProListenAktionenTest, a_remark_is_trimmed_and_one_of_blanks_empties_the_column)
{
    z->setWagen({laWagen(1, ", 'Sonstiges RID': 'UN 1202'")});
    ProListenAktionen::bemerkungSetzen(*z, 0, QStringLiteral("  Handbremse defekt \n"));
    EXPECT_EQ(z->wagonList[0]->value(u"Sonstiges RID").toText(), QStringLiteral("Handbremse defekt"));
    ProListenAktionen::bemerkungSetzen(*z, 0, QStringLiteral("   "));
    EXPECT_EQ(z->wagonList[0]->value(u"Sonstiges RID").toText(), QString());
    ASSERT_EQ(entwurfWagen(), 1);
    EXPECT_EQ(entwurf()->value(u"wagonList").toList()[0].toMap().value(u"Sonstiges RID").toText(), QString());
}

TEST_F(ProListenAktionenTest, damage_codes_split_at_any_separator_and_one_is_removed)
{
    z->setWagen({laWagen(1, ", 'Schadcodes': '1.2.3; 4.5, 6.7  8.9'")});
    EXPECT_EQ(ProListenAktionen::schadcodesVon(*z->wagonList[0]),
              QStringList({"1.2.3", "4.5", "6.7", "8.9"}));
    ProListenAktionen::schadcodeEntfernen(*z, 0, QStringLiteral("4.5"));
    EXPECT_EQ(z->wagonList[0]->value(u"Schadcodes").toText(), QStringLiteral("1.2.3, 6.7, 8.9"));
    for (const char* code : {"1.2.3", "6.7", "8.9"})
        ProListenAktionen::schadcodeEntfernen(*z, 0, QString::fromUtf8(code));
    EXPECT_EQ(z->wagonList[0]->value(u"Schadcodes").toText(), QString()) << "none left: an empty text";

    // The lower-case key is read when the other is missing.
    EXPECT_EQ(ProListenAktionen::schadcodesVon(jsonMap("{'schadcodes': ';;2.1;'}")), QStringList({"2.1"}));
    EXPECT_TRUE(ProListenAktionen::schadcodesVon(VeylMap()).isEmpty());

    const QList<VeylMap> katalog{jsonMap("{'Schadcode': '6.7', 'Schaden': '  Puffer lose \\nweitere Zeile'}"),
                                 jsonMap("{'Schadcode': '8.9'}")};
    EXPECT_EQ(ProListenAktionen::schadenTextZu(katalog, QStringLiteral("6.7")), QStringLiteral("Puffer lose"));
    EXPECT_EQ(ProListenAktionen::schadenTextZu(katalog, QStringLiteral("8.9")), QString());
    EXPECT_EQ(ProListenAktionen::schadenTextZu(katalog, QStringLiteral("1.1")), QString());
    EXPECT_EQ(ProListenAktionen::schadenTextZu({}, QStringLiteral("6.7")), QString());
}

TEST_F(ProListenAktionenTest, a_deleted_wagon_comes_back_at_its_place_or_at_the_end)
{
    z->setWagen(laZug(5));
    z->luecke().wagonAppended(false, 19.7, QStringLiteral("W5"), QStringLiteral("Sgns"));
    ASSERT_TRUE(z->luecke().letzteNummer());
    QSignalSpy neuAnker(z.get(), &WagonListProPageState::wagenlisteGeaendert);
    const std::optional<GeloeschterWagen> dritter = ProListenAktionen::loeschen(*z, 2);
    ASSERT_TRUE(dritter);
    EXPECT_EQ(ProListenAktionen::geloeschtMeldung(*dritter), QStringLiteral("Wagen W3 gelöscht"));
    EXPECT_EQ(laNamen(*z), QStringList({"W1", "W2", "W4", "W5"}));
    EXPECT_EQ(neuAnker.count(), 1);
    EXPECT_FALSE(z->luecke().letzteNummer()) << "the skipped-wagon watcher starts a new measurement";
    EXPECT_EQ(entwurfWagen(), 4);

    ProListenAktionen::zurueckholen(*z, *dritter);
    EXPECT_EQ(laNamen(*z), QStringList({"W1", "W2", "W3", "W4", "W5"}));
    EXPECT_EQ(neuAnker.count(), 2);
    EXPECT_EQ(entwurfWagen(), 5);
    ProListenAktionen::zurueckholen(*z, *dritter);
    EXPECT_EQ(z->wagonList.size(), 5) << "a wagon that is back is not put in twice";

    // Meanwhile the list became shorter than the held place.
    const std::optional<GeloeschterWagen> fuenfter = ProListenAktionen::loeschen(*z, 4);
    ASSERT_TRUE(fuenfter);
    ProListenAktionen::loeschen(*z, 0);
    ProListenAktionen::loeschen(*z, 0);
    ProListenAktionen::zurueckholen(*z, *fuenfter);
    EXPECT_EQ(laNamen(*z), QStringList({"W3", "W4", "W5"}));

    EXPECT_FALSE(ProListenAktionen::loeschen(*z, 3));
    EXPECT_FALSE(ProListenAktionen::loeschen(*z, -1));
    z->setWagen({jsonMap("{'Gattung': 'Eanos'}")});
    EXPECT_EQ(ProListenAktionen::loeschen(*z, 0)->label, QStringLiteral("1")) << "no number: its place from 1";
}

TEST_F(ProListenAktionenTest, deleting_the_edited_wagon_resets_the_entry_and_another_one_does_not)
{
    z->setWagen(laZug(4));
    z->editingIndex = 2;
    z->setText(ProText::Gattung, QStringLiteral("Habbiins"));
    z->copySourceOffset = 2;
    ProListenAktionen::loeschen(*z, 0);
    EXPECT_EQ(z->editingIndex, 1) << "the edited wagon moved up one place";
    EXPECT_EQ(z->text(ProText::Gattung), QStringLiteral("Habbiins")) << "the entry is not touched";
    EXPECT_EQ(z->copySourceOffset, 2);

    QSignalSpy fokus(z.get(), &WagonListProPageState::wagennummerFokus);
    ProListenAktionen::loeschen(*z, 1);
    EXPECT_EQ(z->editingIndex, std::nullopt);
    EXPECT_EQ(z->text(ProText::Gattung), QString());
    EXPECT_EQ(z->copySourceOffset, 0);
    EXPECT_EQ(fokus.count(), 1);
}

// Whatever moves the wagons, the edited index stays on the record that was
// loaded, so the next save writes into that wagon and no other.
TEST_F(ProListenAktionenTest, the_edited_index_follows_its_record)
{
    struct Fall {
        const char* name;
        std::function<void(WagonListProPageState&)> aendern;
        std::optional<int> erwartet;
    };
    const QList<Fall> faelle{
        {"an earlier wagon deleted", [](WagonListProPageState& s) { ProListenAktionen::loeschen(s, 0); }, 1},
        {"a later wagon deleted", [](WagonListProPageState& s) { ProListenAktionen::loeschen(s, 4); }, 2},
        {"an earlier wagon put back",
         [](WagonListProPageState& s) { ProListenAktionen::zurueckholen(s, *ProListenAktionen::loeschen(s, 0)); }, 2},
        {"reversed",
         [](WagonListProPageState& s) {
             ProListenAktionen::sortierenUmschalten(s, true);
             ProListenAktionen::umkehren(s);
         },
         2},
        {"dragged before it",
         [](WagonListProPageState& s) {
             ProListenAktionen::sortierenUmschalten(s, true);
             ProListenAktionen::umordnen(s, 4, 0);
         },
         3},
        {"moved by the arrows",
         [](WagonListProPageState& s) {
             ProListenAktionen::sortierenUmschalten(s, true);
             s.sortierung().markieren(s.wagonList[2]);
             ProListenAktionen::markiertenSchieben(s, -1);
         },
         1},
        {"reordered and undone",
         [](WagonListProPageState& s) {
             ProListenAktionen::sortierenUmschalten(s, true);
             ProListenAktionen::umordnen(s, 0, 4);
             ProListenAktionen::rueckgaengig(s);
         },
         2},
        {"typed positions",
         [](WagonListProPageState& s) {
             ProListenAktionen::sortierenUmschalten(s, true);
             const QStringList neu{"5", "4", "1", "2", "3"};
             for (int i = 0; i < 5; ++i)
                 s.sortierung().positionen()[i]->setText(neu[i]);
             EXPECT_EQ(ProListenAktionen::reihungUebernehmen(s), std::nullopt);
         },
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        z = std::make_unique<WagonListProPageState>(WagonListProEingaben{std::nullopt, std::nullopt, world.daten()});
        z->setWagen(laZug(5));
        z->editingIndex = 2;
        f.aendern(*z);
        ASSERT_EQ(z->editingIndex, f.erwartet);
        EXPECT_EQ(z->wagonList[*z->editingIndex]->value(u"Wagennummer").toText(), QStringLiteral("W3"));
    }
}

TEST_F(ProListenAktionenTest, the_edited_index_follows_its_record_through_the_detail_pages_merge)
{
    const QList<VeylMap> vorher{laWagen(1), laWagen(2), laWagen(1, ", 'Wagennummer': 'W1b'"), laWagen(3)};
    // The detail page returns the wagons in another order, one fewer.
    const QList<VeylMap> zurueck{laWagen(3), laWagen(1), laWagen(1)};
    EXPECT_EQ(ProListenAktionen::bearbeitetNachZusammenfuehren(vorher, zurueck, 2), 2)
        << "the second wagon of that number takes the second returned one";
    EXPECT_EQ(ProListenAktionen::bearbeitetNachZusammenfuehren(vorher, zurueck, 3), 0);
    EXPECT_EQ(ProListenAktionen::bearbeitetNachZusammenfuehren(vorher, zurueck, 1), std::nullopt)
        << "wagon 2 did not come back";

    z->setWagen(vorher);
    z->editingIndex = 3;
    ProListenAktionen::detailsUebernehmen(*z, zurueck);
    EXPECT_EQ(z->editingIndex, 0);
    EXPECT_EQ(z->wagonList.size(), 3);
    EXPECT_EQ(entwurfWagen(), 3);
    z->editingIndex = 2;
    ProListenAktionen::detailsUebernehmen(*z, {laWagen(5)});
    EXPECT_EQ(z->editingIndex, std::nullopt) << "its wagon is gone: the next save adds a new one";
}

TEST_F(ProListenAktionenTest, sorting_steps_without_a_change_write_no_draft)
{
    z->setWagen(laZug(1));
    ProListenAktionen::sortierenUmschalten(*z, true);
    prefs.remove(kEntwurf);
    EXPECT_FALSE(ProListenAktionen::umkehren(*z)) << "one wagon";
    EXPECT_FALSE(ProListenAktionen::rueckgaengig(*z)) << "nothing saved to undo";
    EXPECT_FALSE(ProListenAktionen::markiertenSchieben(*z, 1)) << "nothing marked";
    EXPECT_FALSE(entwurf());
}

TEST_F(ProListenAktionenTest, the_look_ups_of_the_list)
{
    z->setWagen({laWagen(1), laWagen(2), jsonMap("{'Gattung': 'Res'}"), laWagen(1)});
    EXPECT_EQ(ProListenAktionen::nummernDerListe(*z),
              QStringList({"31805512311", "31805512312", "", "31805512311"}));
    EXPECT_EQ(ProListenAktionen::einfuegeStelle(*z, QStringLiteral("31805512311")), 3) << "searched from the end";
    EXPECT_EQ(ProListenAktionen::einfuegeStelle(*z, QString()), std::nullopt);
    EXPECT_EQ(ProListenAktionen::einfuegeStelle(*z, std::nullopt), std::nullopt);
    EXPECT_EQ(ProListenAktionen::stelleInListe(*z, QStringLiteral("31 80 5512 312-9")), 2);
    EXPECT_EQ(ProListenAktionen::stelleInListe(*z, QStringLiteral("3180551")), std::nullopt);
    EXPECT_EQ(ProListenAktionen::kartenSchluessel(*z, 1), QStringLiteral("31805512312_1"));
    EXPECT_EQ(ProListenAktionen::kartenSchluessel(*z, 2), QStringLiteral("_2"));
}

TEST(ProWagenSucheTest, final_digits_and_the_check_digit_find_their_wagons)
{
    const VeylMap mit4 = jsonMap("{'wagennummer': '31 80 5550 123-4'}");
    const VeylMap mit7 = jsonMap("{'wagennummer': '318055501237'}");
    const VeylMap elf = jsonMap("{'wagennummer': '31805550123'}");
    struct Fall {
        const char* anfrage;
        bool mit4, mit7;
    };
    const Fall faelle[] = {
        {"123-4", true, false}, {"-4", true, false},  {"-7", false, true},     {"550 123", true, true},
        {"0123", true, true},   {"1234", true, false}, {"", false, false},     {"abc", false, false},
        {"999-4", false, false}, {"123-", true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anfrage);
        EXPECT_EQ(ProListenAktionen::sucheTrifft(mit4, QString::fromUtf8(f.anfrage)), f.mit4);
        EXPECT_EQ(ProListenAktionen::sucheTrifft(mit7, QString::fromUtf8(f.anfrage)), f.mit7);
        EXPECT_FALSE(ProListenAktionen::sucheTrifft(elf, QString::fromUtf8(f.anfrage))) << "only 11 digits";
    }
    EXPECT_EQ(ProListenAktionen::sucheAnzeige(QStringLiteral("318055501237")), QStringLiteral("31 80 5550 123-7"));
    EXPECT_EQ(ProListenAktionen::sucheAnzeige(QStringLiteral("3180")), QStringLiteral("3180"));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
