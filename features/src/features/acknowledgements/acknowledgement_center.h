#pragma once

#include "acknowledgement/acknowledgement_outbox.h"
#include "async/veyl_stream.h"
#include "identity/identity.h"
#include "roster/roster_change_mark.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylStore;
}

namespace veyl::acknowledgements {

// Where the centre reads and confirms: the store, the signed-in session and
// the device queue of a session.
struct AcknowledgementSources {
    VeylStore* store = nullptr;
    const VeylSessionSource* sessions = nullptr;
    // The device queue of the session; a queue in memory when not given.
    std::function<std::shared_ptr<acknowledgement::AcknowledgementOutboxStorage>(const VeylSession&)> storage;
    // Local now; the system clock when not given.
    std::function<DateTime()> now;
    std::chrono::milliseconds timeLimit = acknowledgement::AcknowledgementOutbox::kDeliveryLimit;
};

// The user's acknowledgement centre: the documents waiting for the signed-in
// user's acknowledgement, the days the dispatch changed that he has not
// confirmed, and the device outbox of confirmations not yet delivered. Made
// on its first request; a sign-out resets it, so the next user starts empty.
class AcknowledgementCenter : public QObject {
    Q_OBJECT
public:
    // How far back the dispatcher's changes are read and watched.
    static constexpr std::chrono::hours kRosterWindow{24 * 90};

    explicit AcknowledgementCenter(QObject* parent = nullptr);
    explicit AcknowledgementCenter(AcknowledgementSources sources, QObject* parent = nullptr);
    ~AcknowledgementCenter() override;

    // The registered centre (made now when registered lazily), else null.
    static AcknowledgementCenter* maybeInstance();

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

    // Reads the signed-in user's changed days and confirmations anew (sends
    // the queued confirmations first) and starts the live watch of his days.
    // Never fails: a failed step keeps what was held and is logged. A call
    // while a read runs does not start a second one.
    [[nodiscard]] QCoro::Task<void> refresh();
    bool loaded() const { return m_loaded; }

    // The days the dispatch changed that the user has not confirmed, by day
    // key, each with the revisions still to confirm.
    QList<roster::RosterChangeMark> pendingRosterChanges() const;
    // The pending mark of that day, none without one.
    std::optional<roster::RosterChangeMark> pendingChangeOn(const DateTime& day) const;
    int queuedCount() const { return int(m_queued.size()); }

    // Confirms the day at the mark's dispatcher revision; queued on the
    // device when it cannot be sent in time. StateError "Niemand
    // angemeldet." without a signed-in user.
    [[nodiscard]] QCoro::Task<acknowledgement::AcknowledgementDelivery>
    acknowledgeRosterChange(roster::RosterChangeMark mark);
    // Every listed day, in order; queued as soon as one was queued.
    [[nodiscard]] QCoro::Task<acknowledgement::AcknowledgementDelivery>
    acknowledgeRosterChanges(QList<roster::RosterChangeMark> marks);

    struct Binding;

Q_SIGNALS:
    void changed();

private:
    std::optional<VeylSession> currentSession() const;
    bool isCurrent(const VeylSession& session) const;
    std::shared_ptr<Binding> bindingFor(const VeylSession& session);
    void watchMarks(const std::shared_ptr<Binding>& binding, const VeylSession& session);
    [[nodiscard]] QCoro::Task<void> read();
    [[nodiscard]] QCoro::Task<acknowledgement::AcknowledgementDelivery>
    confirm(std::shared_ptr<Binding> binding, VeylSession session, QList<acknowledgement::AcknowledgementSubject> subjects);

    AcknowledgementSources m_sources;
    std::optional<VeylSession> m_session;
    std::optional<QString> m_outboxKey;
    QStringList m_pending;
    VeylSubscription m_watch;
    std::shared_ptr<Binding> m_binding;
    VeylSubscription m_marksWatch;
    QList<roster::RosterChangeMark> m_marks;
    QSet<acknowledgement::AcknowledgementSubject> m_confirmed;
    QSet<acknowledgement::AcknowledgementSubject> m_queued;
    bool m_loaded = false;
    bool m_reading = false;
};

} // namespace veyl::acknowledgements
