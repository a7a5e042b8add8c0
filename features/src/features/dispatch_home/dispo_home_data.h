#pragma once

#include "async/veyl_stream.h"
#include "value/veyl_value.h"

#include <QObject>

#include <vector>

namespace veyl::dispatch_home {

// The dispatcher's start-page data, shared by the start page's cards: the
// cached figures and the live subscriptions that keep them current. Its
// generation counter tells a card whose load began before a clear() to drop
// its answer.
class DispoHomeData : public QObject {
    Q_OBJECT
public:
    static DispoHomeData& instance();

    const VeylMap& cached() const { return m_cached; }
    quint64 generation() const { return m_generation; }
    std::size_t subscriptionCount() const { return m_subscriptions.size(); }

    void store(const QString& key, VeylValue value);
    void keep(VeylSubscription subscription);
    // Empties the cache, drops the live subscriptions, advances the
    // generation and notifies.
    void clear();

Q_SIGNALS:
    void changed();

private:
    VeylMap m_cached;
    std::vector<VeylSubscription> m_subscriptions;
    quint64 m_generation = 0;
};

} // namespace veyl::dispatch_home
