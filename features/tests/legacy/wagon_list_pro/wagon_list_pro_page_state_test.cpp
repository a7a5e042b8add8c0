#include "wagon_list_test_support.h"

#include "bildschirm_test_support.h"

#include "legacy/compat/search_history_service.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/listen_leisten.h"
#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/pro_hilfe.h"
#include "legacy/wagon_list_pro/wagon_list_editor_pages.h"
#include "legacy/wagon_list_pro/wagon_list_item.h"
#include "legacy/wagon_list_pro/gespeicherte_listen_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigator.h"

#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"

#include "errors/errors.h"
#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include "case_name.h"
#include "run_task.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QPointer>
#include <QClipboard>
#include <QDialog>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::fixedNow;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kLists = QStringLiteral("unified_wagon_lists");
const QString kKey = QStringLiteral("wagon_list_pro_draft_v1.t1.u1");

struct Meldung {
    QString text;
    ProMeldungArt art;
    int ms;
};

// Collects the messages of a state.
class Meldungen {
public:
    explicit Meldungen(WagonListProPageState& state)
    {
        QObject::connect(&state, &WagonListProPageState::meldung, &state,
                         [this](const QString& t, ProMeldungArt a, int ms) { liste.append({t, a, ms}); });
    }
    QString letzte() const { return liste.isEmpty() ? QString() : liste.back().text; }
    QList<Meldung> liste;
};

VeylMap wagon(const char* raw, const char* extra = "")
{
    const std::string text = std::string("{'Wagennummer_RAW_11_DIGIT': '") + raw
                             + "', 'Gattung': 'Sgns', 'LüP': 19.7, 'Leergewicht': 20.0, 'Gewicht Ladung': 30.0, "
                               "'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40"
                             + extra + "}";
    return jsonMap(text.c_str());
}

// The timer's time has passed (a single shot, started anew at 0 ms).
void ablaufen(QTimer* timer)
{
    timer->start(0);
    EXPECT_TRUE(veyl::testing::waitUntil([timer] { return !timer->isActive(); }));
}

// The facade's world with the device preferences for the draft.
class ProPageWorld {
public:
    explicit ProPageWorld(VeylStore& store, std::optional<VeylSession> session = sessionOf("t1", "u1", {VeylRole::driver}))
        : facade(store, std::move(session))
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
    }
    std::unique_ptr<WagonListProPageState> neu(WagonListProEingaben eingaben = {})
    {
        if (!eingaben.daten)
            eingaben.daten = facade.daten();
        return std::make_unique<WagonListProPageState>(std::move(eingaben));
    }
    std::optional<VeylMap> entwurf() const
    {
        const std::optional<QString> text = prefs.getText(kKey);
        if (!text)
            return std::nullopt;
        return VeylJson::parseObject(*text);
    }

    FacadeWorld facade;
    prefs::MemoryPreferences prefs;
};

// --- Opening, derived values and the page frame (no store needed) ----------

class ProStateTest : public ::testing::Test {
protected:
    veyl::testing::TenantTestStore store;
    ProPageWorld world{store};
};

TEST_F(ProStateTest, a_first_opening_from_the_catalogue_is_an_empty_draft_page)
{
    auto state = world.neu();
    runTask(state->inhaltLaden());
    EXPECT_TRUE(state->mitEntwurf());
    EXPECT_EQ(state->entwurfSchluessel(), kKey);
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_EQ(state->text(ProText::Datum), QStringLiteral("10.03.2026"));
    EXPECT_TRUE(state->headerExpanded);
    EXPECT_TRUE(state->kopfGezeigt());
    state->startHeaderHideTimer();
    EXPECT_FALSE(state->kopfTimer()->isActive()) << "an expanded header never hides";
    EXPECT_FALSE(world.entwurf()) << "opening writes no draft";
    EXPECT_EQ(state->busyText, QStringLiteral("Bitte warten …"));
}

TEST_F(ProStateTest, a_collapsed_header_hides_after_five_seconds_and_comes_back)
{
    auto state = world.neu();
    QSignalSpy rebuilds(state.get(), &WagonListProPageState::neuAufbauen);
    state->kopfEinklappen();
    ASSERT_TRUE(state->kopfTimer()->isActive());
    EXPECT_EQ(state->kopfTimer()->interval(), 5000);
    EXPECT_TRUE(state->kopfTimer()->isSingleShot());
    EXPECT_TRUE(state->kopfGezeigt()) << "still shown until the timer fires";

    ablaufen(state->kopfTimer());
    EXPECT_FALSE(state->headerVisible);
    EXPECT_FALSE(state->kopfGezeigt());

    // A drag on the cockpit or a touch on the header shows it and restarts.
    rebuilds.clear();
    state->showHeaderAndResetTimer();
    EXPECT_TRUE(state->kopfGezeigt());
    EXPECT_TRUE(state->kopfTimer()->isActive());
    EXPECT_EQ(rebuilds.count(), 1);
    rebuilds.clear();
    state->showHeaderAndResetTimer();
    EXPECT_EQ(rebuilds.count(), 0) << "no rebuild while it is shown already";

    state->kopfAusklappen();
    EXPECT_FALSE(state->kopfTimer()->isActive());
    ablaufen(state->kopfTimer());
    EXPECT_TRUE(state->headerVisible) << "a late timer leaves an expanded header alone";
}

TEST_F(ProStateTest, typing_writes_the_draft_and_rebuilds_only_for_the_checked_inputs)
{
    auto state = world.neu();
    QSignalSpy rebuilds(state.get(), &WagonListProPageState::neuAufbauen);
    QSignalSpy drafts(state.get(), &WagonListProPageState::draftWritten);

    state->setText(ProText::Bemerkung, QStringLiteral("L"));
    state->setText(ProText::Bemerkung, QStringLiteral("Le"));
    EXPECT_EQ(drafts.count(), 2) << "every keystroke writes the whole draft";
    EXPECT_EQ(rebuilds.count(), 0);
    ASSERT_TRUE(world.entwurf());
    EXPECT_EQ(world.entwurf()->value(u"bemerkung").toText(), QStringLiteral("Le"));

    for (ProText feld : {ProText::Wagennummer, ProText::Leergewicht, ProText::Ladung, ProText::MaxLadung}) {
        rebuilds.clear();
        drafts.clear();
        state->setText(feld, QStringLiteral("12"));
        EXPECT_EQ(rebuilds.count(), 1) << int(feld);
        EXPECT_EQ(drafts.count(), 1) << int(feld);
    }
    drafts.clear();
    rebuilds.clear();
    state->setText(ProText::Halter, QStringLiteral("GATX"));
    state->setText(ProText::Revision, QStringLiteral("2027"));
    state->setAbschnitt(ProAbschnitt::ZugNr, 0, QStringLiteral("4711"));
    EXPECT_EQ(drafts.count(), 0) << "keeper, revision and sections have no listener";
    EXPECT_EQ(rebuilds.count(), 0);
    state->setText(ProText::Man3Umst2, QStringLiteral("40"));
    EXPECT_EQ(drafts.count(), 1);
    EXPECT_EQ(world.entwurf()->value(u"inputState").toMap().value(u"extraZugNr").toList().at(0).toText(),
              QStringLiteral("4711"))
        << "a section reaches the draft with the next write";
}

TEST_F(ProStateTest, the_back_gesture_ends_ordering_mode_first)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345"), wagon("31805512346")});
    state->setSortingActive(true);
    EXPECT_FALSE(state->zurueck()) << "stays on the page";
    EXPECT_FALSE(state->isSortingActive());
    EXPECT_TRUE(state->zurueck());

    state->setSortingActive(true);
    state->ansichtUmschalten();
    EXPECT_TRUE(state->tabellenAnsicht);
    EXPECT_FALSE(state->isSortingActive()) << "the table ends ordering mode";
}

TEST_F(ProStateTest, the_copy_source_never_leaves_the_list)
{
    auto state = world.neu();
    EXPECT_EQ(state->effectiveCopySourceIndex(), -1);
    state->setWagen({wagon("31805512345"), wagon("31805512346"), wagon("31805512347")});
    EXPECT_EQ(state->effectiveCopySourceIndex(), 2);
    state->copySourceOffset = 1;
    EXPECT_EQ(state->effectiveCopySourceIndex(), 1);
    state->copySourceOffset = 99;
    EXPECT_EQ(state->effectiveCopySourceIndex(), 0);
}

TEST_F(ProStateTest, a_duplicate_is_found_by_eleven_digits_never_the_wagon_being_edited)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345"), wagon("31805512346")});
    state->setText(ProText::Wagennummer, QStringLiteral("31 80 5512 346-9"));
    EXPECT_EQ(state->duplicateWagonIndex(), 1) << "twelve digits match by their first eleven";
    state->editingIndex = 1;
    EXPECT_EQ(state->duplicateWagonIndex(), std::nullopt);
    state->editingIndex.reset();
    state->setText(ProText::Wagennummer, QStringLiteral("3180551234"));
    EXPECT_EQ(state->duplicateWagonIndex(), std::nullopt) << "ten digits";
}

struct UeberlastFall {
    const char* name;
    const char* maxEingabe;
    double bekannt;
    const char* ladung;
    bool erwartet;
};

class ProUeberlastTest : public ProStateTest, public ::testing::WithParamInterface<UeberlastFall> {};

TEST_P(ProUeberlastTest, decides)
{
    const UeberlastFall& f = GetParam();
    auto state = world.neu();
    state->setText(ProText::MaxLadung, QString::fromUtf8(f.maxEingabe));
    state->currentMaxLadung = f.bekannt;
    state->setText(ProText::Ladung, QString::fromUtf8(f.ladung));
    EXPECT_EQ(state->isLoadOverMax(), f.erwartet);
}

