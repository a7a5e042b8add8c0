#include "database.h"

#include "docdb_log.h"
#include "paths.h"
#include "value_codec.h"
#include "value_order.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "sqlite/sqlite.h"
#include "value/veyl_storable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QTimer>

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>

namespace veyl::docdb {

namespace {

// "Veyl" in the SQLite header: files of other programs are recognised
// before SQLite itself touches them.
constexpr quint32 kApplicationId = 0x5665796C;
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

using value_codec::DecodeError;
using value_codec::EncodeError;

QString dataLossMessage(const QString& path)
{
    return QStringLiteral("Gespeichertes Dokument ist nicht lesbar: ") + path;
}

// SQLite failures in the database's own vocabulary.
[[noreturn]] void rethrow(const sql::Error& e)
{
    switch (e.code() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DocDbError(QStringLiteral("unavailable"),
                         QStringLiteral("Die Dokumentdatenbank ist gerade gesperrt: ") + e.message());
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw DocDbError(QStringLiteral("data-loss"),
                         QStringLiteral("Die Dokumentdatenbank ist beschädigt: ") + e.message());
    case SQLITE_FULL:
        throw DocDbError(QStringLiteral("resource-exhausted"),
                         QStringLiteral("Kein Platz für die Dokumentdatenbank: ") + e.message());
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw DocDbError(QStringLiteral("unavailable"),
                         QStringLiteral("Die Dokumentdatenbank ist nicht erreichbar: ") + e.message());
    default:
        throw DocDbError(QStringLiteral("internal"),
                         QStringLiteral("Fehler der Dokumentdatenbank: ") + e.message());
    }
}

QString joinPath(const QString& collection, const QString& id)
{
    return collection + u'/' + id;
}

// ---------------------------------------------------------------- writing

[[noreturn]] void throwMarkerInList(const QString& field)
{
    throw DocDbError(QStringLiteral("invalid-argument"),
                     QStringLiteral("Markierungen sind in Listen nicht erlaubt: ") + field);
}

void checkNoMarkers(const VeylValue& value, const QString& field)
{
    if (value.isServerTime() || value.isDelete())
        throwMarkerInList(field);
    if (value.isList())
        for (const VeylValue& item : value.toList())
            checkNoMarkers(item, field);
    else if (value.isMap())
        for (const auto& [key, v] : value.toMap())
            checkNoMarkers(v, field);
}

// A value written whole: server-time markers become the commit's time at any
// map depth; a delete marker has no meaning here.
VeylValue resolveWhole(const VeylValue& value, const DateTime& now, const QString& field)
{
    switch (value.kind()) {
    case VeylValue::Kind::ServerTime:
        return VeylValue(now);
    case VeylValue::Kind::Delete:
        throw DocDbError(QStringLiteral("invalid-argument"),
                         QStringLiteral("Feld löschen geht nur beim Zusammenführen: ") + field);
    case VeylValue::Kind::List:
        for (const VeylValue& item : value.toList())
            checkNoMarkers(item, field);
        return value;
    case VeylValue::Kind::Map: {
        VeylMap out;
        for (const auto& [key, v] : value.toMap())
            out.insert(key, resolveWhole(v, now, field + u'.' + key));
        return VeylValue(std::move(out));
    }
    default:
        return value;
    }
}

VeylMap resolveDocument(const VeylMap& data, const DateTime& now)
{
    VeylMap out;
    for (const auto& [key, v] : data)
        out.insert(key, resolveWhole(v, now, key));
    return out;
}

// Merges field by field: nested maps merge, everything else replaces; a
// delete marker removes. Returns whether anything was set, so a nested map
// that only deletes absent fields does not create an empty map.
bool mergeInto(VeylMap& stored, const VeylMap& incoming, const DateTime& now, const QString& prefix)
{
    bool wroteSomething = false;
    for (const auto& [key, value] : incoming) {
        const QString field = prefix.isEmpty() ? key : prefix + u'.' + key;
        if (value.isDelete()) {
            stored.remove(key);
            continue;
        }
        if (value.isMap() && !value.toMap().isEmpty()) {
            VeylValue* existing = stored.find(key);
            if (existing && existing->isMap()) {
                wroteSomething |= mergeInto(*existing->mapPtr(), value.toMap(), now, field);
            } else {
                VeylMap fresh;
                if (mergeInto(fresh, value.toMap(), now, field)) {
                    stored.insert(key, VeylValue(std::move(fresh)));
                    wroteSomething = true;
                }
            }
            continue;
        }
        // An empty map is written as it is: the field becomes an empty map.
        stored.insert(key, resolveWhole(value, now, field));
        wroteSomething = true;
    }
    return wroteSomething;
}

void removeAt(VeylMap& map, const QStringList& segments, qsizetype at = 0)
{
    if (at == segments.size() - 1) {
        map.remove(segments[at]);
        return;
    }
    VeylValue* next = map.find(segments[at]);
    if (next && next->isMap())
        removeAt(*next->mapPtr(), segments, at + 1);
}

void setAt(VeylMap& map, const QStringList& segments, VeylValue value, qsizetype at = 0)
{
    if (at == segments.size() - 1) {
        map.insert(segments[at], std::move(value));
        return;
    }
    VeylValue* next = map.find(segments[at]);
    if (!next || !next->isMap()) {
        map.insert(segments[at], VeylValue(VeylMap()));
        next = map.find(segments[at]);
    }
    setAt(*next->mapPtr(), segments, std::move(value), at + 1);
}

// ---------------------------------------------------------------- queries

struct PreparedFilter {
    QStringList segments;
    FilterOp op;
    VeylValue value;
    VeylList values; // In: the candidates
};

// The filter rule every store shares.
static_assert(int(FilterOp::Equal) == int(veyl::value_order::Comparison::Equal)
              && int(FilterOp::NotEqual) == int(veyl::value_order::Comparison::NotEqual)
              && int(FilterOp::Less) == int(veyl::value_order::Comparison::Less)
              && int(FilterOp::LessOrEqual) == int(veyl::value_order::Comparison::LessOrEqual)
              && int(FilterOp::Greater) == int(veyl::value_order::Comparison::Greater)
              && int(FilterOp::GreaterOrEqual) == int(veyl::value_order::Comparison::GreaterOrEqual)
              && int(FilterOp::In) == int(veyl::value_order::Comparison::In)
              && int(FilterOp::ArrayContains) == int(veyl::value_order::Comparison::ArrayContains));

bool matches(const VeylMap& data, const PreparedFilter& f)
{
    return veyl::value_order::matches(value_order::lookup(data, f.segments),
                                      veyl::value_order::Comparison(int(f.op)), f.value);
}

struct PreparedQuery {
    QString collection;
    std::vector<PreparedFilter> filters;
    std::vector<veyl::value_order::SortField> orders;
    std::optional<int> limit;
    QString idLow; // inclusive; empty: from the first id
    std::optional<QString> idHigh; // inclusive
    bool empty = false;
    bool keepBlobs = false; // live queries compare results by their stored bytes

