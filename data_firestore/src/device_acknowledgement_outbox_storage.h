#pragma once

#include "acknowledgement/acknowledgement_outbox.h"

#include <QString>

namespace veyl {
class VeylSession;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl {

// The acknowledgement outbox of one session in the device preferences: a
// text list under "kenntnisnahme_ausgang.<tenant>.<user>", one line per
// queued subject, absent while nothing waits (the sign-out clean-up of the
// device keeps the key of every user only while it holds lines).
class DeviceAcknowledgementOutboxStorage final : public acknowledgement::AcknowledgementOutboxStorage {
public:
    // key: AcknowledgementOutboxStorage::keyFor of the session.
    DeviceAcknowledgementOutboxStorage(prefs::Preferences& preferences, QString key);

    const QString& key() const { return m_key; }

    // Lines that do not decode are skipped.
    QList<acknowledgement::AcknowledgementSubject> load() const override;
    void save(const QList<acknowledgement::AcknowledgementSubject>& subjects) override;

    // Removes the queue of that tenant and user: the sign-out clean-up
    // "kenntnisnahme" of the signed-out session. Other users' queues stay.
    static void clearFor(prefs::Preferences& preferences, const QString& tenantId, const QString& userId);
    static void clearFor(prefs::Preferences& preferences, const VeylSession& session);

private:
    prefs::Preferences& m_preferences;
    QString m_key;
};

} // namespace veyl
