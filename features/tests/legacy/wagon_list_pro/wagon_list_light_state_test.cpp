#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::sessionOf;

const QString kLightKey = QStringLiteral("wagon_list_light_draft_v1.t1.u1");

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

} // namespace
} // namespace veyl::legacy::wagon_list_pro
