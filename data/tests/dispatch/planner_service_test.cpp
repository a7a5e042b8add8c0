#include "dispatch/planner_service.h"

#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "document/veyl_document.h"
#include "identity/identity.h"

#include "errors/errors.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

namespace planner_service_test {
namespace {

DateTime at(int d, int h, int mi = 0)
{
    return DateTime::local(2026, 3, d, h, mi);
}

struct Recorded {
    QString userId;
    QString message;
    std::optional<QString> dayKey;
};

class RecordingNotifications final : public PlannerNotifications {
public:
    void notify(const QString& userId, const QString& message, const std::optional<QString>& dayKey) override
    {
        sent.push_back({userId, message, dayKey});
    }
    std::vector<Recorded> sent;
};

class PlannerServiceTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        for (const char* user : {"u1", "u2", "k1", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }

    TrainRun run(const char* number, DateTime departure, DateTime arrival, const char* driver)
    {
        TrainRun r;
        r.tenantId = QStringLiteral("t1");
        r.trainNumber = QString::fromUtf8(number);
        r.startStation = QStringLiteral("MH");
        r.endStation = QStringLiteral("KA");
        r.scheduledDeparture = departure;
        r.scheduledArrival = arrival;
        if (driver)
            r.driverId = QString::fromUtf8(driver);
        return r;
    }

    void seedRun(const char* id, const TrainRun& r)
    {
        seed(QStringLiteral("train_runs"), QString::fromLatin1(id), day_document::fuerSpeicher(r.toMap()));
    }

    std::optional<VeylDocument> dayOf(const char* user, const char* key)
    {
        return peek(QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/dailyEntries"),
                    QString::fromLatin1(key));
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    RecordingNotifications notifications;
    PlannerService service{&store(), &dispatcher, &notifications};
};

TEST_P(PlannerServiceTest, range_read_for_the_own_tenant_only)
{
    seedRun("first", run("1", at(1, 0), at(1, 2), nullptr));
    seedRun("last", run("31", at(31, 23, 59), at(31, 23, 59), nullptr));
    seedRun("april", run("32", at(32, 0), at(32, 1), nullptr));
    VeylMap broken = day_document::fuerSpeicher(run("x", at(15, 8), at(15, 9), nullptr).toMap());
    broken.insert(QStringLiteral("grossWeightT"), "schwer");
    seed(QStringLiteral("train_runs"), QStringLiteral("broken"), broken);

    const TrainRunRange own = runTask(service.runsForRange(QStringLiteral("t1"), at(1, 0), at(31, 23, 59)));
    QStringList ids;
    for (const TrainRun& r : own.runs)
        ids.append(r.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("first"), QStringLiteral("last")}));
    EXPECT_EQ(own.unreadableCount, 1);
    EXPECT_EQ(runTask(service.runsForRange(QString(), at(1, 0), at(31, 23, 59))).runs.size(), 2);
    EXPECT_TRUE(runTask(service.runsForRange(QStringLiteral("default"), at(1, 0), at(31, 23, 59))).runs.isEmpty());
    EXPECT_TRUE(runTask(service.runsForRange(QStringLiteral("t2"), at(1, 0), at(31, 23, 59))).runs.isEmpty());

