#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"
#include "legacy/wagon_list_pro/pro_ausgabe.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_stammdaten_abgleich.h"
#include "legacy/wagon_list_pro/text_formatters.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "legacy/damage_protocol/damage_protocol_pages.h"

#include "home/catalog/page_factories.h"

#include "prefs/preferences.h"

#include "case_name.h"
#include "run_task.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

VeylMap ausgabeWagen(const char* raw, const char* extra = "")
{
    const std::string text = std::string("{'Wagennummer_RAW_11_DIGIT': '") + raw
                             + "', 'Gattung': 'Sgns', 'LüP': 19.7, 'Leergewicht': 20.0, 'Gewicht Ladung': 30.0, "
                               "'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40"
                             + extra + "}";
    return jsonMap(text.c_str());
}

// A state on the facade's world, with the device preferences for its draft.
class ProAusgabeTest : public ::testing::Test {
protected:
    ProAusgabeTest() { compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs); }

    std::unique_ptr<WagonListProPageState> neu()
    {
        WagonListProEingaben eingaben;
        eingaben.daten = welt.daten();
        return std::make_unique<WagonListProPageState>(std::move(eingaben));
    }
    // The flows over the state, with every outside part a fake that notes
    // what it was asked.
    std::unique_ptr<ProAusgabeAblauf> ablauf(WagonListProPageState& z)
    {
        auto a = std::make_unique<ProAusgabeAblauf>(
            z, &seite,
            [this](int position) -> QCoro::Task<void> {
                geoeffnet << position;
                co_return;
            });
        ProAusgabeUmgebung u;
        u.nutzerName = [] { return std::optional<QString>(QStringLiteral("Anna Prüfer")); };
        u.seiteZeigen = [this](QWidget*, QWidget* neueSeite, const QString& titel) {
            gezeigt << titel;
            seiten.emplace_back(neueSeite);
        };
        a->setUmgebung(std::move(u));
        return a;
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld welt{store, sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    QWidget seite;
    QList<int> geoeffnet;
    QStringList gezeigt;
    std::vector<std::unique_ptr<QWidget>> seiten;
};

// --- The export input --------------------------------------------------------------

TEST_F(ProAusgabeTest, the_export_takes_the_last_route_sections_destination_as_final_with_its_short_code)
{
    auto z = neu();
    z->bahnhoefe = {jsonMap("{'A': 'Mannheim Rbf', 'B': 'RM'}"), jsonMap("{'A': 'Basel Bad Rbf', 'B': 'RBB'}"),
                    jsonMap("{'A': 'Köln Eifeltor', 'B': ''}")};
    z->setText(ProText::Versand, QStringLiteral("Mannheim Rbf"));
    z->setText(ProText::Bestimmung, QStringLiteral("Karlsruhe Gbf"));
    z->setText(ProText::Zugnummer, QStringLiteral("47110"));
    z->setText(ProText::Evu, QStringLiteral("Rail Cargo"));
    ASSERT_TRUE(z->abschnittHinzufuegen());
    ASSERT_TRUE(z->abschnittHinzufuegen());
    z->setAbschnitt(ProAbschnitt::ZugNr, 0, QStringLiteral("47112"));
    z->setAbschnitt(ProAbschnitt::Nach, 0, QStringLiteral("Offenburg"));
    z->setAbschnitt(ProAbschnitt::Zugfuehrer, 1, QStringLiteral("Berta"));
    z->setAbschnitt(ProAbschnitt::Nach, 1, QStringLiteral("Basel Bad Rbf"));
    z->setWagen({ausgabeWagen("31805512345")});
    z->globalBrake = QStringLiteral("G");

    const WagenlistenExportDaten d = ProAusgabe::exportDaten(*z, QStringLiteral("Anna"));
    EXPECT_EQ(d.endbahnhof, QStringLiteral("Basel Bad Rbf"));
    EXPECT_EQ(d.kurzNach, QStringLiteral("RBB"));
    EXPECT_EQ(d.nach, QStringLiteral("Karlsruhe Gbf"));
    EXPECT_EQ(d.kurzVon, QStringLiteral("RM"));
    EXPECT_EQ(d.bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(d.ersteller, QStringLiteral("Anna"));
    EXPECT_EQ(d.evuName, QStringLiteral("Rail Cargo"));
    EXPECT_EQ(d.weitereZugnummern, (QStringList{"47112", ""}));
    EXPECT_EQ(d.weitereZugfuehrer, (QStringList{"", "Berta"}));
    EXPECT_EQ(d.weitereVon.size(), 2);
    EXPECT_EQ(d.wagen.size(), 1);

    // A name that matches no station exactly, a station without "B", no
    // stations at all: the texts stand in; nobody signed in is "Unbekannt".
    z->setText(ProText::Versand, QStringLiteral("mannheim rbf"));
    z->setAbschnitt(ProAbschnitt::Nach, 1, QStringLiteral("Köln Eifeltor"));
    z->globalBrake.reset();
    const WagenlistenExportDaten ohne = ProAusgabe::exportDaten(*z, std::nullopt);
    EXPECT_EQ(ohne.kurzVon, QStringLiteral("mannheim rbf"));
    EXPECT_EQ(ohne.kurzNach, QStringLiteral("Köln Eifeltor"));
    EXPECT_EQ(ohne.ersteller, QStringLiteral("Unbekannt"));
    EXPECT_EQ(ohne.bremsstellung, QStringLiteral("P"));
    z->bahnhoefe.clear();
    z->setText(ProText::Versand, QStringLiteral("Mannheim Rbf"));
    EXPECT_EQ(ProAusgabe::exportDaten(*z, std::nullopt).kurzVon, QStringLiteral("Mannheim Rbf"));

    // Without further sections the main destination is the final one.
    z->abschnittEntfernen();
    z->abschnittEntfernen();
    EXPECT_EQ(ProAusgabe::exportDaten(*z, std::nullopt).endbahnhof, QStringLiteral("Karlsruhe Gbf"));
}

// --- The export flow over fakes ------------------------------------------------------

struct ExportFakes {
    std::optional<ExportChoice> wahl;
    int assistentAufrufe = 0;
    QString assistentBemerkung;
    QList<Schadwagen> schadwagen;
    bool antwortVorAusgabe = true;
    QStringList verben;
    QList<WagenlistenExportDaten> exportiert;
    std::optional<VeylMap> international;

    void anbringen(ProAusgabeAblauf& a)
    {
        ProAusgabeUmgebung u = a.umgebung();
        u.assistent = [this](QPointer<QWidget>, QString, bool, QString, QString bemerkung,
                             std::function<QCoro::Task<QString>()>, QList<Schadwagen> schaden,
                             bool) -> QCoro::Task<std::optional<ExportChoice>> {
            ++assistentAufrufe;
            assistentBemerkung = bemerkung;
            schadwagen = schaden;
            co_return std::optional<ExportChoice>(wahl);
        };
        u.vorAusgabe = [this](QPointer<QWidget>, std::function<QStringList()>, QList<int>,
                              std::function<QCoro::Task<void>(int)>, QList<VeylMap>,
                              QString verb) -> QCoro::Task<bool> {
            verben << verb;
            co_return antwortVorAusgabe;
        };
        u.exportieren = [this](QPointer<QWidget>, WagenlistenExportDaten daten, std::function<QCoro::Task<QString>()>,
                               std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)>,
                               std::function<void(bool)> beschaeftigt, ExportChoice,
                               std::function<void(VeylMap)> fertig) -> QCoro::Task<void> {
            beschaeftigt(true);
            exportiert << daten;
            fertig(VeylMap{{QStringLiteral("sprache"), QStringLiteral("de")}});
            beschaeftigt(false);
            co_return;
        };
        a.setUmgebung(u);
    }
};

TEST_F(ProAusgabeTest, the_export_runs_the_wizard_then_the_checks_and_keeps_the_international_data)
{
    auto z = neu();
    auto a = ablauf(*z);
    ExportFakes fakes;
    fakes.anbringen(*a);
    QStringList meldungen;
    QObject::connect(z.get(), &WagonListProPageState::meldung, z.get(),
                     [&](const QString& t, ProMeldungArt, int) { meldungen << t; });

    runTask(a->handleMasterExport());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Keine Wagen vorhanden.")});
    EXPECT_EQ(fakes.assistentAufrufe, 0);

    z->setWagen({ausgabeWagen("31805512345", ", 'Schadcodes': '1.2.3'"), ausgabeWagen("33806652007")});
    z->setText(ProText::Bemerkung, QStringLiteral("alt"));
    // Closed without a choice: nothing more.
    runTask(a->handleMasterExport());
    EXPECT_EQ(fakes.assistentAufrufe, 1);
    EXPECT_EQ(fakes.assistentBemerkung, QStringLiteral("alt"));
    ASSERT_EQ(fakes.schadwagen.size(), 1);
    EXPECT_EQ(fakes.schadwagen[0].schadcodes, QStringList{QStringLiteral("1.2.3")});
    EXPECT_TRUE(fakes.verben.isEmpty());

    // The checks say no: no export, the remark unchanged.
    fakes.wahl = ExportChoice{};
    fakes.wahl->bemerkung = QStringLiteral("neu");
    fakes.antwortVorAusgabe = false;
    runTask(a->handleMasterExport());
    EXPECT_EQ(fakes.verben, QStringList{QStringLiteral("exportieren")});
    EXPECT_TRUE(fakes.exportiert.isEmpty());
    EXPECT_EQ(z->text(ProText::Bemerkung), QStringLiteral("alt"));

    fakes.antwortVorAusgabe = true;
    runTask(a->handleMasterExport());
    ASSERT_EQ(fakes.exportiert.size(), 1);
    EXPECT_EQ(z->text(ProText::Bemerkung), QStringLiteral("neu")) << "the wizard's remark replaces the field";
    EXPECT_EQ(fakes.exportiert[0].bemerkung, QStringLiteral("neu")) << "the export takes a fresh input";
    EXPECT_EQ(fakes.exportiert[0].ersteller, QStringLiteral("Anna Prüfer"));
    ASSERT_TRUE(z->internationalDaten);
    EXPECT_EQ(z->internationalDaten->value(u"sprache").toText(), QStringLiteral("de"));
    EXPECT_FALSE(z->isBusy);
}

TEST_F(ProAusgabeTest, a_failing_export_is_reported_and_leaves_the_editor_as_it_was)
{
    auto z = neu();
    auto a = ablauf(*z);
    ExportFakes fakes;
    fakes.wahl = ExportChoice{};
    fakes.anbringen(*a);
    ProAusgabeUmgebung u = a->umgebung();
    u.exportieren = [](QPointer<QWidget>, WagenlistenExportDaten, std::function<QCoro::Task<QString>()>,
                       std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)>,
                       std::function<void(bool)> beschaeftigt, ExportChoice,
                       std::function<void(VeylMap)>) -> QCoro::Task<void> {
        beschaeftigt(true);
        throw std::runtime_error("Datenträger voll");
        co_return;
    };
    a->setUmgebung(u);
    z->setWagen({ausgabeWagen("31805512345")});
    QStringList meldungen;
    QObject::connect(z.get(), &WagonListProPageState::meldung, z.get(),
                     [&](const QString& t, ProMeldungArt, int) { meldungen << t; });
    runTask(a->handleMasterExport());
    EXPECT_FALSE(z->isBusy);
    EXPECT_EQ(z->wagonList.size(), 1);
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.back().startsWith(QStringLiteral("Export fehlgeschlagen: "))) << meldungen.back().toStdString();
}

