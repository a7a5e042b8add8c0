#include "fleet_fixture.h"

#include "case_name.h"

#include <QtGlobal>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using namespace veyl::fleet::fixture;
using veyl::testing::runTask;

namespace {

class FleetRepositoryTest : public ::testing::Test {
protected:
    FleetTestStore store;
    veyl::testing::MemoryFileStore files;
    DateTime now = DateTime::local(2024, 5, 1, 12, 0);

    FleetRepositoryTest()
    {
        store.seedAll(QStringLiteral("vehicles"), {{QStringLiteral("car"), VeylMap{{"tenantId", "t1"},
                                                                                   {"licensePlate", "HAL-X 1"},
                                                                                   {"isActive", true},
                                                                                   {"fuelCardPin", "1234"}}},
                                                   {QStringLiteral("old"), VeylMap{{"tenantId", "t1"}, {"isActive", false}}},
                                                   {QStringLiteral("foreign"), VeylMap{{"tenantId", "t2"}, {"isActive", true}}}});
    }

    FleetRepository repo(const VeylSession& session)
    {
        m_sessions.push_back(std::make_unique<FixedSession>(session));
        return FleetRepository(&store, m_sessions.back().get(), &files, [this] { return now; });
    }
    VeylMap car(const char* id) { return store.peek(QStringLiteral("vehicles"), QString::fromUtf8(id))->data(); }

private:
    std::vector<std::unique_ptr<FixedSession>> m_sessions;
};

struct RoleCase {
    const char* name;
    QSet<VeylRole> roles;
    bool manage;
    bool invoices;
};

const RoleCase kRoles[] = {
    {"owner", {VeylRole::owner}, true, true},
    {"admin", {VeylRole::admin}, true, true},
    {"accounting", {VeylRole::accounting}, true, true},
    {"dispatcher", {VeylRole::dispatcher}, true, false},
    {"team_lead", {VeylRole::teamLead}, true, false},
    {"driver", {VeylRole::driver}, false, false},
    {"user", {VeylRole::user}, false, false},
    {"power_user_and_kastelor", {VeylRole::powerUser, VeylRole::kastelor}, false, false},
};

class FleetRoleTest : public FleetRepositoryTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(FleetRoleTest, roles_decide_what_the_fleet_allows)
{
    const RoleCase& c = GetParam();
    FleetRepository fleet = repo(VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("x")), c.roles));
    EXPECT_EQ(fleet.mayManage(), c.manage);
    EXPECT_EQ(fleet.mayUseInvoices(), c.invoices);
    if (c.manage) {
        EXPECT_FALSE(runTask(fleet.createVehicle(VeylMap{{"licensePlate", "NEU 1"}})).isEmpty());
        EXPECT_EQ(idsOf(firstList(fleet.watchActive())).size(), 2);
    } else {
        const auto denied = errorOf<VeylWriteDenied>([&] { runTask(fleet.createVehicle(VeylMap())); });
        ASSERT_TRUE(denied);
        EXPECT_EQ(denied->reason(), VeylWriteDenialReason::missingRole);
        EXPECT_EQ(denied->collection(), QStringLiteral("vehicles"));
        EXPECT_TRUE(firstList(fleet.watchActive()).isEmpty());
        EXPECT_THROW(runTask(fleet.reportDamage(QStringLiteral("car"), VeylMap())), VeylWriteDenied);
    }
    const auto invoice = [&] {
        runTask(fleet.addInvoice(QStringLiteral("car"), VeylMap{{"date", now}}, "pdf", QStringLiteral("application/pdf"),
                                 QStringLiteral("r.pdf")));
    };
    if (c.invoices) {
        invoice();
        EXPECT_EQ(firstList(fleet.watchInvoices(QStringLiteral("car"))).size(), 1);
    } else {
        const auto denied = errorOf<VeylWriteDenied>(invoice);
        ASSERT_TRUE(denied);
        EXPECT_EQ(denied->collection(), QStringLiteral("vehicle_invoices"));
        EXPECT_TRUE(firstList(fleet.watchInvoices(QStringLiteral("car"))).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(cases, FleetRoleTest, ::testing::ValuesIn(kRoles), veyl::testing::RowName());

TEST_F(FleetRepositoryTest, a_new_car_is_active_and_stamped_with_the_tenant)
{
    const QString id = runTask(repo(fleetOffice()).createVehicle(
        VeylMap{{"licensePlate", "NEU 1"}, {"isActive", false}, {"fuelCardPin", "4711"}}));
    EXPECT_FALSE(car(id.toUtf8().constData()).contains(u"fuelCardPin"));
    EXPECT_TRUE(car(id.toUtf8().constData()).value(u"isActive").isTrue());
    EXPECT_EQ(car(id.toUtf8().constData()).value(u"tenantId").toText(), QStringLiteral("t1"));
}

TEST_F(FleetRepositoryTest, unusable_missing_and_foreign_cars_are_not_updated)
{
    FleetRepository fleet = repo(fleetOffice());
    for (const char* id : {"", "a/b", "fehlt", "foreign"})
        EXPECT_FALSE(runTask(fleet.updateVehicle(QString::fromUtf8(id), VeylMap{{"x", 1}}))) << id;
    EXPECT_FALSE(car("foreign").contains(u"x"));
    EXPECT_FALSE(runTask(fleet.vehicle(QStringLiteral("foreign"))));
    EXPECT_FALSE(runTask(fleet.vehicle(QStringLiteral("a/b"))));
}

TEST_F(FleetRepositoryTest, every_update_drops_the_fuel_card_pin)
{
    FleetRepository fleet = repo(fleetOffice());
    ASSERT_TRUE(runTask(fleet.updateVehicle(QStringLiteral("car"), VeylMap{{"color", "rot"}})));
    EXPECT_FALSE(car("car").contains(u"fuelCardPin"));
    EXPECT_EQ(car("car").value(u"color").toText(), QStringLiteral("rot"));
    // A PIN handed in with the changes is not kept either.
    ASSERT_TRUE(runTask(fleet.updateVehicle(QStringLiteral("car"), VeylMap{{"fuelCardPin", "9999"}})));
    EXPECT_FALSE(car("car").contains(u"fuelCardPin"));
    ASSERT_TRUE(runTask(fleet.deactivate(QStringLiteral("car"))));
    EXPECT_FALSE(car("car").value(u"isActive").isTrue());
    EXPECT_TRUE(firstList(fleet.watchActive()).isEmpty());
}

struct DocumentCase {
    const char* name;
    QString title;
    QString category;
};

TEST_F(FleetRepositoryTest, an_incomplete_document_is_refused_before_anything_else)
{
    const DocumentCase cases[] = {
        {"blank_title", QStringLiteral("   "), QStringLiteral("insurance")},
        {"unknown_category", QStringLiteral("Police"), QStringLiteral("misc")},
    };
    FleetRepository nobody = repo(veyl::testing::sessionOf("t1", "x", {}));
    for (const DocumentCase& c : cases) {
        const auto error = errorOf<ArgumentError>([&] {
            runTask(nobody.addDocument(QStringLiteral("car"), "x", c.category, QStringLiteral("application/pdf"),
                                       QStringLiteral("a.pdf"), c.title));
        });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->message(), QStringLiteral("Dokument unvollstaendig"));
    }
    EXPECT_EQ(store.reads, 0);
    EXPECT_TRUE(files.calls.isEmpty());
}

TEST_F(FleetRepositoryTest, a_document_is_stored_with_its_file_and_a_title_of_120_characters)
{
    FleetRepository fleet = repo(fleetOffice());
    const QString title121 = QString(120, u'a') + u'b';
    const QString id = runTask(fleet.addDocument(QStringLiteral("car"), "pdf", QStringLiteral("insurance"),
                                                 QStringLiteral("application/pdf"), QStringLiteral("police.pdf"),
                                                 QStringLiteral(" ") + title121, QDate(2025, 1, 31)));
    const VeylMap record = store.peek(QStringLiteral("vehicles/car/documents"), id)->data();
    EXPECT_EQ(record.value(u"title").toText(), QString(120, u'a'));
    EXPECT_EQ(record.value(u"category").toText(), QStringLiteral("insurance"));
    EXPECT_EQ(record.value(u"validUntil"), VeylValue(DateTime::local(2025, 1, 31)));
    EXPECT_FALSE(record.value(u"archived").isTrue());
    EXPECT_EQ(record.value(u"uploadedBy").toText(), QStringLiteral("chef"));
    EXPECT_EQ(record.value(u"tenantId").toText(), QStringLiteral("t1"));
    const QString path = QStringLiteral("tenants/t1/vehicle_documents/car/")
                         + QString::number(now.millisecondsSinceEpoch()) + QStringLiteral("_police.pdf");
    EXPECT_EQ(record.value(u"storagePath").toText(), path);
    EXPECT_TRUE(files.files.contains(path));

    const QString whole = runTask(fleet.addDocument(QStringLiteral("car"), "pdf", QStringLiteral("other"),
                                                    QStringLiteral("application/pdf"), QStringLiteral("b.pdf"),
                                                    QString(120, u'c')));
    EXPECT_EQ(store.peek(QStringLiteral("vehicles/car/documents"), whole)->data().value(u"title").toText(),
              QString(120, u'c'));

    EXPECT_TRUE(runTask(fleet.archiveDocument(QStringLiteral("car"), id)));
    EXPECT_TRUE(store.peek(QStringLiteral("vehicles/car/documents"), id)->data().value(u"archived").isTrue());
    EXPECT_FALSE(runTask(fleet.archiveDocument(QStringLiteral("car"), QStringLiteral("fehlt"))));
    EXPECT_EQ(firstList(fleet.watchDocuments(QStringLiteral("car"))).size(), 2);
}

TEST_F(FleetRepositoryTest, a_file_name_with_a_slash_stores_neither_file_nor_record)
{
    EXPECT_THROW(runTask(repo(fleetOffice()).addDocument(QStringLiteral("car"), "pdf", QStringLiteral("other"),
                                                    QStringLiteral("application/pdf"), QStringLiteral("../a/b.pdf"),
                                                    QStringLiteral("T"))),
                 ArgumentError);
    EXPECT_TRUE(files.files.isEmpty());
    EXPECT_TRUE(store.all(QStringLiteral("vehicles/car/documents")).isEmpty());
}

TEST_F(FleetRepositoryTest, a_foreign_car_has_no_documents_and_takes_none)
{
    FleetRepository fleet = repo(fleetOffice());
    EXPECT_TRUE(firstList(fleet.watchDocuments(QStringLiteral("foreign"))).isEmpty());
    const auto denied = errorOf<VeylWriteDenied>([&] {
        runTask(fleet.addDocument(QStringLiteral("foreign"), "pdf", QStringLiteral("other"),
                                  QStringLiteral("application/pdf"), QStringLiteral("a.pdf"), QStringLiteral("T")));
    });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->reason(), VeylWriteDenialReason::foreignDocument);
    EXPECT_EQ(denied->collection(), QStringLiteral("vehicles/documents"));
    EXPECT_TRUE(files.files.isEmpty());
}

