#pragma once

#include <QCoroTask>
#include <QString>

namespace veyl {

// How the application asks the operating system to authenticate the device
// user. Every platform implementation makes its request with these options.
struct DeviceAuthenticationOptions {
    // The system shows no error dialogs of its own: the application shows its own failure texts.
    bool systemErrorDialogs = false;
    // A request interrupted by the application going to the background goes on when it returns.
    bool continueAfterBackground = true;
    // Marked as a sensitive transaction: the user confirms explicitly.
    bool sensitiveTransaction = true;
    // Biometrics are not required: the device PIN, pattern or password count as well.
    bool biometricOnly = false;
};

// The operating system's own authentication of the device user (fingerprint,
// face, pattern, PIN or the device password), as the device unlock uses it.
class DeviceAuthenticator {
public:
    virtual ~DeviceAuthenticator() = default;

    // Whether the device can authenticate its user at all.
    [[nodiscard]] virtual QCoro::Task<bool> isSupported() = 0;
    // Asks the system to authenticate the device user, showing the reason in
    // its prompt; yes only for a successful authentication.
    [[nodiscard]] virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

// The authentication of the system the program runs on. A platform without
// such an authentication (the Linux desktop has none the program can ask)
// answers "not supported"; a failure of the platform's question answers no
// as well.
class SystemDeviceAuthenticator : public DeviceAuthenticator {
public:
    static constexpr DeviceAuthenticationOptions kOptions{};

    [[nodiscard]] QCoro::Task<bool> isSupported() override;
    [[nodiscard]] QCoro::Task<bool> authenticate(QString reason) override;
};

} // namespace veyl
