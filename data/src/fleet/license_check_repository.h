#pragma once

#include "document/veyl_document.h"
#include "store/veyl_store.h"

#include "async/veyl_stream.h"
#include "vehicle/license_check.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::fleet {

// The read form of a stored check; none without both dates, an exactly
// named result or a user id. Classes are normalised as stored.
std::optional<vehicle::LicenseCheck> licenseCheckFromDocument(const VeylDocument& document);

// The tenant's driving-licence checks ("license_checks" under the tenant).
// A check is written once and never changed; a new check is a new record.
// The management records and lists all checks; a driver sees his own.
class LicenseCheckRepository {
public:
    LicenseCheckRepository(VeylStore* store, const VeylSessionSource* sessions);

    bool mayManage() const;

    // VeylWriteDenied missingRole without a management role, before any
    // check; ArgumentError "Fuehrerscheinkontrolle unvollstaendig" for a
    // user id that is empty or holds "/", a blank checker, or a valid result
    // without a recognised class. Gives the new id.
    [[nodiscard]] QCoro::Task<QString> add(QString userId, QString driverName, QDate checkedOn, QStringList classes,
                                           vehicle::LicenseCheckResult result, QString checkerName);
    // Newest first. Without a management role the stream fails at once with
    // VeylReadDenied: a driver must not take an empty list for "no checks".
    VeylStream<QList<vehicle::LicenseCheck>> watchAll();
    // The user's own checks, newest first; no role needed.
    VeylStream<QList<vehicle::LicenseCheck>> watchMine();

    // Each driver's newest check; on a tie the earlier element stays.
    static QHash<QString, vehicle::LicenseCheck> latestPerDriver(const QList<vehicle::LicenseCheck>& checks);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::fleet