TEST_F(FleetRepositoryTest, without_a_file_store_files_are_refused_after_the_checks)
{
    FixedSession sessions(fleetOffice());
    FleetRepository fleet(&store, &sessions, nullptr);
    const auto error = errorOf<StateError>([&] {
        runTask(fleet.uploadVehicleImage(QStringLiteral("car"), "png", QStringLiteral("a.png"), QStringLiteral("image/png")));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), QStringLiteral("Kein Dateispeicher eingetragen."));
    EXPECT_THROW(runTask(fleet.uploadVehicleImage(QStringLiteral("foreign"), "png", QStringLiteral("a.png"),
                                                  QStringLiteral("image/png"))),
                 VeylWriteDenied);
    EXPECT_TRUE(runTask(fleet.createVehicle(VeylMap())).size() > 0);
}

TEST_F(FleetRepositoryTest, a_vehicle_picture_lies_in_the_cars_folder)
{
    const VeylStoredFile file = runTask(repo(fleetOffice()).uploadVehicleImage(QStringLiteral("car"), "png",
                                                                          QStringLiteral("front.png"),
                                                                          QStringLiteral("image/png")));
    EXPECT_EQ(file.path, QStringLiteral("tenants/t1/vehicles/car/front.png"));
    EXPECT_THROW(runTask(repo(fleetOffice()).uploadVehicleImage(QStringLiteral("car"), "pdf", QStringLiteral("a.pdf"),
                                                           QStringLiteral("application/pdf"))),
                 VeylFileRejected);
}

