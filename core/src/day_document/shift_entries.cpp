#include "shift_entries.h"

#include "stored_reading.h"

#include <QDate>

#include <array>

namespace veyl::day_document {

namespace {

constexpr std::array kServiceTypes = {
    ServiceType::planzug,    ServiceType::extra,      ServiceType::bereitschaft,
    ServiceType::ausfall,    ServiceType::schulung,   ServiceType::baureihenschulung,
    ServiceType::wartenAufZug, ServiceType::simulator, ServiceType::gastfahrtInnerhalb,
    ServiceType::uebergang24, ServiceType::sonstiges, ServiceType::arbeitszug,
};

constexpr std::array kTravelTypes = {TravelType::anreise, TravelType::abreise, TravelType::gastfahrt};



} // namespace

QString name(ServiceType type)
{
    switch (type) {
    case ServiceType::planzug:
        return QStringLiteral("planzug");
    case ServiceType::extra:
        return QStringLiteral("extra");
    case ServiceType::bereitschaft:
        return QStringLiteral("bereitschaft");
    case ServiceType::ausfall:
        return QStringLiteral("ausfall");
    case ServiceType::schulung:
        return QStringLiteral("schulung");
    case ServiceType::baureihenschulung:
        return QStringLiteral("baureihenschulung");
    case ServiceType::wartenAufZug:
        return QStringLiteral("wartenAufZug");
    case ServiceType::simulator:
        return QStringLiteral("simulator");
    case ServiceType::gastfahrtInnerhalb:
        return QStringLiteral("gastfahrtInnerhalb");
    case ServiceType::uebergang24:
        return QStringLiteral("uebergang24");
    case ServiceType::sonstiges:
        return QStringLiteral("sonstiges");
    case ServiceType::arbeitszug:
        return QStringLiteral("arbeitszug");
    }
    return {};
}

std::optional<ServiceType> serviceTypeFrom(const VeylValue& stored)
{
    if (stored.isNull())
        return std::nullopt;
    if (stored.isText()) {
        for (ServiceType t : kServiceTypes) {
            if (name(t) == stored.toText())
                return t;
        }
    }
    return ServiceType::planzug;
}

VeylValue serviceTypeValue(const std::optional<ServiceType>& type)
{
    return type ? VeylValue(name(*type)) : VeylValue();
}

QString name(TravelType type)
{
    switch (type) {
    case TravelType::anreise:
        return QStringLiteral("anreise");
    case TravelType::abreise:
        return QStringLiteral("abreise");
    case TravelType::gastfahrt:
        return QStringLiteral("gastfahrt");
    }
    return {};
}

TravelData TravelData::copyWith(const Changes& c) const
{
    TravelData r = *this;
    if (c.type)
        r.type = *c.type;
    if (c.startTime)
        r.startTime = c.startTime;
    if (c.endTime)
        r.endTime = c.endTime;
    if (c.route)
        r.route = *c.route;
    if (c.fromLocation)
        r.fromLocation = *c.fromLocation;
    if (c.toLocation)
        r.toLocation = *c.toLocation;
    if (c.hotelName)
        r.hotelName = *c.hotelName;
    if (c.hotelId)
        r.hotelId = *c.hotelId;
    if (c.hotelCheckIn)
        r.hotelCheckIn = c.hotelCheckIn;
    if (c.hotelCheckOut)
        r.hotelCheckOut = c.hotelCheckOut;
    return r;
}

TravelData TravelData::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    TravelData t;
    t.type = TravelType::gastfahrt;
    // The type accepts any stored value; only a matching name counts.
    const VeylValue& type = map.value(u"type");
    if (type.isText()) {
        for (TravelType candidate : kTravelTypes) {
            if (name(candidate) == type.toText()) {
                t.type = candidate;
                break;
            }
        }
    }
    t.startTime = r.dateTime(QStringLiteral("startTime"));
    t.endTime = r.dateTime(QStringLiteral("endTime"));
    t.route = r.text(QStringLiteral("route"));
    t.fromLocation = r.text(QStringLiteral("fromLocation"));
    t.toLocation = r.text(QStringLiteral("toLocation"));
    t.hotelName = r.text(QStringLiteral("hotelName"));
    t.hotelId = r.text(QStringLiteral("hotelId"));
    t.hotelCheckIn = r.dateTime(QStringLiteral("hotelCheckIn"));
    t.hotelCheckOut = r.dateTime(QStringLiteral("hotelCheckOut"));
    return t;
}

