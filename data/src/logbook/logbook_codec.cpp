#include "logbook_codec.h"

#include "number/veyl_number.h"

namespace veyl::logbook::LogbookCodec {

namespace {

const QString kSchemaVersion = QStringLiteral("schemaVersion");
const QString kSyncedAt = QStringLiteral("syncedAt");
const QString kLockDeadline = QStringLiteral("lockDeadline");
const QString kBelegPath = QStringLiteral("belegPath");
constexpr int kCurrentSchema = 2;

// Plain text: text as stored (not trimmed), numbers and yes/no values in
// their text form, anything else empty.
QString text(const VeylMap& map, QStringView key)
{
    const VeylValue& value = map.value(key);
    if (value.isText())
        return value.toText();
    if (value.isNumber() || value.isBool())
        return value.textForm().value_or(QString());
    return {};
}

// The plain text trimmed; empty gives none.
std::optional<QString> optionalText(const VeylMap& map, QStringView key)
{
    const QString t = text(map, key).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

std::optional<qint64> integer(const VeylMap& map, QStringView key)
{
    return VeylNumber::tryParseInt(map.value(key));
}

std::optional<double> real(const VeylMap& map, QStringView key)
{
    return VeylNumber::tryParseDynamic(map.value(key));
}

std::optional<DateTime> dateOf(const VeylMap& map, QStringView key)
{
    return date(map.value(key));
}

void putText(VeylMap& map, const QString& key, const QString& value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        map.insert(key, trimmed);
}

void putOptionalText(VeylMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        putText(map, key, *value);
}

void putDate(VeylMap& map, const QString& key, const std::optional<DateTime>& value)
{
    if (value)
        map.insert(key, value->toIso8601String());
}

bool isEmptyForServer(const VeylValue* value)
{
    return !value || value->isNull() || (value->isText() && value->toText().trimmed().isEmpty());
}

VeylValue readBack(const VeylValue& value)
{
    switch (value.kind()) {
    case VeylValue::Kind::Null:
    case VeylValue::Kind::Bool:
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
    case VeylValue::Kind::Text:
        return value;
    case VeylValue::Kind::Timestamp:
        return value.toTimestamp()->toUtc().toIso8601String();
    case VeylValue::Kind::List: {
        VeylList items;
        items.reserve(value.toList().size());
        for (const VeylValue& item : value.toList())
            items.push_back(readBack(item));
        return items;
    }
    case VeylValue::Kind::Map: {
        VeylMap converted;
        for (const auto& [key, item] : value.toMap())
            converted.insert(key, readBack(item));
        return converted;
    }
    default:
        return value.textForm().value_or(QString());
    }
}

} // namespace

QString storedWord(TripKind kind)
{
    switch (kind) {
    case TripKind::business: return QStringLiteral("Geschäftlich");
    case TripKind::private_: return QStringLiteral("Privat");
    case TripKind::commute: return QStringLiteral("Arbeitsweg");
    case TripKind::familyHome: return QStringLiteral("Familienheimfahrt");
    case TripKind::unknown: return {};
    }
    return {};
}

std::optional<DateTime> date(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp();
    if (value.isInt())
        return DateTime::fromMillisecondsSinceEpoch(value.toInt(), false);
    if (value.isText()) {
        const QString t = value.toText().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        return DateTime::tryParse(t);
    }
    return std::nullopt;
}

std::optional<LogbookTrip> readTrip(const QString& id, const VeylMap& map)
{
    const std::optional<DateTime> start = dateOf(map, u"datum");
    if (!start)
        return std::nullopt;
    LogbookTrip trip;
    trip.start = *start;
    trip.status = parseTripStatus(map.value(u"status"));

    const std::optional<qint64> endReading = integer(map, u"kmStand");
    const std::optional<qint64> distance = integer(map, u"kilometer");
    std::optional<qint64> startKm = integer(map, u"startKm");
    if (!startKm) {
        // Older records kept only the end reading and the distance.
        if (!endReading)
            return std::nullopt;
        startKm = *endReading - distance.value_or(0);
    }
    trip.startKm = *startKm;
    trip.endKm = endReading;
    if (trip.status == TripStatus::done && !endReading && distance)
        trip.endKm = *startKm + *distance;
    if (trip.status == TripStatus::open)
        trip.endKm.reset();

    const QString kindText = text(map, u"zweck");
    trip.kind = parseTripKind(kindText);
    if (trip.kind == TripKind::unknown)
        trip.rawKind = kindText;

    trip.id = id.isEmpty() ? text(map, u"id") : id;
    trip.end = dateOf(map, u"endDate");
    trip.costEur = real(map, u"kosten").value_or(0);
    trip.startPlace = text(map, u"startOrt");
    trip.destination = text(map, u"zielOrt");
    trip.licensePlate = text(map, u"fahrzeugKennzeichen");
    trip.vehicleId = optionalText(map, u"vehicleId");
    trip.tenantId = optionalText(map, u"tenantId");
    trip.tripPurpose = text(map, u"tripPurpose");
    trip.businessPartner = text(map, u"businessPartner");
    trip.route = text(map, u"route");
    trip.note = text(map, u"note");
    trip.ratePerKmEur = real(map, u"ratePerKmEur");
    trip.createdAt = dateOf(map, u"createdAt");
    trip.updatedAt = dateOf(map, u"updatedAt");
    if (const std::optional<DateTime> deadline = dateOf(map, u"lockDeadline"))
        trip.lockDeadline = deadline->toLocal();
    trip.lockedAt = dateOf(map, u"lockedAt");
    trip.voidedAt = dateOf(map, u"voidedAt");
    trip.voidReason = text(map, u"voidReason");
    trip.supersedesId = optionalText(map, u"supersedesId");
    trip.supersededById = optionalText(map, u"supersededById");
    trip.correctionReason = text(map, u"correctionReason");
    trip.hadReceipt = !text(map, u"belegPath").trimmed().isEmpty();
    return trip;
}

std::optional<LogbookVehicle> readVehicle(const QString& id, const VeylMap& map)
{
    LogbookVehicle vehicle;
    vehicle.id = id.isEmpty() ? text(map, u"id") : id;
    if (vehicle.id.isEmpty())
        return std::nullopt;
    vehicle.make = text(map, u"marke");
    vehicle.model = text(map, u"modell");
    vehicle.licensePlate = text(map, u"kennzeichen");
    vehicle.fuelType = text(map, u"tankart");
    vehicle.isSelected = map.value(u"isSelected").isTrue();
    vehicle.startKm = integer(map, u"startKilometer").value_or(0);
    vehicle.usage = parseVehicleUsage(map.value(u"usage"));
    vehicle.ratePerKmEur = real(map, u"ratePerKmEur");
    vehicle.archivedAt = dateOf(map, u"archivedAt");
    vehicle.createdAt = dateOf(map, u"createdAt");
    vehicle.updatedAt = dateOf(map, u"updatedAt");
    vehicle.fleetVehicleId = optionalText(map, u"fleetVehicleId");
    return vehicle;
}

VeylMap writeTrip(const LogbookTrip& trip)
{
    VeylMap map;
    map.insert(QStringLiteral("id"), trip.id);
    map.insert(QStringLiteral("datum"), trip.start.toIso8601String());
    map.insert(QStringLiteral("startKm"), trip.startKm);
    map.insert(QStringLiteral("kilometer"), trip.endKm ? *trip.endKm - trip.startKm : qint64(0));
    map.insert(QStringLiteral("kosten"), trip.costEur);
    map.insert(QStringLiteral("zweck"),
               trip.kind == TripKind::unknown ? trip.rawKind.value_or(QString()) : storedWord(trip.kind));
    map.insert(QStringLiteral("status"), nameOf(trip.status));
    map.insert(kSchemaVersion, kCurrentSchema);
    if (trip.endKm)
        map.insert(QStringLiteral("kmStand"), *trip.endKm);
    putText(map, QStringLiteral("startOrt"), trip.startPlace);
    putText(map, QStringLiteral("zielOrt"), trip.destination);
    putText(map, QStringLiteral("fahrzeugKennzeichen"), trip.licensePlate);
    putOptionalText(map, QStringLiteral("vehicleId"), trip.vehicleId);
    putOptionalText(map, QStringLiteral("tenantId"), trip.tenantId);
    putText(map, QStringLiteral("tripPurpose"), trip.tripPurpose);
    putText(map, QStringLiteral("businessPartner"), trip.businessPartner);
    putText(map, QStringLiteral("route"), trip.route);
    putText(map, QStringLiteral("note"), trip.note);
    if (trip.ratePerKmEur)
        map.insert(QStringLiteral("ratePerKmEur"), *trip.ratePerKmEur);
    putDate(map, QStringLiteral("endDate"), trip.end);
    putDate(map, QStringLiteral("createdAt"), trip.createdAt);
    putDate(map, QStringLiteral("updatedAt"), trip.updatedAt);
    // The one date-time kept in UTC: the server compares it as a timestamp.
    if (trip.lockDeadline)
        map.insert(kLockDeadline, trip.lockDeadline->toUtc().toIso8601String());
    putDate(map, QStringLiteral("lockedAt"), trip.lockedAt);
    putDate(map, QStringLiteral("voidedAt"), trip.voidedAt);
    putText(map, QStringLiteral("voidReason"), trip.voidReason);
    putOptionalText(map, QStringLiteral("supersedesId"), trip.supersedesId);
    putOptionalText(map, QStringLiteral("supersededById"), trip.supersededById);
    putText(map, QStringLiteral("correctionReason"), trip.correctionReason);
    return map;
}

VeylMap writeVehicle(const LogbookVehicle& vehicle)
{
    VeylMap map;
    map.insert(QStringLiteral("id"), vehicle.id);
    map.insert(QStringLiteral("marke"), vehicle.make.trimmed());
    map.insert(QStringLiteral("modell"), vehicle.model.trimmed());
    map.insert(QStringLiteral("kennzeichen"), vehicle.licensePlate.trimmed());
    map.insert(QStringLiteral("tankart"), vehicle.fuelType.trimmed());
    map.insert(QStringLiteral("isSelected"), vehicle.isSelected);
    map.insert(QStringLiteral("startKilometer"), vehicle.startKm);
    map.insert(QStringLiteral("usage"), nameOf(vehicle.usage));
    map.insert(kSchemaVersion, kCurrentSchema);
    if (vehicle.ratePerKmEur)
        map.insert(QStringLiteral("ratePerKmEur"), *vehicle.ratePerKmEur);
    putDate(map, QStringLiteral("archivedAt"), vehicle.archivedAt);
    putDate(map, QStringLiteral("createdAt"), vehicle.createdAt);
    putDate(map, QStringLiteral("updatedAt"), vehicle.updatedAt);
    // Kept as held: the fleet's id is not ours to trim.
    if (vehicle.fleetVehicleId && !vehicle.fleetVehicleId->isEmpty())
        map.insert(QStringLiteral("fleetVehicleId"), *vehicle.fleetVehicleId);
    return map;
}

const QStringList& tripOptionalKeys()
{
    static const QStringList keys{
        QStringLiteral("startOrt"),        QStringLiteral("zielOrt"),          QStringLiteral("belegPath"),
        QStringLiteral("endDate"),         QStringLiteral("tripPurpose"),      QStringLiteral("businessPartner"),
        QStringLiteral("route"),           QStringLiteral("note"),             QStringLiteral("ratePerKmEur"),
        QStringLiteral("tenantId"),        QStringLiteral("vehicleId"),        QStringLiteral("fahrzeugKennzeichen"),
        QStringLiteral("lockedAt"),        QStringLiteral("voidedAt"),         QStringLiteral("voidReason"),
        QStringLiteral("supersedesId"),    QStringLiteral("supersededById"),   QStringLiteral("correctionReason"),
        QStringLiteral("lockDeadline"),
    };
    return keys;
}

const QStringList& vehicleOptionalKeys()
{
    static const QStringList keys{QStringLiteral("ratePerKmEur"), QStringLiteral("archivedAt"),
                                  QStringLiteral("fleetVehicleId")};
    return keys;
}

VeylMap toServer(const VeylMap& map, const QStringList& optionalKeys)
{
    VeylMap server = map;
    const int version = int(integer(map, kSchemaVersion).value_or(1));
    server.remove(kSyncedAt);
    if (version >= kCurrentSchema) {
        for (const QString& key : optionalKeys)
            if (isEmptyForServer(map.find(key)))
                server.insert(key, VeylDelete{});
        // Receipts are no longer kept with the trip.
        server.insert(kBelegPath, VeylDelete{});
        if (const std::optional<DateTime> deadline = dateOf(map, kLockDeadline))
            server.insert(kLockDeadline, deadline->toUtc());
    }
    server.insert(kSyncedAt, VeylServerTime{});
    return server;
}

VeylMap fromServer(const QString& id, const VeylMap& data)
{
    VeylMap map;
    map.reserve(data.size() + 1);
    for (const auto& [key, value] : data)
        map.insert(key, readBack(value));
    map.insert(QStringLiteral("id"), id);
    return map;
}

} // namespace veyl::logbook::LogbookCodec
