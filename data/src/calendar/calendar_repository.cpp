#include "calendar_repository.h"

#include "collection/veyl_collections.h"
#include "repository/veyl_random_id.h"

#include "errors/errors.h"

namespace veyl {

using calendar::CalendarEvent;
using calendar::CalendarEventFields;

namespace {

const QString kTitle = QStringLiteral("title");
const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");
const QString kAllDay = QStringLiteral("allDay");
const QString kTimeZone = QStringLiteral("timeZone");
const QString kLocation = QStringLiteral("location");
const QString kNotes = QStringLiteral("notes");
const QString kReminderMinutes = QStringLiteral("reminderMinutesBefore");
const QString kRecurrence = QStringLiteral("recurrence");
const QString kRecurrenceUntil = QStringLiteral("recurrenceUntil");
const QString kReminderAt = QStringLiteral("reminderAt");
const QString kReminderSentAt = QStringLiteral("reminderSentAt");
const QString kDeviceLinks = QStringLiteral("deviceLinks");
const QString kDeleted = QStringLiteral("deleted");
const QString kDeletedAt = QStringLiteral("deletedAt");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kUpdatedAt = QStringLiteral("updatedAt");
const QString kIdRefused = QStringLiteral("Kennung vom Geraet noetig");
const QString kIdName = QStringLiteral("id");

std::optional<DateTime> timestampOf(const VeylMap& data, const QString& key)
{
    const VeylValue& value = data.value(key);
    return value.isTimestamp() ? value.toTimestamp() : std::nullopt;
}

VeylValue textOrDelete(const std::optional<QString>& text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return VeylDelete{};
    return trimmed;
}

// {"deviceLinks": {device key: value}}, built outside the coroutines.
VeylMap linkChange(const QString& deviceKey, VeylValue value)
{
    VeylMap links;
    links.insert(deviceKey, std::move(value));
    VeylMap map;
    map.insert(kDeviceLinks, std::move(links));
    return map;
}

VeylValue instantOrDelete(const std::optional<DateTime>& instant)
{
    if (!instant)
        return VeylDelete{};
    return *instant;
}

} // namespace

CalendarEvent CalendarEventCodec::read(const VeylDocument& document) const
{
    const VeylMap& data = document.data();
    QMap<QString, QString> links;
    const VeylValue& stored = data.value(kDeviceLinks);
    if (stored.isMap())
        for (const QString& key : stored.toMap().keys())
            if (stored.toMap().value(key).isText())
                links.insert(key, stored.toMap().value(key).toText());
    if (data.value(kDeleted).isTrue())
        return CalendarEvent::tombstone(document.id(), links, timestampOf(data, kCreatedAt),
                                        timestampOf(data, kUpdatedAt), timestampOf(data, kDeletedAt));
    const std::optional<DateTime> start = timestampOf(data, kStart);
    if (!start)
        throw VeylFieldError(document.path(), document.id(), kStart, QStringLiteral("fehlt"), data.value(kStart));
    DateTime end = timestampOf(data, kEnd).value_or(*start);
    if (end.isBefore(*start))
        end = *start;
    CalendarEventFields fields;
    fields.id = document.id();
    fields.title = data.value(kTitle).isText() ? data.value(kTitle).toText() : QString();
    fields.start = *start;
    fields.end = end;
    fields.allDay = data.value(kAllDay).isTrue();
    fields.timeZone = data.value(kTimeZone).isText() ? data.value(kTimeZone).toText() : QStringLiteral("Europe/Berlin");
    if (data.value(kLocation).isText())
        fields.location = data.value(kLocation).toText();
    if (data.value(kNotes).isText())
        fields.notes = data.value(kNotes).toText();
    const VeylValue& minutes = data.value(kReminderMinutes);
    fields.reminder = calendar::calendarReminderFromMinutes(minutes.isInt() ? std::optional<int>(int(minutes.toInt()))
                                                                            : std::nullopt);
    const VeylValue& recurrence = data.value(kRecurrence);
    fields.recurrence = calendar::parseCalendarRecurrence(recurrence.isText() ? std::optional<QString>(recurrence.toText())
                                                                              : std::nullopt);
    fields.recurrenceUntil = timestampOf(data, kRecurrenceUntil);
    fields.reminderAt = timestampOf(data, kReminderAt);
    fields.reminderSentAt = timestampOf(data, kReminderSentAt);
    fields.deviceLinks = links;
    fields.createdAt = timestampOf(data, kCreatedAt);
    fields.updatedAt = timestampOf(data, kUpdatedAt);
    return CalendarEvent(std::move(fields));
}

std::optional<QString> CalendarEventCodec::idOf(const CalendarEvent& event) const
{
    if (event.id().isEmpty())
        return std::nullopt;
    return event.id();
}

VeylMap CalendarEventCodec::writeContent(const CalendarEvent& event, bool isNew)
{
    VeylMap map;
    map.insert(kTitle, event.title().trimmed());
    map.insert(kStart, event.start());
    map.insert(kEnd, event.end());
    map.insert(kAllDay, event.allDay());
    map.insert(kTimeZone, event.timeZone());
    map.insert(kLocation, textOrDelete(event.location()));
    map.insert(kNotes, textOrDelete(event.notes()));
    const std::optional<int> minutes = calendar::minutesOf(event.reminder());
    map.insert(kReminderMinutes, minutes ? VeylValue(*minutes) : VeylValue(VeylDelete{}));
    const std::optional<QString> recurrence = calendar::code(event.recurrence());
    map.insert(kRecurrence, recurrence ? VeylValue(*recurrence) : VeylValue(VeylDelete{}));
    map.insert(kRecurrenceUntil, event.isRecurring() ? instantOrDelete(event.recurrenceUntil()) : VeylValue(VeylDelete{}));
    map.insert(kReminderAt, instantOrDelete(event.reminderAt()));
    map.insert(kDeleted, VeylDelete{});
    map.insert(kDeletedAt, VeylDelete{});
    if (isNew)
        map.insert(kCreatedAt, VeylServerTime{});
    map.insert(kUpdatedAt, VeylServerTime{});
    if (isNew && !event.deviceLinks().isEmpty()) {
        VeylMap links;
        for (auto it = event.deviceLinks().cbegin(); it != event.deviceLinks().cend(); ++it)
            links.insert(it.key(), it.value());
        map.insert(kDeviceLinks, links);
    }
    return map;
}

VeylMap CalendarEventCodec::writeTombstone()
{
    VeylMap map;
    for (const QString& key : {kTitle, kStart, kEnd, kAllDay, kTimeZone, kLocation, kNotes, kReminderMinutes,
                               kRecurrence, kRecurrenceUntil, kReminderAt, kReminderSentAt})
        map.insert(key, VeylDelete{});
    map.insert(kDeleted, true);
    map.insert(kDeletedAt, VeylServerTime{});
    map.insert(kUpdatedAt, VeylServerTime{});
    return map;
}

const CalendarEventCodec& calendarEventCodec()
{
    static const CalendarEventCodec codec;
    return codec;
}

CalendarRepository::CalendarRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                       UnreadableDocument onUnreadable)
    : VeylRepository(store, sessionSource, collections::calendarEvents, &calendarEventCodec()),
      m_onUnreadable(std::move(onUnreadable))
{
}

