// The absence overview's loader over both stores: the deployable employees
// with their names, their roster days of the period and the pending
// requests, what a session without office roles gets, and what happens to
// unreadable records.
#include "features/absence_overview/dispo_absence_loader.h"

#include "legacy/compat/legacy_di.h"

#include "roster/roster_day.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::absence_overview {
namespace {

using absence::AbsenceKind;
using absence::AbsenceOverview;
using compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

VeylMap konto(const char* name, VeylList roles, const char* email = "")
{
    VeylMap map{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), roles}};
    if (*name)
        map.insert(QStringLiteral("displayName"), name);
    if (*email)
        map.insert(QStringLiteral("email"), email);
    return map;
}

VeylMap tag(roster::RosterDayStatus status)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), roster::code(status)}};
}

VeylMap antrag(const char* uid, const char* type, DateTime von, DateTime bis, const char* status = "pending")
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},     {QStringLiteral("userId"), uid},
                   {QStringLiteral("type"), type},         {QStringLiteral("status"), status},
                   {QStringLiteral("startDate"), von},     {QStringLiteral("endDate"), bis}};
}

class DispoAbsenceLoaderTest : public veyl::testing::StoreSuite {
protected:
    DispoAbsenceLoaderTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor", "driver"}));
        seed(QStringLiteral("users"), QStringLiteral("chris1"), konto("Chris Hahn", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("chris2"), konto("chris  hahn", {"kastelor"}));
        seed(QStringLiteral("users"), QStringLiteral("ohne"), konto("   ", {"kastelor"}, "ohne@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));

        const QString annasTage = QStringLiteral("users/anna/dailyEntries");
        seed(annasTage, QStringLiteral("20260303"), tag(roster::RosterDayStatus::vacation));
        seed(annasTage, QStringLiteral("20260304"), tag(roster::RosterDayStatus::vacation));
        seed(QStringLiteral("users/ben/dailyEntries"), QStringLiteral("20260303"), tag(roster::RosterDayStatus::sick));
        seed(QStringLiteral("users/ben/dailyEntries"), QStringLiteral("20260401"), tag(roster::RosterDayStatus::sick));
        seed(QStringLiteral("users/chris1/dailyEntries"), QStringLiteral("20260303"),
             tag(roster::RosterDayStatus::wishOff));

        seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
             antrag("chris2", "urlaub", DateTime::local(2026, 3, 9), DateTime::local(2026, 3, 10)));
        seed(QStringLiteral("time_off_requests"), QStringLiteral("r2"),
             antrag("anna", "krank", DateTime::local(2026, 3, 12), DateTime::local(2026, 3, 12)));
        seed(QStringLiteral("time_off_requests"), QStringLiteral("r3"),
             antrag("ben", "urlaub", DateTime::local(2026, 3, 20), DateTime::local(2026, 3, 20), "approved"));
        // No start date: the record cannot be read.
        seed(QStringLiteral("time_off_requests"), QStringLiteral("kaputt"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "anna"},
                     {QStringLiteral("status"), "pending"}});
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    AbsenceLoad maerz() const
    {
        return runTask(loader.load(DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31)));
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    DispoAbsenceLoader loader{compat::Ruduvuza(&sitzung)};
};

TEST_P(DispoAbsenceLoaderTest, an_office_session_gets_people_days_and_pending_requests)
{
    const AbsenceLoad load = maerz();

    QMap<QString, absence::AbsencePerson> nachId;
    for (const absence::AbsencePerson& person : load.people)
        nachId.insert(person.id, person);
    ASSERT_EQ(load.people.size(), 5);
    EXPECT_FALSE(nachId.contains(QStringLiteral("disp")));
    EXPECT_EQ(nachId.value(QStringLiteral("anna")).name, QStringLiteral("Anna Berg"));
    // A blank name falls back to the e-mail address; equal names are told apart.
    EXPECT_EQ(nachId.value(QStringLiteral("ohne")).name, QStringLiteral("ohne@firma.de"));
    const QString chris1 = nachId.value(QStringLiteral("chris1")).name;
    const QString chris2 = nachId.value(QStringLiteral("chris2")).name;
    EXPECT_TRUE(chris1.startsWith(QStringLiteral("Chris Hahn (")) && chris1.endsWith(QLatin1Char(')')))
        << chris1.toStdString();
    EXPECT_TRUE(chris2.startsWith(QStringLiteral("chris  hahn ("))) << chris2.toStdString();
    EXPECT_NE(chris1.mid(10), chris2.mid(11));
    const absence::AbsencePerson ben = nachId.value(QStringLiteral("ben"));
    EXPECT_TRUE(ben.isDriver);
    EXPECT_TRUE(ben.isKastelor);
    EXPECT_FALSE(nachId.value(QStringLiteral("anna")).isKastelor);

    EXPECT_TRUE(load.sickVisible);
    EXPECT_EQ(load.failed, 0);
    EXPECT_EQ(load.requests.size(), 2);
    EXPECT_EQ(load.unreadableRequests, 1);
    EXPECT_EQ(load.days.value(QStringLiteral("anna")).size(), 2u);
}

TEST_P(DispoAbsenceLoaderTest, the_month_shows_vacation_and_sickness_of_several_employees)
{
    const AbsenceLoad load = maerz();
    const AbsenceOverview overview = AbsenceOverview::build(load.days, load.people, load.requests, load.sickVisible,
                                                            DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31));
    EXPECT_EQ(overview.absentOn(QStringLiteral("20260303")), 3);
    EXPECT_EQ(overview.requestedOn(QStringLiteral("20260309")), 1);
    EXPECT_EQ(overview.requestedOn(QStringLiteral("20260312")), 1);
    const auto zeile = [&](const char* id) {
        for (const absence::AbsenceRow& row : overview.rows())
            if (row.person.id == QLatin1String(id))
                return row;
        return absence::AbsenceRow{};
    };
    EXPECT_EQ(zeile("ben").cellOn(QStringLiteral("20260303")).kind, AbsenceKind::sick);
    // Ben's sick day in April lies outside the period; the approved request does not count.
    EXPECT_EQ(zeile("ben").cells.size(), 1);
    EXPECT_EQ(overview.overThreshold(3), QList<QDate>{QDate(2026, 3, 3)});
}

TEST_P(DispoAbsenceLoaderTest, without_an_office_role_sick_days_and_requests_stay_hidden)
{
    sitzung.set(sessionOf("t1", "lead", {VeylRole::teamLead}));
    const AbsenceLoad load = maerz();
    EXPECT_FALSE(load.sickVisible);
    EXPECT_TRUE(load.requests.isEmpty());
    const AbsenceOverview overview = AbsenceOverview::build(load.days, load.people, load.requests, load.sickVisible,
                                                            DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31));
    for (const absence::AbsenceRow& row : overview.rows()) {
        for (const absence::AbsenceCell& cell : row.cells)
            EXPECT_NE(cell.shownKind(), AbsenceKind::sick) << row.person.id.toStdString();
    }
}

TEST_P(DispoAbsenceLoaderTest, signed_out_the_load_fails_with_the_employee_list)
{
    sitzung.set(std::nullopt);
    EXPECT_THROW(maerz(), StateError);
}

INSTANTIATE_TEST_SUITE_P(Stores, DispoAbsenceLoaderTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::absence_overview
