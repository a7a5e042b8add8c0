#pragma once

#include "time/date_time.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace veyl {
class VeylMap;
class VeylSession;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::compat {

// One used query: the text as typed and when it was last used (local time).
struct SearchHistoryEntry {
    QString query;
    DateTime time;

    // {"q": query, "t": local ISO time with fractions, no zone}.
    VeylMap toJson() const;
    // "q" and "t" must be texts (ArgumentError otherwise); an unreadable
    // time becomes the given fallback.
    static SearchHistoryEntry fromJson(const VeylMap& map, const DateTime& fallbackTime);

    bool operator==(const SearchHistoryEntry&) const = default;
};

// The short lists of recently used queries of the older search fields and
// dialogs, one per history key, newest first, at most 15. One instance per
// process serves the signed-in user: the lists live in memory, on the device
// (preferences key: history key, "_", user id) and as a copy in the store
// ("search_history" under the user, document id = history key), so a user
// gets them back on another device. The device copy wins; an empty device
// list reads the cloud copy. Notifies (changed) after every add or remove,
// after a cloud load and after clearAllLocal.
//
// A key is loaded before its first change, so a change never discards stored
// entries (also for keys outside the start-up list); a load that ends after
// entries were added keeps them.
class SearchHistoryService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 15;
    static const QStringList& startupKeys();

    using Clock = std::function<DateTime()>;
    // Tests make their own; the program uses instance(). loadWait bounds how
    // long init and a change wait for running loads (5 seconds).
    explicit SearchHistoryService(Clock clock = {}, std::chrono::milliseconds loadWait = std::chrono::seconds(5),
                                  QObject* parent = nullptr);
    static SearchHistoryService& instance();

    // Binds the user and loads the start-up keys, waiting at most 5 seconds;
    // loads still running go on and fill the lists later. Never fails.
    QCoro::Task<void> init(std::optional<QString> userId);

    // The cached list (an unknown key gets an empty one and starts loading).
    const QList<SearchHistoryEntry>& getHistoryEntries(const QString& key);
    QStringList getHistory(const QString& key);

    // Nothing happens before init. Errors of the device's store reach the caller.
    QCoro::Task<void> addToHistory(QString key, QString query);
    QCoro::Task<void> removeFromHistory(QString key, QString query);
    // Removes the device lists of the start-up keys and every cached key and
    // empties the cache; the bound user and the cloud copies stay.
    QCoro::Task<void> clearAllLocal();

    std::optional<QString> boundUser() const { return m_user; }
    // The preferences key of a history key for the bound user.
    QString storageKey(const QString& key) const;
    // Completes when no load of the key runs any more.
    QCoro::Task<void> loaded(QString key);

Q_SIGNALS:
    void changed();
    void keyLoaded(const QString& key);

private:
    QCoro::Task<void> ensureLoaded(QString key);
    QCoro::Task<void> loadKeyHybrid(QString key, int generation);
    void parseAndCacheLocalList(const QString& key, const QStringList& stored);
    void saveToLocalPrefs(const QString& key);
    QCoro::Task<void> syncToFirebase(QString key);
    std::optional<VeylSession> session() const;
    void putLoaded(const QString& key, QList<SearchHistoryEntry> loaded);
    DateTime nowForRead();
    QList<SearchHistoryEntry>& listOf(const QString& key);

    Clock m_clock;
    std::chrono::milliseconds m_loadWait;
    // The device preferences registered now; none before init. Looked up at
    // every use, as the locator's services may be replaced (the one instance
    // outlives them).
    prefs::Preferences* preferences() const;
    bool m_prefsBound = false;
    std::optional<QString> m_user;
    QHash<QString, QList<SearchHistoryEntry>> m_cache;
    // Keys whose load has begun (for the bound user); loads still running.
    QSet<QString> m_started;
    QSet<QString> m_loading;
    // Raised when the user changes or the cache is cleared: older loads drop their result.
    int m_generation = 0;
    std::optional<DateTime> m_lastReadTime;
};

} // namespace veyl::compat
