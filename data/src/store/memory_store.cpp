#include "store/memory_store.h"

#include "document/veyl_markers.h"

#include "errors/errors.h"
#include "value/veyl_storable.h"
#include "value/veyl_value_order.h"

#include <QHash>

#include <algorithm>
#include <coroutine>
#include <deque>

namespace veyl {

namespace {

// The documents of one collection path in insertion order (queries answer in
// id order). A document set again keeps its place; one deleted and added
// again goes to the end. The
// field maps are shared, never changed in place (a write stores a new map),
// and the lists are implicitly shared, so a snapshot of the whole store costs
// little and stays untouched by later writes.
class PathDocuments {
public:
    const VeylMap* find(const QString& id) const
    {
        const auto it = m_index.constFind(id);
        return it == m_index.constEnd() ? nullptr : m_entries.at(*it).fields.get();
    }

    void put(const QString& id, VeylMap fields)
    {
        auto shared = std::make_shared<const VeylMap>(std::move(fields));
        const auto it = m_index.constFind(id);
        if (it != m_index.constEnd()) {
            m_entries[*it].fields = std::move(shared);
            return;
        }
        m_index.insert(id, m_entries.size());
        m_entries.append(Entry{id, std::move(shared)});
    }

    void remove(const QString& id)
    {
        const auto it = m_index.constFind(id);
        if (it == m_index.constEnd())
            return;
        const qsizetype at = *it;
        m_index.erase(it);
        m_entries.removeAt(at);
        for (qsizetype i = at; i < m_entries.size(); ++i)
            m_index[m_entries.at(i).id] = i;
    }

    template <typename F>
    void forEach(F visit) const
    {
        for (const Entry& entry : m_entries)
            visit(entry.id, *entry.fields);
    }

private:
    struct Entry {
        QString id;
        std::shared_ptr<const VeylMap> fields;
    };
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

using Documents = QHash<QString, PathDocuments>;

// The signal of a path's notifier carries nothing: listeners query anew.
struct Changed {};

// Transactions of one store run one at a time: a transaction that finds the
// gate busy waits in line and is resumed when the one before it finishes.
struct Gate {
    bool busy = false;
    std::deque<std::coroutine_handle<>> waiting;
};

struct GateEntry {
    Gate* gate;

    bool await_ready() const noexcept
    {
        if (gate->busy)
            return false;
        gate->busy = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> waiter) { gate->waiting.push_back(waiter); }
    void await_resume() const noexcept {}
};

// Hands the gate to the next transaction in line, which runs on from here.
void release(Gate& gate)
{
    if (gate.waiting.empty()) {
        gate.busy = false;
        return;
    }
    const std::coroutine_handle<> next = gate.waiting.front();
    gate.waiting.pop_front();
    next.resume();
}

// A write of rawSet and of a committed set: server-time markers at the top
// level become the local time, deletion markers remove their fields, the rest
// is merged into the stored fields.
void applySet(PathDocuments& documents, const QString& id, const VeylMap& map, const MemoryStore::Clock& clock)
{
    const field_delete::Split split = field_delete::split(server_time::resolve(map, clock));
    const VeylMap* stored = documents.find(id);
    VeylMap merged = memory_store::merge(stored ? *stored : VeylMap(), split.values);
    for (const QString& key : split.deletedKeys)
        merged.remove(key);
    // The merged document within the limits the database store applies.
    storable::check(merged);
    documents.put(id, std::move(merged));
}

// What the database store refuses before it writes, refused alike here,
// before anything copies the map: a value nested too deep, a document beyond
// the limits, a text or path segment without a UTF-8 form.
void checkWrite(const QString& path, const QString& id, const VeylMap& map)
{
    storable::check(map);
    storable::checkPath(path);
    storable::checkPath(id);
}

// The stores' operators are numbered alike, so one maps onto the other.
static_assert(int(VeylOp::isEqualTo) == int(value_order::Comparison::Equal)
              && int(VeylOp::isNotEqualTo) == int(value_order::Comparison::NotEqual)
              && int(VeylOp::isLessThan) == int(value_order::Comparison::Less)
              && int(VeylOp::isLessThanOrEqualTo) == int(value_order::Comparison::LessOrEqual)
              && int(VeylOp::isGreaterThan) == int(value_order::Comparison::Greater)
              && int(VeylOp::isGreaterThanOrEqualTo) == int(value_order::Comparison::GreaterOrEqual)
              && int(VeylOp::whereIn) == int(value_order::Comparison::In)
              && int(VeylOp::arrayContains) == int(value_order::Comparison::ArrayContains));

// A query's filter with its field path split once.
struct PreparedFilter {
    QStringList segments;
    value_order::Comparison op;
    const VeylValue* value;
};

} // namespace

namespace memory_store {

VeylMap merge(const VeylMap& stored, const VeylMap& incoming)
{
    VeylMap result = stored;
    for (const auto& [key, value] : incoming) {
        if (value.isDelete()) {
            result.remove(key);
        } else if (value.isMap()) {
            const VeylValue* counterpart = result.find(key);
            const VeylMap base = counterpart && counterpart->isMap() ? counterpart->toMap() : VeylMap();
            result.insert(key, merge(base, value.toMap()));
        } else {
            result.insert(key, value);
        }
    }
    return result;
}

} // namespace memory_store

struct MemoryStore::Core : std::enable_shared_from_this<MemoryStore::Core> {
    Documents documents;
    // Per path, created when the path is first watched and kept from then on.
    QHash<QString, VeylStreamController<Changed>> notifiers;
    qint64 idCounter = 1;
    // Counts every notification; a transaction compares it to see whether
    // the store changed while its handler ran.
    quint64 changeCounter = 0;
    Gate gate;
    MemoryStore::Clock clock = [] { return DateTime::now(); };

