#include "firebase_demo_data.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

DemoDataFailure demoFailureOf(const char* code, const char* message, VeylValue details = {})
{
    FirebaseDemoDataService service([&](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(QString::fromLatin1(code), QString::fromLatin1(message), details);
    });
    try {
        runTask(service.status(QStringLiteral("t1")));
    } catch (const DemoDataException& e) {
        return e.failure();
    }
    ADD_FAILURE() << "keine Ablehnung";
    return DemoDataFailure::server;
}

TEST(DemoDataAdapterTest, maps_reason_then_code)
{
    EXPECT_EQ(demoFailureOf("permission-denied", "", VeylMap{{"reason", "notDemoTenant"}}), DemoDataFailure::notDemoTenant);
    EXPECT_EQ(demoFailureOf("unavailable", " HTTP 429"), DemoDataFailure::busy);
    EXPECT_EQ(demoFailureOf("unavailable", "HTTP 503"), DemoDataFailure::unavailable);
    EXPECT_EQ(demoFailureOf("internal", "HTTP 404"), DemoDataFailure::notDeployed);
    EXPECT_EQ(demoFailureOf("deadline-exceeded", ""), DemoDataFailure::timeout);
    EXPECT_EQ(demoFailureOf("permission-denied", "", VeylMap{{"reason", "busy"}}), DemoDataFailure::notOwner);
}

TEST(DemoDataAdapterTest, calls_each_function_with_its_limit)
{
    QString name;
    std::optional<Duration> limit;
    VeylMap payload;
    FirebaseDemoDataService service([&](QString n, VeylMap p, std::optional<Duration> l) -> QCoro::Task<VeylMap> {
        name = n;
        payload = p;
        limit = l;
        co_return VeylMap{{"tenantId", "t1"}, {"writtenTotal", 4}};
    });
    EXPECT_EQ(runTask(service.status(QStringLiteral("t1"))).tenantId, QStringLiteral("t1"));
    EXPECT_EQ(name, QStringLiteral("vorfuehrdatenStatus"));
    EXPECT_EQ(limit, std::optional<Duration>(std::chrono::seconds(60)));
    EXPECT_EQ(runTask(service.copyToTenant({false, "t2", " t2 "})).writtenTotal, 4);
    EXPECT_EQ(name, QStringLiteral("vorfuehrdatenUebertragen"));
    EXPECT_EQ(payload, (VeylMap{{"tenantId", "t2"}, {"confirmTenantId", "t2"}, {"dryRun", false}}));
    EXPECT_EQ(limit, std::optional<Duration>(std::chrono::seconds(570)));
    runTask(service.reset({"t1", "", true, false, false}));
    EXPECT_EQ(name, QStringLiteral("vorfuehrdatenZuruecksetzen"));
    runTask(service.removeFromTenant({true, "t2", ""}));
    EXPECT_EQ(name, QStringLiteral("vorfuehrdatenEntfernen"));
}

} // namespace
