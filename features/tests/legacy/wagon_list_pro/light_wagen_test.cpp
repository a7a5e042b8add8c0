#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/light_listen_flaeche.h"
#include "legacy/wagon_list_pro/light_wagen_aktionen.h"
#include "legacy/wagon_list_pro/light_teile.h"
#include "legacy/wagon_list_pro/light_wagen_regeln.h"
#include "legacy/wagon_list_pro/listen_leisten.h"
#include "legacy/wagon_list_pro/sortier_wagen_karte.h"
#include "legacy/wagon_list_pro/sortierbare_liste.h"
#include "legacy/wagon_list_pro/wagon_copy_dialog.h"
#include "legacy/wagon_list_pro/wagon_list_item.h"
#include "legacy/wagon_list_pro/wagon_list_light_screen.h"
#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include "legacy/compat/search_history_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "theme/veyl_colors.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

// A complete wagon whose number ends in the given two digits.
VeylMap lwWagen(int nr, const char* extra = "")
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

QList<VeylMap> lwZug(int anzahl)
{
    QList<VeylMap> liste;
    for (int i = 1; i <= anzahl; ++i)
        liste.append(lwWagen(i));
    return liste;
}

QString lwNummer(const VeylMap& wagen)
{
    return wagen.value(u"Wagennummer_RAW_11_DIGIT").toText();
}

QStringList lwNummern(const WagonListLightScreenState& z)
{
    QStringList n;
    for (const VeylMap& w : z.wagen())
        n << lwNummer(w).right(2);
    return n;
}

WagonCopyResult lwAlles(int ziffern)
{
    WagonCopyResult r;
    r.prefixDigits = ziffern;
    for (const QString& key : WagonCopyDialog::copyKeys())
        r.selection.insert(key, true);
    return r;
}

// --- Rules of one wagon -----------------------------------------------------------------------

TEST(LightWagenRegeln, a_copy_keeps_as_many_leading_digits_as_chosen)
{
    const VeylMap quelle = lwWagen(1);
    struct Fall {
        int ziffern;
        const char* nummer;
    };
    for (const Fall& f : {Fall{4, "3180"}, Fall{8, "31805512"}, Fall{0, ""}, Fall{11, "31805512311"}}) {
        const VeylMap neu = LightWagenRegeln::kopie(quelle, lwAlles(f.ziffern));
        EXPECT_EQ(lwNummer(neu), QString::fromUtf8(f.nummer)) << f.ziffern;
    }
    EXPECT_EQ(LightWagenRegeln::kopie(quelle, lwAlles(11)).value(u"Wagennummer").toText(),
              QStringLiteral("31 80 5512 311-7"))
        << "eleven digits are shown with their check digit";

    VeylMap ohneRoh = quelle;
    ohneRoh.remove(u"Wagennummer_RAW_11_DIGIT");
    EXPECT_EQ(lwNummer(LightWagenRegeln::kopie(ohneRoh, lwAlles(6))), QStringLiteral("318055"))
        << "without raw digits the shown number's digits serve";
    VeylMap kurz = jsonMap("{'Wagennummer_RAW_11_DIGIT': '318'}");
    EXPECT_EQ(lwNummer(LightWagenRegeln::kopie(kurz, lwAlles(4))), QString())
        << "more digits than the source has give no number";
}

