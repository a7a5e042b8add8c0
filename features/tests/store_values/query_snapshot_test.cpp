#include "legacy/store_values/query_snapshot.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::legacy {
namespace {

TEST(QuerySnapshotTest, keeps_store_order_ids_and_data)
{
    const std::vector<VeylDocument> documents = {
        VeylDocument(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20240502"),
                     VeylMap{{"dayStatus", "frei"}, {"dispoRevision", 2}}),
        VeylDocument(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20240501"), VeylMap{}),
    };
    const QuerySnapshot<> result = QuerySnapshot<>::aus(documents);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result.docs()[0].id(), QStringLiteral("20240502"));
    EXPECT_EQ(result.docs()[0].data(), documents[0].data());
    EXPECT_EQ(result.docs()[0].data().keys(), documents[0].data().keys());
    EXPECT_EQ(result.docs()[1].id(), QStringLiteral("20240501"));
    EXPECT_TRUE(result.docs()[1].data().isEmpty());
    EXPECT_TRUE(QuerySnapshot<>::aus({}).isEmpty());
}

TEST(QuerySnapshotTest, snapshot_without_data_fails_on_reading_it)
{
    const QueryDocumentSnapshot<> none(QStringLiteral("x"), std::nullopt);
    EXPECT_THROW(none.data(), StateError);
    const auto one = QueryDocumentSnapshot<>::aus(
        VeylDocument(QStringLiteral("c"), QStringLiteral("d"), VeylMap{{"a", 1}}));
    EXPECT_EQ(one.data().value(u"a"), VeylValue(1));
}

} // namespace
} // namespace veyl::legacy