    bool idInRange(const QString& id) const
    {
        return value_order::compareText(id, idLow) >= 0 && (!idHigh || value_order::compareText(id, *idHigh) <= 0);
    }
    // Every filter but `decided`, which the field index has decided already.
    bool matchesFilters(const VeylMap& data, const PreparedFilter* decided = nullptr) const
    {
        for (const auto& f : filters)
            if (&f != decided && !matches(data, f))
                return false;
        return true;
    }
};

void checkIdBound(const QString& value, const char* name)
{
    if (value.isEmpty() || value.contains(u'/'))
        throw ArgumentError(QStringLiteral("leer oder mit /"), QString::fromLatin1(name), value);
}

PreparedQuery prepare(const Query& query)
{
    paths::checkCollectionPath(query.collectionPath);
    PreparedQuery p;
    p.collection = query.collectionPath;
    p.limit = query.limit;
    for (const Filter& f : query.filters) {
        PreparedFilter pf{paths::parseFieldPath(f.field), f.op, f.value, {}};
        auto checkValue = [&](const VeylValue& v) {
            if (v.isServerTime() || v.isDelete())
                throw DocDbError(QStringLiteral("invalid-argument"),
                                 QStringLiteral("Markierungen taugen nicht als Filterwert: ") + f.field);
        };
        if (f.op == FilterOp::In) {
            // A single value counts as a list of one.
            pf.values = f.value.isList() ? f.value.toList() : VeylList{f.value};
            for (const auto& v : pf.values)
                checkValue(v);
        } else {
            checkValue(f.value);
        }
        p.filters.push_back(std::move(pf));
    }
    for (const Order& o : query.orders)
        p.orders.push_back(veyl::value_order::SortField{paths::parseFieldPath(o.field), o.descending});

    auto raiseLow = [&](const QString& v) {
        if (value_order::compareText(v, p.idLow) > 0)
            p.idLow = v;
    };
    auto lowerHigh = [&](const QString& v) {
        if (!p.idHigh || value_order::compareText(v, *p.idHigh) < 0)
            p.idHigh = v;
    };
    if (query.idPrefix) {
        checkIdBound(*query.idPrefix, "idPrefix");
        raiseLow(*query.idPrefix);
        // The cloud database's id-prefix range: from the prefix up to the
        // prefix followed by ":", so digits and punctuation continue it and
        // letters do not.
        lowerHigh(*query.idPrefix + u':');
    }
    if (query.idFrom) {
        checkIdBound(*query.idFrom, "fromId");
        raiseLow(*query.idFrom);
    }
    if (query.idUntil) {
        checkIdBound(*query.idUntil, "toId");
        lowerHigh(*query.idUntil);
    }
    p.empty = (p.idHigh && value_order::compareText(p.idLow, *p.idHigh) > 0) || (p.limit && *p.limit <= 0);
    return p;
}

using sql::Statement;

// The id in a document key, after the collection's prefix of `offset` bytes.
QString idOfKey(QUtf8StringView key, qsizetype offset)
{
    return key.size() <= offset ? QString() : QString::fromUtf8(key.data() + offset, key.size() - offset);
}

// A document's key: its collection's number in hex digits, "/" and its id.
// One text column keeps lookups on SQLite's fast path for text keys, and the
// documents of one collection form one contiguous range, since no other
// key starts with the same digits followed by "/".
QString keyPrefix(qint64 cid)
{
    return QString::number(cid, 16) + u'/';
}

// Just above every key of the collection ("/" + 1 is "0").
QString keyCeiling(qint64 cid)
{
    return QString::number(cid, 16) + u'0';
}

// A query's answer; the stored bytes only when a live query compares them.
struct QueryResult {
    QList<DocSnapshot> docs;
    QList<QByteArray> blobs;

    // Keeps the entries at the given positions, in that order.
    void reorder(const std::vector<qsizetype>& positions)
    {
        QList<DocSnapshot> newDocs;
        newDocs.reserve(qsizetype(positions.size()));
        for (qsizetype i : positions)
            newDocs.append(std::move(docs[i]));
        docs = std::move(newDocs);
        if (!blobs.isEmpty()) {
            QList<QByteArray> newBlobs;
            newBlobs.reserve(qsizetype(positions.size()));
            for (qsizetype i : positions)
                newBlobs.append(std::move(blobs[i]));
            blobs = std::move(newBlobs);
        }
    }
};

} // namespace

// ================================================================ errors

DocDbError::DocDbError(QString code, QString message)
    : std::runtime_error(QStringLiteral("[docdb/%1] %2").arg(code, message).toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message))
{
}

// ================================================================ private

struct FieldIndex {
    qint64 fid = 0;
    QStringList segments;
    bool elements = false; // array-contains entries: one per list element
};

namespace {
struct WriteOp {
    enum Kind { Set, Merge, Update, Delete, Create } kind;
    paths::DocumentPath path;
    VeylMap data;
};

struct ReadCheck {
    QString collection;
    QString id;
    std::optional<QByteArray> blob;
};

struct Change {
    QString collection;
    QString id;
    std::optional<QByteArray> newBlob;
    VeylMap newData;
};
} // namespace

class Database::Private final : public value_codec::KeyDictionary {
public:
    Database* q = nullptr;
    QString filePath;
    std::unique_ptr<sql::Connection> db;
    // Prepared once per connection; declared after db so they are finalised first.
    std::unique_ptr<sql::StatementCache> statements;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    Statement& cached(const char* text) { return (*statements)(text); }

    // Interned collection paths and field paths. Names added by a running
    // write stay pending until it commits, so a rollback never leaves an id
    // in the cache that another connection may later give to another name.
    QHash<QString, qint64> collections, pendingCollections;
    QHash<QString, qint64> fields, pendingFields;
    QHash<qint64, std::vector<FieldIndex>> indexes; // by collection id
    qint64 dataVersion = -1;

    struct DocWatch {
        QString path;
        std::function<void(const DocSnapshot&)> onSnapshot;
        std::function<void(const DocDbError&)> onError;
        bool started = false;
        std::optional<QByteArray> last;
    };
    struct QueryWatch {
        Query query;
        std::function<void(const QList<DocSnapshot>&)> onSnapshot;
        std::function<void(const DocDbError&)> onError;
        bool started = false;
        QList<QString> lastIds;
        QSet<QString> lastIdSet; // the same ids, for the question whether a change touches them
        QList<QByteArray> lastBlobs;
    };
    std::map<quint64, DocWatch> docWatches;
    std::map<quint64, QueryWatch> queryWatches;
    quint64 nextWatch = 0;

    // ------------------------------------------------------------ names

    static QString fieldKey(const QStringList& segments, bool elements)
    {
        return segments.join(u'.') + (elements ? QStringLiteral("\x01[]") : QString());
    }

    // Reads and queries come in runs on one collection: the last one found
    // is answered without building a key.
    QString lastCollection;
    qint64 lastCid = 0;

    std::optional<qint64> findCollection(QStringView view)
    {
        if (!lastCollection.isNull() && view == lastCollection)
            return lastCid;
        const QString path = view.toString();
        if (auto it = collections.constFind(path); it != collections.cend()) {
            lastCollection = path;
            lastCid = it.value();
            return it.value();
        }
        if (auto it = pendingCollections.constFind(path); it != pendingCollections.cend())
            return it.value();
        auto& st = cached("SELECT cid FROM docdb_collections WHERE path = ?1");
        st.bind(1, path);
        if (!st.step())
            return std::nullopt;
        const qint64 cid = st.int64(0);
        st.reset();
        if (sqlite3_get_autocommit(db->handle()))
            collections.insert(path, cid);
        else
            pendingCollections.insert(path, cid);
        return cid;
    }

