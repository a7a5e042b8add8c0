#include "features/wagons/wagon_database_view_model.h"
#include "features/wagons/wagon_edit_view_model.h"
#include "features/wagons/wagon_requirements.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "wagons/wagon_codec.h"
#include "wagons/wagon_repository.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace veyl;
using namespace veyl::wagons;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

const QString kWagons = QStringLiteral("wagons");

VeylSession inspector()
{
    return sessionOf("t1", "u1", {VeylRole::kastelor});
}

// The number of the i-th wagon of a series, 11 digits.
QString numberOf(int i)
{
    return QStringLiteral("3180665%1").arg(i, 4, 10, QLatin1Char('0'));
}

rail::Wagon completeWagon(const QString& number)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(number)};
    wagon.wagonClass = QStringLiteral("Sgns");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = 20.5;
    wagon.brakeBlock = QStringLiteral("K");
    wagon.handbrake = QStringLiteral("keine");
    wagon.controlValves = 1;
    wagon.brakeData.brakedWeightEmpty = 30;
    wagon.brakeData.brakedWeightLoaded = 58;
    wagon.brakeData.changeoverWeight1 = 40;
    return wagon;
}

void seed(VeylStore& store, const VeylSessionSource& sessions, const QList<rail::Wagon>& wagons)
{
    WagonRepository repository(&store, &sessions);
    for (const rail::Wagon& wagon : wagons)
        runTask(repository.save(wagon));
}

QStringList numbersOf(const QList<rail::Wagon>& wagons)
{
    QStringList numbers;
    for (const rail::Wagon& wagon : wagons)
        numbers.append(wagon.number.withoutCheckDigit());
    return numbers;
}

// --- Wagon database -----------------------------------------------------------

class WagonDatabaseStores : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    void SetUp() override { under = GetParam().make(); }

    FixedSession sessions{inspector()};
    std::unique_ptr<veyl::testing::StoreUnderTest> under;
};

TEST_P(WagonDatabaseStores, ExactlyFiveHundredShowTheLimitAndANumberQueryReadsBeyondThem)
{
    QList<rail::Wagon> wagons;
    for (int i = 0; i < 501; ++i)
        wagons.append(completeWagon(numberOf(i)));
    seed(under->store(), sessions, wagons);
    WagonDatabaseViewModel model(&under->store(), &sessions);
    runTask(model.load());
    EXPECT_EQ(model.loadedCount(), 500);
    EXPECT_TRUE(model.atLimit());

    const QStringList loadedNumbers = numbersOf(model.rows());
    const QSet<QString> loaded(loadedNumbers.begin(), loadedNumbers.end());
    QString missing;
    for (const rail::Wagon& wagon : wagons)
        if (!loaded.contains(wagon.number.withoutCheckDigit()))
            missing = wagon.number.toString();
    ASSERT_FALSE(missing.isEmpty());
    model.setQuery(missing);
    veyl::testing::waitUntil([&] { return model.directHit().has_value(); });
    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_EQ(model.rows().front().number.toString(), missing);
}

TEST_P(WagonDatabaseStores, UnreadableDocumentsAreCountedAndTheOthersShown)
{
    QList<rail::Wagon> wagons;
    for (int i = 0; i < 498; ++i)
        wagons.append(completeWagon(numberOf(i)));
    seed(under->store(), sessions, wagons);
    under->seed(kWagons, QStringLiteral("kaputt1"), VeylMap{{QStringLiteral("Gattung"), QStringLiteral("Sgns")}});
    under->seed(kWagons, QStringLiteral("kaputt2"), VeylMap{{WagonCodec::kRawNumber, QStringLiteral("123")}});
    WagonDatabaseViewModel model(&under->store(), &sessions);
    runTask(model.load());
    EXPECT_EQ(model.loadedCount(), 498);
    EXPECT_FALSE(model.atLimit());
    EXPECT_EQ(model.unreadableIds().size(), 2);
    EXPECT_FALSE(model.loadFailed());
    // A reload counts anew.
    runTask(model.load());
    EXPECT_EQ(model.unreadableIds().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, WagonDatabaseStores, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

class WagonDatabaseRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        rail::Wagon first = completeWagon(QStringLiteral("31806652007"));
        first.keeper = QStringLiteral("DB Cargo");
        first.revision = DateTime::local(2027, 3, 1);
        rail::Wagon second = completeWagon(QStringLiteral("33804955102"));
        second.wagonClass = QStringLiteral("Eanos");
        second.keeper = QStringLiteral("db cargo");
        second.lengthOverBuffers.reset();
        second.brakeData.brakedWeightEmpty = 12;
        rail::Wagon third = completeWagon(QStringLiteral("31804721005"));
        third.brakeData = {};
        third.brakeData.automaticLoadBraking = true;
        third.revision = DateTime::local(2026, 1, 1);
        third.brakeData.brakedWeightEmpty.reset();
        seed(store, sessions, {first, second, third});
        runTask(model.load());
    }

    QStringList shown() { return numbersOf(model.rows()); }

    MemoryStore store;
    FixedSession sessions{inspector()};
    WagonDatabaseViewModel model{&store, &sessions};
};

