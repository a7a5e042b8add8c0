#include "fleet/pool_reservations.h"

#include "fleet_fixture.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using namespace veyl::fleet::fixture;

namespace {

const QString kReservations = QStringLiteral("tenants/t1/vehicle_reservations");

TEST(VehicleReservationTest, lists_a_cars_bookings_latest_start_first)
{
    FleetTestStore store;
    const auto booking = [](int day, const char* status) {
        VeylMap map{{"vehicleId", "car"}, {"userName", " Udo "}, {"from", DateTime::local(2024, 5, day, 8)},
                    {"to", DateTime::local(2024, 5, day, 17)}};
        if (status)
            map.insert(QStringLiteral("status"), QString::fromUtf8(status));
        return map;
    };
    VeylMap withoutEnd = booking(4, nullptr);
    withoutEnd.remove(u"to");
    store.seedAll(kReservations, {{QStringLiteral("r3"), booking(3, "cancelled")},
                                  {QStringLiteral("r1"), booking(1, "Cancelled")},
                                  {QStringLiteral("r2"), booking(2, nullptr)},
                                  {QStringLiteral("r4"), withoutEnd},
                                  {QStringLiteral("other"), VeylMap{{"vehicleId", "bus"}, {"from", DateTime::local(2024, 5, 9)},
                                                                    {"to", DateTime::local(2024, 5, 9)}}}});
    FixedSession sessions(fleetOffice());
    VehicleReservationRepository repo(&store, &sessions);
    const QList<VehicleReservation> list = firstList(repo.watchVehicle(QStringLiteral("car")));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).id, QStringLiteral("r3"));
    EXPECT_TRUE(list.at(0).cancelled);
    EXPECT_EQ(list.at(0).userName, QStringLiteral("Udo"));
    EXPECT_EQ(list.at(1).id, QStringLiteral("r2"));
    EXPECT_FALSE(list.at(1).cancelled);
    EXPECT_EQ(list.at(2).id, QStringLiteral("r1"));
    EXPECT_FALSE(list.at(2).cancelled);
}

struct FreeCase {
    const char* name;
    std::optional<std::pair<int, int>> slot; // minutes after 08:00
    bool free;
};

const FreeCase kFreeCases[] = {
    {"slot_begins_when_the_span_ends", std::pair{240, 360}, true},
    {"slot_begins_a_minute_earlier", std::pair{239, 360}, false},
    {"slot_ends_when_the_span_begins", std::pair{0, 120}, true},
    {"slot_inside", std::pair{150, 160}, false},
    {"slot_around", std::pair{0, 600}, false},
    {"no_slot", std::nullopt, true},
};

class PoolFreeTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(PoolFreeTest, spans_that_only_touch_do_not_overlap)
{
    const DateTime eight = DateTime::local(2024, 5, 1, 8);
    PoolVehicle car;
    if (GetParam().slot)
        car.booked.append({eight.add(std::chrono::minutes(GetParam().slot->first)),
                           eight.add(std::chrono::minutes(GetParam().slot->second)), false, std::nullopt});
    // The span asked for: 10:00 to 12:00.
    EXPECT_EQ(car.isFree(DateTime::local(2024, 5, 1, 10), DateTime::local(2024, 5, 1, 12)), GetParam().free);
}

INSTANTIATE_TEST_SUITE_P(cases, PoolFreeTest, ::testing::ValuesIn(kFreeCases), veyl::testing::RowName());

TEST(PoolOverviewTest, reads_the_answer_leniently)
{
    const qint64 from = DateTime::local(2024, 5, 1, 8).millisecondsSinceEpoch();
    const qint64 to = DateTime::local(2024, 5, 1, 12).millisecondsSinceEpoch();
    const VeylMap answer{
        {"fahrzeuge",
         VeylList{VeylValue(VeylMap{{"id", "car"},
                                    {"kennzeichen", "HAL-X 1"},
                                    {"fahrzeug", "VW Golf"},
                                    {"belegt", VeylList{VeylValue(VeylMap{{"von", from}, {"bis", to}, {"eigene", true}, {"id", "r1"}}),
                                                        VeylValue(VeylMap{{"von", double(from) + 0.7}, {"bis", to}, {"eigene", false}, {"id", "r2"}}),
                                                        VeylValue(VeylMap{{"von", "08:00"}, {"bis", to}}),
                                                        VeylValue(7)}}}),
                  VeylValue(VeylMap{{"id", 42}}), VeylValue("kein Fahrzeug")}}};
    const QList<PoolVehicle> vehicles = PoolVehicle::listFromAnswer(answer);
    ASSERT_EQ(vehicles.size(), 2);
    const PoolVehicle& car = vehicles.first();
    EXPECT_EQ(car.plate, QStringLiteral("HAL-X 1"));
    EXPECT_EQ(car.description, QStringLiteral("VW Golf"));
    ASSERT_EQ(car.booked.size(), 2);
    EXPECT_EQ(car.booked.at(0), (PoolSlot{DateTime::local(2024, 5, 1, 8), DateTime::local(2024, 5, 1, 12), true,
                                           QStringLiteral("r1")}));
    // Another user's slot carries no id, even when the answer holds one.
    EXPECT_FALSE(car.booked.at(1).own);
    EXPECT_FALSE(car.booked.at(1).id);
    EXPECT_EQ(car.booked.at(1).from, DateTime::local(2024, 5, 1, 8));
    EXPECT_EQ(vehicles.at(1).id, QStringLiteral("42"));
    EXPECT_TRUE(vehicles.at(1).plate.isEmpty());
    EXPECT_TRUE(PoolVehicle::listFromAnswer(VeylMap{{"fahrzeuge", "keine Liste"}}).isEmpty());
}

} // namespace