// --- The checks before an output, with the real dialogs ------------------------------

// Answers the next dialog that shows with the step.
class DialogAntwort : public QObject {
public:
    explicit DialogAntwort(std::function<void(QDialog*)> schritt) : m_schritt(std::move(schritt))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (!dialog || !dialog->isVisible() || dialog->property("beantwortet").toBool())
                    continue;
                dialog->setProperty("beantwortet", true);
                gesehen << dialog->objectName();
                if (m_schritte < 8)
                    m_schritt(dialog);
                ++m_schritte;
                return;
            }
        });
        m_timer.start();
    }
    QStringList gesehen;

private:
    std::function<void(QDialog*)> m_schritt;
    QTimer m_timer;
    int m_schritte = 0;
};

TEST_F(ProAusgabeTest, four_wagons_without_change_over_weight_name_three_and_adding_it_opens_the_first)
{
    auto z = neu();
    seite.show();
    auto a = ablauf(*z);
    ExportFakes fakes;
    fakes.wahl = ExportChoice{};
    fakes.anbringen(*a);
    ProAusgabeUmgebung u = a->umgebung();
    u.vorAusgabe = {};  // the program's own dialogs
    a->setUmgebung(u);
    QList<VeylMap> liste{ausgabeWagen("31805512345")};
    for (const char* nummer : {"33806652007", "37804556481", "31804500417", "21804500417"}) {
        VeylMap w = ausgabeWagen(nummer, ", 'Umstellgewicht1': 0");
        w.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(QString::fromLatin1(nummer)));
        liste << w;
    }
    z->setWagen(liste);

    QString text;
    DialogAntwort antwort([&text](QDialog* d) {
        text = d->findChild<QLabel*>(QStringLiteral("text"))->text();
        d->findChild<QPushButton*>(QStringLiteral("nachtragen"))->click();
    });
    runTask(a->handleMasterExport());
    EXPECT_EQ(antwort.gesehen, QStringList{QStringLiteral("umstellgewichtFrage")});
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei 4 Wagen fehlt das Umstellgewicht (33 80 6652 007-7, "
                                               "37 80 4556 481-2, 31 80 4500 417-")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(", …).\n"))) << text.toStdString();
    EXPECT_EQ(geoeffnet, QList<int>{1}) << "the detail page of the first such wagon";
    EXPECT_TRUE(fakes.exportiert.isEmpty()) << "the export does not start";
}

