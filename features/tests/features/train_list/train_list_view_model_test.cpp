#include "features/train_list/train_list_view_model.h"

#include "../../legacy/compat/held_store.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "train_lists/train_list_codec.h"
#include "wagons/wagon_repository.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace veyl;
using namespace veyl::train_list;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

// Three wagons of the shared database; the first lacks its brake data.
const char* const kNumberA = "31 80 6652 007";  // 11 digits
const char* const kNumberB = "33 80 4955 102";
const char* const kNumberC = "37 80 4721 005";

rail::Wagon wagonOf(const char* number, double tare)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(QString::fromUtf8(number))};
    wagon.wagonClass = QStringLiteral("Sggrss");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 20.5;
    wagon.tare = tare;
    wagon.controlValves = 1;
    wagon.brakeData.brakedWeightEmpty = 30;
    wagon.brakeData.brakedWeightLoaded = 58;
    wagon.brakeData.changeoverWeight1 = 40;
    return wagon;
}

VeylSession driver()
{
    return sessionOf("t1", "u1", {VeylRole::driver});
}

void seedWagons(VeylStore& store, const VeylSessionSource& sessions)
{
    WagonRepository wagons(&store, &sessions);
    for (const rail::Wagon& wagon : {wagonOf(kNumberA, 20), wagonOf(kNumberB, 22), wagonOf(kNumberC, 24)})
        runTask(wagons.save(wagon));
}

// One suite over the embedded database store and the memory store.
class TrainListViewModelStores : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    void SetUp() override
    {
        under = GetParam().make();
        seedWagons(under->store(), sessions);
        model = std::make_unique<TrainListViewModel>(&under->store(), &sessions, openedAt);
    }

    std::optional<VeylDocument> storedList(const QString& id)
    {
        return under->peek(collections::unifiedWagonLists.pathFor(driver()), id);
    }

    DateTime openedAt = DateTime::local(2025, 6, 2, 7, 30);
    FixedSession sessions{driver()};
    std::unique_ptr<veyl::testing::StoreUnderTest> under;
    std::unique_ptr<TrainListViewModel> model;
};

struct NumberCase {
    const char* name;
    const char* typed;
    std::optional<TrainAddProblem> problem;
};

const NumberCase kNumberCases[] = {
    {"elevenDigitsCompleted", "31806652007", std::nullopt},
    {"twelveDigitsRightCheckDigit", "318066520079", std::nullopt},
    {"blanksAndDashesIgnored", "31 80-6652 007-9", std::nullopt},
    {"twelveDigitsWrongCheckDigit", "318066520073", TrainAddProblem::invalidNumber},
    {"tenDigits", "3180665200", TrainAddProblem::invalidNumber},
    {"thirteenDigits", "3180665200791", TrainAddProblem::invalidNumber},
    {"validButNotStored", "21 80 2450 123", TrainAddProblem::unknownWagon},
};

class TrainListAddNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TrainListAddNumbers, AddsOrNamesTheProblem)
{
    const NumberCase& c = GetParam();
    MemoryStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    const bool added = runTask(model.addByNumber(QString::fromUtf8(c.typed)));
    EXPECT_EQ(added, !c.problem);
    EXPECT_EQ(model.addProblem(), c.problem);
    EXPECT_EQ(model.count(), c.problem ? 0 : 1);
    EXPECT_EQ(model.isDirty(), !c.problem);
    EXPECT_FALSE(model.isAdding());
    if (!c.problem) {
        const rail::TrainPosition position = model.positions().front();
        EXPECT_EQ(position.wagon.number.digits(), QStringLiteral("318066520079"));
        EXPECT_EQ(position.loadTonnes, 0);
        EXPECT_FALSE(position.isBrakeCutOff);
        EXPECT_FALSE(position.brakePosition);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrainListAddNumbers, ::testing::ValuesIn(kNumberCases), veyl::testing::RowName());

TEST(TrainListViewModel, DuplicateIsRefusedWithoutAStoreRead)
{
    veyl::testing::TenantTestStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    ASSERT_TRUE(runTask(model.addByNumber(QString::fromUtf8(kNumberA))));
    const int reads = store.reads;
    EXPECT_FALSE(runTask(model.addByNumber(QStringLiteral("318066520079"))));
    EXPECT_EQ(model.addProblem(), TrainAddProblem::alreadyInTrain);
    EXPECT_EQ(store.reads, reads);
    // After removing it the wagon can run again.
    model.removeAt(0);
    EXPECT_TRUE(runTask(model.addByNumber(QString::fromUtf8(kNumberA))));
    EXPECT_FALSE(model.addProblem());
}

TEST(TrainListViewModel, FailedLookUpIsItsOwnProblem)
{
    veyl::testing::TenantTestStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    store.failReads = true;
    EXPECT_FALSE(runTask(model.addByNumber(QString::fromUtf8(kNumberA))));
    EXPECT_EQ(model.addProblem(), TrainAddProblem::lookupFailed);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.isDirty());

