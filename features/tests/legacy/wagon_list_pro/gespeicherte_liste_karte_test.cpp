// The card of a stored wagon list: what it reads from the list, its actions
// and the international brake sheet made again from the stored details.
#include "legacy/wagon_list_pro/gespeicherte_liste_karte.h"
#include "legacy/wagon_list_pro/international_angaben_json.h"
#include "legacy/wagon_list_pro/international_export_options.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "components/veyl_widgets.h"

#include "run_task.h"
#include "wagon_list_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;

UnifiedWagonList liste(const char* header, QList<VeylMap> wagen = {}, const char* extra = "{}")
{
    UnifiedWagonList l;
    l.id = QStringLiteral("l1");
    l.type = QStringLiteral("light");
    l.createdAt = DateTime::local(2026, 3, 8, 7, 5);
    l.header = jsonMap(header);
    l.wagons = std::move(wagen);
    l.extra = jsonMap(extra);
    return l;
}

// --- Train number, sender, route ---------------------------------------------------

struct TitelFall {
    const char* name;
    const char* header;
    const char* extra;
    const char* titel;
    const char* zugnummer;
};

class GespeicherteListeTitelTest : public ::testing::TestWithParam<TitelFall> {};

TEST_P(GespeicherteListeTitelTest, title_and_delete_number)
{
    const TitelFall& fall = GetParam();
    const GespeicherteListeAnsicht a = GespeicherteListeAnsicht::aus(liste(fall.header, {}, fall.extra));
    EXPECT_EQ(a.titel, QString::fromUtf8(fall.titel));
    EXPECT_EQ(a.zugnummer, QString::fromUtf8(fall.zugnummer));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, GespeicherteListeTitelTest,
    ::testing::Values(TitelFall{"plain", "{'zugnummer': '4711'}", "{}", "Zug: 4711", "4711"},
                      TitelFall{"empty_and_second_unknown", "{'zugnummer': '', 'zugNr': 'UNBEKANNT'}", "{}",
                                "Zug: Unbekannt", "Unbekannt"},
                      TitelFall{"both_absent", "{}", "{}", "Zug: Unbekannt", "Unbekannt"},
                      TitelFall{"unknown_then_second", "{'zugnummer': 'unbekannt', 'zugNr': '815'}", "{}",
                                "Zug: 815", "815"},
                      TitelFall{"further_numbers", "{'zugnummer': '4711'}",
                                "{'extraZugnummern': ['4712', '  ', '']}", "Zug: 4711 (+1)", "4711"},
                      TitelFall{"further_not_a_list", "{'zugnummer': '4711'}", "{'extraZugnummern': '4712'}",
                                "Zug: 4711", "4711"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GespeicherteListeAnsichtTest, sender_route_and_date)
{
    GespeicherteListeAnsicht a =
        GespeicherteListeAnsicht::aus(liste("{'von': 'Hamburg', 'zugfuehrer': 'Anna'}", {}, "{'sharedBy': 'Bea'}"));
    EXPECT_EQ(a.absender, std::optional<QString>(QStringLiteral("Von: Bea")));
    EXPECT_EQ(a.strecke, std::optional<QString>(QString::fromUtf8("Hamburg ➝ ?")));
    EXPECT_EQ(a.datum, "08.03.2026 07:05");
    EXPECT_EQ(a.zugfuehrer, "Anna");

    a = GespeicherteListeAnsicht::aus(liste("{'nach': 'Maschen'}"));
    EXPECT_EQ(a.strecke, std::optional<QString>(QString::fromUtf8("? ➝ Maschen")));
    EXPECT_FALSE(a.absender);
    EXPECT_FALSE(GespeicherteListeAnsicht::aus(liste("{}")).strecke);
}

// --- Totals and flags -----------------------------------------------------------------

TEST(GespeicherteListeAnsichtTest, a_list_without_wagons_shows_zeros)
{
    const GespeicherteListeAnsicht a = GespeicherteListeAnsicht::aus(liste("{}"));
    EXPECT_EQ(a.wagen, 0);
    EXPECT_EQ(a.gewicht, "0.0 t");
    EXPECT_EQ(a.laenge, "0.0 m");
    EXPECT_EQ(a.achsen, "0 Achsen");
    EXPECT_FALSE(a.gefahrgut || a.schaden || a.international);
}

TEST(GespeicherteListeAnsichtTest, totals_read_commas_and_mark_missing_axles)
{
    const GespeicherteListeAnsicht a = GespeicherteListeAnsicht::aus(
        liste("{}",
              {jsonMap("{'Leergewicht': '22,5', 'Gewicht Ladung': 60, 'LüP': '16,5', 'Achsen': '4', "
                       "'Sonstiges RID': 'UN 1203, 3'}"),
               jsonMap("{'Leergewicht': 'x', 'LüP': 14, 'Achsen': '', 'Schadcodes': '6.1'}")},
              "{'hasInternationalBrakeSheet': true}"));
    EXPECT_EQ(a.gewicht, "82.5 t");
    EXPECT_EQ(a.laenge, "30.5 m");
    EXPECT_EQ(a.achsen, "4+? Achsen");
    EXPECT_TRUE(a.gefahrgut);
    EXPECT_TRUE(a.schaden);
    EXPECT_TRUE(a.international);

    const GespeicherteListeAnsicht b = GespeicherteListeAnsicht::aus(
        liste("{}", {jsonMap("{'Achsen': 4, 'Sonstiges RID': 'un 1203'}"), jsonMap("{'Achsen': 2}")},
              "{'hasInternationalBrakeSheet': 'true'}"));
    EXPECT_EQ(b.achsen, "6 Achsen");
    EXPECT_FALSE(b.gefahrgut);
    EXPECT_FALSE(b.international);
}

TEST(GespeicherteListeAnsichtTest, numbers_loads_and_type_plate)
{
    EXPECT_EQ(wagennummerAnzeige(jsonMap("{'Wagennummer_RAW_11_DIGIT': '318045531234'}")), "31 80 4553 123-4");
    EXPECT_EQ(wagennummerAnzeige(jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804553123'}")), "31 80 4553 123-9");
    EXPECT_EQ(wagennummerAnzeige(jsonMap("{'Wagennummer': '31 80 4553 123-4 x 99'}")), "31 80 4553 123-4");
    EXPECT_EQ(wagennummerAnzeige(jsonMap("{'Wagennummer_RAW_11_DIGIT': '3180', 'Wagennummer': 'Lok 7'}")), "Lok 7");
    EXPECT_EQ(wagennummerAnzeige(jsonMap("{'Wagennummer_RAW_11_DIGIT': '3180'}")), "?");

    EXPECT_EQ(ladungAnzeige(jsonMap("{'Gewicht Ladung': '23,5'}")), "23.5t");
    EXPECT_EQ(ladungAnzeige(jsonMap("{'Gewicht Ladung': 0}")), "Leer");
    EXPECT_EQ(ladungAnzeige(jsonMap("{}")), "Leer");

    EXPECT_EQ(typSchildText(QStringLiteral("light")), "Light");
    EXPECT_EQ(typSchildText(QStringLiteral("pro")), "PRO");
    EXPECT_EQ(typSchildText(QStringLiteral("Light")), "");
    WagenlisteTypSchild leer(QStringLiteral("Light"));
    EXPECT_EQ(leer.maximumWidth(), 0);
}

// --- The card's actions -------------------------------------------------------------------

struct Aufrufe {
    QList<bool> auswahl;
    QStringList geloescht;
    int geteilt = 0;
    int geladen = 0;
};

WagonListItemWidget::Aktionen aktionen(Aufrufe& a)
{
    return {[&a](bool an, const UnifiedWagonList&) { a.auswahl.append(an); },
            [&a](const QString& id, const QString& nummer) { a.geloescht << id << nummer; },
            [&a](const UnifiedWagonList&) { ++a.geteilt; }, [&a](const UnifiedWagonList&) { ++a.geladen; }};
}

void klick(QWidget* w, QPoint stelle)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, stelle);
}

TEST(WagonListItemWidgetTest, buttons_hand_the_list_back)
{
    Aufrufe a;
    WagonListItemWidget karte(liste("{'zugnummer': '4711'}", {}, "{'extraZugnummern': ['4712']}"), false, false,
                              aktionen(a));
    karte.resize(420, 200);
    karte.findChild<QAbstractButton*>(QStringLiteral("loeschenKnopf"))->click();
    karte.findChild<QAbstractButton*>(QStringLiteral("teilenKnopf"))->click();
    karte.findChild<QAbstractButton*>(QStringLiteral("ladenKnopf"))->click();
    karte.findChild<QCheckBox*>(QStringLiteral("auswahl"))->click();
    EXPECT_EQ(a.geloescht, (QStringList{"l1", "4711"}));
    EXPECT_EQ(a.geteilt, 1);
    EXPECT_EQ(a.geladen, 1);
    EXPECT_EQ(a.auswahl, QList<bool>{true});
    EXPECT_FALSE(karte.findChild<QAbstractButton*>(QStringLiteral("bremszettelKnopf")));
}

TEST(WagonListItemWidgetTest, a_selected_card_has_no_actions)
{
    Aufrufe a;
    WagonListItemWidget karte(liste("{}", {}, "{'hasInternationalBrakeSheet': true}"), true, true, aktionen(a));
    for (const char* name : {"ladenKnopf", "loeschenKnopf", "teilenKnopf", "bremszettelKnopf"})
        EXPECT_FALSE(karte.findChild<QAbstractButton*>(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(karte.findChild<QCheckBox*>(QStringLiteral("auswahl"))->isChecked());
}

TEST(WagonListItemWidgetTest, a_tap_loads_a_folded_card_and_folds_an_unfolded_one)
{
    Aufrufe a;
    WagonListItemWidget karte(liste("{'zugnummer': '1'}", {jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804553123'}")}),
                              false, false, aktionen(a));
    karte.resize(420, 260);
    karte.show();
    klick(&karte, QPoint(200, 5));
    EXPECT_EQ(a.geladen, 1);

    karte.umschalten();
    ASSERT_TRUE(karte.ausgeklappt());
    const QLabel* nummer = karte.findChild<QLabel*>(QStringLiteral("wagenNummer"));
    ASSERT_TRUE(nummer);
    EXPECT_EQ(nummer->text(), "31 80 4553 123-9");
    klick(&karte, QPoint(200, 5));
    EXPECT_FALSE(karte.ausgeklappt());
    EXPECT_EQ(a.geladen, 1);
}

TEST(WagonListItemWidgetTest, a_narrow_received_card_cuts_title_sender_and_driver_with_an_ellipsis)
{
    Aufrufe a;
    const QString lang = QStringLiteral("Zug: 47118 Mannheim Rangierbahnhof nach Basel Badischer Bahnhof (+3)");
    UnifiedWagonList l = liste("{'zugnummer': '47118 Mannheim Rangierbahnhof nach Basel Badischer Bahnhof', "
                               "'zugfuehrer': 'Maximiliane Friederike von Hohenzollern-Sigmaringen'}",
                               {}, "{'sharedBy': 'Bertha Wilhelmine Schmidt-Leutheusser', "
                                   "'extraZugnummern': ['1', '2', '3']}");
    WagonListItemWidget karte(l, false, true, aktionen(a));
    karte.resize(360, 220);
    karte.show();
    QCoreApplication::processEvents();
    for (const char* name : {"titel", "absender", "zugfuehrer"}) {
        const QLabel* label = karte.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_TRUE(label->text().endsWith(QString::fromUtf8("…"))) << name << ": " << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << name;
        EXPECT_FALSE(label->wordWrap()) << name;
    }
    EXPECT_EQ(karte.findChild<QLabel*>(QStringLiteral("titel"))->toolTip(), lang) << "the whole title as tooltip";

    // Wide enough, nothing is cut.
    WagonListItemWidget kurz(liste("{'zugnummer': '4711', 'zugfuehrer': 'Anna'}", {}, "{'sharedBy': 'Berta'}"), false,
                             true, aktionen(a));
    kurz.resize(700, 220);
    kurz.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(kurz.findChild<QLabel*>(QStringLiteral("titel"))->text(), QStringLiteral("Zug: 4711"));
    EXPECT_EQ(kurz.findChild<QLabel*>(QStringLiteral("absender"))->text(), QStringLiteral("Von: Berta"));
    EXPECT_EQ(kurz.findChild<QLabel*>(QStringLiteral("zugfuehrer"))->text(), QStringLiteral("Anna"));
}

// --- International brake sheet -------------------------------------------------------------

struct BremszettelProbe {
    QStringList meldungen;
    QList<bool> fehler;
    std::optional<BrakeSheetLanguage> gefragtMit;
    std::optional<BrakeSheetLanguage> antwort = BrakeSheetLanguage::fr;
    std::optional<BrakeSheetLanguage> erzeugtIn;
    bool scheitern = false;

    BremszettelUmgebung umgebung()
    {
        BremszettelUmgebung u;
        u.sprache = [this](QPointer<QWidget>, BrakeSheetLanguage vorgabe) {
            gefragtMit = vorgabe;
            return antworten(antwort);
        };
        u.erzeugen = [this](QPointer<QWidget>, InternationalExportOptions o, WagenlistenExportDaten) {
            if (scheitern)
                throw std::runtime_error("Schreiben nicht möglich");
            erzeugtIn = o.language;
            return nichts();
        };
        u.melden = [this](QWidget*, const QString& text, bool rot) {
            meldungen << text;
            fehler << rot;
        };
        return u;
    }
    static QCoro::Task<std::optional<BrakeSheetLanguage>> antworten(std::optional<BrakeSheetLanguage> wert)
    {
        co_return wert;
    }
    static QCoro::Task<void> nichts() { co_return; }
};

UnifiedWagonList mitAngaben(const VeylValue& angaben)
{
    UnifiedWagonList l = liste("{'zugnummer': '4711'}", {jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804553123'}")},
                               "{'hasInternationalBrakeSheet': true}");
    if (!angaben.isNull())
        l.extra.insert(QStringLiteral("internationalBrakeSheet"), angaben);
    return l;
}

TEST(BremszettelNeuTest, missing_or_foreign_details_only_say_so)
{
    QWidget kontext;
    BremszettelProbe p;
    veyl::testing::runTask(bremszettelNeuErzeugen(&kontext, mitAngaben(VeylValue()), p.umgebung()));
    veyl::testing::runTask(
        bremszettelNeuErzeugen(&kontext, mitAngaben(VeylValue(jsonMap("{'format': 'alt'}"))), p.umgebung()));
    ASSERT_EQ(p.meldungen.size(), 2);
    EXPECT_EQ(p.meldungen[0], "Kein internationaler Datensatz vorhanden.");
    EXPECT_TRUE(p.meldungen[1].startsWith(QString::fromUtf8("Dieser Datensatz stammt aus der Kastelor-App")));
    EXPECT_FALSE(p.gefragtMit);
    EXPECT_FALSE(p.erzeugtIn);
}

TEST(BremszettelNeuTest, the_stored_language_is_proposed_and_the_choice_used)
{
    InternationalExportOptions optionen;
    optionen.language = BrakeSheetLanguage::pl;
    QWidget kontext;
    BremszettelProbe p;
    veyl::testing::runTask(bremszettelNeuErzeugen(
        &kontext, mitAngaben(VeylValue(internationaleAngabenAlsJson(optionen, QStringLiteral("Anna")))),
        p.umgebung()));
    EXPECT_EQ(p.gefragtMit, BrakeSheetLanguage::pl);
    EXPECT_EQ(p.erzeugtIn, BrakeSheetLanguage::fr);
    EXPECT_TRUE(p.meldungen.isEmpty());

    p.antwort.reset();
    p.erzeugtIn.reset();
    veyl::testing::runTask(bremszettelNeuErzeugen(
        &kontext, mitAngaben(VeylValue(internationaleAngabenAlsJson(optionen, QStringLiteral("Anna")))),
        p.umgebung()));
    EXPECT_FALSE(p.erzeugtIn);
}

TEST(BremszettelNeuTest, a_failed_build_is_shown_in_red_and_ends_nothing)
{
    QWidget kontext;
    BremszettelProbe p;
    p.scheitern = true;
    veyl::testing::runTask(bremszettelNeuErzeugen(
        &kontext, mitAngaben(VeylValue(internationaleAngabenAlsJson(InternationalExportOptions{}, QString()))),
        p.umgebung()));
    ASSERT_EQ(p.meldungen.size(), 1);
    EXPECT_EQ(p.meldungen[0], QString::fromUtf8("Fehler: Schreiben nicht möglich"));
    EXPECT_EQ(p.fehler, QList<bool>{true});
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