    qint64 internCollection(const QString& path)
    {
        if (auto cid = findCollection(path))
            return *cid;
        cached("INSERT INTO docdb_collections(path) VALUES (?1)").bind(1, path).run();
        const qint64 cid = db->lastInsertRowId();
        pendingCollections.insert(path, cid);
        return cid;
    }

    qint64 internField(const QStringList& segments, bool elements)
    {
        const QString key = fieldKey(segments, elements);
        if (auto it = fields.constFind(key); it != fields.cend())
            return it.value();
        if (auto it = pendingFields.constFind(key); it != pendingFields.cend())
            return it.value();
        const QString path = segments.join(u'.');
        auto& st = cached("SELECT fid FROM docdb_fields WHERE path = ?1 AND elements = ?2");
        st.bind(1, path).bind(2, int(elements));
        if (st.step()) {
            const qint64 fid = st.int64(0);
            st.reset();
            pendingFields.insert(key, fid);
            return fid;
        }
        cached("INSERT INTO docdb_fields(path, elements) VALUES (?1, ?2)").bind(1, path).bind(2, int(elements)).run();
        const qint64 fid = db->lastInsertRowId();
        pendingFields.insert(key, fid);
        return fid;
    }

    void acceptPending()
    {
        for (auto it = pendingCollections.cbegin(); it != pendingCollections.cend(); ++it)
            collections.insert(it.key(), it.value());
        for (auto it = pendingFields.cbegin(); it != pendingFields.cend(); ++it)
            fields.insert(it.key(), it.value());
        for (auto it = pendingKeyNames.cbegin(); it != pendingKeyNames.cend(); ++it)
            rememberKey(it.key(), it.value());
        pendingCollections.clear();
        pendingFields.clear();
        pendingKeyNumbers.clear();
        pendingKeyNames.clear();
    }

    void dropPending()
    {
        pendingCollections.clear();
        pendingFields.clear();
        pendingKeyNumbers.clear();
        pendingKeyNames.clear();
    }

    // ------------------------------------------------------------ key dictionary

    // Field names get numbers so documents do not repeat them. Long keys
    // and keys beyond the dictionary's size (maps keyed by ids or dates)
    // stay text; numbers, like collection numbers, are pending until the
    // write that gave them out commits.
    static constexpr qsizetype kMaxKeyLength = 40;
    static constexpr qsizetype kMaxKeys = 65536;
    std::vector<QString> keyNames; // by number; null where unknown
    QHash<QString, quint64> keyNumbers;
    QHash<QString, quint64> pendingKeyNumbers;
    QHash<quint64, QString> pendingKeyNames;

    void rememberKey(quint64 number, const QString& name)
    {
        if (number >= keyNames.size())
            keyNames.resize(size_t(number) + 1);
        keyNames[size_t(number)] = name;
        keyNumbers.insert(name, number);
    }

    std::optional<quint64> numberFor(const QString& key) override
    {
        if (auto it = keyNumbers.constFind(key); it != keyNumbers.cend())
            return it.value();
        if (auto it = pendingKeyNumbers.constFind(key); it != pendingKeyNumbers.cend())
            return it.value();
        // Only a write gives out numbers.
        if (sqlite3_get_autocommit(db->handle()) || key.size() > kMaxKeyLength
            || keyNumbers.size() + pendingKeyNumbers.size() >= kMaxKeys)
            return std::nullopt;
        auto& st = cached("SELECT kid FROM docdb_keys WHERE name = ?1");
        st.bind(1, key);
        if (st.step()) {
            const quint64 number = quint64(st.int64(0));
            st.reset();
            rememberKey(number, key);
            return number;
        }
        cached("INSERT INTO docdb_keys(name) VALUES (?1)").bind(1, key).run();
        const quint64 number = quint64(db->lastInsertRowId());
        pendingKeyNumbers.insert(key, number);
        pendingKeyNames.insert(number, key);
        return number;
    }

    const QString* keyFor(quint64 number) override
    {
        if (number < keyNames.size() && !keyNames[size_t(number)].isNull())
            return &keyNames[size_t(number)];
        if (auto it = pendingKeyNames.constFind(number); it != pendingKeyNames.cend())
            return &it.value();
        // Given out by another instance of the program since we looked.
        auto& st = cached("SELECT name FROM docdb_keys WHERE kid = ?1");
        st.bind(1, qint64(number));
        if (!st.step())
            return nullptr;
        const QString name = st.text(0);
        st.reset();
        rememberKey(number, name);
        return &keyNames[size_t(number)];
    }

    qint64 currentDataVersion()
    {
        auto& st = cached("PRAGMA data_version");
        const qint64 v = st.step() ? st.int64(0) : 0;
        st.reset();
        return v;
    }

    // Another connection (a second instance of the program) may have added
    // field indexes; writes must maintain them too.
    void reloadIndexesIfChanged()
    {
        const qint64 v = currentDataVersion();
        if (v == dataVersion)
            return;
        dataVersion = v;
        indexes.clear();
        auto& st = cached("SELECT i.cid, i.fid, f.path, f.elements FROM docdb_indexes i "
                              "JOIN docdb_fields f ON f.fid = i.fid");
        while (st.step())
            indexes[st.int64(0)].push_back(
                FieldIndex{st.int64(1), st.text(2).split(u'.'), st.int64(3) != 0});
        st.reset();
    }

    // ------------------------------------------------------------ reading

    QHash<qint64, QString> prefixes;

    const QString& prefixOf(qint64 cid)
    {
        auto it = prefixes.find(cid);
        if (it == prefixes.end())
            it = prefixes.insert(cid, keyPrefix(cid));
        return it.value();
    }

    QString docKey(qint64 cid, QStringView id)
    {
        const QString& prefix = prefixOf(cid);
        QString key;
        key.reserve(prefix.size() + id.size());
        key.append(prefix).append(id);
        return key;
    }

    std::optional<QByteArray> readBlob(qint64 cid, const QString& id)
    {
        auto& st = cached("SELECT data FROM docdb_documents WHERE key = ?1");
        st.bind(1, docKey(cid, id));
        if (!st.step())
            return std::nullopt;
        QByteArray blob = st.blob(0);
        st.reset();
        return blob;
    }

    std::optional<QByteArray> readBlob(QStringView collection, const QString& id)
    {
        const auto cid = findCollection(collection);
        if (!cid)
            return std::nullopt;
        return readBlob(*cid, id);
    }

    // The document decoded straight from SQLite's page, for plain reads.
    std::optional<VeylMap> readData(QStringView collection, QStringView id, const QString& path)
    {
        const auto cid = findCollection(collection);
        if (!cid)
            return std::nullopt;
        auto& st = cached("SELECT data FROM docdb_documents WHERE key = ?1");
        st.bind(1, docKey(*cid, id));
        if (!st.step())
            return std::nullopt;
        std::optional<VeylMap> data;
        try {
            const QByteArrayView bytes = st.blobView(0);
            data = value_codec::decode(bytes.data(), bytes.size(), this);
        } catch (const DecodeError&) {
            st.reset();
            throw DocDbError(QStringLiteral("data-loss"), dataLossMessage(path));
        }
        st.reset();
        return data;
    }

