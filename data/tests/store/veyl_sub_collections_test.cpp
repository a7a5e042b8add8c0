#include "store/veyl_sub_collections.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

class SubCollectionsTest : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    std::unique_ptr<veyl::testing::StoreUnderTest> under = GetParam().make();
    VeylSession session = sessionOf("t1", "u1", {VeylRole::driver});

    SubCollectionsTest()
    {
        under->seed(QStringLiteral("vehicles"), QStringLiteral("own"), VeylMap{{"tenantId", "t1"}});
        under->seed(QStringLiteral("vehicles"), QStringLiteral("foreign"), VeylMap{{"tenantId", "t2"}});
    }
    std::optional<VeylStore::SubCollections> open(const char* id)
    {
        return runTask(VeylStore::SubCollections::open(under->store(), collections::vehicles, QString::fromUtf8(id), session));
    }
};

TEST_P(SubCollectionsTest, opens_only_below_a_document_of_the_session)
{
    EXPECT_FALSE(open("foreign"));
    EXPECT_FALSE(open("fehlt"));
    EXPECT_THROW(open("a/b"), ArgumentError);
    const std::optional<VeylStore::SubCollections> below = open("own");
    ASSERT_TRUE(below);
    EXPECT_EQ(below->parent().id(), QStringLiteral("own"));
    EXPECT_EQ(below->pathOf(QStringLiteral("handovers")), QStringLiteral("vehicles/own/handovers"));
}

TEST_P(SubCollectionsTest, reads_and_writes_below_the_parent)
{
    const VeylStore::SubCollections below = *open("own");
    const QString segment = QStringLiteral("handovers");
    const QString id = runTask(below.add(segment, VeylMap{{"n", 1}, {"at", VeylServerTime{}}}));
    EXPECT_TRUE(under->peek(QStringLiteral("vehicles/own/handovers"), id)->data().value(u"at").isTimestamp());
    EXPECT_TRUE(runTask(below.update(segment, id, VeylMap{{"n", 2}, {"x", VeylDelete{}}})));
    EXPECT_FALSE(runTask(below.update(segment, QStringLiteral("fehlt"), VeylMap{{"n", 2}})));
    runTask(below.set(segment, QStringLiteral("fest"), VeylMap{{"n", 3}}));
    EXPECT_EQ(runTask(below.get(segment, id))->data().value(u"n"), VeylValue(2));
    const QList<VeylFilter> big{{QStringLiteral("n"), VeylOp::isGreaterThan, 2}};
    EXPECT_EQ(runTask(below.fetch(segment, big)).size(), 1);
    EXPECT_THROW(runTask(below.get(segment, QStringLiteral(".."))), ArgumentError);
}

TEST_P(SubCollectionsTest, never_reaches_a_described_collection_or_a_governed_parent)
{
    const VeylStore::SubCollections below = *open("own");
    EXPECT_THROW(below.pathOf(QStringLiteral("hr_details")), StateError);
    EXPECT_THROW(below.pathOf(QStringLiteral("a/b")), ArgumentError);
    EXPECT_THROW(runTask(VeylStore::SubCollections::open(under->store(), collections::users, QStringLiteral("u1"), session)),
                 StateError);
}

INSTANTIATE_TEST_SUITE_P(Stores, SubCollectionsTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
