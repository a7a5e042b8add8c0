#include "pool_functions.h"

#include "firebase_session.h"

#include "docdb/database.h"
#include "functions/function_host.h"

#include "collection/veyl_collection.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace veyl {

namespace {

using functions::Caller;
using functions::FunctionFailure;

// The fleet's management, who may cancel anyone's booking.
const WriteByRoles& managers() { return VeylWriteRules::office; }

[[noreturn]] void invalid(const QString& message)
{
    throw FunctionFailure(QStringLiteral("invalid-argument"), message);
}

struct PoolCaller {
    VeylSession session;
    QString name;
};

PoolCaller callerOf(docdb::Database& db, const Caller& caller, const DateTime& now)
{
    const docdb::DocSnapshot user = db.get(QStringLiteral("users/") + caller.uid);
    const UserDocumentSession evaluated
        = sessionOfUserDocument(caller.uid, user.exists ? user.data : VeylMap(), now);
    if (!evaluated.session)
        throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Kein Zugang zu den Poolfahrzeugen."));
    return {*evaluated.session, evaluated.displayName.value_or(caller.email)};
}

qint64 millisOf(const VeylMap& payload, QStringView key)
{
    const VeylValue& value = payload.value(key);
    if (!value.isNumber() || !std::isfinite(value.toDouble()))
        invalid(QStringLiteral("Der Zeitraum ist ungültig."));
    return qint64(std::trunc(value.toDouble()));
}

struct Window {
    DateTime from;
    DateTime to;
};

Window windowOf(const VeylMap& payload)
{
    const qint64 from = millisOf(payload, u"von");
    const qint64 to = millisOf(payload, u"bis");
    if (from >= to)
        invalid(QStringLiteral("Der Zeitraum ist ungültig."));
    return {DateTime::fromMillisecondsSinceEpoch(from, true), DateTime::fromMillisecondsSinceEpoch(to, true)};
}

QString idOf(const VeylMap& payload, QStringView key)
{
    const VeylValue& value = payload.value(key);
    const QString id = value.isText() ? value.toText().trimmed() : QString();
    if (id.isEmpty() || id.contains(u'/') || id == u"." || id == u"..")
        invalid(QStringLiteral("Keine gültige Kennung."));
    return id;
}

QString reservationsPath(const VeylSession& session)
{
    return QStringLiteral("tenants/") + session.tenant().value() + QStringLiteral("/vehicle_reservations");
}

QString guardPath(const VeylSession& session, const QString& vehicleId)
{
    return QStringLiteral("tenants/") + session.tenant().value() + QStringLiteral("/pool_belegung/") + vehicleId;
}

bool isPoolCar(const docdb::DocSnapshot& car, const VeylSession& session)
{
    return car.exists && car.data.value(u"tenantId").toText() == session.tenant().value()
        && car.data.value(u"isPool").isTrue() && car.data.value(u"isActive").isTrue();
}

bool cancelled(const VeylMap& reservation) { return reservation.value(u"status").toText() == u"cancelled"; }

bool overlaps(const VeylMap& reservation, const Window& window)
{
    const std::optional<DateTime> from = reservation.value(u"from").toTimestamp();
    const std::optional<DateTime> to = reservation.value(u"to").toTimestamp();
    return from && to && window.from.isBefore(*to) && from->isBefore(window.to);
}

// The bookings of the tenant that are not cancelled and overlap the window.
QList<docdb::DocSnapshot> bookedIn(docdb::Database& db, const VeylSession& session, const Window& window,
                                   const std::optional<QString>& vehicleId)
{
    docdb::Query query;
    query.collectionPath = reservationsPath(session);
    if (vehicleId)
        query.filters.append({QStringLiteral("vehicleId"), docdb::FilterOp::Equal, *vehicleId});
    QList<docdb::DocSnapshot> booked;
    for (const docdb::DocSnapshot& reservation : db.query(query))
        if (!cancelled(reservation.data) && overlaps(reservation.data, window))
            booked.append(reservation);
    return booked;
}

QString labelOf(const VeylMap& car)
{
    return (car.value(u"make").toText().trimmed() + u' ' + car.value(u"model").toText().trimmed()).trimmed();
}

VeylMap overview(docdb::Database& db, const PoolCaller& caller, const VeylMap& payload)
{
    const Window window = windowOf(payload);
    docdb::Query cars;
    cars.collectionPath = QStringLiteral("vehicles");
    cars.filters = {{QStringLiteral("tenantId"), docdb::FilterOp::Equal, caller.session.tenant().value()},
                    {QStringLiteral("isPool"), docdb::FilterOp::Equal, true}};
    QList<docdb::DocSnapshot> pool;
    for (const docdb::DocSnapshot& car : db.query(cars))
        if (car.data.value(u"isActive").isTrue())
            pool.append(car);
    std::stable_sort(pool.begin(), pool.end(), [](const docdb::DocSnapshot& a, const docdb::DocSnapshot& b) {
        return a.data.value(u"licensePlate").toText() < b.data.value(u"licensePlate").toText();
    });
    QList<docdb::DocSnapshot> booked = bookedIn(db, caller.session, window, std::nullopt);
    std::stable_sort(booked.begin(), booked.end(), [](const docdb::DocSnapshot& a, const docdb::DocSnapshot& b) {
        return *a.data.value(u"from").toTimestamp() < *b.data.value(u"from").toTimestamp();
    });
    VeylList vehicles;
    for (const docdb::DocSnapshot& car : pool) {
        VeylList taken;
        for (const docdb::DocSnapshot& reservation : booked) {
            if (reservation.data.value(u"vehicleId").toText() != car.id)
                continue;
            const bool own = reservation.data.value(u"userId").toText() == caller.session.user().value();
            VeylMap slot{{QStringLiteral("von"), reservation.data.value(u"from").toTimestamp()->millisecondsSinceEpoch()},
                         {QStringLiteral("bis"), reservation.data.value(u"to").toTimestamp()->millisecondsSinceEpoch()},
                         {QStringLiteral("eigene"), own}};
            // Others learn only that the car is taken, never by whom.
            if (own)
                slot.insert(QStringLiteral("id"), reservation.id);
            taken.push_back(std::move(slot));
        }
        vehicles.push_back(VeylMap{{QStringLiteral("id"), car.id},
                                   {QStringLiteral("kennzeichen"), car.data.value(u"licensePlate").toText()},
                                   {QStringLiteral("fahrzeug"), labelOf(car.data)},
                                   {QStringLiteral("belegt"), std::move(taken)}});
    }
    return {{QStringLiteral("fahrzeuge"), std::move(vehicles)}};
}

VeylMap reserve(docdb::Database& db, const PoolCaller& caller, const VeylMap& payload)
{
    const QString vehicleId = idOf(payload, u"vehicleId");
    const Window window = windowOf(payload);
    const VeylSession& session = caller.session;
    const QString id = db.runTransaction([&](docdb::Transaction& tx) {
        const docdb::DocSnapshot guard = tx.get(guardPath(session, vehicleId));
        const docdb::DocSnapshot car = tx.get(QStringLiteral("vehicles/") + vehicleId);
        if (!isPoolCar(car, session))
            throw FunctionFailure(QStringLiteral("not-found"), QStringLiteral("Das Fahrzeug ist kein Poolfahrzeug."));
        // Read on every attempt: a booking committed meanwhile has changed
        // the guard, so this attempt fails at commit and the next sees it.
        if (!bookedIn(db, session, window, vehicleId).isEmpty())
            throw FunctionFailure(QStringLiteral("already-exists"),
                                  QStringLiteral("In diesem Zeitraum ist das Fahrzeug schon reserviert."));
        const QString newId = docdb::Database::newId();
        tx.set(reservationsPath(session) + u'/' + newId,
               VeylMap{{QStringLiteral("vehicleId"), vehicleId},
                       {QStringLiteral("userId"), session.user().value()},
                       {QStringLiteral("userName"), caller.name},
                       {QStringLiteral("from"), window.from},
                       {QStringLiteral("to"), window.to},
                       {QStringLiteral("status"), QStringLiteral("active")},
                       {QStringLiteral("createdAt"), VeylServerTime{}}});
        tx.set(guardPath(session, vehicleId),
               VeylMap{{QStringLiteral("stand"), guard.data.value(u"stand").toInt() + 1},
                       {QStringLiteral("geaendert"), VeylServerTime{}}});
        return newId;
    });
    return {{QStringLiteral("id"), id}};
}

VeylMap cancel(docdb::Database& db, const PoolCaller& caller, const VeylMap& payload)
{
    const QString id = idOf(payload, u"id");
    const VeylSession& session = caller.session;
    const QString path = reservationsPath(session) + u'/' + id;
    db.runTransaction([&](docdb::Transaction& tx) {
        const docdb::DocSnapshot reservation = tx.get(path);
        if (!reservation.exists)
            throw FunctionFailure(QStringLiteral("not-found"), QStringLiteral("Die Reservierung gibt es nicht."));
        if (reservation.data.value(u"userId").toText() != session.user().value() && !managers().allows(session))
            throw FunctionFailure(QStringLiteral("permission-denied"),
                                  QStringLiteral("Nur wer reserviert hat oder die Fuhrparkverwaltung storniert."));
        if (cancelled(reservation.data))
            return;
        tx.set(path,
               VeylMap{{QStringLiteral("status"), QStringLiteral("cancelled")},
                       {QStringLiteral("cancelledAt"), VeylServerTime{}},
                       {QStringLiteral("cancelledBy"), session.user().value()}},
               true);
    });
    return {};
}

using Body = VeylMap (*)(docdb::Database&, const PoolCaller&, const VeylMap&);

// The host's handler: synchronous work behind the host's asynchronous call.
struct PoolHandler {
    docdb::Database* db;
    std::function<DateTime()> clock;
    Body body;

    QCoro::Task<VeylMap> operator()(Caller caller, VeylMap payload) const
    {
        return run(db, clock, body, std::move(caller), std::move(payload));
    }
    static QCoro::Task<VeylMap> run(docdb::Database* db, std::function<DateTime()> clock, Body body, Caller caller,
                                    VeylMap payload)
    {
        const PoolCaller who = callerOf(*db, caller, clock());
        co_return body(*db, who, payload);
    }
};

} // namespace

void registerPoolFunctions(functions::FunctionHost& host, docdb::Database& db, std::function<DateTime()> clock)
{
    host.registerFunction(QStringLiteral("poolUebersicht"), PoolHandler{&db, clock, &overview});
    host.registerFunction(QStringLiteral("poolReservieren"), PoolHandler{&db, clock, &reserve});
    host.registerFunction(QStringLiteral("poolStornieren"), PoolHandler{&db, clock, &cancel});
}

} // namespace veyl
