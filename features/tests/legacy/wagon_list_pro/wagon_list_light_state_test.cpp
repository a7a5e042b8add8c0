#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kLightKey = QStringLiteral("wagon_list_light_draft_v1.t1.u1");

QCoro::Task<bool> lightJa(bool antwort)
{
    co_return antwort;
}

QCoro::Task<std::optional<QList<VeylMap>>> lightZurueck(std::optional<QList<VeylMap>> wagen)
{
    co_return wagen;
}

QCoro::Task<void> lightNichts()
{
    co_return;
}

struct LightMeldung {
    QString text;
    LightRolle rolle;
    int ms;
};

// The messages of a state and the answers of its dialogs and detail page.
class LightAntworten {
public:
    explicit LightAntworten(WagonListLightScreenState& state)
    {
        QObject::connect(&state, &WagonListLightScreenState::meldung, &state,
                         [this](const QString& t, LightRolle r, int ms) { meldungen.append({t, r, ms}); });
        state.umgebung.frage = [this](QString titel, QString text, QString, QString ja, bool rot) {
            fragen.append(titel + u'|' + text + u'|' + ja + (rot ? QStringLiteral("|rot") : QString()));
            return lightJa(antwort);
        };
        state.umgebung.detailseite = [this](int start, QList<VeylMap> wagen) {
            detailStart = start;
            detailWagen = wagen;
            std::optional<QList<VeylMap>> zurueck = detailAntwort ? std::optional(detailAntwort(wagen)) : std::nullopt;
            return lightZurueck(std::move(zurueck));
        };
        state.umgebung.pruefbericht = [this](QStringList befunde) {
            berichte.append(befunde);
            return lightNichts();
        };
    }
    QString letzte() const { return meldungen.isEmpty() ? QString() : meldungen.back().text; }

    QList<LightMeldung> meldungen;
    QStringList fragen;
    bool antwort = true;
    // What the detail page gives back for the wagons it was shown; none: nothing.
    std::function<QList<VeylMap>(const QList<VeylMap>&)> detailAntwort;
    int detailStart = -1;
    QList<VeylMap> detailWagen;
    QList<QStringList> berichte;
};

// The facade's world with the device preferences for the draft.
class LightStateWorld {
public:
    explicit LightStateWorld(VeylStore& store,
                             std::optional<VeylSession> session = sessionOf("t1", "u1", {VeylRole::driver}))
        : facade(store, std::move(session))
    {
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
    }
    std::unique_ptr<WagonListLightScreenState> neu(std::optional<QString> listId = std::nullopt)
    {
        return std::make_unique<WagonListLightScreenState>(WagonListLightEingaben{facade.daten(), std::move(listId)});
    }
    std::optional<VeylMap> entwurf(const QString& key = kLightKey) const
    {
        const std::optional<QString> text = prefs.getText(key);
        if (!text)
            return std::nullopt;
        return VeylJson::parseObject(*text);
    }

    FacadeWorld facade;
    prefs::MemoryPreferences prefs;
};

class LightStateTest : public ::testing::Test {
protected:
    veyl::testing::TenantTestStore store;
    LightStateWorld world{store};
};

TEST_F(LightStateTest, a_new_state_starts_empty_with_today_and_a_draft)
{
    auto state = world.neu();
    EXPECT_TRUE(state->mitEntwurf());
    EXPECT_EQ(state->entwurfSchluessel(), kLightKey);
    EXPECT_EQ(state->text(LightText::Datum), QStringLiteral("10.03.2026"));
    for (LightText feld : {LightText::Wagennummer, LightText::Zugnummer, LightText::Bemerkung, LightText::Versand,
                           LightText::Bestimmung, LightText::LadungHeader, LightText::RidHeader, LightText::Zugfuehrer})
        EXPECT_TRUE(state->text(feld).isEmpty()) << int(feld);
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_TRUE(state->cache.isEmpty());
    EXPECT_FALSE(state->isBusy);
    EXPECT_FALSE(state->tabellenAnsicht);
    EXPECT_FALSE(state->isSortingActive());
    EXPECT_FALSE(state->bremsstellung);
    EXPECT_FALSE(state->listenId);
    EXPECT_FALSE(state->erstelltAm);
    EXPECT_FALSE(state->empfangen);
    EXPECT_FALSE(state->kopieGrund);
    EXPECT_FALSE(state->entwurfTimer()->isActive());
    EXPECT_FALSE(world.entwurf()) << "making the state writes nothing";

    EXPECT_TRUE(world.neu(QString())->mitEntwurf()) << "an empty list id is a new list";
    EXPECT_FALSE(world.neu(QStringLiteral("L1"))->mitEntwurf());
}

TEST_F(LightStateTest, a_burst_of_changes_writes_the_draft_once_after_500_ms)
{
    auto state = world.neu();
    QSignalSpy drafts(state.get(), &WagonListLightScreenState::draftWritten);
    QSignalSpy rebuilds(state.get(), &WagonListLightScreenState::neuAufbauen);
    state->setText(LightText::Zugnummer, QStringLiteral("4711"));
    state->aendern([&] { state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")}); });
    state->setText(LightText::Bemerkung, QStringLiteral("Gleis 3"));
    EXPECT_GE(rebuilds.count(), 1) << "a change step rebuilds";
    EXPECT_EQ(drafts.count(), 0);
    ASSERT_TRUE(state->entwurfTimer()->isActive());
    EXPECT_EQ(state->entwurfTimer()->interval(), 500);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return drafts.count() == 1; }));
    EXPECT_FALSE(state->entwurfTimer()->isActive());

    const std::optional<VeylMap> entwurf = world.entwurf();
    ASSERT_TRUE(entwurf);
    const QStringList erwartet = {"zugnummer",    "datum",      "bemerkung",        "versandHeader", "bestimmungHeader",
                                  "versandBhf",   "bestimmungBhf", "ladungHeader",  "ridHeader",     "zugfuehrer",
                                  "bremsstellung", "inputWagennummer", "wagonList", "cache",         "listenId",
                                  "erstelltAm",   "empfangen",  "kopieGrund",       "lastUpdated"};
    EXPECT_EQ(entwurf->keys(), erwartet);
    EXPECT_EQ(entwurf->value(u"zugnummer").toText(), QStringLiteral("4711"));
    EXPECT_EQ(entwurf->value(u"bemerkung").toText(), QStringLiteral("Gleis 3"));
    EXPECT_EQ(entwurf->value(u"bremsstellung").toText(), QStringLiteral("Auto"));
    EXPECT_TRUE(entwurf->value(u"versandBhf").isNull());
    EXPECT_TRUE(entwurf->value(u"listenId").isNull());
    EXPECT_EQ(entwurf->value(u"wagonList").toList().size(), 1u);
}

