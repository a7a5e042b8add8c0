#pragma once

#include "document/veyl_record.h"
#include "store/veyl_store.h"
#include "store/veyl_sub_collections.h"
#include "vehicle/vehicle_deadlines.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

// Helpers shared by the fleet's repositories; not for use outside fleet/.
namespace veyl::fleet::detail {

// Not empty and without "/": an id the store can take as one segment.
bool usableId(const QString& id);

QList<VeylRecord> recordsOf(const QList<VeylDocument>& documents);

[[noreturn]] void deny(const QString& collection, VeylWriteDenialReason reason, const VeylWriteAccess& rule,
                       const VeylSession& session);
// VeylWriteDenied missingRole unless the session holds a role of the rule.
void require(const WriteByRoles& rule, const QString& collection, const VeylSession& session);

// "vehicles/" + the sub-collection's segment, the text of its denials.
QString subCollectionText(vehicle::VehicleSub sub);

// The car's sub-collections for the session: the management roles, then a
// car of the session's tenant (VeylWriteDenied foreignDocument).
[[nodiscard]] QCoro::Task<VeylStore::SubCollections> belowCar(VeylStore* store, QString vehicleId,
                                                              vehicle::VehicleSub sub, VeylSession session);

// Uploads happen before the record: a record write that fails is tried once
// more, and a file left without record is logged by its path.
[[nodiscard]] QCoro::Task<void> writeOrLogOrphan(std::function<QCoro::Task<void>()> write, QString filePath);

} // namespace veyl::fleet::detail