TEST_F(FleetRepositoryTest, an_invoice_is_filed_under_the_car_and_the_time_of_the_call)
{
    FleetRepository fleet = repo(fleetOffice());
    const QString id = runTask(fleet.addInvoice(QStringLiteral("car"), VeylMap{{"amount", 1250}}, "pdf",
                                                QStringLiteral("application/pdf"), QStringLiteral("r.pdf")));
    EXPECT_EQ(id, QStringLiteral("car_") + QString::number(now.microsecondsSinceEpoch()));
    const VeylMap invoice = store.peek(QStringLiteral("vehicle_invoices"), id)->data();
    EXPECT_EQ(invoice.value(u"fileUrl").toText(), QStringLiteral("tenants/t1/vehicle_invoices/") + id + QStringLiteral("/r.pdf"));
    EXPECT_EQ(invoice.value(u"createdByUid").toText(), QStringLiteral("chef"));
    EXPECT_EQ(invoice.value(u"tenantId").toText(), QStringLiteral("t1"));
    EXPECT_THROW(runTask(fleet.addInvoice(QStringLiteral("foreign"), VeylMap(), "pdf",
                                          QStringLiteral("application/pdf"), QStringLiteral("r.pdf"))),
                 VeylWriteDenied);
}

// --- A file whose record cannot be written -------------------------------------

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