TEST_F(WagonDatabaseRows, TwoTermsMustBothMatch)
{
    model.setQuery(QStringLiteral("31 80"));
    const QStringList found = shown();
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()),
              (QSet<QString>{QStringLiteral("31806652007"), QStringLiteral("31804721005")}));
    model.setQuery(QStringLiteral("31 Eanos"));
    EXPECT_TRUE(shown().isEmpty());
    model.setQuery(QStringLiteral("eanos"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("33804955102")});
}

TEST_F(WagonDatabaseRows, FiltersNarrowTheSearch)
{
    model.setFilter(WagonFilter::incompleteBraking);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("31804721005")});
    model.setFilter(WagonFilter::withoutLength);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("33804955102")});
    model.setQuery(QStringLiteral("31"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(WagonDatabaseRows, SortsWithEmptiesLastAndEqualKeepersInLoadOrder)
{
    const QStringList loadOrder = shown();
    model.setSort(WagonSort{QStringLiteral("keeper"), VeylSortDirection::descending});
    QStringList keepers = shown();
    EXPECT_EQ(keepers.last(), QStringLiteral("31804721005"));
    // "DB Cargo" and "db cargo" compare equal: load order stands.
    EXPECT_EQ(keepers.indexOf(QStringLiteral("31806652007")) < keepers.indexOf(QStringLiteral("33804955102")),
              loadOrder.indexOf(QStringLiteral("31806652007")) < loadOrder.indexOf(QStringLiteral("33804955102")));

    for (const auto direction : {VeylSortDirection::ascending, VeylSortDirection::descending}) {
        model.setSort(WagonSort{QStringLiteral("revision"), direction});
        EXPECT_EQ(shown().last(), QStringLiteral("33804955102"));
    }
    model.setSort(WagonSort{QStringLiteral("revision"), VeylSortDirection::ascending});
    EXPECT_EQ(shown().first(), QStringLiteral("31804721005"));

    // The braked weight columns sort by the value they show.
    model.setSort(WagonSort{QStringLiteral("brakeEmpty"), VeylSortDirection::ascending});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("33804955102"), QStringLiteral("31806652007"),
                                    QStringLiteral("31804721005")}));
}

TEST(WagonDatabaseViewModel, FailedLoadShowsNoWagon)
{
    veyl::testing::TenantTestStore store;
    FixedSession sessions(inspector());
    seed(store, sessions, {completeWagon(numberOf(1))});
    WagonDatabaseViewModel model(&store, &sessions);
    runTask(model.load());
    ASSERT_EQ(model.loadedCount(), 1);
    store.failReads = true;
    runTask(model.load());
    EXPECT_TRUE(model.loadFailed());
    EXPECT_EQ(model.loadedCount(), 0);
    FixedSession nobody(std::nullopt);
    WagonDatabaseViewModel signedOut(&store, &nobody);
    runTask(signedOut.load());
    EXPECT_TRUE(signedOut.loadFailed());
}

// --- Wagon editor ---------------------------------------------------------------

class WagonEditor : public ::testing::Test {
protected:
    std::unique_ptr<WagonEditViewModel> editor(std::optional<rail::Wagon> wagon = std::nullopt)
    {
        return std::make_unique<WagonEditViewModel>(&store, &sessions, std::move(wagon));
    }

    void fillComplete(WagonEditViewModel& model)
    {
        model.setWagonClass(QStringLiteral("Sgns"));
        model.setAxles(4);
        model.setLength(19.74);
        model.setTare(20.5);
        model.setBrakeBlock(QStringLiteral("K"));
        model.setHandbrake(QStringLiteral("keine"));
        model.setControlValves(1);
        model.setBrakedWeightEmpty(30);
        model.setBrakedWeightLoaded(58);
        model.setChangeover1(40);
    }

    std::optional<VeylDocument> stored(const QString& id) { return store.peek(kWagons, id); }

    veyl::testing::TenantTestStore store;
    FixedSession sessions{inspector()};
};

