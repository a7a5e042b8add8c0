#include "calendar_sync.h"

#include "calendar/calendar_event.h"
#include "json/veyl_json.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace veyl::calendar_sync {

namespace {

QString cleanedPart(const std::optional<QString>& text)
{
    if (!text)
        return {};
    QString s = *text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.trimmed();
}

QString plainDate(const DateTime& t)
{
    const DateTime u = t.toUtc();
    return QString::number(u.year()) + u'-' + QString::number(u.month()) + u'-' + QString::number(u.day());
}

QString fingerprint(bool allDay, const DateTime& start, const DateTime& end, const std::optional<QString>& title,
                    const std::optional<QString>& location, const std::optional<QString>& notes)
{
    const QString time = allDay
        ? QStringLiteral("A|") + plainDate(start) + u'|' + plainDate(end)
        : QStringLiteral("T|") + QString::number(start.millisecondsSinceEpoch()) + u'|'
            + QString::number(end.millisecondsSinceEpoch());
    const QChar nul(u'\0');
    return time + nul + cleanedPart(title) + nul + cleanedPart(location) + nul + cleanedPart(notes);
}

QString optionalText(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("-"));
}

struct ActionText {
    QString operator()(const SyncCreateOnDevice& a) const
    {
        return QStringLiteral("SyncCreateOnDevice(") + a.event.id() + u')';
    }
    QString operator()(const SyncUpdateOnDevice& a) const
    {
        return QStringLiteral("SyncUpdateOnDevice(") + a.event.id() + QStringLiteral(", ") + a.entryId + u')';
    }
    QString operator()(const SyncReplaceOnDevice& a) const
    {
        return QStringLiteral("SyncReplaceOnDevice(") + a.event.id() + QStringLiteral(", ") + a.entryId + u')';
    }
    QString operator()(const SyncDeleteOnDevice& a) const
    {
        return QStringLiteral("SyncDeleteOnDevice(") + a.entryId + QStringLiteral(", ") + a.eventId + u')';
    }
    QString operator()(const SyncCreateInZqk& a) const
    {
        return QStringLiteral("SyncCreateInZqk(") + a.entry.id + u')';
    }
    QString operator()(const SyncUpdateInZqk& a) const
    {
        return QStringLiteral("SyncUpdateInZqk(") + a.event.id() + QStringLiteral(", ") + a.entry.id + u')';
    }
    QString operator()(const SyncDeleteInZqk& a) const
    {
        return QStringLiteral("SyncDeleteInZqk(") + a.event.id() + u')';
    }
    QString operator()(const SyncBaselineOnly& a) const
    {
        return QStringLiteral("SyncBaselineOnly(") + a.eventId + QStringLiteral(", ") + a.baseline.d + u')';
    }
    QString operator()(const SyncLink& a) const
    {
        return QStringLiteral("SyncLink(") + a.event.id() + QStringLiteral(", ") + a.entryId + u')';
    }
    QString operator()(const SyncUnlink& a) const
    {
        return QStringLiteral("SyncUnlink(") + a.event.id() + u')';
    }
    QString operator()(const DutyUpdateOnDevice& a) const
    {
        return QStringLiteral("DutyUpdateOnDevice(") + a.dutyKey + QStringLiteral(", ") + a.entryId + u')';
    }
    QString operator()(const DutyRelink& a) const
    {
        return QStringLiteral("DutyRelink(") + a.dutyKey + QStringLiteral(", ") + a.entryId + u')';
    }
};

// How the entry of a linked event stands on the device.
enum class EntryState { present, missing, notRead };

} // namespace

QString DeviceCalendarEntry::toString() const
{
    return QStringLiteral("DeviceCalendarEntry(") + id + QStringLiteral(", ") + title + u')';
}

QString markerFor(const QString& eventId)
{
    return QString::fromLatin1(kEventMarkerPrefix) + eventId;
}

std::optional<QString> eventIdOfMarker(const std::optional<QString>& marker)
{
    const QString prefix = QString::fromLatin1(kEventMarkerPrefix);
    if (!marker || !marker->startsWith(prefix))
        return std::nullopt;
    const QString id = marker->mid(prefix.size());
    if (!calendar::CalendarLimits::isValidId(id))
        return std::nullopt;
    return id;
}

std::optional<DeviceLink> linkOf(const CalendarEvent& event, const QString& deviceKey)
{
    const auto it = event.deviceLinks().constFind(deviceKey);
    if (it == event.deviceLinks().constEnd())
        return std::nullopt;
    const QString& value = *it;
    const qsizetype bar = value.indexOf(u'|');
    if (bar <= 0 || bar == value.size() - 1)
        return std::nullopt;
    return DeviceLink{value.left(bar), value.mid(bar + 1)};
}

