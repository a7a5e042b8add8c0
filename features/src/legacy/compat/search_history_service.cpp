#include "search_history_service.h"

#include "compat_log.h"
#include "legacy_di.h"

#include "collection/veyl_collections.h"
#include "document/veyl_markers.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include <QCoroSignal>

#include <algorithm>
#include <chrono>

namespace veyl::compat {

namespace {

void sortNewestFirst(QList<SearchHistoryEntry>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const SearchHistoryEntry& a, const SearchHistoryEntry& b) { return a.time.isAfter(b.time); });
}

QString requireText(const VeylMap& map, QStringView key)
{
    const VeylValue& value = map.value(key);
    if (!value.isText())
        throw ArgumentError(QStringLiteral("Suchverlauf: Feld fehlt oder ist kein Text"), key.toString());
    return value.toText();
}

} // namespace

VeylMap SearchHistoryEntry::toJson() const
{
    return VeylMap{{QStringLiteral("q"), query}, {QStringLiteral("t"), time.toLocal().toIso8601String()}};
}

SearchHistoryEntry SearchHistoryEntry::fromJson(const VeylMap& map, const DateTime& fallbackTime)
{
    SearchHistoryEntry entry;
    entry.query = requireText(map, u"q");
    const std::optional<DateTime> parsed = DateTime::tryParse(requireText(map, u"t"));
    entry.time = parsed ? parsed->toLocal() : fallbackTime;
    return entry;
}

const QStringList& SearchHistoryService::startupKeys()
{
    static const QStringList keys{
        QStringLiteral("history_versandbahnhof"),      QStringLiteral("history_bestimmungsbahnhof"),
        QStringLiteral("history_rid_header"),          QStringLiteral("history_rid"),
        QStringLiteral("history_avv"),                 QStringLiteral("history_halter_search_v2"),
        QStringLiteral("history_evu_search_v2"),       QStringLiteral("wagon_search_history"),
        QStringLiteral("history_zugfuehrer_pro_v1"),   QStringLiteral("history_betriebsstellen_v1"),
        QStringLiteral("evu_search_history_pro"),      QStringLiteral("history_lexicon_v1"),
        QStringLiteral("history_lexicon_source_v1"),   QStringLiteral("history_workshops_v1"),
        QStringLiteral("history_regulations_v1"),      QStringLiteral("history_anue_customer_search"),
        QStringLiteral("history_weg_orte_v1"),         QStringLiteral("history_admin_activity"),
        QStringLiteral("history_admin_location"),      QStringLiteral("history_admin_hotels"),
    };
    return keys;
}

SearchHistoryService::SearchHistoryService(Clock clock, std::chrono::milliseconds loadWait, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock(&DateTime::now)), m_loadWait(loadWait)
{
}

prefs::Preferences* SearchHistoryService::preferences() const
{
    return m_prefsBound ? LegacyDi::find<prefs::Preferences>() : nullptr;
}

SearchHistoryService& SearchHistoryService::instance()
{
    static SearchHistoryService* service = new SearchHistoryService; // lives as long as the process
    return *service;
}

QString SearchHistoryService::storageKey(const QString& key) const
{
    return m_user ? key + QLatin1Char('_') + *m_user : key;
}

QList<SearchHistoryEntry>& SearchHistoryService::listOf(const QString& key)
{
    return m_cache[key];
}

DateTime SearchHistoryService::nowForRead()
{
    // Entries read one after the other keep their reading order, even when
    // the clock does not move between them.
    DateTime now = m_clock().toLocal();
    if (m_lastReadTime && !now.isAfter(*m_lastReadTime))
        now = m_lastReadTime->add(Duration(1));
    m_lastReadTime = now;
    return now;
}

std::optional<VeylSession> SearchHistoryService::session() const
{
    if (!m_user || !LegacyDi::find<VeylStore>())
        return std::nullopt;
    const VeylSessionSource* source = LegacyDi::find<VeylSessionSource>();
    if (!source)
        return std::nullopt;
    const std::optional<VeylSession> session = source->sessionOrNull();
    if (!session || session->user().value() != *m_user)
        return std::nullopt;
    return session;
}

