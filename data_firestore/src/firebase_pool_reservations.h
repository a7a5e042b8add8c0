#pragma once

#include "firebase_callables.h"

#include "fleet/pool_reservations.h"

namespace veyl {

// The pool-car reservation service over the callable client: the three
// functions "poolUebersicht", "poolReservieren" and "poolStornieren", each
// with 20 seconds. A failed call becomes PoolReservationException by its
// code ("already-exists" conflict, "invalid-argument" invalid, "not-found"
// notPool, "permission-denied" and "unauthenticated" denied, any other
// unavailable) with the server's message; other failures pass unchanged.
class FirebasePoolReservations final : public fleet::VeylPoolReservations {
public:
    explicit FirebasePoolReservations(VeylCallable callable);

    [[nodiscard]] QCoro::Task<QList<fleet::PoolVehicle>> overview(DateTime from, DateTime to) override;
    [[nodiscard]] QCoro::Task<QString> reserve(QString vehicleId, DateTime from, DateTime to) override;
    [[nodiscard]] QCoro::Task<void> cancel(QString reservationId) override;

private:
    VeylCallable m_callable;
};

} // namespace veyl
