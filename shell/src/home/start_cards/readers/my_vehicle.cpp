#include "home/start_cards/readers/my_vehicle.h"

#include "home/start_cards/readers/empty_stream.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "store/veyl_store.h"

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

MyVehicleRepository::MyVehicleRepository(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylStream<QList<VeylRecord>> MyVehicleRepository::watchMine()
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        return emptyListStream<VeylRecord>();
    const QList<VeylFilter> filters{
        {QStringLiteral("currentDriverId"), VeylOp::isEqualTo, session->user().value()},
        {QStringLiteral("isActive"), VeylOp::isEqualTo, true},
    };
    return m_store->watch(VeylQuery::of(collections::vehicles, *session, filters))
        .map([](const QList<VeylDocument>& documents) {
            QList<VeylRecord> records;
            records.reserve(documents.size());
            for (const VeylDocument& document : documents)
                records.append(VeylRecordCodec::readRecord(document));
            return records;
        });
}

} // namespace veyl::start_cards::readers