const UeberlastFall kUeberlastFaelle[] = {
    {"no_limit_at_all", "", 0.0, "80", false},
    {"typed_limit", "25,5", 0.0, "25,6", true},
    {"typed_limit_reached_exactly", "25,5", 0.0, "25,5", false},
    {"typed_zero_falls_back_to_the_known_maximum", "0", 20.0, "21", true},
    {"known_maximum_only", "", 30.0, "25", false},
    {"unreadable_limit_falls_back", "abc", 20.0, "21", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ProUeberlastTest, ::testing::ValuesIn(kUeberlastFaelle),
                         veyl::testing::RowName());

TEST_F(ProStateTest, derived_values_of_the_list_and_the_entry)
{
    auto state = world.neu();
    state->setText(ProText::Leergewicht, QStringLiteral("20,5"));
    state->setText(ProText::Ladung, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(state->currentGesamtgewicht(), 20.5) << "unreadable counts 0";

    state->setWagen({wagon("31805512345", ", 'aussergewoehnlicheSendung': 'Ja'")});
    EXPECT_TRUE(state->zugHatAussergewoehnlicheSendung());
    state->setWagen({wagon("31805512345", ", 'Außergewöhnliche Sendung': false")});
    EXPECT_FALSE(state->zugHatAussergewoehnlicheSendung());
    EXPECT_FALSE(state->zugHatGefahrgut());
    state->setWagen({wagon("31805512345", ", 'UN Nummer': '1203'")});
    EXPECT_TRUE(state->zugHatGefahrgut());

    state->setText(ProText::Wagennummer, QStringLiteral("31805"));
    EXPECT_FALSE(state->bauartVorlageVorhanden()) << "five digits";
    state->setText(ProText::Wagennummer, QStringLiteral("318055"));
    EXPECT_TRUE(state->bauartVorlageVorhanden());
    state->editingIndex = 0;
    EXPECT_FALSE(state->bauartVorlageVorhanden()) << "the wagon being edited is no template";
    state->bauartSchluessel = QStringLiteral("318055");
    EXPECT_TRUE(state->bauartVorlageVorhanden());

    EXPECT_TRUE(WagonListProPageState::listEquals({"a", "b"}, {"a", "b"}));
    EXPECT_FALSE(WagonListProPageState::listEquals({"a", "b"}, {"b", "a"}));
    EXPECT_FALSE(WagonListProPageState::listEquals({"a"}, {"a", "a"}));
}

TEST_F(ProStateTest, validation_rebuilds_only_when_the_findings_change)
{
    auto state = world.neu();
    VeylMap ohne = wagon("31805512345");
    ohne.insert(QStringLiteral("Umstellgewicht1"), 0);
    state->setWagen({ohne});
    QSignalSpy rebuilds(state.get(), &WagonListProPageState::neuAufbauen);
    state->updateValidationState();
    ASSERT_FALSE(state->validationWarnings.isEmpty());
    EXPECT_EQ(rebuilds.count(), 1);
    state->updateValidationState();
    EXPECT_EQ(rebuilds.count(), 1) << "the same findings";
}

// Twenty-four wagons of 50 t each: exactly 1200.0 t.
QList<VeylMap> zugMit1200t()
{
    QList<VeylMap> zug;
    for (int i = 0; i < 24; ++i)
        zug.append(wagon(QStringLiteral("318055123%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData()));
    return zug;
}

TEST_F(ProStateTest, validation_gives_the_heavy_train_hint_once_per_crossing)
{
    auto state = world.neu();
    QList<VeylMap> zug = zugMit1200t();
    state->setWagen(zug);
    QSignalSpy hinweise(state.get(), &WagonListProPageState::umstellhinweisFaellig);
    state->updateValidationState();
    EXPECT_EQ(hinweise.count(), 0) << "1200.0 t is not above the limit";

    zug.last().insert(QStringLiteral("Gewicht Ladung"), 30.1);
    state->setWagen(zug);
    state->updateValidationState();
    ASSERT_EQ(hinweise.count(), 1);
    EXPECT_DOUBLE_EQ(hinweise[0][0].toDouble(), 1200.1);
    bool frisch = false;
    EXPECT_EQ(hinweise[0][1].toString(),
              ProEingabeRegeln::pruefeUmstellhinweis(zug, std::nullopt, frisch)->begruendung);
    EXPECT_TRUE(state->umstellhinweisGezeigt);
    state->updateValidationState();
    EXPECT_EQ(hinweise.count(), 1) << "once per crossing";

    state->setGlobalBrake(QStringLiteral("G"));
    EXPECT_EQ(hinweise.count(), 1) << "a train in G needs no hint";
    EXPECT_FALSE(state->umstellhinweisGezeigt);
    state->setGlobalBrake(QStringLiteral("P"));
    EXPECT_EQ(hinweise.count(), 2) << "back to P is a new crossing";

    zug.last().insert(QStringLiteral("Gewicht Ladung"), 30.0);
    state->setWagen(zug);
    state->updateValidationState();
    zug.last().insert(QStringLiteral("Gewicht Ladung"), 31.0);
    state->setWagen(zug);
    state->updateValidationState();
    EXPECT_EQ(hinweise.count(), 3) << "down to 1200 t and above again";
}

struct KritischFall {
    const char* befund;
    bool kritisch;
};

TEST_F(ProStateTest, the_critical_bar_follows_the_four_critical_texts)
{
    const KritischFall faelle[] = {
        {"Wagen 3 hat keine funktionierende Bremse", true},
        {"Zug mit Wagen mit Mehrfach-Ventilen", true},
        {"Umstellgewicht fehlt an Wagen 2", true},
        {"Nur 50 % der Achsen sind gebremst", true},
        {"Bremshundertstel zu niedrig", false},
    };
    auto state = world.neu();
    EXPECT_FALSE(state->kritischerBefund());
    for (const KritischFall& fall : faelle) {
        state->validationWarnings = {QStringLiteral("Hinweis ohne Belang"), QString::fromUtf8(fall.befund)};
        EXPECT_EQ(state->kritischerBefund(), fall.kritisch) << fall.befund;
    }
}

TEST_F(ProStateTest, the_order_bar_needs_sorting_card_view_and_two_wagons)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345")});
    state->setSortingActive(true);
    EXPECT_FALSE(state->zeigtReihungsLeiste()) << "one wagon";
    state->setSortingActive(false);
    state->setWagen({wagon("31805512345"), wagon("31805512346")});
    EXPECT_FALSE(state->zeigtReihungsLeiste()) << "sorting off";
    state->setSortingActive(true);
    EXPECT_TRUE(state->zeigtReihungsLeiste());
    state->tabellenAnsicht = true;
    EXPECT_FALSE(state->zeigtReihungsLeiste()) << "table view";
}

// --- Train header rules ---------------------------------------------------------

struct ZwischenablageFall {
    const char* name;
    const char* text;
    const char* erwartet;
};

class ProZwischenablageTest : public ProStateTest, public ::testing::WithParamInterface<ZwischenablageFall> {};

TEST_P(ProZwischenablageTest, takes_exactly_five_new_digits)
{
    const ZwischenablageFall& f = GetParam();
    auto state = world.neu();
    state->setText(ProText::Zugnummer, QStringLiteral("12345"));
    Meldungen meldungen(*state);
    const bool genommen = state->zugnummerAusZwischenablage(QString::fromUtf8(f.text));
    EXPECT_EQ(state->text(ProText::Zugnummer), QString::fromUtf8(f.erwartet));
    EXPECT_EQ(genommen, QString::fromUtf8(f.erwartet) != u"12345");
    if (genommen)
        EXPECT_EQ(meldungen.letzte(), QStringLiteral("Zugnummer ") + f.erwartet + QStringLiteral(" eingefügt"));
    else
        EXPECT_TRUE(meldungen.liste.isEmpty());
}

const ZwischenablageFall kZwischenablageFaelle[] = {
    {"five_digits_among_words", " Zug 47 1 1 8 heute ", "47118"},
    {"plain_five_digits", "54321", "54321"},
    {"four_digits", "Zug 4711", "12345"},
    {"six_digits", "471199", "12345"},
    {"the_same_number", "12345", "12345"},
    {"empty", "", "12345"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ProZwischenablageTest, ::testing::ValuesIn(kZwischenablageFaelle),
                         veyl::testing::RowName());

TEST_F(ProStateTest, the_station_chain_and_the_route_sections)
{
    auto state = world.neu();
    state->stationGewaehlt(QStringLiteral("Maschen Rbf"), true, std::nullopt);
    EXPECT_EQ(state->text(ProText::Bestimmung), QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Von, 0), QStringLiteral("Maschen Rbf"))
        << "slot 0 takes the destination with no section shown";
    ASSERT_TRUE(world.entwurf()) << "a chosen station writes the draft";

    ASSERT_TRUE(state->abschnittHinzufuegen());
    EXPECT_EQ(state->extraSectionsCount, 1);
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Von, 0), QStringLiteral("Maschen Rbf"));

    state->stationGewaehlt(QStringLiteral("Seelze"), false, std::nullopt);
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Von, 0), QStringLiteral("Maschen Rbf")) << "dispatch starts no chain";

    state->stationGewaehlt(QStringLiteral("Hagen Vbf"), true, 0);
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Von, 1), QStringLiteral("Hagen Vbf"));
    ASSERT_TRUE(state->abschnittHinzufuegen());
    ASSERT_TRUE(state->abschnittHinzufuegen());
    state->stationGewaehlt(QStringLiteral("Basel"), true, 2);
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Nach, 2), QStringLiteral("Basel"));
    EXPECT_TRUE(state->abschnitt(ProAbschnitt::Von, 2).isEmpty())
        << "the third section's destination changes no other field";
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Von, 1), QStringLiteral("Hagen Vbf"));
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Nach, 0), QStringLiteral("Hagen Vbf"));

    Meldungen meldungen(*state);
    EXPECT_FALSE(state->abschnittHinzufuegen());
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Maximal 3 zusätzliche Abschnitte möglich."));
    EXPECT_EQ(meldungen.liste.back().ms, 1000);
    EXPECT_EQ(state->extraSectionsCount, 3);

    state->abschnittEntfernen();
    EXPECT_EQ(state->extraSectionsCount, 2);
    EXPECT_TRUE(state->abschnitt(ProAbschnitt::Nach, 2).isEmpty());
    EXPECT_TRUE(state->abschnitt(ProAbschnitt::Von, 2).isEmpty()) << "its four fields are cleared";
    state->setAbschnitt(ProAbschnitt::Nach, 1, QString());
    ASSERT_TRUE(state->abschnittHinzufuegen());
    EXPECT_TRUE(state->abschnitt(ProAbschnitt::Von, 2).isEmpty()) << "nothing to chain from";
}