QString CalendarRepository::newId() { return veylRandomId(&veylSecureRandomByte, 20); }

VeylSession CalendarRepository::ownSession() const
{
    const VeylSession current = session();
    if (current.clerk())
        throw VeylReadDenied(collection().pathFor(current));
    return current;
}

VeylQuery CalendarRepository::query(QList<VeylFilter> filters, QList<VeylOrder> order, std::optional<int> limit) const
{
    return VeylQuery::of(collection(), ownSession(), std::move(filters), std::move(order), limit);
}

QCoro::Task<QString> CalendarRepository::save(CalendarEvent event)
{
    if (!calendar::CalendarLimits::isValidId(event.id()))
        throw ArgumentError(kIdRefused, kIdName, event.id());
    const VeylSession current = ownSession();
    const bool isNew = !event.createdAt() && !m_created.contains(event.id());
    if (isNew)
        m_created.insert(event.id());
    co_await store().write(collection(), event.id(), CalendarEventCodec::writeContent(event, isNew), current);
    co_return event.id();
}

QCoro::Task<bool> CalendarRepository::deleteEvent(CalendarEvent event)
{
    const VeylSession current = ownSession();
    if (event.deviceLinks().isEmpty()) {
        co_await store().remove(collection(), event.id(), current);
        co_return false;
    }
    co_await store().write(collection(), event.id(), CalendarEventCodec::writeTombstone(), current);
    co_return true;
}

QCoro::Task<void> CalendarRepository::setDeviceLink(QString eventId, QString deviceKey, QString link)
{
    const VeylSession current = ownSession();
    co_await store().write(collection(), eventId, linkChange(deviceKey, link), current);
}

QCoro::Task<void> CalendarRepository::removeDeviceLink(CalendarEvent event, QString deviceKey)
{
    const VeylSession current = ownSession();
    bool otherLink = false;
    for (const QString& key : event.deviceLinks().keys())
        otherLink = otherLink || key != deviceKey;
    if (event.deleted() && !otherLink) {
        co_await store().remove(collection(), event.id(), current);
        co_return;
    }
    co_await store().write(collection(), event.id(), linkChange(deviceKey, VeylDelete{}), current);
}

QCoro::Task<std::optional<CalendarEvent>> CalendarRepository::byId(QString id)
{
    const VeylSession current = ownSession();
    const std::optional<VeylDocument> document = co_await store().read(collection(), id, current);
    if (!document)
        co_return std::nullopt;
    co_return codec().read(*document);
}

QCoro::Task<bool> CalendarRepository::remove(QString id)
{
    const VeylSession current = ownSession();
    co_return co_await store().remove(collection(), std::move(id), current);
}

void CalendarRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

} // namespace veyl