TEST_F(FleetRepositoryTest, a_record_that_fails_once_is_written_on_the_second_try)
{
    store.failAdds = 1;
    const QString id = runTask(repo(fleetOffice()).addDocument(QStringLiteral("car"), "pdf", QStringLiteral("uvv"),
                                                          QStringLiteral("application/pdf"), QStringLiteral("a.pdf"),
                                                          QStringLiteral("Nachweis")));
    EXPECT_TRUE(store.peek(QStringLiteral("vehicles/car/documents"), id));
    EXPECT_EQ(files.files.size(), 1);
}

TEST_F(FleetRepositoryTest, a_file_left_without_record_is_logged_by_its_path)
{
    store.failAdds = 2;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    EXPECT_THROW(runTask(repo(fleetOffice()).addDocument(QStringLiteral("car"), "pdf", QStringLiteral("uvv"),
                                                    QStringLiteral("application/pdf"), QStringLiteral("a.pdf"),
                                                    QStringLiteral("Nachweis"))),
                 StateError);
    qInstallMessageHandler(previous);
    ASSERT_EQ(files.files.size(), 1);
    const QString path = files.files.firstKey();
    EXPECT_TRUE(store.all(QStringLiteral("vehicles/car/documents")).isEmpty());
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings.first().contains(path)) << g_warnings.first().toStdString();
}

} // namespace
