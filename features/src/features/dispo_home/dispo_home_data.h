#pragma once

#include "async/veyl_stream.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <future>
#include <memory>
#include <optional>

namespace veyl::dispo_home {

// A live entry of the dispatcher's start page, whatever its value's type:
// releasing it ends its subscription.
class DispoLiveEntry {
public:
    virtual ~DispoLiveEntry() = default;
    virtual void release() = 0;
};

// A live value of the start page kept current by a subscription.
template <typename T>
class DispoLive final : public DispoLiveEntry {
public:
    explicit DispoLive(VeylSubscription subscription) : m_subscription(std::move(subscription)) {}
    void release() override { m_subscription.cancel(); }
    std::optional<T> value;

private:
    VeylSubscription m_subscription;
};

// The data of the dispatcher's start page, one holder for the process: the
// values its cards loaded (by key, as futures, so cards asking at the same
// time share one load) and the live entries that keep values current. The
// sign-out clean-up empties both; the generation then grows, so a card
// whose load began before tells that its answer belongs to the previous
// account.
class DispoHomeData : public QObject {
    Q_OBJECT
public:
    // A loaded value: any value, or none (a null QVariant).
    using Cached = std::shared_future<QVariant>;

    static DispoHomeData& instance();

    const QMap<QString, Cached>& cache() const { return m_cache; }
    const QMap<QString, std::shared_ptr<DispoLiveEntry>>& live() const { return m_live; }
    quint64 generation() const { return m_generation; }

    void putCached(const QString& key, Cached value);
    // Replaces (and releases) an entry under the same key.
    void putLive(const QString& key, std::shared_ptr<DispoLiveEntry> entry);
    // Empties the cache, releases and drops every live entry, advances the
    // generation and notifies, also when nothing was held.
    void clear();

Q_SIGNALS:
    void changed();

private:
    void dropLive();

    QMap<QString, Cached> m_cache;
    QMap<QString, std::shared_ptr<DispoLiveEntry>> m_live;
    quint64 m_generation = 0;
};

// Registers the sign-out clean-up "dispoStartseite", which empties the
// instance; registering again replaces the entry.
void registerDispoHomeSignOut();

} // namespace veyl::dispo_home
