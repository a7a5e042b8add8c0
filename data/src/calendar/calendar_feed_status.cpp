#include "calendar_feed_status.h"

#include "device_calendar.h"

#include "collection/veyl_collections.h"

namespace veyl {

CalendarFeedStatus CalendarFeedStatusCodec::read(const VeylDocument& document) const
{
    if (document.id() != kId)
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("id"), QStringLiteral("unbekannt"));
    const VeylMap& data = document.data();
    CalendarFeedStatus status;
    status.active = data.value(u"active").isTrue();
    status.includeNotes = data.value(u"includeNotes").isTrue();
    if (data.value(u"createdAt").isTimestamp())
        status.createdAt = data.value(u"createdAt").toTimestamp();
    return status;
}

VeylMap CalendarFeedStatusCodec::write(const CalendarFeedStatus&) const
{
    throw UnsupportedOperation(QStringLiteral("Den Stand des Abos schreibt nur der Server."));
}

namespace {

const CalendarFeedStatusCodec& statusCodec()
{
    static const CalendarFeedStatusCodec codec;
    return codec;
}

} // namespace

CalendarFeedStatusRepository::CalendarFeedStatusRepository(VeylStore* store, const VeylSessionSource* sessionSource)
    : VeylRepository(store, sessionSource, collections::calendarFeed, &statusCodec())
{
}

VeylStream<CalendarFeedStatus> CalendarFeedStatusRepository::watchStatus()
{
    return watch().map([](const QList<CalendarFeedStatus>& statuses) {
        return statuses.isEmpty() ? CalendarFeedStatus() : statuses.first();
    });
}

} // namespace veyl
