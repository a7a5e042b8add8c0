#pragma once

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <QCoroFwd>

#include <functional>
#include <optional>
#include <vector>

namespace veyl {

class VeylSubscription;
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
    // office roles may do that. Narrowing twice keeps the first clerk. The
    // employee's tenant is not known here: the store reaches the records
    // under his user document only while that document places him in this
    // session's tenant, and counts the session's writes as the clerk's, not
    // as the employee's own (his user document, his acknowledgements).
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

// Whatever provides the current session, and the sign-in service behind it
// as the pages use it. Every engine's source implements this; the pages know
// no more of it, and catch only VeylSignInError (identity/sign_in_error.h),
// into which each engine translates its own refusals.
//
// The members after requireSession have defaults for a source without a
// sign-in service (a fixed session in tests and tools): its session never
// changes, and it refuses sign-in, sign-out and reset with
// VeylSignInError::operationNotAllowed.
class VeylSessionSource {
public:
    virtual ~VeylSessionSource() = default;
    virtual std::optional<VeylSession> sessionOrNull() const = 0;
    // The current session, or a StateError when there is none.
    virtual VeylSession requireSession() const = 0;

    // Why there is no session; unknown while there is one (and before the
    // service has answered). Default: noUser without a session.
    virtual VeylSignedOutReason signedOutReason() const;
    // Calls the listener whenever the session or the reason may have
    // changed, on the UI thread, until the subscription ends. Default: never
    // (an inactive subscription).
    virtual VeylSubscription onChanged(std::function<void()> listener) const;

    // Signs in with the trimmed address. The session itself arrives through
    // onChanged; a refusal is a VeylSignInError.
    [[nodiscard]] virtual QCoro::Task<void> signIn(QString email, QString password);
    [[nodiscard]] virtual QCoro::Task<void> signOut();
    // Asks for a password reset. Unknown and malformed addresses are not
    // refused, so nobody learns from it whether an account exists;
    // operationNotAllowed when the service cannot reset passwords here.
    [[nodiscard]] virtual QCoro::Task<void> sendPasswordReset(QString email);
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