QCoro::Task<void> SearchHistoryService::init(std::optional<QString> userId)
{
    m_prefsBound = true;
    if (userId == m_user && !m_cache.isEmpty())
        co_return;
    m_user = userId;
    m_cache.clear();
    m_started.clear();
    m_loading.clear();
    const int generation = ++m_generation;
    for (const QString& key : startupKeys()) {
        m_started.insert(key);
        m_loading.insert(key);
        detach(loadKeyHybrid(key, generation), this, QStringLiteral("Suchverlauf laden"));
    }
    QPointer<SearchHistoryService> self(this);
    const auto deadline = std::chrono::steady_clock::now() + m_loadWait;
    auto pendingStartup = [&self] {
        for (const QString& key : startupKeys()) {
            if (self->m_loading.contains(key))
                return true;
        }
        return false;
    };
    while (self && self->m_generation == generation && pendingStartup()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            qCDebug(veylCompatLog).noquote()
                << QStringLiteral("SearchHistoryService: Initialisierung teilweise fehlgeschlagen (Timeout/Fehler): Zeitlimit");
            co_return;
        }
        co_await qCoro(self.data(), &SearchHistoryService::keyLoaded, left);
    }
}

const QList<SearchHistoryEntry>& SearchHistoryService::getHistoryEntries(const QString& key)
{
    if (!m_cache.contains(key))
        m_cache.insert(key, {});
    // A key outside the start-up list is read on its first use.
    if (preferences() && !m_started.contains(key)) {
        m_started.insert(key);
        m_loading.insert(key);
        detach(loadKeyHybrid(key, m_generation), this, QStringLiteral("Suchverlauf laden"));
    }
    return m_cache[key];
}

QStringList SearchHistoryService::getHistory(const QString& key)
{
    QStringList out;
    for (const SearchHistoryEntry& entry : getHistoryEntries(key))
        out.append(entry.query);
    return out;
}

QCoro::Task<void> SearchHistoryService::loaded(QString key)
{
    QPointer<SearchHistoryService> self(this);
    while (self && self->m_loading.contains(key))
        co_await qCoro(self.data(), &SearchHistoryService::keyLoaded);
}

QCoro::Task<void> SearchHistoryService::ensureLoaded(QString key)
{
    QPointer<SearchHistoryService> self(this);
    if (!m_started.contains(key)) {
        m_started.insert(key);
        m_loading.insert(key);
        co_await loadKeyHybrid(key, m_generation);
        co_return;
    }
    // A load that outlasts the wait merges its result with the change later.
    const auto deadline = std::chrono::steady_clock::now() + m_loadWait;
    while (self && self->m_loading.contains(key)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            co_return;
        co_await qCoro(self.data(), &SearchHistoryService::keyLoaded, left);
    }
}

void SearchHistoryService::putLoaded(const QString& key, QList<SearchHistoryEntry> loaded)
{
    // Entries added while the key was loading stay in front of what was read.
    QList<SearchHistoryEntry> merged = m_cache.value(key);
    for (SearchHistoryEntry& entry : loaded) {
        const bool present = std::any_of(merged.cbegin(), merged.cend(), [&entry](const SearchHistoryEntry& e) {
            return e.query.toLower() == entry.query.toLower();
        });
        if (!present)
            merged.append(std::move(entry));
    }
    sortNewestFirst(merged);
    if (merged.size() > kMaxEntries)
        merged.resize(kMaxEntries);
    m_cache.insert(key, merged);
}

void SearchHistoryService::parseAndCacheLocalList(const QString& key, const QStringList& stored)
{
    QList<SearchHistoryEntry> entries;
    bool rewrite = false;
    for (const QString& text : stored) {
        std::optional<SearchHistoryEntry> entry;
        if (text.startsWith(QLatin1Char('{'))) {
            try {
                entry = SearchHistoryEntry::fromJson(VeylJson::parseObject(text), nowForRead());
            } catch (const VeylError&) {
            }
        }
        if (!entry) {
            // An older plain text, or an element that cannot be read: kept
            // whole, timed now, and written back in the current form.
            entry = SearchHistoryEntry{text, nowForRead()};
            rewrite = true;
        }
        entries.append(*entry);
    }
    const bool hadEntries = !m_cache.value(key).isEmpty();
    putLoaded(key, std::move(entries));
    if (rewrite || hadEntries) {
        try {
            saveToLocalPrefs(key);
        } catch (const std::exception& e) {
            qCDebug(veylCompatLog).noquote() << QStringLiteral("Suchverlauf nicht zurueckgeschrieben (%1): %2")
                                                    .arg(key, veylFailureText(e));
        }
    }
}