    FixedSession nobody{std::nullopt};
    PlannerService signedOut(&store(), &nobody);
    EXPECT_TRUE(runTask(signedOut.runsForRange(QStringLiteral("t1"), at(1, 0), at(2, 0))).runs.isEmpty());
    EXPECT_THROW(runTask(signedOut.runsForRange(QString(), at(1, 0), at(2, 0))), StateError);
}

QStringList idsOf(const TrainRunRange& range)
{
    QStringList ids;
    for (const TrainRun& r : range.runs)
        ids.append(r.id);
    return ids;
}

TEST_P(PlannerServiceTest, live_range_follows_changes_and_skips_unreadable_runs)
{
    seedRun("first", run("1", at(1, 0), at(1, 2), nullptr));
    seedRun("last", run("31", at(31, 23, 59), at(31, 23, 59), nullptr));
    seedRun("april", run("32", at(32, 0), at(32, 1), nullptr));
    VeylMap broken = day_document::fuerSpeicher(run("x", at(15, 8), at(15, 9), nullptr).toMap());
    broken.insert(QStringLiteral("grossWeightT"), "schwer");
    seed(QStringLiteral("train_runs"), QStringLiteral("broken"), broken);

    StreamProbe<TrainRunRange> own(service.getTrainRunsForRange(QStringLiteral("t1"), at(1, 0), at(31, 23, 59)));
    ASSERT_TRUE(own.waitForValues(1));
    EXPECT_EQ(idsOf(own.values.back()), (QStringList{QStringLiteral("first"), QStringLiteral("last")}))
        << "the last instant is included, April is not";
    EXPECT_EQ(own.values.back().unreadableCount, 1);

    StreamProbe<TrainRunRange> empty(service.getTrainRunsForRange(QString(), at(1, 0), at(31, 23, 59)));
    ASSERT_TRUE(empty.waitForValues(1));
    EXPECT_EQ(idsOf(empty.values.back()), idsOf(own.values.back()));

    const QString added = runTask(service.saveTrainRun(run("10", at(10, 8), at(10, 9), nullptr))).runId;
    ASSERT_TRUE(own.waitForValues(2));
    EXPECT_TRUE(idsOf(own.values.back()).contains(added));
    EXPECT_EQ(own.values.back().runs.size(), 3);
    EXPECT_EQ(own.values.back().unreadableCount, 1) << "the unreadable run never empties the range";
}

TEST_P(PlannerServiceTest, live_range_of_a_foreign_tenant_is_one_empty_list)
{
    seedRun("first", run("1", at(1, 8), at(1, 9), nullptr));
    for (const char* tenant : {"default", "t2"}) {
        StreamProbe<TrainRunRange> foreign(
            service.getTrainRunsForRange(QString::fromLatin1(tenant), at(1, 0), at(31, 23, 59)));
        ASSERT_EQ(foreign.values.size(), 1u) << tenant;
        EXPECT_TRUE(foreign.values[0].runs.isEmpty()) << tenant;
        runTask(service.saveTrainRun(run("2", at(2, 8), at(2, 9), nullptr)));
        EXPECT_EQ(foreign.values.size(), 1u) << tenant << ": nothing more";
    }

    FixedSession nobody{std::nullopt};
    PlannerService signedOut(&store(), &nobody);
    StreamProbe<TrainRunRange> withoutSession(signedOut.getTrainRunsForRange(QStringLiteral("t1"), at(1, 0), at(2, 0)));
    ASSERT_EQ(withoutSession.values.size(), 1u);
    EXPECT_TRUE(withoutSession.values[0].runs.isEmpty());
    EXPECT_THROW((void)signedOut.getTrainRunsForRange(QString(), at(1, 0), at(2, 0)), StateError);
    PlannerService withoutStore(nullptr, &dispatcher);
    try {
        (void)withoutStore.getTrainRunsForRange(QStringLiteral("t1"), at(1, 0), at(2, 0));
        ADD_FAILURE() << "no store must fail when called";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Kein Speicher eingetragen."));
    }
}

TEST_P(PlannerServiceTest, save_writes_the_drivers_day_once)
{
    const QString id = runTask(service.saveTrainRun(run("4711", at(3, 6), at(3, 9), "u1"))).runId;
    EXPECT_FALSE(id.isEmpty());
    const std::optional<VeylDocument> day = dayOf("u1", "20260303");
    ASSERT_TRUE(day);
    const day_document::DayData stored = day_document::DayData::fromJson(day->data());
    ASSERT_EQ(stored.shifts.size(), 1u);
    EXPECT_EQ(stored.shifts[0].scheduleStartTime, at(3, 5, 30));
    EXPECT_EQ(stored.shifts[0].scheduleEndTime, at(3, 9, 30));
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].dayKey, QStringLiteral("20260303"));
    const VeylValue revision = day->data().value(u"dispoRevision");

    // Saved again unchanged: the day is not written again.
    TrainRun again = run("4711", at(3, 6), at(3, 9), "u1");
    again.id = id;
    runTask(service.saveTrainRun(again));
    EXPECT_EQ(dayOf("u1", "20260303")->data().value(u"dispoRevision"), revision);
    EXPECT_EQ(notifications.sent.size(), 1u);
}

TEST_P(PlannerServiceTest, a_new_driver_takes_the_entry_from_the_former_one)
{
    TrainRun planned = run("4711", at(3, 6), at(3, 9), "u1");
    planned.id = runTask(service.saveTrainRun(planned)).runId;
    planned.driverId = QStringLiteral("u2");
    planned.trainNumber = QStringLiteral("4712");
    runTask(service.saveTrainRun(planned));

    const auto former = day_document::DayData::fromJson(dayOf("u1", "20260303")->data());
    EXPECT_TRUE(former.shifts[0].trainRuns.empty()) << "removed under the stored number";
    const auto current = day_document::DayData::fromJson(dayOf("u2", "20260303")->data());
    ASSERT_EQ(current.shifts[0].trainRuns.size(), 1u);
    EXPECT_EQ(current.shifts[0].trainRuns[0].trainNumber, QStringLiteral("4712"));

    runTask(service.deleteTrainRun(planned.id));
    EXPECT_TRUE(day_document::DayData::fromJson(dayOf("u2", "20260303")->data()).shifts[0].trainRuns.empty());
    EXPECT_FALSE(peek(QStringLiteral("train_runs"), planned.id));
}

TEST_P(PlannerServiceTest, kastelor_change_removes_the_untouched_preparation)
{
    TrainRun planned = run("4711", at(3, 6), at(3, 9), nullptr);
    planned.kastelorId = QStringLiteral("k1");
    planned.id = runTask(service.saveTrainRun(planned)).runId;
    ASSERT_EQ(day_document::DayData::fromJson(dayOf("k1", "20260303")->data()).shifts.size(), 1u);

    planned.kastelorId = QStringLiteral("u2");
    runTask(service.saveTrainRun(planned));
    for (const auto& shift : day_document::DayData::fromJson(dayOf("k1", "20260303")->data()).shifts)
        EXPECT_TRUE(shift.activity.text().isEmpty()) << "the untouched preparation is gone";
    EXPECT_EQ(day_document::DayData::fromJson(dayOf("u2", "20260303")->data()).shifts.size(), 1u);
}

