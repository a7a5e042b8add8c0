#include "acknowledgement_outbox.h"

#include "acknowledgement_repository.h"

#include "identity/identity.h"
#include "store/veyl_time_limit.h"

#include <QTimer>

#include <coroutine>
#include <deque>

namespace veyl::acknowledgement {

QString name(AcknowledgementDelivery delivery)
{
    return delivery == AcknowledgementDelivery::sent ? QStringLiteral("sent") : QStringLiteral("queued");
}

QString AcknowledgementOutboxFormat::encode(const AcknowledgementSubject& subject)
{
    return code(subject.kind()) + u'|' + subject.subjectId() + u'|' + subject.version();
}

std::optional<AcknowledgementSubject> AcknowledgementOutboxFormat::decode(const QString& line)
{
    const qsizetype first = line.indexOf(u'|');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u'|', first + 1);
    if (second < 0)
        return std::nullopt;
    return AcknowledgementSubject::tryParse(line.left(first), line.mid(first + 1, second - first - 1),
                                            line.mid(second + 1));
}

QList<AcknowledgementSubject> AcknowledgementOutboxFormat::decodeAll(const QStringList& lines)
{
    QList<AcknowledgementSubject> subjects;
    for (const QString& line : lines)
        if (std::optional<AcknowledgementSubject> subject = decode(line))
            subjects.append(std::move(*subject));
    return subjects;
}

QStringList AcknowledgementOutboxFormat::encodeAll(const QList<AcknowledgementSubject>& subjects)
{
    QStringList lines;
    for (const AcknowledgementSubject& subject : subjects)
        lines.append(encode(subject));
    return lines;
}

QString AcknowledgementOutboxStorage::keyFor(const QString& tenantId, const QString& userId)
{
    return QStringLiteral("kenntnisnahme_ausgang.") + tenantId + u'.' + userId;
}

QString AcknowledgementOutboxStorage::keyFor(const VeylSession& session)
{
    return keyFor(session.tenant().value(), session.user().value());
}

// The serial chain: one call at a time, the others wait in call order.
struct AcknowledgementOutbox::Core {
    AcknowledgementRepository& repository;
    std::shared_ptr<AcknowledgementOutboxStorage> storage;
    std::chrono::milliseconds limit;
    bool busy = false;
    std::deque<std::coroutine_handle<>> waiting;
};

namespace {

using CorePtr = std::shared_ptr<AcknowledgementOutbox::Core>;

// Waits until the chain's previous call has finished.
struct Turn {
    CorePtr core;
    bool await_ready() const noexcept
    {
        if (core->busy)
            return false;
        core->busy = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> handle) const { core->waiting.push_back(handle); }
    void await_resume() const noexcept {}
};

// Hands the chain to the next waiting call when the current one ends, also
// when it fails. The next call resumes from the event loop, not inside the
// ending one's frame.
struct TurnEnd {
    CorePtr core;
    ~TurnEnd()
    {
        if (core->waiting.empty()) {
            core->busy = false;
            return;
        }
        const std::coroutine_handle<> next = core->waiting.front();
        core->waiting.pop_front();
        QTimer::singleShot(0, [next] { next.resume(); });
    }
};

QCoro::Task<bool> delivered(CorePtr core, AcknowledgementSubject subject)
{
    try {
        QCoro::Task<void> write = core->repository.acknowledge(subject);
        co_await withTimeLimit(std::move(write), core->limit);
        co_return true;
    } catch (...) {
        // Offline, over time or refused: the subject waits in the queue.
    }
    co_return false;
}

QCoro::Task<bool> alreadyStored(CorePtr core, AcknowledgementSubject subject)
{
    try {
        QCoro::Task<bool> question = core->repository.isAcknowledged(subject);
        co_return co_await withTimeLimit(std::move(question), core->limit);
    } catch (...) {
        // Unknown: the subject stays queued.
    }
    co_return false;
}

QCoro::Task<AcknowledgementDelivery> acknowledgeIn(CorePtr core, AcknowledgementSubject subject)
{
    Turn turn{core};
    co_await turn;
    const TurnEnd end{core};
    const bool sent = co_await delivered(core, subject);
    QList<AcknowledgementSubject> queue = core->storage->load();
    if (sent) {
        if (queue.removeAll(subject) > 0)
            core->storage->save(queue);
        co_return AcknowledgementDelivery::sent;
    }
    if (!queue.contains(subject)) {
        queue.append(subject);
        core->storage->save(queue);
    }
    co_return AcknowledgementDelivery::queued;
}

QCoro::Task<int> flushIn(CorePtr core)
{
    Turn turn{core};
    co_await turn;
    const TurnEnd end{core};
    const QList<AcknowledgementSubject> queued = core->storage->load();
    QList<AcknowledgementSubject> done;
    for (const AcknowledgementSubject& subject : queued) {
        if (co_await delivered(core, subject) || co_await alreadyStored(core, subject))
            done.append(subject);
    }
    if (done.isEmpty())
        co_return 0;
    const QList<AcknowledgementSubject> now = core->storage->load();
    QList<AcknowledgementSubject> rest;
    for (const AcknowledgementSubject& subject : now)
        if (!done.contains(subject))
            rest.append(subject);
    if (rest.size() != now.size())
        core->storage->save(rest);
    co_return int(done.size());
}

} // namespace

AcknowledgementOutbox::AcknowledgementOutbox(AcknowledgementRepository& repository,
                                             std::shared_ptr<AcknowledgementOutboxStorage> storage,
                                             std::chrono::milliseconds limit)
    : m_core(std::make_shared<Core>(Core{repository, std::move(storage), limit}))
{
}

AcknowledgementOutbox::~AcknowledgementOutbox() = default;

QCoro::Task<AcknowledgementDelivery> AcknowledgementOutbox::acknowledge(AcknowledgementSubject subject)
{
    return acknowledgeIn(m_core, std::move(subject));
}

QCoro::Task<int> AcknowledgementOutbox::flush() { return flushIn(m_core); }

QList<AcknowledgementSubject> AcknowledgementOutbox::pending() const { return m_core->storage->load(); }

} // namespace veyl::acknowledgement
