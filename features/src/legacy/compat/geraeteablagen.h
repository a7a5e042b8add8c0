#pragma once

#include "identity/identity.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::compat {

// Device keys that outlive every sign-out (device-wide settings).
inline const QStringList& geraeteweiteSchluessel()
{
    static const QStringList prefixes{
        QStringLiteral("veyl_user_preferences_v1"), QStringLiteral("veyl_ai_consent_v1."),
        QStringLiteral("veylMenu."),                QStringLiteral("veylHomeLayout."),
        QStringLiteral("veyl_purpose_v1."),         QStringLiteral("veyl_login_email_v1"),
        QStringLiteral("veyl_calendar_device_v1"),  QStringLiteral("veyl_roster_pending."),
        QStringLiteral("veyl_error_reports_"),
    };
    return prefixes;
}

// The keys of pending work on the device that a sign-out must not lose. The
// logbook outboxes keep "fahrtenbuch.<tenant>.<user>.<kind>" with the lists
// ".offen" (pending saves) and ".geloescht" (pending deletions); their
// release cache ends in ".freigabe". The acknowledgement outbox is
// "kenntnisnahme_ausgang.<tenant>.<user>", present only while it holds work.
inline constexpr const char* kFahrtenbuchPrefix = "fahrtenbuch.";
inline constexpr const char* kFahrtenbuchOffen = ".offen";
inline constexpr const char* kFahrtenbuchGeloescht = ".geloescht";
inline constexpr const char* kFahrtenbuchFreigabe = ".freigabe";
inline const QStringList& fahrtenbuchArten()
{
    static const QStringList kinds{QStringLiteral("fahrten"), QStringLiteral("fahrzeuge"), QStringLiteral("fuhrpark")};
    return kinds;
}
inline constexpr const char* kKenntnisnahmeAusgangPrefix = "kenntnisnahme_ausgang.";

// The sign-out clean-up "geraeteablagen": before the device is handed to the
// next user it removes the local data of the device except the device-wide
// settings and pending work (logbook entries and acknowledgements not yet
// delivered, of every user of the device), deletes the local keeper list file
// and empties the program's temporary folder (without following links).
class Geraeteablagen {
public:
    static constexpr const char* kName = "geraeteablagen";

    struct Hooks {
        // Lets the vehicle logbook upload the ending session's pending trips
        // and vehicles (each with its own time limit).
        std::function<QCoro::Task<void>(std::optional<VeylSession>)> vorDemAbmelden;
        // Shrinks the outbox stored under the key to its pending records.
        std::function<QCoro::Task<void>(QString outboxKey)> keepOnlyPending;
        // The platform's temporary and documents folders; none when unknown.
        std::function<std::optional<QString>()> zwischenspeicher;
        std::function<std::optional<QString>()> dokumente;
        // Removes one entry of the temporary folder (recursively, never
        // through a link); throws on failure.
        std::function<void(const QString& path)> removeEntry;
    };

    // Unset hooks get the platform's folders and removal; without logbook
    // hooks the logbook steps are skipped (its keys are still kept).
    Geraeteablagen(prefs::Preferences& preferences, Hooks hooks);

    QCoro::Task<void> beimAbmelden(std::optional<VeylSession> session);

    // Registers the clean-up for the sign-out; the object must live as long
    // as the process.
    void registerForSignOut();

    // The logbook owner prefixes ("fahrtenbuch.<tenant>.<user>.") with pending work.
    static QStringList pendingLogbookPrefixes(const prefs::Preferences& preferences);
    static void removeEntryWithoutFollowingLinks(const QString& path);
    static std::optional<QString> platformTemporaryFolder();
    static std::optional<QString> platformDocumentsFolder();

private:
    prefs::Preferences& m_prefs;
    Hooks m_hooks;
};

} // namespace veyl::compat
