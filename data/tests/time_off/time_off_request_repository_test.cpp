// Time-off requests: submit, withdraw, decide, revoke, lists.
#include "time_off/time_off_request_repository.h"

#include "roster/roster_admin_repository.h"

#include "store_suite.h"
#include "tenant_test_store.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::time_off::time_off_request_repository_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kRequests = QStringLiteral("time_off_requests");

VeylMap stored(const char* user, const char* status, const DateTime& start, std::optional<DateTime> createdAt = {})
{
    VeylMap map{{QStringLiteral("tenantId"), "t1"},
                {QStringLiteral("userId"), user},
                {QStringLiteral("status"), status},
                {QStringLiteral("type"), "urlaub"},
                {QStringLiteral("startDate"), start},
                {QStringLiteral("endDate"), start}};
    if (createdAt)
        map.insert(QStringLiteral("createdAt"), *createdAt);
    return map;
}

class TimeOffRequestRepositoryTest : public veyl::testing::StoreSuite {
protected:
    TimeOffRequestRepositoryTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
    }

    // Runs a decision or revocation step in a transaction of its own, as the
    // roster administration does with the days it changes.
    void runStep(std::shared_ptr<TimeOffRequestStep> step)
    {
        roster::RosterAdminRepository admin(store(), dispatcher);
        std::function<roster::RosterChange<int>(const roster::RosterDaysRead&)> nothing =
            [](const roster::RosterDaysRead&) { return roster::RosterChange<int>{}; };
        runTask(admin.changeDays<int>({}, std::move(nothing), std::move(step)));
    }

    VeylMap request(const char* id) { return fieldsOf(kRequests, QString::fromLatin1(id)); }

    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    TimeOffRequestRepository mine{store(), employee};
    TimeOffRequestRepository office{store(), dispatcher};
};

TEST_P(TimeOffRequestRepositoryTest, submit_stores_a_pending_request_of_whole_days)
{
    const QString id = runTask(mine.submit(TimeOffKind::wishOff, DateTime::local(2026, 3, 5, 14, 30),
                                           DateTime::local(2026, 3, 5, 8), QStringLiteral(" Anna ")));
    const VeylMap saved = request(id.toLatin1().constData());
    EXPECT_EQ(saved.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(saved.value(QStringLiteral("userName")), VeylValue("Anna"));
    EXPECT_EQ(saved.value(QStringLiteral("type")), VeylValue("wunschfrei"));
    EXPECT_EQ(saved.value(QStringLiteral("status")), VeylValue("pending"));
    EXPECT_EQ(saved.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_TRUE(saved.value(QStringLiteral("createdAt")).isTimestamp());
    const std::optional<TimeOffRequest> read = runTask(mine.byId(id));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->startDate, DateTime::local(2026, 3, 5));
    EXPECT_EQ(read->calendarDays(), 1);

    try {
        runTask(mine.submit(TimeOffKind::vacation, DateTime::local(2026, 3, 5), DateTime::local(2026, 3, 4),
                            QStringLiteral("Anna")));
        FAIL() << "stored";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("end"));
        EXPECT_EQ(error.message(), QStringLiteral("Ende vor Beginn"));
    }
    EXPECT_EQ(under().peekAll(kRequests).size(), 1);
}

TEST_P(TimeOffRequestRepositoryTest, the_employee_withdraws_only_his_own_pending_request)
{
    seed(kRequests, QStringLiteral("p"), stored("u1", "pending", DateTime::local(2026, 3, 5)));
    seed(kRequests, QStringLiteral("a"), stored("u1", "approved", DateTime::local(2026, 3, 6)));
    seed(kRequests, QStringLiteral("c"), stored("u2", "pending", DateTime::local(2026, 3, 7)));
    EXPECT_TRUE(runTask(mine.withdraw(QStringLiteral("p"))));
    EXPECT_FALSE(runTask(mine.withdraw(QStringLiteral("p"))));
    EXPECT_THROW(runTask(mine.withdraw(QStringLiteral("a"))), TimeOffAlreadyDecided);
    EXPECT_FALSE(runTask(mine.withdraw(QStringLiteral("c"))));
    EXPECT_TRUE(peek(kRequests, QStringLiteral("a")));
    EXPECT_TRUE(peek(kRequests, QStringLiteral("c")));
}

