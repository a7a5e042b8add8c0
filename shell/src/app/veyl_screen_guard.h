#pragma once

#include "identity/identity.h"
#include "tenant/tenant_features.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {

class VeylShellAccount;
class VeylStore;
namespace device {
class ScreenCapture;
}

// Asks the host to block screenshots and screen recordings of the window
// unless the signed-in user may capture it: the operator (role owner) and
// the users of a tenant whose operator switch "screenshots" is on. Blocked
// for everybody else, nobody signed in included, and whenever the switches
// cannot be read. It checks when it starts, on every change of the account,
// whenever the application returns to the front and when it gets another
// account; only the newest check's answer reaches the host, and only when it
// differs from what was sent last. A host without the block is ignored.
class VeylScreenGuard : public QObject {
    Q_OBJECT
public:
    // The tenant's operator switches for a session.
    using SwitchLoader = std::function<QCoro::Task<TenantOwnerFeatures>(VeylSession)>;

    VeylScreenGuard(VeylShellAccount& account, device::ScreenCapture& capture, SwitchLoader loader,
                    QObject* parent = nullptr);

    // Over the store's operator switches; without a store, an empty set.
    static SwitchLoader loaderOver(VeylStore* store);
    // Whether the session may capture the screen; no on any failure.
    [[nodiscard]] static QCoro::Task<bool> screenshotsAllowed(std::optional<VeylSession> session, SwitchLoader loader);

    // Moves the guard to another account and checks again.
    void setAccount(VeylShellAccount& account);
    // The value sent last: none before the first answer.
    std::optional<bool> lastSent() const { return m_lastSent; }
    void check();

private:
    QCoro::Task<void> run(int number, std::optional<VeylSession> session);

    QPointer<VeylShellAccount> m_account;
    device::ScreenCapture& m_capture;
    SwitchLoader m_loader;
    QMetaObject::Connection m_accountConnection;
    int m_counter = 0;
    std::optional<bool> m_lastSent;
};

} // namespace veyl
