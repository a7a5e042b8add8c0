#include "app/veyl_app_root.h"

#include "app/veyl_screen_guard.h"
#include "auth/device_unlock_gate.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"

#include <QVBoxLayout>

namespace veyl {

VeylAppRoot::VeylAppRoot(VeylScreenGuard* screenGuard, DeviceUnlockController& unlock, VeylShellAccount& account,
                         VeylNavigatorKey& navigatorKey, QWidget* bottomRoute, QWidget* parent)
    : QWidget(parent), m_screenGuard(screenGuard)
{
    setObjectName(QStringLiteral("VeylApp"));
    m_navigator = new VeylNavigator(bottomRoute);
    navigatorKey.attach(m_navigator);
    m_unlockGate = new DeviceUnlockGate(unlock, account, navigatorKey, m_navigator);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_unlockGate);
    // The guard answers for the window it lies in: a check now that the
    // content is there.
    if (m_screenGuard)
        m_screenGuard->check();
}

} // namespace veyl