VeylMap TravelData::toJson() const
{
    return VeylMap{
        {QStringLiteral("type"), name(type)},
        {QStringLiteral("startTime"), isoValue(startTime)},
        {QStringLiteral("endTime"), isoValue(endTime)},
        {QStringLiteral("route"), route},
        {QStringLiteral("fromLocation"), fromLocation},
        {QStringLiteral("toLocation"), toLocation},
        {QStringLiteral("hotelName"), hotelName},
        {QStringLiteral("hotelId"), hotelId},
        {QStringLiteral("hotelCheckIn"), isoValue(hotelCheckIn)},
        {QStringLiteral("hotelCheckOut"), isoValue(hotelCheckOut)},
    };
}

QString TravelData::streckeText() const
{
    const QString from = fromLocation.trimmed();
    const QString to = toLocation.trimmed();
    if (from.isEmpty() && to.isEmpty())
        return route.trimmed();
    if (from.isEmpty())
        return to;
    if (to.isEmpty())
        return from;
    return from + QStringLiteral(" > ") + to;
}

QString TravelData::vonOrt() const
{
    const QString from = fromLocation.trimmed();
    if (!from.isEmpty())
        return from;
    const QStringList parts = route.split(u'>');
    return parts.size() >= 2 ? parts.first().trimmed() : route.trimmed();
}

QString TravelData::bisOrt() const
{
    const QString to = toLocation.trimmed();
    if (!to.isEmpty())
        return to;
    const QStringList parts = route.split(u'>');
    if (parts.size() < 2)
        return QString();
    return parts.mid(1).join(u'>').trimmed();
}

Duration TravelData::dauer() const
{
    if (!startTime || !endTime)
        return Duration::zero();
    DateTime end = *endTime;
    if (end.isBefore(*startTime))
        end = amFolgetag(end);
    // Clock time to clock time: a night leg across a summer-time change
    // lasts as long as its two clock times say.
    const Duration d = (end - *startTime) + (end.timeZoneOffset() - startTime->timeZoneOffset());
    return d < Duration::zero() ? Duration::zero() : d;
}

bool TravelData::ueberTagwechsel() const
{
    if (!startTime || !endTime)
        return false;
    return startTime->date() != endTime->date();
}

int TravelData::hotelNights() const
{
    if (!hotelCheckIn || !hotelCheckOut)
        return 0;
    // Calendar dates only, so a change of summer time does not shift the count.
    const qint64 nights = hotelCheckIn->date().daysTo(hotelCheckOut->date());
    return int(std::clamp<qint64>(nights, 0, 365));
}

PauseEntry PauseEntry::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    PauseEntry p;
    p.startTime = r.dateTime(QStringLiteral("startTime"));
    p.endTime = r.dateTime(QStringLiteral("endTime"));
    p.location = r.text(QStringLiteral("location"));
    return p;
}

VeylMap PauseEntry::toJson() const
{
    return VeylMap{
        {QStringLiteral("startTime"), isoValue(startTime)},
        {QStringLiteral("endTime"), isoValue(endTime)},
        {QStringLiteral("location"), location},
    };
}

Duration WaitingEntry::duration() const
{
    if (!startTime || !endTime)
        return Duration::zero();
    return *endTime - *startTime;
}