TEST(LightWagenRegeln, a_group_is_copied_only_when_every_choice_of_it_is_ticked)
{
    const VeylMap quelle =
        lwWagen(1, ", 'Halter': 'DB Cargo', 'Sonstiges RID': 'UN 1202', 'Bemerkung': 'x', 'Schadcodes': '6.1', "
                   "'Bremssohle': 'LL', 'Fstb.': 'S', 'AutomLastabbremsung': true");
    const VeylMap alles = LightWagenRegeln::kopie(quelle, lwAlles(0));
    for (const char* key : {"Gattung", "Max Ladung", "Bremsgewicht (leer)", "Halter", "Sonstiges RID", "Schadcodes"})
        EXPECT_EQ(alles.value(QString::fromUtf8(key)), quelle.value(QString::fromUtf8(key))) << key;
    EXPECT_EQ(alles.value(u"Gewicht Ladung").toDouble(), 30.0);

    struct Fall {
        const char* abgewaehlt;
        QStringList weg;
        QStringList bleibt;
    };
    const QList<Fall> faelle{
        {"tara", {"Gattung", "LüP", "Leergewicht", "Achsen"}, {"Max Ladung", "Bremsgewicht (leer)", "Halter"}},
        {"max_ladung", {"Max Ladung"}, {"Gattung", "Bremsgewicht (leer)"}},
        {"fstb", {"Bremsgewicht (leer)", "Bremsgewicht (beladen)", "Umstellgewicht1"}, {"Gattung", "Max Ladung"}},
        {"revision", {"Halter", "Datum Revision"}, {"Gattung", "Sonstiges RID"}},
        {"bemerkung", {"Sonstiges RID", "Bemerkung", "Schadcodes"}, {"Halter", "Gattung"}},
    };
    for (const Fall& f : faelle) {
        WagonCopyResult wahl = lwAlles(0);
        wahl.selection[QString::fromUtf8(f.abgewaehlt)] = false;
        const VeylMap neu = LightWagenRegeln::kopie(quelle, wahl);
        for (const QString& key : f.weg)
            EXPECT_FALSE(neu.contains(key)) << f.abgewaehlt << " " << key.toStdString();
        for (const QString& key : f.bleibt)
            EXPECT_TRUE(neu.contains(key)) << f.abgewaehlt << " " << key.toStdString();
    }

    WagonCopyResult ohneLadung = lwAlles(0);
    ohneLadung.selection[QStringLiteral("ladung")] = false;
    EXPECT_EQ(LightWagenRegeln::kopie(quelle, ohneLadung).value(u"Gewicht Ladung").toDouble(), 0.0);
    WagonCopyResult ohneBremse = lwAlles(0);
    ohneBremse.selection[QStringLiteral("bremse_main")] = false;
    const VeylMap b = LightWagenRegeln::kopie(quelle, ohneBremse);
    EXPECT_EQ(b.value(u"Bremssohle").toText(), QStringLiteral("K"));
    EXPECT_EQ(b.value(u"Fstb.").toText(), QStringLiteral("H"));
    EXPECT_EQ(b.value(u"AutomLastabbremsung"), VeylValue(false));
    EXPECT_EQ(b.value(u"Bremsgewicht (berechnet)").toDouble(), 0.0);
}

