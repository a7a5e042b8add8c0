#pragma once

#include "async/veyl_stream.h"
#include "legacy/compat/ruduvuza.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::legacy::tf_admin {

// Reads and writes the tenant's train-driver records ("train_drivers")
// through the legacy base, which it asks for store and session at every
// call. Keeps no state.
class TrainDriverService {
public:
    explicit TrainDriverService(compat::Ruduvuza basis = {}) : m_basis(basis) {}

    // The records linked to an app account (a non-blank "firebaseUserId"),
    // anew on every change. Signed out, without a store or for another
    // tenant's id: one empty list. An empty id reads the session's tenant.
    // A record that cannot be read fails the emission.
    VeylStream<QList<personnel_file::TrainDriver>> getTrainDriversStream(std::optional<QString> tenantId) const;

    // Creates a new record under an id the store chooses (the record's own
    // id is not used).
    [[nodiscard]] QCoro::Task<void> addTrainDriver(personnel_file::TrainDriver driver) const;
    // Merges the record into the document of its id.
    [[nodiscard]] QCoro::Task<void> updateTrainDriver(personnel_file::TrainDriver driver) const;
    [[nodiscard]] QCoro::Task<void> deleteTrainDriver(QString id) const;

private:
    compat::Ruduvuza m_basis;
};

} // namespace veyl::legacy::tf_admin