TEST_F(ProAusgabeTest, a_list_whose_only_findings_are_missing_change_over_weights_asks_only_that)
{
    auto z = neu();
    seite.show();
    auto a = ablauf(*z);
    z->setWagen({ausgabeWagen("31805512345", ", 'Bremsgewicht (berechnet)': 55"),
                 ausgabeWagen("33806652007", ", 'Umstellgewicht1': 0, 'Bremsgewicht (berechnet)': 30")});
    z->updateValidationState();
    DialogAntwort antwort([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("weiter"))->click(); });
    EXPECT_TRUE(runTask(a->vorAusgabe(QStringLiteral("weiter")))) << z->validationWarnings.join(u'|').toStdString();
    EXPECT_EQ(antwort.gesehen, QStringList{QStringLiteral("umstellgewichtFrage")});
}

// --- The checklist page ----------------------------------------------------------------

TEST_F(ProAusgabeTest, the_checklist_page_gets_the_header_the_first_and_last_wagon_and_the_totals)
{
    auto z = neu();
    auto a = ablauf(*z);
    QStringList meldungen;
    QObject::connect(z.get(), &WagonListProPageState::meldung, z.get(),
                     [&](const QString& t, ProMeldungArt, int) { meldungen << t; });
    a->navigateToMeldezettelPage();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Bitte fügen Sie zuerst Wagen zur Liste hinzu.")});
    EXPECT_TRUE(gezeigt.isEmpty());

    z->bahnhoefe = {jsonMap("{'A': 'Basel Bad Rbf', 'B': 'RBB'}")};
    z->setText(ProText::Zugnummer, QStringLiteral("47110"));
    z->setText(ProText::Versand, QStringLiteral("Mannheim Rbf"));
    z->setText(ProText::Bestimmung, QStringLiteral("Basel Bad Rbf"));
    z->setText(ProText::Zugfuehrer, QStringLiteral("Berta"));
    z->setWagen({ausgabeWagen("31805512345", ", 'Bremssohle': 'K', 'Achsen': 4, 'Bremsgewicht (berechnet)': 55"),
                 ausgabeWagen("33806652007", ", 'Bremssohle': 'D', 'Achsen': 2, 'Bremsgewicht (berechnet)': 30")});
    z->globalBrake = QStringLiteral("G");
    a->navigateToMeldezettelPage();
    ASSERT_EQ(gezeigt, QStringList{QStringLiteral("Zugvorbereitung")});
    auto* page = qobject_cast<MeldezettelZugvorbereitungPage*>(seiten.back().get());
    ASSERT_NE(page, nullptr);
    const ZugvorbereitungEingaben& e = page->zustand().eingaben();
    EXPECT_EQ(e.zugnummer, QStringLiteral("47110"));
    EXPECT_EQ(e.abBetriebsstelle, QStringLiteral("Mannheim Rbf"));
    EXPECT_EQ(e.bestimmungsbahnhofKuerzel, QStringLiteral("RBB"));
    EXPECT_EQ(e.zugfuehrer, QStringLiteral("Berta"));
    EXPECT_EQ(e.ersteWagennummer, QStringLiteral("31805512345"));
    EXPECT_EQ(e.letzteWagennummer, QStringLiteral("33806652007"));
    EXPECT_EQ(e.anzahlBremsenComposid, 1);
    EXPECT_EQ(e.anzahlBremsenD, 1);
    EXPECT_EQ(e.anzahlWagen, 2);
    EXPECT_EQ(e.wagenzugAchsen, 6);
    EXPECT_DOUBLE_EQ(*e.wagenzugGewicht, 100.0);
    EXPECT_DOUBLE_EQ(*e.wagenzugLaenge, 39.4);
    EXPECT_EQ(e.bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(e.wagonList->size(), 2);
}

TEST_F(ProAusgabeTest, the_print_data_are_completed_from_the_editor)
{
    auto z = neu();
    z->setText(ProText::Zugnummer, QStringLiteral("47110"));
    z->setText(ProText::Datum, QStringLiteral("05.03.2026"));
    z->setText(ProText::Versand, QStringLiteral("Mannheim Rbf"));
    z->setWagen({ausgabeWagen("31805512345", ", 'Bremsgewicht (berechnet)': 55")});
    MeldezettelPdfData alt;
    alt.zugnummer = QStringLiteral("1");
    const MeldezettelPdfData d = ProAusgabe::meldezettelAnreichern(*z, alt, QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(d.zugnummer, QStringLiteral("47110"));
    EXPECT_EQ(d.datum, QStringLiteral("05.03.2026"));
    EXPECT_EQ(d.abBetriebsstelle, QStringLiteral("Mannheim Rbf"));
    EXPECT_EQ(d.erstellerName, QString());
    EXPECT_EQ(d.anzahlWagen, 1);
    EXPECT_DOUBLE_EQ(d.wagenzugGewicht, 50.0);
}

// --- The damage protocol ---------------------------------------------------------------

TEST_F(ProAusgabeTest, the_damage_protocol_gets_the_wagon_the_header_and_the_keeper_from_the_master_data)
{
    auto z = neu();
    z->bahnhoefe = {jsonMap("{'A': 'Mannheim Rbf', 'B': 'RM'}")};
    z->setText(ProText::Zugnummer, QStringLiteral(" 47110 "));
    z->setText(ProText::Datum, QStringLiteral("05.03.2026 "));
    z->setText(ProText::Versand, QStringLiteral(" Mannheim Rbf "));
    z->setText(ProText::Bestimmung, QStringLiteral("Basel Bad Rbf"));
    z->cache.insert(QStringLiteral("33806652007"),
                    jsonMap("{'Halter': 'GATX', 'halterEmail': 'x@gatx.eu', 'verwendendesEvu': 'DB Cargo'}"));
    const VeylMap w = ausgabeWagen("33806652007", ", 'Gewicht Ladung': 0.1, 'Halter': 'Eigen', 'Schadcodes': '6.1.2'");
    const VeylMap m = ProAusgabe::schadprotokollEingabe(*z, w, 2);
    const QList<std::pair<const char*, const char*>> erwartet{
        {"wagennummer", "33806652007"},
        {"zugNr_aus_wagenliste", "47110"},
        {"versanddatum_aus_wagenliste", "05.03.2026"},
        {"schadenFestgestelltAm_aus_wagenliste", "05.03.2026"},
        {"ladezustand", "Leer"},
        {"halter_aus_wagenliste", "GATX"},
        {"halter_email_aus_wagenliste", "x@gatx.eu"},
        {"verwendendesEvu_aus_wagenliste", "DB Cargo"},
        {"versandbahnhof_aus_wagenliste", "Mannheim Rbf"},
        {"empfangsbahnhof_aus_wagenliste", "Basel Bad Rbf"},
        {"ortSchadensfeststellung_aus_wagenliste", "Mannheim Rbf"},
        {"schadcode_aus_wagenliste", "6.1.2"},
        {"versandbahnhof_kuerzel_aus_wagenliste", "RM"},
        {"laufende_nummer_aus_wagenliste", "3"},
    };
    EXPECT_EQ(m.size(), erwartet.size());
    for (const auto& [schluessel, wert] : erwartet)
        EXPECT_EQ(m.value(QString::fromUtf8(schluessel)).toText(), QString::fromUtf8(wert)) << schluessel;

    // The company typed in the header wins; a loaded wagon without master
    // data takes its own keeper.
    z->setText(ProText::Evu, QStringLiteral("Rail Cargo"));
    const VeylMap eigen = ProAusgabe::schadprotokollEingabe(
        *z, ausgabeWagen("31805512345", ", 'Halter': 'Eigen', 'Halter Email': 'e@x.de'"), 0);
    EXPECT_EQ(eigen.value(u"verwendendesEvu_aus_wagenliste").toText(), QStringLiteral("Rail Cargo"));
    EXPECT_EQ(eigen.value(u"halter_aus_wagenliste").toText(), QStringLiteral("Eigen"));
    EXPECT_EQ(eigen.value(u"halter_email_aus_wagenliste").toText(), QStringLiteral("e@x.de"));
    EXPECT_EQ(eigen.value(u"ladezustand").toText(), QStringLiteral("Beladen"));
}

TEST_F(ProAusgabeTest, a_damage_code_returned_twice_is_added_once_to_the_codes_and_the_remark)
{
    auto z = neu();
    auto a = ablauf(*z);
    z->schadcodes = {jsonMap("{'Schadcode': '6.1.2', 'Bezettelung': 'Muster K Muster R1'}")};
    z->setWagen({ausgabeWagen("31805512345"), ausgabeWagen("33806652007", ", 'Schadcodes': '1.2.3; 4.5', 'Sonstiges RID': 'UN 1203'")});
    VeylValue antwort(QStringLiteral("6.1.2"));
    QList<VeylMap> eingaben;
    ProAusgabeUmgebung u = a->umgebung();
    u.schadprotokoll = [&](QPointer<QWidget>, VeylMap eingabe) -> QCoro::Task<VeylValue> {
        eingaben << eingabe;
        co_return VeylValue(antwort);
    };
    a->setUmgebung(u);

    runTask(a->navigateToDamageProtocol(1));
    runTask(a->navigateToDamageProtocol(1));
    ASSERT_EQ(eingaben.size(), 2);
    EXPECT_EQ(eingaben[0].value(u"laufende_nummer_aus_wagenliste").toText(), QStringLiteral("2"));
    const VeylMap w = z->wagen()[1];
    EXPECT_EQ(w.value(u"Schadcodes").toText(), QStringLiteral("1.2.3, 4.5, 6.1.2"));
    EXPECT_EQ(w.value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203; Schad 6.1.2 K R1"));

    // Without a labelling, with an empty remark; anything but a code
    // changes nothing.
    z->schadcodes.clear();
    runTask(a->navigateToDamageProtocol(0));
    EXPECT_EQ(z->wagen()[0].value(u"Sonstiges RID").toText(), QStringLiteral("Schad 6.1.2"));
    const QList<VeylMap> vorher = z->wagen();
    for (const VeylValue& anderes : {VeylValue(), VeylValue(QStringLiteral("  ")), VeylValue(true)}) {
        antwort = anderes;
        runTask(a->navigateToDamageProtocol(0));
    }
    EXPECT_EQ(z->wagen(), vorher);
}

TEST_F(ProAusgabeTest, the_code_goes_to_its_wagon_even_when_the_list_changed_and_a_failure_is_only_logged)
{
    LogProbe log;
    auto z = neu();
    auto a = ablauf(*z);
    z->setWagen({ausgabeWagen("31805512345"), ausgabeWagen("33806652007")});
    ProAusgabeUmgebung u = a->umgebung();
    u.schadprotokoll = [&](QPointer<QWidget>, VeylMap) -> QCoro::Task<VeylValue> {
        // Meanwhile the first wagon went.
        z->wagonList.removeFirst();
        co_return VeylValue(QStringLiteral("6.1.2"));
    };
    a->setUmgebung(u);
    runTask(a->navigateToDamageProtocol(1));
    ASSERT_EQ(z->wagonList.size(), 1);
    EXPECT_EQ(z->wagen()[0].value(u"Schadcodes").toText(), QStringLiteral("6.1.2"));

    u.schadprotokoll = [](QPointer<QWidget>, VeylMap) -> QCoro::Task<VeylValue> {
        throw std::runtime_error("kaputt");
        co_return VeylValue();
    };
    a->setUmgebung(u);
    EXPECT_NO_THROW(runTask(a->navigateToDamageProtocol(0)));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Schadprotokoll fehlgeschlagen: ")));
    EXPECT_NO_THROW(runTask(a->navigateToDamageProtocol(7))) << "a position beyond the list opens nothing";
}

TEST_F(ProAusgabeTest, the_damage_protocol_page_of_the_registry_gets_the_input_and_hands_its_code_back)
{
    auto z = neu();
    seite.show();
    ProAusgabeAblauf a(*z, &seite, {});
    z->setWagen({ausgabeWagen("31805512345")});
    QVariantMap gesehen;
    VeylPageFactories::instance().add(QStringLiteral("DamageProtocolScreen"),
                                      [&gesehen](const VeylPageRequest& anfrage, QWidget* parent) -> QWidget* {
                                          gesehen = anfrage.arguments;
                                          auto* protokoll = new QWidget(parent);
                                          protokoll->setProperty("ergebnis", QStringLiteral("6.1.2"));
                                          // Closed by its user a moment later.
                                          QTimer::singleShot(20, protokoll, [protokoll] {
                                              if (auto* d = qobject_cast<QDialog*>(protokoll->parentWidget()))
                                                  d->accept();
                                          });
                                          return protokoll;
                                      });
    runTask(a.navigateToDamageProtocol(0));
    VeylPageFactories::instance().add(QStringLiteral("DamageProtocolScreen"),
                                      &damage_protocol::buildDamageProtocolScreen);
    EXPECT_EQ(gesehen.value(QStringLiteral("wagennummer")).toString(), QStringLiteral("31805512345"));
    EXPECT_EQ(gesehen.value(QStringLiteral("laufende_nummer_aus_wagenliste")).toString(), QStringLiteral("1"));
    EXPECT_EQ(z->wagen()[0].value(u"Schadcodes").toText(), QStringLiteral("6.1.2"));
}

// --- The train-wide RID ----------------------------------------------------------------

TEST_F(ProAusgabeTest, the_train_wide_rid_replaces_only_its_previous_entry)
{
    auto z = neu();
    z->setWagen({ausgabeWagen("31805512345", ", 'Sonstiges RID': 'UN 1203'"), ausgabeWagen("33806652007")});
    z->setText(ProText::Rid, QStringLiteral("UN 1965"));

    ProAusgabe::ridVorbelegen(*z, QStringLiteral("UN 1202"));
    EXPECT_EQ(z->text(ProText::GlobalRid), QStringLiteral("UN 1202"));
    EXPECT_EQ(z->text(ProText::Rid), QStringLiteral("UN 1202")) << "the entry's other RID is replaced";
    EXPECT_TRUE(z->containsGefahrgut);
    EXPECT_EQ(z->wagen()[0].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203; UN 1202"));
    EXPECT_EQ(z->wagen()[1].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1202"));

    ProAusgabe::ridVorbelegen(*z, QStringLiteral("UN 1863, Gef 3"));
    EXPECT_EQ(z->wagen()[0].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203; UN 1863, Gef 3"));
    EXPECT_EQ(z->wagen()[1].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1863, Gef 3"));

    // Clearing removes it from the wagons; the entry's RID only when it was
    // the train-wide one.
    z->setText(ProText::Rid, QStringLiteral("UN 1965"));
    ProAusgabe::ridVorbelegen(*z, QString());
    EXPECT_EQ(z->text(ProText::Rid), QStringLiteral("UN 1965"));
    EXPECT_EQ(z->wagen()[0].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203"));
    EXPECT_EQ(z->wagen()[1].value(u"Sonstiges RID").toText(), QString());
    ProAusgabe::ridVorbelegen(*z, QStringLiteral("UN 1202"));
    ProAusgabe::ridVorbelegen(*z, QString());
    EXPECT_EQ(z->text(ProText::Rid), QString());
}

TEST_F(ProAusgabeTest, the_rid_dialog_sets_the_choice_for_the_train_and_a_cancel_changes_nothing)
{
    auto z = neu();
    auto a = ablauf(*z);
    z->setWagen({ausgabeWagen("31805512345")});
    std::optional<QString> wahl;
    int aufrufe = 0;
    ProAusgabeUmgebung u = a->umgebung();
    u.rid = [&](QPointer<QWidget>, QList<VeylMap> eintraege,
                compat::SearchHistoryService*) -> QCoro::Task<std::optional<QString>> {
        ++aufrufe;
        EXPECT_FALSE(eintraege.isEmpty()) << "the shipped list is loaded first";
        co_return std::optional<QString>(wahl);
    };
    a->setUmgebung(u);
    runTask(a->showGlobalRidDialog());
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(z->text(ProText::GlobalRid), QString());
    wahl = QStringLiteral("UN 1203");
    runTask(a->showGlobalRidDialog());
    EXPECT_EQ(z->wagen()[0].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203"));
}

// --- The additional wagon data ---------------------------------------------------------

TEST(ProZusatzangabenTest, only_what_the_wagon_carries_is_collected)
{
    EXPECT_TRUE(ProEingabeRegeln::zusatzangaben(jsonMap("{'Halter': '  ', 'Max Ladung': 0}")).isEmpty());
    EXPECT_TRUE(ProEingabeRegeln::zusatzangaben(jsonMap("{'Max Ladung': 'x'}")).isEmpty());
    const VeylMap z = ProEingabeRegeln::zusatzangaben(
        jsonMap("{'Halter': ' GATX ', 'Halter Email': '', 'Datum Revision': '01.02.2027', 'Max Ladung': 0}"));
    EXPECT_EQ(z.keys(), (QStringList{"Halter", "Datum Revision", "updatedBySource"}));
    EXPECT_EQ(z.value(u"Halter").toText(), QStringLiteral("GATX"));
    const VeylMap m = ProEingabeRegeln::zusatzangaben(jsonMap("{'Max Ladung': '58,5'}"));
    EXPECT_DOUBLE_EQ(m.value(u"Max Ladung").toDouble(), 58.5);
    EXPECT_EQ(m.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_Zusatzangaben"));
}

TEST(ProZusatzangabenTest, nothing_to_write_writes_nothing_and_a_failure_is_only_logged)
{
    LogProbe log;
    QList<VeylMap> geschrieben;
    bool fehlschlagen = false;
    StammdatenZugang zugang;
    zugang.schreibeZusatzangaben = [&](QString, VeylMap satz) -> QCoro::Task<bool> {
        if (fehlschlagen)
            throw std::runtime_error("offline");
        geschrieben << satz;
        co_return true;
    };
    ProEingabe eingabe;
    ProStammdatenAbgleich abgleich(&eingabe, zugang, StammdatenSeite{});
    QMap<QString, VeylMap>& cache = abgleich.cache();
    cache.insert(QStringLiteral("33806652007"), jsonMap("{'Gattung': 'Sgns'}"));

    runTask(abgleich.zusatzangabenSchreiben(QStringLiteral("33806652007"), jsonMap("{'Max Ladung': 0}")));
    EXPECT_TRUE(geschrieben.isEmpty());

    runTask(abgleich.zusatzangabenSchreiben(QStringLiteral("33806652007"),
                                            jsonMap("{'Halter': 'GATX', 'Max Ladung': 58}")));
    ASSERT_EQ(geschrieben.size(), 1);
    const VeylMap eintrag = cache.value(QStringLiteral("33806652007"));
    EXPECT_EQ(eintrag.value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_EQ(eintrag.value(u"Halter").toText(), QStringLiteral("GATX"));
    EXPECT_TRUE(eintrag.value(u"lastUpdated").isText());
    EXPECT_FALSE(eintrag.contains(QStringLiteral("updatedBySource")));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Zusatzangaben nachgetragen (33806652007): Halter, Max Ladung")));

    fehlschlagen = true;
    EXPECT_NO_THROW(runTask(abgleich.zusatzangabenSchreiben(QStringLiteral("33806652007"),
                                                            jsonMap("{'Halter': 'VTG'}"))));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Fehler beim Nachtragen der Zusatzangaben: ")));
    EXPECT_EQ(cache.value(QStringLiteral("33806652007")).value(u"Halter").toText(), QStringLiteral("GATX"));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