    VeylMap decodeOrThrow(const QByteArray& blob, const QString& path)
    {
        try {
            return value_codec::decode(blob, this);
        } catch (const DecodeError&) {
            throw DocDbError(QStringLiteral("data-loss"), dataLossMessage(path));
        }
    }

    DocSnapshot snapshot(const paths::DocumentPath& path, const std::optional<QByteArray>& blob)
    {
        DocSnapshot s;
        s.path = path.full();
        s.id = path.id;
        if (blob) {
            s.exists = true;
            s.data = decodeOrThrow(*blob, s.path);
        }
        return s;
    }

    // ------------------------------------------------------------ index

    static std::vector<QByteArray> keysFor(const VeylMap& data, const FieldIndex& index)
    {
        std::vector<QByteArray> keys;
        const VeylValue* v = value_order::lookup(data, index.segments);
        if (!v)
            return keys;
        if (!index.elements) {
            if (auto key = value_order::indexKey(*v))
                keys.push_back(std::move(*key));
            return keys;
        }
        if (!v->isList())
            return keys;
        for (const VeylValue& item : v->toList())
            if (auto key = value_order::indexKey(item))
                keys.push_back(std::move(*key));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    void insertEntries(qint64 cid, qint64 fid, const std::vector<QByteArray>& keys, const QString& doc)
    {
        for (const QByteArray& key : keys)
            cached("INSERT OR IGNORE INTO docdb_index_entries(cid, fid, key, doc) VALUES (?1, ?2, ?3, ?4)")
                .bind(1, cid).bind(2, fid).bind(3, key).bind(4, doc).run();
    }

    void deleteEntries(qint64 cid, qint64 fid, const std::vector<QByteArray>& keys, const QString& doc)
    {
        for (const QByteArray& key : keys)
            cached("DELETE FROM docdb_index_entries WHERE cid = ?1 AND fid = ?2 AND key = ?3 AND doc = ?4")
                .bind(1, cid).bind(2, fid).bind(3, key).bind(4, doc).run();
    }

    // Keeps every index of the collection in step with one document.
    void maintainIndexes(qint64 cid, const QString& doc, const std::optional<QByteArray>& oldBlob,
                         const std::optional<VeylMap>& oldData, const std::optional<VeylMap>& newData)
    {
        auto it = indexes.constFind(cid);
        if (it == indexes.cend())
            return;
        if (oldBlob && !oldData) {
            // The old document was unreadable: its entries cannot be
            // computed, so every entry of the id goes.
            cached("DELETE FROM docdb_index_entries WHERE cid = ?1 AND doc = ?2").bind(1, cid).bind(2, doc).run();
        }
        for (const FieldIndex& index : it.value()) {
            std::vector<QByteArray> before = oldData ? keysFor(*oldData, index) : std::vector<QByteArray>();
            std::vector<QByteArray> after = newData ? keysFor(*newData, index) : std::vector<QByteArray>();
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            std::vector<QByteArray> removed, added;
            std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(removed));
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
            deleteEntries(cid, index.fid, removed, doc);
            insertEntries(cid, index.fid, added, doc);
        }
    }

    // The index of one field of one collection, built on its first use by a
    // query and maintained by every write afterwards.
    FieldIndex ensureIndex(qint64 cid, const QStringList& segments, bool elements)
    {
        reloadIndexesIfChanged();
        const QString key = fieldKey(segments, elements);
        auto findIn = [&]() -> const FieldIndex* {
            auto it = indexes.constFind(cid);
            if (it == indexes.cend())
                return nullptr;
            for (const FieldIndex& index : it.value())
                if (fieldKey(index.segments, index.elements) == key)
                    return &index;
            return nullptr;
        };
        if (const FieldIndex* found = findIn())
            return *found;
        try {
            sql::Transaction tx(*db);
            reloadIndexesIfChanged();
            if (const FieldIndex* found = findIn())
                return *found;
            FieldIndex index{internField(segments, elements), segments, elements};
            cached("INSERT OR IGNORE INTO docdb_indexes(cid, fid) VALUES (?1, ?2)").bind(1, cid).bind(2, index.fid).run();
            auto& st = cached("SELECT key, data FROM docdb_documents WHERE key > ?1 AND key < ?2");
            st.bind(1, keyPrefix(cid)).bind(2, keyCeiling(cid));
            std::vector<std::pair<QString, std::vector<QByteArray>>> entries;
            while (st.step()) {
                try {
                    const QByteArrayView bytes = st.blobView(1);
                    const VeylMap data = value_codec::decode(bytes.data(), bytes.size(), this);
                    entries.emplace_back(st.text(0), keysFor(data, index));
                } catch (const DecodeError&) {
                    // An unreadable document matches nothing; queries that
                    // read the whole collection report it.
                }
            }
            st.reset();
            for (const auto& [doc, keys] : entries)
                insertEntries(cid, index.fid, keys, doc);
            tx.commit();
            acceptPending();
            indexes[cid].push_back(index);
            return index;
        } catch (const sql::Error& e) {
            dropPending();
            rethrow(e);
        } catch (...) {
            dropPending();
            throw;
        }
    }

    // ------------------------------------------------------------ writes

