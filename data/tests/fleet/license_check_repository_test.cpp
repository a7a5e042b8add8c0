#include "fleet/license_check_repository.h"

#include "fleet_fixture.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using namespace veyl::fleet::fixture;
using veyl::testing::runTask;
using vehicle::LicenseCheck;
using vehicle::LicenseCheckResult;

namespace {

const QString kChecks = QStringLiteral("tenants/t1/license_checks");

class LicenseCheckTest : public ::testing::Test {
protected:
    FleetTestStore store;
    FixedSession office{fleetOffice()};
    LicenseCheckRepository checks{&store, &office};

    QString add(QStringList classes, LicenseCheckResult result, QDate day = QDate(2024, 8, 31),
                QString userId = QStringLiteral(" u1 "), QString checker = QStringLiteral(" Frau Prüf "))
    {
        return runTask(checks.add(userId, QStringLiteral(" Udo "), day, classes, result, checker));
    }
    VeylMap stored(const QString& id) { return store.peek(kChecks, id)->data(); }
};

struct ClassCase {
    const char* name;
    QStringList classes;
    LicenseCheckResult result;
    std::optional<QStringList> stored; // none: refused
};

const ClassCase kClassCases[] = {
    {"lower_case_with_blanks_and_an_unknown_code", {" b ", "xx"}, LicenseCheckResult::valid, QStringList{"B"}},
    {"only_unknown_codes_prove_nothing", {"xx", "Z"}, LicenseCheckResult::valid, std::nullopt},
    {"not_presented_needs_no_class", {}, LicenseCheckResult::notPresented, QStringList{}},
    {"fixed_order_without_duplicates", {"C", "B", "b", "AM"}, LicenseCheckResult::valid, QStringList{"AM", "B", "C"}},
    {"invalid_without_class", {}, LicenseCheckResult::invalid, QStringList{}},
};

class LicenseClassTest : public LicenseCheckTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(LicenseClassTest, normalises_the_classes)
{
    const ClassCase& c = GetParam();
    if (!c.stored) {
        const auto error = errorOf<ArgumentError>([&] { add(c.classes, c.result); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message(), QStringLiteral("Fuehrerscheinkontrolle unvollstaendig"));
        return;
    }
    const VeylMap record = stored(add(c.classes, c.result));
    QStringList classes;
    for (const VeylValue& code : record.value(u"classes").toList())
        classes.append(code.toText());
    EXPECT_EQ(classes, *c.stored);
    EXPECT_EQ(record.value(u"result").toText(), vehicle::nameOf(c.result));
    EXPECT_EQ(record.value(u"userId").toText(), QStringLiteral("u1"));
    EXPECT_EQ(record.value(u"driverName").toText(), QStringLiteral("Udo"));
    EXPECT_EQ(record.value(u"checkerName").toText(), QStringLiteral("Frau Prüf"));
    EXPECT_EQ(record.value(u"createdBy").toText(), QStringLiteral("chef"));
}

INSTANTIATE_TEST_SUITE_P(cases, LicenseClassTest, ::testing::ValuesIn(kClassCases), veyl::testing::RowName());

TEST_F(LicenseCheckTest, validity_runs_six_months_or_ends_the_day_before)
{
    EXPECT_EQ(stored(add({"B"}, LicenseCheckResult::valid, QDate(2023, 8, 31))).value(u"validUntil"),
              VeylValue(DateTime::local(2024, 2, 29)));
    EXPECT_EQ(stored(add({"B"}, LicenseCheckResult::valid, QDate(2024, 8, 31))).value(u"validUntil"),
              VeylValue(DateTime::local(2025, 2, 28)));
    EXPECT_EQ(stored(add({}, LicenseCheckResult::invalid, QDate(2024, 3, 1))).value(u"validUntil"),
              VeylValue(DateTime::local(2024, 2, 29)));
    EXPECT_EQ(stored(add({"B"}, LicenseCheckResult::valid, QDate(2024, 3, 1))).value(u"checkedOn"),
              VeylValue(DateTime::local(2024, 3, 1)));
}

TEST_F(LicenseCheckTest, an_unusable_driver_or_blank_checker_is_refused)
{
    EXPECT_THROW(add({"B"}, LicenseCheckResult::valid, QDate(2024, 3, 1), QStringLiteral("a/b")), ArgumentError);
    EXPECT_THROW(add({"B"}, LicenseCheckResult::valid, QDate(2024, 3, 1), QStringLiteral("  ")), ArgumentError);
    EXPECT_THROW(add({"B"}, LicenseCheckResult::valid, QDate(2024, 3, 1), QStringLiteral("u1"), QStringLiteral(" ")),
                 ArgumentError);
    EXPECT_TRUE(store.all(kChecks).isEmpty());
}

TEST_F(LicenseCheckTest, a_driver_may_neither_record_nor_list_all_checks)
{
    FixedSession driverSession(fleetDriver());
    LicenseCheckRepository driver(&store, &driverSession);
    EXPECT_FALSE(driver.mayManage());
    // The role is tested before the input.
    const auto denied = errorOf<VeylWriteDenied>(
        [&] { runTask(driver.add(QStringLiteral("a/b"), QString(), QDate(), {}, LicenseCheckResult::valid, QString())); });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->collection(), QStringLiteral("license_checks"));
    EXPECT_EQ(denied->reason(), VeylWriteDenialReason::missingRole);
    EXPECT_THROW(firstList(driver.watchAll()), VeylReadDenied);
}

TEST_F(LicenseCheckTest, lists_are_newest_first_and_skip_unreadable_checks)
{
    add({"B"}, LicenseCheckResult::valid, QDate(2024, 1, 10));
    add({"B"}, LicenseCheckResult::valid, QDate(2024, 3, 10));
    add({"B"}, LicenseCheckResult::valid, QDate(2024, 2, 10), QStringLiteral("u2"));
    store.seedAll(kChecks, {{QStringLiteral("capital"),
                             VeylMap{{"userId", "u1"}, {"checkedOn", DateTime::local(2024, 4, 1)},
                                     {"validUntil", DateTime::local(2024, 10, 1)}, {"result", "Valid"}}}});
    QList<int> months;
    for (const LicenseCheck& check : firstList(checks.watchAll()))
        months.append(check.checkedOn.month());
    EXPECT_EQ(months, QList<int>({3, 2, 1}));

    FixedSession driverSession(fleetDriver());
    LicenseCheckRepository driver(&store, &driverSession);
    const QList<LicenseCheck> own = firstList(driver.watchMine());
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own.first().checkedOn, QDate(2024, 3, 10));
    EXPECT_EQ(own.first().classes, QStringList({"B"}));
    EXPECT_EQ(own.first().validUntil, QDate(2024, 9, 10));
}

