#include "calendar_sync/calendar_sync.h"

#include "json/veyl_json.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::calendar;
using namespace veyl::calendar_sync;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

const QString kDevice = QStringLiteral("dev1");
const QString kCalendar = QStringLiteral("cal1");
const QString kEventId = QStringLiteral("event-0001");

// The state the plan sees at each run: now is 1 June 2024.
CalendarSyncInput inputWith(std::vector<CalendarEvent> events)
{
    CalendarSyncInput input;
    input.calendarId = kCalendar;
    input.deviceKey = kDevice;
    input.windowStart = DateTime::utc(2024, 5, 2);
    input.windowEnd = DateTime::utc(2025, 6, 1);
    input.events = std::move(events);
    return input;
}

CalendarEvent eventOf(const QString& id, const std::optional<QString>& entryLink = std::nullopt,
                      CalendarRecurrence recurrence = CalendarRecurrence::none, DateTime start = DateTime::utc(2024, 6, 3, 8))
{
    QMap<QString, QString> links;
    if (entryLink)
        links.insert(kDevice, *entryLink);
    return CalendarEvent({.id = id,
                          .title = QStringLiteral("Dienstbesprechung"),
                          .start = start,
                          .end = start + 1h,
                          .timeZone = QStringLiteral("Europe/Berlin"),
                          .location = QStringLiteral("Halle 3"),
                          .notes = QStringLiteral("Mit Unterlagen"),
                          .recurrence = recurrence,
                          .deviceLinks = links,
                          .updatedAt = DateTime::fromMillisecondsSinceEpoch(2000, true)});
}

DeviceCalendarEntry entryOf(const CalendarEvent& event, const QString& id, std::optional<QString> marker = std::nullopt)
{
    return DeviceCalendarEntry{id,
                               event.title(),
                               event.start(),
                               event.end(),
                               event.allDay(),
                               event.location(),
                               event.notes(),
                               false,
                               std::move(marker)};
}

std::vector<QString> texts(const CalendarSyncPlan& plan)
{
    std::vector<QString> result;
    for (const auto& action : plan.actions())
        result.push_back(toString(action));
    return result;
}

enum class Entry { missing, present, unreadable, notLookedUp, missingAndUnreadable };
enum class Baseline { none, otherEntry, thisEntry };
// Which fingerprint the baseline remembers.
enum class Remembered { entry, event, stale };
enum class RememberedU { same, older, absent };

struct DecisionCase {
    const char* name;
    Entry entry;
    bool deviceEdited; // the entry's title differs from the event's
    Baseline baseline;
    Remembered f;
    RememberedU u;
    bool eventSeries;
    bool entrySeries;
    const char* expected; // "" for no action
};