    void notify(const QString& path)
    {
        // A listener may let go of the store while it is told.
        const std::shared_ptr<Core> keep = shared_from_this();
        ++changeCounter;
        const auto it = notifiers.constFind(path);
        if (it == notifiers.constEnd())
            return;
        // A copy shares the listeners and survives a listener that watches
        // another path (which may grow the table) during delivery.
        VeylStreamController<Changed> notifier = *it;
        notifier.add(Changed{});
    }

    QList<VeylDocument> query(const QString& path, const QList<VeylFilter>& filters, const QList<VeylOrder>& orders,
                              std::optional<int> limit) const
    {
        std::vector<PreparedFilter> prepared;
        prepared.reserve(size_t(filters.size()));
        for (const VeylFilter& filter : filters)
            prepared.push_back(PreparedFilter{filter.field.split(u'.'), value_order::Comparison(int(filter.op)), &filter.value});
        std::vector<value_order::SortField> sortFields;
        sortFields.reserve(size_t(orders.size()));
        for (const VeylOrder& order : orders)
            sortFields.push_back(value_order::SortField{order.field.split(u'.'), order.descending});

        std::vector<const QString*> ids;
        std::vector<value_order::SortItem> hits;
        const auto it = documents.constFind(path);
        if (it != documents.constEnd()) {
            it->forEach([&](const QString& id, const VeylMap& fields) {
                for (const PreparedFilter& filter : prepared)
                    if (!value_order::matches(value_order::lookup(fields, filter.segments), filter.op, *filter.value))
                        return;
                ids.push_back(&id);
                hits.push_back(value_order::SortItem{id, &fields});
            });
        }
        const std::vector<qsizetype> positions = value_order::sortedPositions(hits, sortFields);
        const size_t count = limit ? std::min(positions.size(), size_t(std::max(*limit, 0))) : positions.size();
        QList<VeylDocument> result;
        result.reserve(qsizetype(count));
        for (size_t i = 0; i < count; ++i) {
            const size_t at = size_t(positions[i]);
            result.append(VeylDocument(path, *ids[at], *hits[at].fields));
        }
        return result;
    }
};

namespace {

// The raw transaction of one attempt: reads from the attempt's snapshot,
// writes only recorded, in order, to be applied when the attempt commits.
class MemoryRawTransaction final : public VeylRawTransaction {
public:
    struct Write {
        QString path;
        QString id;
        std::optional<VeylMap> map; // none: delete
    };

    explicit MemoryRawTransaction(const Documents& snapshot) : m_snapshot(snapshot) {}

    QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
    {
        co_return lookupDocument(path, id);
    }

    void set(const QString& path, const QString& id, const VeylMap& map) override
    {
        checkWrite(path, id, map);
        m_writes.push_back(Write{path, id, map});
    }

    void remove(const QString& path, const QString& id) override { m_writes.push_back(Write{path, id, std::nullopt}); }

    const std::vector<Write>& writes() const { return m_writes; }

private:
    std::optional<VeylDocument> lookupDocument(const QString& path, const QString& id) const
    {
        const auto it = m_snapshot.constFind(path);
        if (it == m_snapshot.constEnd())
            return std::nullopt;
        const VeylMap* fields = it->find(id);
        if (!fields)
            return std::nullopt;
        return VeylDocument(path, id, *fields);
    }