TEST_F(LightStateTest, a_state_opened_for_a_stored_list_never_writes_the_draft)
{
    auto state = world.neu(QStringLiteral("L1"));
    state->setText(LightText::Zugnummer, QStringLiteral("4711"));
    state->aendern([] {});
    EXPECT_FALSE(state->entwurfTimer()->isActive());
    state->saveLocalDraft();
    EXPECT_FALSE(world.entwurf());
}

TEST_F(LightStateTest, nothing_is_written_while_restoring_or_after_the_page_closed)
{
    auto state = world.neu();
    state->isRestoring = true;
    state->saveLocalDraft();
    EXPECT_FALSE(world.entwurf());
    state->isRestoring = false;
    state->setGezeigt(false);
    state->saveLocalDraft();
    EXPECT_FALSE(world.entwurf());
}

TEST_F(LightStateTest, the_cache_keeps_the_nineteen_keys_that_are_set)
{
    auto state = world.neu();
    ASSERT_EQ(WagonListLightScreenState::cacheSchluessel().size(), 19);
    state->cacheNachfuehren(jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Gattung': 'Sgns', "
                                    "'Halter': null, 'Gewicht Ladung': 20, 'Achsen': 4}"));
    ASSERT_TRUE(state->cache.contains(QStringLiteral("33806652007")));
    const VeylMap& eintrag = state->cache.value(QStringLiteral("33806652007"));
    EXPECT_EQ(eintrag.keys(), (QStringList{"Gattung", "Achsen"})) << "null values and other keys stay out";

    state->cacheNachfuehren(jsonMap("{'Wagennummer_RAW_11_DIGIT': '3380665200', 'Gattung': 'Sgns'}"));
    EXPECT_EQ(state->cache.size(), 1) << "a number of ten digits gets no entry";
}

TEST_F(LightStateTest, header_presets_fill_a_new_wagon_only_from_picked_stations)
{
    auto state = world.neu();
    state->setText(LightText::Versand, QStringLiteral("Getippt"));
    state->bestimmungBhf = jsonMap("{'A': 'Basel Bad Bf', 'B': 'RB'}");
    state->setText(LightText::RidHeader, QStringLiteral("UN 1202"));
    VeylMap wagen;
    state->kopfVorbelegungAnwenden(wagen);
    EXPECT_FALSE(wagen.contains(u"Versandbahnhof Lang")) << "a typed station without record is not copied";
    EXPECT_EQ(wagen.value(u"Bestimmungsbahnhof Lang").toText(), QStringLiteral("Basel Bad Bf"));
    EXPECT_EQ(wagen.value(QString::fromUtf8("Bestimmungsbahnhof Kürzel")).toText(), QStringLiteral("RB"));
    EXPECT_EQ(wagen.value(u"Sonstiges RID").toText(), QStringLiteral("UN 1202"));
}

// --- Adding a wagon by number --------------------------------------------------

// A cached wagon: master data that needs no look-up.
VeylMap lightStamm(const char* gattung = "Sgns")
{
    return jsonMap((std::string("{'Gattung': '") + gattung
                    + "', 'Achsen': 4, 'LüP': 19.74, 'Leergewicht': 20.0, 'Bremsgewicht (leer)': 30, "
                      "'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40}")
                       .c_str());
}

TEST_F(LightStateTest, a_twelve_digit_number_with_blanks_and_a_wrong_check_digit_is_added_under_its_first_eleven)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->cache.insert(QStringLiteral("33806652007"), lightStamm());
    state->setText(LightText::Wagennummer, QStringLiteral("33 80 6652 007-9"));
    const auto lesenVorher = store.reads;
    EXPECT_TRUE(runTask(state->addWagonToList()));
    EXPECT_EQ(store.reads, lesenVorher) << "a cached number is added without a look-up";
    ASSERT_EQ(state->wagonList.size(), 1);
    const VeylMap& wagen = *state->wagonList.front();
    EXPECT_EQ(wagen.value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("33806652007"));
    EXPECT_EQ(wagen.value(u"Wagennummer").toText(), QStringLiteral("33 80 6652 007-7"));
    EXPECT_EQ(wagen.value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_GT(wagen.value(u"Bremsgewicht (berechnet)").toDouble(), 0.0) << "the braked weight is computed";
    EXPECT_TRUE(state->text(LightText::Wagennummer).isEmpty());
    EXPECT_FALSE(state->hinzufuegenLaeuft);
    ASSERT_FALSE(antworten.meldungen.isEmpty());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Wagen 33 80 6652 007-7 hinzugefügt."));
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::erfolg);
    EXPECT_EQ(antworten.meldungen.back().ms, 2000);
    EXPECT_TRUE(state->entwurfTimer()->isActive()) << "the add arms the draft";
}

TEST_F(LightStateTest, an_invalid_or_listed_number_is_refused_with_its_message)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->setText(LightText::Wagennummer, QStringLiteral("3380665200"));
    EXPECT_FALSE(runTask(state->addWagonToList()));
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Ungültige Wagennummer (muss 11 oder 12 Stellen haben)."));
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::warnung);
    EXPECT_EQ(state->text(LightText::Wagennummer), QStringLiteral("3380665200")) << "the input stays";

    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-7'}")});
    state->setText(LightText::Wagennummer, QStringLiteral("3380 6652 0077"));
    EXPECT_FALSE(runTask(state->addWagonToList()));
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Wagen 3380 6652 0077 ist bereits in der Liste."));
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::warnung);
    EXPECT_TRUE(state->text(LightText::Wagennummer).isEmpty()) << "a duplicate empties the input";
    EXPECT_EQ(state->wagonList.size(), 1);
    EXPECT_TRUE(antworten.fragen.isEmpty());
}