TEST_P(PlannerServiceTest, taken_over_run_links_the_report_only)
{
    seed(QStringLiteral("users/u2/dailyEntries"), QStringLiteral("20260303"),
         {{QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("shifts"),
           VeylList{VeylValue(VeylMap{{QStringLiteral("trainRuns"),
                                       VeylList{VeylValue(VeylMap{{QStringLiteral("trainNumber"), "4711"}})}}})}}});
    TrainRun taken = run("4711", at(3, 6), at(3, 9), "u1");
    taken.shiftReportId = QStringLiteral("u2/20260303");
    const QString id = runTask(service.saveTrainRun(taken)).runId;
    EXPECT_FALSE(dayOf("u1", "20260303")) << "the driver's roster is not written";
    const VeylList shifts = dayOf("u2", "20260303")->data().value(u"shifts").toList();
    EXPECT_EQ(shifts[0].toMap().value(u"trainRuns").toList()[0].toMap().value(u"trainRunId"), VeylValue(id));
}

TEST_P(PlannerServiceTest, a_locked_month_keeps_its_day_and_the_run_is_saved)
{
    seed(QStringLiteral("users/u1/dienstplan_sperren"), QStringLiteral("202603"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), true}});
    const QString id = runTask(service.saveTrainRun(run("4711", at(3, 6), at(3, 9), "u1"))).runId;
    EXPECT_TRUE(peek(QStringLiteral("train_runs"), id));
    EXPECT_FALSE(dayOf("u1", "20260303"));
    EXPECT_TRUE(notifications.sent.empty());
}

VeylMap hotelAt(const char* name, std::initializer_list<const char*> codes)
{
    VeylList stations;
    for (const char* code : codes)
        stations.push_back(VeylValue(VeylMap{{QStringLiteral("stationLangname"), "Bahnhof"},
                                             {QStringLiteral("stationKurzname"), code}}));
    return {{QStringLiteral("name"), name}, {QStringLiteral("associatedStations"), stations}};
}

TEST_P(PlannerServiceTest, hotel_suggestions_by_the_stations_short_code)
{
    const QString hotels = QStringLiteral("tenants/t1/hotels");
    seed(hotels, QStringLiteral("h1"), hotelAt("Zur Post", {"KA", "RM"}));
    seed(hotels, QStringLiteral("h2"), hotelAt("am Rhein", {"RM"}));
    seed(hotels, QStringLiteral("h3"), hotelAt("Blank", {" RM"}));
    seed(hotels, QStringLiteral("h4"), hotelAt("Anderswo", {"KA"}));

    QStringList names;
    for (const hotel::HotelData& h : runTask(service.suggestHotelsForStation(QStringLiteral("rm"))))
        names.append(h.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("am Rhein"), QStringLiteral("Zur Post")}))
        << "small letters match capitals, a leading blank does not; the directory's order stays";
    EXPECT_TRUE(runTask(service.suggestHotelsForStation(QStringLiteral(" RM "))).isEmpty()) << "nothing is trimmed";

    PlannerService withoutStore(nullptr, &dispatcher);
    EXPECT_TRUE(runTask(withoutStore.suggestHotelsForStation(QStringLiteral("RM"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PlannerServiceTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

struct RoleCase {
    const char* name;
    std::optional<VeylRole> role;
    bool mayPlan;
};

const RoleCase kRoleCases[] = {
    {"dispatcher", VeylRole::dispatcher, true}, {"accounting", VeylRole::accounting, true},
    {"owner", VeylRole::owner, true},           {"admin", VeylRole::admin, true},
    {"team_lead", VeylRole::teamLead, false},   {"driver", VeylRole::driver, false},
    {"no_session", std::nullopt, false},
};

class PlanningRightTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(PlanningRightTest, who_may_plan)
{
    const RoleCase& c = GetParam();
    const std::optional<VeylSession> session =
        c.role ? std::optional<VeylSession>(sessionOf("t1", "u", {*c.role})) : std::nullopt;
    EXPECT_EQ(darfZugfahrtenPlanen(session), c.mayPlan);
}

INSTANTIATE_TEST_SUITE_P(cases, PlanningRightTest, ::testing::ValuesIn(kRoleCases), veyl::testing::RowName());

TEST(ActingTenantTest, always_the_own_tenant)
{
    EXPECT_EQ(actingTenant(QStringLiteral(" t1 "), true), QStringLiteral("t1"));
    EXPECT_EQ(actingTenant(QStringLiteral(" "), true), std::nullopt);
    EXPECT_EQ(actingTenant(std::nullopt, false), std::nullopt);
}

} // namespace
} // namespace planner_service_test
