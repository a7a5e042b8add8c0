#include "app/veyl_screen_guard.h"

#include "home/shell_account.h"
#include "log/shell_log.h"

#include "device/screen_capture.h"
#include "store/veyl_store.h"
#include "tenant/tenant_feature_repository.h"

#include "async/veyl_detach.h"

#include <QGuiApplication>

namespace veyl {

VeylScreenGuard::VeylScreenGuard(VeylShellAccount& account, device::ScreenCapture& capture, SwitchLoader loader,
                                 QObject* parent)
    : QObject(parent), m_capture(capture), m_loader(std::move(loader))
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                check();
        });
    }
    setAccount(account);
}

VeylScreenGuard::SwitchLoader VeylScreenGuard::loaderOver(VeylStore* store)
{
    return [store](VeylSession session) -> QCoro::Task<TenantOwnerFeatures> {
        if (!store)
            return []() -> QCoro::Task<TenantOwnerFeatures> { co_return TenantOwnerFeatures(); }();
        return TenantOwnerFeatureRepository(*store).load(std::move(session));
    };
}

QCoro::Task<bool> VeylScreenGuard::screenshotsAllowed(std::optional<VeylSession> session, SwitchLoader loader)
{
    if (!session)
        co_return false;
    if (session->hasRole(VeylRole::owner))
        co_return true;
    try {
        QCoro::Task<TenantOwnerFeatures> load = loader(*session);
        const TenantOwnerFeatures switches = co_await std::move(load);
        co_return switches.isEnabled(TenantOwnerFeatures::kScreenshots);
    } catch (...) {
    }
    co_return false;
}

void VeylScreenGuard::setAccount(VeylShellAccount& account)
{
    disconnect(m_accountConnection);
    m_account = &account;
    m_accountConnection = connect(&account, &VeylShellAccount::changed, this, [this] { check(); });
    check();
}

void VeylScreenGuard::check()
{
    const int number = ++m_counter;
    detach(run(number, m_account ? m_account->sessionOrNull() : std::nullopt), this, QStringLiteral("Bildschirmschutz"));
}

QCoro::Task<void> VeylScreenGuard::run(int number, std::optional<VeylSession> session)
{
    QPointer<VeylScreenGuard> self(this);
    const bool allowed = co_await screenshotsAllowed(std::move(session), m_loader);
    // An answer overtaken by a newer check, or one for a guard that is gone, is dropped.
    if (!self || m_counter != number)
        co_return;
    const bool blocking = !allowed;
    if (m_lastSent == blocking)
        co_return;
    m_lastSent = blocking;
    try {
        m_capture.setBlocked(blocking);
    } catch (const device::ScreenCaptureMissing&) {
        // A host without the block: nothing is blocked there, and nothing is retried.
    } catch (const device::ScreenCaptureRefused& e) {
        qCDebug(veylShellLog).noquote() << QStringLiteral("Bildschirmsperre abgelehnt: ") + e.message();
    }
}

} // namespace veyl
