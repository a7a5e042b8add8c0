#include "calendar/calendar_feed.h"

#include "value/veyl_value.h"

namespace veyl {

QString calendarFeedFailureName(CalendarFeedFailure failure)
{
    switch (failure) {
    case CalendarFeedFailure::notDeployed:
        return QStringLiteral("notDeployed");
    case CalendarFeedFailure::notAllowed:
        return QStringLiteral("notAllowed");
    case CalendarFeedFailure::unavailable:
        break;
    }
    return QStringLiteral("unavailable");
}

CalendarFeedException::CalendarFeedException(CalendarFeedFailure failure)
    : VeylError(QStringLiteral("CalendarFeedException(") + calendarFeedFailureName(failure) + u')'), m_failure(failure)
{
}

std::optional<CalendarFeedLink> CalendarFeedLink::fromResponse(const VeylMap& answer)
{
    const VeylValue& url = answer.value(u"url");
    if (!url.isText() || !url.toText().startsWith(u"https://"))
        return std::nullopt;
    return CalendarFeedLink{url.toText()};
}

QCoro::Task<CalendarFeedLink> UnavailableCalendarFeedService::renew(bool)
{
    throw CalendarFeedException(CalendarFeedFailure::unavailable);
    co_return CalendarFeedLink();
}

QCoro::Task<void> UnavailableCalendarFeedService::revoke()
{
    throw CalendarFeedException(CalendarFeedFailure::unavailable);
    co_return;
}

} // namespace veyl
