#pragma once

#include "calendar/calendar_event.h"
#include "calendar_sync/calendar_sync.h"

#include "errors/errors.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// An operation this build cannot perform.
class UnsupportedOperation : public VeylError {
public:
    using VeylError::VeylError;
};

// A calendar of the device, as the choice list shows it.
struct DeviceCalendarInfo {
    QString id;
    QString name;
    // The second line (the account), if any.
    std::optional<QString> account;
    // Marked with its own icon in the choice list.
    bool highlighted = false;

    bool operator==(const DeviceCalendarInfo&) const = default;
};

// What the calendar's device synchronisation needs of a device calendar.
class DeviceCalendarPort {
public:
    virtual ~DeviceCalendarPort() = default;
    virtual bool isAvailable() const = 0;
    [[nodiscard]] virtual QCoro::Task<bool> requestPermission() = 0;
    virtual void openSettings() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<DeviceCalendarInfo>> listCalendars() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<calendar_sync::DeviceCalendarEntry>> listEvents(QString calendarId, DateTime from,
                                                                                            DateTime to) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<calendar_sync::DeviceCalendarEntry>> getEvent(QString entryId) = 0;
    // The new entry's id.
    [[nodiscard]] virtual QCoro::Task<QString> create(QString calendarId, calendar::CalendarEvent event) = 0;
    // The marker is how the application recognises its own copies.
    [[nodiscard]] virtual QCoro::Task<void> update(QString entryId, calendar::CalendarEvent event, QString marker) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(QString entryId) = 0;
};

// The port of this build, which has no device calendar: no permission,
// nothing listed; single reads and writes fail with UnsupportedOperation
// "Kein Gerätekalender".
class UnsupportedDeviceCalendar final : public DeviceCalendarPort {
public:
    bool isAvailable() const override { return false; }
    [[nodiscard]] QCoro::Task<bool> requestPermission() override;
    void openSettings() override {}
    [[nodiscard]] QCoro::Task<QList<DeviceCalendarInfo>> listCalendars() override;
    [[nodiscard]] QCoro::Task<QList<calendar_sync::DeviceCalendarEntry>> listEvents(QString calendarId, DateTime from,
                                                                                    DateTime to) override;
    [[nodiscard]] QCoro::Task<std::optional<calendar_sync::DeviceCalendarEntry>> getEvent(QString entryId) override;
    [[nodiscard]] QCoro::Task<QString> create(QString calendarId, calendar::CalendarEvent event) override;
    [[nodiscard]] QCoro::Task<void> update(QString entryId, calendar::CalendarEvent event, QString marker) override;
    [[nodiscard]] QCoro::Task<void> remove(QString entryId) override;
};

} // namespace veyl