TEST_F(ProStateTest, the_station_map_for_storing)
{
    auto state = world.neu();
    state->bahnhoefe = {jsonMap("{'A': 'Maschen Rangierbahnhof', 'B': ' AMAS ', 'lat': 0, 'lon': 0}"),
                        jsonMap("{'A': 'Hagen Vbf', 'B': 'EHV'}")};
    EXPECT_EQ(state->bahnhofZu(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(state->bahnhofZu(QStringLiteral(" MhR ")), jsonMap("{'A': 'MhR', 'B': 'MhR'}"))
        << "three letters are their own abbreviation";
    EXPECT_EQ(state->bahnhofZu(QStringLiteral("maschen rangierbahnhof")),
              jsonMap("{'A': 'maschen rangierbahnhof', 'B': 'AMAS'}"));
    EXPECT_EQ(state->bahnhofZu(QStringLiteral("Hagen Vbf")), jsonMap("{'A': 'Hagen Vbf'}"))
        << "names up to eleven characters are not looked up (the shared short-code rule)";
    EXPECT_EQ(state->bahnhofZu(QStringLiteral("Nirgendwo Gbf")), jsonMap("{'A': 'Nirgendwo Gbf'}"));
}

TEST(ProEvuTest, file_and_store_companies_are_merged_by_name)
{
    const QList<VeylMap> datei = {
        jsonMap("{'Name': ' DB Cargo ', 'Email': 'dispo@cargo.example', 'VKM': 'DBC'}"),
        jsonMap("{'Name': 'db cargo', 'Email': 'zweite@cargo.example'}"),
        jsonMap("{'Name': 'Captrain', 'VKM': 'CT'}"),
        jsonMap("{'Name': '  ', 'VKM': 'X'}"),
        jsonMap("{'Name': 'Akiem'}"),
    };
    const QList<EvuContact> verzeichnis = {
        EvuContact(QStringLiteral("e1"), QStringLiteral("DB CARGO"), QString(), {QStringLiteral("neu@cargo.example")}),
        EvuContact(QStringLiteral("e2"), QStringLiteral("captrain"), QStringLiteral("CTD")),
        EvuContact(QStringLiteral("e3"), QStringLiteral("Zeta Rail")),
    };
    const QList<EvuContact> alle = WagonListProPageState::evuZusammenfuehren(datei, verzeichnis);
    QStringList namen;
    for (const EvuContact& c : alle)
        namen << c.name() + u'/' + c.vkm() + u'/' + c.source();
    EXPECT_EQ(namen, (QStringList{"Akiem//System", "captrain/CTD/Cloud", "DB CARGO/DBC/Cloud", "Zeta Rail//Cloud"}));
    EXPECT_EQ(alle[2].emails(), QStringList{"neu@cargo.example"}) << "the store's entry, with the file's vkm";
    EXPECT_EQ(alle[0].emails(), QStringList{});
}

TEST_F(ProStateTest, the_wagon_search_number_gets_its_check_digit)
{
    auto state = world.neu();
    state->setText(ProText::Wagennummer, QStringLiteral("31 80 5512 345"));
    EXPECT_EQ(state->gcuNummer().size(), 12);
    state->setText(ProText::Wagennummer, QStringLiteral("318055123457"));
    EXPECT_EQ(state->gcuNummer(), QStringLiteral("318055123457")) << "twelve digits stay";
}

TEST_F(ProStateTest, the_train_brake_position_frees_every_wagon_and_checks_again)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345", ", 'individuelleBremsstellung': 'G'"), wagon("31805512346")});
    QSignalSpy drafts(state.get(), &WagonListProPageState::draftWritten);
    state->setGlobalBrake(QStringLiteral("P"));
    EXPECT_EQ(state->globalBrake, QStringLiteral("P"));
    for (const WagenSatz& satz : state->wagonList) {
        ASSERT_TRUE(satz->contains(u"individuelleBremsstellung")) << "the key stays, without a value";
        EXPECT_TRUE(satz->value(u"individuelleBremsstellung").isNull());
    }
    EXPECT_EQ(drafts.count(), 0) << "the choice reaches the draft with the next write";
    EXPECT_EQ(state->validationWarnings, state->befunde());
    state->setGlobalBrake(std::nullopt);
    EXPECT_EQ(state->globalBrake, std::nullopt);
}

TEST_F(ProStateTest, the_load_preset_goes_to_every_wagon_and_the_entry)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345", ", 'individuelleBremsstellung': 'G'"), wagon("31805512346")});
    Meldungen meldungen(*state);
    state->applyGlobalLoad(QStringLiteral("20"));
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Vorbelegung aktiv: 20.0 t (2 Wagen aktualisiert)"));
    EXPECT_EQ(meldungen.liste.back().ms, 1000);
    EXPECT_EQ(state->text(ProText::Ladung), QStringLiteral("20,0"));
    for (const WagenSatz& satz : state->wagonList) {
        EXPECT_DOUBLE_EQ(satz->value(u"Gewicht Ladung").toDouble(), 20.0);
        EXPECT_TRUE(satz->value(u"individuelleBremsstellung").isNull());
        EXPECT_DOUBLE_EQ(satz->value(u"Bremsgewicht (berechnet)").toDouble(), 55.0)
            << "40 t reach the change-over weight: loaded";
    }
    ASSERT_TRUE(world.entwurf());
    EXPECT_DOUBLE_EQ(world.entwurf()->value(u"wagonList").toList().at(0).toMap().value(u"Gewicht Ladung").toDouble(),
                     20.0);

    // The same entry text again still carries the wagons into the draft.
    state->wagonList[0]->insert(QStringLiteral("Gewicht Ladung"), 5.0);
    state->applyGlobalLoad(QStringLiteral("20,0"));
    EXPECT_DOUBLE_EQ(world.entwurf()->value(u"wagonList").toList().at(0).toMap().value(u"Gewicht Ladung").toDouble(),
                     20.0);

    state->applyGlobalLoad(QStringLiteral("viel"));
    EXPECT_EQ(state->text(ProText::Ladung), QStringLiteral("0")) << "unreadable gives 0";
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Vorbelegung aktiv: 0.0 t (2 Wagen aktualisiert)"));
}

// --- The draft ---------------------------------------------------------------------------

TEST_F(ProStateTest, the_draft_is_written_whole_and_read_back)
{
    {
        auto state = world.neu();
        state->setText(ProText::Zugnummer, QStringLiteral("47118"));
        state->setText(ProText::Evu, QStringLiteral("DB Cargo"));
        state->globalBrake = QStringLiteral("G");
        state->setContainsGefahrgut(true);
        state->setWagen({wagon("31805512345")});
        state->cache.insert(QStringLiteral("31805512345"), jsonMap("{'Max Ladung': 60}"));
        state->listenId = QStringLiteral("L1");
        state->erstelltAm = DateTime::local(2026, 3, 9, 7, 30);
        state->achsen = 6;
        state->selectedFstb = QStringLiteral("(H)");
        state->isAutoPreviewMode = false;
        state->currentMaxLadung = 58.5;
        state->currentHalter = QStringLiteral("GATX");
        state->editingIndex = 0;
        state->extraSectionsCount = 2;
        state->setAbschnitt(ProAbschnitt::Nach, 1, QStringLiteral("Basel"));
        state->setText(ProText::Gattung, QStringLiteral("SGNSS"));
    }
    const VeylMap entwurf = *world.entwurf();
    EXPECT_EQ(entwurf.value(u"erstelltAm").toText(), QStringLiteral("2026-03-09T07:30:00.000"));
    EXPECT_TRUE(entwurf.value(u"timestamp").isText());

    auto state = world.neu();
    runTask(state->inhaltLaden());
    EXPECT_EQ(state->text(ProText::Zugnummer), QStringLiteral("47118"));
    EXPECT_EQ(state->text(ProText::Evu), QStringLiteral("DB Cargo"));
    EXPECT_EQ(state->globalBrake, QStringLiteral("G"));
    EXPECT_TRUE(state->containsGefahrgut);
    ASSERT_EQ(state->wagonList.size(), 1);
    EXPECT_EQ(state->cache.value(QStringLiteral("31805512345")).value(u"Max Ladung").toInt(), 60);
    EXPECT_EQ(state->listenId, QStringLiteral("L1"));
    EXPECT_EQ(state->erstelltAm, DateTime::local(2026, 3, 9, 7, 30));
    EXPECT_EQ(state->achsen, 6);
    EXPECT_EQ(state->selectedFstb, QStringLiteral("(H)"));
    EXPECT_FALSE(state->isAutoPreviewMode);
    EXPECT_DOUBLE_EQ(state->currentMaxLadung, 58.5);
    EXPECT_EQ(state->currentHalter, QStringLiteral("GATX"));
    EXPECT_EQ(state->editingIndex, 0);
    EXPECT_EQ(state->extraSectionsCount, 2);
    EXPECT_EQ(state->abschnitt(ProAbschnitt::Nach, 1), QStringLiteral("Basel"));
    EXPECT_EQ(state->text(ProText::Gattung), QStringLiteral("Sgnss")) << "the type code's casing";
    EXPECT_FALSE(state->isRestoring);
}