    // One change per document and commit, found by full path.
    void applyOne(const WriteOp& op, const DateTime& now, std::vector<Change>& changes,
                  std::unordered_map<QString, size_t>& changeSlots)
    {
        const QString& id = op.path.id;
        const QString full = op.path.full();
        std::optional<qint64> cid;
        if (op.kind == WriteOp::Delete) {
            cid = findCollection(op.path.collection);
            if (!cid)
                return;
        } else {
            cid = internCollection(op.path.collection);
        }
        const std::optional<QByteArray> oldBlob = readBlob(*cid, id);
        if (op.kind == WriteOp::Delete && !oldBlob)
            return;
        if (op.kind == WriteOp::Update && !oldBlob)
            throw DocDbError(QStringLiteral("not-found"), QStringLiteral("Dokument fehlt: ") + full);
        if (op.kind == WriteOp::Create && oldBlob)
            throw DocDbError(QStringLiteral("already-exists"), QStringLiteral("Dokument existiert: ") + full);

        const bool needsOld = oldBlob && (op.kind == WriteOp::Merge || op.kind == WriteOp::Update);
        const bool hasIndexes = indexes.contains(*cid);
        std::optional<VeylMap> oldData;
        if (oldBlob && (needsOld || hasIndexes)) {
            try {
                oldData = value_codec::decode(*oldBlob, this);
            } catch (const DecodeError&) {
                if (needsOld)
                    throw DocDbError(QStringLiteral("data-loss"), dataLossMessage(full));
            }
        }

        std::optional<VeylMap> newData;
        switch (op.kind) {
        case WriteOp::Set:
        case WriteOp::Create:
            newData = resolveDocument(op.data, now);
            break;
        case WriteOp::Merge: {
            VeylMap merged = oldData.value_or(VeylMap());
            mergeInto(merged, op.data, now, QString());
            newData = std::move(merged);
            break;
        }
        case WriteOp::Update: {
            VeylMap updated = *oldData;
            for (const auto& [key, value] : op.data) {
                const QStringList segments = paths::parseFieldPath(key);
                if (value.isDelete())
                    removeAt(updated, segments);
                else
                    setAt(updated, segments, resolveWhole(value, now, key));
            }
            newData = std::move(updated);
            break;
        }
        case WriteOp::Delete:
            break;
        }

        std::optional<QByteArray> newBlob;
        if (newData) {
            // The document as it will be stored, merges and updates included,
            // within the cloud database's limits; a text without a UTF-8 form
            // would be stored as "?" and could meet a key that really is "?".
            storable::check(*newData);
            try {
                newBlob = value_codec::encode(*newData, this);
            } catch (const EncodeError&) {
                throw DocDbError(QStringLiteral("invalid-argument"),
                                 QStringLiteral("Dokument zu tief verschachtelt: ") + full);
            }
            cached("INSERT INTO docdb_documents(key, data) VALUES (?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET data = excluded.data")
                .bind(1, docKey(*cid, id)).bind(2, *newBlob).run();
        } else {
            cached("DELETE FROM docdb_documents WHERE key = ?1").bind(1, docKey(*cid, id)).run();
        }
        if (hasIndexes)
            maintainIndexes(*cid, docKey(*cid, id), oldBlob, oldData, newData);

        auto [slot, added] = changeSlots.try_emplace(full, changes.size());
        if (added)
            changes.push_back(Change{op.path.collection, id, {}, {}});
        Change& change = changes[slot->second];
        change.newBlob = std::move(newBlob);
        change.newData = newData ? std::move(*newData) : VeylMap();
    }

    // Applies the writes in one SQLite transaction. False, with nothing
    // written, when a document read before has changed.
    bool commit(const std::vector<ReadCheck>& reads, const std::vector<WriteOp>& ops)
    {
        std::vector<Change> changes;
        try {
            sql::Transaction tx(*db);
            reloadIndexesIfChanged();
            for (const ReadCheck& read : reads) {
                if (readBlob(read.collection, read.id) != read.blob) {
                    dropPending();
                    return false;
                }
            }
            const DateTime now = DateTime::now();
            std::unordered_map<QString, size_t> changeSlots;
            for (const WriteOp& op : ops)
                applyOne(op, now, changes, changeSlots);
            tx.commit();
            acceptPending();
        } catch (const sql::Error& e) {
            dropPending();
            rethrow(e);
        } catch (...) {
            dropPending();
            throw;
        }
        notify(changes);
        return true;
    }

    void write(WriteOp op)
    {
        std::vector<WriteOp> ops;
        ops.push_back(std::move(op));
        commit({}, ops);
    }

    // ------------------------------------------------------------ queries

    QueryResult run(const PreparedQuery& p)
    {
        QueryResult result;
        if (p.empty)
            return result;
        reloadIndexesIfChanged();
        const auto cid = findCollection(p.collection);
        if (!cid)
            return result;

        // One filter narrows the candidates through the field index; every
        // filter is then checked on the documents themselves.
        const PreparedFilter* driver = nullptr;
        auto rank = [](const PreparedFilter& f) {
            auto scalar = [](const VeylValue& v) { return value_order::indexKey(v).has_value(); };
            switch (f.op) {
            case FilterOp::Equal:
                return scalar(f.value) ? 0 : 9;
            case FilterOp::In:
                return std::all_of(f.values.begin(), f.values.end(), scalar) ? 1 : 9;
            case FilterOp::ArrayContains:
                return scalar(f.value) ? 2 : 9;
            case FilterOp::Less:
            case FilterOp::LessOrEqual:
            case FilterOp::Greater:
            case FilterOp::GreaterOrEqual:
                return scalar(f.value) && !value_order::isNaN(f.value) ? 3 : 9;
            case FilterOp::NotEqual:
                return 9;
            }
            return 9;
        };
        int best = 9;
        for (const PreparedFilter& f : p.filters) {
            const int r = rank(f);
            if (r < best) {
                best = r;
                driver = &f;
            }
        }

        // Equal index keys mean equal values for ==, in and array-contains,
        // unless a text of the filter has half a surrogate pair (its key
        // holds "?" in its place): then the index decides the driving
        // filter, and only the others are checked on the documents.
        auto keyIsExact = [](const VeylValue& v) {
            if (v.isText())
                return !storable::hasUnpairedSurrogate(v.toText());
            if (v.isReference())
                return !storable::hasUnpairedSurrogate(v.toReference().path);
            return true;
        };
        const PreparedFilter* decided = nullptr;
        if (driver
            && ((driver->op == FilterOp::In && std::all_of(driver->values.begin(), driver->values.end(), keyIsExact))
                || ((driver->op == FilterOp::Equal || driver->op == FilterOp::ArrayContains) && keyIsExact(driver->value))))
            decided = driver;

        bool inIdOrder = true;
        auto collect = [&](Statement& st, const QString& pathPrefix, int idOffset) {
            while (st.step()) {
                DocSnapshot doc;
                doc.id = idOfKey(st.textView(0), idOffset);
                if (!p.idInRange(doc.id))
                    continue;
                doc.path = pathPrefix % QLatin1Char('/') % doc.id;
                try {
                    const QByteArrayView bytes = st.blobView(1);
                    doc.data = value_codec::decode(bytes.data(), bytes.size(), this);
                } catch (const DecodeError&) {
                    // One damaged document must not make its whole
                    // collection unreadable: it is left out and reported.
                    // A read of that document alone still fails.
                    veylLogFailure(veylDocDbLog(),
                                   QStringLiteral("Dokumentdatenbank: nicht lesbares Dokument übergangen: ") + doc.path,
                                   std::current_exception());
                    continue;
                }
                if (!p.matchesFilters(doc.data, decided))
                    continue;
                doc.exists = true;
                if (p.keepBlobs)
                    result.blobs.append(st.blob(1));
                result.docs.append(std::move(doc));
            }
            st.reset();
        };

        if (!driver) {
            const QString& prefix = prefixOf(*cid);
            auto& st = cached("SELECT key, data FROM docdb_documents WHERE key >= ?1 AND key <= ?2 ORDER BY key");
            st.bind(1, prefix + p.idLow).bind(2, p.idHigh ? prefix + *p.idHigh : keyCeiling(*cid));
            collect(st, p.collection, int(prefix.size()));
        } else {
            const FieldIndex index = ensureIndex(*cid, driver->segments, driver->op == FilterOp::ArrayContains);
            auto lookupKey = [&](const QByteArray& key) {
                auto& st = cached(
                    "SELECT e.doc, d.data FROM docdb_index_entries e "
                    "JOIN docdb_documents d ON d.key = e.doc "
                    "WHERE e.cid = ?1 AND e.fid = ?2 AND e.key = ?3 AND e.doc >= ?4 ORDER BY e.doc");
                st.bind(1, *cid).bind(2, index.fid).bind(3, key).bind(4, docKey(*cid, p.idLow));
                collect(st, p.collection, int(prefixOf(*cid).size()));
            };
            switch (driver->op) {
            case FilterOp::Equal:
            case FilterOp::ArrayContains:
                lookupKey(*value_order::indexKey(driver->value));
                break;
            case FilterOp::In: {
                std::vector<QByteArray> keys;
                for (const VeylValue& v : driver->values)
                    keys.push_back(*value_order::indexKey(v));
                std::sort(keys.begin(), keys.end());
                keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
                for (const QByteArray& key : keys)
                    lookupKey(key);
                inIdOrder = keys.size() <= 1;
                break;
            }
            default: {
                const bool below = driver->op == FilterOp::Less || driver->op == FilterOp::LessOrEqual;
                const QByteArray key = *value_order::indexKey(driver->value);
                const QByteArray low = below ? value_order::kindLowerBound(driver->value) : key;
                const QByteArray high = below ? key : value_order::kindUpperBound(driver->value);
                auto& st = cached(
                    "SELECT e.doc, d.data FROM docdb_index_entries e "
                    "JOIN docdb_documents d ON d.key = e.doc "
                    "WHERE e.cid = ?1 AND e.fid = ?2 AND e.key >= ?3 AND e.key <= ?4 AND e.doc >= ?5");
                st.bind(1, *cid).bind(2, index.fid).bind(3, low).bind(4, high).bind(5, docKey(*cid, p.idLow));
                collect(st, p.collection, int(prefixOf(*cid).size()));
                inIdOrder = false;
                break;
            }
            }
        }

        QList<DocSnapshot>& docs = result.docs;
        if (!p.orders.empty() || !inIdOrder) {
            // Documents that lack an ordered field are left out; the others
            // sort by the orders, then by id in the direction of the last one.
            std::vector<veyl::value_order::SortItem> items;
            items.reserve(size_t(docs.size()));
            for (const DocSnapshot& doc : docs)
                items.push_back(veyl::value_order::SortItem{doc.id, &doc.data});
            result.reorder(veyl::value_order::sortedPositions(items, p.orders));
        }
        if (p.limit && docs.size() > *p.limit) {
            docs.resize(*p.limit);
            if (!result.blobs.isEmpty())
                result.blobs.resize(*p.limit);
        }
        return result;
    }

