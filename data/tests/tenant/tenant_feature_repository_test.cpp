#include "tenant/tenant_feature_repository.h"

#include "tenant_test_store.h"

#include "collection/veyl_collection.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::TenantTestStore;

VeylSession sessionOf(QSet<VeylRole> roles, const char* tenant = "t1", const char* user = "u1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), std::move(roles));
}

VeylSession owner() { return sessionOf({VeylRole::owner}, "betreiber", "op"); }

VeylList texts(std::initializer_list<const char*> items)
{
    VeylList list;
    for (const char* item : items)
        list.emplace_back(QString::fromLatin1(item));
    return list;
}

class TenantFeatureRepositoryTest : public ::testing::Test {
protected:
    TenantTestStore store;
    TenantFeatureRepository features{store};
    TenantOwnerFeatureRepository ownerFeatures{store};
};

TEST_F(TenantFeatureRepositoryTest, load_reads_the_session_tenant_and_answers_off_on_any_failure)
{
    store.seedTenant(QStringLiteral("t1"), {{"features", VeylMap{{"ai", true}, {"chat", "ja"}}},
                                            {"ownerFeatures", VeylMap{{"logbook", true}}}});
    store.seedTenant(QStringLiteral("t2"), {{"features", VeylMap{{"chat", true}}}});

    const VeylSession driver = sessionOf({VeylRole::driver});
    EXPECT_EQ(runTask(features.load(driver)).sortedKeys(), QStringList({"ai"}));
    EXPECT_EQ(runTask(ownerFeatures.load(driver)).sortedKeys(), QStringList({"logbook"}));
    EXPECT_TRUE(runTask(features.load(sessionOf({VeylRole::driver}, "t9"))).isEmpty()) << "no document";

    store.failReads = true;
    EXPECT_TRUE(runTask(features.load(driver)).isEmpty());
    EXPECT_TRUE(runTask(ownerFeatures.load(driver)).isEmpty());
}

TEST_F(TenantFeatureRepositoryTest, operator_operations_are_refused_for_other_roles_before_any_access)
{
    store.seedTenant(QStringLiteral("t1"), {{"name", "Eins"}});
    store.seedTenant(QStringLiteral("t2"), {{"name", "Zwei"}});
    const VeylSession admin = sessionOf({VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting});

    const auto expectRefused = [&](auto task, const char* what) {
        try {
            runTask(std::move(task));
            ADD_FAILURE() << what << " was not refused";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Diese Freigaben schaltet nur der Besitzer.")) << what;
        }
    };
    expectRefused(ownerFeatures.allTenants(admin), "allTenants");
    expectRefused(ownerFeatures.setEnabled(admin, QStringLiteral("t1"), QStringLiteral("logbook"), true), "setEnabled");
    expectRefused(ownerFeatures.setDemoTenant(admin, QStringLiteral("t1"), true), "setDemoTenant");
    expectRefused(ownerFeatures.setPartnership(admin, QStringLiteral("t1"), QStringLiteral("t2"), true),
                  "setPartnership");
    EXPECT_EQ(store.reads + store.fetches + store.transactions, 0);
    EXPECT_FALSE(store.tenant(QStringLiteral("t1")).contains(u"ownerFeatures"));
}

TEST_F(TenantFeatureRepositoryTest, all_tenants_are_listed_by_name_without_regard_to_case)
{
    store.seedTenant(QStringLiteral("t-gamma"), {{"companyName", "gamma"}, {"partnerTenants", texts({"t-beta", "t-alpha"})}});
    store.seedTenant(QStringLiteral("t-alpha"), {{"name", " Alpha "}, {"ownerFeatures", VeylMap{{"logbook", true}}}});
    store.seedTenant(QStringLiteral("t-beta"), {{"companyName", "  "}, {"name", "beta"}});

    const QList<TenantOwnerFeatureRow> rows = runTask(ownerFeatures.allTenants(owner()));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, QStringLiteral("Alpha"));
    EXPECT_EQ(rows[1].name, QStringLiteral("beta"));
    EXPECT_EQ(rows[2].name, QStringLiteral("gamma"));
    EXPECT_EQ(rows[0].tenantId, QStringLiteral("t-alpha"));
    EXPECT_EQ(rows[0].features.sortedKeys(), QStringList({"logbook"}));
    EXPECT_EQ(rows[2].partners, QStringList({"t-alpha", "t-beta"}));
}

