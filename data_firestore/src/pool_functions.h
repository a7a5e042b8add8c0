#pragma once

#include "time/date_time.h"

#include <functional>

namespace veyl::docdb {
class Database;
}
namespace veyl::functions {
class FunctionHost;
}

namespace veyl {

// The pool-car server functions of this installation, run in the function
// host over the database itself, as a server would:
// - "poolUebersicht" {"von", "bis"} (milliseconds): the tenant's active pool
//   cars ("isPool" exactly true) with their booked spans in the window,
//   naming no booker; only the caller's own spans carry the booking's id;
// - "poolReservieren" {"vehicleId", "von", "bis"}: books the span; the
//   overlap test and the write run in one transaction ("already-exists"
//   when the span is taken, "not-found" for a car that is no pool car);
// - "poolStornieren" {"id"}: cancels a booking, by its booker or the fleet
//   management ("permission-denied" otherwise); cancelling twice is no error.
// Bookings go to "tenants/<tenant>/vehicle_reservations" ("vehicleId",
// "userId", "userName", "from", "to", "status", "createdAt", on
// cancellation "cancelledAt" and "cancelledBy"). Each car has a guard
// document "tenants/<tenant>/pool_belegung/<vehicle id>" that every booking
// of the car rewrites in its transaction, so two bookings of one car never
// commit side by side unseen, also from two processes on one database file.
// The caller's tenant, roles and access come from his user document.
// The database must outlive the host.
void registerPoolFunctions(functions::FunctionHost& host, docdb::Database& db,
                           std::function<DateTime()> clock = &DateTime::now);

} // namespace veyl
