#pragma once

#include "async/veyl_stream.h"
#include "identity/identity.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace veyl::acknowledgements {

// The user's acknowledgement centre: the documents waiting for the signed-in
// user's acknowledgement and the device outbox of acknowledgements not yet
// delivered. Made on its first request; a sign-out resets it, so the next
// user starts empty.
class AcknowledgementCenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The session the centre serves; none before the first bind and after a reset.
    const std::optional<VeylSession>& session() const { return m_session; }
    // The ids of the documents still waiting for the user.
    const QStringList& pending() const { return m_pending; }
    const std::optional<QString>& outboxKey() const { return m_outboxKey; }

    // Binds the centre to a session with its watch; replaces an earlier one.
    void bind(VeylSession session, QString outboxKey, VeylSubscription watch = {});
    void setPending(QStringList ids);
    // Stops the watch, forgets session, outbox and lists, and notifies.
    void reset();

Q_SIGNALS:
    void changed();

private:
    std::optional<VeylSession> m_session;
    std::optional<QString> m_outboxKey;
    QStringList m_pending;
    VeylSubscription m_watch;
};

} // namespace veyl::acknowledgements