TEST_F(ProStateTest, a_partial_draft_keeps_what_it_does_not_name)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345")});
    state->setText(ProText::Leergewicht, QStringLiteral("21"));
    state->achsen = 6;
    QSignalSpy drafts(state.get(), &WagonListProPageState::draftWritten);
    state->entwurfAnwenden(jsonMap("{'zugnummer': '12345', 'globalBrake': null}"));
    EXPECT_EQ(drafts.count(), 0) << "applying a draft writes none";
    EXPECT_EQ(state->text(ProText::Zugnummer), QStringLiteral("12345"));
    EXPECT_EQ(state->text(ProText::Datum), QString()) << "a missing header text is empty";
    EXPECT_EQ(state->wagonList.size(), 1) << "no wagonList keeps the list";
    EXPECT_EQ(state->text(ProText::Leergewicht), QStringLiteral("21")) << "no inputState keeps the entry";
    EXPECT_EQ(state->achsen, 6);

    state->entwurfAnwenden(jsonMap("{'wagonList': [], 'inputState': {'extraSectionsCount': 5}}"));
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_EQ(state->extraSectionsCount, 3) << "at most three sections";
    EXPECT_EQ(state->achsen, 6) << "no achsen keeps the axle count";
    EXPECT_EQ(state->selectedBremssohle, QStringLiteral("K"));
    EXPECT_TRUE(state->isAutoPreviewMode) << "missing counts yes";

    state->entwurfAnwenden(jsonMap("{'inputState': {'achsen': 'vier', 'extraSectionsCount': 'x', "
                                   "'currentMaxLadung': 'viel', 'editingIndex': 'a'}}"));
    EXPECT_EQ(state->achsen, 4) << "unreadable gives 4";
    EXPECT_EQ(state->extraSectionsCount, 0);
    EXPECT_DOUBLE_EQ(state->currentMaxLadung, 0.0);
    EXPECT_EQ(state->editingIndex, std::nullopt);
}

TEST_F(ProStateTest, an_unreadable_draft_is_logged_and_the_page_starts_empty)
{
    LogProbe log;
    world.prefs.setText(kKey, QStringLiteral("{kein json"));
    auto state = world.neu();
    runTask(state->inhaltLaden());
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_FALSE(state->isRestoring);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("Restore Error: ")));
}

TEST_F(ProStateTest, a_failed_draft_write_is_logged_and_the_page_goes_on)
{
    LogProbe log;
    compat::LegacyDi::unregister<prefs::Preferences>();
    auto state = world.neu();
    state->setText(ProText::Bemerkung, QStringLiteral("x"));
    EXPECT_EQ(state->text(ProText::Bemerkung), QStringLiteral("x"));
    EXPECT_TRUE(LogProbe::has(QStringLiteral("CRITICAL SAVE ERROR: ")));
}

TEST_F(ProStateTest, a_page_for_a_given_list_or_map_never_touches_the_draft)
{
    world.prefs.setText(kKey, QStringLiteral("{\"zugnummer\": \"11111\"}"));
    Meldungen* meldungen = nullptr;
    {
        auto state = world.neu({std::nullopt, QStringLiteral("gibt-es-nicht"), std::nullopt});
        Meldungen m(*state);
        meldungen = &m;
        EXPECT_FALSE(state->mitEntwurf());
        runTask(state->inhaltLaden());
        EXPECT_EQ(m.letzte(), QStringLiteral("Die Wagenliste wurde nicht gefunden."));
        EXPECT_EQ(m.liste.back().art, ProMeldungArt::warnung);
        EXPECT_EQ(m.liste.back().ms, 4000);
        EXPECT_FALSE(state->isBusy) << "the overlay is gone";
        EXPECT_TRUE(state->wagonList.isEmpty());
        EXPECT_TRUE(state->text(ProText::Zugnummer).isEmpty()) << "the draft is not restored";
        state->setText(ProText::Bemerkung, QStringLiteral("x"));
        state->allesLeeren();
    }
    (void)meldungen;
    {
        VeylMap liste = jsonMap("{'header': {'zugnummer': '22222'}, 'wagons': []}");
        liste.insert(QStringLiteral("wagons"), VeylList{VeylValue(wagon("31805512345"))});
        auto state = world.neu({liste, std::nullopt, std::nullopt});
        EXPECT_FALSE(state->mitEntwurf());
        runTask(state->inhaltLaden());
        EXPECT_EQ(state->text(ProText::Zugnummer), QStringLiteral("22222"));
        EXPECT_EQ(state->wagonList.size(), 1);
        state->setText(ProText::Bemerkung, QStringLiteral("y"));
    }
    EXPECT_EQ(world.prefs.getText(kKey), QStringLiteral("{\"zugnummer\": \"11111\"}")) << "the draft is unchanged";
    auto state = world.neu();
    runTask(state->inhaltLaden());
    EXPECT_EQ(state->text(ProText::Zugnummer), QStringLiteral("11111"));
}

TEST_F(ProStateTest, clearing_empties_list_header_and_entry_and_writes_an_empty_draft)
{
    auto state = world.neu();
    VeylMap ohne = wagon("31805512345");
    ohne.insert(QStringLiteral("Umstellgewicht1"), 0);
    state->setWagen({ohne, wagon("31805512346")});
    state->updateValidationState();
    ASSERT_FALSE(state->validationWarnings.isEmpty());
    state->setText(ProText::Zugnummer, QStringLiteral("47118"));
    state->setText(ProText::Datum, QStringLiteral("01.01.2026"));
    state->setText(ProText::GlobalLadung, QStringLiteral("20"));
    state->setText(ProText::Leergewicht, QStringLiteral("21"));
    state->setText(ProText::Wagennummer, QStringLiteral("3180"));
    state->globalBrake = QStringLiteral("P");
    state->extraSectionsCount = 2;
    state->setAbschnitt(ProAbschnitt::Von, 1, QStringLiteral("Hagen"));
    state->listenId = QStringLiteral("L9");
    state->fremdeListe = true;
    state->empfangen = true;
    state->headerExpanded = false;
    state->tabellenAnsicht = true;
    state->selectedFstb = QStringLiteral("keine");
    state->setSortingActive(true);
    state->sortierung().sichern();
    QSignalSpy fokus(state.get(), &WagonListProPageState::wagennummerFokus);
    Meldungen meldungen(*state);

    state->allesLeeren();
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_TRUE(state->cache.isEmpty());
    EXPECT_TRUE(state->validationWarnings.isEmpty()) << "the check icon is the plain sheet again";
    EXPECT_TRUE(state->text(ProText::Zugnummer).isEmpty());
    EXPECT_TRUE(state->text(ProText::GlobalLadung).isEmpty());
    EXPECT_EQ(state->text(ProText::Datum), QStringLiteral("10.03.2026"));
    EXPECT_TRUE(state->text(ProText::Leergewicht).isEmpty());
    EXPECT_TRUE(state->text(ProText::Ladung).isEmpty()) << "no load preset any more";
    EXPECT_EQ(state->globalBrake, std::nullopt);
    EXPECT_EQ(state->extraSectionsCount, 0);
    EXPECT_TRUE(state->abschnitt(ProAbschnitt::Von, 1).isEmpty());
    EXPECT_EQ(state->listenId, std::nullopt);
    EXPECT_FALSE(state->fremdeListe);
    EXPECT_FALSE(state->empfangen);
    EXPECT_TRUE(state->headerExpanded);
    EXPECT_TRUE(state->tabellenAnsicht) << "the view keeps its state";
    EXPECT_EQ(state->selectedFstb, QStringLiteral("keine")) << "the entry reset keeps the handbrake type";
    EXPECT_FALSE(state->isSortingActive());
    EXPECT_FALSE(state->sortierung().kannRueckgaengig()) << "nothing to undo";
    EXPECT_EQ(fokus.count(), 1);
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Liste wurde zurückgesetzt."));
    const std::optional<VeylMap> entwurf = world.entwurf();
    ASSERT_TRUE(entwurf) << "an empty draft, not a removed one";
    EXPECT_TRUE(entwurf->value(u"wagonList").toList().empty());
    EXPECT_TRUE(entwurf->value(u"listenId").isNull());
}

