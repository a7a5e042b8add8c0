#include "fleet/my_vehicle_repository.h"

#include "fleet_fixture.h"

#include "store_fixture.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using namespace veyl::fleet::fixture;
using veyl::testing::runTask;

namespace {

const QString kMyCars = QStringLiteral("vehicles");

class MyVehicleTest : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    std::unique_ptr<veyl::testing::StoreUnderTest> under = GetParam().make();
    veyl::testing::MemoryFileStore files;
    FixedSession mine{fleetUser()};
    MyVehicleRepository repo{&under->store(), &mine, &files};

    MyVehicleTest()
    {
        under->seed(kMyCars, QStringLiteral("car"),
                    VeylMap{{"tenantId", "t1"}, {"currentDriverId", "u1"}, {"isActive", true}, {"currentMileage", 15000}});
        under->seed(kMyCars, QStringLiteral("blanks"),
                    VeylMap{{"tenantId", "t1"}, {"currentDriverId", " u1 "}, {"isActive", true}});
        under->seed(kMyCars, QStringLiteral("colleague"),
                    VeylMap{{"tenantId", "t1"}, {"currentDriverId", "u2"}, {"isActive", true}});
        under->seed(kMyCars, QStringLiteral("foreign"),
                    VeylMap{{"tenantId", "t2"}, {"currentDriverId", "u1"}, {"isActive", true}});
        under->seed(kMyCars, QStringLiteral("retired"),
                    VeylMap{{"tenantId", "t1"}, {"currentDriverId", "u1"}, {"isActive", false}});
    }
    VeylMap car(const char* id) { return under->peek(kMyCars, QString::fromUtf8(id))->data(); }
    QList<VeylDocument> below(const char* path) { return under->peekAll(QString::fromUtf8(path)); }
};

TEST_P(MyVehicleTest, the_own_car_is_the_one_naming_the_user_as_driver)
{
    EXPECT_TRUE(runTask(repo.mine(QStringLiteral("car"))));
    // The stored driver id is trimmed here, but the queries compare exactly.
    EXPECT_TRUE(runTask(repo.mine(QStringLiteral("blanks"))));
    for (const char* id : {"colleague", "foreign", "fehlt", "", "a/b"})
        EXPECT_FALSE(runTask(repo.mine(QString::fromUtf8(id)))) << id;
    EXPECT_EQ(idsOf(runTask(repo.fetchMine())), QStringList({"car"}));
    EXPECT_EQ(idsOf(firstList(repo.watchMine())), QStringList({"car"}));
}

TEST_P(MyVehicleTest, a_plain_user_reports_on_his_car_and_a_dispatcher_not_on_others)
{
    const QString id = runTask(repo.reportDamage(QStringLiteral("car"), VeylMap{{"description", "Kratzer"}}));
    const VeylMap stored = under->peek(QStringLiteral("vehicles/car/damage_reports"), id)->data();
    EXPECT_EQ(stored.value(u"reportedByUserId").toText(), QStringLiteral("u1"));
    EXPECT_EQ(stored.value(u"tenantId").toText(), QStringLiteral("t1"));

    FixedSession dispo(fleetDispatcher());
    MyVehicleRepository notHis(&under->store(), &dispo, &files);
    const auto denied = errorOf<VeylWriteDenied>([&] { runTask(notHis.reportDamage(QStringLiteral("car"), VeylMap())); });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->reason(), VeylWriteDenialReason::notAuthor);
    EXPECT_EQ(denied->collection(), QStringLiteral("vehicles/damage_reports"));
    EXPECT_THROW(runTask(repo.reportDamage(QStringLiteral("foreign"), VeylMap())), VeylWriteDenied);
}