TEST_F(WagonEditor, ElevenDigitsGainTheCheckDigitAndAreSaved)
{
    auto model = editor();
    EXPECT_FALSE(model->problem());
    model->setNumber(QStringLiteral("31 80-6652 007"));
    fillComplete(*model);
    const std::optional<rail::Wagon> saved = runTask(model->save());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->number.digits(), QStringLiteral("318066520079"));
    const std::optional<VeylDocument> document = stored(QStringLiteral("31806652007"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->string(QStringLiteral("Wagennummer")), QStringLiteral("31 80 6652 007-9"));
}

struct NumberProblemCase {
    const char* name;
    const char* typed;
    std::optional<WagonEditProblem> problem;
};

const NumberProblemCase kNumberProblems[] = {
    {"blank", "  ", WagonEditProblem::numberMissing},
    {"wrongCheckDigit", "318066520073", WagonEditProblem::numberInvalid},
    {"tenDigits", "3180665200", WagonEditProblem::numberInvalid},
    {"twelveRight", "318066520079", std::nullopt},
};

class WagonEditorNumbers : public ::testing::TestWithParam<NumberProblemCase> {};

TEST_P(WagonEditorNumbers, ProblemOfTheNumber)
{
    MemoryStore store;
    FixedSession sessions(inspector());
    WagonEditViewModel model(&store, &sessions, std::nullopt);
    model.setNumber(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(model.problem(), GetParam().problem);
    EXPECT_EQ(model.draft().has_value(), !GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Cases, WagonEditorNumbers, ::testing::ValuesIn(kNumberProblems), veyl::testing::RowName());

TEST_F(WagonEditor, HandbrakeWordsForNoneNeedNoForce)
{
    auto model = editor();
    model->setNumber(QStringLiteral("31806652007"));
    fillComplete(*model);
    for (const char* none : {"keine", " OHNE ", "-", "Nein", "n"}) {
        model->setHandbrake(QString::fromUtf8(none));
        EXPECT_FALSE(model->lacks(rail::WagonRequirement::handbrakeForce));
        EXPECT_TRUE(model->isComplete()) << none;
    }
    model->setHandbrake(QStringLiteral("Spindel"));
    EXPECT_FALSE(model->isComplete());
    model->setHandbrakeForce(0);
    EXPECT_TRUE(model->isComplete());
}

TEST_F(WagonEditor, AutomaticLoadBrakingNeedsOnlyTheLoadedWeightAndKeepsHiddenWeights)
{
    auto model = editor();
    model->setNumber(QStringLiteral("31806652007"));
    fillComplete(*model);
    model->setBrakedWeightEmpty(std::nullopt);
    model->setAutomaticLoadBraking(true);
    EXPECT_TRUE(model->isComplete());
    model->setBrakedWeightLoaded(std::nullopt);
    EXPECT_EQ(model->missing(), std::vector<rail::WagonRequirement>{rail::WagonRequirement::brakedWeightLoaded});
    model->setBrakedWeightLoaded(58);
    // Three stages switch automatic off and need the full weight and both changeovers.
    model->setThreeStageLoadBraking(true);
    EXPECT_FALSE(model->entries().brakeData.automaticLoadBraking);
    EXPECT_EQ(model->missing(),
              (std::vector<rail::WagonRequirement>{rail::WagonRequirement::brakedWeightEmpty,
                                                   rail::WagonRequirement::brakedWeightFull,
                                                   rail::WagonRequirement::changeoverWeight2}));
    model->setAutomaticLoadBraking(true);
    EXPECT_FALSE(model->entries().brakeData.threeStageLoadBraking);
    // Changeover 1, entered before, is saved although hidden.
    const std::optional<rail::Wagon> saved = runTask(model->save());
    ASSERT_TRUE(saved);
    EXPECT_EQ(stored(QStringLiteral("31806652007"))->number(QStringLiteral("Umstellgewicht1")), 40);
}

TEST_F(WagonEditor, AxlesAndValvesAreRoundedHalfAway)
{
    auto model = editor();
    model->setAxles(2.5);
    model->setControlValves(1.5);
    EXPECT_EQ(model->entries().axles, 3);
    EXPECT_EQ(model->entries().controlValves, 2);
}

TEST_F(WagonEditor, ClassWithoutIndexLettersAdvisesAndStillSaves)
{
    auto model = editor();
    model->setNumber(QStringLiteral("31806652007"));
    fillComplete(*model);
    model->setWagonClass(QStringLiteral("S"));
    EXPECT_EQ(model->advisories(), std::vector<rail::WagonAdvice>{rail::WagonAdvice::wagonClassMissingIndexLetters});
    EXPECT_TRUE(runTask(model->save()));
    model->setWagonClass(QStringLiteral("Sggt"));
    EXPECT_TRUE(model->advisories().empty());
}

TEST_F(WagonEditor, IncompleteWagonIsNeverWrittenAndNamesWhatIsMissing)
{
    auto model = editor();
    model->setNumber(QStringLiteral("31806652007"));
    model->setWagonClass(QStringLiteral("Sgns"));
    EXPECT_FALSE(model->lacks(rail::WagonRequirement::axles));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(runTask(model->save()));
        EXPECT_TRUE(model->showsMissing());
        EXPECT_TRUE(model->lacks(rail::WagonRequirement::axles));
    }
    EXPECT_FALSE(stored(QStringLiteral("31806652007")));
    // A refused save without a readable number writes nothing either.
    auto unnumbered = editor();
    fillComplete(*unnumbered);
    EXPECT_FALSE(runTask(unnumbered->save()));
    EXPECT_EQ(unnumbered->problem(), WagonEditProblem::numberMissing);
}

TEST_F(WagonEditor, ClearedKeeperOfAnExistingWagonIsRemoved)
{
    rail::Wagon wagon = completeWagon(QStringLiteral("31806652007"));
    wagon.keeper = QStringLiteral("GATX");
    seed(store, sessions, {wagon});
    auto model = editor(wagon);
    EXPECT_FALSE(model->problem());
    model->setKeeper(std::nullopt);
    ASSERT_TRUE(runTask(model->save()));
    const VeylDocument document = *stored(QStringLiteral("31806652007"));
    EXPECT_FALSE(document.string(QStringLiteral("Halter")));
    EXPECT_EQ(document.string(QStringLiteral("Gattung")), QStringLiteral("Sgns"));
}

TEST_F(WagonEditor, NewWagonNeverOverwritesAStoredRecord)
{
    rail::Wagon existing = completeWagon(QStringLiteral("31806652007"));
    existing.keeper = QStringLiteral("GATX");
    existing.keeperEmail = QStringLiteral("wagen@gatx.example");
    existing.maxLoad = 68.5;
    existing.revision = DateTime::local(2028, 5, 1);
    seed(store, sessions, {existing});
    const VeylMap before = stored(QStringLiteral("31806652007"))->data();

    auto model = editor();
    model->setNumber(QStringLiteral("31 80 6652 007-9"));
    fillComplete(*model);
    model->setWagonClass(QStringLiteral("Habbins"));
    EXPECT_FALSE(runTask(model->save()));
    EXPECT_EQ(stored(QStringLiteral("31806652007"))->data(), before);
    ASSERT_TRUE(model->storedConflict());
    EXPECT_EQ(model->storedConflict()->keeper, existing.keeper);
    EXPECT_FALSE(model->saveFailed());

    // The user opens the stored record and changes that one.
    model->openStored();
    EXPECT_FALSE(model->isNew());
    EXPECT_EQ(model->entries().keeper, existing.keeper);
    model->setWagonClass(QStringLiteral("Sgnss"));
    ASSERT_TRUE(runTask(model->save()));
    const VeylDocument after = *stored(QStringLiteral("31806652007"));
    EXPECT_EQ(after.string(QStringLiteral("Gattung")), QStringLiteral("Sgnss"));
    EXPECT_EQ(after.string(QStringLiteral("Halter")), existing.keeper);
    EXPECT_EQ(after.string(QStringLiteral("Halter Email")), existing.keeperEmail);
    EXPECT_EQ(after.number(QStringLiteral("Max Ladung")), 68.5);
    EXPECT_TRUE(after.data().contains(u"Datum Revision"));
}

TEST_F(WagonEditor, FailedWriteKeepsEveryEntry)
{
    auto model = editor();
    model->setNumber(QStringLiteral("31806652007"));
    fillComplete(*model);
    store.failReads = true;
    EXPECT_FALSE(runTask(model->save()));
    EXPECT_TRUE(model->saveFailed());
    EXPECT_FALSE(model->isSaving());
    EXPECT_EQ(model->entries().tare, 20.5);
    EXPECT_FALSE(stored(QStringLiteral("31806652007")));
    store.failReads = false;
    EXPECT_TRUE(runTask(model->save()));
    EXPECT_FALSE(model->saveFailed());
}

TEST(WagonRequirementNames, MissingNamesComeInRequirementOrder)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    rail::Wagon wagon = completeWagon(QStringLiteral("31806652007"));
    EXPECT_EQ(missingRequirementNames(*texts, wagon), QString());
    wagon.brakeData = {};
    wagon.brakeData.threeStageLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 40;
    wagon.axles.reset();
    EXPECT_EQ(missingRequirementNames(*texts, wagon),
              QStringList({texts->axles(), texts->brakedWeightEmpty(), texts->brakedWeightFull(),
                           texts->changeoverWeight1(), texts->changeoverWeight2()})
                  .join(QStringLiteral(", ")));
}

} // namespace