TEST_P(TimeOffRequestRepositoryTest, the_dispatch_deletes_any_request_but_an_approved_one_still_in_force)
{
    seed(kRequests, QStringLiteral("rejected"), stored("u1", "rejected", DateTime::local(2026, 3, 5)));
    VeylMap revoked = stored("u1", "rejected", DateTime::local(2026, 3, 6));
    revoked.insert(QStringLiteral("revokedAt"), DateTime::local(2026, 3, 1));
    seed(kRequests, QStringLiteral("revoked"), revoked);
    seed(kRequests, QStringLiteral("approved"), stored("u1", "approved", DateTime::local(2026, 3, 7)));
    EXPECT_TRUE(runTask(office.withdraw(QStringLiteral("rejected"))));
    EXPECT_TRUE(runTask(office.withdraw(QStringLiteral("revoked"))));
    // Its roster days carry the approval: revoke first, so they are given back.
    EXPECT_THROW(runTask(office.withdraw(QStringLiteral("approved"))), TimeOffAlreadyDecided);
    EXPECT_TRUE(peek(kRequests, QStringLiteral("approved")));
}

TEST_P(TimeOffRequestRepositoryTest, decide_refuses_a_pending_request_and_cleans_the_comment)
{
    seed(kRequests, QStringLiteral("p"), stored("u1", "pending", DateTime::local(2026, 3, 5)));
    const QString longComment = QString(499, u'k') + QStringLiteral("   ") + QString(98, u'x');
    EXPECT_TRUE(runTask(office.decide(QStringLiteral("p"), longComment)));
    VeylMap saved = request("p");
    EXPECT_EQ(saved.value(QStringLiteral("status")), VeylValue("rejected"));
    EXPECT_EQ(saved.value(QStringLiteral("adminComment")), VeylValue(QString(499, u'k')));
    EXPECT_EQ(saved.value(QStringLiteral("decidedBy")), VeylValue("disp"));

    EXPECT_THROW(runTask(office.decide(QStringLiteral("p"), {})), TimeOffAlreadyDecided);
    EXPECT_FALSE(runTask(office.decide(QStringLiteral("fehlt"), {})));
    EXPECT_FALSE(runTask(office.decide(QString(), {})));
    EXPECT_THROW(runTask(mine.decide(QStringLiteral("p"), {})), VeylWriteDenied);
}

TEST_P(TimeOffRequestRepositoryTest, approval_and_revocation_steps)
{
    seed(kRequests, QStringLiteral("r"), stored("u1", "pending", DateTime::local(2026, 3, 5)));
    VeylMap withComment = stored("u1", "pending", DateTime::local(2026, 3, 6));
    withComment.insert(QStringLiteral("adminComment"), "alt");
    seed(kRequests, QStringLiteral("empty"), withComment);

    runStep(office.decisionStep(QStringLiteral("empty"), {}, QStringLiteral("   ")));
    EXPECT_EQ(request("empty").value(QStringLiteral("status")), VeylValue("approved"));
    EXPECT_FALSE(request("empty").contains(QStringLiteral("appliedDays")));
    EXPECT_FALSE(request("empty").contains(QStringLiteral("adminComment")));

    const QMap<QString, roster::RosterDayStatus> days{{QStringLiteral("20260305"), roster::RosterDayStatus::vacation}};
    runStep(office.decisionStep(QStringLiteral("r"), days, QStringLiteral("gut")));
    EXPECT_TRUE(runTask(office.byId(QStringLiteral("r")))->isRevocable());

    const QMap<QString, roster::RosterDayStatus> back{{QStringLiteral("20260305"), roster::RosterDayStatus::none}};
    runStep(office.revocationStep(QStringLiteral("r"), QStringLiteral("doch nicht"), back));
    const VeylMap revoked = request("r");
    EXPECT_EQ(revoked.value(QStringLiteral("status")), VeylValue("rejected"));
    EXPECT_TRUE(revoked.value(QStringLiteral("revokedAt")).isTimestamp());
    EXPECT_EQ(revoked.value(QStringLiteral("revokedBy")), VeylValue("disp"));
    EXPECT_EQ(revoked.value(QStringLiteral("decidedBy")), VeylValue("disp"));
    EXPECT_EQ(revoked.value(QStringLiteral("revokedDays")), VeylValue(VeylMap{{QStringLiteral("20260305"), "none"}}));

    EXPECT_THROW(runStep(office.revocationStep(QStringLiteral("r"), {}, back)), TimeOffNotApproved);
    EXPECT_THROW(runStep(office.decisionStep(QStringLiteral("r"), days, {})), TimeOffAlreadyDecided);
    EXPECT_THROW(runStep(office.revocationStep(QStringLiteral("fehlt"), {}, back)), TimeOffNotApproved);
    EXPECT_THROW(mine.decisionStep(QStringLiteral("r"), days, {}), VeylWriteDenied);
}

