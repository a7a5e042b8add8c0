#pragma once

#include "auth/device_unlock_controller.h"

#include "device/device_authenticator.h"
#include "errors/errors.h"
#include "home/veyl_home_services.h"

#include <QCoroSignal>
#include <QPointer>
#include <QStringList>

#include <map>

namespace veyl::testing {

// An authenticator that says yes or no as told, or keeps a request running
// ("busy") until released; it can also fail.
class FakeAuthenticator : public DeviceAuthenticator {
public:
    bool supported = true;
    bool answer = true;
    bool holdSupport = false;
    bool holdAuthenticate = false;
    bool supportFails = false;
    bool authenticateFails = false;
    QStringList reasons;
    int supportQuestions = 0;

    // Lets every held request go on.
    void release() { m_release.notify(); }

    QCoro::Task<bool> isSupported() override
    {
        ++supportQuestions;
        if (holdSupport) {
            QPointer<VeylNotifier> release(&m_release);
            co_await qCoro(release.data(), &VeylNotifier::changed);
        }
        if (supportFails)
            throw StateError(QStringLiteral("Plattform gestört"));
        co_return supported;
    }

    QCoro::Task<bool> authenticate(QString reason) override
    {
        reasons.append(reason);
        if (holdAuthenticate) {
            QPointer<VeylNotifier> release(&m_release);
            co_await qCoro(release.data(), &VeylNotifier::changed);
        }
        if (authenticateFails)
            throw StateError(QStringLiteral("Sensor gestört"));
        co_return answer;
    }

private:
    VeylNotifier m_release;
};

// The stored settings in memory, with failure switches.
class FakeUnlockStore : public DeviceUnlockStore {
public:
    std::map<QString, bool> values;
    bool failLoad = false;
    bool failSave = false;
    int loads = 0;

    bool load(const QString& userKey) override
    {
        ++loads;
        if (failLoad)
            throw StateError(QStringLiteral("Einstellungen unlesbar"));
        const auto found = values.find(userKey);
        return found != values.end() && found->second;
    }
    void save(const QString& userKey, bool enabled) override
    {
        if (failSave)
            throw StateError(QStringLiteral("Device unlock preference could not be saved"));
        values[userKey] = enabled;
    }
};

} // namespace veyl::testing
