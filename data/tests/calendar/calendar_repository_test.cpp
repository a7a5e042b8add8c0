#include "calendar/calendar_repository.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace veyl::calendar_repository_test {
namespace {

using calendar::CalendarEvent;
using calendar::CalendarEventFields;
using calendar::CalendarRecurrence;
using calendar::CalendarReminder;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("users/u1/calendar_events");
const QString kId = QStringLiteral("Termin0001");

CalendarEvent eventOf(QMap<QString, QString> links = {})
{
    CalendarEventFields fields;
    fields.id = kId;
    fields.title = QStringLiteral(" Arzt ");
    fields.start = DateTime::utc(2026, 3, 2, 8);
    fields.end = DateTime::utc(2026, 3, 2, 9);
    fields.timeZone = QStringLiteral("Europe/Berlin");
    fields.location = QStringLiteral("  ");
    fields.notes = QStringLiteral(" Karte mitnehmen ");
    fields.reminder = CalendarReminder::minutes15;
    fields.deviceLinks = std::move(links);
    return CalendarEvent(std::move(fields));
}

TEST(CalendarEventCodecTest, new_ids_match_the_pattern)
{
    const QRegularExpression pattern(QString::fromLatin1(calendar::CalendarLimits::kIdPattern));
    for (int i = 0; i < 20; ++i) {
        const QString id = CalendarRepository::newId();
        EXPECT_EQ(id.size(), 20);
        EXPECT_TRUE(pattern.match(id).hasMatch()) << id.toStdString();
    }
}

TEST(CalendarEventCodecTest, reads_leniently_and_tombstones)
{
    const DateTime start = DateTime::utc(2026, 3, 2, 8);
    const CalendarEvent early = calendarEventCodec().read(
        VeylDocument(kPath, kId, {{"start", start}, {"end", DateTime::utc(2026, 3, 2, 7)}, {"reminderMinutesBefore", 7},
                                  {"recurrence", "yearly"}, {"deviceLinks", VeylMap{{"pc", "cal|1"}, {"alt", 3}}}}));
    EXPECT_EQ(early.end(), start) << "an end before the start reads as the start";
    EXPECT_EQ(early.timeZone(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(early.reminder(), CalendarReminder::none);
    EXPECT_EQ(early.recurrence(), CalendarRecurrence::none);
    EXPECT_EQ(early.deviceLinks(), (QMap<QString, QString>{{"pc", "cal|1"}}));
    EXPECT_THROW(calendarEventCodec().read(VeylDocument(kPath, kId, {{"title", "ohne Beginn"}})), VeylFieldError);
    const CalendarEvent gone = calendarEventCodec().read(
        VeylDocument(kPath, kId, {{"deleted", true}, {"deviceLinks", VeylMap{{"pc", "cal|1"}}}}));
    EXPECT_TRUE(gone.deleted());
    EXPECT_EQ(gone.deviceLinks().size(), 1);
}

class CalendarRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession own{sessionOf("t1", "u1", {VeylRole::driver})};
    CalendarRepository events{&under->store(), &own};
};

TEST_P(CalendarRepositoryTest, a_new_event_writes_links_and_creation_once)
{
    runTask(events.save(eventOf({{"pc", "cal|1"}, {"phone", "cal|2"}})));
    VeylMap stored = under->peek(kPath, kId)->data();
    EXPECT_EQ(stored.value(u"title"), VeylValue("Arzt"));
    EXPECT_EQ(stored.value(u"notes"), VeylValue("Karte mitnehmen"));
    EXPECT_FALSE(stored.contains(QStringLiteral("location")));
    EXPECT_EQ(stored.value(u"reminderMinutesBefore"), VeylValue(15));
    EXPECT_EQ(stored.value(u"deviceLinks").toMap().size(), 2);
    const VeylValue created = stored.value(u"createdAt");
    ASSERT_TRUE(created.isTimestamp());

    // The same instance saves again before the stored creation came back.
    runTask(events.setDeviceLink(kId, QStringLiteral("pc"), QStringLiteral("cal|9")));
    runTask(events.save(eventOf({{"tablet", "x|1"}})));
    stored = under->peek(kPath, kId)->data();
    EXPECT_EQ(stored.value(u"createdAt"), created);
    EXPECT_EQ(stored.value(u"deviceLinks").toMap().keys(), (QStringList{"pc", "phone"}));
    EXPECT_EQ(stored.value(u"deviceLinks").toMap().value(u"pc"), VeylValue("cal|9"));
    EXPECT_EQ(runTask(events.all()).size(), 1);
}

TEST_P(CalendarRepositoryTest, bad_ids_are_refused_before_writing)
{
    for (const char* bad : {"Termin1", "Termin/0001", "Termin 0001"}) {
        SCOPED_TRACE(bad);
        CalendarEventFields fields = eventOf().fields();
        fields.id = QString::fromLatin1(bad);
        try {
            runTask(events.save(CalendarEvent(fields)));
            FAIL() << "no refusal";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Kennung vom Geraet noetig"));
            EXPECT_EQ(e.name(), QStringLiteral("id"));
        }
    }
    EXPECT_TRUE(under->peekAll(kPath).isEmpty());
}

TEST_P(CalendarRepositoryTest, deleting_leaves_a_tombstone_only_with_links)
{
    runTask(events.save(eventOf()));
    EXPECT_FALSE(runTask(events.deleteEvent(eventOf())));
    EXPECT_FALSE(under->peek(kPath, kId));

    // Another instance: this one counts the id as created already.
    CalendarRepository events(&under->store(), &own);
    runTask(events.save(eventOf({{"pc", "cal|1"}, {"phone", "cal|2"}})));
    EXPECT_TRUE(runTask(events.deleteEvent(eventOf({{"pc", "cal|1"}, {"phone", "cal|2"}}))));
    const VeylMap stone = under->peek(kPath, kId)->data();
    EXPECT_EQ(stone.keys().size(), 5) << "links, created, updated, deleted, deletedAt";
    EXPECT_FALSE(stone.contains(QStringLiteral("title")));
    EXPECT_FALSE(stone.contains(QStringLiteral("start")));

    CalendarEvent tombstone = *runTask(events.byId(kId));
    ASSERT_TRUE(tombstone.deleted());
    runTask(events.removeDeviceLink(tombstone, QStringLiteral("pc")));
    ASSERT_TRUE(under->peek(kPath, kId)) << "the phone's link is left";
    tombstone = *runTask(events.byId(kId));
    runTask(events.removeDeviceLink(tombstone, QStringLiteral("phone")));
    EXPECT_FALSE(under->peek(kPath, kId));
}

TEST_P(CalendarRepositoryTest, saving_a_tombstoned_id_revives_it)
{
    runTask(events.save(eventOf({{"pc", "cal|1"}})));
    runTask(events.deleteEvent(eventOf({{"pc", "cal|1"}})));
    runTask(events.save(eventOf()));
    const VeylMap stored = under->peek(kPath, kId)->data();
    EXPECT_FALSE(stored.contains(QStringLiteral("deleted")));
    EXPECT_FALSE(stored.contains(QStringLiteral("deletedAt")));
    EXPECT_EQ(stored.value(u"title"), VeylValue("Arzt"));
}

TEST_P(CalendarRepositoryTest, a_session_acting_for_another_employee_is_refused)
{
    under->seed(kPath, kId, {{"start", DateTime::utc(2026, 3, 2, 8)}, {"title", "privat"}});
    under->seed(QStringLiteral("users"), QStringLiteral("u1"), {{"tenantId", "t1"}});
    FixedSession clerk{sessionOf("t1", "a1", {VeylRole::admin}).forEmployee(UserId(QStringLiteral("u1")))};
    CalendarRepository asClerk(&under->store(), &clerk);
    EXPECT_THROW(runTask(asClerk.byId(kId)), VeylReadDenied);
    EXPECT_THROW(runTask(asClerk.all()), VeylReadDenied);
    EXPECT_THROW(runTask(asClerk.save(eventOf())), VeylReadDenied);
    EXPECT_THROW(runTask(asClerk.deleteEvent(eventOf())), VeylReadDenied);
    EXPECT_THROW(runTask(asClerk.remove(kId)), VeylReadDenied);
    EXPECT_EQ(under->peek(kPath, kId)->data().value(u"title"), VeylValue("privat"));
}

INSTANTIATE_TEST_SUITE_P(Stores, CalendarRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::calendar_repository_test
