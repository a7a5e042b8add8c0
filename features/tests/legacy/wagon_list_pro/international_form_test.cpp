// The international details form, the country search dialog and the
// international export dialog offscreen: start values and reports, the
// country and locomotive lines, the field messages, restored options, the
// dialog's results, and pictures in the light and the dark theme under
// build-test/screens/ (VEYL_SCREENS_DIR).
#include "legacy/wagon_list_pro/international_angaben_formular.h"
#include "legacy/wagon_list_pro/international_export_dialog.h"
#include "legacy/wagon_list_pro/brw_hilfe_dialog.h"
#include "legacy/wagon_list_pro/land_suche_dialog.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_controls.h"
#include "components/veyl_pickers.h"
#include "components/veyl_widgets.h"
#include "prefs/preferences.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

using veyl::legacy::wagon_list_pro::testing::themeSetzen;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

template <typename T>
T* offen()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

VeylMap lokRecord()
{
    return VeylMap{{q("Loknummer"), q("91 80 6185 123-7")},
                   {q("Baureihennummer"), q("185")},
                   {q("Anzahl der Achsen"), 4},
                   {q("Eigengewicht [t]"), q("84")},
                   {q("Länge über Puffer [m,dm]"), q("18,9")},
                   {q("Bremsgewicht in G [t]"), q("68")},
                   {q("Bremsgewicht in P [t]"), q("90")}};
}

// A host as the wizard's step or the dialog is one: it keeps every report.
class InternationalFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeylFonts::ensureLoaded();
        themeSetzen(false);
    }

    std::unique_ptr<InternationalAngabenFormular> formular(std::optional<InternationalExportOptions> start = {},
                                                          bool berichtAbwarten = true)
    {
        InternationalAngabenFormularArgs args;
        args.onChanged = [this](const InternationalExportOptions& o) { berichte.push_back(o); };
        args.initialOptions = std::move(start);
        args.defaultIssuer = q("Muster Rail GmbH");
        args.defaultVerifiedBy = q("Anna Schmidt");
        args.defaultDangerousGoods = true;
        args.defaultExceptionalConsignment = false;
        args.lokWahl = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<VeylMap>> { co_return naechsteLok; };
        args.jetzt = [] { return QDateTime(QDate(2026, 12, 17), QTime(14, 5, 30)); };
        auto form = std::make_unique<InternationalAngabenFormular>(std::move(args));
        form->resize(440, 900);
        form->show();
        if (berichtAbwarten) {
            EXPECT_TRUE(waitUntil([this] { return !berichte.empty(); }));
        }
        return form;
    }

    // The rulebook help keeps its recent places in the device preferences.
    void SetUp() override { compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs); }
    void TearDown() override { compat::LegacyDi::unregister<prefs::Preferences>(); }

    const InternationalExportOptions& letzter() const { return berichte.back(); }

    prefs::MemoryPreferences prefs;

    std::vector<InternationalExportOptions> berichte;
    std::optional<VeylMap> naechsteLok = lokRecord();
};

TEST_F(InternationalFormTest, a_new_form_reports_its_presets_after_the_first_frame)
{
    auto form = formular({}, false);
    EXPECT_TRUE(berichte.empty()) << "not before the first frame";
    ASSERT_TRUE(waitUntil([this] { return !berichte.empty(); }));
    ASSERT_EQ(berichte.size(), 1u);
    InternationalExportOptions erwartet;
    erwartet.issuingRu = q("Muster Rail GmbH");
    erwartet.verifiedBy = q("Anna Schmidt");
    erwartet.hasDangerousGoods = true;
    EXPECT_EQ(letzter(), erwartet) << "de, kN, G, no countries, no locomotives";
    EXPECT_EQ(form->landZahl(), 1) << "one empty country line, not reported";
    EXPECT_FALSE(form->land(0).entfernen->isVisibleTo(form.get())) << "a single line cannot be removed";
    EXPECT_EQ(form->land(0).land->text(), q("5. Land suchen"));
    EXPECT_EQ(form->lokHinweis()->text(), q("Noch keine Lok erfasst. Ohne Lok bleiben die Spalte „Arbeitende "
                                            "Triebfahrzeuge“ und die Tabelle leer."));
    EXPECT_FALSE(form->blattHinweis()->isVisibleTo(form.get()));
    EXPECT_EQ(form->datum()->text(), q("63. Datum"));
    EXPECT_EQ(form->zeit()->text(), q("64. Zeit"));
    EXPECT_EQ(form->sprache()->count(), 7);
    EXPECT_EQ(form->sprache()->itemText(5), q("Čeština"));
}

