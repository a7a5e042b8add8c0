#pragma once

#include "calendar/calendar_event.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace veyl::calendar_sync {

using calendar::CalendarEvent;

// An entry as the device calendar reports it.
struct DeviceCalendarEntry {
    QString id;
    QString title;
    DateTime start;
    DateTime end;
    bool allDay = false;
    std::optional<QString> location;
    std::optional<QString> notes;
    // The entry is a series on the device.
    bool isRecurring = false;
    // Where the application keeps its marker in the entry.
    std::optional<QString> marker;

    QString toString() const;
};

// Entries written for an event carry this prefix and the event id.
inline constexpr const char* kEventMarkerPrefix = "zqkveyl:kalender/";
// Entries of the duty layer; synchronised one way elsewhere and ignored here.
inline constexpr const char* kDutyMarkerPrefix = "zqkveyl:dienst/";

QString markerFor(const QString& eventId);
// The event id a marker names: the part after the event prefix when it is a
// valid event id; none otherwise.
std::optional<QString> eventIdOfMarker(const std::optional<QString>& marker);

// Where an event lives on this device.
struct DeviceLink {
    QString calendarId;
    QString entryId;

    bool operator==(const DeviceLink&) const = default;
};

// The event's link for the device key ("calendar|entry"); none when there is
// none or either part is empty.
std::optional<DeviceLink> linkOf(const CalendarEvent& event, const QString& deviceKey);

// What both sides are compared by: times, title, location and notes, with
// line ends unified and the texts trimmed.
QString fingerprintOfEvent(const CalendarEvent& event);
QString fingerprintOfEntry(const DeviceCalendarEntry& entry);

// What both sides agreed on after the last run, per event id.
struct CalendarSyncBaseline {
    // The device entry id.
    QString d;
    // The fingerprint of that entry.
    QString f;
    // The event's `updatedAt` in whole milliseconds since the epoch.
    std::optional<qint64> u;

    VeylMap toJson() const;
    // None unless a map whose "d" and "f" are texts; "u" only when a whole number.
    static std::optional<CalendarSyncBaseline> fromJson(const VeylValue& json);

    bool operator==(const CalendarSyncBaseline&) const = default;
    QString toString() const;
};

// Per duty key: the device entry the duty sync wrote, and its fingerprint.
struct DutyDeviceLink {
    // Never empty.
    QString d;
    QString f;

    VeylMap toJson() const;
    static std::optional<DutyDeviceLink> fromJson(const VeylValue& json);

    bool operator==(const DutyDeviceLink&) const = default;
    QString toString() const;
};

struct CalendarSyncStateChanges;

// Kept on the device between runs, as a JSON text.
struct CalendarSyncState {
    bool enabled = false;
    std::optional<QString> calendarId;
    std::optional<QString> calendarName;
    std::optional<DateTime> lastSyncAt;
    std::map<QString, CalendarSyncBaseline> baselines;
    bool dutiesEnabled = true;
    std::map<QString, DutyDeviceLink> dutyLinks;

    CalendarSyncState copyWith(const CalendarSyncStateChanges& changes) const;

    QString toJson() const;
    // The default state for an absent text, broken JSON or a non-object;
    // otherwise every readable member, skipping unreadable ones one by one.
    static CalendarSyncState fromJson(const std::optional<QString>& text);

    bool operator==(const CalendarSyncState&) const = default;
    QString toString() const;
};

// Absent members keep the old value; for the three optional fields the inner
// value is the new one, so an empty inner value clears the field.
struct CalendarSyncStateChanges {
    std::optional<bool> enabled;
    std::optional<std::optional<QString>> calendarId;
    std::optional<std::optional<QString>> calendarName;
    std::optional<std::optional<DateTime>> lastSyncAt;
    std::optional<std::map<QString, CalendarSyncBaseline>> baselines;
    std::optional<bool> dutiesEnabled;
    std::optional<std::map<QString, DutyDeviceLink>> dutyLinks;
};

