#include "fleet_fixture.h"

#include "case_name.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using namespace veyl::fleet::fixture;
using veyl::testing::runTask;
using vehicle::UvvItem;
using vehicle::UvvItemResult;
using vehicle::UvvOutcome;

namespace {

const QString kCars = QStringLiteral("vehicles");
const QString kHandovers = QStringLiteral("vehicles/car/handovers");

vehicle::UvvResults allAnswered(UvvItemResult result = UvvItemResult::ok)
{
    vehicle::UvvResults results;
    for (int i = 0; i <= int(UvvItem::documents); ++i)
        results[UvvItem(i)] = result;
    return results;
}

class FleetEventsTest : public ::testing::Test {
protected:
    FleetTestStore store;
    FixedSession sessions{fleetOffice()};
    FleetRepository fleet{&store, &sessions};

    FleetEventsTest()
    {
        store.seedAll(kCars, {{QStringLiteral("car"), VeylMap{{"tenantId", "t1"}, {"currentMileage", 15000}}},
                              {QStringLiteral("foreign"), VeylMap{{"tenantId", "t2"}}}});
    }
    VeylMap car() { return store.peek(kCars, QStringLiteral("car"))->data(); }

    QString handover(double mileage, int fuel = 4, QStringList photos = {}, QString to = QStringLiteral("u2"),
                     std::optional<QString> from = std::nullopt)
    {
        return runTask(fleet.addHandover(QStringLiteral("car"), QStringLiteral(" sauber "), QStringLiteral("Anna"), from,
                                         fuel, mileage, DateTime::local(2024, 5, 1, 8, 0), photos,
                                         QStringLiteral(" Ben "), to));
    }
};

// --- Handovers ------------------------------------------------------------------

struct HandoverCase {
    const char* name;
    QString toUserId;
    int fuel;
    double mileage;
    int photos;
    bool accepted;
};

const HandoverCase kHandoverCases[] = {
    {"full_tank", QStringLiteral("u2"), 8, 100, 0, true},
    {"empty_tank", QStringLiteral("u2"), 0, 100, 0, true},
    {"nine_eighths", QStringLiteral("u2"), 9, 100, 0, false},
    {"minus_one_eighth", QStringLiteral("u2"), -1, 100, 0, false},
    {"eight_photos", QStringLiteral("u2"), 4, 100, 8, true},
    {"nine_photos", QStringLiteral("u2"), 4, 100, 9, false},
    {"negative_mileage", QStringLiteral("u2"), 4, -0.5, 0, false},
    {"mileage_zero", QStringLiteral("u2"), 4, 0, 0, true},
    {"blank_receiver", QStringLiteral("  "), 4, 100, 0, false},
    {"receiver_with_slash", QStringLiteral("a/b"), 4, 100, 0, false},
};

class FleetHandoverCaseTest : public FleetEventsTest, public ::testing::WithParamInterface<HandoverCase> {};

TEST_P(FleetHandoverCaseTest, is_checked_before_roles_and_store)
{
    const HandoverCase& c = GetParam();
    QStringList photos;
    for (int i = 0; i < c.photos; ++i)
        photos.append(QStringLiteral("tenants/t1/vehicles/car/p%1.jpg").arg(i));
    // Without any role: a complete handover is refused for the role, an
    // incomplete one for being incomplete, before the store is read.
    FixedSession nobody(veyl::testing::sessionOf("t1", "x", {}));
    FleetRepository stranger(&store, &nobody);
    const auto call = [&](FleetRepository& repo) {
        return runTask(repo.addHandover(QStringLiteral("car"), QString(), std::nullopt, std::nullopt, c.fuel, c.mileage,
                                        DateTime::local(2024, 5, 1), photos, QStringLiteral("Ben"), c.toUserId));
    };
    if (c.accepted) {
        EXPECT_THROW(call(stranger), VeylWriteDenied);
        EXPECT_EQ(store.reads, 0);
        EXPECT_FALSE(call(fleet).isEmpty());
        return;
    }
    const auto incomplete = errorOf<ArgumentError>([&] { call(stranger); });
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(incomplete->message(), QStringLiteral("Uebergabe unvollstaendig"));
    EXPECT_EQ(store.reads, 0);
}

INSTANTIATE_TEST_SUITE_P(cases, FleetHandoverCaseTest, ::testing::ValuesIn(kHandoverCases),
                         veyl::testing::RowName());

TEST_F(FleetEventsTest, a_handover_is_written_whole_and_moves_driver_and_mileage)
{
    const QString lower = handover(12000, 4, {}, QStringLiteral(" u2 "));
    EXPECT_EQ(car().value(u"currentDriverId").toText(), QStringLiteral("u2"));
    EXPECT_EQ(car().value(u"currentDriverName").toText(), QStringLiteral("Ben"));
    EXPECT_EQ(car().value(u"currentMileage"), VeylValue(15000));
    const VeylMap record = store.peek(kHandovers, lower)->data();
    EXPECT_FALSE(record.contains(u"fromUserId"));
    EXPECT_FALSE(record.contains(u"fromName"));
    EXPECT_EQ(record.value(u"status").toText(), QStringLiteral("open"));
    EXPECT_EQ(record.value(u"condition").toText(), QStringLiteral("sauber"));
    EXPECT_EQ(record.value(u"createdBy").toText(), QStringLiteral("chef"));
    EXPECT_EQ(record.value(u"tenantId").toText(), QStringLiteral("t1"));

    const QString higher = handover(16000, 4, {}, QStringLiteral("u3"), QStringLiteral(" u2 "));
    EXPECT_EQ(car().value(u"currentDriverId").toText(), QStringLiteral("u3"));
    EXPECT_EQ(car().value(u"currentMileage"), VeylValue(16000.0));
    EXPECT_EQ(store.peek(kHandovers, higher)->data().value(u"fromUserId").toText(), QStringLiteral("u2"));
    EXPECT_EQ(store.peek(kHandovers, higher)->data().value(u"fromName").toText(), QStringLiteral("Anna"));
}

struct FuelCase {
    const char* name;
    VeylValue stored;
    int eighths;
};

TEST_F(FleetEventsTest, stored_handovers_read_leniently)
{
    const FuelCase cases[] = {
        {"decimal_comma", VeylValue("4,6"), 5},
        {"half_rounds_up", VeylValue(7.5), 8},
        {"too_full", VeylValue(12), 8},
        {"negative", VeylValue(-3), 0},
        {"missing", VeylValue(), 0},
    };
    for (const FuelCase& c : cases) {
        VeylMap data{{"toUserId", "u2"}, {"handedOverAt", DateTime::local(2024, 5, 1)}, {"status", "Confirmed"}};
        if (!c.stored.isNull())
            data.insert(QStringLiteral("fuelEighths"), c.stored);
        const std::optional<VehicleHandover> read = VehicleHandover::fromDocument(VeylDocument(kHandovers, "h", data));
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->fuelEighths, c.eighths) << c.name;
        EXPECT_EQ(read->status, HandoverStatus::open) << c.name;
    }
    EXPECT_FALSE(VehicleHandover::fromDocument(VeylDocument(kHandovers, "h", VeylMap{{"toUserId", "u2"}})));
    EXPECT_FALSE(VehicleHandover::fromDocument(
        VeylDocument(kHandovers, "h", VeylMap{{"toUserId", " "}, {"handedOverAt", DateTime::local(2024, 5, 1)}})));
    EXPECT_EQ(textOf(HandoverStatus::confirmed), QStringLiteral("HandoverStatus.confirmed"));
}