TEST_P(MyVehicleTest, damage_pictures_go_to_the_cars_folder_after_the_ownership_check)
{
    const VeylStoredFile file = runTask(repo.uploadDamageImage(QStringLiteral("car"), "jpg", QStringLiteral("d.jpg"),
                                                               QStringLiteral("image/jpeg")));
    EXPECT_EQ(file.path, QStringLiteral("tenants/t1/vehicles/car/d.jpg"));
    EXPECT_THROW(runTask(repo.uploadDamageImage(QStringLiteral("colleague"), "jpg", QStringLiteral("d.jpg"),
                                                QStringLiteral("image/jpeg"))),
                 VeylWriteDenied);
    MyVehicleRepository withoutFiles(&under->store(), &mine);
    EXPECT_THROW(runTask(withoutFiles.uploadDamageImage(QStringLiteral("car"), "jpg", QStringLiteral("d.jpg"),
                                                        QStringLiteral("image/jpeg"))),
                 StateError);
}

TEST_P(MyVehicleTest, a_reading_reported_twice_under_one_id_is_stored_once)
{
    for (const char* bad : {"", "a/b"}) {
        const auto error = errorOf<ArgumentError>([&] {
            runTask(repo.addMileage(QStringLiteral("car"), VeylMap(), 15100, QString::fromUtf8(bad)));
        });
        ASSERT_TRUE(error) << bad;
        EXPECT_EQ(error->name(), QStringLiteral("entryId"));
    }
    EXPECT_EQ(runTask(repo.addMileage(QStringLiteral("car"), VeylMap{{"note", "erst"}}, 15100, QStringLiteral("fahrt-1"), true)),
              QStringLiteral("fahrt-1"));
    runTask(repo.addMileage(QStringLiteral("car"), VeylMap{{"note", "nochmal"}}, 15100, QStringLiteral("fahrt-1"), true));
    const QList<VeylDocument> entries = below("vehicles/car/mileage_entries");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().data().value(u"note").toText(), QStringLiteral("erst"));
    EXPECT_EQ(entries.first().data().value(u"userId").toText(), QStringLiteral("u1"));
}

TEST_P(MyVehicleTest, forward_only_readings_never_turn_the_odometer_back)
{
    runTask(repo.addMileage(QStringLiteral("car"), VeylMap(), 15000, QStringLiteral("gleich"), true));
    EXPECT_EQ(car("car").value(u"currentMileage"), VeylValue(15000));
    EXPECT_EQ(below("vehicles/car/mileage_entries").size(), 1);
    runTask(repo.addMileage(QStringLiteral("car"), VeylMap(), 14000, QStringLiteral("zurueck"), true));
    EXPECT_EQ(car("car").value(u"currentMileage"), VeylValue(15000));
    runTask(repo.addMileage(QStringLiteral("car"), VeylMap(), 15250.5, QStringLiteral("vor"), true));
    EXPECT_EQ(car("car").value(u"currentMileage"), VeylValue(15250.5));
    // Without forward-only a lower reading is taken as it is.
    runTask(repo.addMileage(QStringLiteral("car"), VeylMap(), 100));
    EXPECT_EQ(car("car").value(u"currentMileage"), VeylValue(100.0));
}

TEST_P(MyVehicleTest, the_three_latest_inspections_are_shown)
{
    for (int month = 1; month <= 5; ++month)
        under->seed(QStringLiteral("vehicles/car/uvv_inspections"), QStringLiteral("i%1").arg(month),
                    VeylMap{{"inspectedOn", DateTime::local(2024, month, 1)}});
    EXPECT_EQ(idsOf(firstList(repo.watchUvvInspections(QStringLiteral("car")))), QStringList({"i5", "i4", "i3"}));
    EXPECT_TRUE(firstList(repo.watchUvvInspections(QStringLiteral("colleague"))).isEmpty());
}