TEST_F(ProStateTest, the_entry_reset_takes_the_presets)
{
    auto state = world.neu();
    state->setText(ProText::GlobalLadung, QStringLiteral("22,5"));
    state->setText(ProText::GlobalRid, QStringLiteral("UN 1203"));
    state->isThreeStageMode = true;
    state->hatAutomLastabbremsung = true;
    state->editingIndex = 3;
    state->copySourceOffset = 2;
    state->resetInput();
    EXPECT_EQ(state->text(ProText::Ladung), QStringLiteral("22,5"));
    EXPECT_EQ(state->text(ProText::Rid), QStringLiteral("UN 1203"));
    EXPECT_TRUE(state->isThreeStageMode) << "left as it is";
    EXPECT_FALSE(state->hatAutomLastabbremsung);
    EXPECT_EQ(state->editingIndex, std::nullopt);
    EXPECT_EQ(state->copySourceOffset, 0);
}

// --- Storing, on both stores -------------------------------------------------------------------

class ProStoreTest : public veyl::testing::StoreSuite {
protected:
    ProStoreTest() : world(store())
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("u2"), {{QStringLiteral("tenantId"), "t1"}});
    }
    int listenAnzahl()
    {
        veyl::testing::StreamProbe<QList<UnifiedWagonList>> probe(world.facade.daten().gespeicherteListen(false));
        EXPECT_TRUE(probe.waitForValues(1));
        return probe.values.empty() ? -1 : int(probe.values.back().size());
    }
    ProPageWorld world;
};

TEST_P(ProStoreTest, storing_twice_creates_then_updates_the_same_list)
{
    auto state = world.neu();
    Meldungen meldungen(*state);
    state->setText(ProText::Zugnummer, QStringLiteral("47118"));
    state->setText(ProText::Versand, QStringLiteral("Nirgendwo Gbf"));
    state->setText(ProText::Bestimmung, QStringLiteral("MhR"));
    state->setText(ProText::Evu, QStringLiteral("DB Cargo"));
    state->setContainsGefahrgut(true);
    state->setWagen({wagon("31805512345")});
    state->saveLocalDraft();
    ASSERT_TRUE(world.entwurf());

    runTask(state->saveWagenlisteToFirebase());
    ASSERT_TRUE(state->listenId);
    const QString id = *state->listenId;
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Liste erfolgreich in Unified Cloud gespeichert!"));
    EXPECT_EQ(meldungen.liste.back().art, ProMeldungArt::erfolg);
    EXPECT_FALSE(world.entwurf()) << "the draft is removed after storing";
    EXPECT_FALSE(state->isBusy);

    const VeylMap gespeichert = fieldsOf(kLists, id);
    EXPECT_EQ(gespeichert.value(u"type").toText(), QStringLiteral("pro"));
    EXPECT_EQ(gespeichert.value(u"userId").toText(), QStringLiteral("u1"));
    EXPECT_FALSE(gespeichert.value(u"isReceived").toBool(true));
    const VeylMap kopf = gespeichert.value(u"header").toMap();
    EXPECT_EQ(kopf.value(u"appVersion").toText(), QStringLiteral("2.0_Pro"));
    EXPECT_EQ(kopf.value(u"zugNr").toText(), QStringLiteral("47118"));
    EXPECT_EQ(kopf.value(u"bremsstellung").toText(), QStringLiteral("Auto"));
    EXPECT_EQ(kopf.value(u"gefahrgut").toText(), QString()) << "no UN number, whatever the switch says";
    EXPECT_EQ(kopf.value(u"kurzAbgangsbetriebsstelle").toText(), QString());
    EXPECT_EQ(kopf.value(u"kurzBestimmungsbahnhof").toText(), QStringLiteral("MhR"));
    EXPECT_FALSE(kopf.contains(u"evu")) << "the company lives in the draft only";
    EXPECT_EQ(gespeichert.value(u"extra").toMap().value(u"savedAtString").toText(), QStringLiteral("10.03.2026 09:15"));
    const std::optional<DateTime> ersteZeit = gespeichert.value(u"createdAt").toTimestamp();

    state->setText(ProText::Bemerkung, QStringLiteral("zweiter Stand"));
    EXPECT_EQ(world.entwurf()->value(u"listenId").toText(), id) << "later drafts carry the id";
    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(state->listenId, id) << "the same list is updated";
    EXPECT_EQ(listenAnzahl(), 1);
    const VeylMap zweimal = fieldsOf(kLists, id);
    EXPECT_EQ(zweimal.value(u"header").toMap().value(u"bemerkung").toText(), QStringLiteral("zweiter Stand"));
    EXPECT_EQ(zweimal.value(u"createdAt").toTimestamp(), ersteZeit) << "the first creation time stays";
}

TEST_P(ProStoreTest, a_double_press_stores_one_list)
{
    auto state = world.neu();
    state->setWagen({wagon("31805512345")});
    QCoro::Task<void> erster = state->saveWagenlisteToFirebase();
    QCoro::Task<void> zweiter = state->saveWagenlisteToFirebase();
    runTask(std::move(erster));
    runTask(std::move(zweiter));
    EXPECT_EQ(listenAnzahl(), 1);
}

TEST_P(ProStoreTest, a_colleagues_list_without_the_right_is_stored_as_an_own_copy)
{
    seed(kLists, QStringLiteral("fremd"),
         {{QStringLiteral("userId"), "u2"},
          {QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("type"), "pro"},
          {QStringLiteral("header"), VeylMap{{QStringLiteral("zugnummer"), "33333"}}},
          {QStringLiteral("wagons"), VeylList{VeylValue(wagon("31805512345"))}}});
    auto state = world.neu({std::nullopt, QStringLiteral("fremd"), std::nullopt});
    Meldungen meldungen(*state);
    runTask(state->inhaltLaden());
    ASSERT_EQ(state->wagonList.size(), 1);
    EXPECT_TRUE(state->fremdeListe);
    EXPECT_EQ(state->listenId, std::nullopt);

    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(meldungen.letzte(),
              QStringLiteral("Als eigene Liste gespeichert – die Liste des Kollegen bleibt unverändert."));
    ASSERT_TRUE(state->listenId);
    const QString eigene = *state->listenId;
    EXPECT_NE(eigene, QStringLiteral("fremd"));
    EXPECT_EQ(fieldsOf(kLists, QStringLiteral("fremd")).value(u"userId").toText(), QStringLiteral("u2"));
    EXPECT_FALSE(world.entwurf()) << "a page opened for a list keeps no draft";

    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Liste erfolgreich in Unified Cloud gespeichert!"));
    EXPECT_EQ(state->listenId, eigene);
}

TEST_P(ProStoreTest, after_clearing_a_colleagues_list_the_next_save_is_an_own_new_list)
{
    seed(kLists, QStringLiteral("fremd"),
         {{QStringLiteral("userId"), "u2"},
          {QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("wagons"), VeylList{VeylValue(wagon("31805512345"))}}});
    auto state = world.neu({std::nullopt, QStringLiteral("fremd"), std::nullopt});
    Meldungen meldungen(*state);
    runTask(state->inhaltLaden());
    state->allesLeeren();
    state->setWagen({wagon("31805512399")});
    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Liste erfolgreich in Unified Cloud gespeichert!"));
    EXPECT_NE(state->listenId, QStringLiteral("fremd"));
}

TEST_P(ProStoreTest, storing_needs_a_user_and_wagons)
{
    auto state = world.neu();
    Meldungen meldungen(*state);
    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Speichern nicht möglich (Login oder Liste leer)."));
    state->setWagen({wagon("31805512345")});
    world.facade.sessions.set(std::nullopt);
    runTask(state->saveWagenlisteToFirebase());
    EXPECT_EQ(meldungen.liste.size(), 2);
    EXPECT_EQ(meldungen.letzte(), QStringLiteral("Speichern nicht möglich (Login oder Liste leer)."));
    EXPECT_FALSE(state->isBusy);
}