struct LightLadungFall {
    const char* name;
    const char* preset;
    double ladung;
};

class LightLadungTest : public LightStateTest, public ::testing::WithParamInterface<LightLadungFall> {};

TEST_P(LightLadungTest, a_new_wagon_takes_the_load_preset)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->cache.insert(QStringLiteral("33806652007"), lightStamm());
    state->setText(LightText::LadungHeader, QString::fromUtf8(GetParam().preset));
    state->setText(LightText::Wagennummer, QStringLiteral("33806652007"));
    ASSERT_TRUE(runTask(state->addWagonToList()));
    EXPECT_DOUBLE_EQ(state->wagonList.front()->value(u"Gewicht Ladung").toDouble(), GetParam().ladung);
}

INSTANTIATE_TEST_SUITE_P(Presets, LightLadungTest,
                         ::testing::Values(LightLadungFall{"comma", "22,5", 22.5}, LightLadungFall{"point", "18.0", 18.0},
                                           LightLadungFall{"empty", "", 0.0}, LightLadungFall{"unreadable", "x", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightStateTest, master_data_found_by_the_look_up_fills_the_wagon_and_the_cache)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->offlineWagendaten = {jsonMap("{'wagennummer': '21804500417', 'gattung': 'Vorschlag'}")};
    state->bestimmungBhf = jsonMap("{'A': 'Basel Bad Bf', 'B': 'RB'}");
    state->setText(LightText::RidHeader, QStringLiteral("UN 1202"));
    state->setText(LightText::Wagennummer, QStringLiteral("21804500417"));
    ASSERT_TRUE(runTask(state->addWagonToList()));
    ASSERT_EQ(state->wagonList.size(), 1);
    const VeylMap& wagen = *state->wagonList.front();
    EXPECT_EQ(wagen.value(u"Gattung").toText(), QStringLiteral("Vorschlag"));
    EXPECT_EQ(wagen.value(u"Bestimmungsbahnhof Lang").toText(), QStringLiteral("Basel Bad Bf"));
    EXPECT_EQ(wagen.value(u"Sonstiges RID").toText(), QStringLiteral("UN 1202"));
    ASSERT_TRUE(state->cache.contains(QStringLiteral("21804500417")));
    EXPECT_EQ(state->cache.value(QStringLiteral("21804500417")).value(u"Gattung").toText(), QStringLiteral("Vorschlag"));
    EXPECT_TRUE(antworten.fragen.isEmpty());
}

TEST_F(LightStateTest, a_number_without_master_data_is_created_on_the_detail_page_only_on_yes)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->setText(LightText::LadungHeader, QStringLiteral("12"));
    state->setText(LightText::Wagennummer, QStringLiteral("99999999999"));

    antworten.antwort = false;
    EXPECT_FALSE(runTask(state->addWagonToList()));
    ASSERT_EQ(antworten.fragen.size(), 1);
    EXPECT_EQ(antworten.fragen.front(),
              QString::fromUtf8("Kein Datensatz gefunden|Für die Wagennummer 99 99 9999 999-1 ist noch kein Datensatz "
                                "vorhanden.\n\nMöchten Sie ihn jetzt anlegen?|Ja, anlegen"));
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_TRUE(state->cache.isEmpty());
    EXPECT_EQ(state->text(LightText::Wagennummer), QStringLiteral("99999999999")) << "cancelling keeps the input";
    EXPECT_TRUE(antworten.meldungen.isEmpty()) << "cancelling shows nothing";
    EXPECT_FALSE(state->hinzufuegenLaeuft);

    antworten.antwort = true;
    antworten.detailAntwort = [](const QList<VeylMap>& wagen) {
        VeylMap w = wagen.front();
        w.insert(QStringLiteral("Gattung"), QStringLiteral("Habbins"));
        w.insert(QString::fromUtf8("LüP"), 23.0);
        return QList<VeylMap>{w};
    };
    EXPECT_TRUE(runTask(state->addWagonToList()));
    ASSERT_EQ(antworten.detailWagen.size(), 1);
    EXPECT_EQ(antworten.detailStart, 0);
    const QStringList schluessel = {"Wagennummer_RAW_11_DIGIT", "Wagennummer", "Gattung",  "Achsen",
                                    "LüP",  "Leergewicht", "Max Ladung", "AutomLastabbremsung",
                                    "isThreeStageManual", "Gewicht Ladung", "Bremsgewicht (berechnet)"};
    EXPECT_EQ(antworten.detailWagen.front().keys(), schluessel);
    EXPECT_DOUBLE_EQ(antworten.detailWagen.front().value(u"Gewicht Ladung").toDouble(), 12.0);
    ASSERT_EQ(state->wagonList.size(), 1);
    EXPECT_EQ(state->wagonList.front()->value(u"Gattung").toText(), QStringLiteral("Habbins"));
    EXPECT_EQ(state->cache.value(QStringLiteral("99999999999")).value(u"Gattung").toText(), QStringLiteral("Habbins"))
        << "the created wagon's values go into the cache";
    EXPECT_TRUE(state->text(LightText::Wagennummer).isEmpty());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Wagen erfolgreich angelegt und hinzugefügt."));
}

TEST_F(LightStateTest, a_created_wagon_whose_detail_page_gives_nothing_back_adds_nothing)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->setText(LightText::Wagennummer, QStringLiteral("99999999999"));
    EXPECT_FALSE(runTask(state->askToCreateWagon(QStringLiteral("99999999999"))));
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_TRUE(antworten.meldungen.isEmpty());
}

// --- The detail page of the list ---------------------------------------------------

