#include "preferences.h"

#include "errors/errors.h"
#include "json/veyl_json.h"
#include "sqlite/sqlite.h"

#include <QFile>

namespace veyl::prefs {

namespace {

template <typename T>
std::optional<T> as(const std::optional<PrefValue>& v)
{
    if (v)
        if (const T* p = std::get_if<T>(&*v))
            return *p;
    return std::nullopt;
}

// Stored kinds; the numbers are part of the file format.
enum Kind { KindText = 1, KindBool = 2, KindInt = 3, KindDouble = 4, KindTextList = 5 };

constexpr qint64 kApplicationId = 0x5659504c; // "VYPL"

quint32 bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

// Whether an existing file may be opened, judged from its header alone: SQLite
// switches a file it opens to WAL and leaves journal files beside it, and a
// file of another program must stay exactly as it is. Missing and empty files
// become ours; a SQLite file must carry our application id, or none while it
// has never had a table (a file whose set-up was cut short).
bool mayOpen(const QString& filePath)
{
    QFile file(filePath);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return true; // SQLite's open reports why it cannot be read
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const quint32 applicationId = bigEndian32(header.constData() + 68);
    const quint32 schemaCookie = bigEndian32(header.constData() + 40);
    return applicationId == kApplicationId || (applicationId == 0 && schemaCookie == 0);
}

} // namespace

std::optional<QString> MemoryPreferences::getText(const QString& key) const
{
    auto it = m_values.find(key);
    return as<QString>(it == m_values.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}
std::optional<bool> MemoryPreferences::getBool(const QString& key) const
{
    auto it = m_values.find(key);
    return as<bool>(it == m_values.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}
std::optional<qint64> MemoryPreferences::getInt(const QString& key) const
{
    auto it = m_values.find(key);
    return as<qint64>(it == m_values.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}
std::optional<double> MemoryPreferences::getDouble(const QString& key) const
{
    auto it = m_values.find(key);
    return as<double>(it == m_values.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}
std::optional<QStringList> MemoryPreferences::getTextList(const QString& key) const
{
    auto it = m_values.find(key);
    return as<QStringList>(it == m_values.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}
QStringList MemoryPreferences::keys() const
{
    QStringList out;
    for (const auto& [k, _] : m_values)
        out.append(k);
    return out;
}

struct SqlitePreferences::Private {
    std::unique_ptr<sql::Connection> db;
};

SqlitePreferences::SqlitePreferences(std::unique_ptr<Private> p) : d(std::move(p)) {}
SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const QString& filePath)
{
    auto p = std::make_unique<Private>();
    if (!mayOpen(filePath))
        throw StateError(QStringLiteral("Die Datei %1 enthält keine Geräteeinstellungen dieses Programms.").arg(filePath));
    try {
        p->db = sql::Connection::open(filePath);
        sql::Statement appId(*p->db, "PRAGMA application_id");
        appId.step();
        const qint64 id = appId.int64(0);
        sql::Statement tables(*p->db, "SELECT count(*) FROM sqlite_master");
        tables.step();
        const qint64 tableCount = tables.int64(0);
        if (id != kApplicationId && !(id == 0 && tableCount == 0))
            throw StateError(QStringLiteral("Die Datei %1 enthält keine Geräteeinstellungen dieses Programms.").arg(filePath));
        p->db->exec(QByteArray("PRAGMA application_id = " + QByteArray::number(kApplicationId)).constData());
        p->db->exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    } catch (const sql::Error& e) {
        throw StateError(QStringLiteral("Die Geräteeinstellungen in %1 lassen sich nicht lesen: %2").arg(filePath, e.message()));
    }
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(std::move(p)));
}

std::optional<PrefValue> SqlitePreferences::read(const QString& key) const
{
    sql::Statement st(*d->db, "SELECT kind, value FROM prefs WHERE key = ?");
    st.bind(1, key);
    if (!st.step())
        return std::nullopt;
    switch (st.int64(0)) {
    case KindText: return PrefValue(st.text(1));
    case KindBool: return PrefValue(st.int64(1) != 0);
    case KindInt: return PrefValue(st.int64(1));
    case KindDouble: return PrefValue(st.real(1));
    case KindTextList: {
        VeylValue json;
        try {
            json = VeylJson::parse(st.text(1));
        } catch (const VeylJsonError&) {
            return std::nullopt;
        }
        if (!json.isList())
            return std::nullopt;
        QStringList list;
        for (const VeylValue& item : json.toList())
            if (item.isText())
                list.append(item.toText());
        return PrefValue(list);
    }
    }
    return std::nullopt;
}

void SqlitePreferences::write(const QString& key, const PrefValue& value)
{
    sql::Statement st(*d->db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)");
    st.bind(1, key);
    std::visit(
        [&st](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                st.bind(2, KindText).bind(3, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                st.bind(2, KindBool).bind(3, qint64(v ? 1 : 0));
            } else if constexpr (std::is_same_v<T, qint64>) {
                st.bind(2, KindInt).bind(3, v);
            } else if constexpr (std::is_same_v<T, double>) {
                st.bind(2, KindDouble).bind(3, v);
            } else {
                VeylList texts(v.begin(), v.end());
                st.bind(2, KindTextList).bind(3, VeylJson::toText(VeylValue(std::move(texts))));
            }
        },
        value);
    st.run();
}

std::optional<QString> SqlitePreferences::getText(const QString& key) const { return as<QString>(read(key)); }
std::optional<bool> SqlitePreferences::getBool(const QString& key) const { return as<bool>(read(key)); }
std::optional<qint64> SqlitePreferences::getInt(const QString& key) const { return as<qint64>(read(key)); }
std::optional<double> SqlitePreferences::getDouble(const QString& key) const { return as<double>(read(key)); }
std::optional<QStringList> SqlitePreferences::getTextList(const QString& key) const { return as<QStringList>(read(key)); }
void SqlitePreferences::setText(const QString& key, const QString& value) { write(key, value); }
void SqlitePreferences::setBool(const QString& key, bool value) { write(key, value); }
void SqlitePreferences::setInt(const QString& key, qint64 value) { write(key, value); }
void SqlitePreferences::setDouble(const QString& key, double value) { write(key, value); }
void SqlitePreferences::setTextList(const QString& key, const QStringList& value) { write(key, value); }

bool SqlitePreferences::contains(const QString& key) const
{
    return read(key).has_value();
}

void SqlitePreferences::remove(const QString& key)
{
    sql::Statement st(*d->db, "DELETE FROM prefs WHERE key = ?");
    st.bind(1, key);
    st.run();
}

QStringList SqlitePreferences::keys() const
{
    sql::Statement st(*d->db, "SELECT key FROM prefs ORDER BY key");
    QStringList out;
    while (st.step())
        out.append(st.text(0));
    return out;
}

} // namespace veyl::prefs