INSTANTIATE_TEST_SUITE_P(Stores, ProStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(ProStoreFailureTest, a_failed_store_keeps_list_and_draft)
{
    LogProbe log;
    veyl::testing::TenantTestStore store;
    ProPageWorld world(store);
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
    store.seedAll(kLists, {{QStringLiteral("L1"), {{QStringLiteral("userId"), "u1"}, {QStringLiteral("tenantId"), "t1"}}}});
    auto state = world.neu();
    Meldungen meldungen(*state);
    state->listenId = QStringLiteral("L1");
    state->setWagen({wagon("31805512345")});
    state->setText(ProText::Zugnummer, QStringLiteral("47118"));
    const std::optional<VeylMap> vorher = world.entwurf();
    ASSERT_TRUE(vorher);
    store.failReads = true;
    runTask(state->saveWagenlisteToFirebase());
    store.failReads = false;
    EXPECT_TRUE(meldungen.letzte().startsWith(QStringLiteral("Fehler: "))) << meldungen.letzte().toStdString();
    EXPECT_EQ(meldungen.liste.back().art, ProMeldungArt::fehler);
    EXPECT_EQ(world.entwurf(), vorher) << "the draft still holds everything";
    EXPECT_EQ(state->wagonList.size(), 1);
    EXPECT_EQ(state->listenId, QStringLiteral("L1"));
    EXPECT_FALSE(state->isBusy);
    EXPECT_FALSE(state->speichertListe());
    EXPECT_FALSE(store.peek(kLists, QStringLiteral("L1"))->data().contains(QStringLiteral("header")));
}

// --- The page ------------------------------------------------------------------------------------

// The search histories of the page tests: one service for the whole run,
// bound to preferences of its own, so that no page binds the process's
// service to a test's preferences that go with the test.
compat::SearchHistoryService* testVerlauf(prefs::Preferences& danach)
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

// The page as the catalogue's factory builds it, with the test's histories.
std::unique_ptr<WagonListProPage> neueSeite(prefs::Preferences& prefs)
{
    WagonListProEingaben eingaben;
    eingaben.suchverlauf = testVerlauf(prefs);
    return std::make_unique<WagonListProPage>(std::move(eingaben));
}

// Typing over the input's text.
void tippen(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
}

class ProPageTest : public ::testing::Test {
protected:
    ProPageTest()
    {
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
        // The first-time hint has its own tests.
        world.prefs.setBool(QStringLiteral("pro_hilfe_hinweis_aus"), true);
    }
    // The page with its content loaded.
    std::unique_ptr<WagonListProPage> oeffnen(int breite = 1280)
    {
        std::unique_ptr<WagonListProPage> page = neueSeite(world.prefs);
        QObject::connect(page.get(), &WagonListProPage::gemeldet, page.get(),
                         [this](const QString& text) { meldungen << text; });
        page->resize(breite, 820);
        page->show();
        EXPECT_TRUE(veyl::testing::waitUntil([&] { return page->zustand().isRestoring == false; }));
        QCoreApplication::processEvents();
        return page;
    }
    veyl::testing::TenantTestStore store;
    ProPageWorld world{store};
    QStringList meldungen;
};

TEST_F(ProPageTest, the_catalogue_opens_the_editor_with_todays_date_and_the_header_expanded)
{
    {
        // The factory of the page class gives the editor (a draft page; a
        // shift report's "id" opens that list).
        VeylPageFactories fabriken;
        registerEditorPages(fabriken);
        std::unique_ptr<QWidget> gebaut(fabriken.build({QStringLiteral("WagonListProPage"), {}, QString(), {}}));
        auto* pro = qobject_cast<WagonListProPage*>(gebaut.get());
        ASSERT_NE(pro, nullptr);
        EXPECT_TRUE(pro->zustand().mitEntwurf());
        std::unique_ptr<QWidget> mitId(fabriken.build(
            {QStringLiteral("WagonListProPage"), {{QStringLiteral("id"), QStringLiteral("L7")}}, QString(), {}}));
        EXPECT_FALSE(qobject_cast<WagonListProPage*>(mitId.get())->zustand().mitEntwurf());
        EXPECT_EQ(qobject_cast<WagonListProPage*>(mitId.get())->zustand().listenId, QStringLiteral("L7"));
    }
    auto page = oeffnen();
    EXPECT_EQ(page->kopfFeld(ProText::Datum)->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(page->kopfAusgeklappt()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->kopfEingeklappt()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->zustand().kopfTimer()->isActive());
    EXPECT_NE(page->appBar()->findChild<VeylMenuButton*>(), nullptr) << "a first-level page has the menu button";
    EXPECT_FALSE(page->ladeSchleier()->isVisible());
    EXPECT_TRUE(page->zustand().mitEntwurf());
    for (const char* schluessel : {"anleitung", "alles_loeschen", "ansicht", "ladeliste", "papierliste", "serienscan",
                                   "komplettscan", "gespeichert", "speichern", "erstellen", "uic", "avv",
                                   "pruefbericht", "meldezettel", "sortieren"})
        EXPECT_NE(page->werkzeug(QString::fromLatin1(schluessel)), nullptr) << schluessel;
}

TEST_F(ProPageTest, a_long_press_on_a_tool_gives_its_help_and_not_its_action)
{
    auto page = oeffnen();
    page->zustand().setWagen({wagon("31805512345")});
    QAbstractButton* loeschen = page->werkzeug(QStringLiteral("alles_loeschen"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QTest::mousePress(loeschen, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->window()->findChild<VeylBottomSheet*>() != nullptr; }));
    QTest::mouseRelease(loeschen, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->window()->findChild<VeylConfirmDialog*>(), nullptr) << "no question to clear";
    EXPECT_EQ(page->zustand().wagonList.size(), 1);
    page->window()->findChild<VeylBottomSheet*>()->done(0);
}

TEST_F(ProPageTest, clearing_asks_and_resets_the_check_icon)
{
    auto page = oeffnen();
    VeylMap ohne = wagon("31805512345");
    ohne.insert(QStringLiteral("Umstellgewicht1"), 0);
    page->zustand().setWagen({ohne});
    page->zustand().updateValidationState();
    auto* pruef = static_cast<VeylIconButton*>(page->werkzeug(QStringLiteral("pruefbericht")));
    EXPECT_EQ(pruef->iconName(), QStringLiteral("warning_amber"));

    // Cancelled: nothing changes.
    page->werkzeug(QStringLiteral("alles_loeschen"))->click();
    VeylConfirmDialog* frage = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return (frage = page->window()->findChild<VeylConfirmDialog*>()); }));
    frage->cancelButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->zustand().wagonList.size(), 1);

    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->window()->findChild<VeylConfirmDialog*>() == nullptr; }));
    page->werkzeug(QStringLiteral("alles_loeschen"))->click();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return (frage = page->window()->findChild<VeylConfirmDialog*>()); }));
    EXPECT_EQ(frage->confirmButton()->text(), QStringLiteral("Alles Löschen"));
    frage->confirmButton()->click();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->zustand().wagonList.isEmpty(); }));
    EXPECT_EQ(pruef->iconName(), QStringLiteral("fact_check"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Liste wurde zurückgesetzt.")));
}

TEST_F(ProPageTest, pushed_over_another_page_the_back_arrow_ends_ordering_mode_first)
{
    auto* start = new QWidget;
    VeylNavigator navigator(start);
    navigator.resize(900, 820);
    navigator.show();
    auto* page = neueSeite(world.prefs).release();
    navigator.push(page);
    ASSERT_EQ(navigator.depth(), 2);
    QPointer<WagonListProPage> noch(page);
    auto* menue = page->appBar()->findChild<VeylMenuButton*>();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return menue->mode() == VeylMenuButton::Mode::back; }))
        << "a pushed page has the back arrow";
    page->zustand().setWagen({wagon("31805512345"), wagon("31805512346")});
    page->werkzeug(QStringLiteral("sortieren"))->click();
    ASSERT_TRUE(page->zustand().isSortingActive());
    EXPECT_FALSE(page->kopfHuelle()->isVisibleTo(page)) << "ordering hides header and cockpit";

    QTest::mouseClick(menue->button(), Qt::LeftButton);
    EXPECT_FALSE(page->zustand().isSortingActive());
    EXPECT_EQ(navigator.depth(), 2) << "the page stays open";
    QTest::mouseClick(menue->button(), Qt::LeftButton);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return navigator.depth() == 1; }));
}

TEST_F(ProPageTest, a_list_chosen_on_the_saved_lists_page_is_taken_over_with_its_id)
{
    UnifiedWagonList gespeichert;
    gespeichert.type = QStringLiteral("light");
    gespeichert.createdAt = fixedNow();
    gespeichert.header.insert(QStringLiteral("zugnummer"), QStringLiteral("4711"));
    gespeichert.wagons = {jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804553123', 'Gattung': 'Sgns'}")};
    gespeichert.id = runTask(world.facade.daten().speichereListe(gespeichert));

    registerSavedWagonListsPage(VeylPageFactories::instance());
    auto* start = new QWidget;
    VeylNavigator navigator(start);
    navigator.resize(900, 820);
    navigator.show();
    auto* page = neueSeite(world.prefs).release();
    navigator.push(page);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->zustand().isRestoring == false; }));
    page->werkzeug(QStringLiteral("gespeichert"))->click();
    SavedWagonListsPage* liste = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil([&] {
        liste = qobject_cast<SavedWagonListsPage*>(navigator.top());
        return liste && liste->listen(false).size() == 1;
    }));
    liste->laden(liste->listen(false)[0]);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->zustand().wagonList.size() == 1; }));
    EXPECT_EQ(navigator.top(), page);
    EXPECT_EQ(page->zustand().listenId, gespeichert.id) << "stored again it updates the list";
    EXPECT_EQ(page->zustand().text(ProText::Zugnummer), QStringLiteral("4711"));
}

