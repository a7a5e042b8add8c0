#pragma once

#include "identity/identity.h"
#include "time/date_time.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::compat {

class DocumentSnapshot;

// The older features' user model: identity, tenant, roles, contact and access
// fields with the role questions their pages ask. The management questions
// read the stored code list `roles`; the field-role questions read the role
// set (`effectiveRoles`), which also holds a management code that sits only
// in the single "role" field of a stored user.
struct AppUser {
    QString id;
    QString tenantId; // "" when the document has none
    QStringList roles;
    std::optional<QString> displayName;
    QString email; // "" when absent
    std::optional<QString> federalState;
    std::optional<QString> phoneNumber;
    bool isAccessLocked = false;
    std::optional<DateTime> accessValidUntil;
    std::optional<DateTime> accountDeletedAt;
    std::optional<QSet<VeylRole>> roleSet;

    QString role() const;
    QSet<VeylRole> effectiveRoles() const;
    bool isOwner() const;
    bool isAdmin() const;
    bool isTeamLead() const;
    bool isManagement() const;
    bool canManageHR() const;
    bool canManageRoster() const;
    bool isDriver() const;
    bool isKastelor() const;
    bool isDeployable() const;
    // A role other than user and powerUser.
    bool hasRoleInfo() const;
    // Not deleted, not locked, and before the end of access (if any).
    bool isActiveAt(const DateTime& time) const;

    // Never fails: values of unexpected types count as absent.
    static AppUser fromMap(const QString& id, const VeylMap& map);
    static AppUser fromFirestore(const DocumentSnapshot& snapshot);
};

} // namespace veyl::compat
