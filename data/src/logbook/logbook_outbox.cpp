#include "logbook_outbox.h"

#include "store/veyl_store.h"

#include "async/veyl_detach.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include <QCoroSignal>

#include <algorithm>
#include <coroutine>
#include <map>
#include <vector>

namespace veyl::logbook {

struct LogbookOutbox::Core {
    std::shared_ptr<LogbookOutboxStorage> storage;
    std::shared_ptr<LogbookRemote> remote;
    QString key;
    ServerForm serverForm;
    std::function<void()> onChanged;
    Clock clock;
};

namespace {

using Core = LogbookOutbox::Core;
using CorePtr = std::shared_ptr<const Core>;

const QString kRejected = QStringLiteral("rejected");
constexpr int kReasonLength = 300;

QString savesKey(const Core& c) { return c.key + QStringLiteral(".offen"); }
QString deletionsKey(const Core& c) { return c.key + QStringLiteral(".geloescht"); }
QString statusKey(const Core& c) { return c.key + QStringLiteral(".status"); }

QString idOf(const VeylMap& record) { return record.value(u"id").textForm().value_or(QString()); }

void notify(const Core& c)
{
    if (c.onChanged)
        c.onChanged();
}

// --- The four entries --------------------------------------------------------

QList<VeylMap> readRecords(const Core& c)
{
    const std::optional<QString> text = c.storage->readString(c.key);
    QList<VeylMap> records;
    if (!text || text->isEmpty())
        return records;
    VeylValue parsed;
    try {
        parsed = VeylJson::parse(*text);
    } catch (const VeylJsonError&) {
        return records;
    }
    if (!parsed.isList())
        return records;
    QSet<QString> seen;
    for (const VeylValue& item : parsed.toList()) {
        if (!item.isMap())
            continue;
        const QString id = idOf(item.toMap());
        if (seen.contains(id))
            continue;
        seen.insert(id);
        records.append(item.toMap());
    }
    return records;
}

QString recordsText(const QList<VeylMap>& records)
{
    VeylList list;
    list.reserve(records.size());
    for (const VeylMap& record : records)
        list.push_back(record);
    return VeylJson::toText(VeylValue(std::move(list)));
}

VeylMap readStatus(const Core& c)
{
    const std::optional<QString> text = c.storage->readString(statusKey(c));
    VeylMap status;
    if (!text || text->isEmpty())
        return status;
    VeylValue parsed;
    try {
        parsed = VeylJson::parse(*text);
    } catch (const VeylJsonError&) {
        return status;
    }
    if (!parsed.isMap())
        return status;
    for (const auto& [id, entry] : parsed.toMap())
        if (entry.isMap())
            status.insert(id, entry);
    return status;
}

bool isRejected(const VeylMap& status, const QString& id)
{
    const VeylValue& entry = status.value(id);
    return entry.isMap() && entry.toMap().value(u"state").toText() == kRejected;
}

QList<LogbookPending> decodeAll(const QStringList& texts, bool deletion)
{
    QList<LogbookPending> entries;
    entries.reserve(texts.size());
    for (const QString& text : texts)
        entries.append(LogbookPending::decode(text, deletion));
    return entries;
}

// The texts whose id is not the given one.
QStringList withoutId(const QStringList& texts, const QString& id)
{
    QStringList kept;
    for (const QString& text : texts)
        if (LogbookPending::decode(text).id != id)
            kept.append(text);
    return kept;
}

QSet<QString> idsOf(const QStringList& texts)
{
    QSet<QString> ids;
    for (const QString& text : texts)
        ids.insert(LogbookPending::decode(text).id);
    return ids;
}

// All four entries of one outbox, read and written together.
struct Entries {
    QList<VeylMap> records;
    QStringList saves;
    QStringList deletions;
    VeylMap status;

    static Entries read(const Core& c)
    {
        return {readRecords(c), c.storage->readList(savesKey(c)), c.storage->readList(deletionsKey(c)),
                readStatus(c)};
    }

    // The texts first, so that a record without a JSON form fails before
    // anything is written.
    void write(const Core& c) const
    {
        const QString recordText = recordsText(records);
        const QString statusText = VeylJson::toText(status);
        c.storage->writeString(c.key, recordText);
        c.storage->writeList(savesKey(c), saves);
        c.storage->writeList(deletionsKey(c), deletions);
        c.storage->writeString(statusKey(c), statusText);
    }

    void removeRecords(const QString& id)
    {
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const VeylMap& record) { return idOf(record) == id; }),
                      records.end());
    }
};