TEST(LightWagenRegeln, the_damage_protocol_prefill)
{
    LightSchadKopf kopf;
    kopf.zugnummer = QStringLiteral(" 47110 ");
    kopf.datum = QStringLiteral("10.03.2026 ");
    kopf.versand = QStringLiteral(" Mannheim Rangierbahnhof");
    kopf.bestimmung = QStringLiteral("Basel Bad Bf ");
    kopf.bahnhoefe = {jsonMap("{'A': 'Mannheim Rangierbahnhof', 'B': 'RMF'}")};
    const VeylMap stamm = jsonMap("{'Halter': 'GATX', 'verwendendesEvu': 'DB Cargo'}");
    const VeylMap wagen = lwWagen(3, ", 'Halter': 'Eigner', 'Halter Email': 'e@x.de', 'Schadcodes': '6.1, 4.2', "
                                     "'Verwendendes EVU': 'nicht gefragt'");
    const VeylMap m = LightWagenRegeln::schadprotokoll(wagen, &stamm, kopf, 2);
    EXPECT_EQ(m.value(u"wagennummer").toText(), QStringLiteral("31805512313"));
    EXPECT_EQ(m.value(u"zugNr_aus_wagenliste").toText(), QStringLiteral("47110"));
    EXPECT_EQ(m.value(u"versanddatum_aus_wagenliste").toText(), QStringLiteral("10.03.2026"));
    EXPECT_EQ(m.value(u"schadenFestgestelltAm_aus_wagenliste").toText(), QStringLiteral("10.03.2026"));
    EXPECT_EQ(m.value(u"halter_aus_wagenliste").toText(), QStringLiteral("GATX")) << "master data first";
    EXPECT_EQ(m.value(u"halter_email_aus_wagenliste").toText(), QStringLiteral("e@x.de")) << "else the wagon's";
    EXPECT_EQ(m.value(u"verwendendesEvu_aus_wagenliste").toText(), QStringLiteral("DB Cargo"));
    EXPECT_EQ(m.value(u"versandbahnhof_aus_wagenliste").toText(), QStringLiteral("Mannheim Rangierbahnhof"));
    EXPECT_EQ(m.value(u"ortSchadensfeststellung_aus_wagenliste").toText(), QStringLiteral("Mannheim Rangierbahnhof"));
    EXPECT_EQ(m.value(u"empfangsbahnhof_aus_wagenliste").toText(), QStringLiteral("Basel Bad Bf"));
    EXPECT_EQ(m.value(u"schadcode_aus_wagenliste").toText(), QStringLiteral("6.1, 4.2"));
    EXPECT_EQ(m.value(u"versandbahnhof_kuerzel_aus_wagenliste").toText(), QStringLiteral("RMF"))
        << "the short code found for the typed text";
    EXPECT_EQ(m.value(u"laufende_nummer_aus_wagenliste").toText(), QStringLiteral("3"));

    EXPECT_TRUE(LightWagenRegeln::schadprotokoll(wagen, nullptr, kopf, 0)
                    .value(u"verwendendesEvu_aus_wagenliste")
                    .toText()
                    .isEmpty())
        << "the wagon record is not asked for the company";
    kopf.versandKuerzel = QStringLiteral(" MA ");
    EXPECT_EQ(LightWagenRegeln::schadprotokoll(wagen, nullptr, kopf, 0)
                  .value(u"versandbahnhof_kuerzel_aus_wagenliste")
                  .toText(),
              QStringLiteral("MA"))
        << "the chosen station's code comes first";
    kopf.versand.clear();
    EXPECT_TRUE(LightWagenRegeln::schadprotokoll(wagen, nullptr, kopf, 0)
                    .value(u"versandbahnhof_kuerzel_aus_wagenliste")
                    .toText()
                    .isEmpty());

    struct Ladung {
        VeylValue wert;
        const char* zustand;
    };
    for (const Ladung& l : {Ladung{0.1, "Leer"}, Ladung{0.2, "Beladen"}, Ladung{QStringLiteral("0,2"), "Beladen"},
                            Ladung{QStringLiteral("abc"), "Leer"}, Ladung{VeylValue(), "Leer"}}) {
        VeylMap w = wagen;
        w.insert(QStringLiteral("Gewicht Ladung"), l.wert);
        EXPECT_EQ(LightWagenRegeln::schadprotokoll(w, nullptr, kopf, 0).value(u"ladezustand").toText(),
                  QString::fromUtf8(l.zustand))
            << l.wert.textForm().value_or(QStringLiteral("null")).toStdString();
    }
}

// --- The actions over the editor's state ---------------------------------------------------------