    // Nobody signed in: the same problem, never "unknown wagon".
    FixedSession nobody(std::nullopt);
    TrainListViewModel signedOut(&store, &nobody);
    store.failReads = false;
    EXPECT_FALSE(runTask(signedOut.addByNumber(QString::fromUtf8(kNumberA))));
    EXPECT_EQ(signedOut.addProblem(), TrainAddProblem::lookupFailed);
}

TEST(TrainListViewModel, DoubleEnterDuringTheLookUpAddsTheWagonOnce)
{
    veyl::testing::HeldStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    store.heldId = QStringLiteral("31806652007");
    QCoro::Task<bool> first = model.addByNumber(QString::fromUtf8(kNumberA));
    QCoro::Task<bool> second = model.addByNumber(QString::fromUtf8(kNumberA));
    EXPECT_TRUE(model.isAdding());
    store.gate.start(0);
    const bool firstAdded = runTask(std::move(first));
    const bool secondAdded = runTask(std::move(second));
    EXPECT_NE(firstAdded, secondAdded);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.addProblem(), TrainAddProblem::alreadyInTrain);
}

TEST_P(TrainListViewModelStores, FirstSaveStoresOpenedAtAndKindProAndKeepsIt)
{
    ASSERT_TRUE(runTask(model->addByNumber(QString::fromUtf8(kNumberA))));
    ASSERT_TRUE(runTask(model->save()));
    ASSERT_TRUE(model->savedId());
    EXPECT_FALSE(model->isDirty());
    const QString id = *model->savedId();
    const rail::TrainList stored = trainListCodec().read(*storedList(id));
    EXPECT_EQ(stored.createdAt->millisecondsSinceEpoch(), openedAt.millisecondsSinceEpoch());
    EXPECT_EQ(storedList(id)->string(QStringLiteral("type")), QStringLiteral("pro"));

    ASSERT_TRUE(runTask(model->addByNumber(QString::fromUtf8(kNumberB))));
    ASSERT_TRUE(runTask(model->save()));
    EXPECT_EQ(*model->savedId(), id);
    const rail::TrainList again = trainListCodec().read(*storedList(id));
    EXPECT_EQ(again.createdAt->millisecondsSinceEpoch(), openedAt.millisecondsSinceEpoch());
    EXPECT_EQ(again.length(), 2);
}

TEST_P(TrainListViewModelStores, EmptyListIsNotSaved)
{
    EXPECT_FALSE(runTask(model->save()));
    EXPECT_EQ(model->listProblem(), TrainListProblem::emptyTrain);
    EXPECT_TRUE(runTask(model->saved()).isEmpty());
}

