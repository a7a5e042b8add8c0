#pragma once

#include "acknowledgement/acknowledgement.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace veyl {
class VeylSession;
}

namespace veyl::acknowledgement {

class AcknowledgementRepository;

enum class AcknowledgementDelivery { queued, sent };

QString name(AcknowledgementDelivery delivery);

// One queued subject per line: kind code, "|", subject id, "|", version.
namespace AcknowledgementOutboxFormat {
QString encode(const AcknowledgementSubject& subject);
// The first "|" and the next one split the line, so the version may hold
// "|" itself; none for a line without two separators or a subject that
// tryParse refuses.
std::optional<AcknowledgementSubject> decode(const QString& line);
// The lines that decode, in order; the others are skipped.
QList<AcknowledgementSubject> decodeAll(const QStringList& lines);
QStringList encodeAll(const QList<AcknowledgementSubject>& subjects);
} // namespace AcknowledgementOutboxFormat

// The device's queue of one session's undelivered acknowledgements. It
// answers at once (the device preferences); its failures reach the caller.
class AcknowledgementOutboxStorage {
public:
    // "kenntnisnahme_ausgang." + tenant id + "." + user id.
    static QString keyFor(const QString& tenantId, const QString& userId);
    static QString keyFor(const VeylSession& session);

    virtual ~AcknowledgementOutboxStorage() = default;
    // Empty when nothing is queued.
    virtual QList<AcknowledgementSubject> load() const = 0;
    // An empty list removes the key.
    virtual void save(const QList<AcknowledgementSubject>& subjects) = 0;
};

// Lets an employee confirm while offline: a confirmation that cannot be
// written within the time limit (8 seconds) waits in the device queue and
// is delivered by a later flush. Each subject is queued at most once, in the
// order of queuing, without expiry. Every acknowledge and flush runs after
// the previous one has finished, in call order, so the read-modify-write of
// the device queue never interleaves with itself; each call's failure goes
// to its own caller and never stops the chain. Delivery failures become
// `queued`; only a failure of the device storage reaches the caller. The
// repository and the storage must outlive the outbox and its tasks.
class AcknowledgementOutbox {
public:
    static constexpr std::chrono::milliseconds kDeliveryLimit{8000};

    AcknowledgementOutbox(AcknowledgementRepository& repository, std::shared_ptr<AcknowledgementOutboxStorage> storage,
                          std::chrono::milliseconds limit = kDeliveryLimit);
    ~AcknowledgementOutbox();
    AcknowledgementOutbox(const AcknowledgementOutbox&) = delete;
    AcknowledgementOutbox& operator=(const AcknowledgementOutbox&) = delete;

    [[nodiscard]] QCoro::Task<AcknowledgementDelivery> acknowledge(AcknowledgementSubject subject);
    // How many queued subjects are now done: delivered, or found on the
    // server when the delivery failed.
    [[nodiscard]] QCoro::Task<int> flush();
    // The queue as stored now, read outside the chain.
    QList<AcknowledgementSubject> pending() const;

    struct Core;

private:
    std::shared_ptr<Core> m_core;
};

} // namespace veyl::acknowledgement