TEST_F(LightStateTest, the_detail_page_gets_the_enriched_list_and_its_edits_come_back_through_one_change_step)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    state->cache.insert(QStringLiteral("33806652007"), lightStamm());
    state->cache.insert(QStringLiteral("21804500417"), lightStamm("Habbins"));
    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-7'}"),
                     jsonMap("{'Wagennummer_RAW_11_DIGIT': '21804500417', 'Wagennummer': '21 80 4500 417-0'}")});
    antworten.detailAntwort = [](const QList<VeylMap>& wagen) {
        QList<VeylMap> zurueck = wagen;
        zurueck[1].insert(QStringLiteral("Gewicht Ladung"), 30.0);
        zurueck[1].insert(QStringLiteral("Halter"), QStringLiteral("Bahn AG"));
        return zurueck;
    };
    QSignalSpy rebuilds(state.get(), &WagonListLightScreenState::neuAufbauen);
    runTask(state->navigateToWagonDetailPage(1));
    EXPECT_EQ(antworten.detailStart, 1);
    ASSERT_EQ(antworten.detailWagen.size(), 2);
    EXPECT_DOUBLE_EQ(antworten.detailWagen.at(0).value(u"Leergewicht").toDouble(), 20.0) << "enriched from the cache";
    EXPECT_DOUBLE_EQ(antworten.detailWagen.at(1).value(QString::fromUtf8("LüP")).toDouble(), 19.74);
    EXPECT_FALSE(state->isBusy);
    ASSERT_EQ(state->wagonList.size(), 2);
    EXPECT_DOUBLE_EQ(state->wagonList.at(1)->value(u"Gewicht Ladung").toDouble(), 30.0);
    EXPECT_EQ(state->cache.value(QStringLiteral("21804500417")).value(u"Halter").toText(), QStringLiteral("Bahn AG"));
    EXPECT_TRUE(state->entwurfTimer()->isActive());

    runTask(state->navigateToWagonDetailPage(5));
    EXPECT_EQ(antworten.detailStart, 1) << "an index outside the list opens nothing";
}

// --- Checks ------------------------------------------------------------------------------

TEST_F(LightStateTest, the_check_badge_without_findings_says_so_for_one_second)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    runTask(state->pruefungGedrueckt());
    ASSERT_EQ(antworten.meldungen.size(), 1);
    EXPECT_EQ(antworten.letzte(), QString::fromUtf8("✅ Keine Auffälligkeiten."));
    EXPECT_EQ(antworten.meldungen.back().ms, 1000);
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::erfolg);
    EXPECT_TRUE(antworten.berichte.isEmpty());

    // The dialog checks anew: an empty list is a finding of its own.
    runTask(state->showValidationDialog());
    ASSERT_EQ(antworten.berichte.size(), 1);
    EXPECT_EQ(antworten.berichte.front(), QStringList{QStringLiteral("Die Liste ist leer.")});
    EXPECT_EQ(state->validationWarnings, antworten.berichte.front());
}

TEST_F(LightStateTest, findings_are_stored_and_open_the_report)
{
    auto state = world.neu();
    LightAntworten antworten(*state);
    // A wagon without any data gives findings.
    state->aendern([&] { state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")}); });
    const QStringList befunde = state->pruefen();
    ASSERT_FALSE(befunde.isEmpty());
    EXPECT_EQ(state->validationWarnings, befunde) << "the change step checks again";
    QSignalSpy rebuilds(state.get(), &WagonListLightScreenState::neuAufbauen);
    state->updateValidationState();
    EXPECT_EQ(rebuilds.count(), 0) << "unchanged findings need no rebuild";
    runTask(state->pruefungGedrueckt());
    ASSERT_EQ(antworten.berichte.size(), 1);
    EXPECT_EQ(antworten.berichte.front(), befunde);
}

// --- Deleting with undo ---------------------------------------------------------------------

class LightLoeschenTest : public LightStateTest {
protected:
    void SetUp() override
    {
        state = world.neu();
        antworten = std::make_unique<LightAntworten>(*state);
        QObject::connect(state.get(), &WagonListLightScreenState::undoAngebot, state.get(),
                         [this](const QString& text, int token) { angebote.append({text, token}); });
        state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Wagennummer': 'A'}"),
                         jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222', 'Wagennummer': 'B'}"),
                         jsonMap("{'Wagennummer_RAW_11_DIGIT': '33333333333'}")});
    }
    QStringList nummern() const
    {
        QStringList liste;
        for (const WagenSatz& w : state->wagonList)
            liste.append(WagonListLightScreenState::nummerVon(*w));
        return liste;
    }
    std::unique_ptr<WagonListLightScreenState> state;
    std::unique_ptr<LightAntworten> antworten;
    QList<std::pair<QString, int>> angebote;
};

TEST_F(LightLoeschenTest, undo_puts_the_wagon_back_at_its_index)
{
    state->deleteWagonWithUndo(1);
    EXPECT_EQ(nummern(), (QStringList{"11111111111", "33333333333"}));
    ASSERT_EQ(angebote.size(), 1);
    EXPECT_EQ(angebote.front().first, QString::fromUtf8("Wagen B gelöscht"));
    EXPECT_TRUE(state->undoTimer()->isActive());
    EXPECT_EQ(state->undoTimer()->interval(), 5000);
    state->rueckgaengig();
    EXPECT_EQ(nummern(), (QStringList{"11111111111", "22222222222", "33333333333"}));
    EXPECT_FALSE(state->undoTimer()->isActive());
    state->rueckgaengig();
    EXPECT_EQ(state->wagonList.size(), 3) << "one undo per deletion";
}

TEST_F(LightLoeschenTest, a_wagon_without_number_is_named_by_its_position)
{
    state->deleteWagonWithUndo(2);
    ASSERT_EQ(angebote.size(), 1);
    EXPECT_EQ(angebote.front().first, QString::fromUtf8("Wagen 3 gelöscht"));
    state->deleteWagonWithUndo(7);
    EXPECT_EQ(angebote.size(), 1) << "an index outside the list does nothing";
}

TEST_F(LightLoeschenTest, undo_after_clearing_or_shortening_goes_to_the_end)
{
    state->deleteWagonWithUndo(2);
    state->clearAllInput();
    state->rueckgaengig();
    EXPECT_EQ(nummern(), (QStringList{"33333333333"})) << "the only wagon after \"Alles löschen\"";

    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111'}"),
                     jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222'}"),
                     jsonMap("{'Wagennummer_RAW_11_DIGIT': '33333333333'}")});
    state->deleteWagonWithUndo(2);
    state->wagonList.removeFirst();
    state->rueckgaengig();
    EXPECT_EQ(nummern(), (QStringList{"22222222222", "33333333333"}));
}