TEST_F(InternationalFormTest, every_change_reports_the_whole_content)
{
    auto form = formular();
    QTest::keyClicks(form->aussteller(), q(" X"));
    EXPECT_EQ(letzter().issuingRu, q("Muster Rail GmbH X")) << "trimmed";
    QTest::keyClicks(form->bremshundertstel(), q("6a7"));
    EXPECT_EQ(letzter().requiredBrakePercentage, q("67")) << "digits only";
    QTest::keyClicks(form->bemerkungen(), q("  Umleitung "));
    EXPECT_EQ(letzter().remarksDuringRun, q("Umleitung"));
    form->abfall()->click();
    EXPECT_TRUE(letzter().hasWasteTransports);
    form->mappe()->click();
    EXPECT_TRUE(letzter().wagonListAsWorkbook);
    form->sprache()->setCurrentIndex(3);
    emit form->sprache()->activated(3);
    EXPECT_EQ(letzter().language, BrakeSheetLanguage::nl);
    form->zugBremsstellung()->setCurrentIndex(3);
    emit form->zugBremsstellung()->activated(3);
    EXPECT_EQ(letzter().brakePosition, BrakeSheetBrakePosition::llPlusP);
    QTest::mouseClick(form->einheit(), Qt::LeftButton, Qt::NoModifier, form->einheit()->segmentRect(0).center());
    EXPECT_EQ(letzter().parkingBrakeUnit, ParkingBrakeUnit::tonnes);
    QTest::keyClicks(form->land(0).vmax, q("100"));
    EXPECT_EQ(letzter().countryCodes, QStringList{QString()}) << "a line with only a vmax is reported";
    EXPECT_EQ(letzter().trainCategories, QStringList{QString()});
    EXPECT_EQ(letzter().vmaxPerCountry, QStringList{q("100")});
    EXPECT_EQ(letzter(), form->optionen());
}

TEST_F(InternationalFormTest, line_category_is_typed_in_capitals_and_checked)
{
    auto form = formular();
    QTest::keyClicks(form->streckenklasse(), q("b2"));
    EXPECT_EQ(form->streckenklasse()->text(), q("B2"));
    EXPECT_EQ(form->meldung(form->streckenklasse()), q("A bis C ohne Nummer"));
    EXPECT_EQ(letzter().requiredLineCategory, q("B2")) << "reported as typed";
    form->streckenklasse()->clear();
    QTest::keyClicks(form->streckenklasse(), q("e5x"));
    EXPECT_EQ(form->streckenklasse()->text(), q("E5")) << "only A to E and digits, two at most";
    EXPECT_EQ(form->meldung(form->streckenklasse()), QString());
    form->streckenklasse()->clear();
    QTest::keyClicks(form->streckenklasse(), q("d"));
    EXPECT_EQ(form->streckenklasse()->text(), q("D"));
    EXPECT_EQ(form->meldung(form->streckenklasse()), QString());
    form->streckenklasse()->clear();
    QTest::keyClicks(form->streckenklasse(), q("2"));
    EXPECT_EQ(form->meldung(form->streckenklasse()), q("z. B. B oder D2"));
}

TEST_F(InternationalFormTest, field_messages_stand_under_their_fields_without_refusing_the_value)
{
    auto form = formular();
    EXPECT_EQ(form->meldung(form->bremshundertstel()), QString()) << "empty: no message";
    QTest::keyClicks(form->bremshundertstel(), q("0"));
    EXPECT_EQ(form->meldung(form->bremshundertstel()), q("Zwischen 1 und 250 %"));
    EXPECT_EQ(letzter().requiredBrakePercentage, q("0"));
    EXPECT_EQ(form->suffix(form->bremshundertstel()), q("%"));
    QTest::keyClicks(form->etcsVmax(), q("4"));
    EXPECT_EQ(form->meldung(form->etcsVmax()), q("Zwischen 5 und 200 km/h"));
    QTest::keyClicks(form->land(0).vmax, q("201"));
    EXPECT_EQ(form->meldung(form->land(0).vmax), q("Zwischen 5 und 200 km/h"));

    form->manuellHinzufuegen();
    const InternationalAngabenFormular::LokFelder lok = form->lok(0);
    EXPECT_EQ(lok.nummer->placeholderText(), q("91 80 6185 123-7"));
    QTest::keyClicks(lok.nummer, q("9180618512"));
    EXPECT_EQ(form->meldung(lok.nummer), q("Zwölf Ziffern erwartet"));
    QTest::keyClicks(lok.nummer, q("3"));
    EXPECT_EQ(lok.nummer->text(), q("91 80 6185 123-7")) << "the eleventh digit brings the check digit";
    EXPECT_EQ(form->meldung(lok.nummer), QString());
    QTest::keyClicks(lok.achsen, q("1"));
    EXPECT_EQ(form->meldung(lok.achsen), q("Zwischen 2 und 24"));
    QTest::keyClicks(lok.laenge, q("0,5"));
    EXPECT_EQ(form->meldung(lok.laenge), q("Zwischen 1.0 und 100.0 m"));
    lok.laenge->clear();
    QTest::keyClicks(lok.laenge, q("1,5"));
    EXPECT_EQ(form->meldung(lok.laenge), QString());
    EXPECT_EQ(letzter().locomotives.at(0).lengthOverBuffers, q("1.5"));
    QTest::keyClicks(lok.gewicht, q("999"));
    EXPECT_EQ(form->meldung(lok.gewicht), q("Zwischen 1000 und 300000 kg"));
    QTest::keyClicks(lok.festhaltekraft, q("0"));
    EXPECT_EQ(form->meldung(lok.festhaltekraft), q("Zwischen 1 und 1000"));
    QTest::keyClicks(lok.bremsgewicht, q("401"));
    EXPECT_EQ(lok.bremsgewicht->text(), q("401"));
    EXPECT_EQ(form->meldung(lok.bremsgewicht), q("Zwischen 1 und 400 t"));
}