QString fingerprintOfEvent(const CalendarEvent& event)
{
    return fingerprint(event.allDay(), event.start(), event.end(), event.title(), event.location(), event.notes());
}

QString fingerprintOfEntry(const DeviceCalendarEntry& entry)
{
    return fingerprint(entry.allDay, entry.start, entry.end, entry.title, entry.location, entry.notes);
}

VeylMap CalendarSyncBaseline::toJson() const
{
    VeylMap json{{QStringLiteral("d"), d}, {QStringLiteral("f"), f}};
    if (u)
        json.insert(QStringLiteral("u"), *u);
    return json;
}

std::optional<CalendarSyncBaseline> CalendarSyncBaseline::fromJson(const VeylValue& json)
{
    if (!json.isMap())
        return std::nullopt;
    const VeylMap& map = json.toMap();
    const VeylValue& d = map.value(u"d");
    const VeylValue& f = map.value(u"f");
    if (!d.isText() || !f.isText())
        return std::nullopt;
    CalendarSyncBaseline baseline{d.toText(), f.toText(), std::nullopt};
    // A whole number beyond 64 bits reads as a double and is dropped.
    if (const VeylValue& u = map.value(u"u"); u.isInt())
        baseline.u = u.toInt();
    return baseline;
}

QString CalendarSyncBaseline::toString() const
{
    return QStringLiteral("CalendarSyncBaseline(") + d + QStringLiteral(", ")
        + (u ? QString::number(*u) : QStringLiteral("-")) + u')';
}

VeylMap DutyDeviceLink::toJson() const
{
    return VeylMap{{QStringLiteral("d"), d}, {QStringLiteral("f"), f}};
}

std::optional<DutyDeviceLink> DutyDeviceLink::fromJson(const VeylValue& json)
{
    if (!json.isMap())
        return std::nullopt;
    const VeylMap& map = json.toMap();
    const VeylValue& d = map.value(u"d");
    const VeylValue& f = map.value(u"f");
    if (!d.isText() || !f.isText() || d.toText().isEmpty())
        return std::nullopt;
    return DutyDeviceLink{d.toText(), f.toText()};
}

QString DutyDeviceLink::toString() const
{
    return QStringLiteral("DutyDeviceLink(") + d + u')';
}

CalendarSyncState CalendarSyncState::copyWith(const CalendarSyncStateChanges& c) const
{
    CalendarSyncState s = *this;
    if (c.enabled)
        s.enabled = *c.enabled;
    if (c.calendarId)
        s.calendarId = *c.calendarId;
    if (c.calendarName)
        s.calendarName = *c.calendarName;
    if (c.lastSyncAt)
        s.lastSyncAt = *c.lastSyncAt;
    if (c.baselines)
        s.baselines = *c.baselines;
    if (c.dutiesEnabled)
        s.dutiesEnabled = *c.dutiesEnabled;
    if (c.dutyLinks)
        s.dutyLinks = *c.dutyLinks;
    return s;
}

QString CalendarSyncState::toJson() const
{
    VeylMap json;
    json.insert(QStringLiteral("enabled"), enabled);
    if (calendarId)
        json.insert(QStringLiteral("calendarId"), *calendarId);
    if (calendarName)
        json.insert(QStringLiteral("calendarName"), *calendarName);
    if (lastSyncAt)
        json.insert(QStringLiteral("lastSyncAt"), lastSyncAt->toIso8601String());
    VeylMap stored;
    for (const auto& [eventId, baseline] : baselines)
        stored.insert(eventId, baseline.toJson());
    json.insert(QStringLiteral("baselines"), std::move(stored));
    if (!dutiesEnabled)
        json.insert(QStringLiteral("duties"), false);
    if (!dutyLinks.empty()) {
        VeylMap links;
        for (const auto& [dutyKey, link] : dutyLinks)
            links.insert(dutyKey, link.toJson());
        json.insert(QStringLiteral("dutyLinks"), std::move(links));
    }
    return VeylJson::toText(json);
}

CalendarSyncState CalendarSyncState::fromJson(const std::optional<QString>& text)
{
    CalendarSyncState state;
    if (!text)
        return state;
    VeylMap json;
    try {
        json = VeylJson::parseObject(*text);
    } catch (const VeylJsonError&) {
        return state;
    }

    const auto member = [&](const char16_t* key) { return json.find(QStringView(key)); };
    if (const VeylValue* v = member(u"enabled"))
        state.enabled = v->isTrue();
    if (const VeylValue* v = member(u"calendarId"); v && v->isText())
        state.calendarId = v->toText();
    if (const VeylValue* v = member(u"calendarName"); v && v->isText())
        state.calendarName = v->toText();
    if (const VeylValue* v = member(u"lastSyncAt"); v && v->isText())
        state.lastSyncAt = DateTime::tryParse(v->toText());
    if (const VeylValue* v = member(u"baselines"); v && v->isMap()) {
        for (const auto& [eventId, value] : v->toMap()) {
            if (auto baseline = CalendarSyncBaseline::fromJson(value))
                state.baselines.emplace(eventId, *baseline);
        }
    }
    if (const VeylValue* v = member(u"duties"))
        state.dutiesEnabled = !(v->isBool() && !v->toBool());
    if (const VeylValue* v = member(u"dutyLinks"); v && v->isMap()) {
        for (const auto& [dutyKey, value] : v->toMap()) {
            if (auto link = DutyDeviceLink::fromJson(value))
                state.dutyLinks.emplace(dutyKey, *link);
        }
    }
    return state;
}