TEST_F(LightLoeschenTest, a_second_deletion_replaces_the_first_offer)
{
    QSignalSpy schliessen(state.get(), &WagonListLightScreenState::undoSchliessen);
    state->deleteWagonWithUndo(0);
    state->deleteWagonWithUndo(0);
    ASSERT_EQ(angebote.size(), 2);
    EXPECT_NE(angebote.at(0).second, angebote.at(1).second);
    state->undoGeschlossen(angebote.at(0).second);
    EXPECT_TRUE(state->undoTimer()->isActive()) << "the first message closing leaves the second's timer";
    state->rueckgaengig();
    EXPECT_EQ(nummern(), (QStringList{"22222222222", "33333333333"})) << "only the last deletion comes back";

    state->deleteWagonWithUndo(0);
    state->undoTimer()->start(0);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return schliessen.count() == 1; }));
    EXPECT_EQ(schliessen.front().at(0).toInt(), angebote.back().second);
}

// --- Ordering and view ------------------------------------------------------------------------

TEST_F(LightStateTest, the_ordering_mode_and_the_table_view_exclude_each_other)
{
    auto state = world.neu();
    QSignalSpy fokus(state.get(), &WagonListLightScreenState::fokusAbgeben);
    state->ansichtUmschalten();
    EXPECT_TRUE(state->tabellenAnsicht);
    state->sortierenUmschalten(true);
    EXPECT_TRUE(state->isSortingActive());
    EXPECT_FALSE(state->tabellenAnsicht) << "ordering leaves the table";
    state->ansichtUmschalten();
    EXPECT_TRUE(state->tabellenAnsicht);
    EXPECT_FALSE(state->isSortingActive()) << "the table ends ordering";
    state->sortierenUmschalten(false);
    EXPECT_EQ(fokus.count(), 1);
}

// --- Header operations -------------------------------------------------------------------------

class LightKopfTest : public LightStateTest {
protected:
    void SetUp() override
    {
        state = world.neu();
        antworten = std::make_unique<LightAntworten>(*state);
        state->cache.insert(QStringLiteral("11111111111"), lightStamm());
        state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gewicht Ladung': 0, "
                                 "'individuelleBremsstellung': 'G', 'Sonstiges RID': 'UN 1202, 3; Holz'}"),
                         jsonMap("{'Wagennummer_RAW_11_DIGIT': '22222222222', 'Gewicht Ladung': 22.5, "
                                 "'Bestimmungsbahnhof Lang': 'Eigen', 'Sonstiges RID': 'UN 1202'}"),
                         jsonMap("{'Wagennummer_RAW_11_DIGIT': '33333333333', 'Gewicht Ladung': 18}")});
    }
    double ladung(int i) const { return state->wagonList.at(i)->value(u"Gewicht Ladung").toDouble(); }
    std::unique_ptr<WagonListLightScreenState> state;
    std::unique_ptr<LightAntworten> antworten;
};

TEST_F(LightKopfTest, a_load_for_all_asks_once_for_the_differing_wagons)
{
    state->setText(LightText::LadungHeader, QStringLiteral("22,5"));
    antworten->antwort = false;
    runTask(state->ladungUebernehmen());
    ASSERT_EQ(antworten->fragen.size(), 1);
    EXPECT_EQ(antworten->fragen.front(),
              QString::fromUtf8("Ladung für alle Wagen?|1 Wagen haben schon eine andere Ladung. Bei allen 22,5 t "
                                "eintragen?|Für alle"));
    EXPECT_DOUBLE_EQ(ladung(2), 18.0) << "\"Abbrechen\" changes nothing";

    antworten->antwort = true;
    runTask(state->ladungUebernehmen());
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(ladung(i), 22.5) << i;
    EXPECT_EQ(state->text(LightText::LadungHeader), QStringLiteral("22,5")) << "the field keeps its text";
}

TEST_F(LightKopfTest, a_load_of_zero_asks_only_when_a_wagon_is_loaded)
{
    state->setText(LightText::LadungHeader, QStringLiteral("0"));
    runTask(state->ladungUebernehmen());
    ASSERT_EQ(antworten->fragen.size(), 1);
    EXPECT_TRUE(antworten->fragen.front().contains(u"Bei allen 0 t eintragen?")) << antworten->fragen.front().toStdString();

    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gewicht Ladung': 0}")});
    antworten->fragen.clear();
    runTask(state->ladungUebernehmen());
    EXPECT_TRUE(antworten->fragen.isEmpty());

    state->setText(LightText::LadungHeader, QStringLiteral("  "));
    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gewicht Ladung': 5}")});
    runTask(state->ladungUebernehmen());
    EXPECT_DOUBLE_EQ(ladung(0), 5.0) << "an empty field does nothing";
    EXPECT_TRUE(antworten->fragen.isEmpty());
}

TEST_F(LightKopfTest, a_destination_station_overwrites_every_wagon)
{
    state->bahnhofSetzen(jsonMap("{'A': 'Basel Bad Bf', 'B': 'RB'}"), true);
    EXPECT_EQ(state->text(LightText::Bestimmung), QStringLiteral("Basel Bad Bf"));
    ASSERT_TRUE(state->bestimmungBhf);
    for (const WagenSatz& w : state->wagonList) {
        EXPECT_EQ(w->value(u"Bestimmungsbahnhof Lang").toText(), QStringLiteral("Basel Bad Bf"));
        EXPECT_EQ(w->value(QString::fromUtf8("Bestimmungsbahnhof Kürzel")).toText(), QStringLiteral("RB"));
    }
    EXPECT_FALSE(state->wagonList.front()->contains(u"Versandbahnhof Lang"));
    EXPECT_TRUE(state->entwurfTimer()->isActive());
}

TEST_F(LightKopfTest, the_automatic_brake_position_drops_every_wagons_own_and_recomputes)
{
    state->wagonList.front()->insert(QStringLiteral("Bremsgewicht (berechnet)"), 0.0);
    state->setBremsstellung(std::nullopt);
    EXPECT_FALSE(state->bremsstellung);
    EXPECT_TRUE(state->wagonList.front()->value(u"individuelleBremsstellung").isNull());
    EXPECT_GT(state->wagonList.front()->value(u"Bremsgewicht (berechnet)").toDouble(), 0.0);
    state->setBremsstellung(QStringLiteral("G"));
    EXPECT_EQ(state->bremsstellung, QStringLiteral("G"));
}

