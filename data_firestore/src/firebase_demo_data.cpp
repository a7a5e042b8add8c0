#include "firebase_demo_data.h"

#include "places/place_services.h"

#include <chrono>

namespace veyl {

namespace demo_calls {

QCoro::Task<VeylMap> call(VeylCallable callable, QString name, VeylMap payload, Duration limit)
{
    std::optional<DemoDataFailure> failure;
    VeylMap answer;
    try {
        answer = co_await callable(std::move(name), std::move(payload), limit);
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseDemoDataService::failureOf(e);
    }
    if (failure)
        throw DemoDataException(*failure);
    const VeylValue copy = deepCopyOfAnswer(answer);
    co_return copy.isMap() ? copy.toMap() : VeylMap();
}

QCoro::Task<DemoDataStatus> statusWith(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await call(std::move(callable), QStringLiteral("vorfuehrdatenStatus"), std::move(payload),
                                         std::chrono::seconds(60));
    co_return DemoDataStatus::fromResponse(answer);
}

QCoro::Task<DemoResetReport> runWith(VeylCallable callable, QString name, VeylMap payload)
{
    const VeylMap answer = co_await call(std::move(callable), std::move(name), std::move(payload), std::chrono::seconds(570));
    co_return DemoResetReport::fromResponse(answer);
}

} // namespace demo_calls

FirebaseDemoDataService::FirebaseDemoDataService(VeylCallable callable) : m_callable(std::move(callable)) {}

DemoDataFailure FirebaseDemoDataService::failureOf(const VeylCallableFailure& failure)
{
    using F = DemoDataFailure;
    if (failure.details().isMap()) {
        const VeylValue& reason = failure.details().toMap().value(u"reason");
        for (int i = 0; i <= int(F::noSource); ++i)
            if (reason.isText() && reason.toText() == demoDataFailureName(F(i)))
                return F(i);
    }
    const QString& code = failure.code();
    const QString message = failure.message().trimmed();
    if (code == u"not-found" || message == u"HTTP 404")
        return F::notDeployed;
    if (code == u"unauthenticated")
        return F::notSignedIn;
    if (code == u"permission-denied")
        return F::notOwner;
    if (code == u"invalid-argument")
        return F::invalidRequest;
    if (code == u"resource-exhausted")
        return F::busy;
    if (code == u"deadline-exceeded")
        return F::timeout;
    if (code == u"unavailable")
        return message == u"HTTP 429" ? F::busy : F::unavailable;
    return F::server;
}

QCoro::Task<DemoDataStatus> FirebaseDemoDataService::status(QString tenantId)
{
    VeylMap payload;
    payload.insert(QStringLiteral("tenantId"), tenantId);
    return demo_calls::statusWith(m_callable, std::move(payload));
}

QCoro::Task<DemoResetReport> FirebaseDemoDataService::reset(DemoResetRequest request)
{
    return demo_calls::runWith(m_callable, QStringLiteral("vorfuehrdatenZuruecksetzen"), request.toPayload());
}

QCoro::Task<DemoResetReport> FirebaseDemoDataService::copyToTenant(DemoCopyRequest request)
{
    return demo_calls::runWith(m_callable, QStringLiteral("vorfuehrdatenUebertragen"), request.toPayload());
}

QCoro::Task<DemoResetReport> FirebaseDemoDataService::removeFromTenant(DemoCopyRequest request)
{
    return demo_calls::runWith(m_callable, QStringLiteral("vorfuehrdatenEntfernen"), request.toPayload());
}

} // namespace veyl