TEST_F(InternationalFormTest, countries_come_and_go_with_their_buttons)
{
    auto form = formular();
    EXPECT_TRUE(form->weiteresLand()->isVisibleTo(form.get()));
    for (int i = 1; i < InternationalAngabenFormular::kMaxLaender; ++i)
        form->weiteresLand()->click();
    EXPECT_EQ(form->landZahl(), 6);
    EXPECT_FALSE(form->weiteresLand()->isVisibleTo(form.get()));
    EXPECT_TRUE(form->land(0).entfernen->isVisibleTo(form.get()));
    EXPECT_EQ(form->land(5).nummer->text(), q("6"));
    QTest::keyClicks(form->land(2).kategorie, q("ME100"));
    form->land(1).entfernen->click();
    EXPECT_EQ(form->landZahl(), 5);
    EXPECT_EQ(form->land(1).kategorie->text(), q("ME100")) << "the lines after it move up";
    EXPECT_EQ(form->land(1).nummer->text(), q("2"));
    EXPECT_TRUE(form->weiteresLand()->isVisibleTo(form.get()));
    EXPECT_EQ(letzter().trainCategories, QStringList{q("ME100")});
    QTest::keyClicks(form->land(1).vmax, q("7"));
    EXPECT_EQ(letzter().vmaxPerCountry, QStringList{q("7")}) << "the moved line still reports";
}

