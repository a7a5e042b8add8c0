#pragma once

#include "document/veyl_document.h"
#include "store/veyl_store.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::fleet {

// A stored booking of a pool car, as read. Bookings are written only by
// the server functions; the program reads them.
struct VehicleReservation {
    QString id;
    QString userName;
    DateTime from;
    DateTime to;
    bool cancelled = false;

    // None without "from" or "to".
    static std::optional<VehicleReservation> fromDocument(const VeylDocument& document);
    bool operator==(const VehicleReservation&) const = default;
};

// The bookings of one car ("vehicle_reservations" under the tenant).
class VehicleReservationRepository {
public:
    VehicleReservationRepository(VeylStore* store, const VeylSessionSource* sessions);

    // Latest start first, cancelled ones included; store errors (a refused
    // read) reach the listener.
    VeylStream<QList<VehicleReservation>> watchVehicle(QString vehicleId);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

// A booked span of a pool car in the overview. Only the user's own slots
// carry the booking's id; others' carry neither id nor name.
struct PoolSlot {
    DateTime from;
    DateTime to;
    bool own = false;
    std::optional<QString> id;
    bool operator==(const PoolSlot&) const = default;
};

struct PoolVehicle {
    QString id;
    QString plate;
    QString description;
    // The booked spans, as the server returned them ("slots" is a word Qt takes).
    QList<PoolSlot> booked;

    // No booked span overlaps the span; spans that only touch do not overlap.
    bool isFree(const DateTime& from, const DateTime& to) const;
    bool operator==(const PoolVehicle&) const = default;

    // The overview's answer: its "fahrzeuge" that are maps, each with its
    // "belegt" slots whose "von" and "bis" are numbers (milliseconds).
    static QList<PoolVehicle> listFromAnswer(const VeylMap& answer);
};

// The pool-car reservation service: the pool with its booked spans for a
// window, booking and cancelling. The server checks overlaps in one
// transaction. Failed calls raise PoolReservationException.
class VeylPoolReservations {
public:
    virtual ~VeylPoolReservations() = default;
    [[nodiscard]] virtual QCoro::Task<QList<PoolVehicle>> overview(DateTime from, DateTime to) = 0;
    // The new booking's id.
    [[nodiscard]] virtual QCoro::Task<QString> reserve(QString vehicleId, DateTime from, DateTime to) = 0;
    [[nodiscard]] virtual QCoro::Task<void> cancel(QString reservationId) = 0;
};

} // namespace veyl::fleet