TEST_F(FleetEventsTest, handovers_are_listed_newest_first_without_unreadable_ones)
{
    store.seedAll(kHandovers, {{QStringLiteral("a"), VeylMap{{"toUserId", "u2"}, {"handedOverAt", DateTime::local(2024, 5, 1)}}},
                               {QStringLiteral("b"), VeylMap{{"toUserId", "u2"}, {"handedOverAt", DateTime::local(2024, 6, 1)}}},
                               {QStringLiteral("c"), VeylMap{{"handedOverAt", DateTime::local(2024, 7, 1)}}}});
    const QList<VehicleHandover> list = firstList(fleet.watchHandovers(QStringLiteral("car")));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).id, QStringLiteral("b"));
    EXPECT_TRUE(firstList(fleet.watchHandovers(QStringLiteral("foreign"))).isEmpty());
}

// --- Damages, mileage, appointments ------------------------------------------------------

TEST_F(FleetEventsTest, damage_texts_are_trimmed_cut_or_removed)
{
    const QString id = runTask(fleet.reportDamage(QStringLiteral("car"), VeylMap{{"description", "Delle"}, {"workshop", "alt"}}));
    const QString path = QStringLiteral("vehicles/car/damage_reports");
    EXPECT_EQ(store.peek(path, id)->data().value(u"reportedByUserId").toText(), QStringLiteral("chef"));
    ASSERT_TRUE(runTask(fleet.updateDamage(QStringLiteral("car"), id, QStringLiteral(" A-1 "), QString(600, u'n'),
                                           QStringLiteral("in_repair"), QString(130, u'w'))));
    VeylMap stored = store.peek(path, id)->data();
    EXPECT_EQ(stored.value(u"workshop").toText(), QString(120, u'w'));
    EXPECT_EQ(stored.value(u"resolutionNote").toText(), QString(500, u'n'));
    EXPECT_EQ(stored.value(u"referenceNumber").toText(), QStringLiteral("A-1"));
    EXPECT_EQ(stored.value(u"statusChangedBy").toText(), QStringLiteral("chef"));
    ASSERT_TRUE(runTask(fleet.updateDamage(QStringLiteral("car"), id, QString(), QString(), QStringLiteral("resolved"),
                                           QStringLiteral("  "))));
    stored = store.peek(path, id)->data();
    EXPECT_FALSE(stored.contains(u"workshop"));
    EXPECT_FALSE(stored.contains(u"referenceNumber"));
    EXPECT_FALSE(runTask(fleet.updateDamage(QStringLiteral("car"), QStringLiteral("fehlt"), QString(), QString(),
                                            QStringLiteral("resolved"), std::nullopt)));
}