TEST_F(InternationalFormTest, the_country_search_sets_the_code_and_closing_it_changes_nothing)
{
    auto form = formular();
    form->land(0).land->click();
    LandSucheDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = offen<LandSucheDialog>()) != nullptr; }));
    QTest::keyClicks(dialog->suchfeld(), q("ch"));
    ASSERT_FALSE(dialog->treffer().isEmpty());
    EXPECT_EQ(dialog->treffer().front().iso, q("CH"));
    dialog->waehle(0);
    ASSERT_TRUE(waitUntil([&] { return !letzter().countryCodes.isEmpty(); }));
    EXPECT_EQ(letzter().countryCodes, QStringList{q("CH")});
    EXPECT_TRUE(form->land(0).land->text().endsWith(q("85 · CH – Schweiz")));
    EXPECT_TRUE(form->land(0).land->text().startsWith(flaggeAusIso(q("CH"))));

    const size_t vorher = berichte.size();
    form->land(0).land->click();
    ASSERT_TRUE(waitUntil([&] { return (dialog = offen<LandSucheDialog>()) != nullptr; }));
    dialog->findChild<VeylIconButton*>(QStringLiteral("landSchliessen"))->click();
    ASSERT_TRUE(waitUntil([] { return offen<LandSucheDialog>() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(berichte.size(), vorher);
    EXPECT_EQ(form->optionen().countryCodes, QStringList{q("CH")});
}

TEST_F(InternationalFormTest, restored_countries_fill_every_line_and_name_unknown_codes)
{
    InternationalExportOptions start;
    start.countryCodes = {q("de"), q("XY"), q("BA")};
    start.trainCategories = {q("ME100")};
    auto form = formular(start);
    ASSERT_EQ(form->landZahl(), 3);
    EXPECT_EQ(form->land(0).kategorie->text(), q("ME100"));
    EXPECT_EQ(form->land(1).kategorie->text(), QString());
    EXPECT_EQ(form->land(2).vmax->text(), QString());
    EXPECT_TRUE(form->land(0).land->text().endsWith(q("80 · DE – Deutschland")));
    EXPECT_EQ(form->land(1).land->text(), q("5. XY – unbekannter Code"));
    EXPECT_TRUE(form->land(2).land->text().endsWith(q("44 · BA – Bosnien und Herzegowina")));
    EXPECT_EQ(letzter().countryCodes, (QStringList{q("DE"), q("XY"), q("BA")}));
    EXPECT_EQ(letzter().trainCategories, (QStringList{q("ME100"), QString(), QString()})) << "padded to one length";

    InternationalExportOptions acht;
    for (int i = 0; i < 8; ++i)
        acht.countryCodes << q("AT");
    berichte.clear();
    auto viele = formular(acht);
    EXPECT_EQ(viele->landZahl(), 8);
    EXPECT_FALSE(viele->weiteresLand()->isVisibleTo(viele.get()));
}

TEST_F(InternationalFormTest, sheet_note_counts_sheets_of_five_and_buttons_go_at_twenty)
{
    auto form = formular();
    struct Fall {
        int loks;
        const char* blaetter; // nullptr: no note
    };
    const Fall faelle[] = {{5, nullptr}, {6, "2"}, {10, "2"}, {11, "3"}, {20, "4"}};
    for (const Fall& fall : faelle) {
        while (form->lokZahl() < fall.loks)
            form->manuellHinzufuegen();
        SCOPED_TRACE(fall.loks);
        EXPECT_EQ(form->lokHinweis()->text(), q("Die Werte fließen in die Spalte a der Felder 19–23 ein."));
        if (!fall.blaetter) {
            EXPECT_FALSE(form->blattHinweis()->isVisibleTo(form.get()));
            continue;
        }
        EXPECT_TRUE(form->blattHinweis()->isVisibleTo(form.get()));
        EXPECT_EQ(form->blattHinweis()->text(),
                  q("Der Vordruck hat fünf Zeilen. Bei %1 Triebfahrzeugen entstehen %2 Blätter des Bremszettels, "
                    "jeweils mit „Blatt x von y“ gekennzeichnet.")
                      .arg(fall.loks)
                      .arg(q(fall.blaetter)));
    }
    EXPECT_FALSE(form->manuell()->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ausDatenbank()->isVisibleTo(form.get()));
    form->manuellHinzufuegen();
    EXPECT_EQ(form->lokZahl(), 20);
    EXPECT_EQ(letzter().locomotives.size(), 20);
    EXPECT_EQ(letzter().locomotives.back().position, q("20"));
}

TEST_F(InternationalFormTest, removing_a_locomotive_renumbers_the_others)
{
    auto form = formular();
    for (int i = 0; i < 3; ++i)
        form->manuellHinzufuegen();
    QTest::keyClicks(form->lok(2).baureihe, q("193"));
    form->lok(1).entfernen->click();
    ASSERT_EQ(form->lokZahl(), 2);
    ASSERT_EQ(letzter().locomotives.size(), 2);
    EXPECT_EQ(letzter().locomotives.at(0).position, q("1"));
    EXPECT_EQ(letzter().locomotives.at(1).position, q("2"));
    EXPECT_EQ(letzter().locomotives.at(1).series, q("193"));
    EXPECT_EQ(form->lok(1).titel->text(), q("28. Position 2 ab Zugspitze"));
}

TEST_F(InternationalFormTest, new_lines_take_g_in_a_g_train_and_p_otherwise)
{
    auto form = formular();
    form->manuellHinzufuegen();
    EXPECT_EQ(letzter().locomotives.at(0).brakePosition, q("G"));
    for (int i : {1, 2, 3, 4}) {
        form->zugBremsstellung()->setCurrentIndex(i);
        emit form->zugBremsstellung()->activated(i);
        form->manuellHinzufuegen();
        EXPECT_EQ(letzter().locomotives.back().brakePosition, q("P")) << i;
    }
}

TEST_F(InternationalFormTest, a_database_line_refills_the_braked_weight_for_its_brake_position)
{
    auto form = formular();
    form->zugBremsstellung()->setCurrentIndex(1);
    emit form->zugBremsstellung()->activated(1);
    form->ausDatenbank()->click();
    ASSERT_TRUE(waitUntil([&] { return form->lokZahl() == 1; }));
    const InternationalAngabenFormular::LokFelder lok = form->lok(0);
    EXPECT_TRUE(lok.datenbankHinweis->isVisibleTo(form.get()));
    BrakeSheetLocoRow erwartet = InternationalBrakeSheetMapper::locoFromDatabase(lokRecord(), q("P"), 1);
    EXPECT_EQ(letzter().locomotives.at(0), erwartet);
    EXPECT_EQ(lok.bremsgewicht->text(), q("90"));
    EXPECT_EQ(lok.bremsstellung->currentText(), q("P"));

    const auto setze = [&](const char* stellung) {
        const int i = lok.bremsstellung->findData(q(stellung));
        ASSERT_GE(i, 0);
        lok.bremsstellung->setCurrentIndex(i);
        emit lok.bremsstellung->activated(i);
    };
    setze("R");
    EXPECT_EQ(lok.bremsgewicht->text(), QString()) << "the record has no weight in R";
    EXPECT_EQ(letzter().locomotives.at(0).brakePosition, q("R"));
    setze("P");
    EXPECT_EQ(lok.bremsgewicht->text(), q("90"));
    const size_t vorher = berichte.size();
    setze("P");
    EXPECT_EQ(berichte.size(), vorher) << "the same position changes nothing";

    naechsteLok.reset();
    form->ausDatenbank()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->lokZahl(), 1) << "a closed picker adds nothing";

    naechsteLok = VeylMap{{q("Loknummer"), q("185 123")}};
    form->ausDatenbank()->click();
    ASSERT_TRUE(waitUntil([&] { return form->lokZahl() == 2; }));
    EXPECT_EQ(form->lok(1).nummer->text(), q("185 123")) << "a number from the record is not formatted";
    EXPECT_EQ(form->meldung(form->lok(1).nummer), q("Zwölf Ziffern erwartet"));
    EXPECT_EQ(letzter().locomotives.at(1).position, q("2"));
    EXPECT_EQ(letzter().locomotives.at(1).axleCount, QString()) << "no axle count is invented";
}

TEST_F(InternationalFormTest, a_hand_entered_braked_weight_is_cleared_when_the_position_changes)
{
    auto form = formular();
    form->manuellHinzufuegen();
    const InternationalAngabenFormular::LokFelder lok = form->lok(0);
    EXPECT_FALSE(lok.datenbankHinweis->isVisibleTo(form.get()));
    QTest::keyClicks(lok.bremsgewicht, q("45"));
    const auto setze = [&](const char* stellung) {
        const int i = lok.bremsstellung->findData(q(stellung));
        lok.bremsstellung->setCurrentIndex(i);
        emit lok.bremsstellung->activated(i);
    };
    setze("P");
    EXPECT_EQ(lok.bremsgewicht->text(), QString());
    setze("G");
    EXPECT_EQ(lok.bremsgewicht->text(), QString()) << "not restored";
    EXPECT_EQ(letzter().locomotives.at(0).brakeWeightT, QString());
    setze("");
    EXPECT_EQ(letzter().locomotives.at(0).brakePosition, QString());
    EXPECT_EQ(lok.bremsstellung->currentText(), q("— keine Angabe —"));
}

TEST_F(InternationalFormTest, drop_downs_keep_a_stored_value_outside_their_list)
{
    InternationalExportOptions start;
    BrakeSheetLocoRow row;
    row.position = q("1");
    row.brakeBlockType = q("Kbk");
    row.brakePosition = q("R+Mg");
    start.locomotives = {row};
    BrakeSheetLocoRow zweite;
    zweite.position = q("2");
    zweite.brakeBlockType = q("D");
    zweite.brakePosition = q("LL");
    start.locomotives.append(zweite);
    auto form = formular(start);
    const InternationalAngabenFormular::LokFelder erste = form->lok(0);
    EXPECT_EQ(erste.bremssohle->count(), 7) << "none, five fixed, the stored one";
    EXPECT_EQ(erste.bremssohle->itemText(0), q("— keine Angabe —"));
    EXPECT_EQ(erste.bremssohle->itemText(4), q("D – Scheibenbremsen"));
    EXPECT_EQ(erste.bremssohle->currentData().toString(), q("Kbk"));
    EXPECT_EQ(erste.bremsstellung->count(), 8);
    EXPECT_EQ(erste.bremsstellung->currentData().toString(), q("R+Mg"));
    EXPECT_EQ(form->lok(1).bremsstellung->count(), 9);
    EXPECT_EQ(form->lok(1).bremsstellung->currentData().toString(), q("LL"));
    EXPECT_EQ(letzter().locomotives, start.locomotives);
    EXPECT_FALSE(erste.datenbankHinweis->isVisibleTo(form.get())) << "restored lines have no record";

    erste.bremssohle->setCurrentIndex(1);
    emit erste.bremssohle->activated(1);
    EXPECT_EQ(letzter().locomotives.at(0).brakeBlockType, q("K"));
}

TEST_F(InternationalFormTest, the_unit_changes_the_suffix_on_every_card_at_once)
{
    auto form = formular();
    form->manuellHinzufuegen();
    form->manuellHinzufuegen();
    EXPECT_EQ(form->suffix(form->lok(0).festhaltekraft), q("kN"));
    QTest::mouseClick(form->einheit(), Qt::LeftButton, Qt::NoModifier, form->einheit()->segmentRect(0).center());
    EXPECT_EQ(form->suffix(form->lok(0).festhaltekraft), q("t"));
    EXPECT_EQ(form->suffix(form->lok(1).festhaltekraft), q("t"));
    EXPECT_EQ(form->suffix(form->lok(1).bremsgewicht), q("t"));
    EXPECT_EQ(form->suffix(form->lok(1).gewicht), q("kg"));
}

struct PruefzeitCase {
    const char* name;
    const char* datum;
    const char* zeit;
    const char* datumGemeldet;
    const char* zeitGemeldet;
};

constexpr PruefzeitCase kPruefzeitCases[] = {
    {"short_day_and_month_get_two_digits", "5.3.2025", "7:5", "05.03.2025", "07:05"},
    {"iso_date_is_not_this_shape", "2025-03-05", "07-45", "", ""},
    {"two_parts_are_not_a_date", "05.03", "07:45:00", "", ""},
    {"letters_are_not_numbers", "05.MM.2025", "ab:cd", "", ""},
    {"no_such_day", "31.02.2025", "25:00", "", ""},
    {"empty_stays_unset", "", "", "", ""},
};

TEST_F(InternationalFormTest, restored_verification_date_and_time_take_only_their_shape)
{
    for (const PruefzeitCase& c : kPruefzeitCases) {
        SCOPED_TRACE(c.name);
        InternationalExportOptions start;
        start.verificationDate = q(c.datum);
        start.verificationTime = q(c.zeit);
        berichte.clear();
        auto form = formular(start);
        EXPECT_EQ(letzter().verificationDate, q(c.datumGemeldet));
        EXPECT_EQ(letzter().verificationTime, q(c.zeitGemeldet));
        EXPECT_EQ(form->datum()->text(), *c.datumGemeldet ? q(c.datumGemeldet) : q("63. Datum"));
    }
}

TEST_F(InternationalFormTest, date_and_time_pickers_set_the_verification)
{
    auto form = formular();
    form->datum()->click();
    VeylDatePickerDialog* datum = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (datum = offen<VeylDatePickerDialog>()) != nullptr; }));
    EXPECT_EQ(datum->selectedDate(), QDate(2026, 12, 17)) << "starts today";
    EXPECT_EQ(datum->calendar()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(datum->calendar()->maximumDate(), QDate(2028, 1, 1));
    datum->setSelectedDate(QDate(2026, 12, 3));
    datum->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !letzter().verificationDate.isEmpty(); }));
    EXPECT_EQ(letzter().verificationDate, q("03.12.2026"));
    EXPECT_EQ(form->datum()->text(), q("03.12.2026"));

    form->datum()->click();
    ASSERT_TRUE(waitUntil([&] { return (datum = offen<VeylDatePickerDialog>()) != nullptr; }));
    EXPECT_EQ(datum->selectedDate(), QDate(2026, 12, 3)) << "starts at the set date";
    datum->cancelButton()->click();
    ASSERT_TRUE(waitUntil([] { return offen<VeylDatePickerDialog>() == nullptr; }));
    EXPECT_EQ(form->optionen().verificationDate, q("03.12.2026")) << "a closed picker keeps the date";

    form->zeit()->click();
    VeylTimePickerDialog* zeit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (zeit = offen<VeylTimePickerDialog>()) != nullptr; }));
    EXPECT_EQ(zeit->selectedTime(), QTime(14, 5)) << "starts at the time now";
    zeit->setSelectedTime(QTime(6, 30));
    zeit->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !letzter().verificationTime.isEmpty(); }));
    EXPECT_EQ(letzter().verificationTime, q("06:30"));
    EXPECT_EQ(form->zeit()->text(), q("06:30"));
}

