#include "trip_kinds.h"

#include "value/veyl_value.h"

namespace veyl::logbook {

QString nameOf(TripKind kind)
{
    switch (kind) {
    case TripKind::business: return QStringLiteral("business");
    case TripKind::private_: return QStringLiteral("private");
    case TripKind::commute: return QStringLiteral("commute");
    case TripKind::familyHome: return QStringLiteral("familyHome");
    case TripKind::unknown: return QStringLiteral("unknown");
    }
    return {};
}

QString nameOf(TripStatus status)
{
    return status == TripStatus::open ? QStringLiteral("open") : QStringLiteral("done");
}

QString nameOf(VehicleUsage usage)
{
    return usage == VehicleUsage::companyCar ? QStringLiteral("companyCar") : QStringLiteral("privateCar");
}

QString nameOf(LogbookKind kind)
{
    return kind == LogbookKind::vehicles ? QStringLiteral("vehicles") : QStringLiteral("trips");
}

TripKind parseTripKind(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QStringLiteral("geschäftlich") || t == QLatin1String("geschaeftlich") || t == QLatin1String("business")
        || t == QLatin1String("dienstfahrt") || t == QLatin1String("dienstlich"))
        return TripKind::business;
    if (t == QLatin1String("privat") || t == QLatin1String("private") || t == QLatin1String("privatfahrt"))
        return TripKind::private_;
    if (t == QLatin1String("arbeitsweg") || t == QLatin1String("commute"))
        return TripKind::commute;
    if (t == QLatin1String("familienheimfahrt") || t == QLatin1String("familyhome"))
        return TripKind::familyHome;
    return TripKind::unknown;
}

TripStatus parseTripStatus(const VeylValue& value)
{
    return value.isText() && value.toText() == QLatin1String("open") ? TripStatus::open : TripStatus::done;
}

VehicleUsage parseVehicleUsage(const VeylValue& value)
{
    return value.isText() && value.toText() == QLatin1String("companyCar") ? VehicleUsage::companyCar
                                                                          : VehicleUsage::privateCar;
}

} // namespace veyl::logbook