// --- Change detection --------------------------------------------------------

// Keys sorted, the sync stamps left out at every depth.
VeylValue canonical(const VeylValue& value)
{
    if (value.isMap()) {
        std::map<QString, VeylValue> sorted;
        for (const auto& [key, item] : value.toMap())
            if (key != u"updatedAt" && key != u"syncedAt")
                sorted.emplace(key, canonical(item));
        VeylMap map;
        map.reserve(qsizetype(sorted.size()));
        for (auto& [key, item] : sorted)
            map.insert(key, std::move(item));
        return map;
    }
    if (value.isList()) {
        VeylList items;
        items.reserve(value.toList().size());
        for (const VeylValue& item : value.toList())
            items.push_back(canonical(item));
        return items;
    }
    return value;
}

QString content(const VeylMap& record)
{
    return VeylJson::toText(canonical(VeylValue(record)), VeylJson::Unwritable::asNull);
}

void checkId(const QString& id)
{
    if (id.isEmpty() || id.contains(u'/') || id.contains(u'|'))
        throw ArgumentError(QStringLiteral("Kennung vom Geraet noetig"), QStringLiteral("id"), id);
}

// --- Uploads in flight -------------------------------------------------------

// One upload in flight; the passes that wait for it resume when it ends.
struct Flight {
    bool done = false;
    std::exception_ptr failure;
    std::vector<std::coroutine_handle<>> waiting;

    void finish()
    {
        done = true;
        const std::vector<std::coroutine_handle<>> wake = std::exchange(waiting, {});
        for (std::coroutine_handle<> h : wake)
            h.resume();
    }
};

struct FlightAwaiter {
    std::shared_ptr<Flight> flight;
    bool await_ready() const noexcept { return flight->done; }
    void await_suspend(std::coroutine_handle<> h) { flight->waiting.push_back(h); }
    void await_resume() const noexcept {}
};

using Flights = QHash<QString, std::shared_ptr<Flight>>;

// Process-wide: the uploads of every key, shared by all objects of the key.
std::shared_ptr<Flights> flightsOf(const QString& key)
{
    static QHash<QString, std::shared_ptr<Flights>> all;
    std::shared_ptr<Flights>& flights = all[key];
    if (!flights)
        flights = std::make_shared<Flights>();
    return flights;
}

// --- Tick-off and rejection --------------------------------------------------

// Removes exactly this revision from its pending list: a newer change of the
// same record stays pending.
void tickOff(const Core& c, const LogbookPending& entry)
{
    const QString listKey = entry.deletion ? deletionsKey(c) : savesKey(c);
    QStringList list = c.storage->readList(listKey);
    const qsizetype at = list.indexOf(entry.encoded());
    if (at < 0)
        return;
    list.removeAt(at);
    c.storage->writeList(listKey, list);
    notify(c);
}

void markRejected(const Core& c, const LogbookPending& entry, const QString& reason)
{
    const QStringList list = c.storage->readList(entry.deletion ? deletionsKey(c) : savesKey(c));
    if (!list.contains(entry.encoded()))
        return; // replaced, discarded or ticked off meanwhile
    VeylMap status = readStatus(c);
    status.insert(entry.id, VeylMap{{QStringLiteral("state"), kRejected},
                                    {QStringLiteral("reason"), reason.left(kReasonLength)},
                                    {QStringLiteral("rev"), entry.rev}});
    c.storage->writeString(statusKey(c), VeylJson::toText(status));
    notify(c);
}

// Whether the server already holds exactly this revision of a record.
bool holdsRevision(const std::optional<VeylMap>& live, const QString& rev)
{
    if (!live || rev.isEmpty())
        return false;
    const VeylValue& updatedAt = live->value(u"updatedAt");
    return updatedAt.isText() && updatedAt.toText() == rev;
}