TEST_F(ProPageTest, the_labelled_tool_button_shows_help_or_its_tooltip)
{
    auto page = oeffnen();
    int getippt = 0;
    std::unique_ptr<QWidget> mitHilfe(page->werkzeugKnopf(QColor(0xC6, 0x28, 0x28), false, QStringLiteral("Bremse aus"),
                                                          [&] { ++getippt; }, QStringLiteral("block"),
                                                          QStringLiteral("Bremse abschalten"), true,
                                                          &pro_hilfe::bremse));
    auto* knopf = mitHilfe->findChild<QAbstractButton*>(QStringLiteral("Bremse aus"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->size(), QSize(50, 30));
    EXPECT_EQ(ProHilfe::eintragVon(knopf), &pro_hilfe::bremse);
    EXPECT_TRUE(knopf->toolTip().isEmpty()) << "with a help entry the long press explains it";
    EXPECT_NE(knopf->graphicsEffect(), nullptr) << "an active button glows";
    knopf->click();
    EXPECT_EQ(getippt, 1);

    std::unique_ptr<QWidget> ohne(page->werkzeugKnopf(QColor(0x1E, 0x88, 0xE5), true, QStringLiteral("Scan"), {},
                                                      QStringLiteral("photo_camera"), QStringLiteral("Bremse scannen")));
    auto* scan = ohne->findChild<QAbstractButton*>(QStringLiteral("Scan"));
    EXPECT_EQ(scan->toolTip(), QStringLiteral("Bremse scannen"));
    EXPECT_EQ(scan->graphicsEffect(), nullptr);
    EXPECT_EQ(ProHilfe::eintragVon(scan), nullptr);
    scan->click(); // no action given: nothing happens
}

TEST_F(ProPageTest, export_on_an_empty_list_and_a_check_report_without_findings_explain_themselves)
{
    auto page = oeffnen();
    page->werkzeug(QStringLiteral("erstellen"))->click();
    EXPECT_EQ(meldungen.value(0),
              QStringLiteral("Noch keine Wagen in der Liste. Erst Wagen erfassen, dann die Wagenliste erstellen."));
    EXPECT_EQ(page->zustand().validationWarnings, QStringList{QStringLiteral("Die Liste ist leer.")})
        << "the list is checked after opening";

    page->zustand().setWagen({wagon("31805512345", ", 'Bremsgewicht (berechnet)': 55")});
    ASSERT_TRUE(page->zustand().befunde().isEmpty()) << page->zustand().befunde().join(u'|').toStdString();
    page->zustand().updateValidationState();
    page->werkzeug(QStringLiteral("pruefbericht"))->click();
    EXPECT_EQ(meldungen.value(1), QStringLiteral("✅ Zugprüfung OK"));
}

// The label texts of a dialog.
QStringList texteIn(QWidget* dialog)
{
    QStringList texte;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texte.append(l->text());
    return texte;
}

TEST_F(ProPageTest, the_check_button_opens_the_report_of_the_list_as_it_is_now)
{
    auto page = oeffnen();
    WagonListProPageState& z = page->zustand();
    VeylMap ohne = wagon("31805512345");
    ohne.insert(QStringLiteral("Umstellgewicht1"), 0);
    z.setWagen({ohne});
    z.updateValidationState();
    const QStringList befunde = z.validationWarnings;
    ASSERT_FALSE(befunde.isEmpty());
    page->werkzeug(QStringLiteral("pruefbericht"))->click();
    QDialog* bericht = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil(
        [&] { return (bericht = page->findChild<QDialog*>(QStringLiteral("pruefbericht"))) && bericht->isVisible(); }));
    EXPECT_EQ(bericht->windowTitle(), QStringLiteral("Prüfbericht"));
    const QStringList gezeigt = texteIn(bericht);
    for (const QString& befund : befunde)
        EXPECT_TRUE(gezeigt.contains(befund)) << befund.toStdString();
    bericht->accept();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->findChild<QDialog*>(QStringLiteral("pruefbericht")) == nullptr; }));

    // The icon still warns, but the list was mended meanwhile: the report
    // checks again and says so instead of opening empty.
    z.setWagen({wagon("31805512345", ", 'Bremsgewicht (berechnet)': 55")});
    ASSERT_FALSE(z.validationWarnings.isEmpty());
    page->werkzeug(QStringLiteral("pruefbericht"))->click();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !meldungen.isEmpty(); }));
    EXPECT_EQ(meldungen.last(), QStringLiteral("✅ Keine Probleme gefunden. Liste ist plausibel."));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<QDialog*>(QStringLiteral("pruefbericht")), nullptr) << "no empty report";
}

TEST_F(ProPageTest, a_train_above_1200_t_shows_the_change_over_hint_while_the_page_is_shown)
{
    auto page = oeffnen();
    WagonListProPageState& z = page->zustand();
    QList<VeylMap> zug = zugMit1200t();
    zug.last().insert(QStringLiteral("Gewicht Ladung"), 30.1);
    z.setWagen(zug);
    z.updateValidationState();
    QDialog* hinweis = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil([&] {
        return (hinweis = page->findChild<QDialog*>(QStringLiteral("umstellhinweis"))) && hinweis->isVisible();
    }));
    EXPECT_EQ(hinweis->windowTitle(), QStringLiteral("Bremsstellung umgestellt"));
    EXPECT_TRUE(texteIn(hinweis).contains(
        QStringLiteral("Der Wagenzug wiegt 1200.1 t und liegt damit über 1200 t.")));
    hinweis->findChild<QPushButton*>(QStringLiteral("verstanden"))->click();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->findChild<QDialog*>(QStringLiteral("umstellhinweis")) == nullptr; }));

    // A page that is no longer shown opens nothing.
    z.setGlobalBrake(QStringLiteral("G"));
    z.setGezeigt(false);
    z.setGlobalBrake(QStringLiteral("P"));
    EXPECT_TRUE(z.umstellhinweisGezeigt);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<QDialog*>(QStringLiteral("umstellhinweis")), nullptr);
    z.setGezeigt(true);
}

TEST_F(ProPageTest, the_header_collapses_hides_and_the_train_number_takes_the_clipboard)
{
    auto page = oeffnen();
    QGuiApplication::clipboard()->setText(QStringLiteral("Zug 47118 ab Maschen"));
    QTest::mouseClick(page->kopfFeld(ProText::Zugnummer), Qt::LeftButton);
    EXPECT_EQ(page->kopfFeld(ProText::Zugnummer)->text(), QStringLiteral("47118"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Zugnummer 47118 eingefügt")));

    page->kopfAusgeklappt()->findChild<QAbstractButton*>(QStringLiteral("kopfZu"))->click();
    EXPECT_TRUE(page->kopfEingeklappt()->isVisibleTo(page.get()));
    ASSERT_TRUE(page->zustand().kopfTimer()->isActive());
    ablaufen(page->zustand().kopfTimer());
    EXPECT_FALSE(page->zustand().kopfGezeigt());
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return page->kopfHuelle()->height() == 0; }, std::chrono::milliseconds(2000)))
        << "shrunk to nothing within the animation";

    // A downward drag on the cockpit brings it back.
    QWidget* flaeche = page->cockpitScroll()->viewport();
    QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent ziehen(QEvent::MouseMove, QPointF(20, 24), flaeche->mapToGlobal(QPointF(20, 24)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flaeche, &ziehen);
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(20, 24));
    EXPECT_TRUE(page->zustand().kopfGezeigt());
    EXPECT_TRUE(page->zustand().kopfTimer()->isActive()) << "the five seconds start again";
}

TEST_F(ProPageTest, typed_header_fields_write_the_draft)
{
    auto page = oeffnen();
    tippen(page->kopfFeld(ProText::Zugnummer), QStringLiteral("4711899"));
    EXPECT_EQ(page->kopfFeld(ProText::Zugnummer)->text(), QStringLiteral("47118")) << "five digits at most";
    tippen(page->kopfFeld(ProText::GlobalLadung), QStringLiteral("22.5"));
    EXPECT_EQ(page->kopfFeld(ProText::GlobalLadung)->text(), QStringLiteral("22,5"));
    ASSERT_TRUE(world.entwurf());
    EXPECT_EQ(world.entwurf()->value(u"zugnummer").toText(), QStringLiteral("47118"));
    EXPECT_EQ(world.entwurf()->value(u"globalLadung").toText(), QStringLiteral("22,5"));
}

TEST_F(ProPageTest, the_route_sections_show_up_to_three_rows)
{
    auto page = oeffnen();
    auto* plus = page->findChild<QAbstractButton*>(QStringLiteral("abschnittPlus"));
    page->zustand().stationGewaehlt(QStringLiteral("Maschen Rbf"), true, std::nullopt);
    plus->click();
    auto* zeile0 = page->findChild<QWidget*>(QStringLiteral("abschnitt0"));
    EXPECT_TRUE(zeile0->isVisibleTo(page.get()));
    EXPECT_EQ(page->abschnittFeld(ProAbschnitt::Von, 0)->text(), QStringLiteral("Maschen Rbf"));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("abschnittEntfernen0"))->isVisibleTo(page.get()));
    plus->click();
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("abschnittEntfernen0"))->isVisibleTo(page.get()))
        << "only the last row can be removed";
    page->findChild<QAbstractButton*>(QStringLiteral("abschnittEntfernen1"))->click();
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("abschnitt1"))->isVisibleTo(page.get()));
}

// A scan that moves the cockpit and takes the focus, then ends (or fails).
QCoro::Task<void> scanDerDenCockpitVerschiebt(QScrollBar* leiste, QWidget* fremd, bool scheitern)
{
    leiste->setValue(0);
    fremd->setFocus();
    QTimer warten;
    warten.setSingleShot(true);
    warten.start(30);
    co_await qCoro(&warten, &QTimer::timeout);
    if (scheitern)
        throw StateError(QStringLiteral("Scan abgebrochen"));
}

