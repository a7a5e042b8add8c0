#include "device/device_authenticator.h"

#include "device/device_log.h"

namespace veyl {

// This desktop offers no authentication of the device user that a program
// may ask for, so the unlock is not supported here and a request is never
// granted.
QCoro::Task<bool> SystemDeviceAuthenticator::isSupported()
{
    co_return false;
}

QCoro::Task<bool> SystemDeviceAuthenticator::authenticate(QString reason)
{
    Q_UNUSED(reason);
    qCDebug(veylDeviceLog) << "Geraetesperre: keine Authentifizierung des Systems verfuegbar";
    co_return false;
}

} // namespace veyl
