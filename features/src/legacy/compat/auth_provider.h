#pragma once

#include "app_user.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <QCoroTask>

#include <optional>

namespace veyl {
class VeylShellAccount;
}

namespace veyl::compat {

// The signed-in user as the older pages see it, over the shell account: the
// legacy user model, tenant, roles and a few permission questions, built anew
// from the session at every read (no store access on that path). It also
// installs the tenant's extra public holidays whenever the tenant changes.
// Notifies (changed) after the account does.
class AuthProvider : public QObject {
    Q_OBJECT
public:
    explicit AuthProvider(VeylShellAccount& account, QObject* parent = nullptr);
    ~AuthProvider() override;

    // The session's user with the session's role codes unchanged, in the
    // order of the role declaration; none when signed out.
    std::optional<AppUser> appUser() const;
    QSet<VeylRole> kontoRollen() const;
    bool isOwner() const;
    bool isAdmin() const;
    std::optional<QString> tenantId() const;
    std::optional<QString> ownTenantId() const { return tenantId(); }
    bool isAuthenticated() const;
    // admin, dispatcher or owner: the directory pages allow editing.
    bool darfVerzeichnissePflegen() const;

    // Completes when the newest extra-holiday load has ended (tests).
    QCoro::Task<void> zusatzGeladen();

Q_SIGNALS:
    void changed();
    // Every extra-holiday load started so far has ended.
    void holidayLoadsFinished();

private:
    void startHolidayLoad();
    static QCoro::Task<void> loadHolidays(QPointer<AuthProvider> self, std::optional<QString> tenant);

    VeylShellAccount& m_account;
    QMetaObject::Connection m_connection;
    std::optional<QString> m_installedTenant;
    int m_running = 0;
};

} // namespace veyl::compat