WaitingEntry WaitingEntry::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    WaitingEntry w;
    w.location = r.text(QStringLiteral("location"));
    w.startTime = r.dateTime(QStringLiteral("startTime"));
    w.endTime = r.dateTime(QStringLiteral("endTime"));
    w.reason = r.text(QStringLiteral("reason"));
    return w;
}

VeylMap WaitingEntry::toJson() const
{
    return VeylMap{
        {QStringLiteral("location"), location},
        {QStringLiteral("startTime"), isoValue(startTime)},
        {QStringLiteral("endTime"), isoValue(endTime)},
        {QStringLiteral("reason"), reason},
    };
}

LocoTakeover LocoTakeover::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    LocoTakeover l;
    l.locoNumber = r.text(QStringLiteral("locoNumber"));
    l.takeoverTime = r.dateTime(QStringLiteral("takeoverTime"));
    l.speed = r.number(QStringLiteral("speed"));
    return l;
}

VeylMap LocoTakeover::toJson() const
{
    return VeylMap{
        {QStringLiteral("locoNumber"), locoNumber},
        {QStringLiteral("takeoverTime"), isoValue(takeoverTime)},
        {QStringLiteral("speed"), numberValue(speed)},
    };
}

bool TrainRunEntry::hatInhalt() const
{
    return serviceType.has_value() || !trainNumber.trimmed().isEmpty() || !locoNumber.trimmed().isEmpty()
        || !departureLocation.trimmed().isEmpty() || !arrivalLocation.trimmed().isEmpty()
        || departureTime.has_value() || arrivalTime.has_value() || plannedArrivalTime.has_value()
        || takeoverTime.has_value() || startMileage.has_value() || endMileage.has_value()
        || (evuCustomer && !evuCustomer->trimmed().isEmpty());
}

TrainRunEntry TrainRunEntry::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    TrainRunEntry t;
    t.trainNumber = r.text(QStringLiteral("trainNumber"));
    t.locoNumber = r.text(QStringLiteral("locoNumber"));
    t.departureTime = r.dateTime(QStringLiteral("departureTime"));
    t.departureLocation = r.text(QStringLiteral("departureLocation"));
    t.arrivalTime = r.dateTime(QStringLiteral("arrivalTime"));
    t.arrivalLocation = r.text(QStringLiteral("arrivalLocation"));
    t.serviceType = serviceTypeFrom(map.value(u"serviceType"));
    t.evuCustomer = r.optionalText(QStringLiteral("evuCustomer"));
    t.takeoverTime = r.dateTime(QStringLiteral("takeoverTime"));
    t.startMileage = r.number(QStringLiteral("startMileage"));
    t.endMileage = r.number(QStringLiteral("endMileage"));
    t.plannedArrivalTime = r.dateTime(QStringLiteral("plannedArrivalTime"));
    const VeylValue& id = map.value(u"trainRunId");
    if (id.isText())
        t.trainRunId = id.toText();
    return t;
}

VeylMap TrainRunEntry::toJson() const
{
    VeylMap m{
        {QStringLiteral("trainNumber"), trainNumber},
        {QStringLiteral("locoNumber"), locoNumber},
        {QStringLiteral("departureTime"), isoValue(departureTime)},
        {QStringLiteral("departureLocation"), departureLocation},
        {QStringLiteral("arrivalTime"), isoValue(arrivalTime)},
        {QStringLiteral("arrivalLocation"), arrivalLocation},
        {QStringLiteral("serviceType"), serviceTypeValue(serviceType)},
        {QStringLiteral("evuCustomer"), textValue(evuCustomer)},
        {QStringLiteral("takeoverTime"), isoValue(takeoverTime)},
        {QStringLiteral("startMileage"), numberValue(startMileage)},
        {QStringLiteral("endMileage"), numberValue(endMileage)},
        {QStringLiteral("plannedArrivalTime"), isoValue(plannedArrivalTime)},
    };
    if (trainRunId)
        m.insert(QStringLiteral("trainRunId"), *trainRunId);
    return m;
}

} // namespace veyl::day_document
