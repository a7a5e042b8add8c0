#pragma once

#include "logbook/logbook_outbox.h"

#include "document/veyl_record.h"
#include "repository/veyl_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace veyl::logbook {

// The logbook's records of one kind ("logbook_trips" or "logbook_vehicles")
// under the signed-in user, one document per record under the id the device
// made, so an upload after an offline trip overwrites instead of doubling.
// Also answers whether the operator released the logbook for the tenant.
class LogbookRepository final : public VeylRepository<VeylRecord> {
public:
    LogbookRepository(VeylStore* store, const VeylSessionSource* sessions, VeylCollection collection);

    // Merges the record under its id. ArgumentError "Kennung vom Geraet
    // noetig" (name "id") for an empty id or one with "/": a generated id
    // would make a second document on the next upload.
    [[nodiscard]] QCoro::Task<QString> save(VeylRecord record) override;

    // Whether the tenant's owner switch "logbook" is on: false when signed
    // out, none when the answer cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<bool>> releaseStatus();

    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}
};

// The server side of the trip and vehicle outboxes: the repository's
// documents in the outbox form.
class LogbookServer final : public LogbookRemote {
public:
    explicit LogbookServer(std::shared_ptr<LogbookRepository> repository);

    [[nodiscard]] QCoro::Task<QList<VeylRecord>> fetchAll() override;
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> readLive(QString id) override;
    [[nodiscard]] QCoro::Task<void> save(QString id, VeylMap data) override;
    [[nodiscard]] QCoro::Task<void> remove(QString id) override;

private:
    std::shared_ptr<LogbookRepository> m_repository;
};

} // namespace veyl::logbook