TEST_F(LightKopfTest, clearing_the_dangerous_goods_preset_removes_exactly_its_entry)
{
    state->setText(LightText::RidHeader, QStringLiteral("UN 1202"));
    state->ridVorbelegen(QString());
    EXPECT_TRUE(state->text(LightText::RidHeader).isEmpty());
    EXPECT_EQ(state->wagonList.at(0)->value(u"Sonstiges RID").toText(), QStringLiteral("Holz"));
    EXPECT_EQ(state->wagonList.at(1)->value(u"Sonstiges RID").toText(), QString());
    EXPECT_EQ(state->wagonList.at(2)->value(u"Sonstiges RID").toText(), QString());
}

TEST_F(LightKopfTest, a_picked_date_is_written_and_arms_the_draft)
{
    state->datumSetzen(QDate(2026, 12, 24));
    EXPECT_EQ(state->text(LightText::Datum), QStringLiteral("24.12.2026"));
    EXPECT_TRUE(state->entwurfTimer()->isActive());
}

// --- Restoring the draft --------------------------------------------------------------------------

TEST_F(LightStateTest, the_draft_is_read_back_into_the_editor)
{
    {
        auto erster = world.neu();
        erster->setText(LightText::Zugnummer, QStringLiteral("4711"));
        erster->setText(LightText::Wagennummer, QStringLiteral("33 80"));
        erster->versandBhf = jsonMap("{'A': 'Mannheim Rbf', 'B': 'RM'}");
        erster->bremsstellung = QStringLiteral("G");
        erster->listenId = QStringLiteral("L1");
        erster->erstelltAm = testing::fixedNow();
        erster->kopieGrund = QStringLiteral("die empfangene Liste bleibt unverändert");
        erster->empfangen = true;
        erster->cache.insert(QStringLiteral("33806652007"), lightStamm());
        erster->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Bremsgewicht (berechnet)': 42}")});
        erster->saveLocalDraft();
    }
    auto state = world.neu();
    state->restoreLocalDraft();
    EXPECT_EQ(state->text(LightText::Zugnummer), QStringLiteral("4711"));
    EXPECT_EQ(state->text(LightText::Wagennummer), QStringLiteral("33 80"));
    EXPECT_EQ(state->text(LightText::Datum), QStringLiteral("10.03.2026"));
    ASSERT_TRUE(state->versandBhf);
    EXPECT_EQ(state->versandBhf->value(u"B").toText(), QStringLiteral("RM"));
    EXPECT_FALSE(state->bestimmungBhf);
    EXPECT_EQ(state->bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(state->listenId, QStringLiteral("L1"));
    EXPECT_EQ(state->erstelltAm, testing::fixedNow());
    EXPECT_TRUE(state->empfangen);
    EXPECT_EQ(state->kopieGrund, QStringLiteral("die empfangene Liste bleibt unverändert"));
    ASSERT_EQ(state->wagonList.size(), 1);
    EXPECT_EQ(state->wagonList.front()->value(u"Bremsgewicht (berechnet)").toInt(), 42)
        << "braked weights are not computed again on restore";
    EXPECT_TRUE(state->cache.contains(QStringLiteral("33806652007")));
    EXPECT_FALSE(state->isRestoring);
    EXPECT_FALSE(state->entwurfTimer()->isActive()) << "restoring writes no draft";
}

struct LightEntwurfFall {
    const char* name;
    const char* entwurf;
    const char* datum;
    std::optional<const char*> bremse;
    int wagen;
};

class LightEntwurfTest : public LightStateTest, public ::testing::WithParamInterface<LightEntwurfFall> {};

TEST_P(LightEntwurfTest, reads_a_stored_draft)
{
    world.prefs.setText(kLightKey, QString::fromUtf8(GetParam().entwurf).replace(u'\'', u'"'));
    auto state = world.neu(QString());
    state->restoreLocalDraft();
    EXPECT_EQ(state->text(LightText::Datum), QString::fromUtf8(GetParam().datum));
    EXPECT_EQ(state->bremsstellung,
              GetParam().bremse ? std::optional<QString>(QString::fromUtf8(*GetParam().bremse)) : std::nullopt);
    EXPECT_EQ(state->wagonList.size(), GetParam().wagen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightEntwurfTest,
    ::testing::Values(
        LightEntwurfFall{"empty_date_is_today", "{'datum': '', 'bremsstellung': 'aUtO'}", "10.03.2026", std::nullopt, 0},
        LightEntwurfFall{"date_kept", "{'datum': '01.02.2026', 'bremsstellung': 'Auto'}", "01.02.2026", std::nullopt, 0},
        LightEntwurfFall{"blank_is_auto", "{'bremsstellung': '  '}", "10.03.2026", std::nullopt, 0},
        LightEntwurfFall{"g_prefix", "{'bremsstellung': 'gueter'}", "10.03.2026", "G", 0},
        LightEntwurfFall{"other_is_p", "{'bremsstellung': 'x'}", "10.03.2026", "P", 0},
        LightEntwurfFall{"only_maps", "{'wagonList': [{'a': 1}, 5, 'x', {'b': 2}]}", "10.03.2026", std::nullopt, 2},
        LightEntwurfFall{"no_list", "{'wagonList': {'a': 1}}", "10.03.2026", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightStateTest, an_unreadable_draft_leaves_the_editor_and_is_logged)
{
    testing::LogProbe log;
    world.prefs.setText(kLightKey, QStringLiteral("[1, 2"));
    auto state = world.neu();
    state->setText(LightText::Zugnummer, QStringLiteral("1"));
    state->restoreLocalDraft();
    EXPECT_EQ(state->text(LightText::Zugnummer), QStringLiteral("1"));
    EXPECT_FALSE(state->isRestoring);
    EXPECT_TRUE(testing::LogProbe::has(QStringLiteral("Entwurf nicht lesbar: ")));
    EXPECT_EQ(world.prefs.getText(kLightKey), QStringLiteral("[1, 2")) << "the damaged text stays until the next write";
}

TEST_F(LightStateTest, another_users_draft_is_not_found)
{
    world.prefs.setText(QStringLiteral("wagon_list_light_draft_v1.t1.u2"), QStringLiteral("{\"zugnummer\": \"99\"}"));
    world.prefs.setText(QStringLiteral("wagon_list_light_draft_v1.t2.u1"), QStringLiteral("{\"zugnummer\": \"98\"}"));
    auto state = world.neu();
    state->restoreLocalDraft();
    EXPECT_TRUE(state->text(LightText::Zugnummer).isEmpty());
}

TEST_F(LightStateTest, closing_within_500_ms_still_writes_the_draft)
{
    auto state = world.neu();
    state->setText(LightText::Zugnummer, QStringLiteral("4711"));
    ASSERT_TRUE(state->entwurfTimer()->isActive());
    state->schliessen();
    ASSERT_TRUE(world.entwurf());
    EXPECT_EQ(world.entwurf()->value(u"zugnummer").toText(), QStringLiteral("4711"));
    EXPECT_FALSE(state->gezeigt());

    auto gespeichert = world.neu(QStringLiteral("L1"));
    gespeichert->setText(LightText::Zugnummer, QStringLiteral("1"));
    gespeichert->schliessen();
    EXPECT_EQ(world.entwurf()->value(u"zugnummer").toText(), QStringLiteral("4711"))
        << "a page opened with a list id writes no draft on closing";
}

// --- Loading, storing and clearing on both store kinds ------------------------------------------

const QString kLightLists = QStringLiteral("unified_wagon_lists");

class LightStoreTest : public veyl::testing::StoreSuite {
protected:
    LightStoreTest() : world(store())
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("u2"), {{QStringLiteral("tenantId"), "t1"}});
    }
    // A state with one wagon and a train number, ready to be stored.
    std::unique_ptr<WagonListLightScreenState> bereit(std::optional<QString> listId = std::nullopt)
    {
        auto state = world.neu(std::move(listId));
        state->setText(LightText::Zugnummer, QStringLiteral("47118"));
        state->setText(LightText::Versand, QStringLiteral("von Hand"));
        state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '33 80 6652 007-7', "
                                 "'Gattung': 'Sgns', 'Gewicht Ladung': 20}")});
        state->cache.insert(QStringLiteral("33806652007"), lightStamm());
        return state;
    }
    LightStateWorld world;
};

