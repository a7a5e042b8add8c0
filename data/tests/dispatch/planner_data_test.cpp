#include "dispatch/planner_data.h"

#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace planner_data_test {
namespace {

class PlannerDataTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        for (const char* key : {"20260228", "20260301", "20260315", "20260331", "20260401"})
            seed(QStringLiteral("users/u1/dailyEntries"), QString::fromLatin1(key),
                 {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("date"), key}});
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    PlannerData data{&store(), &dispatcher};
};

TEST_P(PlannerDataTest, march_includes_its_last_day)
{
    const auto days = runTask(data.tage(QStringLiteral("u1"), DateTime::local(2026, 3, 1, 12), DateTime::local(2026, 3, 31)));
    QStringList keys;
    for (const auto& [key, document] : days)
        keys.append(key);
    EXPECT_EQ(keys, (QStringList{"20260301", "20260315", "20260331"}));
}

TEST_P(PlannerDataTest, acknowledges_valid_existing_days_only)
{
    EXPECT_EQ(runTask(data.quittieren(QStringLiteral("u1"), {"20260301", "2026-03-15", "20260302"}, true)), 1);
    EXPECT_TRUE(peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260301"))->data().value(u"isAcknowledged").isTrue());
    EXPECT_FALSE(peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260315"))->data().contains(u"isAcknowledged"));

    FixedSession nobody{std::nullopt};
    PlannerData signedOut(&store(), &nobody);
    EXPECT_EQ(runTask(signedOut.quittieren(QStringLiteral("u1"), {"2026-03-15"}, true)), 0);
    EXPECT_THROW(runTask(signedOut.quittieren(QStringLiteral("u1"), {"20260315"}, true)), StateError);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlannerDataTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace planner_data_test
