#pragma once

#include "privacy/privacy_services.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace veyl {

class VeylNavigatorKey;
class VeylSession;
namespace prefs {
class Preferences;
}

// Whether the person has agreed, on this device, that a function may send
// what they work on to the AI service: one entry per tenant and user
// ("veyl_ai_consent_v1.<tenant>.<user>", the local time of the consent). The
// consent is voluntary and separate from the privacy notice; it stays on
// the device, and a declined notice stores nothing.
class DeviceAiConsentStore {
public:
    // Every consent is stored under a key with this start; the device
    // clean-up at sign-out keeps them.
    static constexpr const char* kKeyPrefix = "veyl_ai_consent_v1.";

    explicit DeviceAiConsentStore(prefs::Preferences& preferences) : m_preferences(preferences) {}

    static QString keyFor(const VeylSession& session);
    // Failures of the preferences reach the caller.
    bool isGiven(const VeylSession& session) const;
    // Stores the current local time, replacing an older entry.
    void give(const VeylSession& session) const;

private:
    prefs::Preferences& m_preferences;
};

// The AI notice on the parent: "Verstanden – senden" answers yes, "Nicht
// senden" and closing no; "Mehr zum Datenschutz" opens the privacy page
// above it. Stores nothing: the caller stores the consent.
[[nodiscard]] QCoro::Task<bool> showVeylAiConsentDialog(QWidget* parent, VeylPrivacyServices privacy = {});

// The AI notice on the window's navigator; no without a shown navigator.
[[nodiscard]] QCoro::Task<bool> veylAiConsentPrompt(VeylNavigatorKey& navigatorKey, VeylPrivacyServices privacy = {});
// The same on the application's key (veylNavigatorKey).
[[nodiscard]] QCoro::Task<bool> veylAiConsentPrompt(VeylPrivacyServices privacy = {});

} // namespace veyl
