#include "logbook_trip.h"

#include <QRegularExpression>
#include <QStringList>

namespace veyl::logbook {

bool LogbookTrip::isActive() const
{
    return status != TripStatus::open && !voidedAt && !supersededById;
}

bool LogbookTrip::hasImplausibleKm() const
{
    return status != TripStatus::open && endKm && startKm >= *endKm;
}

LogbookTrip LogbookTrip::normalizedForKind() const
{
    if (kind == TripKind::business)
        return *this;
    LogbookTrip copy = *this;
    copy.startPlace.clear();
    copy.destination.clear();
    copy.tripPurpose.clear();
    copy.businessPartner.clear();
    copy.route.clear();
    copy.costEur = 0;
    copy.ratePerKmEur.reset();
    return copy;
}

QString LogbookTrip::toString() const
{
    return QStringLiteral("LogbookTrip(") + id + QStringLiteral(", ") + start.toIso8601String()
           + QStringLiteral(", ") + QString::number(startKm) + QLatin1Char('-')
           + (endKm ? QString::number(*endKm) : QString()) + QStringLiteral(", ") + nameOf(kind)
           + QLatin1Char(')');
}

QString LogbookVehicle::label() const
{
    QStringList parts;
    for (const QString& part : {make.trimmed(), model.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString name = parts.join(QLatin1Char(' '));
    const QString plate = licensePlate.trimmed();
    if (plate.isEmpty())
        return name;
    if (name.isEmpty())
        return plate;
    return name + QStringLiteral(" (") + plate + QLatin1Char(')');
}

QString LogbookVehicle::normalizePlate(const QString& plate)
{
    static const QRegularExpression kDrop(QStringLiteral("[\\s\\-]"));
    return QString(plate).remove(kDrop).toUpper();
}

LogbookVehicle LogbookVehicle::copyWith(const Changes& c) const
{
    LogbookVehicle copy = *this;
    if (c.make)
        copy.make = *c.make;
    if (c.model)
        copy.model = *c.model;
    if (c.licensePlate)
        copy.licensePlate = *c.licensePlate;
    if (c.fuelType)
        copy.fuelType = *c.fuelType;
    if (c.isSelected)
        copy.isSelected = *c.isSelected;
    if (c.startKm)
        copy.startKm = *c.startKm;
    if (c.usage)
        copy.usage = *c.usage;
    if (c.ratePerKmEur)
        copy.ratePerKmEur = *c.ratePerKmEur;
    if (c.archivedAt)
        copy.archivedAt = *c.archivedAt;
    if (c.createdAt)
        copy.createdAt = *c.createdAt;
    if (c.updatedAt)
        copy.updatedAt = *c.updatedAt;
    return copy;
}

QString LogbookVehicle::toString() const
{
    return QStringLiteral("LogbookVehicle(") + id + QStringLiteral(", ") + licensePlate + QLatin1Char(')');
}

} // namespace veyl::logbook