constexpr DecisionCase kDecisionCases[] = {
    {"missing_without_baseline_is_written_again", Entry::missing, false, Baseline::none, Remembered::entry,
     RememberedU::same, false, false, "SyncCreateOnDevice(event-0001)"},
    {"missing_with_baseline_deletes_the_event", Entry::missing, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::same, false, false, "SyncDeleteInZqk(event-0001)"},
    {"missing_with_baseline_of_other_entry_is_written_again", Entry::missing, false, Baseline::otherEntry,
     Remembered::entry, RememberedU::same, false, false, "SyncCreateOnDevice(event-0001)"},
    {"equal_without_baseline_records_it", Entry::present, false, Baseline::none, Remembered::entry,
     RememberedU::same, false, false, "SyncBaselineOnly(event-0001, e1)"},
    {"equal_with_baseline_of_other_entry", Entry::present, false, Baseline::otherEntry, Remembered::entry,
     RememberedU::same, false, false, "SyncBaselineOnly(event-0001, e1)"},
    {"equal_with_stale_fingerprint", Entry::present, false, Baseline::thisEntry, Remembered::stale,
     RememberedU::same, false, false, "SyncBaselineOnly(event-0001, e1)"},
    {"equal_with_older_update_time", Entry::present, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::older, false, false, "SyncBaselineOnly(event-0001, e1)"},
    {"equal_with_baseline_without_update_time", Entry::present, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::absent, false, false, "SyncBaselineOnly(event-0001, e1)"},
    {"equal_and_agreed_does_nothing", Entry::present, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::same, false, false, ""},
    {"differs_without_baseline_application_wins", Entry::present, true, Baseline::none, Remembered::entry,
     RememberedU::same, false, false, "SyncUpdateOnDevice(event-0001, e1)"},
    {"differs_with_baseline_of_other_entry", Entry::present, true, Baseline::otherEntry, Remembered::entry,
     RememberedU::same, false, false, "SyncUpdateOnDevice(event-0001, e1)"},
    {"differs_without_baseline_series_is_replaced", Entry::present, true, Baseline::none, Remembered::entry,
     RememberedU::same, true, false, "SyncReplaceOnDevice(event-0001, e1)"},
    {"only_application_changed", Entry::present, true, Baseline::thisEntry, Remembered::entry, RememberedU::older,
     false, false, "SyncUpdateOnDevice(event-0001, e1)"},
    {"only_application_changed_baseline_without_update_time", Entry::present, true, Baseline::thisEntry,
     Remembered::entry, RememberedU::absent, false, false, "SyncUpdateOnDevice(event-0001, e1)"},
    {"both_changed_application_wins", Entry::present, true, Baseline::thisEntry, Remembered::stale,
     RememberedU::older, false, false, "SyncUpdateOnDevice(event-0001, e1)"},
    {"only_device_changed_is_taken_over", Entry::present, true, Baseline::thisEntry, Remembered::event,
     RememberedU::same, false, false, "SyncUpdateInZqk(event-0001, e1)"},
    {"only_device_changed_event_series_is_rewritten", Entry::present, true, Baseline::thisEntry, Remembered::event,
     RememberedU::same, true, false, "SyncReplaceOnDevice(event-0001, e1)"},
    {"only_device_changed_entry_series_is_rewritten", Entry::present, true, Baseline::thisEntry, Remembered::event,
     RememberedU::same, false, true, "SyncReplaceOnDevice(event-0001, e1)"},
    {"neither_changed_does_nothing", Entry::present, true, Baseline::thisEntry, Remembered::entry,
     RememberedU::same, false, false, ""},
    {"unreadable_entry_never_deletes", Entry::unreadable, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::same, false, false, ""},
    {"entry_not_looked_up_does_nothing", Entry::notLookedUp, false, Baseline::thisEntry, Remembered::entry,
     RememberedU::same, false, false, ""},
    {"missing_report_in_doubt_does_nothing", Entry::missingAndUnreadable, false, Baseline::thisEntry,
     Remembered::entry, RememberedU::same, false, false, ""},
};

class SyncDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(SyncDecisionTest, decides_for_a_linked_event)
{
    const DecisionCase& c = GetParam();
    const CalendarEvent event = eventOf(kEventId, QStringLiteral("cal1|e1"),
                                        c.eventSeries ? CalendarRecurrence::weekly : CalendarRecurrence::none);
    DeviceCalendarEntry entry = entryOf(event, QStringLiteral("e1"), markerFor(kEventId));
    if (c.deviceEdited)
        entry.title = QStringLiteral("Geändert");
    entry.isRecurring = c.entrySeries;

    CalendarSyncInput input = inputWith({event});
    switch (c.entry) {
    case Entry::present:
        input.linkedEntries.push_back(LinkedEntryLookup::found(entry));
        break;
    case Entry::missing:
        input.linkedEntries.push_back(LinkedEntryLookup::missing(QStringLiteral("e1")));
        break;
    case Entry::unreadable:
        input.linkedEntries.push_back(LinkedEntryLookup::unreadable(QStringLiteral("e1")));
        break;
    case Entry::notLookedUp:
        break;
    case Entry::missingAndUnreadable:
        input.linkedEntries.push_back(LinkedEntryLookup::missing(QStringLiteral("e1")));
        input.linkedEntries.push_back(LinkedEntryLookup::unreadable(QStringLiteral("e1")));
        break;
    }
    if (c.baseline != Baseline::none) {
        QString f = QStringLiteral("stale");
        if (c.f == Remembered::entry)
            f = fingerprintOfEntry(entry);
        else if (c.f == Remembered::event)
            f = fingerprintOfEvent(event);
        std::optional<qint64> u;
        if (c.u == RememberedU::same)
            u = 2000;
        else if (c.u == RememberedU::older)
            u = 1000;
        input.baselines[kEventId] = CalendarSyncBaseline{
            c.baseline == Baseline::thisEntry ? QStringLiteral("e1") : QStringLiteral("e9"), f, u};
    }