    QueryResult runChecked(const PreparedQuery& p)
    {
        try {
            return run(p);
        } catch (const sql::Error& e) {
            rethrow(e);
        }
    }

    // ------------------------------------------------------------ watching

    template <typename F>
    static void guarded(F call)
    {
        // A listener's own failure must not turn a committed write into a
        // reported failure of the writer.
        try {
            call();
        } catch (...) {
            veylLogFailure(veylDocDbLog(), QStringLiteral("Dokumentdatenbank: Fehler im Empfänger einer Live-Abfrage"),
                           std::current_exception());
        }
    }

    void deliverError(const std::function<void(const DocDbError&)>& onError, const DocDbError& error)
    {
        if (onError)
            guarded([&] { onError(error); });
        else
            qCWarning(veylDocDbLog).noquote()
                << QStringLiteral("Dokumentdatenbank: Live-Abfrage ohne Fehlerempfänger: ") + veylFailureText(error);
    }

    void startDocWatch(quint64 id)
    {
        auto it = docWatches.find(id);
        if (it == docWatches.end() || it->second.started)
            return;
        it->second.started = true;
        const auto onSnapshot = it->second.onSnapshot;
        const auto onError = it->second.onError;
        try {
            const paths::DocumentPath path = paths::parseDocumentPath(it->second.path);
            std::optional<QByteArray> blob;
            try {
                blob = readBlob(path.collection, path.id);
            } catch (const sql::Error& e) {
                rethrow(e);
            }
            const DocSnapshot s = snapshot(path, blob);
            it->second.last = blob;
            guarded([&] { onSnapshot(s); });
        } catch (const DocDbError& e) {
            deliverError(onError, e);
        }
    }

    void startQueryWatch(quint64 id)
    {
        auto it = queryWatches.find(id);
        if (it == queryWatches.end() || it->second.started)
            return;
        it->second.started = true;
        emitQuery(id);
    }

    void emitQuery(quint64 id, bool onlyWhenChanged = false)
    {
        auto it = queryWatches.find(id);
        if (it == queryWatches.end())
            return;
        QueryWatch& w = it->second;
        const auto onSnapshot = w.onSnapshot;
        const auto onError = w.onError;
        try {
            PreparedQuery prepared = prepare(w.query);
            prepared.keepBlobs = true;
            QueryResult result = runChecked(prepared);
            QList<QString> ids;
            ids.reserve(result.docs.size());
            for (const DocSnapshot& doc : result.docs)
                ids.append(doc.id);
            if (onlyWhenChanged && ids == w.lastIds && result.blobs == w.lastBlobs)
                return;
            w.lastIdSet = QSet<QString>(ids.cbegin(), ids.cend());
            w.lastIds = std::move(ids);
            w.lastBlobs = result.blobs;
            guarded([&] { onSnapshot(result.docs); });
        } catch (const DocDbError& e) {
            deliverError(onError, e);
        } catch (const ArgumentError& e) {
            deliverError(onError, DocDbError(QStringLiteral("invalid-argument"), e.message()));
        }
    }

    void notify(const std::vector<Change>& changes)
    {
        if (changes.empty() || (docWatches.empty() && queryWatches.empty()))
            return;
        std::vector<quint64> docIds;
        for (const auto& [id, w] : docWatches)
            if (w.started)
                docIds.push_back(id);
        for (quint64 id : docIds) {
            for (const Change& change : changes) {
                auto it = docWatches.find(id);
                if (it == docWatches.end())
                    break;
                DocWatch& w = it->second;
                if (w.path.size() != change.collection.size() + 1 + change.id.size()
                    || w.path != joinPath(change.collection, change.id))
                    continue;
                if (w.last == change.newBlob)
                    continue;
                w.last = change.newBlob;
                DocSnapshot s{w.path, change.id, change.newBlob.has_value(), change.newData};
                const auto onSnapshot = w.onSnapshot;
                guarded([&] { onSnapshot(s); });
            }
        }
        std::vector<quint64> queryIds;
        for (const auto& [id, w] : queryWatches)
            if (w.started)
                queryIds.push_back(id);
        for (quint64 id : queryIds) {
            auto it = queryWatches.find(id);
            if (it == queryWatches.end())
                continue;
            const QueryWatch& w = it->second;
            // The query was checked when the watch began.
            const PreparedQuery p = prepare(w.query);
            bool affected = false;
            for (const Change& change : changes) {
                if (change.collection != w.query.collectionPath)
                    continue;
                // A change touches the result when the document was in it or
                // belongs in it now.
                if (w.lastIdSet.contains(change.id)
                    || (change.newBlob && p.idInRange(change.id) && p.matchesFilters(change.newData))) {
                    affected = true;
                    break;
                }
            }
            if (affected)
                emitQuery(id, true);
        }
    }

    VeylSubscription subscription(quint64 id)
    {
        return VeylSubscription([weak = std::weak_ptr<bool>(alive), self = this, id] {
            if (weak.lock()) {
                self->docWatches.erase(id);
                self->queryWatches.erase(id);
            }
        });
    }
};

