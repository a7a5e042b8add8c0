#include "firebase_pool_reservations.h"

#include "service_failures/service_exceptions.h"

#include <chrono>

namespace veyl {

namespace {

constexpr Duration kLimit = std::chrono::seconds(20);

const QString kOverview = QStringLiteral("poolUebersicht");
const QString kReserve = QStringLiteral("poolReservieren");
const QString kCancel = QStringLiteral("poolStornieren");

[[noreturn]] void rethrowAsPoolFailure(const VeylCallableFailure& failure)
{
    throw service_failures::PoolReservationException(service_failures::poolFailureOf(failure.code()),
                                                     failure.message());
}

VeylMap windowPayload(const DateTime& from, const DateTime& to)
{
    return {{QStringLiteral("von"), from.millisecondsSinceEpoch()}, {QStringLiteral("bis"), to.millisecondsSinceEpoch()}};
}

VeylMap reservePayload(const QString& vehicleId, const DateTime& from, const DateTime& to)
{
    VeylMap payload{{QStringLiteral("vehicleId"), vehicleId}};
    for (const auto& [key, value] : windowPayload(from, to))
        payload.insert(key, value);
    return payload;
}

VeylMap cancelPayload(const QString& id) { return {{QStringLiteral("id"), id}}; }

QString idOf(const VeylMap& answer) { return answer.value(u"id").textForm().value_or(QString()); }

QCoro::Task<VeylMap> callPool(VeylCallable callable, QString name, VeylMap payload)
{
    std::optional<VeylCallableFailure> failure;
    try {
        co_return co_await callable(std::move(name), std::move(payload), kLimit);
    } catch (const VeylCallableFailure& f) {
        failure = f;
    }
    rethrowAsPoolFailure(*failure);
}

QCoro::Task<QList<fleet::PoolVehicle>> overviewOf(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callPool(std::move(callable), kOverview, std::move(payload));
    co_return fleet::PoolVehicle::listFromAnswer(answer);
}

QCoro::Task<QString> reserveOf(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callPool(std::move(callable), kReserve, std::move(payload));
    co_return idOf(answer);
}

QCoro::Task<void> cancelOf(VeylCallable callable, VeylMap payload)
{
    co_await callPool(std::move(callable), kCancel, std::move(payload));
}

} // namespace

FirebasePoolReservations::FirebasePoolReservations(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<QList<fleet::PoolVehicle>> FirebasePoolReservations::overview(DateTime from, DateTime to)
{
    return overviewOf(m_callable, windowPayload(from, to));
}

QCoro::Task<QString> FirebasePoolReservations::reserve(QString vehicleId, DateTime from, DateTime to)
{
    return reserveOf(m_callable, reservePayload(vehicleId, from, to));
}

QCoro::Task<void> FirebasePoolReservations::cancel(QString reservationId)
{
    return cancelOf(m_callable, cancelPayload(reservationId));
}

} // namespace veyl
