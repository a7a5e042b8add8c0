#pragma once

#include "async/veyl_stream.h"
#include "value/veyl_value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace veyl::docdb {

// A failure of the embedded document database. The code uses the cloud
// database's vocabulary ("not-found", "permission-denied", "unavailable",
// "aborted", "failed-precondition", "invalid-argument", "data-loss",
// "resource-exhausted", "internal") so the store above can classify it the
// same way; what() reads "[docdb/<code>] <message>", the bracketed form that
// failure classification looks for.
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

// In the order of the store's query operators, so one maps onto the other
// by position.
enum class FilterOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, In, ArrayContains };

// A condition on one field, by the rule every store shares
// (value/veyl_value_order.h). A document that lacks the field never matches;
// NotEqual skips null too. The range operators match only values of the
// filter value's kind (numbers of either kind count as one) and never NaN; In
// takes a list (a single value counts as a list of one) and may hold null.
struct Filter {
    QString field; // dotted path into nested maps
    FilterOp op = FilterOp::Equal;
    VeylValue value;
};

struct Order {
    QString field; // documents that lack the field are left out
    bool descending = false;
};

// A query over the documents directly inside one collection path.
struct Query {
    QString collectionPath;
    QList<Filter> filters;  // all must hold
    QList<Order> orders;    // most significant first; the id breaks ties (in the last order's direction)
    std::optional<int> limit;
    // Ids that continue the prefix with digits or punctuation (any character
    // up to ":"), never with letters: "202403" finds "20240301" but not
    // "202403a".
    std::optional<QString> idPrefix;
    std::optional<QString> idFrom;  // inclusive
    std::optional<QString> idUntil; // inclusive
};

class Database;

// A read-then-write unit of work. Reads go to the database at once and are
// remembered; writes are collected and applied together at commit, which
// first checks that nothing read has changed since (optimistic, so the
// handler may run while the event loop serves other work). All reads must
// come before the first write. Server-time markers take the commit's time.
class Transaction {
public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    ~Transaction();

    DocSnapshot get(const QString& documentPath);
    void set(const QString& documentPath, const VeylMap& data, bool merge = false);
    // The document must exist at commit, else the whole commit fails with
    // DocDbError("not-found").
    void update(const QString& documentPath, const VeylMap& fields);
    void remove(const QString& documentPath);

    // Applies the writes atomically. False, with nothing written, when a
    // document read in this transaction changed meanwhile. A transaction is
    // committed once; later calls are refused.
    bool tryCommit();

    struct State;

private:
    friend class Database;
    explicit Transaction(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// The embedded document database: one SQLite file holding documents by full
// path. Calls are synchronous and must come from the thread that opened it
// (the UI thread); live reads deliver their first result through the event
// loop and every later change right after the write that caused it.
class Database : public QObject {
    Q_OBJECT
public:
    // Attempts of runTransaction before it gives up with DocDbError("aborted").
    static constexpr int kMaxTransactionAttempts = 5;

    // Opens or creates the file. A file that is not one of ours, or is
    // damaged, is refused with a DocDbError("data-loss", …) and left untouched.
    static std::unique_ptr<Database> open(const QString& filePath);
    ~Database() override;

    QString filePath() const;

    DocSnapshot get(const QString& documentPath) const;
    bool exists(const QString& documentPath) const;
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

    // A transaction for callers that drive the attempts themselves (for
    // example around a coroutine handler); see runTransaction for the loop.
    Transaction beginTransaction();

    // Runs the handler and commits its writes; runs it again (at most
    // kMaxTransactionAttempts times) when a document it read changed before
    // the commit. When the handler throws, nothing is written and the
    // exception reaches the caller.
    template <typename Handler>
    auto runTransaction(Handler&& handler) -> std::invoke_result_t<Handler&, Transaction&>
    {
        using Result = std::invoke_result_t<Handler&, Transaction&>;
        for (int attempt = 1;; ++attempt) {
            Transaction transaction = beginTransaction();
            if constexpr (std::is_void_v<Result>) {
                handler(transaction);
                if (transaction.tryCommit())
                    return;
            } else {
                Result result = handler(transaction);
                if (transaction.tryCommit())
                    return result;
            }
            if (attempt >= kMaxTransactionAttempts)
                throwTooManyAttempts();
        }
    }

    // A generated document id: 20 characters of [A-Za-z0-9] from a secure source.
    static QString newId();

    class Private;

private:
    explicit Database(std::unique_ptr<Private> d);
    [[noreturn]] static void throwTooManyAttempts();
    std::unique_ptr<Private> d;
};

} // namespace veyl::docdb