TEST_F(InternationalFormTest, options_round_trip_through_the_form)
{
    InternationalExportOptions start;
    start.remarksDuringRun = q("Rangierfahrt");
    start.trainSpecifics = q("Lü-Sendung");
    start.hasExceptionalConsignment = true;
    start.hasAdditionalDocuments = true;
    start.verifiedBy = q("M. Berger");
    start.verificationDate = q("05.03.2025");
    start.verificationTime = q("07:45");
    start.note = q("geändert");
    start.language = BrakeSheetLanguage::da;
    BrakeSheetLocoRow row = InternationalBrakeSheetMapper::locoFromDatabase(lokRecord(), q("G"), 1);
    row.brakeBlockType = q("LL");
    row.parkingBrakeForce = q("120");
    row.remarks = q("Schublok");
    start.locomotives = {row};
    start.requiredBrakePercentage = q("58");
    start.parkingBrakeUnit = ParkingBrakeUnit::tonnes;
    start.brakePosition = BrakeSheetBrakePosition::r;
    start.issuingRu = q("Muster Cargo");
    start.countryCodes = {q("DE"), q("AT")};
    start.trainCategories = {q("ME100"), q("ME90")};
    start.vmaxPerCountry = {q("100"), q("90")};
    start.etcsTrainCategory = q("FG");
    start.etcsVmax = q("100");
    start.requiredLineCategory = q("D4");
    start.wagonListAsWorkbook = true;
    auto form = formular(start);
    EXPECT_EQ(letzter(), start);
    EXPECT_EQ(form->sprache()->currentText(), q("Dansk"));
    EXPECT_TRUE(form->mappe()->isChecked());
    EXPECT_EQ(form->einheit()->selectedIndex(), 0);
    EXPECT_EQ(form->zugBremsstellung()->currentText(), q("R"));
    EXPECT_FALSE(form->gefahrgut()->isChecked()) << "the presets apply only without options";
    EXPECT_EQ(form->aussteller()->text(), q("Muster Cargo"));
}

