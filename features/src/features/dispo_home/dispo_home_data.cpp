#include "features/dispo_home/dispo_home_data.h"

#include "privacy/sign_out_cleanup.h"

namespace veyl::dispo_home {

DispoHomeData& DispoHomeData::instance()
{
    static DispoHomeData data;
    return data;
}

void DispoHomeData::putCached(const QString& key, Cached value)
{
    m_cache.insert(key, std::move(value));
    Q_EMIT changed();
}

void DispoHomeData::putLive(const QString& key, std::shared_ptr<DispoLiveEntry> entry)
{
    const std::shared_ptr<DispoLiveEntry> vorher = m_live.value(key);
    m_live.insert(key, std::move(entry));
    if (vorher)
        vorher->release();
    Q_EMIT changed();
}

void DispoHomeData::dropLive()
{
    // Released from a copy, so an entry whose release touches the holder
    // cannot disturb the walk.
    const QMap<QString, std::shared_ptr<DispoLiveEntry>> entries = m_live;
    for (const std::shared_ptr<DispoLiveEntry>& entry : entries) {
        if (entry)
            entry->release();
    }
    m_live.clear();
}

void DispoHomeData::clear()
{
    m_cache.clear();
    dropLive();
    ++m_generation;
    Q_EMIT changed();
}

void registerDispoHomeSignOut()
{
    VeylSignOutCleanup::registerCleanup(QStringLiteral("dispoStartseite"),
                                        [](std::optional<VeylSession>) -> QCoro::Task<void> {
                                            DispoHomeData::instance().clear();
                                            co_return;
                                        });
}

} // namespace veyl::dispo_home