TEST_F(ProPageTest, a_scan_keeps_the_cockpit_where_it_was_and_the_user_may_scroll_away)
{
    auto page = oeffnen(900);
    auto* breit = new QWidget;
    breit->setMinimumWidth(3000);
    page->cockpitScroll()->widget()->layout()->addWidget(breit);
    page->cockpitScroll()->widget()->adjustSize();
    auto* fremd = new QLineEdit(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QCoreApplication::processEvents();
    QScrollBar* leiste = page->cockpitScroll()->horizontalScrollBar();
    ASSERT_GT(leiste->maximum(), 800);
    leiste->setValue(800);
    page->kopfFeld(ProText::Datum)->setFocus();
    ASSERT_TRUE(page->kopfFeld(ProText::Datum)->hasFocus());

    for (bool scheitern : {false, true}) {
        bool gescheitert = false;
        try {
            runTask(page->mitCockpitStelle([&] { return scanDerDenCockpitVerschiebt(leiste, fremd, scheitern); }));
        } catch (const StateError&) {
            gescheitert = true;
        }
        EXPECT_EQ(gescheitert, scheitern) << "a failure is passed on";
        EXPECT_TRUE(page->kopfFeld(ProText::Datum)->hasFocus()) << "the input has the focus again";
        EXPECT_TRUE(veyl::testing::waitUntil([&] { return leiste->value() == 800; })) << scheitern;
        EXPECT_TRUE(page->cockpitZielOffset().has_value()) << "held while the content settles";
    }
    // The user drags the cockpit right after the scan: his scroll wins.
    QTest::mousePress(page->cockpitScroll()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(page->cockpitZielOffset().has_value()) << "nothing is held any more";
    QTest::mouseRelease(page->cockpitScroll()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
}

TEST_F(ProPageTest, pictures_wide_and_narrow_light_and_dark)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        for (int breite : {1280, 420}) {
            auto page = oeffnen(breite);
            WagonListProPageState& z = page->zustand();
            z.setText(ProText::Zugnummer, QStringLiteral("47118"));
            z.stationGewaehlt(QStringLiteral("Maschen Rbf"), false, std::nullopt);
            z.stationGewaehlt(QStringLiteral("Basel Bad Rbf"), true, std::nullopt);
            z.zugfuehrerGewaehlt(QStringLiteral("Krause"), std::nullopt);
            z.evuGewaehlt(QStringLiteral("Rail Cargo Beispiel"));
            z.setWagen({wagon("31805512345", ", 'Bremsgewicht (berechnet)': 55"),
                        wagon("31805512346", ", 'UN Nummer': '1203', 'Bremsgewicht (berechnet)': 55"),
                        wagon("31805512347", ", 'Bremsgewicht (berechnet)': 55")});
            z.abschnittHinzufuegen();
            z.updateValidationState();
            emit z.neuAufbauen();
            const QString name = breite > 600 ? QStringLiteral("wagon_list_pro_page_wide")
                                              : QStringLiteral("wagon_list_pro_page_narrow");
            EXPECT_TRUE(bildschirm::speichern(*page, name, dunkel));
            z.kopfEinklappen();
            EXPECT_TRUE(bildschirm::speichern(*page, name + QStringLiteral("_collapsed"), dunkel));
            ablaufen(z.kopfTimer());
            veyl::testing::waitUntil([&] { return page->kopfHuelle()->height() == 0; }, std::chrono::milliseconds(2000));
            EXPECT_TRUE(bildschirm::speichern(*page, name + QStringLiteral("_hidden"), dunkel));
        }
    }
    bildschirm::themeSetzen(false);
}

// From the catalogue to the stored list and back into the draft.
class ProEndToEndTest : public veyl::testing::StoreSuite {
protected:
    ProEndToEndTest() : world(store())
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        world.prefs.setBool(QStringLiteral("pro_hilfe_hinweis_aus"), true);
    }
    std::unique_ptr<WagonListProPage> oeffnen()
    {
        std::unique_ptr<WagonListProPage> page = neueSeite(world.prefs);
        page->resize(1100, 800);
        page->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return page;
    }
    ProPageWorld world;
};

TEST_P(ProEndToEndTest, header_wagons_storing_and_the_draft_after_reopening)
{
    QString id;
    {
        auto page = oeffnen();
        WagonListProPageState& z = page->zustand();
        tippen(page->kopfFeld(ProText::Zugnummer), QStringLiteral("47118"));
        z.stationGewaehlt(QStringLiteral("Maschen Rbf"), false, std::nullopt);
        z.stationGewaehlt(QStringLiteral("MhR"), true, std::nullopt);
        z.setWagen({wagon("31805512345"), wagon("31805512346")});
        z.saveLocalDraft();
        emit z.neuAufbauen();
        EXPECT_EQ(page->wagenliste()->findChildren<WagonListItem*>().size(), 2);
        page->werkzeug(QStringLiteral("speichern"))->click();
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return z.listenId.has_value() && !z.isBusy; }));
        id = *z.listenId;
        const VeylMap gespeichert = fieldsOf(kLists, id);
        EXPECT_EQ(gespeichert.value(u"type").toText(), QStringLiteral("pro"));
        EXPECT_EQ(gespeichert.value(u"wagons").toList().size(), 2u);
        EXPECT_EQ(gespeichert.value(u"header").toMap().value(u"kurzBestimmungsbahnhof").toText(),
                  QStringLiteral("MhR"));
        tippen(page->kopfFeld(ProText::Datum), QStringLiteral("11.03.2026"));
    }
    auto page = oeffnen();
    WagonListProPageState& z = page->zustand();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return z.wagonList.size() == 2; }));
    EXPECT_EQ(page->kopfFeld(ProText::Zugnummer)->text(), QStringLiteral("47118"));
    EXPECT_EQ(page->kopfFeld(ProText::Datum)->text(), QStringLiteral("11.03.2026"));
    EXPECT_EQ(z.listenId, id) << "the draft carries the stored list";
    page->werkzeug(QStringLiteral("speichern"))->click();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !z.isBusy && !world.entwurf(); }));
    EXPECT_EQ(z.listenId, id);
    EXPECT_EQ(fieldsOf(kLists, id).value(u"header").toMap().value(u"datum").toText(), QStringLiteral("11.03.2026"));
}

// Wagons 2 and 3 of four lack their change-over weight.
QList<VeylMap> vierMitLuecken()
{
    VeylMap ohne2 = wagon("31805512346");
    ohne2.insert(QStringLiteral("Umstellgewicht1"), 0);
    VeylMap ohne3 = wagon("31805512347");
    ohne3.insert(QStringLiteral("Umstellgewicht1"), 0);
    return {wagon("31805512345"), ohne2, ohne3, wagon("31805512348")};
}

TEST_F(ProPageTest, the_list_bars_stand_where_the_editor_puts_them)
{
    auto page = oeffnen();
    WagonListProPageState& z = page->zustand();
    z.setWagen(vierMitLuecken());
    z.updateValidationState();
    emit z.neuAufbauen();

    // Card view: the counted hint first in the list, a single hint below each such card.
    QVBoxLayout* liste = qobject_cast<QVBoxLayout*>(page->wagenliste()->layout());
    ASSERT_NE(liste, nullptr);
    auto* erster = qobject_cast<LastwechselHinweis*>(liste->itemAt(0)->widget());
    ASSERT_NE(erster, nullptr);
    EXPECT_TRUE(erster->gezaehlt());
    EXPECT_TRUE(erster->text()->text().startsWith(QStringLiteral("2 Wagen ohne Umstellgewicht")));
    QStringList folge;
    for (int i = 1; i < liste->count(); ++i) {
        QWidget* w = liste->itemAt(i)->widget();
        // A card stands in its animated border; dividers between the items.
        if (auto* rahmen = qobject_cast<LivingBorder*>(w); rahmen && qobject_cast<WagonListItem*>(rahmen->child()))
            folge << QStringLiteral("karte");
        else if (auto* h = qobject_cast<LastwechselHinweis*>(w))
            folge << (h->gezaehlt() ? QStringLiteral("gezaehlt") : QStringLiteral("einzeln"));
    }
    EXPECT_EQ(folge, QStringList({"karte", "karte", "einzeln", "karte", "einzeln", "karte"}));

    // The missing weight is a critical finding: the bar shows beside the hints.
    ASSERT_TRUE(z.kritischerBefund());
    EXPECT_NE(page->leisten()->findChild<KritischBalken*>(), nullptr);
    EXPECT_EQ(page->leisten()->findChild<LastwechselHinweis*>(), nullptr) << "card view";
    EXPECT_EQ(page->leisten()->findChild<ReihungsLeiste*>(), nullptr);

    // Table view: the counted hint moves into the body, above the list.
    z.ansichtUmschalten();
    emit z.neuAufbauen();
    auto* oben = page->leisten()->findChild<LastwechselHinweis*>();
    ASSERT_NE(oben, nullptr);
    EXPECT_TRUE(oben->gezaehlt());
    EXPECT_EQ(qobject_cast<LastwechselHinweis*>(liste->itemAt(0)->widget()), nullptr);
    z.ansichtUmschalten();

    // Sorting with two or more wagons: the order bar first.
    z.setSortingActive(true);
    emit z.neuAufbauen();
    QVBoxLayout* leisten = qobject_cast<QVBoxLayout*>(page->leisten()->layout());
    EXPECT_NE(qobject_cast<ReihungsLeiste*>(leisten->itemAt(0)->widget()), nullptr);
    EXPECT_NE(qobject_cast<KritischBalken*>(leisten->itemAt(1)->widget()), nullptr);
    z.setSortingActive(false);

    // An empty list has no findings: no bar at all.
    z.setWagen({});
    z.updateValidationState();
    emit z.neuAufbauen();
    EXPECT_FALSE(z.kritischerBefund()) << z.validationWarnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(page->leisten()->isHidden());
    // One wagon in sorting mode: no order bar (its findings keep the critical bar).
    z.setWagen({wagon("31805512345")});
    z.setSortingActive(true);
    emit z.neuAufbauen();
    for (int i = 0; i < page->leisten()->layout()->count(); ++i)
        EXPECT_EQ(qobject_cast<ReihungsLeiste*>(page->leisten()->layout()->itemAt(i)->widget()), nullptr);
}

TEST_F(ProPageTest, pictures_of_the_list_bars_light_and_dark)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto page = oeffnen(420);
        WagonListProPageState& z = page->zustand();
        z.setWagen(vierMitLuecken());
        z.updateValidationState();
        emit z.neuAufbauen();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_listen_leisten"), dunkel));
        z.setSortingActive(true);
        emit z.neuAufbauen();
        EXPECT_TRUE(bildschirm::speichern(*page, QStringLiteral("pro_listen_leisten_sortieren"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

INSTANTIATE_TEST_SUITE_P(Stores, ProEndToEndTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
