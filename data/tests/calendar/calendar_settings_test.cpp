#include "calendar/calendar_feed.h"
#include "calendar/calendar_feed_status.h"
#include "calendar/calendar_settings.h"
#include "calendar/device_calendar.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::calendar_settings_test {
namespace {

using testing::runTask;
using testing::sessionOf;

const QString kPath = QStringLiteral("users/u1/calendar_settings");

CalendarSettings read(const VeylMap& data)
{
    return calendarSettingsCodec().read(VeylDocument(kPath, QStringLiteral("main"), data));
}

TEST(CalendarSettingsTest, reads_with_its_defaults)
{
    const CalendarSettings empty = read({});
    EXPECT_EQ(empty, (CalendarSettings{false, std::nullopt, true, false, std::nullopt, true}));
    EXPECT_FALSE(CalendarSettings().stored);
    const CalendarSettings odd = read({{"language", "it"}, {"showDuties", "nein"}, {"dutiesInFeed", "yes"}, {"showTitleInReminder", true}});
    EXPECT_FALSE(odd.language);
    EXPECT_TRUE(odd.showDuties);
    EXPECT_FALSE(odd.dutiesInFeed);
    EXPECT_TRUE(odd.showTitleInReminder);
    EXPECT_FALSE(read({{"showDuties", false}}).showDuties);
    EXPECT_EQ(read({{"language", "cs"}}).language, QStringLiteral("cs"));
    EXPECT_THROW(calendarSettingsCodec().read(VeylDocument(kPath, QStringLiteral("other"), {})), VeylFieldError);

    CalendarSettings later = empty;
    later.updatedAt = DateTime::utc(2026, 1, 1);
    EXPECT_NE(later, empty);
    const CalendarSettings changed = later.copyWith(true, false, true);
    EXPECT_EQ(changed, (CalendarSettings{true, std::nullopt, false, true, later.updatedAt, true}));
}

TEST(CalendarSettingsTest, partial_updates)
{
    VeylMap map = CalendarSettingsCodec::writeFields(std::nullopt, QStringLiteral("it"), true, std::nullopt);
    EXPECT_EQ(map.keys(), (QStringList{"showDuties", "updatedAt"}));
    map = CalendarSettingsCodec::writeFields(false, QStringLiteral("de"), std::nullopt, true);
    EXPECT_EQ(map.keys(), (QStringList{"showTitleInReminder", "language", "dutiesInFeed", "updatedAt"}));
}

TEST(CalendarFeedTest, status_and_links)
{
    testing::TenantTestStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    CalendarFeedStatusRepository statuses(&store, &sessions);
    QList<CalendarFeedStatus> seen;
    VeylSubscription live = statuses.watchStatus().listen([&](const CalendarFeedStatus& s) { seen.append(s); });
    ASSERT_TRUE(testing::waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.last(), CalendarFeedStatus());
    store.seedAll(QStringLiteral("users/u1/calendar_feed"), {{"current", {{"active", true}, {"createdAt", DateTime::utc(2026, 1, 1)}}}});
    ASSERT_TRUE(testing::waitUntil([&] { return seen.last().active; }));
    EXPECT_EQ(seen.last(), (CalendarFeedStatus{true, false, DateTime::utc(2026, 1, 1)}));
    try {
        runTask(statuses.save(CalendarFeedStatus{true, true, std::nullopt}));
        FAIL() << "no refusal";
    } catch (const UnsupportedOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Den Stand des Abos schreibt nur der Server."));
    }
    EXPECT_FALSE(CalendarFeedLink::fromResponse({{"url", "http://feed.example/k"}}));
    EXPECT_FALSE(CalendarFeedLink::fromResponse({}));
    EXPECT_TRUE(CalendarFeedLink::fromResponse({{"url", "https://feed.example/k"}}));
}

TEST(UnsupportedDeviceCalendarTest, lists_nothing_and_refuses_single_operations)
{
    UnsupportedDeviceCalendar device;
    EXPECT_FALSE(device.isAvailable());
    EXPECT_FALSE(runTask(device.requestPermission()));
    device.openSettings();
    EXPECT_TRUE(runTask(device.listCalendars()).isEmpty());
    EXPECT_TRUE(runTask(device.listEvents(QStringLiteral("c"), DateTime::utc(2026, 1, 1), DateTime::utc(2026, 2, 1))).isEmpty());
    const calendar::CalendarEvent event = calendar::CalendarEvent::tombstone(QStringLiteral("Termin0001"));
    const auto refused = [](auto task) {
        try {
            runTask(std::move(task));
            return QString();
        } catch (const UnsupportedOperation& e) {
            return e.message();
        }
    };
    const QString text = QStringLiteral("Kein Gerätekalender");
    EXPECT_EQ(refused(device.getEvent(QStringLiteral("e"))), text);
    EXPECT_EQ(refused(device.create(QStringLiteral("c"), event)), text);
    EXPECT_EQ(refused(device.update(QStringLiteral("e"), event, QStringLiteral("zqkveyl:kalender/Termin0001"))), text);
    EXPECT_EQ(refused(device.remove(QStringLiteral("e"))), text);
}

} // namespace
} // namespace veyl::calendar_settings_test
