#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUtf8StringView>

#include <memory>

struct sqlite3_stmt;

namespace veyl::sql {

class Connection;

// A prepared statement; parameters and columns as in SQLite (parameters
// 1-based, columns 0-based). A failed step resets the statement, so it never
// keeps a read transaction open, and throws Error.
class Statement {
public:
    enum class Prepare {
        Once,       // a statement for a few uses
        Persistent, // kept for the life of the connection (see StatementCache)
    };

    Statement(Connection& db, const char* sql, Prepare prepare = Prepare::Once);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Text is bound as UTF-8; a blob of no bytes stays a blob (never NULL).
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const QByteArray& value);
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, int value) { return bind(index, qint64(value)); }
    Statement& bind(int index, double value);
    Statement& bindNull(int index);

    // Advances to the next row; false when done.
    bool step();
    // Runs a statement that returns no rows, then resets it.
    void run();
    // Back to the start, with every parameter unbound. Ends the statement's
    // read, so call it once the rows are read.
    void reset();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    // Copies of a column.
    QString text(int column) const;
    QByteArray blob(int column) const;
    // Views into SQLite's own buffer, without copying: valid until the next
    // step or reset, and only while the column is read as this one kind.
    QUtf8StringView textView(int column) const;
    QByteArrayView blobView(int column) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    [[noreturn]] void fail(int rc) const;
    Statement& check(int rc);

    Connection& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The statements of one connection, prepared once and reused: a statement
// is found by its SQL text and handed out reset, with its bindings cleared.
// Destroy the cache before its connection.
class StatementCache {
public:
    explicit StatementCache(Connection& db);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    Statement& operator()(const char* sql);

private:
    struct Entries;
    Connection& m_db;
    std::unique_ptr<Entries> m_entries;
};

} // namespace veyl::sql