QString CalendarSyncState::toString() const
{
    return QStringLiteral("CalendarSyncState(") + (enabled ? QStringLiteral("aktiv") : QStringLiteral("aus"))
        + QStringLiteral(", ") + optionalText(calendarId) + QStringLiteral(", ")
        + QString::number(baselines.size()) + QStringLiteral(" Abgleiche)");
}

QString toString(const CalendarSyncAction& action)
{
    return std::visit(ActionText{}, action);
}

LinkedEntryLookup LinkedEntryLookup::found(DeviceCalendarEntry entry)
{
    LinkedEntryLookup lookup;
    lookup.entryId = entry.id;
    lookup.outcome = Outcome::found;
    lookup.entry = std::move(entry);
    return lookup;
}

LinkedEntryLookup LinkedEntryLookup::missing(QString entryId)
{
    LinkedEntryLookup lookup;
    lookup.entryId = std::move(entryId);
    lookup.outcome = Outcome::missing;
    return lookup;
}

LinkedEntryLookup LinkedEntryLookup::unreadable(QString entryId)
{
    LinkedEntryLookup lookup;
    lookup.entryId = std::move(entryId);
    lookup.outcome = Outcome::unreadable;
    return lookup;
}

CalendarSyncPlan CalendarSyncPlan::plan(const CalendarSyncInput& input)
{
    std::vector<CalendarSyncAction> actions;
    int skipped = 0;

    // 1. The device entries by id, first one wins; duty entries stay out.
    std::map<QString, const DeviceCalendarEntry*> entries;
    const QString dutyPrefix = QString::fromLatin1(kDutyMarkerPrefix);
    auto indexEntry = [&](const DeviceCalendarEntry& entry) {
        if (entry.marker && entry.marker->startsWith(dutyPrefix))
            return;
        entries.emplace(entry.id, &entry);
    };
    QSet<QString> reportedMissing;
    QSet<QString> reportedUnreadable;
    for (const LinkedEntryLookup& lookup : input.linkedEntries) {
        switch (lookup.outcome) {
        case LinkedEntryLookup::Outcome::found:
            if (lookup.entry)
                indexEntry(*lookup.entry);
            break;
        case LinkedEntryLookup::Outcome::missing:
            reportedMissing.insert(lookup.entryId);
            break;
        case LinkedEntryLookup::Outcome::unreadable:
            reportedUnreadable.insert(lookup.entryId);
            break;
        }
    }
    for (const DeviceCalendarEntry& entry : input.windowEntries)
        indexEntry(entry);

    // An entry counts as missing only on the device's definite answer; any
    // doubt about an entry means leaving both sides alone.
    auto stateOf = [&](const QString& entryId) {
        if (entries.count(entryId))
            return EntryState::present;
        if (reportedMissing.contains(entryId) && !reportedUnreadable.contains(entryId))
            return EntryState::missing;
        return EntryState::notRead;
    };

    // 2. The events by id.
    std::map<QString, const CalendarEvent*> events;
    for (const CalendarEvent& event : input.events)
        events.emplace(event.id(), &event);
    QSet<QString> linkedEntryIds;
    QSet<QString> handledEventIds;

    // 3. Events linked on this device.
    for (const CalendarEvent& event : input.events) {
        const auto link = linkOf(event, input.deviceKey);
        if (!link)
            continue;
        if (link->calendarId != input.calendarId) {
            if (event.deleted())
                actions.push_back(SyncUnlink{event});
            continue;
        }
        linkedEntryIds.insert(link->entryId);
        const EntryState state = stateOf(link->entryId);

        if (event.deleted()) {
            if (state == EntryState::present)
                actions.push_back(SyncDeleteOnDevice{link->entryId, event.id()});
            else if (state == EntryState::missing)
                actions.push_back(SyncUnlink{event});
            continue;
        }

        handledEventIds.insert(event.id());
        const auto baselineIt = input.baselines.find(event.id());
        const CalendarSyncBaseline* baseline = baselineIt == input.baselines.end() ? nullptr : &baselineIt->second;
        const bool baselineForEntry = baseline && baseline->d == link->entryId;

        if (state == EntryState::notRead)
            continue;
        if (state == EntryState::missing) {
            if (baselineForEntry)
                actions.push_back(SyncDeleteInZqk{event});
            else
                actions.push_back(SyncCreateOnDevice{event});
            continue;
        }

        const DeviceCalendarEntry& entry = *entries.at(link->entryId);
        const QString fpE = fingerprintOfEvent(event);
        const QString fpD = fingerprintOfEntry(entry);
        const std::optional<qint64> u
            = event.updatedAt() ? std::optional<qint64>(event.updatedAt()->millisecondsSinceEpoch()) : std::nullopt;
        const bool replace = event.isRecurring() || entry.isRecurring;
        auto writeAction = [&]() -> CalendarSyncAction {
            if (replace)
                return SyncReplaceOnDevice{event, link->entryId};
            return SyncUpdateOnDevice{event, link->entryId};
        };

        if (fpE == fpD) {
            if (!(baselineForEntry && baseline->f == fpD && baseline->u == u))
                actions.push_back(SyncBaselineOnly{event.id(), CalendarSyncBaseline{link->entryId, fpD, u}});
            continue;
        }
        if (!baselineForEntry) {
            actions.push_back(writeAction());
            continue;
        }
        const bool deviceChanged = baseline->f != fpD;
        const bool appChanged = !baseline->u || baseline->u != u;
        if (appChanged) {
            // Also when both changed: the application wins.
            actions.push_back(writeAction());
        } else if (deviceChanged) {
            // A series is never taken over from the device.
            if (replace)
                actions.push_back(writeAction());
            else
                actions.push_back(SyncUpdateInZqk{event, entry});
        }
    }

    // 4. Device entries no event links to, in ascending order of entry id.
    for (const auto& [entryId, entryPtr] : entries) {
        if (linkedEntryIds.contains(entryId))
            continue;
        const DeviceCalendarEntry& entry = *entryPtr;
        if (const auto markedId = eventIdOfMarker(entry.marker)) {
            const auto it = events.find(*markedId);
            if (it != events.end()) {
                const CalendarEvent& event = *it->second;
                if (event.deleted()) {
                    actions.push_back(SyncDeleteOnDevice{entryId, event.id()});
                } else if (!handledEventIds.contains(event.id())) {
                    actions.push_back(SyncLink{event, entryId});
                    handledEventIds.insert(event.id());
                }
            }
            continue;
        }
        if (entry.isRecurring) {
            ++skipped;
            continue;
        }
        const QString fpD = fingerprintOfEntry(entry);
        const CalendarEvent* match = nullptr;
        for (const CalendarEvent& event : input.events) {
            if (!event.deleted() && !handledEventIds.contains(event.id()) && fingerprintOfEvent(event) == fpD) {
                match = &event;
                break;
            }
        }
        if (match) {
            actions.push_back(SyncLink{*match, entryId});
            handledEventIds.insert(match->id());
        } else {
            actions.push_back(SyncCreateInZqk{entry});
        }
    }

    // 5. Live events the device has not seen yet: series always, single
    // events when they touch the window.
    for (const CalendarEvent& event : input.events) {
        if (event.deleted() || handledEventIds.contains(event.id()))
            continue;
        if (event.isRecurring()
            || (event.end().isAfter(input.windowStart) && event.start().isBefore(input.windowEnd)))
            actions.push_back(SyncCreateOnDevice{event});
    }

    return CalendarSyncPlan(std::move(actions), skipped);
}

