#pragma once

#include <QCoroTask>
#include <QString>

namespace veyl {

class VeylSessionSource;
class VeylStore;

// The version of the privacy notice: a date with a letter, "_" and the
// version label of the retention table. A new text of the notice comes with
// a new version, and everyone confirms again.
inline const QString privacyNoticeVersion = QStringLiteral("2026-10-23a_2026-10-22-zusammen2-kuendigung");

// Records that the signed-in person has read a version of the privacy notice
// (information given, not consent): one document per version under the
// user ("users/<uid>/datenschutz_kenntnis/<version>") with "version" and the
// server time "readAt". A record is only ever created, so the first
// confirmation time of a version stays for good.
class PrivacyAcknowledgementRepository {
public:
    PrivacyAcknowledgementRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // Whether the signed-in person has confirmed the current version. Fails
    // without a session, and with the store's failure.
    [[nodiscard]] QCoro::Task<bool> isAcknowledged() const;
    // Records the confirmation of the current version unless it exists.
    [[nodiscard]] QCoro::Task<void> acknowledge() const;

    // The version becomes a document id: trimmed it must not be empty nor
    // contain "/". ArgumentError "keine gueltige Fassung" named "version".
    static void checkVersion(const QString& version);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl
