#pragma once

#include "document/veyl_record.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace veyl::logbook {

// One change that waits for the server: a save of the record's revision
// (its "updatedAt" text, may be empty) or a deletion (the UTC time of the
// deletion). Stored as the id, "|" and the rev, or the id alone.
struct LogbookPending {
    QString id;
    QString rev;
    bool deletion = false;

    QString encoded() const;
    // The text before the first "|" is the id, the rest the rev.
    static LogbookPending decode(const QString& text, bool deletion = false);
    // "+" for a save, "-" for a deletion, then the encoded form: one upload.
    QString textForm() const;
    bool operator==(const LogbookPending&) const = default;
};

struct LogbookRejection {
    QString id;
    bool operator==(const LogbookRejection&) const = default;
};

// What the logbook pages see of an outbox. The reason of a refusal stays on
// the device.
struct LogbookOutboxState {
    // Saves first, then deletions, in list order, without the rejected ones.
    QList<LogbookPending> pending;
    QList<LogbookRejection> rejected;

    int count() const { return int(pending.size() + rejected.size()); }
    bool operator==(const LogbookOutboxState&) const = default;
};

// The device's key-value storage under an outbox. It answers at once (the
// device preferences); failures reach the caller of the outbox operation.
class LogbookOutboxStorage {
public:
    virtual ~LogbookOutboxStorage() = default;
    virtual std::optional<QString> readString(const QString& key) const = 0;
    virtual void writeString(const QString& key, const QString& text) = 0;
    // A new list; empty when the key is absent.
    virtual QStringList readList(const QString& key) const = 0;
    virtual void writeList(const QString& key, const QStringList& list) = 0;
    virtual QStringList keys() const = 0;
};

// The server side an outbox uploads to. Failures are the store's own, so
// that a refused permission can be told from a network failure.
class LogbookRemote {
public:
    virtual ~LogbookRemote() = default;
    // Every record of the user in the outbox form, from the server itself.
    [[nodiscard]] virtual QCoro::Task<QList<VeylRecord>> fetchAll() = 0;
    // The record as the server holds it now, never from a cache.
    [[nodiscard]] virtual QCoro::Task<std::optional<VeylMap>> readLive(QString id) = 0;
    // Data in the server form.
    [[nodiscard]] virtual QCoro::Task<void> save(QString id, VeylMap data) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(QString id) = 0;
};

// The logbook's device copy of one kind of record of one user and tenant,
// and at once the queue of its saves and deletions for the server. Every
// change is written to the device first; uploads follow when the network
// allows, and a change the server refuses stays, marked rejected, until the
// user retries or discards it. Nothing a driver logs offline is lost.
//
// The object is a handle on four device entries under its key: the record
// list (JSON array), the pending saves (key ".offen"), the pending deletions
// (".geloescht") and the status map (".status", JSON object id → {"state":
// "rejected", "reason", "rev"}). Objects are made freely; two on the same
// key are the same outbox.
//
// Serialisation: every read-modify-write of the entries runs without a
// suspension (the device storage answers at once) on the one UI thread, so
// it is exclusive among all objects of the key without a chain of its own;
// network calls happen between such steps, never inside one. Uploads in
// flight are shared process-wide per key, so two passes never send the same
// revision twice, and each upload ticks off only its own revision.
class LogbookOutbox {
public:
    // The map that is uploaded for a stored record.
    using ServerForm = std::function<VeylMap(const VeylMap&)>;
    using Clock = std::function<DateTime()>;

    // The three kinds of the vehicle logbook.
    static inline const QString kTrips = QStringLiteral("fahrten");
    static inline const QString kVehicles = QStringLiteral("fahrzeuge");
    static inline const QString kFleetMileage = QStringLiteral("fuhrpark");
    static constexpr std::chrono::seconds kSyncLimit{8};

    // "fahrtenbuch." + tenant + "." + user + "." + kind.
    static QString keyOf(const QString& tenantId, const QString& userId, const QString& kind);

    // remote: none for outboxes that only clean up or take over device data.
    // serverForm: none passes the record through unchanged.
    LogbookOutbox(std::shared_ptr<LogbookOutboxStorage> storage, std::shared_ptr<LogbookRemote> remote, QString key,
                  ServerForm serverForm = {}, std::function<void()> onChanged = {}, Clock clock = {});

    const QString& key() const;

    LogbookOutboxState state() const;
    QList<VeylMap> records() const;

    // Stores the records that changed (ignoring "updatedAt" and "syncedAt" at
    // any depth), queues them and starts an upload; gives how many changed.
    // ArgumentError "Kennung vom Geraet noetig" (name "id") for an id that
    // is empty or holds "/" or "|": then nothing of the call is written.
    int putAll(const QList<VeylMap>& records);
    bool put(const VeylMap& record);
    // Removes the records and queues their deletion (also of ids never
    // stored), then starts an upload.
    void removeAll(const QStringList& ids);
    void remove(const QString& id);
    // Drops the id's unsent change and status; a pending save takes the
    // device copy along.
    void discard(const QString& id);
    // Clears the id's rejection and uploads again; waits for the upload.
    [[nodiscard]] QCoro::Task<void> retry(QString id);
    // Takes over another outbox's pending changes (an earlier tenant of the
    // same user) and gives how many. A change whose id waits here as well
    // stays in the other outbox, marked rejected as a conflict, so neither
    // change is lost; the rest of the other outbox is emptied.
    int adopt(const LogbookOutbox& other);
    // Keeps only the records that still wait for the server (sign-out).
    void keepOnlyPending();
    // Empties all four entries.
    void clearDevice();

    // Uploads every pending change that is not rejected nor in flight, side
    // by side, and waits for every upload of the key in flight.
    [[nodiscard]] QCoro::Task<void> sync();
    // sync, waiting at most the limit; never fails. The pass goes on.
    [[nodiscard]] QCoro::Task<void> syncFor(std::chrono::milliseconds limit = kSyncLimit);
    // Brings the device copy up to the server's without losing a pending
    // change; false when the fetch failed (nothing changed) or there is no
    // remote.
    [[nodiscard]] QCoro::Task<bool> refresh();

    // Whether an upload failure is a refused permission.
    static bool isDenied(std::exception_ptr error);

    struct Core;

private:
    std::shared_ptr<const Core> m_core;
};

} // namespace veyl::logbook