QString CalendarSyncPlan::toString() const
{
    QStringList parts;
    for (const CalendarSyncAction& action : m_actions)
        parts << calendar_sync::toString(action);
    return QStringLiteral("CalendarSyncPlan([") + parts.join(QStringLiteral(", ")) + QStringLiteral("], ")
        + QString::number(m_skippedRecurring) + u')';
}

QString CalendarSyncResult::toString() const
{
    return QStringLiteral("CalendarSyncResult(%1, %2, %3, %4, %5)")
        .arg(writtenToDevice)
        .arg(takenIntoApp)
        .arg(deletedOnDevice)
        .arg(skippedRecurring)
        .arg(dutiesUpdated);
}

QString name(CalendarSyncBlocker blocker)
{
    switch (blocker) {
    case CalendarSyncBlocker::unsupported:
        return QStringLiteral("unsupported");
    case CalendarSyncBlocker::permissionDenied:
        return QStringLiteral("permissionDenied");
    case CalendarSyncBlocker::noCalendars:
        return QStringLiteral("noCalendars");
    case CalendarSyncBlocker::eventsUnavailable:
        return QStringLiteral("eventsUnavailable");
    }
    return {};
}

QString name(CalendarWriteAction action)
{
    return action == CalendarWriteAction::save ? QStringLiteral("save") : QStringLiteral("delete");
}

} // namespace veyl::calendar_sync
