#pragma once

#include "async/veyl_stream.h"
#include "identity/identity.h"
#include "privacy/privacy_services.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace veyl {

class VeylIconView;
class VeylFileStore;
class VeylLoginEmailMemory;
class VeylShellAccount;
class VeylStore;

// Loads what the tenant gate needs before the home page can open (the
// tenant's switches). Replaced when those services exist; the default has
// nothing to load.
using VeylTenantLoader = std::function<QCoro::Task<void>(VeylSession)>;

// Makes the home page for a session once its tenant's data is loaded. Without
// one the gate shows a frame with the start page only.
using VeylHomeBuilder = std::function<QWidget*(const VeylSession&)>;

// Why the signed-in account may not enter, with the sign-out as only action.
class NoTenantPage : public QWidget {
    Q_OBJECT
public:
    NoTenantPage(VeylSignedOutReason reason, std::function<void()> signOut, QWidget* parent = nullptr);
    VeylSignedOutReason reason() const { return m_reason; }

private:
    void retranslate();
    VeylSignedOutReason m_reason;
    VeylIconView* m_icon;
    QLabel* m_title;
    QLabel* m_message;
    QPushButton* m_signOut;
};

// Loads the tenant's data for a session, then shows the home page behind the
// privacy notice gate. Keeps its load as long as the tenant stays the same;
// a new user gets a fresh home and a fresh notice gate.
class TenantGate : public QWidget {
    Q_OBJECT
public:
    TenantGate(VeylShellAccount& account, VeylPrivacyServices privacy, VeylTenantLoader loader, VeylHomeBuilder home,
               const QString& title, VeylSession session, QWidget* parent = nullptr);
    void setSession(const VeylSession& session);
    bool isLoading() const { return m_loading; }

private:
    [[nodiscard]] QCoro::Task<void> load(VeylSession session);
    void showHome();

    VeylShellAccount& m_account;
    VeylPrivacyServices m_privacy;
    VeylTenantLoader m_loader;
    VeylHomeBuilder m_home;
    QString m_title;
    VeylSession m_session;
    QStackedWidget* m_stack;
    bool m_loading = false;
    quint64 m_loadGeneration = 0;
    std::optional<UserId> m_homeUser;
};

// The bottom route: the sign-in page, a notice why the account may not enter,
// or the tenant gate for a valid session; follows the session source. Knows
// the source only through its data interface, whatever engine signs in.
class AuthGate : public QStackedWidget {
    Q_OBJECT
public:
    // The privacy services serve each user's privacy notice gate.
    AuthGate(VeylSessionSource& source, VeylShellAccount& account, VeylLoginEmailMemory& memory,
             VeylPrivacyServices privacy, VeylTenantLoader loader, const QString& title, VeylHomeBuilder home = {},
             QWidget* parent = nullptr);

Q_SIGNALS:
    void privacyRequested();

private:
    void update();
    void replace(QWidget* page);

    VeylSessionSource& m_source;
    VeylSubscription m_sourceChanges;
    VeylShellAccount& m_account;
    VeylLoginEmailMemory& m_memory;
    VeylPrivacyServices m_privacy;
    VeylTenantLoader m_loader;
    VeylHomeBuilder m_home;
    QString m_title;
    QWidget* m_current = nullptr;
};

} // namespace veyl
