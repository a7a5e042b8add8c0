#include "tenant/tenant_profile_repository.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::tenant_profile_repository_test {
namespace {

using testing::runTask;
using testing::sessionOf;

TEST(TenantProfileRepositoryTest, the_switches_are_on_only_when_stored_as_true)
{
    testing::TenantTestStore store;
    store.seedTenant(QStringLiteral("t1"), {{"name", " Nord "},
                                            {"companyName", "Nord GmbH"},
                                            {"shareDamageHistory", true},
                                            {"damageHistoryInternalDeanonymize", "true"}});
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    const std::optional<letterhead::TenantProfile> profile = runTask(TenantProfileRepository(&store, &sessions).own());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->id, QStringLiteral("t1"));
    EXPECT_EQ(profile->name, QStringLiteral("Nord"));
    EXPECT_EQ(profile->issuerName(), QStringLiteral("Nord GmbH"));
    EXPECT_TRUE(profile->shareDamageHistory);
    EXPECT_FALSE(profile->damageHistoryInternalDeanonymize) << "the text \"true\" is no switch";
}

TEST(TenantProfileRepositoryTest, a_missing_tenant_gives_none_and_failures_reach_the_caller)
{
    testing::TenantTestStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    TenantProfileRepository profiles(&store, &sessions);
    EXPECT_FALSE(runTask(profiles.own()));
    store.failReads = true;
    EXPECT_THROW(runTask(profiles.own()), StateError);
    FixedSession nobody(std::nullopt);
    EXPECT_THROW(runTask(TenantProfileRepository(&store, &nobody).own()), StateError);
}

} // namespace
} // namespace veyl::tenant_profile_repository_test
