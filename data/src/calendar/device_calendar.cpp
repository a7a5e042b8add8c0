#include "device_calendar.h"

namespace veyl {

namespace {

const QString kNoDeviceCalendar = QStringLiteral("Kein Gerätekalender");

[[noreturn]] void unsupported() { throw UnsupportedOperation(kNoDeviceCalendar); }

} // namespace

QCoro::Task<bool> UnsupportedDeviceCalendar::requestPermission() { co_return false; }

QCoro::Task<QList<DeviceCalendarInfo>> UnsupportedDeviceCalendar::listCalendars() { co_return QList<DeviceCalendarInfo>(); }

QCoro::Task<QList<calendar_sync::DeviceCalendarEntry>> UnsupportedDeviceCalendar::listEvents(QString, DateTime, DateTime)
{
    co_return QList<calendar_sync::DeviceCalendarEntry>();
}

QCoro::Task<std::optional<calendar_sync::DeviceCalendarEntry>> UnsupportedDeviceCalendar::getEvent(QString)
{
    unsupported();
    co_return std::nullopt;
}

QCoro::Task<QString> UnsupportedDeviceCalendar::create(QString, calendar::CalendarEvent)
{
    unsupported();
    co_return QString();
}

QCoro::Task<void> UnsupportedDeviceCalendar::update(QString, calendar::CalendarEvent, QString)
{
    unsupported();
    co_return;
}

QCoro::Task<void> UnsupportedDeviceCalendar::remove(QString)
{
    unsupported();
    co_return;
}

} // namespace veyl
