#pragma once

#include "calendar_sync/calendar_sync.h"
#include "identity/identity.h"

#include <QCoroTask>

#include <map>
#include <optional>

namespace veyl {
class DeviceCalendarPort;
}

namespace veyl::calendar {

// The calendar's process-wide state across screens: the device
// synchronisation of the bound user with the duty copies it wrote to the
// device calendar. The sign-out removes those copies and forgets the user.
class CalendarCenter {
public:
    // The running device synchronisation of one user.
    struct DeviceSync {
        VeylSession session;
        DeviceCalendarPort* port = nullptr;
        // Per duty key, the device entry written for it.
        std::map<QString, calendar_sync::DutyDeviceLink> dutyLinks;
    };

    static CalendarCenter& instance();

    void bindDeviceSync(DeviceSync sync);
    const std::optional<DeviceSync>& deviceSync() const { return m_sync; }

    // Removes this user's duty copies from the device calendar (through the
    // running synchronisation when it belongs to this tenant and user) and
    // forgets their links; failures are printed, never raised.
    [[nodiscard]] static QCoro::Task<void> removeDutyCopiesOnSignOut(std::optional<VeylSession> session);
    // Ends the synchronisation and forgets the bound user.
    static void reset();

private:
    std::optional<DeviceSync> m_sync;
};

} // namespace veyl::calendar
