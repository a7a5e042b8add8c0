#pragma once

#include "admin/sign_in_state.h"
#include "home/veyl_home_services.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl {

class VeylStore;

// The Windows build number in an operating-system version text ("Build
// 22631"), or none.
std::optional<qint64> windowsBuildOf(const QString& versionText);
// This machine: a Windows machine by its build; any other system by its
// platform and product version (model "" and kind unknown).
[[nodiscard]] QCoro::Task<SignInDevice> probeSignInDevice();
// The device for an operating-system version text as the running system
// reports it; without a Windows build, the given platform with the product
// version.
SignInDevice signInDeviceOf(const QString& versionText, SignInPlatform platform, const QString& productVersion);

// Reports the installation's application, version, build and system once
// the device is unlocked, unless the user objects. Never fails: a failure is
// the debug line "Anmeldestand nicht gemeldet: " with the call's failure
// code or the error's type, and the answer no.
class SignInReporting final : public VeylSignInReporting {
public:
    struct AppInfo {
        QString versionName;
        QString buildNumber;
    };
    using Probe = std::function<QCoro::Task<SignInDevice>()>;
    using Objection = std::function<QCoro::Task<bool>()>;

    // The reporter must outlive this object.
    SignInReporting(VeylSignInReporter& reporter, Objection objection, std::function<AppInfo()> appInfo,
                    Probe probe = &probeSignInDevice);

    // The objection of the signed-in user's document (yes without a session).
    static Objection objectionOver(VeylStore& store, const VeylSessionSource& sessions);

    [[nodiscard]] QCoro::Task<bool> reportWhenUnlocked(std::function<bool()> unlocked,
                                                       QPointer<VeylNotifier> trigger) override;

private:
    VeylSignInReporter& m_reporter;
    Objection m_objection;
    std::function<AppInfo()> m_appInfo;
    Probe m_probe;
};

} // namespace veyl
