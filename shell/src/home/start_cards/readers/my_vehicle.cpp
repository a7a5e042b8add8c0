#include "home/start_cards/readers/my_vehicle.h"

#include "document/veyl_document.h"

namespace veyl::start_cards::readers {

CompanyCar CompanyCar::fromMap(const QString& id, const VeylMap& data)
{
    const VeylDocument document(QStringLiteral("vehicles"), id, data);
    CompanyCar car;
    car.id = id;
    car.make = document.string(QStringLiteral("make")).value_or(QString());
    car.model = document.string(QStringLiteral("model")).value_or(QString());
    car.licensePlate = document.string(QStringLiteral("licensePlate")).value_or(QString());
    car.currentMileage = document.number(QStringLiteral("currentMileage")).value_or(0);
    return car;
}

} // namespace veyl::start_cards::readers