TEST(LicenseCheckLatestTest, a_check_without_creation_time_is_the_newer_of_its_day)
{
    const auto check = [](const char* id, const char* user, QDate day, std::optional<DateTime> createdAt) {
        LicenseCheck c;
        c.id = QString::fromUtf8(id);
        c.userId = QString::fromUtf8(user);
        c.checkedOn = day;
        c.createdAt = createdAt;
        return c;
    };
    const QList<LicenseCheck> list{check("a", "u1", QDate(2024, 5, 1), DateTime::local(2024, 5, 1, 9)),
                                   check("b", "u1", QDate(2024, 5, 1), std::nullopt),
                                   check("c", "u2", QDate(2024, 4, 1), std::nullopt),
                                   check("d", "u2", QDate(2024, 3, 1), std::nullopt),
                                   check("e", "u1", QDate(2024, 5, 1), std::nullopt)};
    const QHash<QString, LicenseCheck> latest = LicenseCheckRepository::latestPerDriver(list);
    ASSERT_EQ(latest.size(), 2);
    EXPECT_EQ(latest.value(QStringLiteral("u1")).id, QStringLiteral("e")); // a tie: by id
    EXPECT_EQ(latest.value(QStringLiteral("u2")).id, QStringLiteral("c"));
    const QHash<QString, LicenseCheck> pair
        = LicenseCheckRepository::latestPerDriver({list.at(0), list.at(1)});
    EXPECT_EQ(pair.value(QStringLiteral("u1")).id, QStringLiteral("b"));
}

} // namespace

namespace {

TEST(FleetSignedOutTest, live_lists_report_the_missing_session_as_their_error)
{
    veyl::testing::TenantTestStore store;
    FixedSession nobody(std::nullopt);
    LicenseCheckRepository checks(&store, &nobody);
    EXPECT_THROW(firstList(checks.watchMine()), StateError);
    EXPECT_THROW(firstList(checks.watchAll()), StateError);
    FleetRepository fleet(&store, &nobody);
    EXPECT_THROW(firstList(fleet.watchActive()), StateError);
    EXPECT_THROW(firstList(fleet.watchDocuments(QStringLiteral("car"))), StateError);
    EXPECT_THROW(firstList(fleet.watchInvoices(QStringLiteral("car"))), StateError);
}

} // namespace