TEST_P(TrainListViewModelStores, LightListOpenedIsSavedUnderItsIdAsPro)
{
    rail::TrainList light;
    light.id = QStringLiteral("leicht-1");
    light.kind = rail::TrainListKind::light;
    light.createdAt = DateTime::local(2025, 1, 1);
    rail::TrainPosition position{wagonOf(kNumberC, 24)};
    position.otherRid = QStringLiteral("UN 1203");
    position.damageCodes = QStringLiteral("6.1");
    position.departureCode = QStringLiteral("LL");
    light.positions.push_back(position);
    light.header.trainNumber = QStringLiteral("47110");
    light.header.remarks = QStringLiteral("alt");
    light.header.requiredBrakePercentage = 65;
    light.locomotive.brakedP = 100;
    light.locomotive.tare = 84;
    const TrainListRepository lists(&under->store(), &sessions);
    // Stored as the wagon list editor would, with a field the train list does not hold.
    VeylMap map = trainListCodec().write(light);
    map.insert(QStringLiteral("sharedWith"), QStringLiteral("team"));
    runTask(under->store().write(collections::unifiedWagonLists, light.id, map, driver()));

    const QList<rail::TrainList> saved = runTask(model->saved());
    ASSERT_EQ(saved.size(), 1);
    model->open(saved.front());
    EXPECT_FALSE(model->isDirty());
    model->setLoad(0, 12.5);
    EXPECT_TRUE(model->isDirty());
    const rail::TrainPosition changed = model->positions().front();
    EXPECT_EQ(changed.otherRid, position.otherRid);
    EXPECT_EQ(changed.damageCodes, position.damageCodes);
    EXPECT_EQ(changed.departureCode, position.departureCode);

    // Cleared values leave the stored document.
    rail::TrainListHeader header = model->header();
    header.remarks.reset();
    model->setHeader(header);
    model->setRequiredPercentage(std::nullopt);
    rail::Locomotive locomotive = model->locomotive();
    locomotive.tare.reset();
    model->setLocomotive(locomotive);
    ASSERT_TRUE(runTask(model->save()));
    EXPECT_EQ(*model->savedId(), light.id);
    const VeylDocument document = *storedList(light.id);
    EXPECT_EQ(document.string(QStringLiteral("type")), QStringLiteral("pro"));
    EXPECT_EQ(document.string(QStringLiteral("sharedWith")), QStringLiteral("team"));
    const VeylMap storedHeader = *document.map(QStringLiteral("header"));
    EXPECT_FALSE(storedHeader.contains(u"bemerkung"));
    EXPECT_FALSE(storedHeader.contains(u"mindestbremshundertstel"));
    EXPECT_EQ(storedHeader.value(u"zugnummer").toText(), QStringLiteral("47110"));
    const rail::TrainList reread = trainListCodec().read(document);
    EXPECT_FALSE(reread.header.remarks);
    EXPECT_FALSE(reread.header.requiredBrakePercentage);
    EXPECT_FALSE(reread.locomotive.tare);
    EXPECT_EQ(reread.locomotive.brakedP, 100);
    EXPECT_EQ(reread.positions.front().loadTonnes, 12.5);

    // An emptied locomotive is removed altogether.
    model->setLocomotive({});
    ASSERT_TRUE(runTask(model->save()));
    EXPECT_FALSE(storedList(light.id)->map(QStringLiteral("lok")));
}

TEST_P(TrainListViewModelStores, ListingGivesAtMostFiftyNewestFirst)
{
    for (int i = 0; i < 53; ++i) {
        rail::TrainList list;
        list.id = QStringLiteral("l%1").arg(i, 2, 10, QLatin1Char('0'));
        list.createdAt = DateTime::fromMillisecondsSinceEpoch(DateTime::local(2025, 1, 1).millisecondsSinceEpoch() + qint64(i) * 86400000);
        list.header.trainNumber = QString::number(i);
        VeylMap map = trainListCodec().write(list);
        runTask(under->store().write(collections::unifiedWagonLists, list.id, map, driver()));
    }
    const QList<rail::TrainList> saved = runTask(model->saved());
    ASSERT_EQ(saved.size(), 50);
    EXPECT_EQ(saved.front().id, QStringLiteral("l52"));
    EXPECT_EQ(saved.back().id, QStringLiteral("l03"));
}