class LightWagenTest : public ::testing::Test {
protected:
    LightWagenTest()
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        z = std::make_unique<WagonListLightScreenState>(WagonListLightEingaben{world.daten(), std::nullopt});
        seite = std::make_unique<QWidget>();
        LightWagenSeite u;
        u.detailseite = [this](int i) { details << i; };
        u.loeschen = [this](int i) { geloescht << i; };
        u.bemerkung = [this](QPointer<QWidget>, int position, QString nummer,
                             QString text) -> QCoro::Task<std::optional<QString>> {
            bemerkungGefragt << QString::number(position) + u'|' + nummer + u'|' + text;
            std::optional<QString> antwort = bemerkungAntwort;
            co_return antwort;
        };
        u.kopieren = [this](QPointer<QWidget>, QString anzeige,
                            VeylMap) -> QCoro::Task<std::optional<WagonCopyResult>> {
            kopierAnzeige = anzeige;
            std::optional<WagonCopyResult> wahl = kopierWahl;
            co_return wahl;
        };
        u.einWagen = [this](VeylMap neu) -> QCoro::Task<std::optional<VeylMap>> {
            detailNeu = neu;
            std::optional<VeylMap> fertig;
            if (detailGibtZurueck) {
                neu.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31805512399"));
                fertig = neu;
            }
            co_return fertig;
        };
        u.neuerWagen = [this](VeylMap w) { z->aendern([&] { z->wagonList.append(std::make_shared<VeylMap>(w)); }); };
        u.schadprotokoll = [this](QPointer<QWidget>, VeylMap m) { schadDaten = m; };
        aktionen = std::make_unique<LightWagenAktionen>(*z, seite.get(), std::move(u));
        QObject::connect(z.get(), &WagonListLightScreenState::meldung, z.get(),
                         [this](const QString& text, LightRolle rolle, int ms) { meldungen.append({text, rolle, ms}); });
    }

    void setzen(const QList<VeylMap>& liste) { z->aendern([&] { z->setWagen(liste); }); }
    void tippen(const QStringList& positionen)
    {
        for (int i = 0; i < positionen.size(); ++i)
            z->sortierung().positionen().at(i)->setText(positionen.at(i));
    }
    QStringList felder() const
    {
        QStringList t;
        for (const PositionsEingabe* p : z->sortierung().positionen())
            t << p->text();
        return t;
    }

    struct Meldung {
        QString text;
        LightRolle rolle;
        int ms;
    };

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    std::unique_ptr<WagonListLightScreenState> z;
    std::unique_ptr<QWidget> seite;
    std::unique_ptr<LightWagenAktionen> aktionen;
    QList<int> details, geloescht;
    QStringList bemerkungGefragt;
    std::optional<QString> bemerkungAntwort;
    QString kopierAnzeige;
    std::optional<WagonCopyResult> kopierWahl;
    std::optional<VeylMap> detailNeu;
    bool detailGibtZurueck = true;
    std::optional<VeylMap> schadDaten;
    QList<Meldung> meldungen;
};

TEST_F(LightWagenTest, the_remark_sets_the_rid_text_of_its_wagon_and_a_cancel_keeps_it)
{
    setzen({lwWagen(1), lwWagen(2, ", 'Sonstiges RID': 'UN 1202', 'Bemerkung': 'bleibt'")});
    bemerkungAntwort = QString();
    runTask(aktionen->showRemarkDialog(1));
    ASSERT_EQ(bemerkungGefragt.size(), 1);
    EXPECT_EQ(bemerkungGefragt.first(), QStringLiteral("2|31 80 5512 312-0|UN 1202"));
    EXPECT_EQ(z->wagonList[1]->value(u"Sonstiges RID").toText(), QString()) << "an empty text clears it";
    EXPECT_EQ(z->wagonList[1]->value(u"Bemerkung").toText(), QStringLiteral("bleibt"));
    EXPECT_TRUE(z->entwurfTimer()->isActive()) << "a change step arms the draft";

    z->wagonList[1]->insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1202"));
    bemerkungAntwort.reset();
    runTask(aktionen->showRemarkDialog(1));
    EXPECT_EQ(z->wagonList[1]->value(u"Sonstiges RID").toText(), QStringLiteral("UN 1202"));

    bemerkungAntwort = QStringLiteral("Handbremse defekt");
    z->setGezeigt(false);
    runTask(aktionen->showRemarkDialog(1));
    EXPECT_EQ(z->wagonList[1]->value(u"Sonstiges RID").toText(), QStringLiteral("UN 1202"))
        << "a closed page takes no answer";
}