// ================================================================ transaction

struct Transaction::State {
    Database::Private* db = nullptr;
    std::weak_ptr<bool> alive;
    std::vector<ReadCheck> reads;
    QHash<QString, DocSnapshot> seen;
    std::vector<WriteOp> writes;
    bool finished = false;

    Database::Private& database()
    {
        if (!alive.lock())
            throw DocDbError(QStringLiteral("unavailable"), QStringLiteral("Die Dokumentdatenbank ist geschlossen."));
        if (finished)
            throw DocDbError(QStringLiteral("failed-precondition"),
                             QStringLiteral("Die Transaktion ist schon abgeschlossen."));
        return *db;
    }
};

Transaction::Transaction(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;
Transaction::~Transaction() = default;

DocSnapshot Transaction::get(const QString& documentPath)
{
    Database::Private& db = m_state->database();
    const paths::DocumentPath path = paths::parseDocumentPath(documentPath);
    if (!m_state->writes.empty())
        throw DocDbError(QStringLiteral("invalid-argument"), QStringLiteral("Transaktion: erst lesen, dann schreiben."));
    const QString full = path.full();
    if (auto it = m_state->seen.constFind(full); it != m_state->seen.cend())
        return it.value();
    std::optional<QByteArray> blob;
    try {
        blob = db.readBlob(path.collection, path.id);
    } catch (const sql::Error& e) {
        rethrow(e);
    }
    DocSnapshot s = db.snapshot(path, blob);
    m_state->reads.push_back(ReadCheck{path.collection, path.id, blob});
    m_state->seen.insert(full, s);
    return s;
}

void Transaction::set(const QString& documentPath, const VeylMap& data, bool merge)
{
    m_state->database();
    storable::check(data);
    m_state->writes.push_back(WriteOp{merge ? WriteOp::Merge : WriteOp::Set, paths::parseDocumentPath(documentPath), data});
}

void Transaction::update(const QString& documentPath, const VeylMap& fields)
{
    m_state->database();
    storable::check(fields);
    for (const auto& [key, value] : fields)
        paths::parseFieldPath(key);
    m_state->writes.push_back(WriteOp{WriteOp::Update, paths::parseDocumentPath(documentPath), fields});
}

void Transaction::remove(const QString& documentPath)
{
    m_state->database();
    m_state->writes.push_back(WriteOp{WriteOp::Delete, paths::parseDocumentPath(documentPath), {}});
}

bool Transaction::tryCommit()
{
    Database::Private& db = m_state->database();
    m_state->finished = true;
    return db.commit(m_state->reads, m_state->writes);
}

// ================================================================ database

namespace {

// Reads the header of an existing file without letting SQLite near it: a
// file of another program must stay exactly as it is.
void checkHeader(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DocDbError(QStringLiteral("unavailable"),
                         QStringLiteral("Die Dokumentdatenbank lässt sich nicht öffnen: ") + filePath);
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(kSqliteMagic))
        throw DocDbError(QStringLiteral("data-loss"),
                         QStringLiteral("Die Datei ist keine Dokumentdatenbank dieses Programms: ") + filePath);
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    const quint32 applicationId = quint32(h[68]) << 24 | quint32(h[69]) << 16 | quint32(h[70]) << 8 | quint32(h[71]);
    if (applicationId != kApplicationId)
        throw DocDbError(QStringLiteral("data-loss"),
                         QStringLiteral("Die Datei ist keine Dokumentdatenbank dieses Programms: ") + filePath);
}

const char* const kSchema = R"sql(
PRAGMA application_id = 1449490796;
PRAGMA user_version = 1;
CREATE TABLE docdb_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
INSERT INTO docdb_meta(key, value) VALUES ('format', 'veyl-docdb'), ('version', '1');
CREATE TABLE docdb_collections(cid INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE);
CREATE TABLE docdb_documents(
  key TEXT PRIMARY KEY,
  data BLOB NOT NULL
) WITHOUT ROWID;
CREATE TABLE docdb_keys(kid INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE docdb_fields(
  fid INTEGER PRIMARY KEY,
  path TEXT NOT NULL,
  elements INTEGER NOT NULL,
  UNIQUE (path, elements)
);
CREATE TABLE docdb_indexes(
  cid INTEGER NOT NULL,
  fid INTEGER NOT NULL,
  PRIMARY KEY (cid, fid)
) WITHOUT ROWID;
CREATE TABLE docdb_index_entries(
  cid INTEGER NOT NULL,
  fid INTEGER NOT NULL,
  key BLOB NOT NULL,
  doc TEXT NOT NULL,
  PRIMARY KEY (cid, fid, key, doc)
) WITHOUT ROWID;
)sql";

static_assert(kApplicationId == 1449490796u);

} // namespace