QCoro::Task<void> send(CorePtr core, LogbookPending entry, VeylMap record)
{
    std::exception_ptr failure;
    try {
        if (entry.deletion) {
            co_await core->remote->remove(entry.id);
        } else {
            VeylMap data = core->serverForm ? core->serverForm(record) : record;
            co_await core->remote->save(entry.id, std::move(data));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        try {
            tickOff(*core, entry);
        } catch (...) {
            // Stays pending; a later pass sends it again.
        }
        co_return;
    }
    // Anything but a refusal is temporary: the next pass tries again.
    if (!LogbookOutbox::isDenied(failure))
        co_return;
    bool applied = false;
    try {
        const std::optional<VeylMap> live = co_await core->remote->readLive(entry.id);
        if (entry.deletion) {
            applied = !live.has_value();
        } else {
            applied = holdsRevision(live, entry.rev);
        }
    } catch (...) {
        applied = false;
    }
    if (applied) {
        try {
            tickOff(*core, entry);
            co_return;
        } catch (...) {
            // Marked rejected below, so the user sees it.
        }
    }
    markRejected(*core, entry, veylFailureText(failure));
}

QCoro::Task<void> fly(CorePtr core, LogbookPending entry, VeylMap record, std::shared_ptr<Flights> flights,
                      QString sendingKey, std::shared_ptr<Flight> flight)
{
    try {
        co_await send(core, entry, std::move(record));
    } catch (...) {
        flight->failure = std::current_exception();
    }
    if (flights->value(sendingKey) == flight)
        flights->remove(sendingKey);
    flight->finish();
}

QCoro::Task<void> runSync(CorePtr core)
{
    if (!core->remote)
        co_return;
    const Entries snapshot = Entries::read(*core);
    QHash<QString, VeylMap> records;
    for (const VeylMap& record : snapshot.records)
        records.insert(idOf(record), record);
    QList<LogbookPending> pending = decodeAll(snapshot.saves, false) + decodeAll(snapshot.deletions, true);

    const std::shared_ptr<Flights> flights = flightsOf(core->key);
    QList<std::shared_ptr<Flight>> started;
    for (const LogbookPending& entry : pending) {
        if (isRejected(snapshot.status, entry.id))
            continue; // waits for retry or discard
        const QString sendingKey = entry.textForm();
        if (flights->contains(sendingKey))
            continue;
        VeylMap record;
        if (!entry.deletion) {
            const auto found = records.constFind(entry.id);
            if (found == records.cend()) {
                // The record left the device: nothing to send.
                tickOff(*core, entry);
                continue;
            }
            record = *found;
        }
        auto flight = std::make_shared<Flight>();
        flights->insert(sendingKey, flight);
        started.append(flight);
        [[maybe_unused]] QCoro::Task<void> running = fly(core, entry, std::move(record), flights, sendingKey, flight);
    }
    const QList<std::shared_ptr<Flight>> inFlight = flights->values();
    for (const std::shared_ptr<Flight>& flight : inFlight) {
        FlightAwaiter wait{flight};
        co_await wait;
    }
    for (const std::shared_ptr<Flight>& flight : started)
        if (flight->failure)
            std::rethrow_exception(flight->failure);
}

struct SyncOutcome {
    bool finished = false;
};

QCoro::Task<void> runInto(QCoro::Task<void> pass, std::shared_ptr<SyncOutcome> outcome, std::shared_ptr<QTimer> wake)
{
    try {
        co_await std::move(pass);
    } catch (...) {
        // syncFor never fails; the entries stay pending.
    }
    outcome->finished = true;
    wake->start(0);
}

QCoro::Task<void> runSyncFor(CorePtr core, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<SyncOutcome>();
    std::shared_ptr<QTimer> wake(new QTimer, [](QTimer* t) { t->deleteLater(); });
    wake->setSingleShot(true);
    wake->start(limit);
    [[maybe_unused]] QCoro::Task<void> running = runInto(runSync(core), outcome, wake);
    if (!outcome->finished)
        co_await qCoro(wake.get(), &QTimer::timeout);
}

QCoro::Task<bool> runRefresh(CorePtr core)
{
    if (!core->remote)
        co_return false;
    QList<VeylRecord> fetched;
    try {
        fetched = co_await core->remote->fetchAll();
    } catch (...) {
        co_return false;
    }
    QList<VeylMap> records = readRecords(*core);
    const QSet<QString> saved = idsOf(core->storage->readList(savesKey(*core)));
    const QSet<QString> deleted = idsOf(core->storage->readList(deletionsKey(*core)));

    QHash<QString, VeylMap> server;
    QStringList serverOrder;
    for (const VeylRecord& record : fetched) {
        if (deleted.contains(record.id))
            continue;
        if (!server.contains(record.id))
            serverOrder.append(record.id);
        server.insert(record.id, record.data);
    }
    QList<VeylMap> merged;
    QSet<QString> onDevice;
    for (const VeylMap& record : records) {
        const QString id = idOf(record);
        onDevice.insert(id);
        if (saved.contains(id))
            merged.append(record);
        else if (const auto found = server.constFind(id); found != server.cend())
            merged.append(*found);
    }
    for (const QString& id : serverOrder)
        if (!onDevice.contains(id))
            merged.append(server.value(id));
    core->storage->writeString(core->key, recordsText(merged));
    notify(*core);
    co_return true;
}

QCoro::Task<void> runRetry(CorePtr core, QString id)
{
    VeylMap status = readStatus(*core);
    if (status.remove(id))
        core->storage->writeString(statusKey(*core), VeylJson::toText(status));
    notify(*core);
    co_await runSync(core);
}

void startSync(const CorePtr& core)
{
    if (core->remote)
        detach(runSync(core), nullptr, QStringLiteral("Fahrtenbuch hochladen"));
}

} // namespace

