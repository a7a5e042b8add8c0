#include "store/memory_store.h"

#include "document/veyl_markers.h"

#include "errors/errors.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <deque>

namespace veyl {

namespace {

// The documents of one collection path in insertion order. A document set
// again keeps its place; one deleted and added again goes to the end. The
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
void applySet(PathDocuments& documents, const QString& id, const VeylMap& map)
{
    const field_delete::Split split = field_delete::split(server_time::resolve(map));
    const VeylMap* stored = documents.find(id);
    VeylMap merged = memory_store::merge(stored ? *stored : VeylMap(), split.values);
    for (const QString& key : split.deletedKeys)
        merged.remove(key);
    documents.put(id, std::move(merged));
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Whole numbers against floating-point ones exactly, NaN after every number
// and equal to itself, -0.0 before 0.0.
int compareDoubles(double x, double y)
{
    const bool xNan = std::isnan(x);
    const bool yNan = std::isnan(y);
    if (xNan || yNan)
        return xNan && yNan ? 0 : (xNan ? 1 : -1);
    if (x < y)
        return -1;
    if (x > y)
        return 1;
    if (x == 0)
        return int(std::signbit(y)) - int(std::signbit(x));
    return 0;
}

int compareIntToDouble(qint64 whole, double real)
{
    constexpr double kTwo63 = 9223372036854775808.0;
    if (std::isnan(real) || real >= kTwo63)
        return -1;
    if (real < -kTwo63)
        return 1;
    const double truncated = std::trunc(real);
    const qint64 wholePart = qint64(truncated);
    if (whole != wholePart)
        return whole < wholePart ? -1 : 1;
    const double fraction = real - truncated;
    return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

int compareNumbers(const VeylValue& a, const VeylValue& b)
{
    if (a.isInt() && b.isInt()) {
        const qint64 x = a.toInt();
        const qint64 y = b.toInt();
        return (x > y) - (x < y);
    }
    if (a.isInt())
        return compareIntToDouble(a.toInt(), b.toDouble());
    if (b.isInt())
        return -compareIntToDouble(b.toInt(), a.toDouble());
    return compareDoubles(a.toDouble(), b.toDouble());
}

// The value under a filter's field name, or none when the field is absent.
const VeylValue* lookup(const VeylMap& fields, const QString& name)
{
    if (const VeylValue* value = fields.find(name))
        return value;
    if (!name.contains(u'.'))
        return nullptr;
    const QStringList steps = name.split(u'.');
    const VeylMap* current = &fields;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const VeylValue* value = current->find(steps.at(i));
        if (!value)
            return nullptr;
        if (i == steps.size() - 1)
            return value;
        if (!value->isMap())
            return nullptr;
        current = &value->toMap();
    }
    return nullptr;
}

bool listContains(const VeylValue& list, const VeylValue& value)
{
    if (!list.isList())
        return false;
    const VeylList& items = list.toList();
    return std::find(items.begin(), items.end(), value) != items.end();
}

const VeylValue& nullValue()
{
    static const VeylValue kNull;
    return kNull;
}

// A stable merge sort that stays within its bounds for any comparison. The
// comparison of mixed kinds by text form is not transitive (9.5 < 10 by
// number, 10 < "9" and "9" < 9.5 by text), which the standard sorts may not
// be given; stored data mixes kinds often enough.
template <typename T, typename Less>
void stableSort(std::vector<T>& items, Less less)
{
    const size_t n = items.size();
    std::vector<T> merged(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t middle = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t left = low;
            size_t right = middle;
            size_t out = low;
            while (left < middle && right < high)
                merged[out++] = less(items[right], items[left]) ? items[right++] : items[left++];
            while (left < middle)
                merged[out++] = items[left++];
            while (right < high)
                merged[out++] = items[right++];
        }
        items.swap(merged);
    }
}

} // namespace

namespace memory_store {

int compare(const VeylValue& a, const VeylValue& b)
{
    if (a.isNull() || b.isNull())
        return int(a.isNull()) - int(b.isNull());
    if (a.isNumber() && b.isNumber())
        return compareNumbers(a, b);
    if (a.isTimestamp() && b.isTimestamp()) {
        const auto order = *a.toTimestamp() <=> *b.toTimestamp();
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (a.isBool() && b.isBool())
        return int(a.toBool()) - int(b.toBool());
    return sign(QString::compare(a.textForm().value_or(QString()), b.textForm().value_or(QString())));
}

bool matches(const VeylMap& fields, const VeylFilter& filter)
{
    const VeylValue* found = lookup(fields, filter.field);
    const VeylValue& value = found ? *found : nullValue();
    switch (filter.op) {
    case VeylOp::isEqualTo:
        return found && value == filter.value;
    case VeylOp::isNotEqualTo:
        return !(value == filter.value);
    case VeylOp::isLessThan:
        return compare(value, filter.value) < 0;
    case VeylOp::isLessThanOrEqualTo:
        return compare(value, filter.value) <= 0;
    case VeylOp::isGreaterThan:
        return compare(value, filter.value) > 0;
    case VeylOp::isGreaterThanOrEqualTo:
        return compare(value, filter.value) >= 0;
    case VeylOp::whereIn:
        return found && listContains(filter.value, value);
    case VeylOp::arrayContains:
        return listContains(value, filter.value);
    }
    return false;
}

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
        struct Hit {
            QString id;
            const VeylMap* fields = nullptr;
        };
        std::vector<Hit> hits;
        const auto it = documents.constFind(path);
        if (it != documents.constEnd()) {
            it->forEach([&](const QString& id, const VeylMap& fields) {
                for (const VeylFilter& filter : filters)
                    if (!memory_store::matches(fields, filter))
                        return;
                hits.push_back(Hit{id, &fields});
            });
        }
        if (!orders.isEmpty()) {
            stableSort(hits, [&](const Hit& a, const Hit& b) {
                for (const VeylOrder& order : orders) {
                    const VeylValue* x = lookup(*a.fields, order.field);
                    const VeylValue* y = lookup(*b.fields, order.field);
                    int c = memory_store::compare(x ? *x : nullValue(), y ? *y : nullValue());
                    if (order.descending)
                        c = -c;
                    if (c != 0)
                        return c < 0;
                }
                return false;
            });
        }
        const size_t count = limit ? std::min(hits.size(), size_t(std::max(*limit, 0))) : hits.size();
        QList<VeylDocument> result;
        result.reserve(qsizetype(count));
        for (size_t i = 0; i < count; ++i)
            result.append(VeylDocument(path, hits[i].id, *hits[i].fields));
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
    const QString id = QStringLiteral("mem-") + QString::number(m_core->idCounter++);
    co_await rawSet(path, id, std::move(map));
    co_return id;
}

QCoro::Task<void> MemoryStore::rawSet(QString path, QString id, VeylMap map)
{
    applySet(m_core->documents[path], id, map);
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
                    applySet(snapshot[write.path], write.id, *write.map);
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
