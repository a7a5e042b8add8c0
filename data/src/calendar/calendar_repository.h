#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "calendar/calendar_event.h"

#include <QSet>

namespace veyl {

// The stored form of a private calendar event ("users/<user>/calendar_events").
// A document without a "start" timestamp cannot be read; a tombstone
// ("deleted" true) reads as CalendarEvent::tombstone.
class CalendarEventCodec final : public VeylCodec<calendar::CalendarEvent> {
public:
    calendar::CalendarEvent read(const VeylDocument& document) const override;
    // The content of a save that is not new.
    VeylMap write(const calendar::CalendarEvent& event) const override { return writeContent(event, false); }
    std::optional<QString> idOf(const calendar::CalendarEvent& event) const override;

    // The map of a save: content, deletion fields removed, "updatedAt" the
    // server time; "createdAt" and the device links only when new. Never
    // "reminderSentAt".
    static VeylMap writeContent(const calendar::CalendarEvent& event, bool isNew);
    // The map of a deletion: the twelve content fields removed, "deleted",
    // "deletedAt" and "updatedAt".
    static VeylMap writeTombstone();
};

const CalendarEventCodec& calendarEventCodec();

// The signed-in user's private events. Only the user himself reads and
// writes them: a session narrowed to another employee is refused.
class CalendarRepository final : public VeylRepository<calendar::CalendarEvent> {
public:
    CalendarRepository(VeylStore* store, const VeylSessionSource* sessionSource, UnreadableDocument onUnreadable = {});

    // 20 characters of A-Z, a-z, 0-9 from the secure random source.
    static QString newId();

    // ArgumentError "Kennung vom Geraet noetig" (name "id") for an id off the
    // pattern, before anything is written.
    [[nodiscard]] QCoro::Task<QString> save(calendar::CalendarEvent event) override;
    // True when a tombstone was written (the event has device links), false
    // when the document was removed.
    [[nodiscard]] QCoro::Task<bool> deleteEvent(calendar::CalendarEvent event);
    [[nodiscard]] QCoro::Task<void> setDeviceLink(QString eventId, QString deviceKey, QString link);
    // Removes the document when it is a tombstone without another device's link.
    [[nodiscard]] QCoro::Task<void> removeDeviceLink(calendar::CalendarEvent event, QString deviceKey);
    [[nodiscard]] QCoro::Task<std::optional<calendar::CalendarEvent>> byId(QString id);
    [[nodiscard]] QCoro::Task<bool> remove(QString id) override;

    VeylQuery query(QList<VeylFilter> filters, QList<VeylOrder> order = {},
                    std::optional<int> limit = {}) const override;

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    // The session, refused when it acts for another employee.
    VeylSession ownSession() const;

    UnreadableDocument m_onUnreadable;
    QSet<QString> m_created;
};

} // namespace veyl
