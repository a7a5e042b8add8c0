// The termination steps: requests, the "done" answer and the failure table.

#include "firebase_tenant_termination.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

struct TerminationCall {
    QString name;
    VeylMap payload;
    std::optional<Duration> limit;
};

VeylCallable terminationAnswer(TerminationCall& call, VeylMap answer)
{
    return [&call, answer](QString name, VeylMap payload, std::optional<Duration> limit) -> QCoro::Task<VeylMap> {
        call = {name, payload, limit};
        co_return answer;
    };
}

TenantTerminationFailure terminationFailureOf(const char* code, const char* message, VeylValue details = {})
{
    FirebaseTenantTerminationService service(
        [&](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
            throw VeylCallableFailure(QString::fromLatin1(code), QString::fromLatin1(message), details);
        });
    try {
        runTask(service.check(QStringLiteral("t1")));
    } catch (const TenantTerminationException& e) {
        return e.failure();
    }
    ADD_FAILURE() << "keine Ablehnung";
    return TenantTerminationFailure::unknown;
}

TEST(TenantTerminationAdapterTest, reads_done_and_digest)
{
    TerminationCall call;
    EXPECT_TRUE(runTask(FirebaseTenantTerminationService(terminationAnswer(call, {})).check("t1")).done);
    EXPECT_EQ(call.name, QStringLiteral("mandantKuendigungPruefen"));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(570)));
    const TenantTerminationCallResult pending
        = runTask(FirebaseTenantTerminationService(terminationAnswer(call, {{"done", false}, {"digest", "d1"}})).check("t1"));
    EXPECT_FALSE(pending.done);
    EXPECT_EQ(pending.digest, QStringLiteral("d1"));
    EXPECT_FALSE(runTask(FirebaseTenantTerminationService(terminationAnswer(call, {{"digest", 5}})).check("t1")).digest);
}

TEST(TenantTerminationAdapterTest, sends_the_requests_as_the_server_expects)
{
    TerminationCall call;
    FirebaseTenantTerminationService service(terminationAnswer(call, {}));
    TenantTerminationRequest request;
    request.tenantId = QStringLiteral("t1");
    request.confirmTenantName = QStringLiteral("Nord");
    request.waitDays = 30;
    request.dryRunDigest = QStringLiteral("d1");
    runTask(service.terminate(request));
    EXPECT_EQ(call.payload.keys(), (QStringList{"tenantId", "confirmTenantName", "waitDays", "dryRunDigest"}));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(320)));
    runTask(service.deleteNow("t1", "Nord", "t1"));
    EXPECT_EQ(call.name, QStringLiteral("mandantLoeschen"));
    EXPECT_TRUE(call.payload.value(u"acknowledgeIrreversible").isTrue());
}

TEST(TenantTerminationAdapterTest, maps_reason_then_code)
{
    EXPECT_EQ(terminationFailureOf("failed-precondition", "", VeylMap{{"reason", "waitDaysInvalid"}}),
              TenantTerminationFailure::waitDaysInvalid);
    EXPECT_EQ(terminationFailureOf("failed-precondition", "", VeylMap{{"reason", "unknown"}}), TenantTerminationFailure::unknown);
    EXPECT_EQ(terminationFailureOf("failed-precondition", "", VeylMap{{"reason", "sonstwas"}}), TenantTerminationFailure::unknown);
    EXPECT_EQ(terminationFailureOf("internal", "HTTP 404"), TenantTerminationFailure::notDeployed);
    EXPECT_EQ(terminationFailureOf("unauthenticated", ""), TenantTerminationFailure::reauthRequired);
    EXPECT_EQ(terminationFailureOf("deadline-exceeded", ""), TenantTerminationFailure::unavailable);
    EXPECT_EQ(terminationFailureOf("resource-exhausted", ""), TenantTerminationFailure::busy);
    try {
        runTask(UnavailableTenantTerminationService().check("t1"));
        FAIL();
    } catch (const TenantTerminationException& e) {
        EXPECT_EQ(e.failure(), TenantTerminationFailure::notDeployed);
        EXPECT_EQ(e.message(), QStringLiteral("TenantTerminationException(notDeployed)"));
    }
}

} // namespace
