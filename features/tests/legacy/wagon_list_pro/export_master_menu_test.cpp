// The export wizard offscreen: offered tiles by owner features, the steps
// and their numbering per type and switch, back and next, the finish with a
// complete choice that is stored, closing without a choice; the
// inspection-protocol step (brake-test warning, inspection level, damage
// cards and their labels, locomotive block) and the train-preparation step
// (time chips: stamp, pick, long press, clear); pictures of every step in
// the light and the dark theme.
#include "legacy/wagon_list_pro/export_master_menu.h"
#include "legacy/wagon_list_pro/export_wizard_widgets.h"
#include "legacy/wagon_list_pro/international_angaben_formular.h"
#include "legacy/wagon_list_pro/lok_auswahl.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_controls.h"
#include "prefs/preferences.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <QCoroSignal>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace export_master_menu_cases {

using veyl::testing::runTask;
using veyl::testing::waitUntil;
using D = ExportAssistentDaten;
using namespace export_wizard;
using veyl::legacy::wagon_list_pro::testing::themeSetzen;

const QDateTime kJetzt(QDate(2026, 3, 10), QTime(9, 15));

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// The outside world of one wizard: preferences, owner features and the
// catalogue held back until released, pickers answering from queues.
struct Welt {
    std::shared_ptr<prefs::MemoryPreferences> preferences = std::make_shared<prefs::MemoryPreferences>();
    QSet<QString> freigaben;
    bool freigabenSofort = true;
    std::shared_ptr<QTimer> freigabenTor = std::make_shared<QTimer>();
    QList<VeylMap> katalog;
    std::shared_ptr<QTimer> katalogTor = std::make_shared<QTimer>();
    bool katalogFehler = false;
    std::shared_ptr<QList<std::optional<QTime>>> zeiten = std::make_shared<QList<std::optional<QTime>>>();
    std::shared_ptr<QList<std::optional<QDate>>> tage = std::make_shared<QList<std::optional<QDate>>>();
    std::shared_ptr<int> datumsAufrufe = std::make_shared<int>(0);
    std::optional<LokDaten> lok;
    std::shared_ptr<QStringList> geoeffnet = std::make_shared<QStringList>();

    Welt()
    {
        freigabenTor->setSingleShot(true);
        freigabenTor->setInterval(0);
        katalogTor->setSingleShot(true);
        katalogTor->setInterval(0);
    }

    ExportMasterMenu::Umgebung umgebung() const
    {
        ExportMasterMenu::Umgebung u;
        auto p = preferences;
        u.preferences = [p] { return p.get(); };
        const QSet<QString> f = freigaben;
        const bool sofort = freigabenSofort;
        auto ftor = freigabenTor;
        u.besitzerFreigaben = [f, sofort, ftor]() -> QCoro::Task<TenantOwnerFeatures> {
            if (!sofort)
                co_await qCoro(ftor.get(), &QTimer::timeout);
            co_return TenantOwnerFeatures(f);
        };
        const QList<VeylMap> k = katalog;
        auto ktor = katalogTor;
        const bool kf = katalogFehler;
        u.schadcodeKatalog = [k, ktor, kf]() -> QCoro::Task<QList<VeylMap>> {
            co_await qCoro(ktor.get(), &QTimer::timeout);
            if (kf)
                throw std::runtime_error("offline");
            co_return k;
        };
        u.jetzt = [] { return kJetzt; };
        auto z = zeiten;
        u.zeitWaehlen = [z](QPointer<QWidget>, QTime) -> QCoro::Task<std::optional<QTime>> {
            co_return z->isEmpty() ? std::nullopt : z->takeFirst();
        };
        auto t = tage;
        auto aufrufe = datumsAufrufe;
        u.datumWaehlen = [t, aufrufe](QPointer<QWidget>, QDate, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
            ++*aufrufe;
            co_return t->isEmpty() ? std::nullopt : t->takeFirst();
        };
        const std::optional<LokDaten> l = lok;
        u.lokWaehlen = [l](QPointer<QWidget>) -> QCoro::Task<std::optional<LokDaten>> { co_return l; };
        u.lokAnlegen = [l](QPointer<QWidget>) -> QCoro::Task<std::optional<LokDaten>> { co_return l; };
        auto g = geoeffnet;
        u.feldHilfe = [g](QPointer<QWidget>, QString schluessel) { *g << schluessel; };
        u.regelwerkBremszettel = [g](QPointer<QWidget>) { *g << QStringLiteral("Bremszettel"); };
        u.regelwerkMeldezettel = [g](QPointer<QWidget>) { *g << QStringLiteral("Meldezettel"); };
        return u;
    }
};

