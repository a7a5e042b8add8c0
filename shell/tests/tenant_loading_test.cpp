#include "app/tenant_loading.h"

#include "store/memory_store.h"
#include "tenant/tenant_feature_repository.h"

#include "errors/errors.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <vector>

namespace veyl {
namespace {

using testing::runTask;

// The in-memory store whose reads of held tenants wait until released, and
// which can fail every read.
class HeldStore : public MemoryStore {
public:
    QSet<QString> held;
    bool failReads = false;
    std::vector<std::coroutine_handle<>> waiting;

    void release()
    {
        held.clear();
        for (std::coroutine_handle<> h : std::exchange(waiting, {}))
            h.resume();
    }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        if (failReads)
            throw StateError(QStringLiteral("offline"));
        if (held.contains(id)) {
            struct Wait {
                HeldStore* store;
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<> h) { store->waiting.push_back(h); }
                void await_resume() const noexcept {}
            };
            co_await Wait{this};
        }
        co_return co_await MemoryStore::rawGet(path, id);
    }
};

VeylSession sessionOf(const char* tenant, const char* user = "u1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), {VeylRole::driver});
}

VeylDestination destination(const char* id, std::optional<QString> tenant = std::nullopt,
                            std::optional<QString> owner = std::nullopt)
{
    VeylDestination d;
    d.id = QString::fromLatin1(id);
    d.folder = QStringLiteral("misc");
    d.tenantFeature = std::move(tenant);
    d.ownerFeature = std::move(owner);
    return d;
}

VeylAppSpec sampleSpec()
{
    VeylAppSpec spec;
    spec.destinations = {destination("home"), destination("chat", QStringLiteral("chat")),
                         destination("logbook", std::nullopt, QStringLiteral("logbook")),
                         destination("hr", QStringLiteral("myHrRecord"))};
    return spec;
}

QStringList idsOf(const VeylAppSpec& spec)
{
    QStringList ids;
    for (const auto& d : spec.destinations)
        ids.append(d.id);
    return ids;
}

class TenantLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.seedAll(QStringLiteral("tenants"),
                      {{QStringLiteral("t1"),
                        {{"features", VeylMap{{"chat", true}, {"myHrRecord", "ja"}}},
                         {"ownerFeatures", VeylMap{{"logbook", true}}}}},
                       {QStringLiteral("t2"), {{"features", VeylMap{{"myHrRecord", true}}}}}});
    }

    HeldStore store;
    TenantFeatureRepository features{store};
    TenantOwnerFeatureRepository ownerFeatures{store};
};

TEST_F(TenantLoadingTest, the_gate_narrows_the_application_to_both_switch_sets)
{
    VeylTenantSwitchLoader loader(features, &ownerFeatures);
    const TenantId t1(QStringLiteral("t1"));
    EXPECT_EQ(idsOf(loader.narrowed(sampleSpec(), t1)), QStringList({"home"})) << "nothing before the load";

    VeylTenantLoader gateLoader = loader.loader();
    runTask(gateLoader(sessionOf("t1")));
    EXPECT_EQ(idsOf(loader.narrowed(sampleSpec(), t1)), QStringList({"home", "chat", "logbook"}));
    EXPECT_TRUE(loader.switchesFor(TenantId(QStringLiteral("t2"))).tenant.isEmpty()) << "another tenant's switches";
}

TEST_F(TenantLoadingTest, without_the_operator_repository_the_operator_switches_are_empty)
{
    VeylTenantSwitchLoader loader(features);
    runTask(loader.load(sessionOf("t1")));
    const VeylTenantSwitches switches = loader.switchesFor(TenantId(QStringLiteral("t1")));
    EXPECT_EQ(switches.tenant.sortedKeys(), QStringList({"chat"}));
    EXPECT_TRUE(switches.owner.isEmpty());
    EXPECT_EQ(idsOf(switches.narrow(sampleSpec())), QStringList({"home", "chat"}));
}

TEST_F(TenantLoadingTest, a_failing_load_hides_everything_behind_a_switch)
{
    store.failReads = true;
    VeylTenantSwitchLoader loader(features, &ownerFeatures);
    runTask(loader.load(sessionOf("t1")));
    EXPECT_EQ(idsOf(loader.narrowed(sampleSpec(), TenantId(QStringLiteral("t1")))), QStringList({"home"}));
}

TEST_F(TenantLoadingTest, both_sets_load_at_the_same_time)
{
    store.held.insert(QStringLiteral("t1"));
    QCoro::Task<VeylTenantSwitches> load = loadTenantSwitches(&features, &ownerFeatures, sessionOf("t1"));
    EXPECT_EQ(store.waiting.size(), 2u) << "both reads started before either finished";
    store.release();
    const VeylTenantSwitches switches = runTask(std::move(load));
    EXPECT_EQ(switches.tenant.sortedKeys(), QStringList({"chat"}));
    EXPECT_EQ(switches.owner.sortedKeys(), QStringList({"logbook"}));
}

TEST_F(TenantLoadingTest, a_load_that_finishes_after_a_newer_one_is_dropped)
{
    VeylTenantSwitchLoader loader(features, &ownerFeatures);
    store.held.insert(QStringLiteral("t1"));
    QCoro::Task<void> older = loader.load(sessionOf("t1"));
    runTask(loader.load(sessionOf("t2")));
    store.release();
    runTask(std::move(older));

    EXPECT_EQ(loader.switchesFor(TenantId(QStringLiteral("t2"))).tenant.sortedKeys(), QStringList({"myHrRecord"}));
    EXPECT_TRUE(loader.switchesFor(TenantId(QStringLiteral("t1"))).tenant.isEmpty());
}

TEST_F(TenantLoadingTest, the_home_key_follows_the_switches)
{
    VeylTenantSwitchLoader loader(features, &ownerFeatures);
    runTask(loader.load(sessionOf("t1")));
    const VeylTenantSwitches first = loader.switchesFor(TenantId(QStringLiteral("t1")));
    runTask(loader.load(sessionOf("t1", "u2")));
    EXPECT_EQ(loader.switchesFor(TenantId(QStringLiteral("t1"))).key(), first.key()) << "same switches, same key";

    store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("t1"), {{"features", VeylMap{{"chat", true}}}}}});
    runTask(loader.load(sessionOf("t1")));
    const VeylTenantSwitches second = loader.switchesFor(TenantId(QStringLiteral("t1")));
    EXPECT_FALSE(second == first);
    EXPECT_NE(second.key(), first.key());
}

} // namespace
} // namespace veyl