TEST_F(TenantFeatureRepositoryTest, set_enabled_accepts_only_the_known_switches)
{
    store.seedTenant(QStringLiteral("t1"), {{"name", "Eins"}});
    for (const QString& key : {QStringLiteral("demoTenant"), QStringLiteral("ai"), QStringLiteral("")}) {
        try {
            runTask(ownerFeatures.setEnabled(owner(), QStringLiteral("t1"), key, true));
            ADD_FAILURE() << key.toStdString();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("unbekannte Besitzer-Freigabe"));
            EXPECT_EQ(e.name(), QStringLiteral("key"));
            EXPECT_EQ(e.value().toString(), key);
        }
    }
    EXPECT_EQ(store.transactions, 0);
}

TEST_F(TenantFeatureRepositoryTest, switching_rewrites_the_whole_map_as_booleans)
{
    store.seedTenant(QStringLiteral("t1"),
                     {{"name", "Eins"},
                      {"features", VeylMap{{"ai", true}}},
                      {"ownerFeatures", VeylMap{{"excelNxb", "true"}, {"logbook", true}, {"screenshots", 1}}}});

    runTask(ownerFeatures.setEnabled(owner(), QStringLiteral("t1"), QStringLiteral("customerConfirmation"), true));
    VeylMap stored = store.tenant(QStringLiteral("t1"));
    EXPECT_EQ(stored.value(u"ownerFeatures"),
              VeylValue(VeylMap{{"excelNxb", false}, {"logbook", true}, {"screenshots", false},
                                {"customerConfirmation", true}}));
    EXPECT_EQ(stored.value(u"features"), VeylValue(VeylMap{{"ai", true}})) << "the tenant's own switches stay";

    runTask(ownerFeatures.setEnabled(owner(), QStringLiteral("t1"), QStringLiteral("logbook"), false));
    EXPECT_EQ(runTask(ownerFeatures.load(sessionOf({VeylRole::user}))).sortedKeys(),
              QStringList({"customerConfirmation"}));
}

TEST_F(TenantFeatureRepositoryTest, demo_mark_is_written_inside_the_operator_switches)
{
    store.seedTenant(QStringLiteral("t1"), {{"ownerFeatures", VeylList{}}});
    runTask(ownerFeatures.setDemoTenant(owner(), QStringLiteral("t1"), true));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"ownerFeatures"), VeylValue(VeylMap{{"demoTenant", true}}));
    EXPECT_TRUE(runTask(ownerFeatures.load(sessionOf({VeylRole::user}))).isEnabled(TenantOwnerFeatures::kDemoTenant));
}

TEST_F(TenantFeatureRepositoryTest, switching_a_missing_tenant_fails_without_writing)
{
    for (int demo = 0; demo < 2; ++demo) {
        try {
            if (demo)
                runTask(ownerFeatures.setDemoTenant(owner(), QStringLiteral("t9"), true));
            else
                runTask(ownerFeatures.setEnabled(owner(), QStringLiteral("t9"), QStringLiteral("logbook"), true));
            ADD_FAILURE() << "missing tenant accepted";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Mandant t9 gibt es nicht."));
        }
    }
    EXPECT_FALSE(store.peek(TenantTestStore::tenantsPath(), QStringLiteral("t9")).has_value());
}

TEST_F(TenantFeatureRepositoryTest, partner_link_is_refused_for_one_tenant_before_any_read)
{
    try {
        runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t1"), QStringLiteral("t1"), true));
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ein Mandant ist nicht sein eigener Partner."));
    }
    EXPECT_EQ(store.reads + store.transactions, 0);
}