    const CalendarSyncPlan plan = CalendarSyncPlan::plan(input);
    const std::vector<QString> expected
        = *c.expected ? std::vector<QString>{QString::fromUtf8(c.expected)} : std::vector<QString>{};
    EXPECT_EQ(texts(plan), expected);
    EXPECT_EQ(plan.skippedRecurring(), 0);
}

INSTANTIATE_TEST_SUITE_P(rows, SyncDecisionTest, ::testing::ValuesIn(kDecisionCases), veyl::testing::RowName());

} // namespace

TEST(SyncPlanTest, baseline_only_carries_the_agreed_state)
{
    const CalendarEvent event = eventOf(kEventId, QStringLiteral("cal1|e1"));
    CalendarSyncInput input = inputWith({event});
    input.linkedEntries.push_back(LinkedEntryLookup::found(entryOf(event, QStringLiteral("e1"))));
    const auto plan = CalendarSyncPlan::plan(input);
    ASSERT_EQ(plan.actions().size(), 1u);
    const auto& baseline = std::get<SyncBaselineOnly>(plan.actions()[0]).baseline;
    EXPECT_EQ(baseline, (CalendarSyncBaseline{QStringLiteral("e1"), fingerprintOfEvent(event), 2000}));
}

TEST(SyncPlanTest, taking_over_the_device_version_carries_the_entry)
{
    const CalendarEvent event = eventOf(kEventId, QStringLiteral("cal1|e1"));
    DeviceCalendarEntry entry = entryOf(event, QStringLiteral("e1"));
    entry.notes = QStringLiteral("Neue Notiz");
    CalendarSyncInput input = inputWith({event});
    input.linkedEntries.push_back(LinkedEntryLookup::found(entry));
    input.baselines[kEventId] = CalendarSyncBaseline{QStringLiteral("e1"), fingerprintOfEvent(event), 2000};
    const auto plan = CalendarSyncPlan::plan(input);
    ASSERT_EQ(plan.actions().size(), 1u);
    EXPECT_EQ(std::get<SyncUpdateInZqk>(plan.actions()[0]).entry.notes, QStringLiteral("Neue Notiz"));
}

TEST(SyncPlanTest, tombstones_linked_here)
{
    const auto tombstone = CalendarEvent::tombstone(kEventId, {{kDevice, QStringLiteral("cal1|e1")}});
    const auto planFor = [&](std::vector<LinkedEntryLookup> lookups) {
        CalendarSyncInput input = inputWith({tombstone});
        input.linkedEntries = std::move(lookups);
        return texts(CalendarSyncPlan::plan(input));
    };
    DeviceCalendarEntry entry = entryOf(eventOf(kEventId), QStringLiteral("e1"), markerFor(kEventId));
    EXPECT_EQ(planFor({LinkedEntryLookup::found(entry)}),
              std::vector<QString>{QStringLiteral("SyncDeleteOnDevice(e1, event-0001)")});
    EXPECT_EQ(planFor({LinkedEntryLookup::missing(QStringLiteral("e1"))}),
              std::vector<QString>{QStringLiteral("SyncUnlink(event-0001)")});
    EXPECT_TRUE(planFor({LinkedEntryLookup::unreadable(QStringLiteral("e1"))}).empty());
    EXPECT_TRUE(planFor({}).empty());
}

