#pragma once

#include "admin/owner_operations.h"

#include "identity/identity.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl {

class VeylStore;
class VeylDocument;

// One user document as the account administration sees it.
struct UserAccount {
    QString uid;
    QString email;
    QString displayName;
    // "tenantId", or the older "customerId" when that is absent.
    QString tenantId;
    // "roles" with the older "role", "isAdmin", "isKastelor", "isDriver".
    QSet<VeylRole> roles;
    bool isAccessLocked = false;
    std::optional<DateTime> accessValidUntil;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> accountDeletedAt;
    bool signInReportObjection = false;
    bool hasTerminationLock = false;

    bool isOwner() const { return roles.contains(VeylRole::owner); }
    // The end of validity is set and not after the time.
    bool expiredAt(const DateTime& time) const;

    static UserAccount fromDocument(const VeylDocument& document);
};

// What to change; an absent field keeps the stored value.
struct UserAccountChange {
    std::optional<QString> displayName;
    std::optional<QString> tenantId;
    std::optional<QSet<VeylRole>> roles;
    std::optional<bool> isAccessLocked;
    std::optional<DateTime> accessValidUntil;
    bool clearAccessValidUntil = false;
    std::optional<bool> signInReportObjection;

    // Changes at most the name and the sign-in report objection.
    bool isNameOnly() const;
};

// The operator's input for a new account.
struct NewUserAccount {
    QString email;
    QString password;
    QString displayName;
    QString tenantId;
    QSet<VeylRole> roles;
    std::optional<DateTime> accessValidUntil;
};

struct TenantSummary {
    QString tenantId;
    QString name;
    bool operator==(const TenantSummary&) const = default;
};

enum class RoleGrantResult { granted, alreadyPresent, ownerAccount };

// Sends a password-reset message to an address. This installation has no
// mail channel, so none is registered; the administration then refuses
// honestly instead of claiming a sent mail.
class VeylPasswordResetSender {
public:
    virtual ~VeylPasswordResetSender() = default;
    [[nodiscard]] virtual QCoro::Task<void> sendPasswordReset(QString email) = 0;
};

// The input checks of the account and tenant forms; each gives the German
// text of the first failure, or none.
namespace UserAdminRules {
inline constexpr const char* tenantIdPattern = "^[A-Za-z0-9][A-Za-z0-9_-]{1,39}$";
std::optional<QString> nameError(const QString& name);
std::optional<QString> emailError(const QString& email);
std::optional<QString> passwordError(const QString& password);
std::optional<QString> tenantIdError(const QString& tenantId);
// A tenant id proposed from a company name (umlauts spelt out, runs of other
// characters as one "-", at most 40 characters).
QString suggestTenantId(const QString& name);
// 16 characters from a secure random source: at least one lower-case
// letter, one capital and one digit, without look-alikes; passes
// passwordError.
QString generatePassword();
// The grantable roles in their stored order.
const QList<VeylRole>& grantableRoles();
} // namespace UserAdminRules

// The operator's administration of the accounts and tenants of all tenants.
// Every operation first requires the owner role of the current session
// ("Die Benutzerverwaltung darf nur der Besitzer benutzen.") before it reads
// or writes anything; every refusal is a UserAdminException thrown before
// the operation writes.
class UserAdminRepository {
public:
    using Clock = std::function<DateTime()>;

    // The optional services may be null; the store and the session source
    // must outlive the repository.
    UserAdminRepository(VeylStore& store, const VeylSessionSource& sessions, VeylAccountCreator* creator = nullptr,
                        VeylOwnerOperations* operations = nullptr, VeylPasswordResetSender* resetSender = nullptr,
                        Clock clock = &DateTime::now);

    // All accounts of all tenants by tenant id, then by name ignoring case.
    [[nodiscard]] QCoro::Task<QList<UserAccount>> accounts() const;
    // Every tenant by name ignoring case.
    [[nodiscard]] QCoro::Task<QList<TenantSummary>> tenants() const;
    [[nodiscard]] QCoro::Task<QString> createAccount(NewUserAccount account) const;
    [[nodiscard]] QCoro::Task<void> updateAccount(QString uid, UserAccountChange change) const;
    [[nodiscard]] QCoro::Task<RoleGrantResult> grantRole(QString uid, VeylRole role) const;
    [[nodiscard]] QCoro::Task<void> deleteAccount(QString uid) const;
    // The address the reset went to.
    [[nodiscard]] QCoro::Task<QString> sendPasswordReset(QString uid) const;
    [[nodiscard]] QCoro::Task<void> createTenant(QString tenantId, QString name) const;
    [[nodiscard]] QCoro::Task<DirectoryRebuildReport> rebuildDirectories() const;

    // The role codes in the grantable order; UserAdminException naming the
    // codes of any role that is not grantable.
    static QStringList roleCodes(const QSet<VeylRole>& roles);

private:
    VeylSession requireOwner() const;
    QCoro::Task<UserAccount> liveAccount(QString uid, VeylSession session) const;
    QCoro::Task<void> requireTenant(QString tenantId, VeylSession session) const;
    QCoro::Task<void> applyChange(UserAccount account, UserAccountChange change, VeylSession session) const;

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    VeylAccountCreator* m_creator;
    VeylOwnerOperations* m_operations;
    VeylPasswordResetSender* m_resetSender;
    Clock m_clock;
};

} // namespace veyl
