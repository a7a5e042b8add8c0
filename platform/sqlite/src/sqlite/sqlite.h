#pragma once

#include "sqlite/statement.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;

namespace veyl::sql {

// A failure reported by SQLite, with its primary result code.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message);
    int code() const noexcept { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }
    // The file is damaged or not a database at all.
    bool isCorrupt() const;
    // Another connection holds the lock this one needed, past the busy timeout.
    bool isBusy() const;

private:
    int m_code;
};

// One open database file. Not shared between threads.
class Connection {
public:
    // Opens (and creates) the file; WAL journal, foreign keys on, a busy
    // timeout so a second process waits instead of failing at once. A file
    // created here, and with it its journal files, is readable and writable
    // by its owner only (0600).
    static std::unique_ptr<Connection> open(const QString& path, bool create = true);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql);
    qint64 lastInsertRowId() const;
    int changes() const;
    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

private:
    Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    sqlite3* m_db;
    QString m_path;
};

// Rolls back unless committed. BEGIN IMMEDIATE, so writers queue up at the
// start instead of failing at commit.
class Transaction {
public:
    explicit Transaction(Connection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_db;
    bool m_done = false;
};

} // namespace veyl::sql