// ---- the country search dialog ------------------------------------------------------

TEST_F(InternationalFormTest, country_dialog_lists_neighbours_first_and_counts_hits)
{
    LandSucheDialog dialog;
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_LE(dialog.width(), LandSucheDialog::kMaxBreite);
    EXPECT_LE(dialog.height(), LandSucheDialog::kMaxHoehe);
    EXPECT_EQ(dialog.windowTitle(), q("Land wählen"));
    EXPECT_EQ(dialog.suchfeld()->placeholderText(), q("Land, ISO-Code oder UIC-Nummer…"));
    EXPECT_TRUE(waitUntil([&] { return dialog.suchfeld()->hasFocus(); }));
    EXPECT_EQ(dialog.liste()->count(), 65);
    EXPECT_EQ(dialog.treffer().front().name, q("Deutschland"));
    EXPECT_EQ(dialog.statuszeile()->text(), q("Nachbarländer zuerst – tippen Sie zum Suchen."));
    EXPECT_FALSE(dialog.sucheLoeschen()->isVisible());
    bildSpeichern(dialog, QStringLiteral("land_suche_light"));

    QTest::keyClicks(dialog.suchfeld(), q("80"));
    EXPECT_EQ(dialog.statuszeile()->text(), q("1 Land"));
    EXPECT_TRUE(dialog.sucheLoeschen()->isVisible());
    dialog.suchfeld()->clear();
    QTest::keyClicks(dialog.suchfeld(), q(" ba "));
    EXPECT_EQ(dialog.statuszeile()->text(), q("7 Länder"));
    bildSpeichern(dialog, QStringLiteral("land_suche_ba_light"));
    dialog.suchfeld()->clear();
    QTest::keyClicks(dialog.suchfeld(), q("xyz"));
    EXPECT_EQ(dialog.statuszeile()->text(), q("0 Länder"));
    EXPECT_TRUE(dialog.keinLand()->isVisible());
    EXPECT_FALSE(dialog.liste()->isVisible());
    dialog.sucheLoeschen()->click();
    EXPECT_EQ(dialog.suchfeld()->text(), QString());
    EXPECT_EQ(dialog.liste()->count(), 65);

    QTest::keyClicks(dialog.suchfeld(), q("ir"));
    QListWidgetItem* zweite = dialog.liste()->item(1);
    QTest::mouseClick(dialog.liste()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog.liste()->visualItemRect(zweite).center());
    ASSERT_TRUE(dialog.gewaehlt());
    EXPECT_EQ(dialog.gewaehlt()->name, q("Irak"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- the international export dialog ---------------------------------------------------

QCoro::Task<std::optional<InternationalExportOptions>> zeigeDialog(QWidget* seite)
{
    co_return co_await showInternationalExportDialog(QPointer<QWidget>(seite), true, true, q("Muster Rail GmbH"),
                                                     q("Anna Schmidt"));
}

InternationalExportDialog* wartenAufDialog()
{
    InternationalExportDialog* dialog = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (dialog = offen<InternationalExportDialog>()) != nullptr; }));
    if (dialog) {
        EXPECT_TRUE(waitUntil([&] { return dialog->letzte().has_value(); }));
    }
    return dialog;
}

