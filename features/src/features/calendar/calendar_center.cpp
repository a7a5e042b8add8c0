#include "features/calendar/calendar_center.h"

#include "calendar/device_calendar.h"
#include "legacy/compat/compat_log.h"

#include "errors/failure_text.h"

namespace veyl::calendar {

CalendarCenter& CalendarCenter::instance()
{
    static CalendarCenter center;
    return center;
}

void CalendarCenter::bindDeviceSync(DeviceSync sync)
{
    m_sync = std::move(sync);
}

QCoro::Task<void> CalendarCenter::removeDutyCopiesOnSignOut(std::optional<VeylSession> session)
{
    CalendarCenter& center = instance();
    if (!session || !center.m_sync)
        co_return;
    const VeylSession bound = center.m_sync->session;
    if (!(bound.tenant() == session->tenant()) || !(bound.user() == session->user()))
        co_return;
    DeviceCalendarPort* port = center.m_sync->port;
    const auto links = center.m_sync->dutyLinks;
    if (port && port->isAvailable()) {
        for (const auto& [key, link] : links) {
            try {
                co_await port->remove(link.d);
            } catch (const std::exception& e) {
                compat::compatLog(QStringLiteral("Abmelden: Dienstkopie ") + key + QStringLiteral(" nicht entfernt (")
                                  + veylFailureText(e) + QLatin1Char(')'));
            }
        }
    }
    // The sync may have been reset meanwhile.
    if (center.m_sync)
        center.m_sync->dutyLinks.clear();
}

void CalendarCenter::reset()
{
    instance().m_sync.reset();
}

} // namespace veyl::calendar
