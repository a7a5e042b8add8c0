#include "features/acknowledgements/acknowledgement_center.h"

#include "acknowledgement/acknowledgement_repository.h"
#include "acknowledgement/roster_change_ledger.h"
#include "roster/day_keys.h"
#include "roster/daily_entry_repository.h"

#include "di/veyl_di.h"
#include "errors/errors.h"
#include "errors/failure_text.h"

#include <QLoggingCategory>
#include <QPointer>

namespace veyl::acknowledgements {

namespace {

Q_LOGGING_CATEGORY(acknowledgementCenterLog, "veyl.acknowledgements")

using acknowledgement::AcknowledgementDelivery;
using acknowledgement::AcknowledgementSubject;

// The queue of a session kept only while the program runs, where no device
// queue was given.
class MemoryOutboxStorage final : public acknowledgement::AcknowledgementOutboxStorage {
public:
    QList<AcknowledgementSubject> load() const override { return m_subjects; }
    void save(const QList<AcknowledgementSubject>& subjects) override { m_subjects = subjects; }

private:
    QList<AcknowledgementSubject> m_subjects;
};

void throwSignedOut()
{
    throw StateError(QStringLiteral("Niemand angemeldet."));
}

} // namespace

// Everything the centre reads and confirms with for one session; shared with
// the tasks in flight so that they outlive a reset.
struct AcknowledgementCenter::Binding {
    Binding(VeylStore& store, const VeylSession& session, std::shared_ptr<acknowledgement::AcknowledgementOutboxStorage> queue,
            std::chrono::milliseconds limit)
        : sessions(session),
          storage(std::move(queue)),
          repository(store, sessions),
          outbox(repository, storage, limit),
          days(store, sessions)
    {
    }
    FixedSession sessions;
    std::shared_ptr<acknowledgement::AcknowledgementOutboxStorage> storage;
    acknowledgement::AcknowledgementRepository repository;
    acknowledgement::AcknowledgementOutbox outbox;
    roster::DailyEntryRepository days;
};

AcknowledgementCenter::AcknowledgementCenter(QObject* parent) : QObject(parent) {}

AcknowledgementCenter::AcknowledgementCenter(AcknowledgementSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{
}

AcknowledgementCenter::~AcknowledgementCenter() = default;

AcknowledgementCenter* AcknowledgementCenter::maybeInstance()
{
    return VeylDi::find<AcknowledgementCenter>();
}

void AcknowledgementCenter::bind(VeylSession session, QString outboxKey, VeylSubscription watch)
{
    m_watch = std::move(watch);
    m_session = std::move(session);
    m_outboxKey = std::move(outboxKey);
    m_pending.clear();
    Q_EMIT changed();
}

void AcknowledgementCenter::setPending(QStringList ids)
{
    m_pending = std::move(ids);
    Q_EMIT changed();
}

void AcknowledgementCenter::reset()
{
    m_watch.cancel();
    m_marksWatch.cancel();
    m_session.reset();
    m_outboxKey.reset();
    m_pending.clear();
    m_binding.reset();
    m_marks.clear();
    m_confirmed.clear();
    m_queued.clear();
    m_loaded = false;
    Q_EMIT changed();
}

std::optional<VeylSession> AcknowledgementCenter::currentSession() const
{
    if (!m_sources.store || !m_sources.sessions)
        return std::nullopt;
    return m_sources.sessions->sessionOrNull();
}

bool AcknowledgementCenter::isCurrent(const VeylSession& session) const
{
    const std::optional<VeylSession> now = currentSession();
    return m_session && *m_session == session && now && *now == session;
}

std::shared_ptr<AcknowledgementCenter::Binding> AcknowledgementCenter::bindingFor(const VeylSession& session)
{
    if (m_binding && m_session && *m_session == session)
        return m_binding;
    std::shared_ptr<acknowledgement::AcknowledgementOutboxStorage> storage =
        m_sources.storage ? m_sources.storage(session) : nullptr;
    if (!storage)
        storage = std::make_shared<MemoryOutboxStorage>();
    m_binding = std::make_shared<Binding>(*m_sources.store, session, std::move(storage), m_sources.timeLimit);
    m_outboxKey = acknowledgement::AcknowledgementOutboxStorage::keyFor(session);
    return m_binding;
}

void AcknowledgementCenter::watchMarks(const std::shared_ptr<Binding>& binding, const VeylSession& session)
{
    if (m_marksWatch.isActive())
        return;
    const DateTime now = m_sources.now ? m_sources.now() : DateTime::now();
    QPointer<AcknowledgementCenter> self(this);
    m_marksWatch = binding->days.watchChangeMarksSince(now - kRosterWindow)
                       .listen(
                           [self, session, binding](const QList<roster::RosterChangeMark>& marks) {
                               if (!self || !self->isCurrent(session))
                                   return;
                               self->m_marks = marks;
                               Q_EMIT self->changed();
                           },
                           [self, session, binding](std::exception_ptr) {
                               if (self && self->isCurrent(session))
                                   Q_EMIT self->changed();
                           });
}

QCoro::Task<void> AcknowledgementCenter::refresh()
{
    QPointer<AcknowledgementCenter> self(this);
    if (m_reading)
        co_return;
    m_reading = true;
    co_await read();
    if (self)
        self->m_reading = false;
}

QCoro::Task<void> AcknowledgementCenter::read()
{
    QPointer<AcknowledgementCenter> self(this);
    const std::optional<VeylSession> signedIn = currentSession();
    if (!signedIn) {
        if (m_session)
            reset();
        co_return;
    }
    const VeylSession session = *signedIn;
    if (m_session && !(*m_session == session))
        reset();
    std::shared_ptr<Binding> binding = bindingFor(session);
    m_session = session;
    watchMarks(binding, session);
    const DateTime since = (m_sources.now ? m_sources.now() : DateTime::now()) - kRosterWindow;

    std::exception_ptr failure;
    try {
        co_await binding->outbox.flush();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->isCurrent(session))
        co_return;
    try {
        const QList<AcknowledgementSubject> queued = binding->outbox.pending();
        self->m_queued = QSet<AcknowledgementSubject>(queued.begin(), queued.end());
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        const QList<roster::RosterChangeMark> marks = co_await binding->days.changeMarksSince(since);
        if (!self || !self->isCurrent(session))
            co_return;
        self->m_marks = marks;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->isCurrent(session))
        co_return;
    try {
        const QList<acknowledgement::Acknowledgement> own = co_await binding->repository.mine();
        if (!self || !self->isCurrent(session))
            co_return;
        QSet<AcknowledgementSubject> confirmed;
        for (const acknowledgement::Acknowledgement& record : own)
            confirmed.insert(record.subject);
        self->m_confirmed = confirmed;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->isCurrent(session))
        co_return;
    if (failure)
        qCDebug(acknowledgementCenterLog).noquote()
            << QStringLiteral("Kenntnisnahmen nicht ganz gelesen: ") + veylFailureText(failure);
    self->m_loaded = true;
    Q_EMIT self->changed();
}

QList<roster::RosterChangeMark> AcknowledgementCenter::pendingRosterChanges() const
{
    return acknowledgement::RosterChangeLedger::pending(m_marks, m_confirmed + m_queued);
}

std::optional<roster::RosterChangeMark> AcknowledgementCenter::pendingChangeOn(const DateTime& day) const
{
    const QString key = roster::day_keys::dayKeyOf(day);
    for (const roster::RosterChangeMark& mark : pendingRosterChanges())
        if (mark.dayKey == key)
            return mark;
    return std::nullopt;
}

QCoro::Task<AcknowledgementDelivery> AcknowledgementCenter::acknowledgeRosterChange(roster::RosterChangeMark mark)
{
    QList<roster::RosterChangeMark> marks{std::move(mark)};
    return acknowledgeRosterChanges(std::move(marks));
}

QCoro::Task<AcknowledgementDelivery> AcknowledgementCenter::acknowledgeRosterChanges(QList<roster::RosterChangeMark> marks)
{
    const std::optional<VeylSession> session = currentSession();
    if (!session)
        throwSignedOut();
    std::shared_ptr<Binding> binding = bindingFor(*session);
    m_session = session;
    QList<AcknowledgementSubject> subjects;
    for (const roster::RosterChangeMark& mark : marks)
        subjects.append(acknowledgement::RosterChangeLedger::subjectOf(mark));
    return confirm(std::move(binding), *session, std::move(subjects));
}

QCoro::Task<AcknowledgementDelivery> AcknowledgementCenter::confirm(std::shared_ptr<Binding> binding, VeylSession session,
                                                                     QList<AcknowledgementSubject> subjects)
{
    QPointer<AcknowledgementCenter> self(this);
    QSet<AcknowledgementSubject> confirmed = m_confirmed;
    QSet<AcknowledgementSubject> queued = m_queued;
    AcknowledgementDelivery result = AcknowledgementDelivery::sent;
    for (const AcknowledgementSubject& subject : subjects) {
        const AcknowledgementDelivery delivery = co_await binding->outbox.acknowledge(subject);
        if (delivery == AcknowledgementDelivery::sent) {
            confirmed.insert(subject);
            queued.remove(subject);
        } else {
            queued.insert(subject);
            result = AcknowledgementDelivery::queued;
        }
    }
    if (self && self->isCurrent(session)) {
        self->m_confirmed = confirmed;
        self->m_queued = queued;
        Q_EMIT self->changed();
    }
    co_return result;
}

} // namespace veyl::acknowledgements