TEST_P(LightStoreTest, storing_creates_a_light_document_and_empties_the_editor)
{
    auto state = bereit();
    LightAntworten antworten(*state);
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Wagenliste erfolgreich gespeichert."));
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::erfolg);
    EXPECT_FALSE(state->isBusy);
    EXPECT_TRUE(state->wagonList.isEmpty()) << "the editor is emptied after every successful save";
    EXPECT_TRUE(state->text(LightText::Zugnummer).isEmpty());
    EXPECT_FALSE(state->listenId);

    veyl::testing::StreamProbe<QList<UnifiedWagonList>> probe(world.facade.daten().gespeicherteListen(false));
    ASSERT_TRUE(probe.waitForValues(1));
    ASSERT_EQ(probe.values.back().size(), 1);
    const VeylMap gespeichert = fieldsOf(kLightLists, probe.values.back().front().id);
    EXPECT_EQ(gespeichert.value(u"type").toText(), QStringLiteral("light"));
    EXPECT_EQ(gespeichert.value(u"userId").toText(), QStringLiteral("u1"));
    const VeylMap kopf = gespeichert.value(u"header").toMap();
    EXPECT_EQ(kopf.value(u"appVersion").toText(), QStringLiteral("2.0_Light"));
    EXPECT_EQ(kopf.value(u"zugNr").toText(), QStringLiteral("47118"));
    EXPECT_EQ(kopf.value(u"bremsstellung").toText(), QStringLiteral("Auto"));
    EXPECT_EQ(kopf.value(u"von").toText(), QStringLiteral("von Hand"));
    EXPECT_EQ(kopf.value(u"kurzAbgangsbetriebsstelle").toText(), QString()) << "no station record picked";
    const VeylMap extra = gespeichert.value(u"extra").toMap();
    EXPECT_EQ(extra.value(u"savedAtString").toText(), QStringLiteral("10.03.2026 09:15"));
    EXPECT_TRUE(extra.value(u"cachedWagonDataForBraking").toMap().contains(u"33806652007"));

    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !state->entwurfTimer()->isActive() && world.entwurf(); }));
    const VeylMap entwurf = *world.entwurf();
    EXPECT_EQ(entwurf.value(u"datum").toText(), QStringLiteral("10.03.2026"));
    EXPECT_TRUE(entwurf.value(u"wagonList").toList().empty()) << "the emptied editor is the draft";
    EXPECT_EQ(entwurf.value(u"zugnummer").toText(), QString());

    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Bitte eine Zugnummer eingeben."))
        << "saving again is refused for lack of a train number";
}

TEST_P(LightStoreTest, an_own_list_is_updated_and_a_received_one_stored_anew)
{
    seed(kLightLists, QStringLiteral("L1"),
         {{QStringLiteral("userId"), "u1"}, {QStringLiteral("tenantId"), "t1"}, {QStringLiteral("type"), "light"}});
    auto state = bereit();
    LightAntworten antworten(*state);
    state->listenId = QStringLiteral("L1");
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(fieldsOf(kLightLists, QStringLiteral("L1")).value(u"header").toMap().value(u"zugnummer").toText(),
              QStringLiteral("47118"));

    auto empfangen = bereit();
    LightAntworten zweite(*empfangen);
    empfangen->listenId = QStringLiteral("L1");
    empfangen->empfangen = true;
    empfangen->kopieGrund = QStringLiteral("die empfangene Liste bleibt unverändert");
    empfangen->setText(LightText::Zugnummer, QStringLiteral("999"));
    runTask(empfangen->saveWagenlisteLightToFirebase());
    EXPECT_EQ(zweite.letzte(), QString::fromUtf8("Als neue Liste gespeichert – die empfangene Liste bleibt unverändert."));
    EXPECT_EQ(fieldsOf(kLightLists, QStringLiteral("L1")).value(u"header").toMap().value(u"zugnummer").toText(),
              QStringLiteral("47118"))
        << "the received source stays";
    veyl::testing::StreamProbe<QList<UnifiedWagonList>> probe(world.facade.daten().gespeicherteListen(false));
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_EQ(probe.values.back().size(), 2);
    EXPECT_FALSE(empfangen->empfangen);
    EXPECT_FALSE(empfangen->kopieGrund) << "clearing drops the identity";
}