TEST_P(TrainListViewModelStores, DeletingTheOpenListMakesItNewAndDirty)
{
    ASSERT_TRUE(runTask(model->addByNumber(QString::fromUtf8(kNumberA))));
    ASSERT_TRUE(runTask(model->save()));
    const QString id = *model->savedId();
    EXPECT_TRUE(runTask(model->deleteSaved(id)));
    EXPECT_FALSE(model->savedId());
    EXPECT_FALSE(model->createdAt());
    EXPECT_TRUE(model->isDirty());
    EXPECT_EQ(model->count(), 1);
    EXPECT_FALSE(storedList(id));
    ASSERT_TRUE(runTask(model->save()));
    EXPECT_NE(*model->savedId(), id);
}

INSTANTIATE_TEST_SUITE_P(Stores, TrainListViewModelStores, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(TrainListViewModel, SameValuesDoNotMakeTheListDirty)
{
    MemoryStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    rail::TrainList list;
    list.id = QStringLiteral("x");
    rail::TrainPosition position{wagonOf(kNumberA, 20)};
    position.loadTonnes = 5;
    list.positions.push_back(position);
    list.locomotive.brakedG = 80;
    list.header.trainNumber = QStringLiteral("1");
    model.open(list);
    QSignalSpy spy(&model, &TrainListViewModel::changed);
    model.setLoad(0, 5);
    model.setBrakeCutOff(0, false);
    model.setHeader(list.header);
    model.setLocomotive(list.locomotive);
    model.setTimetable(rail::TimetableBrakePosition::p);
    model.removeAt(-1);
    model.removeAt(1);
    model.setLoad(3, 9);
    model.clearProblem();
    EXPECT_FALSE(model.isDirty());
    EXPECT_EQ(spy.count(), 0);
    model.setLoad(0, std::nullopt);
    EXPECT_EQ(model.positions().front().loadTonnes, 0);
    EXPECT_TRUE(model.isDirty());
}

TEST(TrainListViewModel, FailedSaveKeepsStateAndId)
{
    MemoryStore store;
    veyl::testing::SwitchableSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    ASSERT_TRUE(runTask(model.addByNumber(QString::fromUtf8(kNumberA))));
    sessions.set(std::nullopt);
    EXPECT_FALSE(runTask(model.save()));
    EXPECT_EQ(model.listProblem(), TrainListProblem::saveFailed);
    EXPECT_TRUE(model.isDirty());
    EXPECT_FALSE(model.savedId());
    EXPECT_FALSE(model.isSaving());
    EXPECT_EQ(model.count(), 1);
    // Listing and deleting fail alike and say so.
    EXPECT_TRUE(runTask(model.saved()).isEmpty());
    EXPECT_EQ(model.listProblem(), TrainListProblem::loadFailed);
    EXPECT_FALSE(runTask(model.deleteSaved(QStringLiteral("x"))));
    EXPECT_EQ(model.listProblem(), TrainListProblem::saveFailed);
    sessions.set(driver());
    EXPECT_TRUE(runTask(model.save()));
    EXPECT_FALSE(model.listProblem());
}

TEST(TrainListViewModel, StartNewAndOpenResetTheState)
{
    MemoryStore store;
    FixedSession sessions(driver());
    seedWagons(store, sessions);
    TrainListViewModel model(&store, &sessions);
    ASSERT_TRUE(runTask(model.addByNumber(QString::fromUtf8(kNumberA))));
    model.setTimetable(rail::TimetableBrakePosition::g);
    runTask(model.addByNumber(QStringLiteral("123")));
    model.startNew();
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.isDirty());
    EXPECT_FALSE(model.addProblem());
    EXPECT_EQ(model.timetable(), rail::TimetableBrakePosition::p);
    EXPECT_FALSE(model.header().requiredBrakePercentage);
}

} // namespace
