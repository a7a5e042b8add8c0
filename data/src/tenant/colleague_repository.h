#pragma once

#include "staff/colleague.h"

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

class VeylDocument;
class VeylSessionSource;
class VeylStore;

// The stored form of one entry of "kollegen": the document id is the user
// id; "displayName" trimmed (empty when missing), "function" through
// staff::parseColleagueFunction, "deployable" only when exactly true.
namespace ColleagueCodec {
staff::Colleague read(const VeylDocument& document);
} // namespace ColleagueCodec

// The tenant's colleague list, read only: the application never writes it;
// the directory upkeep fills it from the accounts and the train-driver
// records. Lists are sorted by the lower-case display name.
class ColleagueRepository {
public:
    // store and sessionSource must outlive the repository and its streams.
    ColleagueRepository(VeylStore* store, const VeylSessionSource* sessionSource)
        : m_store(store), m_sessionSource(sessionSource)
    {
    }

    [[nodiscard]] QCoro::Task<QList<staff::Colleague>> all();
    [[nodiscard]] QCoro::Task<QList<staff::Colleague>> withFunction(staff::ColleagueFunction function);
    // None without a read for an id that is blank or holds "/".
    [[nodiscard]] QCoro::Task<std::optional<staff::Colleague>> byId(QString id);
    // Everyone but the signed-in user.
    [[nodiscard]] QCoro::Task<QList<staff::Colleague>> others();
    VeylStream<QList<staff::Colleague>> watchOthers();

    // The entries in list order: lower-case display name, plain character order.
    static QList<staff::Colleague> sorted(QList<staff::Colleague> colleagues);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
};

} // namespace veyl