TEST(SyncPlanTest, links_to_another_calendar)
{
    const auto tombstone = CalendarEvent::tombstone(QStringLiteral("event-0002"), {{kDevice, QStringLiteral("old|e2")}});
    const CalendarEvent live = eventOf(kEventId, QStringLiteral("old|e1"));
    const auto plan = CalendarSyncPlan::plan(inputWith({tombstone, live}));
    // The live event is left alone where it was linked and written to the
    // chosen calendar as a new entry.
    EXPECT_EQ(texts(plan), (std::vector<QString>{QStringLiteral("SyncUnlink(event-0002)"),
                                                 QStringLiteral("SyncCreateOnDevice(event-0001)")}));
}

TEST(SyncPlanTest, unlinked_device_entries)
{
    const CalendarEvent unlinked = eventOf(QStringLiteral("event-0003"));
    const CalendarEvent twin = eventOf(QStringLiteral("event-0004"), std::nullopt, CalendarRecurrence::none,
                                       DateTime::utc(2024, 7, 1, 8));
    const auto tombstone = CalendarEvent::tombstone(QStringLiteral("event-0005"));

    CalendarSyncInput input = inputWith({unlinked, twin, tombstone});
    DeviceCalendarEntry series = entryOf(eventOf(QStringLiteral("x")), QStringLiteral("a-series"));
    series.title = QStringLiteral("Serie");
    series.isRecurring = true;
    DeviceCalendarEntry foreign = entryOf(eventOf(QStringLiteral("x")), QStringLiteral("b-foreign"));
    foreign.title = QStringLiteral("Arzt");
    DeviceCalendarEntry duty = foreign;
    duty.id = QStringLiteral("c-duty");
    duty.marker = QStringLiteral("zqkveyl:dienst/20240603-0");
    DeviceCalendarEntry twinEntry = entryOf(twin, QStringLiteral("d-twin"));
    // CR LF line ends on the device do not make a different fingerprint.
    twinEntry.notes = QStringLiteral("  Mit Unterlagen\r\n");
    input.windowEntries = {
        foreign,
        entryOf(unlinked, QStringLiteral("f-marked"), markerFor(QStringLiteral("event-0003"))),
        entryOf(unlinked, QStringLiteral("g-tomb"), markerFor(QStringLiteral("event-0005"))),
        entryOf(unlinked, QStringLiteral("h-orphan"), markerFor(QStringLiteral("event-9999"))),
        entryOf(unlinked, QStringLiteral("i-second"), markerFor(QStringLiteral("event-0003"))),
        twinEntry,
        series,
        duty,
        entryOf(unlinked, QStringLiteral("b-foreign")),
    };
    const auto plan = CalendarSyncPlan::plan(input);
    EXPECT_EQ(texts(plan), (std::vector<QString>{
                               QStringLiteral("SyncCreateInZqk(b-foreign)"),
                               QStringLiteral("SyncLink(event-0004, d-twin)"),
                               QStringLiteral("SyncLink(event-0003, f-marked)"),
                               QStringLiteral("SyncDeleteOnDevice(g-tomb, event-0005)"),
                           }));
    EXPECT_EQ(plan.skippedRecurring(), 1);
    // The first entry of an id wins.
    EXPECT_EQ(std::get<SyncCreateInZqk>(plan.actions()[0]).entry.title, QStringLiteral("Arzt"));
}

TEST(SyncPlanTest, new_events_are_written_inside_the_window_or_as_series)
{
    const CalendarEvent past = eventOf(QStringLiteral("event-0006"), std::nullopt, CalendarRecurrence::none,
                                       DateTime::utc(2024, 4, 1, 8));
    const CalendarEvent pastSeries = eventOf(QStringLiteral("event-0007"), std::nullopt, CalendarRecurrence::weekly,
                                             DateTime::utc(2020, 4, 1, 8));
    const CalendarEvent farAhead = eventOf(QStringLiteral("event-0008"), std::nullopt, CalendarRecurrence::none,
                                           DateTime::utc(2026, 1, 1, 8));
    const CalendarEvent soon = eventOf(QStringLiteral("event-0009"));
    const auto plan = CalendarSyncPlan::plan(inputWith({past, pastSeries, farAhead, soon}));
    EXPECT_EQ(texts(plan), (std::vector<QString>{QStringLiteral("SyncCreateOnDevice(event-0007)"),
                                                 QStringLiteral("SyncCreateOnDevice(event-0009)")}));
}

