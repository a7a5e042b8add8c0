#pragma once

#include "async/veyl_stream.h"
#include "value/veyl_value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace veyl::docdb {

// A failure of the embedded document database. The code uses the cloud
// database's vocabulary ("not-found", "permission-denied", "unavailable",
// "aborted", "failed-precondition", "invalid-argument", "data-loss") so the
// store above can classify it the same way.
class DocDbError : public std::runtime_error {
public:
    DocDbError(QString code, QString message);
    const QString& code() const noexcept { return m_code; }
    const QString& message() const noexcept { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// One document as read: its full path ("tenants/t1/kunden/k7"), its id and,
// when it exists, its fields.
struct DocSnapshot {
    QString path;
    QString id;
    bool exists = false;
    VeylMap data;
};

enum class FilterOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, In, ArrayContains };

struct Filter {
    QString field; // dotted path into nested maps
    FilterOp op = FilterOp::Equal;
    VeylValue value;
};

struct Order {
    QString field;
    bool descending = false;
};

// A query over the documents directly inside one collection path.
struct Query {
    QString collectionPath;
    QList<Filter> filters;  // all must hold
    QList<Order> orders;    // most significant first; the id breaks ties
    std::optional<int> limit;
    std::optional<QString> idPrefix;
    std::optional<QString> idFrom;  // inclusive
    std::optional<QString> idUntil; // inclusive
};

// The embedded document database: one SQLite file holding documents by full
// path. Calls are synchronous and must come from the thread that opened it
// (the UI thread); live reads deliver their first result through the event
// loop and every later change right after the write that caused it.
class Database : public QObject {
    Q_OBJECT
public:
    // Opens or creates the file. A file that is not one of ours, or is
    // damaged, is refused with a DocDbError("data-loss", …) and left untouched.
    static std::unique_ptr<Database> open(const QString& filePath);
    ~Database() override;

    QString filePath() const;

    DocSnapshot get(const QString& documentPath) const;
    QList<DocSnapshot> query(const Query& query) const;

    // A new document with a generated id (20 characters) in the collection.
    QString add(const QString& collectionPath, const VeylMap& data);
    // Writes the document; with merge, nested maps merge field by field and
    // lists and scalars are replaced. Markers are resolved at commit.
    void set(const QString& documentPath, const VeylMap& data, bool merge = false);
    // Changes fields of an existing document (keys may be dotted paths);
    // DocDbError("not-found") when the document does not exist.
    void update(const QString& documentPath, const VeylMap& fields);
    // No error when the document is missing.
    void remove(const QString& documentPath);

    VeylSubscription watchDocument(const QString& documentPath,
                                   std::function<void(const DocSnapshot&)> onSnapshot,
                                   std::function<void(const DocDbError&)> onError = {});
    VeylSubscription watchQuery(const Query& query,
                                std::function<void(const QList<DocSnapshot>&)> onSnapshot,
                                std::function<void(const DocDbError&)> onError = {});

    // A generated document id: 20 characters of [A-Za-z0-9] from a secure source.
    static QString newId();

    class Private;

private:
    explicit Database(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace veyl::docdb
