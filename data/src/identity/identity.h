#pragma once

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace veyl {

class VeylValue;

// The identifier of a tenant (a company): never empty, no surrounding blanks.
class TenantId {
public:
    // Refuses an unusable text with ArgumentError("Keine gueltige Mandantenkennung").
    explicit TenantId(const QString& raw);
    static std::optional<TenantId> tryParse(const std::optional<QString>& raw);

    const QString& value() const { return m_value; }
    bool operator==(const TenantId&) const = default;

private:
    struct Trusted {};
    TenantId(Trusted, QString value) : m_value(std::move(value)) {}
    QString m_value;
};

// The identifier of a user account: never empty, no surrounding blanks.
class UserId {
public:
    // Refuses an unusable text with ArgumentError("Keine gueltige Nutzerkennung").
    explicit UserId(const QString& raw);
    static std::optional<UserId> tryParse(const std::optional<QString>& raw);

    const QString& value() const { return m_value; }
    bool operator==(const UserId&) const = default;

private:
    struct Trusted {};
    UserId(Trusted, QString value) : m_value(std::move(value)) {}
    QString m_value;
};

inline size_t qHash(const TenantId& id, size_t seed = 0) { return qHash(id.value(), seed); }
inline size_t qHash(const UserId& id, size_t seed = 0) { return qHash(id.value(), seed); }

// The roles a user can hold; the stored code equals the name. Declaration
// order matters: it is the order in which roles are listed.
enum class VeylRole { owner, admin, dispatcher, teamLead, accounting, powerUser, kastelor, driver, user };

namespace VeylRoles {
// All roles in declaration order.
const QList<VeylRole>& all();
QString code(VeylRole role);
// Exact, case-sensitive code after trimming; none for empty or unknown codes.
std::optional<VeylRole> tryParse(const std::optional<QString>& text);
// Each element's text form through tryParse; unknown and empty entries skipped.
QSet<VeylRole> parseAll(const std::vector<VeylValue>& values);
// Codes of a role set in declaration order.
QStringList codes(const QSet<VeylRole>& roles);
} // namespace VeylRoles

inline size_t qHash(VeylRole role, size_t seed = 0) { return ::qHash(int(role), seed); }

// The signed-in context of every data access. Immutable: a change of the
// user document gives a new session, compared with the old one by value.
class VeylSession {
public:
    VeylSession(TenantId tenant, UserId user, QSet<VeylRole> roles, std::optional<UserId> clerk = {});

    const TenantId& tenant() const { return m_tenant; }
    const UserId& user() const { return m_user; }
    const QSet<VeylRole>& roles() const { return m_roles; }
    // Set only on a narrowed session: the office user acting on user's records.
    const std::optional<UserId>& clerk() const { return m_clerk; }

    bool hasRole(VeylRole role) const { return m_roles.contains(role); }
    bool hasAnyRole(const QList<VeylRole>& roles) const;

    // A session on another employee's records of the same tenant; only the
    // office roles may do that. Narrowing twice keeps the first clerk.
    VeylSession forEmployee(const UserId& employee) const;

    QString debugText() const;
    bool operator==(const VeylSession& other) const;

private:
    TenantId m_tenant;
    UserId m_user;
    QSet<VeylRole> m_roles;
    std::optional<UserId> m_clerk;
};

size_t qHash(const VeylSession& session, size_t seed = 0);

// Why no session exists.
enum class VeylSignedOutReason { unknown, noUser, noUserDocument, noTenant, accessLocked, accessExpired, contractEnded };
QString signedOutReasonName(VeylSignedOutReason reason);

// Result of an online check of the signed-in account.
enum class VeylAccountCheck { ok, offline, invalid };

// Whatever provides the current session.
class VeylSessionSource {
public:
    virtual ~VeylSessionSource() = default;
    virtual std::optional<VeylSession> sessionOrNull() const = 0;
    // The current session, or a StateError when there is none.
    virtual VeylSession requireSession() const = 0;
};

// Holds one session given at construction, possibly none.
class FixedSession : public VeylSessionSource {
public:
    explicit FixedSession(std::optional<VeylSession> session) : m_session(std::move(session)) {}
    std::optional<VeylSession> sessionOrNull() const override { return m_session; }
    VeylSession requireSession() const override;

private:
    std::optional<VeylSession> m_session;
};

} // namespace veyl