// --- LogbookPending ----------------------------------------------------------

QString LogbookPending::encoded() const { return rev.isEmpty() ? id : id + u'|' + rev; }

LogbookPending LogbookPending::decode(const QString& text, bool deletion)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {text, QString(), deletion};
    return {text.left(bar), text.mid(bar + 1), deletion};
}

QString LogbookPending::textForm() const { return (deletion ? u'-' : u'+') + encoded(); }

// --- LogbookOutbox -----------------------------------------------------------

QString LogbookOutbox::keyOf(const QString& tenantId, const QString& userId, const QString& kind)
{
    return QStringLiteral("fahrtenbuch.") + tenantId + u'.' + userId + u'.' + kind;
}

LogbookOutbox::LogbookOutbox(std::shared_ptr<LogbookOutboxStorage> storage, std::shared_ptr<LogbookRemote> remote,
                             QString key, ServerForm serverForm, std::function<void()> onChanged, Clock clock)
    : m_core(std::make_shared<const Core>(Core{std::move(storage), std::move(remote), std::move(key),
                                               std::move(serverForm), std::move(onChanged),
                                               clock ? std::move(clock) : Clock(&DateTime::now)}))
{
}

const QString& LogbookOutbox::key() const { return m_core->key; }

LogbookOutboxState LogbookOutbox::state() const
{
    const Core& c = *m_core;
    const VeylMap status = readStatus(c);
    const QList<LogbookPending> all = decodeAll(c.storage->readList(savesKey(c)), false)
                                      + decodeAll(c.storage->readList(deletionsKey(c)), true);
    LogbookOutboxState state;
    for (const LogbookPending& entry : all) {
        if (isRejected(status, entry.id))
            state.rejected.append({entry.id});
        else
            state.pending.append(entry);
    }
    return state;
}

QList<VeylMap> LogbookOutbox::records() const { return readRecords(*m_core); }

int LogbookOutbox::putAll(const QList<VeylMap>& records)
{
    const Core& c = *m_core;
    Entries e = Entries::read(c);
    int changed = 0;
    for (const VeylMap& record : records) {
        const QString id = idOf(record);
        checkId(id);
        auto stored = std::find_if(e.records.begin(), e.records.end(),
                                   [&](const VeylMap& r) { return idOf(r) == id; });
        if (stored != e.records.end() && content(*stored) == content(record))
            continue;
        if (stored != e.records.end())
            *stored = record;
        else
            e.records.append(record);
        const VeylValue& updatedAt = record.value(u"updatedAt");
        const LogbookPending save{id, updatedAt.isText() ? updatedAt.toText() : QString(), false};
        e.saves = withoutId(e.saves, id);
        e.saves.append(save.encoded());
        e.deletions = withoutId(e.deletions, id);
        e.status.remove(id);
        ++changed;
    }
    if (changed == 0)
        return 0;
    e.write(c);
    notify(c);
    startSync(m_core);
    return changed;
}

bool LogbookOutbox::put(const VeylMap& record) { return putAll({record}) > 0; }

void LogbookOutbox::removeAll(const QStringList& ids)
{
    QStringList distinct;
    for (const QString& id : ids)
        if (!distinct.contains(id))
            distinct.append(id);
    if (distinct.isEmpty())
        return;
    const Core& c = *m_core;
    Entries e = Entries::read(c);
    const QString now = c.clock().toUtc().toIso8601String();
    for (const QString& id : distinct) {
        e.removeRecords(id);
        e.saves = withoutId(e.saves, id);
        e.deletions = withoutId(e.deletions, id);
    }
    for (const QString& id : distinct) {
        e.deletions.append(LogbookPending{id, now, true}.encoded());
        e.status.remove(id);
    }
    e.write(c);
    notify(c);
    startSync(m_core);
}