TEST_F(LightWagenTest, the_remark_dialog_gives_its_text_trimmed_and_nothing_when_cancelled)
{
    LightBemerkungDialog dialog(3, QStringLiteral("31 80 5512 313-0"), QStringLiteral("alt"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bemerkung für Wagen 3"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("wagennummer"))->text(),
              QStringLiteral("Wagennummer: 31 80 5512 313-0"));
    EXPECT_EQ(dialog.feld()->toPlainText(), QStringLiteral("alt"));
    EXPECT_EQ(dialog.feld()->placeholderText(), QStringLiteral("z.B. Handbremse defekt"));
    dialog.feld()->setPlainText(QStringLiteral("  Handbremse defekt \n"));
    dialog.findChild<QPushButton*>(QStringLiteral("speichern"))->click();
    EXPECT_EQ(dialog.ergebnis(), std::optional<QString>(QStringLiteral("Handbremse defekt")));
    LightBemerkungDialog abbruch(1, QString(), QStringLiteral("alt"));
    abbruch.findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    EXPECT_FALSE(abbruch.ergebnis());
}

TEST_F(LightWagenTest, a_copy_opens_the_detail_page_with_the_first_digits_and_adds_what_comes_back)
{
    setzen(lwZug(2));
    kopierWahl = lwAlles(4);
    runTask(aktionen->showCopyOptionsDialog(0));
    EXPECT_EQ(kopierAnzeige, QStringLiteral("31 80 5512 311-0"));
    ASSERT_TRUE(detailNeu);
    EXPECT_EQ(lwNummer(*detailNeu), QStringLiteral("3180"));
    ASSERT_EQ(z->wagonList.size(), 3);
    EXPECT_EQ(lwNummer(*z->wagonList[2]), QStringLiteral("31805512399"));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.last().text, QStringLiteral("Wagen kopiert und hinzugefügt."));
    EXPECT_EQ(meldungen.last().rolle, LightRolle::erfolg);

    meldungen.clear();
    detailGibtZurueck = false;
    runTask(aktionen->showCopyOptionsDialog(0));
    EXPECT_EQ(z->wagonList.size(), 3) << "a detail page left without saving adds nothing";
    EXPECT_TRUE(meldungen.isEmpty());

    detailNeu.reset();
    kopierWahl.reset();
    runTask(aktionen->showCopyOptionsDialog(0));
    EXPECT_FALSE(detailNeu) << "a cancelled copy dialog opens no detail page";
}

TEST_F(LightWagenTest, the_brake_switch_of_a_card)
{
    setzen({lwWagen(1)});
    const WagenSatz satz = z->wagonList[0];
    aktionen->bremseAmWagen(satz, QStringLiteral("TOGGLE"));
    EXPECT_TRUE(satz->value(u"isBrakeCutOff").isTrue());
    EXPECT_EQ(satz->value(u"Bremsgewicht (berechnet)").toDouble(), 0.0);
    aktionen->bremseAmWagen(satz, QStringLiteral("G"));
    EXPECT_FALSE(satz->value(u"isBrakeCutOff").isTrue());
    EXPECT_EQ(satz->value(u"individuelleBremsstellung").toText(), QStringLiteral("G"));
    EXPECT_GT(satz->value(u"Bremsgewicht (berechnet)").toDouble(), 0.0) << "computed again";
}

TEST_F(LightWagenTest, the_third_wagon_goes_to_the_damage_protocol_as_number_3)
{
    setzen(lwZug(3));
    z->setText(LightText::Zugnummer, QStringLiteral("47110"));
    z->versandBhf = jsonMap("{'A': 'Mannheim Rbf', 'B': 'RMF'}");
    z->setText(LightText::Versand, QStringLiteral("Mannheim Rbf"));
    aktionen->navigateToDamageProtocolLight(2);
    ASSERT_TRUE(schadDaten);
    EXPECT_EQ(schadDaten->value(u"laufende_nummer_aus_wagenliste").toText(), QStringLiteral("3"));
    EXPECT_EQ(schadDaten->value(u"wagennummer").toText(), QStringLiteral("31805512313"));
    EXPECT_EQ(schadDaten->value(u"zugNr_aus_wagenliste").toText(), QStringLiteral("47110"));
    EXPECT_EQ(schadDaten->value(u"versandbahnhof_kuerzel_aus_wagenliste").toText(), QStringLiteral("RMF"));
}

// --- Sort mode ------------------------------------------------------------------------------------

