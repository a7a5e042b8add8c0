#include "tenant/tenant_profile_repository.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"
#include "tenant/tenant_profile_codec.h"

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

TEST(TenantProfileRepositoryTest, the_letterhead_reads_trimmed_and_none_without_a_document)
{
    testing::TenantTestStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    TenantProfileRepository profiles(&store, &sessions);
    EXPECT_FALSE(runTask(profiles.ownLetterhead()));
    store.seedTenant(QStringLiteral("t1"), {{"companyName", " Nord GmbH "}, {"companyIban", "DE02120300000000202051"}});
    const std::optional<letterhead::TenantLetterhead> letterhead = runTask(profiles.ownLetterhead());
    ASSERT_TRUE(letterhead);
    EXPECT_EQ(letterhead->companyName, QStringLiteral("Nord GmbH"));
    EXPECT_EQ(letterhead->iban, QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(letterhead->street, QString());
    EXPECT_EQ(TenantProfileCodec::read(VeylDocument(QStringLiteral("tenants"), QStringLiteral("t1"),
                                                    {{"shareDamageHistory", "true"}}))
                  .shareDamageHistory,
              false);
}

TEST(TenantProfileRepositoryTest, letterhead_writes_pass_the_stores_field_guard)
{
    testing::TenantTestStore store;
    store.seedTenant(QStringLiteral("t1"), {{"name", "Nord"}});
    letterhead::TenantLetterhead letterhead;
    letterhead.companyName = QStringLiteral(" Nord GmbH ");
    letterhead.iban = QStringLiteral("de02 1203 0000 0000 2020 51");
    const VeylMap map = TenantProfileCodec::writeLetterhead(letterhead);
    EXPECT_THROW(runTask(store.write(collections::tenants, QStringLiteral("t1"), map,
                                     sessionOf("t1", "u1", {VeylRole::driver}))),
                 VeylWriteDenied);
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"companyName"), VeylValue());
    runTask(store.write(collections::tenants, QStringLiteral("t1"), map, sessionOf("t1", "a1", {VeylRole::admin})));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"companyName"), VeylValue("Nord GmbH"));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"companyIban"), VeylValue("DE02120300000000202051"));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"name"), VeylValue("Nord")) << "merged, not replaced";
}

} // namespace
} // namespace veyl::tenant_profile_repository_test