TEST_F(FleetEventsTest, an_unknown_damage_status_is_refused_before_the_store)
{
    const int reads = store.reads;
    const auto error = errorOf<ArgumentError>([&] {
        runTask(fleet.updateDamage(QStringLiteral("car"), QStringLiteral("d"), QString(), QString(),
                                   QStringLiteral("closed"), std::nullopt));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->name(), QStringLiteral("status"));
    EXPECT_EQ(error->value().toString(), QStringLiteral("closed"));
    EXPECT_EQ(store.reads, reads);
}

TEST_F(FleetEventsTest, a_lower_reading_still_becomes_the_cars_mileage)
{
    const QString id = runTask(fleet.addMileage(QStringLiteral("car"), VeylMap{{"note", "Tanken"}}, 9000));
    EXPECT_EQ(car().value(u"currentMileage"), VeylValue(9000.0));
    const VeylMap entry = store.peek(QStringLiteral("vehicles/car/mileage_entries"), id)->data();
    EXPECT_EQ(entry.value(u"userId").toText(), QStringLiteral("chef"));
    EXPECT_EQ(entry.value(u"vehicleId").toText(), QStringLiteral("car"));
}

TEST_F(FleetEventsTest, appointments_are_cancelled_never_deleted)
{
    const QString id = runTask(fleet.addAppointment(QStringLiteral("car"), VeylMap{{"date", DateTime::local(2024, 6, 1)}}));
    EXPECT_TRUE(runTask(fleet.updateAppointment(QStringLiteral("car"), id, VeylMap{{"note", "Bremsen"}})));
    EXPECT_TRUE(runTask(fleet.cancelAppointment(QStringLiteral("car"), id)));
    const std::optional<VeylRecord> stored = runTask(fleet.appointment(QStringLiteral("car"), id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data.value(u"status").toText(), QStringLiteral("cancelled"));
    EXPECT_EQ(stored->data.value(u"cancelledByUid").toText(), QStringLiteral("chef"));
    EXPECT_FALSE(runTask(fleet.cancelAppointment(QStringLiteral("car"), QStringLiteral("fehlt"))));
    EXPECT_FALSE(runTask(fleet.updateAppointment(QStringLiteral("car"), QStringLiteral("a/b"), VeylMap())));
    EXPECT_FALSE(runTask(fleet.appointment(QStringLiteral("car"), QString())));
    EXPECT_EQ(firstList(fleet.watchAppointments(QStringLiteral("car"), DateTime::local(2024, 5, 31))).size(), 1);
    EXPECT_TRUE(firstList(fleet.watchAppointments(QStringLiteral("car"), DateTime::local(2024, 6, 2))).isEmpty());
}

// --- Accident-prevention inspections ---------------------------------------------------

TEST_F(FleetEventsTest, an_inspection_needs_an_inspector_and_every_item)
{
    vehicle::UvvResults fifteen = allAnswered();
    fifteen.erase(UvvItem::towBar);
    for (const auto& [inspector, results] : {std::pair{QStringLiteral("Kurt"), fifteen},
                                              std::pair{QStringLiteral("  "), allAnswered()}}) {
        const auto error = errorOf<ArgumentError>([&] {
            runTask(fleet.addUvvInspection(QStringLiteral("car"), QString(), QDate(2024, 3, 15), inspector, std::nullopt,
                                           UvvOutcome::passed, results));
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message(), QStringLiteral("UVV-Pruefung unvollstaendig"));
    }
    EXPECT_TRUE(runTask(fleet.addUvvInspection(QStringLiteral("car"), QString(), QDate(2024, 3, 15),
                                               QStringLiteral("Kurt"), std::nullopt, UvvOutcome::passed,
                                               allAnswered(UvvItemResult::notApplicable)))
                    .vehicleUpdated);
}

struct UvvCase {
    const char* name;
    QDate day;
    UvvOutcome outcome;
    QDate validUntil;
};

const UvvCase kUvvCases[] = {
    {"passed_lasts_a_year", QDate(2024, 3, 15), UvvOutcome::passed, QDate(2025, 3, 15)},
    {"failed_is_over_the_day_before", QDate(2024, 3, 15), UvvOutcome::failed, QDate(2024, 3, 14)},
    {"with_defects_lasts_a_year", QDate(2024, 1, 31), UvvOutcome::passedWithDefects, QDate(2025, 1, 31)},
    {"leap_day", QDate(2024, 2, 29), UvvOutcome::passed, QDate(2025, 2, 28)},
};

class FleetUvvCaseTest : public FleetEventsTest, public ::testing::WithParamInterface<UvvCase> {};

TEST_P(FleetUvvCaseTest, stores_its_validity_and_moves_the_due_date)
{
    const UvvCase& c = GetParam();
    ASSERT_TRUE(runTask(fleet.addUvvInspection(QStringLiteral("car"), QStringLiteral(" Wischer "), c.day,
                                               QStringLiteral(" Kurt "), 15100.0, c.outcome, allAnswered()))
                    .vehicleUpdated);
    const DateTime expected = DateTime::local(c.validUntil.year(), c.validUntil.month(), c.validUntil.day());
    EXPECT_EQ(car().value(u"uvvDue"), VeylValue(expected));
    const QList<VeylRecord> list = firstList(fleet.watchUvvInspections(QStringLiteral("car")));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().data.value(u"validUntil"), VeylValue(expected));
    EXPECT_EQ(list.first().data.value(u"outcome").toText(), vehicle::nameOf(c.outcome));
    EXPECT_EQ(list.first().data.value(u"inspectorName").toText(), QStringLiteral("Kurt"));
    EXPECT_EQ(list.first().data.value(u"results").toMap().size(), 16);
}

INSTANTIATE_TEST_SUITE_P(cases, FleetUvvCaseTest, ::testing::ValuesIn(kUvvCases), veyl::testing::RowName());

// The queries below the car over both stores.
class FleetBelowTest : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    std::unique_ptr<veyl::testing::StoreUnderTest> under = GetParam().make();
    FixedSession sessions{fleetOffice()};
    FleetRepository fleet{&under->store(), &sessions};
    FleetBelowTest() { under->seed(kCars, QStringLiteral("car"), VeylMap{{"tenantId", "t1"}}); }
    QString inspect(QDate day)
    {
        return runTask(fleet.addUvvInspection(QStringLiteral("car"), QString(), day, QStringLiteral("Kurt"),
                                              std::nullopt, UvvOutcome::passed, allAnswered()))
                       .vehicleUpdated
                   ? QStringLiteral("moved")
                   : QStringLiteral("kept");
    }
};

TEST_P(FleetBelowTest, an_older_inspection_leaves_the_due_date_of_a_later_one)
{
    EXPECT_EQ(inspect(QDate(2024, 7, 1)), QStringLiteral("moved"));
    EXPECT_EQ(inspect(QDate(2024, 6, 1)), QStringLiteral("kept"));
    EXPECT_EQ(under->peek(kCars, QStringLiteral("car"))->data().value(u"uvvDue"), VeylValue(DateTime::local(2025, 7, 1)));
    // The same day does not count as later.
    EXPECT_EQ(inspect(QDate(2024, 7, 1)), QStringLiteral("moved"));
    EXPECT_EQ(under->peekAll(QStringLiteral("vehicles/car/uvv_inspections")).size(), 3);
}

TEST_P(FleetBelowTest, lists_below_the_car_are_newest_first)
{
    for (int day : {3, 1, 2})
        runTask(fleet.addMileage(QStringLiteral("car"), VeylMap{{"timestamp", DateTime::local(2024, 5, day)}}, day * 100));
    QStringList days;
    for (const VeylRecord& entry : firstList(fleet.watchMileage(QStringLiteral("car"))))
        days.append(QString::number(entry.data.value(u"timestamp").toTimestamp()->day()));
    EXPECT_EQ(days, QStringList({"3", "2", "1"}));
    EXPECT_EQ(firstList(fleet.watchDamages(QStringLiteral("car"))).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, FleetBelowTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