TEST_F(InternationalFormTest, erstellen_without_changes_returns_the_start_values)
{
    QWidget seite;
    seite.show();
    QTimer::singleShot(0, [] {
        if (InternationalExportDialog* dialog = wartenAufDialog())
            dialog->erstellen()->click();
    });
    const std::optional<InternationalExportOptions> ergebnis = runTask(zeigeDialog(&seite));
    ASSERT_TRUE(ergebnis);
    InternationalExportOptions erwartet;
    erwartet.issuingRu = q("Muster Rail GmbH");
    erwartet.verifiedBy = q("Anna Schmidt");
    erwartet.hasDangerousGoods = true;
    erwartet.hasExceptionalConsignment = true;
    EXPECT_EQ(*ergebnis, erwartet);
}

TEST_F(InternationalFormTest, entries_reach_the_result_and_the_next_dialog_starts_afresh)
{
    QWidget seite;
    seite.show();
    QTimer::singleShot(0, [] {
        InternationalExportDialog* dialog = wartenAufDialog();
        if (!dialog)
            return;
        QTest::keyClicks(dialog->formular()->bremshundertstel(), q("0"));
        dialog->formular()->mappe()->click();
        EXPECT_EQ(dialog->formular()->meldung(dialog->formular()->bremshundertstel()), q("Zwischen 1 und 250 %"));
        dialog->erstellen()->click();
    });
    std::optional<InternationalExportOptions> ergebnis = runTask(zeigeDialog(&seite));
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->requiredBrakePercentage, q("0")) << "the checks do not hold the values back";
    EXPECT_TRUE(ergebnis->wagonListAsWorkbook);

    QTimer::singleShot(0, [] {
        if (InternationalExportDialog* dialog = wartenAufDialog())
            dialog->erstellen()->click();
    });
    ergebnis = runTask(zeigeDialog(&seite));
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->requiredBrakePercentage, QString());
    EXPECT_FALSE(ergebnis->wagonListAsWorkbook);
}

