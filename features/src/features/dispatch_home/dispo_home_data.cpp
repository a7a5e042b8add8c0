#include "features/dispatch_home/dispo_home_data.h"

namespace veyl::dispatch_home {

DispoHomeData& DispoHomeData::instance()
{
    static DispoHomeData data;
    return data;
}

void DispoHomeData::store(const QString& key, VeylValue value)
{
    m_cached.insert(key, std::move(value));
    Q_EMIT changed();
}

void DispoHomeData::keep(VeylSubscription subscription)
{
    m_subscriptions.push_back(std::move(subscription));
}

void DispoHomeData::clear()
{
    m_subscriptions.clear();
    m_cached = VeylMap();
    ++m_generation;
    Q_EMIT changed();
}

} // namespace veyl::dispatch_home