TEST(SyncLinkTest, markers_and_links)
{
    EXPECT_EQ(markerFor(kEventId), QStringLiteral("zqkveyl:kalender/event-0001"));
    EXPECT_EQ(eventIdOfMarker(markerFor(kEventId)), kEventId);
    EXPECT_EQ(eventIdOfMarker(markerFor(QStringLiteral("short"))), std::nullopt);
    EXPECT_EQ(eventIdOfMarker(QStringLiteral("zqkveyl:dienst/20240603-0")), std::nullopt);
    EXPECT_EQ(eventIdOfMarker(std::nullopt), std::nullopt);

    const auto linked = [](const char* value) {
        return linkOf(eventOf(kEventId, QString::fromLatin1(value)), kDevice);
    };
    EXPECT_EQ(linked("cal|entry|x"), (DeviceLink{QStringLiteral("cal"), QStringLiteral("entry|x")}));
    EXPECT_EQ(linked("|entry"), std::nullopt);
    EXPECT_EQ(linked("cal|"), std::nullopt);
    EXPECT_EQ(linked("calentry"), std::nullopt);
    EXPECT_EQ(linkOf(eventOf(kEventId, QStringLiteral("cal|e")), QStringLiteral("other")), std::nullopt);
}

TEST(SyncFingerprintTest, parts_of_the_fingerprint)
{
    const CalendarEvent event = eventOf(kEventId);
    EXPECT_EQ(fingerprintOfEvent(event), QStringLiteral("T|1717401600000|1717405200000") + QChar(u'\0')
                                             + QStringLiteral("Dienstbesprechung") + QChar(u'\0')
                                             + QStringLiteral("Halle 3") + QChar(u'\0')
                                             + QStringLiteral("Mit Unterlagen"));
    DeviceCalendarEntry entry = entryOf(event, QStringLiteral("e"));
    entry.notes = QStringLiteral("Zeile 1\r\nZeile 2");
    DeviceCalendarEntry lf = entry;
    lf.notes = QStringLiteral("Zeile 1\nZeile 2\n");
    EXPECT_EQ(fingerprintOfEntry(entry), fingerprintOfEntry(lf));
    DeviceCalendarEntry absent = entry;
    absent.location.reset();
    DeviceCalendarEntry blank = entry;
    blank.location = QStringLiteral("  ");
    EXPECT_EQ(fingerprintOfEntry(absent), fingerprintOfEntry(blank));

    // Sub-millisecond parts are cut off, all-day items compare plain dates.
    entry.start = entry.start + 999us;
    EXPECT_EQ(fingerprintOfEntry(entry), fingerprintOfEntry(lf));
    DeviceCalendarEntry day = entry;
    day.allDay = true;
    day.start = DateTime::utc(2024, 6, 3);
    day.end = DateTime::utc(2024, 6, 4);
    EXPECT_TRUE(fingerprintOfEntry(day).startsWith(QStringLiteral("A|2024-6-3|2024-6-4") + QChar(u'\0')));
}