TEST_P(MyVehicleTest, appointments_are_confirmed_by_the_driver)
{
    under->seed(QStringLiteral("vehicles/car/appointments"), QStringLiteral("a1"),
                VeylMap{{"date", DateTime::local(2024, 6, 1)}, {"status", "cancelled"}});
    EXPECT_EQ(idsOf(firstList(repo.watchAppointments(QStringLiteral("car"), DateTime::local(2024, 5, 1)))),
              QStringList({"a1"}));
    EXPECT_TRUE(runTask(repo.confirmAppointment(QStringLiteral("car"), QStringLiteral("a1"))));
    EXPECT_TRUE(under->peek(QStringLiteral("vehicles/car/appointments"), QStringLiteral("a1"))->data().value(u"isConfirmed").isTrue());
    EXPECT_FALSE(runTask(repo.confirmAppointment(QStringLiteral("car"), QStringLiteral("fehlt"))));
    EXPECT_FALSE(runTask(repo.confirmAppointment(QStringLiteral("car"), QString())));
}

TEST_P(MyVehicleTest, only_an_open_handover_to_the_user_is_confirmed_once)
{
    const QString path = QStringLiteral("vehicles/car/handovers");
    under->seed(path, QStringLiteral("mir"), VeylMap{{"toUserId", "u1"}, {"status", "open"}, {"handedOverAt", DateTime::local(2024, 5, 2)}});
    under->seed(path, QStringLiteral("alt"), VeylMap{{"toUserId", "u1"}, {"status", "open"}, {"handedOverAt", DateTime::local(2024, 5, 1)}});
    under->seed(path, QStringLiteral("anderem"), VeylMap{{"toUserId", "u2"}, {"status", "open"}, {"handedOverAt", DateTime::local(2024, 5, 3)}});
    QStringList listed;
    for (const VehicleHandover& h : firstList(repo.watchMyHandovers(QStringLiteral("car"))))
        listed.append(h.id);
    EXPECT_EQ(listed, QStringList({"mir", "alt"}));

    EXPECT_FALSE(runTask(repo.confirmHandover(QStringLiteral("car"), QStringLiteral("anderem"), QString())));
    EXPECT_TRUE(runTask(repo.confirmHandover(QStringLiteral("car"), QStringLiteral("mir"), QString(301, u'r'))));
    const VeylMap stored = under->peek(path, QStringLiteral("mir"))->data();
    EXPECT_EQ(stored.value(u"status").toText(), QStringLiteral("confirmed"));
    EXPECT_EQ(stored.value(u"confirmRemark").toText(), QString(300, u'r'));
    EXPECT_TRUE(stored.value(u"confirmedAt").isTimestamp());
    EXPECT_FALSE(runTask(repo.confirmHandover(QStringLiteral("car"), QStringLiteral("mir"), QString())));
    EXPECT_TRUE(runTask(repo.confirmHandover(QStringLiteral("car"), QStringLiteral("alt"), QString())));
    EXPECT_EQ(under->peek(path, QStringLiteral("alt"))->data().value(u"confirmRemark").toText(), QString());
}

TEST_P(MyVehicleTest, access_moves_with_the_driver)
{
    under->seed(kMyCars, QStringLiteral("car"), VeylMap{{"currentDriverId", "u2"}});
    EXPECT_TRUE(firstList(repo.watchMyHandovers(QStringLiteral("car"))).isEmpty());
    EXPECT_THROW(runTask(repo.confirmHandover(QStringLiteral("car"), QStringLiteral("mir"), QString())), VeylWriteDenied);
    EXPECT_FALSE(runTask(repo.mine(QStringLiteral("car"))));
}

INSTANTIATE_TEST_SUITE_P(Stores, MyVehicleTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(MyVehicleSignedOutTest, the_card_sees_no_car_while_nobody_is_signed_in)
{
    veyl::testing::TenantTestStore store;
    FixedSession nobody(std::nullopt);
    MyVehicleRepository repo(&store, &nobody);
    EXPECT_TRUE(firstList(repo.watchMine()).isEmpty());
    EXPECT_THROW(runTask(repo.fetchMine()), StateError);
}

} // namespace
