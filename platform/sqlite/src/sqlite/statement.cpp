#include "statement.h"

#include "sqlite.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace veyl::sql {

Statement::Statement(Connection& db, const char* sql, Prepare prepare) : m_db(db)
{
    const unsigned flags = prepare == Prepare::Persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    const int rc = sqlite3_prepare_v3(db.handle(), sql, -1, flags, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::fail(int rc) const
{
    throw Error(rc, QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
}

Statement& Statement::check(int rc)
{
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    return check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

Statement& Statement::bind(int index, const QByteArray& value)
{
    return check(sqlite3_bind_blob(m_stmt, index, value.isEmpty() ? "" : value.constData(), int(value.size()),
                                   SQLITE_TRANSIENT));
}

Statement& Statement::bind(int index, qint64 value)
{
    return check(sqlite3_bind_int64(m_stmt, index, value));
}

Statement& Statement::bind(int index, double value)
{
    return check(sqlite3_bind_double(m_stmt, index, value));
}

Statement& Statement::bindNull(int index)
{
    return check(sqlite3_bind_null(m_stmt, index));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const Error error(rc, QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
    sqlite3_reset(m_stmt);
    throw error;
}

void Statement::run()
{
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    return textView(column).toString();
}

QByteArray Statement::blob(int column) const
{
    return blobView(column).toByteArray();
}

QUtf8StringView Statement::textView(int column) const
{
    // The pointer first: asking for it may convert the value, which changes its size.
    const auto* p = sqlite3_column_text(m_stmt, column);
    return QUtf8StringView(p, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView Statement::blobView(int column) const
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt, column));
}

// ---------------------------------------------------------------- cache

struct StatementCache::Entries {
    struct Entry {
        std::string sql;
        std::unique_ptr<Statement> statement;
    };
    // Keyed by a view of the entry's own copy of the text.
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> byText;
};

StatementCache::StatementCache(Connection& db) : m_db(db), m_entries(std::make_unique<Entries>()) {}

StatementCache::~StatementCache() = default;

Statement& StatementCache::operator()(const char* sql)
{
    auto& byText = m_entries->byText;
    const auto it = byText.find(std::string_view(sql));
    if (it != byText.end()) {
        Statement& statement = *it->second->statement;
        statement.reset();
        return statement;
    }
    auto entry = std::make_unique<Entries::Entry>();
    entry->sql = sql;
    entry->statement = std::make_unique<Statement>(m_db, sql, Statement::Prepare::Persistent);
    Statement& statement = *entry->statement;
    const std::string_view key(entry->sql);
    byText.emplace(key, std::move(entry));
    return statement;
}

} // namespace veyl::sql