    const Documents& m_snapshot;
    std::vector<Write> m_writes;
};

constexpr int kTransactionAttempts = 5;

} // namespace

MemoryStore::MemoryStore() : m_core(std::make_shared<Core>()) {}

MemoryStore::MemoryStore(Clock clock) : m_core(std::make_shared<Core>())
{
    if (clock)
        m_core->clock = std::move(clock);
}

MemoryStore::~MemoryStore() = default;

void MemoryStore::seedAll(const QString& path, const Seed& documents)
{
    for (const auto& [id, fields] : documents) {
        m_core->documents[path].put(id, fields);
        m_core->notify(path);
    }
}

QCoro::Task<std::optional<VeylDocument>> MemoryStore::rawGet(QString path, QString id)
{
    const auto it = m_core->documents.constFind(path);
    if (it == m_core->documents.constEnd())
        co_return std::nullopt;
    const VeylMap* fields = it->find(id);
    if (!fields)
        co_return std::nullopt;
    co_return VeylDocument(path, id, *fields);
}

QCoro::Task<QList<VeylDocument>> MemoryStore::rawFetch(QString path, QList<VeylFilter> filters,
                                                       QList<VeylOrder> orders, std::optional<int> limit)
{
    co_return m_core->query(path, filters, orders, limit);
}

VeylStream<QList<VeylDocument>> MemoryStore::rawWatch(QString path, QList<VeylFilter> filters,
                                                      QList<VeylOrder> orders, std::optional<int> limit)
{
    using Stream = VeylStream<QList<VeylDocument>>;
    std::weak_ptr<Core> weak = m_core;
    return Stream([weak, path, filters, orders, limit](Stream::OnData onData, Stream::OnError onError) {
        const std::shared_ptr<Core> core = weak.lock();
        if (!core)
            return VeylSubscription();
        // Listen first, then emit the current result: a change made by the
        // listener while it takes the first result still reaches it.
        VeylSubscription subscription = core->notifiers[path].stream().listen(
            [weak, path, filters, orders, limit, onData](const Changed&) {
                if (const std::shared_ptr<Core> alive = weak.lock())
                    onData(alive->query(path, filters, orders, limit));
            },
            onError);
        onData(core->query(path, filters, orders, limit));
        return subscription;
    });
}

QCoro::Task<QString> MemoryStore::rawAdd(QString path, VeylMap map)
{
    checkWrite(path, QString(), map);
    const QString id = QStringLiteral("mem-") + QString::number(m_core->idCounter++);
    co_await rawSet(path, id, std::move(map));
    co_return id;
}

QCoro::Task<void> MemoryStore::rawSet(QString path, QString id, VeylMap map)
{
    checkWrite(path, id, map);
    applySet(m_core->documents[path], id, map, m_core->clock);
    m_core->notify(path);
    co_return;
}

QCoro::Task<void> MemoryStore::rawDelete(QString path, QString id)
{
    const auto it = m_core->documents.find(path);
    if (it != m_core->documents.end())
        it->remove(id);
    m_core->notify(path);
    co_return;
}

QCoro::Task<VeylPresence> MemoryStore::rawPresence(QString path, QString id)
{
    const auto it = m_core->documents.constFind(path);
    co_return it != m_core->documents.constEnd() && it->find(id) ? VeylPresence::present : VeylPresence::absent;
}

QCoro::Task<void> MemoryStore::rawTransaction(RawHandler handler)
{
    return transact(m_core, std::move(handler));
}

QCoro::Task<void> MemoryStore::transact(std::shared_ptr<Core> core, RawHandler handler)
{
    co_await GateEntry{&core->gate};
    std::exception_ptr failure;
    try {
        bool committed = false;
        for (int attempt = 0; attempt < kTransactionAttempts && !committed; ++attempt) {
            const quint64 noted = core->changeCounter;
            Documents snapshot = core->documents;
            MemoryRawTransaction raw(snapshot);
            co_await handler(raw);
            if (core->changeCounter != noted)
                continue;
            QStringList touched;
            for (const MemoryRawTransaction::Write& write : raw.writes()) {
                if (!touched.contains(write.path))
                    touched.append(write.path);
                if (write.map)
                    applySet(snapshot[write.path], write.id, *write.map, core->clock);
                else if (const auto it = snapshot.find(write.path); it != snapshot.end())
                    it->remove(write.id);
            }
            core->documents = std::move(snapshot);
            for (const QString& path : touched)
                core->notify(path);
            committed = true;
        }
        if (!committed)
            throw StateError(QStringLiteral("Transaktion nach gleichzeitigen Änderungen wiederholen."));
    } catch (...) {
        failure = std::current_exception();
    }
    release(core->gate);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace veyl