TEST_F(TenantFeatureRepositoryTest, partner_link_names_the_first_missing_tenant)
{
    store.seedTenant(QStringLiteral("t1"), {{"name", "Eins"}});
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* message;
    };
    const Case cases[] = {
        {"first_missing", "t8", "t9", "Mandant t8 gibt es nicht."},
        {"second_missing", "t1", "t9", "Mandant t9 gibt es nicht."},
        {"first_missing_second_present", "t8", "t1", "Mandant t8 gibt es nicht."},
    };
    for (const auto& c : cases) {
        try {
            runTask(ownerFeatures.setPartnership(owner(), QString::fromLatin1(c.a), QString::fromLatin1(c.b), true));
            ADD_FAILURE() << c.name;
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message)) << c.name;
        }
    }
    EXPECT_EQ(store.tenant(QStringLiteral("t1")), (VeylMap{{"name", "Eins"}}));
}

TEST_F(TenantFeatureRepositoryTest, partner_link_writes_each_side_only_when_it_changes)
{
    store.seedTenant(QStringLiteral("t-b"), {{"partnerTenants", texts({"t-z", "t-c"})}});
    store.seedTenant(QStringLiteral("t-a"), {{"partnerTenants", VeylList{VeylValue("t-b"), VeylValue(nullptr)}}});
    store.seedTenant(QStringLiteral("t-c"), {{"name", "C"}});

    // a already lists b: only b's side is written, sorted.
    runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-a"), QStringLiteral("t-b"), true));
    EXPECT_EQ(store.sets, 1);
    EXPECT_EQ(store.tenant(QStringLiteral("t-b")).value(u"partnerTenants"), VeylValue(texts({"t-a", "t-c", "t-z"})));
    EXPECT_EQ(store.tenant(QStringLiteral("t-a")).value(u"partnerTenants"),
              VeylValue(VeylList{VeylValue("t-b"), VeylValue(nullptr)}))
        << "an unchanged side keeps its stored form";

    // Already linked on both sides: nothing is written.
    runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-b"), QStringLiteral("t-a"), true));
    EXPECT_EQ(store.sets, 1);

    // Unlinking removes the id from both lists.
    runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-a"), QStringLiteral("t-b"), false));
    EXPECT_EQ(store.sets, 3);
    EXPECT_EQ(store.tenant(QStringLiteral("t-a")).value(u"partnerTenants"), VeylValue(VeylList{}));
    EXPECT_EQ(store.tenant(QStringLiteral("t-b")).value(u"partnerTenants"), VeylValue(texts({"t-c", "t-z"})));

    // Unlinking tenants that are not linked writes nothing.
    runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-a"), QStringLiteral("t-c"), false));
    EXPECT_EQ(store.sets, 3);
}

TEST_F(TenantFeatureRepositoryTest, partner_link_is_written_on_both_sides_or_not_at_all)
{
    store.seedTenant(QStringLiteral("t-a"), {{"name", "A"}});
    store.seedTenant(QStringLiteral("t-b"), {{"name", "B"}});
    // The second side's write fails: the first side must not stay behind.
    store.failSetNumber = 2;
    EXPECT_THROW(runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-a"), QStringLiteral("t-b"), true)),
                 StateError);
    EXPECT_FALSE(store.tenant(QStringLiteral("t-a")).contains(u"partnerTenants"));
    EXPECT_FALSE(store.tenant(QStringLiteral("t-b")).contains(u"partnerTenants"));

    store.failSetNumber = 0;
    runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t-a"), QStringLiteral("t-b"), true));
    EXPECT_EQ(store.tenant(QStringLiteral("t-a")).value(u"partnerTenants"), VeylValue(texts({"t-b"})));
    EXPECT_EQ(store.tenant(QStringLiteral("t-b")).value(u"partnerTenants"), VeylValue(texts({"t-a"})));
}

TEST_F(TenantFeatureRepositoryTest, tenant_ids_that_are_no_path_segment_are_refused)
{
    store.seedTenant(QStringLiteral("t1"), {{"name", "Eins"}});
    for (const char* id : {"t1/sub", "..", ""}) {
        EXPECT_THROW(runTask(ownerFeatures.setPartnership(owner(), QStringLiteral("t1"), QString::fromLatin1(id), true)),
                     ArgumentError)
            << id;
        EXPECT_THROW(runTask(ownerFeatures.setDemoTenant(owner(), QString::fromLatin1(id), true)), ArgumentError) << id;
    }
    EXPECT_EQ(store.transactions, 0);
}

} // namespace
} // namespace veyl