TEST_F(LightWagenTest, switching_the_sort_mode_on_leaves_the_table_and_numbers_the_fields)
{
    setzen(lwZug(3));
    z->tabellenAnsicht = true;
    aktionen->sortierenUmschalten(true);
    EXPECT_TRUE(z->isSortingActive());
    EXPECT_FALSE(z->tabellenAnsicht);
    EXPECT_EQ(felder(), (QStringList{"1", "2", "3"}));
    tippen({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    aktionen->sortierenUmschalten(false);
    EXPECT_FALSE(z->isSortingActive());
    EXPECT_EQ(lwNummern(*z), (QStringList{"11", "12", "13"})) << "switching off applies no typed positions";
}

TEST_F(LightWagenTest, typed_positions_1_1_3_are_refused_and_3_1_2_applied)
{
    setzen(lwZug(3));
    aktionen->sortierenUmschalten(true);
    tippen({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")});
    EXPECT_EQ(z->sortierung().falschePositionen(), (QSet<int>{0, 1}));
    const std::optional<QString> fehler = aktionen->reihungUebernehmen();
    ASSERT_TRUE(fehler);
    EXPECT_EQ(*fehler, QStringLiteral("Fehler in Sortierspalte: Bitte eindeutige Zahlen von 1 bis 3 eingeben."));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.last().rolle, LightRolle::warnung);
    EXPECT_EQ(lwNummern(*z), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(felder(), (QStringList{"1", "1", "3"})) << "the fields stay as typed";

    tippen({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    EXPECT_FALSE(aktionen->reihungUebernehmen());
    EXPECT_EQ(lwNummern(*z), (QStringList{"12", "13", "11"})) << "the wagon typed 1 comes first";
    EXPECT_EQ(felder(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(meldungen.last().text, QStringLiteral("Neue Reihenfolge übernommen."));
    EXPECT_EQ(meldungen.last().rolle, LightRolle::erfolg);
    EXPECT_EQ(meldungen.last().ms, 1000);
    EXPECT_TRUE(z->entwurfTimer()->isActive());
}

TEST_F(LightWagenTest, reverse_then_undo_restores_the_order_and_offers_no_second_undo)
{
    setzen(lwZug(3));
    aktionen->sortierenUmschalten(true);
    EXPECT_TRUE(aktionen->reverseWagonList());
    EXPECT_EQ(lwNummern(*z), (QStringList{"13", "12", "11"}));
    EXPECT_TRUE(aktionen->undoLastReorder());
    EXPECT_EQ(lwNummern(*z), (QStringList{"11", "12", "13"}));
    EXPECT_FALSE(z->sortierung().kannRueckgaengig());
    EXPECT_FALSE(aktionen->undoLastReorder());
    EXPECT_EQ(lwNummern(*z), (QStringList{"11", "12", "13"}));
}

TEST_F(LightWagenTest, a_drag_survives_switching_the_mode_off_and_on_for_its_undo)
{
    setzen(lwZug(3));
    aktionen->sortierenUmschalten(true);
    aktionen->onReorderLight(0, 2);
    EXPECT_EQ(lwNummern(*z), (QStringList{"12", "13", "11"}));
    aktionen->sortierenUmschalten(false);
    aktionen->sortierenUmschalten(true);
    EXPECT_TRUE(aktionen->undoLastReorder());
    EXPECT_EQ(lwNummern(*z), (QStringList{"11", "12", "13"}));
}

TEST_F(LightWagenTest, the_marked_wagon_moves_within_the_list_only)
{
    setzen(lwZug(3));
    aktionen->sortierenUmschalten(true);
    z->sortierung().markieren(z->wagonList[0]);
    EXPECT_FALSE(aktionen->markiertenSchieben(-1)) << "the first cannot move up";
    EXPECT_FALSE(z->sortierung().kannRueckgaengig());
    EXPECT_TRUE(aktionen->markiertenSchieben(1));
    EXPECT_EQ(lwNummern(*z), (QStringList{"12", "11", "13"}));
    EXPECT_TRUE(aktionen->markiertenSchieben(1));
    EXPECT_FALSE(aktionen->markiertenSchieben(1)) << "the last cannot move down";
    EXPECT_EQ(lwNummern(*z), (QStringList{"12", "13", "11"}));
    EXPECT_EQ(z->sortierung().markiert(), z->wagonList[2]) << "the mark stays on the wagon";
}

TEST_F(LightWagenTest, a_single_wagon_cannot_be_reversed)
{
    setzen(lwZug(1));
    aktionen->sortierenUmschalten(true);
    EXPECT_FALSE(aktionen->reverseWagonList());
    LightListenFlaeche flaeche(*z, *aktionen);
    std::unique_ptr<QWidget> leiste(flaeche.sortierKopfleiste(nullptr));
    auto* umkehren = leiste->findChild<QAbstractButton*>(QStringLiteral("sortierenUmkehren"));
    ASSERT_TRUE(umkehren);
    EXPECT_FALSE(umkehren->isEnabled());
    auto* rueckgaengig = leiste->findChild<QAbstractButton*>(QStringLiteral("sortierenRueckgaengig"));
    ASSERT_TRUE(rueckgaengig);
    EXPECT_FALSE(rueckgaengig->isEnabled()) << "nothing to undo yet";
}

// --- The list area ----------------------------------------------------------------------------------

TEST_F(LightWagenTest, the_list_area_shows_nothing_while_loading_and_the_empty_text_after)
{
    LightListenFlaeche flaeche(*z, *aktionen);
    z->isBusy = true;
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.form(), LightListenFlaeche::Form::nichts);
    z->isBusy = false;
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.form(), LightListenFlaeche::Form::leer);
    auto* text = flaeche.leerAnsicht()->findChild<QLabel*>(QStringLiteral("leerText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Noch keine Wagen hinzugefügt."));

    setzen(lwZug(2));
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.form(), LightListenFlaeche::Form::karten);
    z->tabellenAnsicht = true;
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.form(), LightListenFlaeche::Form::tabelle);
    aktionen->sortierenUmschalten(true);
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.form(), LightListenFlaeche::Form::sortierung);
}

TEST_F(LightWagenTest, a_card_without_change_over_weight_carries_the_hint_that_opens_its_details)
{
    QList<VeylMap> zug = lwZug(3);
    zug[1].insert(QStringLiteral("Umstellgewicht1"), 0);
    setzen(zug);
    LightListenFlaeche flaeche(*z, *aktionen);
    flaeche.resize(900, 700);
    flaeche.aufbauen();
    EXPECT_EQ(flaeche.kartenAnsicht()->findChildren<WagonListItem*>().size(), 3);
    const QList<LastwechselHinweis*> hinweise = flaeche.kartenAnsicht()->findChildren<LastwechselHinweis*>();
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_FALSE(hinweise.first()->gezaehlt());
    EXPECT_EQ(hinweise.first()->objectName(), QStringLiteral("lastwechsel_1"));
    hinweise.first()->findChild<QAbstractButton*>()->click();
    EXPECT_EQ(details, QList<int>{1});
}

TEST_F(LightWagenTest, cards_are_made_as_the_page_is_scrolled)
{
    setzen(lwZug(80));
    QScrollArea seite;
    seite.setWidgetResizable(true);
    auto* flaeche = new LightListenFlaeche(*z, *aktionen);
    seite.setWidget(flaeche);
    seite.resize(600, 400);
    seite.show();
    flaeche->aufbauen();
    const int zuerst = flaeche->kartenGebaut();
    EXPECT_GE(zuerst, LightListenFlaeche::kKartenSchritt);
    EXPECT_LT(zuerst, 80);
    QScrollBar* leiste = seite.verticalScrollBar();
    for (int runde = 0; runde < 40 && flaeche->kartenGebaut() < 80; ++runde) {
        QApplication::processEvents();
        leiste->setValue(leiste->maximum());
    }
    EXPECT_EQ(flaeche->kartenGebaut(), 80);
    EXPECT_EQ(flaeche->kartenAnsicht()->findChildren<WagonListItem*>().size(), 80);

    LightListenFlaeche allein(*z, *aktionen);
    allein.aufbauen();
    EXPECT_EQ(allein.kartenGebaut(), 80) << "outside a scrolling page every card is made";
}

TEST_F(LightWagenTest, a_sort_row_stays_with_its_wagon_when_the_order_changes)
{
    setzen(lwZug(3));
    aktionen->sortierenUmschalten(true);
    LightListenFlaeche flaeche(*z, *aktionen);
    QObject::connect(z.get(), &WagonListLightScreenState::neuAufbauen, &flaeche, [&] { flaeche.aufbauen(); });
    flaeche.aufbauen();
    const WagenSatz erster = z->wagonList[0];
    QWidget* zeile = flaeche.sortierListe()->zeile(erster.get());
    ASSERT_TRUE(zeile);
    aktionen->reverseWagonList();
    EXPECT_EQ(flaeche.sortierListe()->zeile(erster.get()), zeile);
    EXPECT_EQ(flaeche.sortierListe()->zeileAn(2), zeile);
}

// --- On the editor's screen --------------------------------------------------------------------------

class LightWagenSeitenTest : public ::testing::Test {
protected:
    LightWagenSeitenTest() { compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs); }

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    compat::SearchHistoryService verlauf;
};

TEST_F(LightWagenSeitenTest, the_screen_shows_the_cards_and_in_the_sort_mode_the_sort_list_and_its_head_bar)
{
    lightTeileAnmelden();
    WagonListLightScreen seite(WagonListLightEingaben{world.daten(), std::nullopt, &verlauf});
    seite.resize(900, 1200);
    seite.show();
    WagonListLightScreenState& z = seite.zustand();
    z.aendern([&] { z.setWagen(lwZug(2)); });
    auto* flaeche = seite.findChild<LightListenFlaeche*>();
    ASSERT_TRUE(flaeche);
    EXPECT_EQ(flaeche->form(), LightListenFlaeche::Form::karten);
    EXPECT_EQ(flaeche->kartenAnsicht()->findChildren<WagonListItem*>().size(), 2);
    EXPECT_TRUE(z.listeUebernehmen) << "loaded lists go through the full take-over";

    z.sortierenUmschalten(true);
    ASSERT_TRUE(flaeche->sortierSeite());
    EXPECT_TRUE(flaeche->sortierSeite()->isVisibleTo(&seite)) << "the sort list stands below the order bar";
    EXPECT_TRUE(seite.isAncestorOf(flaeche->sortierSeite()));
    auto* umkehren = seite.findChild<QAbstractButton*>(QStringLiteral("sortierenUmkehren"));
    ASSERT_TRUE(umkehren);
    ASSERT_TRUE(umkehren->isEnabled());
    umkehren->click();
    EXPECT_EQ(lwNummern(z), (QStringList{"12", "11"}));
    // The head bar is made anew at each rebuild; the newest counts.
    const auto knopf = [&seite](const char* name) -> QAbstractButton* {
        const QList<QAbstractButton*> alle = seite.findChildren<QAbstractButton*>(QString::fromLatin1(name));
        return alle.isEmpty() ? nullptr : alle.last();
    };
    QAbstractButton* rueckgaengig = knopf("sortierenRueckgaengig");
    ASSERT_TRUE(rueckgaengig);
    ASSERT_TRUE(rueckgaengig->isEnabled()) << "the head bar follows the undo step";
    rueckgaengig->click();
    EXPECT_EQ(lwNummern(z), (QStringList{"11", "12"}));
    rueckgaengig = knopf("sortierenRueckgaengig");
    ASSERT_TRUE(rueckgaengig);
    EXPECT_FALSE(rueckgaengig->isEnabled()) << "one level of undo";
}

TEST_F(LightWagenSeitenTest, the_cards_keep_their_frame_and_raised_ground)
{
    lightTeileAnmelden();
    WagonListLightScreen seite(WagonListLightEingaben{world.daten(), std::nullopt, &verlauf});
    seite.resize(900, 1200);
    seite.show();
    WagonListLightScreenState& z = seite.zustand();
    z.aendern([&] { z.setWagen(lwZug(1)); });
    auto* karte = seite.findChild<LightListenFlaeche*>()->kartenAnsicht()->findChild<WagonListItem*>();
    ASSERT_TRUE(karte);
    QCoreApplication::processEvents();
    const QImage bild = karte->grab().toImage();
    const VeylColors farben = VeylContext::veylColors(karte);
    EXPECT_EQ(bild.pixelColor(4, bild.height() / 2).rgb(), farben.surfaceRaised.rgb())
        << "the card's ground inside its frame";
    EXPECT_NE(bild.pixelColor(bild.width() / 2, 0).rgb(), farben.surfaceRaised.rgb()) << "its outline";
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