TEST(SyncStateTest, json_round_trip)
{
    CalendarSyncState state;
    state = state.copyWith({.enabled = true,
                            .calendarId = QStringLiteral("cal1"),
                            .calendarName = QStringLiteral("Arbeit"),
                            .lastSyncAt = DateTime::utc(2024, 6, 1, 12, 30),
                            .baselines = std::map<QString, CalendarSyncBaseline>{
                                {kEventId, {QStringLiteral("e1"), QStringLiteral("fp\u0000x"), 1717245000000}},
                                {QStringLiteral("event-0002"), {QStringLiteral("e2"), QStringLiteral("fp2"), std::nullopt}}},
                            .dutiesEnabled = false,
                            .dutyLinks = std::map<QString, DutyDeviceLink>{
                                {QStringLiteral("20240603-0"), {QStringLiteral("d1"), QStringLiteral("f1")}}}});
    const QString json = state.toJson();
    EXPECT_EQ(CalendarSyncState::fromJson(json), state);

    const VeylMap parsed = VeylJson::parseObject(json);
    EXPECT_EQ(parsed.value(u"lastSyncAt"), VeylValue("2024-06-01T12:30:00.000Z"));
    EXPECT_EQ(parsed.value(u"duties"), VeylValue(false));
    const VeylMap& stored = parsed.value(u"baselines").toMap();
    EXPECT_FALSE(stored.value(u"event-0002").toMap().contains(u"u"));
    EXPECT_TRUE(stored.value(u"event-0001").toMap().value(u"u").isInt());
    EXPECT_EQ(stored.value(u"event-0001").toMap().value(u"u"), VeylValue(qint64(1717245000000)));
}

TEST(SyncStateTest, default_state_is_written_with_its_fixed_members)
{
    EXPECT_EQ(CalendarSyncState().toJson(), QStringLiteral(R"({"enabled":false,"baselines":{}})"));
    const auto cleared = CalendarSyncState().copyWith({.calendarId = QStringLiteral("c")})
                             .copyWith({.calendarId = std::optional<QString>()});
    EXPECT_EQ(cleared.calendarId, std::nullopt);
}

namespace {

struct ReadCase {
    const char* name;
    const char* json; // nullptr for an absent text
    bool enabled;
    bool dutiesEnabled;
    std::size_t baselines;
    std::size_t dutyLinks;
    bool hasCalendarId;
    bool hasLastSync;
};

constexpr ReadCase kReadCases[] = {
    {"absent_text", nullptr, false, true, 0, 0, false, false},
    {"empty_object", "{}", false, true, 0, 0, false, false},
    {"not_json", "kaputt{", false, true, 0, 0, false, false},
    {"not_an_object", "[1,2]", false, true, 0, 0, false, false},
    {"enabled_only_when_exactly_true", R"({"enabled":"true","duties":0})", false, true, 0, 0, false, false},
    {"duties_off_only_when_exactly_false", R"({"enabled":true,"duties":false})", true, false, 0, 0, false, false},
    {"members_of_the_wrong_kind_are_skipped",
     R"({"calendarId":5,"lastSyncAt":"gestern","baselines":{"a":{"d":"e","f":"x","u":1.5},"b":{"d":1,"f":"x"},"c":7}})",
     false, true, 1, 0, false, false},
    {"duty_links_need_an_entry_id",
     R"({"calendarId":"c","lastSyncAt":"2024-06-01T12:30:00Z","dutyLinks":{"k1":{"d":"","f":"x"},"k2":{"d":"e","f":"x"},"k3":{"d":"e"}}})",
     false, true, 0, 1, true, true},
};

class SyncStateReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SyncStateReadTest, reads_what_it_can)
{
    const ReadCase& c = GetParam();
    const auto state = CalendarSyncState::fromJson(c.json ? std::optional<QString>(QString::fromUtf8(c.json))
                                                          : std::nullopt);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.dutiesEnabled, c.dutiesEnabled);
    EXPECT_EQ(state.baselines.size(), c.baselines);
    EXPECT_EQ(state.dutyLinks.size(), c.dutyLinks);
    EXPECT_EQ(state.calendarId.has_value(), c.hasCalendarId);
    EXPECT_EQ(state.lastSyncAt.has_value(), c.hasLastSync);
}

INSTANTIATE_TEST_SUITE_P(texts, SyncStateReadTest, ::testing::ValuesIn(kReadCases), veyl::testing::RowName());

} // namespace

TEST(SyncStateTest, baseline_without_whole_update_time_keeps_its_entry)
{
    const auto state = CalendarSyncState::fromJson(QStringLiteral(R"({"baselines":{"a":{"d":"e","f":"x","u":1.5}}})"));
    ASSERT_EQ(state.baselines.count(QStringLiteral("a")), 1u);
    EXPECT_EQ(state.baselines.at(QStringLiteral("a")).u, std::nullopt);
}
