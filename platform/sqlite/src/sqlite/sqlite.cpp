#include "sqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veyl::sql {

namespace {

// Creates a missing database file empty and readable by its owner only,
// before SQLite opens it: SQLite would make it with the process's umask
// (usually world-readable), and gives its -wal, -shm and -journal files the
// mode of the main file, so those follow. An existing file keeps its mode.
// When the file cannot be made here, SQLite's own open reports why.
void createPrivateFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    // Exactly 0600, whatever the umask took away.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}
} // namespace

Error::Error(int code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

bool Error::isCorrupt() const
{
    const int primary = m_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Error::isBusy() const
{
    const int primary = m_code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::unique_ptr<Connection> Connection::open(const QString& path, bool create)
{
    sqlite3* db = nullptr;
    const QByteArray nativePath = path.toUtf8();
    if (create)
        createPrivateFile(nativePath);
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(nativePath.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(rc, msg);
    }
    std::unique_ptr<Connection> conn(new Connection(db, path));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    conn->exec("PRAGMA journal_mode = WAL");
    conn->exec("PRAGMA foreign_keys = ON");
    return conn;
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

void Connection::exec(const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw Error(rc, msg);
    }
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

Transaction::Transaction(Connection& db) : m_db(db)
{
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.exec("ROLLBACK");
        } catch (...) {
            // The connection already rolled back (e.g. after a disk error).
        }
    }
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    m_done = true;
}

} // namespace veyl::sql