TEST_F(InternationalFormTest, cancelling_or_closing_gives_nothing_even_after_entries)
{
    QWidget seite;
    seite.show();
    for (const bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen);
        QTimer::singleShot(0, [schliessen] {
            InternationalExportDialog* dialog = wartenAufDialog();
            if (!dialog)
                return;
            QTest::keyClicks(dialog->formular()->aussteller(), q(" AG"));
            if (schliessen)
                dialog->schliessen()->click();
            else
                dialog->abbrechen()->click();
        });
        EXPECT_FALSE(runTask(zeigeDialog(&seite)));
    }
}

TEST_F(InternationalFormTest, the_book_button_opens_the_brake_sheet_rulebook)
{
    InternationalExportDialog dialog(false, false, q("Muster Rail GmbH"), q("Anna Schmidt"));
    dialog.show();
    EXPECT_LE(dialog.width(), InternationalExportDialog::kMaxBreite);
    EXPECT_LE(dialog.height(), InternationalExportDialog::kMaxHoehe);
    EXPECT_EQ(dialog.regelwerk()->toolTip(), q("Regelwerk öffnen"));
    dialog.regelwerk()->click();
    BrwRegelwerkDialog* regelwerk = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (regelwerk = dialog.findChild<BrwRegelwerkDialog*>()) != nullptr &&
                                       regelwerk->isVisible(); }));
    EXPECT_EQ(regelwerk->windowTitle(), q("Bremszettel und internationale Wagenliste"));
    regelwerk->reject();
    EXPECT_TRUE(dialog.isVisible()) << "the details stay open behind the rulebook";
}

// ---- pictures ---------------------------------------------------------------------------

TEST_F(InternationalFormTest, pictures_of_the_dialog_in_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        const QString thema = dunkel ? QStringLiteral("dark") : QStringLiteral("light");
        InternationalAngabenFormularArgs args;
        args.lokWahl = [](QPointer<QWidget>) -> QCoro::Task<std::optional<VeylMap>> { co_return lokRecord(); };
        InternationalExportDialog dialog(true, false, q("Muster Rail GmbH"), q("Anna Schmidt"), args);
        dialog.show();
        ASSERT_TRUE(waitUntil([&] { return dialog.letzte().has_value(); }));
        bildSpeichern(dialog, QStringLiteral("international_dialog_") + thema);

        InternationalAngabenFormular* form = dialog.formular();
        QTest::keyClicks(form->bremshundertstel(), q("0"));
        QTest::keyClicks(form->streckenklasse(), q("b2"));
        form->ausDatenbank()->click();
        ASSERT_TRUE(waitUntil([&] { return form->lokZahl() == 1; }));
        form->manuellHinzufuegen();
        QTest::keyClicks(form->lok(1).nummer, q("9180"));
        for (int i = 0; i < 4; ++i)
            form->manuellHinzufuegen();
        form->weiteresLand()->click();
        QCoreApplication::processEvents(); // the new cards lengthen the scroll range
        QScrollBar* leiste = dialog.rollbereich()->verticalScrollBar();
        leiste->setValue(leiste->maximum());
        bildSpeichern(dialog, QStringLiteral("international_dialog_unten_") + thema);
        // The whole form at the dialog's width, to look at every section.
        EXPECT_LE(form->minimumSizeHint().width(), dialog.rollbereich()->viewport()->width())
            << "nothing is cut off at the right";
        bildSpeichern(*form, QStringLiteral("international_formular_") + thema);

        LandSucheDialog land;
        land.show();
        QTest::keyClicks(land.suchfeld(), q("de"));
        bildSpeichern(land, QStringLiteral("land_suche_de_") + thema);
    }
    themeSetzen(false);
}

} // namespace
