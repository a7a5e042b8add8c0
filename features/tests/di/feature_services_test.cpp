#include "features/acknowledgements/acknowledgement_center.h"
#include "features/calendar/calendar_center.h"
#include "features/dispo_home/dispo_home_data.h"
#include "legacy/logbook/data_storage.h"

#include "calendar/device_calendar.h"
#include "logbook/logbook_outbox.h"
#include "prefs/preferences.h"
#include "prefs_logbook_outbox_storage.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

// The device logbook of the signed-in user goes, in every tenant; other
// users' stores and their unsent changes stay.
TEST(DataStorageTest, emptying_the_device_logbook_keeps_other_users)
{
    prefs::MemoryPreferences device;
    auto storage = std::make_shared<PrefsLogbookOutboxStorage>(device);
    const auto put = [&](const char* tenant, const char* user, const QString& kind) {
        logbook::LogbookOutbox outbox(storage, nullptr,
                                      logbook::LogbookOutbox::keyOf(QString::fromLatin1(tenant), QString::fromLatin1(user), kind));
        outbox.put(VeylMap{{QStringLiteral("id"), QStringLiteral("f1")}});
    };
    put("t1", "anna", logbook::LogbookOutbox::kTrips);
    put("t2", "anna", logbook::LogbookOutbox::kVehicles);
    put("t1", "bert", logbook::LogbookOutbox::kTrips);
    device.setText(QStringLiteral("fahrtenbuch.t1.anna.freigabe"), QStringLiteral("x"));
    device.setText(QStringLiteral("fahrtenbuch.t1.bert.freigabe"), QStringLiteral("x"));

    EXPECT_TRUE(logbook::DataStorage::geraetLeeren(device, std::nullopt).isEmpty());
    const QStringList emptied = logbook::DataStorage::geraetLeeren(device, sessionOf("t1", "anna", {VeylRole::driver}));
    EXPECT_EQ(emptied.size(), 2);
    const auto outbox = [&](const char* tenant, const char* user, const QString& kind) {
        return logbook::LogbookOutbox(storage, nullptr,
                                      logbook::LogbookOutbox::keyOf(QString::fromLatin1(tenant), QString::fromLatin1(user), kind));
    };
    for (const char* tenant : {"t1", "t2"}) {
        for (const QString& kind : {logbook::LogbookOutbox::kTrips, logbook::LogbookOutbox::kVehicles}) {
            EXPECT_TRUE(outbox(tenant, "anna", kind).records().isEmpty()) << tenant;
            EXPECT_EQ(outbox(tenant, "anna", kind).state().count(), 0) << tenant;
        }
    }
    EXPECT_FALSE(device.contains(QStringLiteral("fahrtenbuch.t1.anna.freigabe")));
    EXPECT_TRUE(device.contains(QStringLiteral("fahrtenbuch.t1.bert.freigabe")));
    EXPECT_EQ(outbox("t1", "bert", logbook::LogbookOutbox::kTrips).records().size(), 1);
    EXPECT_EQ(outbox("t1", "bert", logbook::LogbookOutbox::kTrips).state().count(), 1);
}

// A device calendar that records removals; other uses are not expected.
class RecordingCalendar final : public DeviceCalendarPort {
public:
    QStringList removed;
    bool isAvailable() const override { return true; }
    QCoro::Task<bool> requestPermission() override { co_return true; }
    void openSettings() override {}
    QCoro::Task<QList<DeviceCalendarInfo>> listCalendars() override { co_return {}; }
    QCoro::Task<QList<calendar_sync::DeviceCalendarEntry>> listEvents(QString, DateTime, DateTime) override { co_return {}; }
    QCoro::Task<std::optional<calendar_sync::DeviceCalendarEntry>> getEvent(QString) override { co_return std::nullopt; }
    QCoro::Task<QString> create(QString, calendar::CalendarEvent) override { co_return QString(); }
    QCoro::Task<void> update(QString, calendar::CalendarEvent, QString) override { co_return; }
    QCoro::Task<void> remove(QString entryId) override
    {
        if (entryId == QStringLiteral("kaputt"))
            throw StateError(QStringLiteral("gesperrt"));
        removed.append(entryId);
        co_return;
    }
};

TEST(SignOutOwnersTest, the_calendar_removes_only_the_bound_users_duty_copies_and_goes_on_after_a_failure)
{
    RecordingCalendar port;
    const VeylSession anna = sessionOf("t1", "anna", {VeylRole::driver});
    calendar::CalendarCenter::instance().bindDeviceSync(
        {anna, &port, {{QStringLiteral("d1"), {QStringLiteral("kaputt"), QStringLiteral("f")}},
                       {QStringLiteral("d2"), {QStringLiteral("e2"), QStringLiteral("f")}}}});
    runTask(calendar::CalendarCenter::removeDutyCopiesOnSignOut(sessionOf("t1", "bert", {VeylRole::driver})));
    EXPECT_TRUE(port.removed.isEmpty());
    runTask(calendar::CalendarCenter::removeDutyCopiesOnSignOut(anna));
    EXPECT_EQ(port.removed, QStringList{QStringLiteral("e2")});
    EXPECT_TRUE(calendar::CalendarCenter::instance().deviceSync()->dutyLinks.empty());
    calendar::CalendarCenter::reset();
    EXPECT_FALSE(calendar::CalendarCenter::instance().deviceSync().has_value());
}

TEST(SignOutOwnersTest, resets_forget_the_users_data_and_notify)
{
    dispo_home::DispoHomeData& dispo = dispo_home::DispoHomeData::instance();
    bool cancelled = false;
    std::promise<QVariant> offen;
    offen.set_value(QVariant(3));
    dispo.putCached(QStringLiteral("offen"), offen.get_future().share());
    dispo.putLive(QStringLiteral("schichten"), std::make_shared<dispo_home::DispoLive<int>>(
                                                   VeylSubscription([&cancelled] { cancelled = true; })));
    const quint64 generation = dispo.generation();
    QSignalSpy dispoChanged(&dispo, &dispo_home::DispoHomeData::changed);
    dispo.clear();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dispo.cache().isEmpty());
    EXPECT_TRUE(dispo.live().isEmpty());
    EXPECT_EQ(dispo.generation(), generation + 1);
    EXPECT_EQ(dispoChanged.count(), 1);

    acknowledgements::AcknowledgementCenter center;
    bool watching = true;
    center.bind(sessionOf("t1", "anna", {VeylRole::driver}), QStringLiteral("kenntnisnahme_ausgang.t1.anna"),
                VeylSubscription([&watching] { watching = false; }));
    center.setPending({QStringLiteral("doc1")});
    QSignalSpy centerChanged(&center, &acknowledgements::AcknowledgementCenter::changed);
    center.reset();
    EXPECT_FALSE(watching);
    EXPECT_FALSE(center.session().has_value());
    EXPECT_FALSE(center.outboxKey().has_value());
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_EQ(centerChanged.count(), 1);
}

} // namespace
} // namespace veyl