QCoro::Task<void> SearchHistoryService::loadKeyHybrid(QString key, int generation)
{
    QPointer<SearchHistoryService> self(this);
    struct Finish {
        QPointer<SearchHistoryService> self;
        QString key;
        int generation;
        ~Finish()
        {
            if (!self || self->m_generation != generation)
                return;
            if (!self->m_cache.contains(key))
                self->m_cache.insert(key, {});
            self->m_loading.remove(key);
            Q_EMIT self->keyLoaded(key);
        }
    } finish{self, key, generation};

    prefs::Preferences* device = preferences();
    const std::optional<QStringList> local = device ? device->getTextList(storageKey(key)) : std::nullopt;
    if (local && !local->isEmpty()) {
        parseAndCacheLocalList(key, *local);
        co_return;
    }
    if (!m_user)
        co_return;
    try {
        const std::optional<VeylSession> current = session();
        if (!current)
            co_return;
        const std::optional<VeylDocument> document =
            co_await LegacyDi::find<VeylStore>()->read(collections::searchHistory, key, *current);
        if (!self || self->m_generation != generation)
            co_return;
        if (!document || !document->data().value(u"items").isList())
            co_return;
        QList<SearchHistoryEntry> entries;
        for (const VeylValue& item : document->data().value(u"items").toList()) {
            if (item.isMap())
                entries.append(SearchHistoryEntry::fromJson(item.toMap(), nowForRead()));
        }
        putLoaded(key, std::move(entries));
        saveToLocalPrefs(key);
        qCDebug(veylCompatLog).noquote() << QStringLiteral("History für '%1' aus Firebase geladen.").arg(key);
        Q_EMIT changed();
    } catch (const std::exception& e) {
        qCDebug(veylCompatLog).noquote()
            << QStringLiteral("Fehler beim Laden der History aus Firebase (%1): %2").arg(key, veylFailureText(e));
    }
}

void SearchHistoryService::saveToLocalPrefs(const QString& key)
{
    if (!preferences())
        return;
    QStringList texts;
    for (const SearchHistoryEntry& entry : m_cache.value(key))
        texts.append(VeylJson::toText(entry.toJson()));
    preferences()->setTextList(storageKey(key), texts);
}

QCoro::Task<void> SearchHistoryService::syncToFirebase(QString key)
{
    if (!m_user)
        co_return;
    try {
        const std::optional<VeylSession> current = session();
        if (!current)
            co_return;
        VeylList items;
        for (const SearchHistoryEntry& entry : m_cache.value(key))
            items.emplace_back(entry.toJson());
        VeylMap data;
        data.insert(QStringLiteral("items"), std::move(items));
        data.insert(QStringLiteral("updatedAt"), VeylServerTime{});
        co_await LegacyDi::find<VeylStore>()->write(collections::searchHistory, key, std::move(data), *current);
    } catch (const std::exception& e) {
        qCDebug(veylCompatLog).noquote()
            << QStringLiteral("Fehler beim Sync zu Firebase (%1): %2").arg(key, veylFailureText(e));
    }
}

QCoro::Task<void> SearchHistoryService::addToHistory(QString key, QString query)
{
    if (!preferences())
        co_return;
    QPointer<SearchHistoryService> self(this);
    co_await ensureLoaded(key);
    if (!self)
        co_return;
    QList<SearchHistoryEntry>& list = listOf(key);
    const QString lower = query.toLower();
    list.removeIf([&lower](const SearchHistoryEntry& e) { return e.query.toLower() == lower; });
    list.prepend(SearchHistoryEntry{query, m_clock().toLocal()});
    if (list.size() > kMaxEntries)
        list.resize(kMaxEntries);
    saveToLocalPrefs(key);
    co_await syncToFirebase(key);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<void> SearchHistoryService::removeFromHistory(QString key, QString query)
{
    if (!preferences())
        co_return;
    QPointer<SearchHistoryService> self(this);
    co_await ensureLoaded(key);
    if (!self)
        co_return;
    const QString lower = query.toLower();
    listOf(key).removeIf([&lower](const SearchHistoryEntry& e) { return e.query.toLower() == lower; });
    saveToLocalPrefs(key);
    co_await syncToFirebase(key);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<void> SearchHistoryService::clearAllLocal()
{
    m_prefsBound = true;
    prefs::Preferences* device = preferences();
    QSet<QString> keys(startupKeys().cbegin(), startupKeys().cend());
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
        keys.insert(it.key());
    if (device) {
        for (const QString& key : std::as_const(keys))
            device->remove(storageKey(key));
    }
    m_cache.clear();
    m_started.clear();
    m_loading.clear();
    ++m_generation;
    Q_EMIT changed();
    co_return;
}

} // namespace veyl::compat