ExportMasterMenuEingaben eingaben(QList<Schadwagen> schadwagen = {})
{
    ExportMasterMenuEingaben e;
    e.ersteller = QStringLiteral("Anna Muster");
    e.bremsstellung = QStringLiteral(" g ");
    e.bemerkung = QStringLiteral("  Achtung Lü  ");
    e.ausstellerLader = []() -> QCoro::Task<QString> { co_return QStringLiteral("Muster Rail"); };
    e.schadwagen = std::move(schadwagen);
    return e;
}

// Lets the wizard rebuild and finish its loads.
void ruhe(ExportMasterMenu& menu)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    menu.aufbauen();
}

template <typename T>
T* finde(ExportMasterMenu& menu, const QString& name)
{
    T* w = menu.inhalt()->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

QStringList kachelNamen(ExportMasterMenu& menu)
{
    QStringList namen;
    for (Kachel* k : menu.inhalt()->findChildren<Kachel*>())
        namen << k->objectName();
    return namen;
}

QString kopf(ExportMasterMenu& menu)
{
    return menu.findChild<QLabel*>(QStringLiteral("kopfSchritt"))->text();
}

class ExportMasterMenuTest : public ::testing::Test {
protected:
    void SetUp() override { themeSetzen(false); }
};

TEST_F(ExportMasterMenuTest, owner_features_decide_the_workbook_tiles)
{
    struct Fall {
        const char* name;
        QSet<QString> freigaben;
        QStringList kacheln;
    };
    const QList<Fall> faelle = {
        {"none", {}, {"typ_nationalPdf", "typ_international"}},
        {"nxb_only", {QStringLiteral("excelNxb")}, {"typ_nationalPdf", "typ_international", "typ_excelNxb"}},
        {"both",
         {QStringLiteral("excelNxb"), QStringLiteral("excelTarvek"), QStringLiteral("logbook")},
         {"typ_nationalPdf", "typ_international", "typ_excelTarvek", "typ_excelNxb"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Welt welt;
        welt.freigaben = f.freigaben;
        welt.freigabenSofort = false;
        ExportMasterMenu menu(eingaben(), welt.umgebung());
        EXPECT_EQ(kachelNamen(menu), (QStringList{"typ_nationalPdf", "typ_international"})) << "until they arrive";
        EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 1 von 4"));
        welt.freigabenTor->start();
        ASSERT_TRUE(waitUntil([&] { return menu.angeboteneTypen().size() == f.kacheln.size(); }));
        ruhe(menu);
        EXPECT_EQ(kachelNamen(menu), f.kacheln);
    }
}

TEST_F(ExportMasterMenuTest, national_pdf_counts_its_steps_by_the_switch)
{
    Welt welt;
    ExportMasterMenu menu(eingaben(), welt.umgebung());
    finde<Kachel>(menu, QStringLiteral("typ_nationalPdf"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 1);
    EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 2 von 4"));
    EXPECT_EQ(menu.bremsstellung(), QStringLiteral("G")) << "\" g \" from the caller";
    EXPECT_TRUE(finde<QLabel>(menu, QStringLiteral("bremsstellungHilfe"))->text().startsWith(QStringLiteral("Güterzug in G")));
    finde<QPushButton>(menu, QStringLiteral("bremsstellung_P"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.bremsstellung(), QStringLiteral("P"));

    finde<VeylSwitch>(menu, QStringLiteral("includeMeldezettel"))->click();
    ruhe(menu);
    EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 2 von 3"));
    menu.findChild<QPushButton*>(QStringLiteral("weiter"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 3) << "no detail step";
    EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 3 von 3"));
    menu.findChild<QPushButton*>(QStringLiteral("zurueck"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 1);

    finde<VeylSwitch>(menu, QStringLiteral("includeMeldezettel"))->click();
    ruhe(menu);
    menu.weiter();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 2);
    EXPECT_EQ(menu.titel(), QStringLiteral("Meldezettel & Bremszettel"));
    EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 3 von 4"));
}

TEST_F(ExportMasterMenuTest, nxb_skips_the_detail_step_and_tiles_stay_highlighted)
{
    Welt welt;
    welt.freigaben = {QStringLiteral("excelNxb")};
    ExportMasterMenu menu(eingaben(), welt.umgebung());
    ruhe(menu);
    finde<Kachel>(menu, QStringLiteral("typ_excelNxb"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.inhalt()->findChild<VeylSwitch*>(QStringLiteral("shortGattung")), nullptr);
    EXPECT_NE(menu.inhalt()->findChild<VeylChip*>(QStringLiteral("rundungLadung")), nullptr);
    menu.weiter();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 3);
    EXPECT_EQ(kopf(menu), QStringLiteral("Schritt 3 von 3"));
    EXPECT_FALSE(menu.findChild<QPushButton*>(QStringLiteral("weiter"))->isVisibleTo(&menu));
    menu.zurueck();
    menu.zurueck();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 0);
    EXPECT_TRUE(finde<Kachel>(menu, QStringLiteral("typ_excelNxb"))->gewaehlt());
    EXPECT_FALSE(finde<Kachel>(menu, QStringLiteral("typ_nationalPdf"))->gewaehlt());
    finde<Kachel>(menu, QStringLiteral("typ_international"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.schritt(), 1);
    EXPECT_EQ(menu.typ(), ExportListType::international);
}

TEST_F(ExportMasterMenuTest, finishing_builds_a_complete_choice_and_stores_the_record)
{
    Welt welt;
    ExportMasterMenu menu(eingaben({Schadwagen{QStringLiteral("318066520071"), QStringLiteral("31 80 6652 007-1"),
                                               {QStringLiteral("1.1")}}}),
                          welt.umgebung());
    menu.waehleTyp(ExportListType::nationalPdf);
    menu.setzeRundung(true, std::nullopt);
    menu.setzeOption(&D::Optionen::calcFstbKn, true);
    menu.daten().setzeHaken(D::kTriebfahrzeug, true);
    menu.daten().setzeText(D::kMbrhFpl, QStringLiteral(" 73 "));
    menu.setzeAltschaden(QStringLiteral("318066520071"), true);
    menu.weiter();
    menu.weiter();
    ruhe(menu);
    ASSERT_EQ(menu.schritt(), 3);
    QSignalSpy fertig(&menu, &QDialog::accepted);
    finde<Kachel>(menu, QStringLiteral("aktion_share"))->click();
    ASSERT_EQ(fertig.count(), 1);
    ASSERT_TRUE(menu.ergebnis());
    const ExportChoice& c = *menu.ergebnis();
    EXPECT_EQ(c.listType, ExportListType::nationalPdf);
    EXPECT_EQ(c.action, ExportAction::share);
    EXPECT_EQ(c.bemerkung, QStringLiteral("Achtung Lü"));
    EXPECT_EQ(c.bremsstellung, QStringLiteral("G"));
    EXPECT_TRUE(c.calcFstbKn);
    EXPECT_EQ(c.rundung, (WagenlisteRundung{true, false}));
    ASSERT_TRUE(c.meldezettel);
    EXPECT_TRUE(c.meldezettel->isCheckedTriebfahrzeug);
    EXPECT_EQ(c.meldezettel->mbrhFpl, QStringLiteral(" 73 "));
    EXPECT_EQ(c.lokDaten.mbrhFpl, QStringLiteral("73"));
    EXPECT_TRUE(c.pruefpunkt(QStringLiteral("tfzGekuppelt")));
    EXPECT_TRUE(c.pruefpunkt(QStringLiteral("bremszettelErstellt")));
    EXPECT_EQ(c.altschaeden, QSet<QString>{QStringLiteral("318066520071")});
    EXPECT_EQ(c.internationalDetails, nullptr);
    EXPECT_TRUE(c.includeBremszettel);

    EXPECT_EQ(welt.preferences->getBool(QStringLiteral("standalone_meldezettel_v4_isCheckedTriebfahrzeug")), true);
    EXPECT_EQ(welt.preferences->getBool(QStringLiteral("export_assistent_v1_rundungLadung")), true);

    // The next wizard shows the stored options; the old-damage set is fresh.
    ExportMasterMenu naechster(eingaben(), welt.umgebung());
    EXPECT_TRUE(naechster.daten().optionen().rundung.ladung);
    EXPECT_TRUE(naechster.daten().haken(D::kTriebfahrzeug));
    EXPECT_TRUE(naechster.altschaeden().isEmpty());
}

TEST_F(ExportMasterMenuTest, international_finish_before_the_form_carries_no_details_and_no_brake_position)
{
    Welt welt;
    ExportMasterMenu menu(eingaben(), welt.umgebung());
    menu.waehleTyp(ExportListType::international);
    ruhe(menu);
    EXPECT_EQ(menu.inhalt()->findChild<QPushButton*>(QStringLiteral("bremsstellung_P")), nullptr);
    EXPECT_NE(menu.inhalt()->findChild<VeylSwitch*>(QStringLiteral("shortGattung")), nullptr);
    menu.weiter();
    menu.weiter();
    menu.waehleAktion(ExportAction::preview);
    ASSERT_TRUE(menu.ergebnis());
    EXPECT_EQ(menu.ergebnis()->bremsstellung, QString());
    EXPECT_EQ(menu.ergebnis()->internationalDetails, nullptr);
    EXPECT_FALSE(menu.ergebnis()->meldezettel);
}

TEST_F(ExportMasterMenuTest, international_step_loads_the_issuer_once_and_a_failure_leaves_it_empty)
{
    Welt welt;
    auto aufrufe = std::make_shared<int>(0);
    ExportMasterMenuEingaben e = eingaben();
    e.ausstellerLader = [aufrufe]() -> QCoro::Task<QString> {
        ++*aufrufe;
        throw std::runtime_error("offline");
        co_return QString();
    };
    ExportMasterMenu menu(e, welt.umgebung());
    menu.waehleTyp(ExportListType::international);
    menu.weiter();
    menu.aufbauen();
    ASSERT_TRUE(waitUntil([&] { return menu.aussteller().has_value(); }));
    EXPECT_EQ(*menu.aussteller(), QString());
    ruhe(menu);
    EXPECT_EQ(*aufrufe, 1);
    EXPECT_EQ(menu.inhalt()->findChild<QWidget*>(QStringLiteral("ausstellerLaedt")), nullptr);
    finde<QToolButton>(menu, QStringLiteral("hilfe_ibzLok"))->click();
    EXPECT_EQ(welt.geoeffnet->last(), QStringLiteral("ibzLok"));
    EXPECT_EQ(menu.inhalt()->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^hilfe_"))).size(), 21);
}

TEST_F(ExportMasterMenuTest, international_step_hosts_the_details_form_and_keeps_its_last_report)
{
    Welt welt;
    ExportMasterMenuEingaben e = eingaben();
    e.gefahrgut = true;
    ExportMasterMenu menu(e, welt.umgebung());
    menu.waehleTyp(ExportListType::international);
    menu.weiter();
    ruhe(menu);
    ASSERT_TRUE(waitUntil([&] { return menu.aussteller().has_value(); }));
    ruhe(menu);
    auto* formular = finde<InternationalAngabenFormular>(menu, QStringLiteral("internationaleAngaben"));
    ASSERT_NE(formular, nullptr);
    EXPECT_EQ(formular->aussteller()->text(), QStringLiteral("Muster Rail"));
    ASSERT_TRUE(waitUntil([&] { return menu.internationaleAngaben() != nullptr; })) << "reported after the first frame";
    EXPECT_EQ(*menu.internationaleAngaben(), formular->optionen());

    formular->aussteller()->setText(QStringLiteral("Andere Bahn"));
    Q_EMIT formular->aussteller()->textEdited(QStringLiteral("Andere Bahn"));
    ASSERT_TRUE(waitUntil([&] { return menu.internationaleAngaben() && menu.internationaleAngaben()->issuingRu == QStringLiteral("Andere Bahn"); }));
    menu.weiter();
    ruhe(menu);
    menu.zurueck();
    ruhe(menu);
    EXPECT_EQ(finde<InternationalAngabenFormular>(menu, QStringLiteral("internationaleAngaben"))->aussteller()->text(),
              QStringLiteral("Andere Bahn"))
        << "the options reported last, not the defaults";
    menu.weiter();
    menu.waehleAktion(ExportAction::send);
    ASSERT_TRUE(menu.ergebnis() && menu.ergebnis()->internationalDetails);
    EXPECT_EQ(menu.ergebnis()->internationalDetails->issuingRu, QStringLiteral("Andere Bahn"));
}

TEST_F(ExportMasterMenuTest, closing_returns_nothing_and_stores_nothing)
{
    Welt welt;
    ExportMasterMenu menu(eingaben(), welt.umgebung());
    menu.waehleTyp(ExportListType::nationalPdf);
    menu.daten().setzeText(D::kGleis, QStringLiteral("5"));
    menu.findChild<QToolButton*>(QStringLiteral("schliessen"))->click();
    EXPECT_EQ(menu.result(), QDialog::Rejected);
    EXPECT_FALSE(menu.ergebnis());
    EXPECT_TRUE(welt.preferences->keys().isEmpty());
}

TEST_F(ExportMasterMenuTest, show_returns_nothing_when_closed)
{
    compat::LegacyDi::unregister<prefs::Preferences>();
    QWidget fenster;
    auto aufgabe = showExportMasterMenu(&fenster, QStringLiteral("Anna"), false, QStringLiteral("P"), QString(),
                                        []() -> QCoro::Task<QString> { co_return QString(); }, {});
    ExportMasterMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = fenster.findChild<ExportMasterMenu*>()) != nullptr; }));
    QTimer::singleShot(0, menu, &QDialog::reject);
    EXPECT_EQ(runTask(std::move(aufgabe)), std::nullopt);
}

TEST_F(ExportMasterMenuTest, inspection_step_warnings_level_damage_cards_and_locomotive)
{
    Welt welt;
    welt.freigaben = {QStringLiteral("excelTarvek")};
    welt.katalog = {VeylMap{{QStringLiteral("Schadcode"), QStringLiteral("A2")},
                            {QStringLiteral("Bezettelung"), QStringLiteral("aussetzen, Rotzettel")}}};
    LokDaten lok;
    lok.baureihennummer = QStringLiteral("185");
    lok.eigengewicht = QStringLiteral("84,0");
    welt.lok = lok;
    welt.zeiten->append(QTime(7, 5));
    ExportMasterMenu menu(eingaben({Schadwagen{QStringLiteral("318066520071"), QStringLiteral("31 80 6652 007-1"),
                                               {QStringLiteral("A2"), QStringLiteral("9.9")}},
                                    Schadwagen{QStringLiteral("338066520083"), QStringLiteral("33 80 6652 008-3"),
                                               {QStringLiteral("9.9")}}}),
                          welt.umgebung());
    QStringList meldungen;
    QObject::connect(&menu, &ExportMasterMenu::gemeldet, [&](const QString& t) { meldungen << t; });
    menu.waehleTyp(ExportListType::excelTarvek);
    menu.weiter();
    ruhe(menu);
    ASSERT_EQ(menu.titel(), QStringLiteral("WU-Protokoll Daten"));
    EXPECT_TRUE(menu.bezettelungLaedt());
    EXPECT_TRUE(finde<QFrame>(menu, QStringLiteral("schadwagen_318066520071"))
                    ->findChild<QLabel*>(QStringLiteral("zettelText"))
                    ->text()
                    .endsWith(QStringLiteral("Bezettelung wird geladen …")));
    welt.katalogTor->start();
    ASSERT_TRUE(waitUntil([&] { return !menu.bezettelungLaedt(); }));
    ruhe(menu);
    EXPECT_EQ(finde<QFrame>(menu, QStringLiteral("schadwagen_318066520071"))->findChild<QLabel*>(QStringLiteral("zettelText"))->text(),
              QStringLiteral("A2, 9.9  ·  Rot-Zettel"));
    EXPECT_EQ(finde<QFrame>(menu, QStringLiteral("schadwagen_338066520083"))->findChild<QLabel*>(QStringLiteral("zettelText"))->text(),
              QStringLiteral("9.9  ·  keine Bezettelung hinterlegt"));

    themeSetzen(false);
    ruhe(menu);
    bildSpeichern(menu, QStringLiteral("export_wu_light"));

    // Brake test time without a ticked brake test warns.
    EXPECT_EQ(menu.inhalt()->findChild<QToolButton*>(QStringLiteral("bremsprobeZeitLoeschen")), nullptr);
    Q_EMIT finde<TippFeld>(menu, QLatin1String(D::kBremsprobeZeit))->getippt();
    ASSERT_TRUE(waitUntil([&] { return menu.daten().text(D::kBremsprobeZeit) == QStringLiteral("07:05"); }));
    ruhe(menu);
    EXPECT_NE(menu.inhalt()->findChild<QLabel*>(QStringLiteral("bremsprobeWarnung")), nullptr);
    finde<QCheckBox>(menu, QLatin1String(D::kVereinfachteBremsprobe))->click();
    ruhe(menu);
    EXPECT_EQ(menu.inhalt()->findChild<QLabel*>(QStringLiteral("bremsprobeWarnung")), nullptr);
    finde<QToolButton>(menu, QStringLiteral("bremsprobeZeitLoeschen"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.daten().text(D::kBremsprobeZeit), QString());

    // The level chips.
    finde<VeylChip>(menu, QStringLiteral("stufe_WP3"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.daten().text(D::kTaetigkeitStufe), QStringLiteral("WP3"));
    finde<VeylChip>(menu, QStringLiteral("stufe_WP3"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.daten().text(D::kTaetigkeitStufe), QString());

    // Old and new damage.
    finde<QFrame>(menu, QStringLiteral("schadwagen_318066520071"))->findChild<QPushButton*>(QStringLiteral("altschaden"))->click();
    ruhe(menu);
    EXPECT_TRUE(menu.altschaeden().contains(QStringLiteral("318066520071")));
    finde<QFrame>(menu, QStringLiteral("schadwagen_318066520071"))->findChild<QPushButton*>(QStringLiteral("neuschaden"))->click();
    ruhe(menu);
    EXPECT_TRUE(menu.altschaeden().isEmpty());

    // The locomotive from the database.
    menu.daten().setzeText(D::kAnzAchsenLok, QStringLiteral("6"));
    finde<QPushButton>(menu, QStringLiteral("lokAusDatenbank"))->click();
    ASSERT_TRUE(waitUntil([&] { return !meldungen.isEmpty(); }));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Baureihe 185 übernommen (bitte bei Bedarf anpassen)."));
    ruhe(menu);
    EXPECT_EQ(finde<QLineEdit>(menu, QLatin1String(D::kEigengewichtLok))->text(), QStringLiteral("84,0"));
    EXPECT_EQ(menu.daten().text(D::kAnzAchsenLok), QStringLiteral("6"));
    finde<QPushButton>(menu, QStringLiteral("neueLok"))->click();
    ASSERT_TRUE(waitUntil([&] { return meldungen.size() == 2; }));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Neue Lok 185 angelegt und übernommen."));

    // A tick here is activity 7 of the train preparation.
    finde<QCheckBox>(menu, QLatin1String(D::kTriebfahrzeug))->click();
    ruhe(menu);
    menu.waehleTyp(ExportListType::nationalPdf);
    menu.weiter();
    ruhe(menu);
    EXPECT_TRUE(finde<QCheckBox>(menu, QLatin1String(D::kTriebfahrzeug))->isChecked());
}

TEST_F(ExportMasterMenuTest, a_failed_catalogue_leaves_the_cards_without_labels)
{
    Welt welt;
    welt.freigaben = {QStringLiteral("excelTarvek")};
    welt.katalogFehler = true;
    ExportMasterMenu menu(eingaben({Schadwagen{QStringLiteral("318066520071"), QStringLiteral("31 80 6652 007-1"),
                                               {QStringLiteral("A2")}}}),
                          welt.umgebung());
    welt.katalogTor->start();
    ASSERT_TRUE(waitUntil([&] { return !menu.bezettelungLaedt(); }));
    menu.waehleTyp(ExportListType::excelTarvek);
    menu.weiter();
    ruhe(menu);
    EXPECT_EQ(finde<QFrame>(menu, QStringLiteral("schadwagen_318066520071"))->findChild<QLabel*>(QStringLiteral("zettelText"))->text(),
              QStringLiteral("A2"));
}

TEST_F(ExportMasterMenuTest, time_chips_stamp_pick_and_clear)
{
    Welt welt;
    ExportMasterMenu menu(eingaben(), welt.umgebung());
    menu.waehleTyp(ExportListType::nationalPdf);
    menu.weiter();
    ruhe(menu);
    ASSERT_EQ(menu.titel(), QStringLiteral("Meldezettel & Bremszettel"));
    const QString chip = QStringLiteral("bremsprobeTimeDate");
    EXPECT_EQ(finde<ZeitChip>(menu, chip)->text(), QStringLiteral("Zeit"));
    EXPECT_EQ(finde<QComboBox>(menu, QLatin1String(D::kSelectedStufe))->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(finde<QCheckBox>(menu, QLatin1String(D::kWagenliste))->isChecked());
    EXPECT_NE(menu.inhalt()->findChild<QWidget*>(QStringLiteral("lokBlock")), nullptr);

    finde<ZeitChip>(menu, chip)->click();
    ruhe(menu);
    EXPECT_EQ(menu.daten().text("bremsprobeTimeDate"), QStringLiteral("10.03.2026 09:15"));
    EXPECT_EQ(finde<ZeitChip>(menu, chip)->text(), QStringLiteral("09:15"));
    EXPECT_TRUE(finde<ZeitChip>(menu, chip)->gesetzt());
    EXPECT_FALSE(menu.daten().haken(D::kBremsprobe)) << "a time never ticks";

    // Tapping again picks: cancelling the date keeps the stamp.
    finde<ZeitChip>(menu, chip)->click();
    ASSERT_TRUE(waitUntil([&] { return *welt.datumsAufrufe == 1; }));
    ruhe(menu);
    EXPECT_EQ(menu.daten().text("bremsprobeTimeDate"), QStringLiteral("10.03.2026 09:15"));
    welt.tage->append(QDate(2026, 3, 9));
    welt.zeiten->append(QTime(23, 40));
    finde<ZeitChip>(menu, chip)->tippen();
    ASSERT_TRUE(waitUntil([&] { return menu.daten().text("bremsprobeTimeDate") == QStringLiteral("09.03.2026 23:40"); }));

    // A long press on an empty chip picks instead of stamping.
    welt.tage->append(QDate(2026, 3, 10));
    welt.zeiten->append(QTime(6, 0));
    ruhe(menu);
    finde<ZeitChip>(menu, QStringLiteral("schlusssignalTimeDate"))->langDruecken();
    ASSERT_TRUE(waitUntil([&] { return menu.daten().text("schlusssignalTimeDate") == QStringLiteral("10.03.2026 06:00"); }));

    ruhe(menu);
    finde<QToolButton>(menu, chip + QStringLiteral("_loeschen"))->click();
    ruhe(menu);
    EXPECT_EQ(finde<ZeitChip>(menu, chip)->text(), QStringLiteral("Zeit"));
    EXPECT_EQ(menu.inhalt()->findChild<QToolButton*>(chip + QStringLiteral("_loeschen")), nullptr);

    // Stage and the brake-sheet switch.
    auto* stufe = finde<QComboBox>(menu, QLatin1String(D::kSelectedStufe));
    stufe->setCurrentIndex(2);
    Q_EMIT stufe->textActivated(QStringLiteral("3"));
    finde<VeylSwitch>(menu, QStringLiteral("includeBremszettel"))->click();
    ruhe(menu);
    EXPECT_EQ(menu.daten().text(D::kSelectedStufe), QStringLiteral("3"));
    EXPECT_EQ(menu.inhalt()->findChild<QWidget*>(QStringLiteral("lokBlock")), nullptr);
    menu.weiter();
    menu.waehleAktion(ExportAction::send);
    ASSERT_TRUE(menu.ergebnis());
    EXPECT_FALSE(menu.ergebnis()->includeBremszettel);
    EXPECT_EQ(menu.ergebnis()->meldezettel->selectedStufe, QStringLiteral("3"));
    EXPECT_EQ(welt.preferences->getText(QStringLiteral("standalone_meldezettel_v4_selectedStufe")), QStringLiteral("3"));
}

TEST_F(ExportMasterMenuTest, every_document_type_walks_to_the_finish_on_a_sample_list)
{
    WagenlistenExportDaten daten;
    daten.wagen = {
        VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("31 80 6652 007-1")},
                {QStringLiteral("Schadcodes"), QStringLiteral("A2; 9.9")}},
        VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("33806652008")}},
    };
    const QList<VeylMap> vorher = daten.wagen;
    struct Fall {
        ExportListType typ;
        int schritte;  // taps on "Weiter" up to the action step
        ExportAction aktion;
    };
    for (const Fall& f : {Fall{ExportListType::nationalPdf, 2, ExportAction::send},
                          Fall{ExportListType::international, 2, ExportAction::share},
                          Fall{ExportListType::excelTarvek, 2, ExportAction::preview},
                          Fall{ExportListType::excelNxb, 1, ExportAction::send}}) {
        SCOPED_TRACE(toString(f.typ).toStdString());
        Welt welt;
        welt.freigaben = {QStringLiteral("excelTarvek"), QStringLiteral("excelNxb")};
        ExportMasterMenu menu(eingaben(daten.schadwagen()), welt.umgebung());
        ruhe(menu);
        finde<Kachel>(menu, QStringLiteral("typ_") + toString(f.typ).section(u'.', 1))->click();
        ruhe(menu);
        for (int i = 0; i < f.schritte; ++i) {
            menu.findChild<QPushButton*>(QStringLiteral("weiter"))->click();
            ruhe(menu);
        }
        ASSERT_EQ(menu.schritt(), 3);
        finde<Kachel>(menu, QStringLiteral("aktion_") + toString(f.aktion).section(u'.', 1))->click();
        ASSERT_TRUE(menu.ergebnis());
        EXPECT_EQ(menu.ergebnis()->listType, f.typ);
        EXPECT_EQ(menu.ergebnis()->action, f.aktion);
        EXPECT_EQ(menu.ergebnis()->pruefpunkte.size(), 13);
        EXPECT_EQ(menu.ergebnis()->meldezettel.has_value(), f.typ == ExportListType::nationalPdf);
        EXPECT_EQ(menu.ergebnis()->bremsstellung.isEmpty(), f.typ == ExportListType::international);
    }
    EXPECT_EQ(daten.wagen, vorher) << "the list is never changed";
}

TEST_F(ExportMasterMenuTest, pictures_of_every_step)
{
    for (bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        const QString thema = dunkel ? QStringLiteral("_dark") : QStringLiteral("_light");
        Welt welt;
        welt.freigaben = {QStringLiteral("excelTarvek"), QStringLiteral("excelNxb")};
        ExportMasterMenu menu(eingaben({Schadwagen{QStringLiteral("318066520071"), QStringLiteral("31 80 6652 007-1"),
                                                   {QStringLiteral("A2")}}}),
                              welt.umgebung());
        menu.show();
        ruhe(menu);
        bildSpeichern(menu, QStringLiteral("export_typ") + thema);
        const std::array<std::pair<ExportListType, const char*>, 4> typen = {{
            {ExportListType::nationalPdf, "national"},
            {ExportListType::international, "international"},
            {ExportListType::excelTarvek, "tarvek"},
            {ExportListType::excelNxb, "nxb"},
        }};
        for (const auto& [typ, name] : typen) {
            menu.waehleTyp(typ);
            ruhe(menu);
            bildSpeichern(menu, QStringLiteral("export_format_") + QLatin1String(name) + thema);
            if (menu.hatDetailSchritt()) {
                menu.weiter();
                ruhe(menu);
                EXPECT_TRUE(waitUntil(
                    [&] { return typ != ExportListType::international || menu.aussteller().has_value(); }));
                ruhe(menu);
                bildSpeichern(menu, QStringLiteral("export_detail_") + QLatin1String(name) + thema);
                // The whole step, beyond the visible part.
                QPixmap ganz(menu.inhalt()->size());
                ganz.fill(menu.palette().color(QPalette::Window));
                menu.inhalt()->render(&ganz, {}, {}, QWidget::DrawChildren);
                EXPECT_TRUE(ganz.save(QDir(QStringLiteral(VEYL_SCREENS_DIR))
                                          .filePath(QStringLiteral("export_detail_ganz_") + QLatin1String(name) + thema
                                                    + QStringLiteral(".png"))));
            }
            menu.weiter();
            ruhe(menu);
            bildSpeichern(menu, QStringLiteral("export_aktion_") + QLatin1String(name) + thema);
            while (menu.schritt() > 0)
                menu.zurueck();
            ruhe(menu);
        }
    }
    themeSetzen(false);
}

} // namespace export_master_menu_cases
} // namespace veyl::legacy::wagon_list_pro
