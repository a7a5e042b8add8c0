#include "pool_reservations.h"

#include "collection/veyl_collections.h"

#include "async/veyl_stream_once.h"

#include <algorithm>
#include <cmath>

namespace veyl::fleet {

namespace {

QList<VehicleReservation> latestFirst(const QList<VeylDocument>& documents)
{
    QList<VehicleReservation> reservations;
    for (const VeylDocument& document : documents)
        if (std::optional<VehicleReservation> reservation = VehicleReservation::fromDocument(document))
            reservations.append(std::move(*reservation));
    std::stable_sort(reservations.begin(), reservations.end(),
                     [](const VehicleReservation& a, const VehicleReservation& b) { return a.from.isAfter(b.from); });
    return reservations;
}

QString textOf(const VeylValue& value) { return value.textForm().value_or(QString()); }

DateTime localAt(const VeylValue& millis)
{
    return DateTime::fromMillisecondsSinceEpoch(qint64(std::trunc(millis.toDouble())), false);
}

} // namespace

std::optional<VehicleReservation> VehicleReservation::fromDocument(const VeylDocument& document)
{
    const std::optional<DateTime> from = document.timestamp(QStringLiteral("from"));
    const std::optional<DateTime> to = document.timestamp(QStringLiteral("to"));
    if (!from || !to)
        return std::nullopt;
    return VehicleReservation{document.id(), document.string(QStringLiteral("userName")).value_or(QString()), *from,
                              *to, document.data().value(u"status").toText() == u"cancelled"};
}

VehicleReservationRepository::VehicleReservationRepository(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylStream<QList<VehicleReservation>> VehicleReservationRepository::watchVehicle(QString vehicleId)
{
    return veylStreamOrFailure<QList<VehicleReservation>>([&]() -> VeylStream<QList<VehicleReservation>> {
        const VeylSession session = m_sessions->requireSession();
        const QList<VeylFilter> ofVehicle{{QStringLiteral("vehicleId"), VeylOp::isEqualTo, vehicleId}};
        return m_store->watch(VeylQuery::of(collections::vehicleReservations, session, ofVehicle)).map(&latestFirst);
    });
}

bool PoolVehicle::isFree(const DateTime& from, const DateTime& to) const
{
    return std::none_of(booked.cbegin(), booked.cend(),
                        [&](const PoolSlot& slot) { return from.isBefore(slot.to) && slot.from.isBefore(to); });
}

QList<PoolVehicle> PoolVehicle::listFromAnswer(const VeylMap& answer)
{
    QList<PoolVehicle> vehicles;
    const VeylValue& list = answer.value(u"fahrzeuge");
    if (!list.isList())
        return vehicles;
    for (const VeylValue& item : list.toList()) {
        if (!item.isMap())
            continue;
        const VeylMap& map = item.toMap();
        PoolVehicle vehicle;
        vehicle.id = textOf(map.value(u"id"));
        vehicle.plate = textOf(map.value(u"kennzeichen"));
        vehicle.description = textOf(map.value(u"fahrzeug"));
        const VeylValue& taken = map.value(u"belegt");
        if (taken.isList()) {
            for (const VeylValue& slotValue : taken.toList()) {
                if (!slotValue.isMap())
                    continue;
                const VeylMap& slot = slotValue.toMap();
                if (!slot.value(u"von").isNumber() || !slot.value(u"bis").isNumber())
                    continue;
                const bool own = slot.value(u"eigene").isTrue();
                vehicle.booked.append({localAt(slot.value(u"von")), localAt(slot.value(u"bis")), own,
                                      own ? std::optional<QString>(textOf(slot.value(u"id"))) : std::nullopt});
            }
        }
        vehicles.append(std::move(vehicle));
    }
    return vehicles;
}

} // namespace veyl::fleet