namespace {

[[noreturn]] void refuseForeign(const QString& filePath)
{
    throw DocDbError(QStringLiteral("data-loss"),
                     QStringLiteral("Die Datei ist keine Dokumentdatenbank dieses Programms: ") + filePath);
}

// Creates the tables in a missing or empty file. Idempotent and in one
// transaction, so a crash leaves either nothing or a complete database, and
// two instances starting at once create it only once.
void createFile(const QString& filePath)
{
    try {
        auto db = sql::Connection::open(filePath, true);
        db->exec("BEGIN IMMEDIATE");
        sql::Statement exists(*db, "SELECT count(*) FROM sqlite_schema WHERE name = 'docdb_meta'");
        const bool made = exists.step() && exists.int64(0) > 0;
        exists.reset();
        if (!made)
            db->exec(kSchema);
        db->exec("COMMIT");
        // The header with our application id goes into the main file now.
        db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const sql::Error& e) {
        rethrow(e);
    }
}

// Checks an existing file through a read-only connection, so nothing of a
// refused file changes (not even its journal mode).
void checkExisting(const QString& filePath)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw DocDbError(QStringLiteral("unavailable"),
                         QStringLiteral("Die Dokumentdatenbank lässt sich nicht öffnen: ") + filePath);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The first column of the first row; none when the statement fails.
    auto scalar = [&](const char* text, int* errorCode) -> std::optional<QString> {
        sqlite3_stmt* st = nullptr;
        int code = sqlite3_prepare_v2(raw, text, -1, &st, nullptr);
        std::optional<QString> result;
        if (code == SQLITE_OK) {
            code = sqlite3_step(st);
            if (code == SQLITE_ROW) {
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                result = QString::fromUtf8(value ? value : "");
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                result = QString();
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        *errorCode = code & 0xff;
        return result;
    };
    int code = SQLITE_OK;
    const auto format = scalar("SELECT value FROM docdb_meta WHERE key = 'format'", &code);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw DocDbError(QStringLiteral("unavailable"), QStringLiteral("Die Dokumentdatenbank ist gerade gesperrt: ") + filePath);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        throw DocDbError(QStringLiteral("data-loss"), QStringLiteral("Die Dokumentdatenbank ist beschädigt: ") + filePath);
    if (!format || *format != QLatin1String("veyl-docdb"))
        refuseForeign(filePath);
    const auto version = scalar("SELECT value FROM docdb_meta WHERE key = 'version'", &code);
    if (version && version->toInt() > kFormatVersion)
        throw DocDbError(QStringLiteral("failed-precondition"),
                         QStringLiteral("Die Dokumentdatenbank stammt von einer neueren Programmversion: ") + filePath);
    const auto check = scalar("PRAGMA quick_check", &code);
    if (!check || *check != QLatin1String("ok"))
        throw DocDbError(QStringLiteral("data-loss"), QStringLiteral("Die Dokumentdatenbank ist beschädigt: ") + filePath);
}

// Even a read-only connection makes a -wal and a -shm file beside a file in
// WAL mode, and cannot remove them when it closes. A refused file is left as
// it was found: when the check made them, they go again. When either was
// there before, or the -wal holds writes, another process uses the file and
// both stay.
void validateExisting(const QString& filePath)
{
    const QString wal = filePath + QStringLiteral("-wal");
    const QString shm = filePath + QStringLiteral("-shm");
    const bool hadSiblings = QFileInfo::exists(wal) || QFileInfo::exists(shm);
    try {
        checkExisting(filePath);
    } catch (const DocDbError&) {
        if (!hadSiblings && QFileInfo(wal).size() == 0) {
            QFile::remove(wal);
            QFile::remove(shm);
        }
        throw;
    }
}

} // namespace

std::unique_ptr<Database> Database::open(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (info.exists() && !info.isFile())
        refuseForeign(filePath);
    if (!info.exists() || info.size() == 0) {
        QDir().mkpath(info.absolutePath());
        createFile(filePath);
    } else {
        checkHeader(filePath);
    }
    validateExisting(filePath);

    auto d = std::make_unique<Private>();
    d->filePath = filePath;
    try {
        d->db = sql::Connection::open(filePath, false);
        d->statements = std::make_unique<sql::StatementCache>(*d->db);
        // WAL with NORMAL keeps every commit through a crash of the program;
        // a power loss may cost the last commits, never consistency.
        d->db->exec("PRAGMA synchronous = NORMAL");
        // 16 MiB of page cache: the working set of a desktop installation.
        d->db->exec("PRAGMA cache_size = -16384");
        auto& st = d->cached("SELECT path, cid FROM docdb_collections");
        while (st.step())
            d->collections.insert(st.text(0), st.int64(1));
        auto& kst = d->cached("SELECT kid, name FROM docdb_keys");
        while (kst.step())
            d->rememberKey(quint64(kst.int64(0)), kst.text(1));
        auto& fst = d->cached("SELECT path, elements, fid FROM docdb_fields");
        while (fst.step())
            d->fields.insert(Private::fieldKey(fst.text(0).split(u'.'), fst.int64(1) != 0), fst.int64(2));
        d->reloadIndexesIfChanged();
    } catch (const sql::Error& e) {
        rethrow(e);
    }
    return std::unique_ptr<Database>(new Database(std::move(d)));
}

Database::Database(std::unique_ptr<Private> p) : d(std::move(p))
{
    d->q = this;
}

Database::~Database()
{
    d->alive.reset();
}

QString Database::filePath() const
{
    return d->filePath;
}

DocSnapshot Database::get(const QString& documentPath) const
{
    const qsizetype slash = paths::checkDocumentPath(documentPath);
    DocSnapshot s;
    s.path = documentPath;
    s.id = documentPath.mid(slash + 1);
    try {
        if (std::optional<VeylMap> data = d->readData(QStringView(documentPath).left(slash), s.id, documentPath)) {
            s.exists = true;
            s.data = std::move(*data);
        }
    } catch (const sql::Error& e) {
        rethrow(e);
    }
    return s;
}

bool Database::exists(const QString& documentPath) const
{
    const paths::DocumentPath path = paths::parseDocumentPath(documentPath);
    try {
        return d->readBlob(path.collection, path.id).has_value();
    } catch (const sql::Error& e) {
        rethrow(e);
    }
}

QList<DocSnapshot> Database::query(const Query& query) const
{
    return d->runChecked(prepare(query)).docs;
}

QString Database::add(const QString& collectionPath, const VeylMap& data)
{
    paths::checkCollectionPath(collectionPath);
    storable::check(data);
    for (int attempt = 0;; ++attempt) {
        const QString id = newId();
        try {
            d->write(WriteOp{WriteOp::Create, paths::DocumentPath{collectionPath, id}, data});
            return id;
        } catch (const DocDbError& e) {
            // A generated id that is taken already: draw another.
            if (e.code() != QLatin1String("already-exists") || attempt >= 3)
                throw;
        }
    }
}

void Database::set(const QString& documentPath, const VeylMap& data, bool merge)
{
    // Before the write takes its copy: a value nested thousands deep would
    // exhaust the stack in copying it.
    storable::check(data);
    d->write(WriteOp{merge ? WriteOp::Merge : WriteOp::Set, paths::parseDocumentPath(documentPath), data});
}

void Database::update(const QString& documentPath, const VeylMap& fields)
{
    const paths::DocumentPath path = paths::parseDocumentPath(documentPath);
    storable::check(fields);
    for (const auto& [key, value] : fields)
        paths::parseFieldPath(key);
    d->write(WriteOp{WriteOp::Update, path, fields});
}

void Database::remove(const QString& documentPath)
{
    d->write(WriteOp{WriteOp::Delete, paths::parseDocumentPath(documentPath), {}});
}

VeylSubscription Database::watchDocument(const QString& documentPath,
                                         std::function<void(const DocSnapshot&)> onSnapshot,
                                         std::function<void(const DocDbError&)> onError)
{
    paths::parseDocumentPath(documentPath);
    const quint64 id = ++d->nextWatch;
    d->docWatches.emplace(id, Private::DocWatch{documentPath, std::move(onSnapshot), std::move(onError), false, {}});
    QTimer::singleShot(0, this, [this, id] { d->startDocWatch(id); });
    return d->subscription(id);
}

VeylSubscription Database::watchQuery(const Query& query,
                                      std::function<void(const QList<DocSnapshot>&)> onSnapshot,
                                      std::function<void(const DocDbError&)> onError)
{
    prepare(query);
    const quint64 id = ++d->nextWatch;
    d->queryWatches.emplace(id, Private::QueryWatch{query, std::move(onSnapshot), std::move(onError), false, {}, {}, {}});
    QTimer::singleShot(0, this, [this, id] { d->startQueryWatch(id); });
    return d->subscription(id);
}

Transaction Database::beginTransaction()
{
    auto state = std::make_unique<Transaction::State>();
    state->db = d.get();
    state->alive = d->alive;
    return Transaction(std::move(state));
}

void Database::throwTooManyAttempts()
{
    throw DocDbError(QStringLiteral("aborted"), QStringLiteral("Transaktion nach gleichzeitigen Änderungen wiederholen."));
}

QString Database::newId()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DocDbError(QStringLiteral("internal"), QStringLiteral("Keine sichere Zufallsquelle verfügbar."));
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(20);
    for (int i = 0; i < 20; ++i)
        id.append(QLatin1Char(kAlphabet[randombytes_uniform(62)]));
    return id;
}

} // namespace veyl::docdb
