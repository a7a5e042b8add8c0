#include "firebase_tenant_termination.h"

#include <chrono>

namespace veyl {

namespace termination_calls {

constexpr Duration kLong = std::chrono::seconds(570);
constexpr Duration kShort = std::chrono::seconds(320);

QCoro::Task<TenantTerminationCallResult> call(VeylCallable callable, QString name, VeylMap payload, Duration limit)
{
    std::optional<TenantTerminationFailure> failure;
    VeylMap answer;
    try {
        answer = co_await callable(std::move(name), std::move(payload), limit);
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseTenantTerminationService::failureOf(e);
    }
    if (failure)
        throw TenantTerminationException(*failure);
    TenantTerminationCallResult result;
    result.done = !(answer.value(u"done").isBool() && !answer.value(u"done").toBool());
    if (answer.value(u"digest").isText())
        result.digest = answer.value(u"digest").toText();
    co_return result;
}

VeylMap fields(std::initializer_list<std::pair<const char*, VeylValue>> entries)
{
    VeylMap map;
    for (const auto& [key, value] : entries)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

} // namespace termination_calls

using termination_calls::call;
using termination_calls::fields;
using termination_calls::kLong;
using termination_calls::kShort;

FirebaseTenantTerminationService::FirebaseTenantTerminationService(VeylCallable callable)
    : m_callable(std::move(callable))
{
}

TenantTerminationFailure FirebaseTenantTerminationService::failureOf(const VeylCallableFailure& failure)
{
    using F = TenantTerminationFailure;
    if (failure.details().isMap()) {
        const VeylValue& reason = failure.details().toMap().value(u"reason");
        if (reason.isText())
            if (const auto named = tenantTerminationFailureNamed(reason.toText()))
                return *named;
    }
    const QString& code = failure.code();
    if (code == u"not-found" || failure.message().trimmed() == u"HTTP 404")
        return F::notDeployed;
    if (code == u"unauthenticated")
        return F::reauthRequired;
    if (code == u"permission-denied")
        return F::notOwner;
    if (code == u"resource-exhausted")
        return F::busy;
    if (code == u"deadline-exceeded" || code == u"unavailable")
        return F::unavailable;
    return F::unknown;
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::check(QString tenantId)
{
    return call(m_callable, QStringLiteral("mandantKuendigungPruefen"), fields({{"tenantId", tenantId}}), kLong);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::terminate(TenantTerminationRequest r)
{
    VeylMap payload = fields({{"tenantId", r.tenantId},
                              {"confirmTenantName", r.confirmTenantName},
                              {"waitDays", r.waitDays},
                              {"dryRunDigest", r.dryRunDigest}});
    if (r.contractEndDate)
        payload.insert(QStringLiteral("contractEndDate"), *r.contractEndDate);
    return call(m_callable, QStringLiteral("mandantKuendigen"), std::move(payload), kShort);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::extend(QString tenantId, qint64 waitDays)
{
    return call(m_callable, QStringLiteral("mandantFristVerlaengern"),
                fields({{"tenantId", tenantId}, {"waitDays", waitDays}}), kShort);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::revoke(QString tenantId,
                                                                                  QString confirmTenantName)
{
    return call(m_callable, QStringLiteral("mandantKuendigungZuruecknehmen"),
                fields({{"tenantId", tenantId}, {"confirmTenantName", confirmTenantName}}), kShort);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::exportData(QString tenantId, bool renew)
{
    return call(m_callable, QStringLiteral("mandantExportieren"), fields({{"tenantId", tenantId}, {"renew", renew}}),
                kLong);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::confirmHandover(TenantTerminationRequest r)
{
    return call(m_callable, QStringLiteral("mandantUebergabeBestaetigen"),
                fields({{"tenantId", r.tenantId},
                        {"exportId", r.exportId},
                        {"indexSha256", r.indexSha256},
                        {"handedOverOn", r.handedOverOn},
                        {"confirmTenantName", r.confirmTenantName}}),
                kShort);
}

QCoro::Task<TenantTerminationCallResult> FirebaseTenantTerminationService::deleteNow(QString tenantId,
                                                                                     QString confirmTenantName,
                                                                                     QString confirmTenantId)
{
    return call(m_callable, QStringLiteral("mandantLoeschen"),
                fields({{"tenantId", tenantId},
                        {"confirmTenantName", confirmTenantName},
                        {"confirmTenantId", confirmTenantId},
                        {"acknowledgeIrreversible", true}}),
                kLong);
}

} // namespace veyl
