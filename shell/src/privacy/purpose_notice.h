#pragma once

#include "privacy/privacy_services.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

class QWidget;

namespace veyl {

class VeylNavigatorKey;
class VeylSession;
namespace prefs {
class Preferences;
}

// What a feature asks the operating system for. The name is part of the
// stored key.
enum class VeylPurpose { location, microphone, camera, calendar };

// "location", "microphone", "camera", "calendar".
QString veylPurposeName(VeylPurpose purpose);

// Tells the person once, before a feature first asks for the location, the
// microphone, the camera or the device calendar, what the permission is used
// for and where the data go, and remembers on the device, per purpose, tenant
// and user, that the notice was accepted ("veyl_purpose_v1.<purpose>" and,
// with a session, ".<tenant>.<user>"; the value is the local time of the
// acceptance). A declined notice stores nothing and is shown again next time.
class VeylPurposeNotice {
public:
    // Every acceptance is stored under a key with this start; the device
    // clean-up at sign-out keeps them.
    static constexpr const char* kKeyPrefix = "veyl_purpose_v1.";

    VeylPurposeNotice(prefs::Preferences& preferences, VeylNavigatorKey& navigatorKey, VeylPrivacyServices privacy = {});

    // The purposes this platform cannot serve: ensure answers no at once.
    void setUnavailable(QSet<VeylPurpose> purposes) { m_unavailable = std::move(purposes); }
    const QSet<VeylPurpose>& unavailable() const { return m_unavailable; }

    static QString keyFor(VeylPurpose purpose, const std::optional<VeylSession>& session);

    // Whether the feature may go on to request the permission: yes at once
    // when accepted before; otherwise the notice on the context (while it is
    // shown), else on the window's navigator, and yes when the person goes
    // on. Without either nothing is shown and the answer is no. Failures of
    // the preferences reach the caller.
    [[nodiscard]] QCoro::Task<bool> ensure(VeylPurpose purpose, QPointer<QWidget> context = {});

private:
    prefs::Preferences& m_preferences;
    VeylNavigatorKey& m_navigatorKey;
    VeylPrivacyServices m_privacy;
    QSet<VeylPurpose> m_unavailable;
};

// The notice of one purpose: "Weiter" answers yes; "Abbrechen" and closing
// answer no; "Mehr zum Datenschutz" opens the privacy page above it.
[[nodiscard]] QCoro::Task<bool> showVeylPurposeNotice(QWidget* parent, VeylPurpose purpose,
                                                      VeylPrivacyServices privacy = {});
// All four notices in one dialog; asks and stores nothing.
[[nodiscard]] QCoro::Task<void> showVeylPurposeNotices(QWidget* parent);

} // namespace veyl