// Write the event as a new device entry.
struct SyncCreateOnDevice {
    CalendarEvent event;
};
// Overwrite the device entry with the event.
struct SyncUpdateOnDevice {
    CalendarEvent event;
    QString entryId;
};
// Delete the device entry and write the event anew (a series on either side).
struct SyncReplaceOnDevice {
    CalendarEvent event;
    QString entryId;
};
struct SyncDeleteOnDevice {
    QString entryId;
    QString eventId;
};
// Create an application event from the entry.
struct SyncCreateInZqk {
    DeviceCalendarEntry entry;
};
// Take the entry's content into the event.
struct SyncUpdateInZqk {
    CalendarEvent event;
    DeviceCalendarEntry entry;
};
// Delete the event in the application (it was deleted on the device).
struct SyncDeleteInZqk {
    CalendarEvent event;
};
// Nothing to write; store the new baseline.
struct SyncBaselineOnly {
    QString eventId;
    CalendarSyncBaseline baseline;
};
// Record the device link on the event.
struct SyncLink {
    CalendarEvent event;
    QString entryId;
};
// Remove this device's link from the event.
struct SyncUnlink {
    CalendarEvent event;
};
// Of the duty sync: overwrite the duty's device entry.
struct DutyUpdateOnDevice {
    QString dutyKey;
    CalendarEvent event;
    QString entryId;
};
// Of the duty sync: remember the duty's entry and fingerprint.
struct DutyRelink {
    QString dutyKey;
    QString entryId;
    QString fingerprint;
};

using CalendarSyncAction
    = std::variant<SyncCreateOnDevice, SyncUpdateOnDevice, SyncReplaceOnDevice, SyncDeleteOnDevice, SyncCreateInZqk,
                   SyncUpdateInZqk, SyncDeleteInZqk, SyncBaselineOnly, SyncLink, SyncUnlink, DutyUpdateOnDevice,
                   DutyRelink>;

// Log text of an action: its type and the ids it concerns.
QString toString(const CalendarSyncAction& action);

// What the device answered when asked for the entry that a link names. Only
// `missing`, the device's definite "no such entry", may lead to deleting the
// user's event; an entry that could not be read (an error, a lost permission,
// a changed calendar) is `unreadable` and leads to no action at all.
struct LinkedEntryLookup {
    enum class Outcome { found, missing, unreadable };

    static LinkedEntryLookup found(DeviceCalendarEntry entry);
    static LinkedEntryLookup missing(QString entryId);
    static LinkedEntryLookup unreadable(QString entryId);

    QString entryId;
    Outcome outcome = Outcome::unreadable;
    // Set for `found` only.
    std::optional<DeviceCalendarEntry> entry;
};

// Everything one run decides on.
struct CalendarSyncInput {
    std::map<QString, CalendarSyncBaseline> baselines;
    // The chosen device calendar.
    QString calendarId;
    // One lookup per event linked to the chosen calendar on this device.
    std::vector<LinkedEntryLookup> linkedEntries;
    // The entries of the chosen calendar in the window (30 days back to 365
    // ahead).
    std::vector<DeviceCalendarEntry> windowEntries;
    // All application events, tombstones included.
    std::vector<CalendarEvent> events;
    // This device's key in the events' device links.
    QString deviceKey;
    DateTime windowEnd;
    DateTime windowStart;
};

// The decision of one two-way run: what to write where, in order.
class CalendarSyncPlan {
public:
    static CalendarSyncPlan plan(const CalendarSyncInput& input);

    const std::vector<CalendarSyncAction>& actions() const { return m_actions; }
    // Recurring device entries without marker, left alone.
    int skippedRecurring() const { return m_skippedRecurring; }

    QString toString() const;

private:
    CalendarSyncPlan(std::vector<CalendarSyncAction> actions, int skipped)
        : m_actions(std::move(actions)), m_skippedRecurring(skipped)
    {
    }

    std::vector<CalendarSyncAction> m_actions;
    int m_skippedRecurring = 0;
};

// The outcome of one run, shown to the user.
struct CalendarSyncResult {
    int writtenToDevice = 0;
    int takenIntoApp = 0;
    int deletedOnDevice = 0;
    int skippedRecurring = 0;
    int dutiesUpdated = 0;

    bool operator==(const CalendarSyncResult&) const = default;
    QString toString() const;
};

// Why synchronisation cannot run.
enum class CalendarSyncBlocker { unsupported, permissionDenied, noCalendars, eventsUnavailable };
// The kind of a pending application write the calendar controller tracks
// (`delete_` because the plain word is reserved).
enum class CalendarWriteAction { save, delete_ };

QString name(CalendarSyncBlocker blocker);
QString name(CalendarWriteAction action);

} // namespace veyl::calendar_sync