void LogbookOutbox::remove(const QString& id) { removeAll({id}); }

void LogbookOutbox::discard(const QString& id)
{
    const Core& c = *m_core;
    Entries e = Entries::read(c);
    if (idsOf(e.saves).contains(id))
        e.removeRecords(id);
    e.saves = withoutId(e.saves, id);
    e.deletions = withoutId(e.deletions, id);
    e.status.remove(id);
    e.write(c);
    notify(c);
}

QCoro::Task<void> LogbookOutbox::retry(QString id) { return runRetry(m_core, std::move(id)); }

int LogbookOutbox::adopt(const LogbookOutbox& other)
{
    if (other.key() == key())
        return 0;
    const Core& theirs = *other.m_core;
    const Core& ours = *m_core;
    Entries from = Entries::read(theirs);
    if (from.saves.isEmpty() && from.deletions.isEmpty()) {
        if (!from.records.isEmpty()) {
            Entries{}.write(theirs);
            notify(theirs);
        }
        return 0;
    }
    Entries into = Entries::read(ours);
    const QSet<QString> pendingHere = idsOf(into.saves) + idsOf(into.deletions);
    // What stays behind: changes of records that wait here too.
    Entries left;
    const QString conflict = QStringLiteral("Konflikt: dieselbe Kennung wartet auch in ") + ours.key;
    const auto keepAsConflict = [&](const QString& text, bool deletion) {
        const LogbookPending entry = LogbookPending::decode(text, deletion);
        (deletion ? left.deletions : left.saves).append(text);
        for (const VeylMap& record : from.records)
            if (idOf(record) == entry.id && !deletion) {
                left.records.append(record);
                break;
            }
        left.status.insert(entry.id, VeylMap{{QStringLiteral("state"), kRejected},
                                             {QStringLiteral("reason"), conflict.left(kReasonLength)},
                                             {QStringLiteral("rev"), entry.rev}});
    };
    int count = 0;
    for (const QString& text : from.saves) {
        const LogbookPending entry = LogbookPending::decode(text);
        if (pendingHere.contains(entry.id)) {
            keepAsConflict(text, false);
            continue;
        }
        const auto record = std::find_if(from.records.cbegin(), from.records.cend(),
                                         [&](const VeylMap& r) { return idOf(r) == entry.id; });
        if (record == from.records.cend())
            continue;
        auto mine = std::find_if(into.records.begin(), into.records.end(),
                                 [&](const VeylMap& r) { return idOf(r) == entry.id; });
        if (mine != into.records.end())
            *mine = *record;
        else
            into.records.append(*record);
        into.saves.append(text);
        if (const VeylValue* status = from.status.find(entry.id))
            into.status.insert(entry.id, *status);
        ++count;
    }
    for (const QString& text : from.deletions) {
        const LogbookPending entry = LogbookPending::decode(text, true);
        if (pendingHere.contains(entry.id)) {
            keepAsConflict(text, true);
            continue;
        }
        into.removeRecords(entry.id);
        into.deletions.append(text);
        if (const VeylValue* status = from.status.find(entry.id))
            into.status.insert(entry.id, *status);
        ++count;
    }
    into.write(ours);
    left.write(theirs);
    notify(theirs);
    notify(ours);
    if (count > 0)
        startSync(m_core);
    return count;
}

void LogbookOutbox::keepOnlyPending()
{
    const Core& c = *m_core;
    const QList<VeylMap> records = readRecords(c);
    const QSet<QString> pending = idsOf(c.storage->readList(savesKey(c))) + idsOf(c.storage->readList(deletionsKey(c)));
    QList<VeylMap> kept;
    for (const VeylMap& record : records)
        if (pending.contains(idOf(record)))
            kept.append(record);
    if (kept.size() < records.size())
        c.storage->writeString(c.key, recordsText(kept));
}

void LogbookOutbox::clearDevice()
{
    const Core& c = *m_core;
    Entries{}.write(c);
    notify(c);
}

QCoro::Task<void> LogbookOutbox::sync() { return runSync(m_core); }

QCoro::Task<void> LogbookOutbox::syncFor(std::chrono::milliseconds limit) { return runSyncFor(m_core, limit); }

QCoro::Task<bool> LogbookOutbox::refresh() { return runRefresh(m_core); }

bool LogbookOutbox::isDenied(std::exception_ptr error)
{
    return VeylStoreFailure::of(std::move(error)) == VeylStoreFailure::noPermission;
}

} // namespace veyl::logbook