TEST_P(TimeOffRequestRepositoryTest, own_list_holds_the_twenty_newest_and_skips_unreadable_requests)
{
    for (int i = 1; i <= 25; ++i)
        seed(kRequests, QStringLiteral("r%1").arg(i, 2, 10, QChar(u'0')),
             stored("u1", "pending", DateTime::local(2026, 1, i), DateTime::local(2026, 1, i, 12)));
    // Without a creation time it counts with its first day (the newest).
    seed(kRequests, QStringLiteral("undated"), stored("u1", "pending", DateTime::local(2026, 2, 1)));
    VeylMap unreadable = stored("u1", "pending", DateTime::local(2026, 1, 1));
    unreadable.remove(QStringLiteral("startDate"));
    seed(kRequests, QStringLiteral("kaputt"), unreadable);
    seed(kRequests, QStringLiteral("other"), stored("u2", "pending", DateTime::local(2026, 3, 1)));

    veyl::testing::StreamProbe<QList<TimeOffRequest>> probe(mine.watchMine());
    ASSERT_TRUE(probe.waitForValues(1));
    const QList<TimeOffRequest>& list = probe.values.back();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.front().id, QStringLiteral("undated"));
    EXPECT_EQ(list[1].id, QStringLiteral("r25"));
    EXPECT_EQ(list.back().id, QStringLiteral("r07"));
    EXPECT_GE(mine.unreadableCount(), 1);
    EXPECT_THROW(runTask(mine.byId(QStringLiteral("kaputt"))), VeylFieldError);
}

TEST_P(TimeOffRequestRepositoryTest, lists_of_a_user_for_those_who_may_read_them)
{
    seed(kRequests, QStringLiteral("c1"), stored("u2", "pending", DateTime::local(2026, 3, 5)));
    seed(kRequests, QStringLiteral("c2"), stored("u2", "approved", DateTime::local(2026, 3, 9)));
    const QList<TimeOffRequest> colleagues = runTask(office.ofUser(QStringLiteral("u2")));
    ASSERT_EQ(colleagues.size(), 2);
    EXPECT_EQ(colleagues.front().id, QStringLiteral("c2"));
    EXPECT_TRUE(runTask(mine.ofUser(QStringLiteral("u2"))).isEmpty());
    EXPECT_TRUE(runTask(office.ofUser(QString())).isEmpty());
    EXPECT_FALSE(runTask(mine.byId(QStringLiteral("c1"))));
    EXPECT_TRUE(runTask(office.byId(QStringLiteral("c1"))));
}

INSTANTIATE_TEST_SUITE_P(Stores, TimeOffRequestRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(TimeOffRequestCodecTest, applied_days_keep_only_day_keys_with_status_codes)
{
    const VeylMap stored{{QStringLiteral("20260305"), "urlaub"}, {QStringLiteral("2026-03-06"), "urlaub"},
                         {QStringLiteral("2026037"), "frei"},    {QStringLiteral("20260308"), "ferien"},
                         {QStringLiteral("20260309"), 3},        {QStringLiteral("20260310"), "none"}};
    const QMap<QString, roster::RosterDayStatus> days = TimeOffRequestCodec::appliedDaysOf(stored);
    EXPECT_EQ(days.keys(), QStringList({"20260305", "20260310"}));
    EXPECT_TRUE(TimeOffRequestCodec::appliedDaysOf(VeylValue("20260305")).isEmpty());
    EXPECT_EQ(TimeOffRequestCodec::appliedDaysToWire(days),
              VeylMap({{QStringLiteral("20260305"), "urlaub"}, {QStringLiteral("20260310"), "none"}}));
}

TEST(TimeOffRequestCodecTest, comments_are_trimmed_and_cut)
{
    EXPECT_FALSE(TimeOffRequestRepository::cleanComment(QStringLiteral("   ")));
    EXPECT_FALSE(TimeOffRequestRepository::cleanComment(std::nullopt));
    EXPECT_EQ(TimeOffRequestRepository::cleanComment(QString(600, u'a')), QString(500, u'a'));
    EXPECT_EQ(TimeOffRequestRepository::cleanComment(QStringLiteral(" gut ")), QStringLiteral("gut"));
}

TEST(TimeOffRequestCountingTest, nothing_is_asked_for_an_empty_id_or_a_list_the_session_may_not_read)
{
    veyl::testing::TenantTestStore store;
    const FixedSession dispatcher(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    const FixedSession employee(sessionOf("t1", "u1", {VeylRole::driver}));
    TimeOffRequestRepository office(store, dispatcher);
    TimeOffRequestRepository mine(store, employee);
    EXPECT_FALSE(runTask(office.decide(QString(), {})));
    EXPECT_FALSE(runTask(office.decide(QStringLiteral("a/b"), {})));
    EXPECT_TRUE(runTask(mine.ofUser(QStringLiteral("u2"))).isEmpty());
    EXPECT_EQ(store.transactions + store.fetches + store.reads, 0);
}

} // namespace
} // namespace veyl::time_off::time_off_request_repository_test