TEST_P(LightStoreTest, a_refused_store_keeps_list_header_and_identity)
{
    // Another tenant's list: reading it before the update is refused.
    seed(kLightLists, QStringLiteral("fremd"),
         {{QStringLiteral("userId"), "u9"}, {QStringLiteral("tenantId"), "t9"}, {QStringLiteral("type"), "light"}});
    auto state = bereit();
    LightAntworten antworten(*state);
    state->listenId = QStringLiteral("fremd");
    state->bremsstellung = QStringLiteral("P");
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_TRUE(antworten.letzte().startsWith(QStringLiteral("Fehler beim Speichern: "))) << antworten.letzte().toStdString();
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::fehler);
    EXPECT_EQ(state->wagonList.size(), 1);
    EXPECT_EQ(state->text(LightText::Zugnummer), QStringLiteral("47118"));
    EXPECT_EQ(state->listenId, QStringLiteral("fremd"));
    EXPECT_EQ(state->bremsstellung, QStringLiteral("P"));
    EXPECT_FALSE(state->isBusy);
    EXPECT_FALSE(fieldsOf(kLightLists, QStringLiteral("fremd")).contains(u"header"));
}

TEST_P(LightStoreTest, the_pre_checks_stop_with_their_messages)
{
    auto state = bereit();
    LightAntworten antworten(*state);
    state->setText(LightText::Zugnummer, QStringLiteral("   "));
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Bitte eine Zugnummer eingeben."));
    EXPECT_EQ(antworten.meldungen.back().rolle, LightRolle::ohne);
    state->setText(LightText::Zugnummer, QStringLiteral("1"));
    state->setWagen({});
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(antworten.letzte(), QString::fromUtf8("Bitte mindestens einen Wagen hinzufügen."));
    state->setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}")});
    world.facade.sessions.set(std::nullopt);
    runTask(state->saveWagenlisteLightToFirebase());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Benutzer nicht angemeldet. Speichern nicht möglich."));
    EXPECT_FALSE(state->isBusy);
    EXPECT_EQ(state->wagonList.size(), 1);
}

TEST_P(LightStoreTest, resetting_asks_and_empties_everything_but_the_view)
{
    auto state = bereit();
    LightAntworten antworten(*state);
    state->listenId = QStringLiteral("L1");
    state->bremsstellung = QStringLiteral("G");
    state->tabellenAnsicht = true;
    antworten.antwort = false;
    runTask(state->confirmAndClearAll());
    ASSERT_EQ(antworten.fragen.size(), 1);
    EXPECT_EQ(antworten.fragen.front(),
              QString::fromUtf8("Alles löschen?|Möchten Sie wirklich die gesamte Liste und alle Formulardaten "
                                "unwiderruflich löschen?|Alles löschen|rot"));
    EXPECT_EQ(state->wagonList.size(), 1);

    antworten.antwort = true;
    runTask(state->confirmAndClearAll());
    EXPECT_EQ(antworten.letzte(), QStringLiteral("Liste und Eingaben wurden zurückgesetzt."));
    EXPECT_TRUE(state->wagonList.isEmpty());
    EXPECT_TRUE(state->cache.isEmpty());
    EXPECT_FALSE(state->listenId);
    EXPECT_FALSE(state->bremsstellung);
    EXPECT_TRUE(state->text(LightText::Versand).isEmpty());
    EXPECT_EQ(state->text(LightText::Datum), QStringLiteral("10.03.2026"));
    EXPECT_TRUE(state->tabellenAnsicht) << "the view stays";
    EXPECT_TRUE(state->entwurfTimer()->isActive()) << "the emptied editor becomes the draft";
}

TEST_P(LightStoreTest, a_stored_list_is_loaded_by_id_without_a_draft)
{
    seed(kLightLists, QStringLiteral("L1"),
         {{QStringLiteral("userId"), "u1"},
          {QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("type"), "light"},
          {QStringLiteral("header"), VeylMap{{QStringLiteral("zugnummer"), "33333"}, {QStringLiteral("von"), "Mannheim Rbf"},
                                             {QStringLiteral("kurzAbgangsbetriebsstelle"), "RM"},
                                             {QStringLiteral("bremsstellung"), "G"}}},
          {QStringLiteral("wagons"),
           VeylList{VeylValue(jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Gattung': 'Sgns'}"))}}});
    auto state = world.neu(QStringLiteral("L1"));
    LightAntworten antworten(*state);
    runTask(state->ladeListe(QStringLiteral("L1")));
    EXPECT_FALSE(state->isBusy);
    EXPECT_EQ(state->text(LightText::Zugnummer), QStringLiteral("33333"));
    ASSERT_TRUE(state->versandBhf);
    EXPECT_EQ(state->versandBhf->value(u"B").toText(), QStringLiteral("RM"));
    EXPECT_EQ(state->bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(state->listenId, QStringLiteral("L1")) << "an own light list keeps its id";
    ASSERT_EQ(state->wagonList.size(), 1);
    EXPECT_FALSE(state->entwurfTimer()->isActive());
    EXPECT_FALSE(world.entwurf());

    auto weg = world.neu(QStringLiteral("geloescht"));
    LightAntworten zweite(*weg);
    runTask(weg->ladeListe(QStringLiteral("geloescht")));
    EXPECT_EQ(zweite.letzte(), QStringLiteral("Die Wagenliste wurde nicht gefunden."));
    EXPECT_EQ(zweite.meldungen.back().rolle, LightRolle::warnung);
    EXPECT_TRUE(weg->wagonList.isEmpty());
    weg->schliessen();
    EXPECT_FALSE(world.entwurf()) << "the empty editor writes no draft";
}

INSTANTIATE_TEST_SUITE_P(Stores, LightStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
