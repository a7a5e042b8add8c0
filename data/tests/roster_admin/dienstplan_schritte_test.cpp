// Time-off decisions carried out in one version-guarded transaction, over
// both stores, and with changes of other users landing meanwhile.
#include "roster_admin/dienstplan_schritte.h"

#include "roster/roster_admin_repository.h"
#include "time_off/time_off_request_repository.h"

#include "store_suite.h"
#include "tenant_test_store.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"
#include "roster/roster_day.h"
#include "time_off/time_off.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::dienstplan_schritte_test {
namespace {

using roster::RosterDayLocked;
using roster::RosterDayStatus;
using time_off::TimeOffAlreadyDecided;
using time_off::TimeOffNotApproved;
using time_off::TimeOffRequestRepository;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kDays = QStringLiteral("users/emp/dailyEntries");
const QString kLocks = QStringLiteral("users/emp/dienstplan_sperren");
const QString kRequests = QStringLiteral("time_off_requests");
const DateTime kMon = DateTime::local(2026, 3, 2);
const DateTime kWed = DateTime::local(2026, 3, 4);

VeylMap geplanterTag(const char* status)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("dayStatus"), status},
                   {QStringLiteral("dispoRevision"), 1},
                   {QStringLiteral("clientName"), "Rhein Cargo"},
                   {QStringLiteral("scheduleStartTime"), "2026-03-02T06:00:00.000"}};
}

// The cause a decision's failure carries.
template <typename E>
bool ursacheIst(const AntragDienstplanFehler& fehler)
{
    return veyl::testing::isError<E>(fehler.ursache());
}

// Requests and days of one employee ("emp") of tenant t1: a vacation request
// from Monday 2 to Wednesday 4 March 2026; Monday is a planned duty day,
// Tuesday has no document, Wednesday is a sick day.
class Entscheidung {
public:
    explicit Entscheidung(VeylStore& store) : m_store(store) {}

    void seedUsers(const std::function<void(const QString&, const QString&, const VeylMap&)>& seed)
    {
        for (const char* user : {"emp", "disp", "disp2"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("alien"), {{QStringLiteral("tenantId"), "t2"}});
        seed(kRequests, QStringLiteral("req"),
             {{QStringLiteral("tenantId"), "t1"},
              {QStringLiteral("userId"), "emp"},
              {QStringLiteral("userName"), " Emma Beispiel "},
              {QStringLiteral("type"), "urlaub"},
              {QStringLiteral("status"), "pending"},
              {QStringLiteral("startDate"), kMon},
              {QStringLiteral("endDate"), kWed}});
        seed(kDays, QStringLiteral("20260302"), geplanterTag("none"));
        seed(kDays, QStringLiteral("20260304"), geplanterTag("krank"));
    }

    time_off::TimeOffRequest antrag(const VeylSessionSource& sessions)
    {
        TimeOffRequestRepository requests(m_store, sessions);
        std::optional<time_off::TimeOffRequest> request = runTask(requests.byId(QStringLiteral("req")));
        EXPECT_TRUE(request);
        return *request;
    }

    std::map<QString, VeylMap> tage(const VeylSessionSource& sessions, const DateTime& from, const DateTime& to)
    {
        roster::RosterAdminRepository admin(m_store, sessions);
        std::map<QString, VeylMap> result;
        const DateTime end = DateTime::local(to.year(), to.month(), to.day() + 1);
        for (const auto& [key, document] : runTask(admin.daysBetween(QStringLiteral("emp"), from, end)))
            result.emplace(key, document.data());
        return result;
    }

    AntragGenehmigung genehmigungPlanen(const VeylSessionSource& sessions, const QSet<QString>& gesperrt = {})
    {
        return AntragDienstplan::genehmigen(antrag(sessions), gesperrt, QStringLiteral("t1"), tage(sessions, kMon, kWed));
    }

private:
    VeylStore& m_store;
};

class DienstplanSchritteTest : public veyl::testing::StoreSuite {
protected:
    DienstplanSchritteTest()
    {
        fall.seedUsers([this](const QString& path, const QString& id, const VeylMap& map) { seed(path, id, map); });
    }

    VeylMap tag(const char* key) { return fieldsOf(kDays, QString::fromLatin1(key)); }
    VeylMap antragFelder() { return fieldsOf(kRequests, QStringLiteral("req")); }

    // Nothing of the decision reached the store.
    void nichtsGeschrieben()
    {
        EXPECT_EQ(antragFelder().value(QStringLiteral("status")), VeylValue("pending"));
        EXPECT_EQ(tag("20260302").value(QStringLiteral("dayStatus")), VeylValue("none"));
        EXPECT_FALSE(peek(kDays, QStringLiteral("20260303")));
        EXPECT_EQ(tag("20260304").value(QStringLiteral("dayStatus")), VeylValue("krank"));
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession zweiter{sessionOf("t1", "disp2", {VeylRole::admin})};
    Entscheidung fall{store()};
    DienstplanSchritte schritte{store(), dispatcher};
};

TEST_P(DienstplanSchritteTest, an_approval_and_its_revocation_write_days_and_request_together)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    const GenehmigungWahl wahl;
    EXPECT_EQ(runTask(schritte.genehmigen(fall.antrag(dispatcher), plan, QStringLiteral(" ok "), wahl)), 2);

    EXPECT_EQ(tag("20260302").value(QStringLiteral("dayStatus")), VeylValue("urlaub"));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("clientName")), VeylValue("Rhein Cargo")) << "the plan stays";
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dispoRevision")), VeylValue(1)) << "not a dispatcher's change";
    EXPECT_EQ(tag("20260302").value(QStringLiteral("userName")), VeylValue("Emma Beispiel"));
    EXPECT_EQ(tag("20260303").value(QStringLiteral("dayStatus")), VeylValue("urlaub"));
    EXPECT_EQ(tag("20260303").value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_EQ(tag("20260304").value(QStringLiteral("dayStatus")), VeylValue("krank")) << "sick days stay by default";
    VeylMap request = antragFelder();
    EXPECT_EQ(request.value(QStringLiteral("status")), VeylValue("approved"));
    EXPECT_EQ(request.value(QStringLiteral("adminComment")), VeylValue("ok"));
    EXPECT_EQ(request.value(QStringLiteral("appliedDays")),
              VeylValue(VeylMap{{QStringLiteral("20260302"), "none"}, {QStringLiteral("20260303"), "none"}}));

    const time_off::TimeOffRequest genehmigt = fall.antrag(dispatcher);
    const AntragWiderruf widerruf = AntragDienstplan::widerrufen(genehmigt, QStringLiteral("t1"),
                                                                 fall.tage(dispatcher, kMon, kWed), {genehmigt});
    EXPECT_EQ(widerruf.tage.size(), 2U);
    EXPECT_EQ(runTask(schritte.widerrufen(genehmigt, widerruf, std::nullopt)), 2);
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dayStatus")), VeylValue("none"));
    EXPECT_EQ(tag("20260303").value(QStringLiteral("dayStatus")), VeylValue("none"));
    request = antragFelder();
    EXPECT_EQ(request.value(QStringLiteral("status")), VeylValue("rejected"));
    EXPECT_TRUE(request.value(QStringLiteral("revokedAt")).isTimestamp());
    EXPECT_EQ(request.value(QStringLiteral("revokedDays")),
              VeylValue(VeylMap{{QStringLiteral("20260302"), "none"}, {QStringLiteral("20260303"), "none"}}));

    // Revoked once: a second revocation is refused unchanged.
    EXPECT_THROW(runTask(schritte.widerrufen(genehmigt, widerruf, std::nullopt)), TimeOffNotApproved);
}

TEST_P(DienstplanSchritteTest, overwriting_sick_days_records_them_for_the_revocation)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    EXPECT_EQ(runTask(schritte.genehmigen(fall.antrag(dispatcher), plan, std::nullopt,
                                          GenehmigungWahl{}.copyWith(std::nullopt, true))),
              3);
    EXPECT_EQ(tag("20260304").value(QStringLiteral("dayStatus")), VeylValue("urlaub"));
    EXPECT_EQ(antragFelder().value(QStringLiteral("appliedDays")),
              VeylValue(VeylMap{{QStringLiteral("20260302"), "none"},
                                {QStringLiteral("20260303"), "none"},
                                {QStringLiteral("20260304"), "krank"}}));
    EXPECT_FALSE(antragFelder().contains(QStringLiteral("adminComment")));

    const time_off::TimeOffRequest genehmigt = fall.antrag(dispatcher);
    const AntragWiderruf widerruf = AntragDienstplan::widerrufen(genehmigt, QStringLiteral("t1"),
                                                                 fall.tage(dispatcher, kMon, kWed), {genehmigt});
    EXPECT_EQ(runTask(schritte.widerrufen(genehmigt, widerruf, std::nullopt)), 3);
    EXPECT_EQ(tag("20260304").value(QStringLiteral("dayStatus")), VeylValue("krank")) << "given back";
}

TEST_P(DienstplanSchritteTest, a_decision_without_days_writes_only_the_request)
{
    for (const char* key : {"20260302", "20260303", "20260304"})
        seed(kDays, QString::fromLatin1(key), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), "urlaub"}});
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    EXPECT_TRUE(plan.tage.empty());
    EXPECT_EQ(runTask(schritte.genehmigen(fall.antrag(dispatcher), plan, std::nullopt, GenehmigungWahl{})), 0);
    EXPECT_EQ(antragFelder().value(QStringLiteral("status")), VeylValue("approved"));
    EXPECT_FALSE(antragFelder().contains(QStringLiteral("appliedDays")));

    const time_off::TimeOffRequest genehmigt = fall.antrag(dispatcher);
    const AntragWiderruf widerruf = AntragDienstplan::widerrufen(genehmigt, QStringLiteral("t1"), {});
    EXPECT_EQ(runTask(schritte.widerrufen(genehmigt, widerruf, QStringLiteral("zurück"))), 0);
    EXPECT_EQ(antragFelder().value(QStringLiteral("status")), VeylValue("rejected"));
    EXPECT_FALSE(antragFelder().contains(QStringLiteral("revokedDays")));
}

TEST_P(DienstplanSchritteTest, failures_come_in_the_order_lock_request_changed_day_and_write_nothing)
{
    enum class Stoerung { gesperrt, entschieden, geaendert };
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    const time_off::TimeOffRequest antrag = fall.antrag(dispatcher);
    auto genehmigen = [&] { runTask(schritte.genehmigen(antrag, plan, std::nullopt, GenehmigungWahl{})); };

    // Each case on its own copy of the starting state.
    const VeylMap montag = tag("20260302");
    const VeylMap request = antragFelder();
    auto zuruecksetzen = [&] {
        seed(kDays, QStringLiteral("20260302"), montag);
        seed(kRequests, QStringLiteral("req"), request);
        seed(kLocks, QStringLiteral("202603"), {{QStringLiteral("gesperrt"), false}});
    };
    auto stoeren = [&](Stoerung s) {
        switch (s) {
        case Stoerung::gesperrt:
            seed(kLocks, QStringLiteral("202603"), {{QStringLiteral("gesperrt"), true}});
            break;
        case Stoerung::entschieden:
            EXPECT_TRUE(runTask(TimeOffRequestRepository(store(), zweiter).decide(QStringLiteral("req"), {})));
            break;
        case Stoerung::geaendert:
            runTask(roster::RosterAdminRepository(store(), zweiter)
                        .saveDay(QStringLiteral("emp"), kMon, {{QStringLiteral("remarks"), "neu"}}));
            break;
        }
    };

    struct Erwartung {
        const char* name;
        std::vector<Stoerung> stoerungen;
    };
    for (const Erwartung& e : {Erwartung{"lock first", {Stoerung::gesperrt, Stoerung::entschieden, Stoerung::geaendert}},
                               Erwartung{"then the request", {Stoerung::entschieden, Stoerung::geaendert}},
                               Erwartung{"then the day", {Stoerung::geaendert}}}) {
        SCOPED_TRACE(e.name);
        zuruecksetzen();
        for (Stoerung s : e.stoerungen)
            stoeren(s);
        const VeylMap vorher = antragFelder();
        const VeylMap montagVorher = tag("20260302");
        switch (e.stoerungen.front()) {
        case Stoerung::gesperrt:
            try {
                genehmigen();
                ADD_FAILURE() << "not refused";
            } catch (const AntragDienstplanFehler& fehler) {
                EXPECT_TRUE(ursacheIst<RosterDayLocked>(fehler)) << fehler.message().toStdString();
            }
            break;
        case Stoerung::entschieden:
            EXPECT_THROW(genehmigen(), TimeOffAlreadyDecided);
            break;
        case Stoerung::geaendert:
            try {
                genehmigen();
                ADD_FAILURE() << "not refused";
            } catch (const AntragDienstplanFehler& fehler) {
                EXPECT_TRUE(ursacheIst<TagInzwischenGeaendert>(fehler)) << fehler.message().toStdString();
                EXPECT_EQ(fehler.message(),
                          QStringLiteral("AntragDienstplanFehler(TagInzwischenGeaendert(emp, 20260302))"));
            }
            break;
        }
        EXPECT_EQ(antragFelder(), vorher);
        EXPECT_EQ(tag("20260302"), montagVorher);
        EXPECT_FALSE(peek(kDays, QStringLiteral("20260303")));
        EXPECT_EQ(tag("20260304").value(QStringLiteral("dayStatus")), VeylValue("krank"));
    }
}

TEST_P(DienstplanSchritteTest, a_day_that_appeared_after_planning_fails_the_decision)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    seed(kDays, QStringLiteral("20260303"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("remarks"), "neu"}});
    try {
        runTask(schritte.genehmigen(fall.antrag(dispatcher), plan, std::nullopt, GenehmigungWahl{}));
        ADD_FAILURE() << "not refused";
    } catch (const AntragDienstplanFehler& fehler) {
        EXPECT_TRUE(ursacheIst<TagInzwischenGeaendert>(fehler));
    }
    EXPECT_EQ(antragFelder().value(QStringLiteral("status")), VeylValue("pending"));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dayStatus")), VeylValue("none"));
    EXPECT_FALSE(tag("20260303").contains(QStringLiteral("dayStatus")));
}

TEST_P(DienstplanSchritteTest, of_two_dispatchers_approving_the_second_writes_nothing)
{
    const AntragGenehmigung erster = fall.genehmigungPlanen(dispatcher);
    const AntragGenehmigung zweiterPlan = fall.genehmigungPlanen(zweiter);
    const time_off::TimeOffRequest antrag = fall.antrag(dispatcher);
    DienstplanSchritte andere(store(), zweiter);
    EXPECT_EQ(runTask(schritte.genehmigen(antrag, erster, std::nullopt, GenehmigungWahl{}.copyWith(false))), 1);
    EXPECT_THROW(runTask(andere.genehmigen(antrag, zweiterPlan, std::nullopt, GenehmigungWahl{})), TimeOffAlreadyDecided);
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dayStatus")), VeylValue("none")) << "only the first one's choice";
    EXPECT_EQ(antragFelder().value(QStringLiteral("decidedBy")), VeylValue("disp"));
}

TEST_P(DienstplanSchritteTest, only_the_office_of_the_own_tenant_decides)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    const time_off::TimeOffRequest antrag = fall.antrag(dispatcher);

    FixedSession mitarbeiter{sessionOf("t1", "emp", {VeylRole::driver})};
    FixedSession teamLead{sessionOf("t1", "disp2", {VeylRole::teamLead, VeylRole::accounting})};
    for (const FixedSession* ohneRecht : {&mitarbeiter, &teamLead}) {
        DienstplanSchritte ohne(store(), *ohneRecht);
        EXPECT_THROW(runTask(ohne.genehmigen(antrag, plan, std::nullopt, GenehmigungWahl{})), VeylWriteDenied);
        EXPECT_THROW(runTask(ohne.widerrufen(antrag, AntragWiderruf{.uid = "emp"}, std::nullopt)), VeylWriteDenied);
    }

    FixedSession fremd{sessionOf("t2", "alien", {VeylRole::dispatcher})};
    DienstplanSchritte fremde(store(), fremd);
    EXPECT_ANY_THROW(runTask(fremde.genehmigen(antrag, plan, std::nullopt, GenehmigungWahl{})));
    EXPECT_ANY_THROW(runTask(fremde.genehmigen(antrag, AntragGenehmigung{.uid = "emp"}, std::nullopt, GenehmigungWahl{})));
    nichtsGeschrieben();
}

TEST_P(DienstplanSchritteTest, steps_remove_write_dispositively_and_skip_the_check_for_unplanned_days)
{
    seed(kDays, QStringLiteral("20260303"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("remarks"), "alt"}});
    std::vector<TagSchreiben> steps{
        TagSchreiben{.felder = VeylMap{{QStringLiteral("remarks"), "neu"}}, .tag = kMon, .uid = "emp"},
        TagSchreiben{.felder = std::nullopt, .tag = DateTime::local(2026, 3, 3, 17), .uid = "emp"},
    };
    runTask(schritte.ausfuehren(steps, {}, true, {{QStringLiteral("emp"), QStringLiteral("Emma")}}));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("remarks")), VeylValue("neu"));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dispoRevision")), VeylValue(2));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("userName")), VeylValue("Emma"));
    EXPECT_FALSE(peek(kDays, QStringLiteral("20260303")));
}

TEST_P(DienstplanSchritteTest, a_whole_day_step_writes_per_diem_and_confirmation_a_plan_step_does_not)
{
    const VeylMap vma{{QStringLiteral("country"), "Deutschland"},
                      {QStringLiteral("amount"), 14.0},
                      {QStringLiteral("source"), "automatic"},
                      {QStringLiteral("isManual"), false}};
    VeylMap bestaetigt = geplanterTag("none");
    bestaetigt.insert(QStringLiteral("isConfirmed"), true);
    for (const bool ganz : {false, true}) {
        SCOPED_TRACE(ganz ? "whole_day" : "plan");
        seed(kDays, QStringLiteral("20260303"), bestaetigt);
        std::vector<TagSchreiben> steps{TagSchreiben{
            .felder = VeylMap{{QStringLiteral("remarks"), "neu"},
                              {QStringLiteral("isConfirmed"), false},
                              {QStringLiteral("vmaDetails"), vma}},
            .tag = DateTime::local(2026, 3, 3),
            .uid = "emp",
            .ganzerTag = ganz}};
        runTask(schritte.ausfuehren(steps, {}, true));
        EXPECT_EQ(tag("20260303").value(QStringLiteral("remarks")), VeylValue("neu"));
        EXPECT_EQ(tag("20260303").value(QStringLiteral("isConfirmed")), VeylValue(!ganz));
        EXPECT_EQ(tag("20260303").value(QStringLiteral("vmaDetails")), ganz ? VeylValue(vma) : VeylValue());
    }
}

TEST_P(DienstplanSchritteTest, whole_day_steps_are_the_own_tenants_office_only)
{
    const VeylMap vma{{QStringLiteral("country"), "Deutschland"}, {QStringLiteral("amount"), 99.0}};
    const std::vector<TagSchreiben> steps{TagSchreiben{
        .felder = VeylMap{{QStringLiteral("remarks"), "fremd"}, {QStringLiteral("vmaDetails"), vma}},
        .tag = kMon,
        .uid = "emp",
        .ganzerTag = true}};
    // The employee himself holds no office role; a dispatcher of another
    // tenant does not reach t1's days.
    FixedSession mitarbeiter{sessionOf("t1", "emp", {VeylRole::driver})};
    FixedSession fremd{sessionOf("t2", "alien", {VeylRole::dispatcher})};
    for (const FixedSession* wer : {&mitarbeiter, &fremd}) {
        SCOPED_TRACE(wer == &mitarbeiter ? "employee" : "other tenant");
        DienstplanSchritte ohne(store(), *wer);
        EXPECT_ANY_THROW(runTask(ohne.ausfuehren(steps, {}, true)));
    }
    EXPECT_EQ(tag("20260302").value(QStringLiteral("clientName")), VeylValue("Rhein Cargo"));
    EXPECT_FALSE(tag("20260302").contains(QStringLiteral("remarks")));
    EXPECT_FALSE(tag("20260302").contains(QStringLiteral("vmaDetails")));
    EXPECT_EQ(tag("20260302").value(QStringLiteral("dispoRevision")), VeylValue(1));
}

INSTANTIATE_TEST_SUITE_P(Stores, DienstplanSchritteTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// On the counting store: refusals before the store is reached, and a change
// of another user landing while the transaction runs.
class DienstplanSchritteZaehlTest : public ::testing::Test {
protected:
    DienstplanSchritteZaehlTest()
    {
        fall.seedUsers([this](const QString& path, const QString& id, const VeylMap& map) {
            store.seedAll(path, {{id, map}});
        });
    }

    veyl::testing::TenantTestStore store;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    Entscheidung fall{store};
    DienstplanSchritte schritte{store, dispatcher};
};

TEST_F(DienstplanSchritteZaehlTest, the_same_day_twice_is_refused_before_any_read)
{
    std::vector<TagSchreiben> doppelt{
        TagSchreiben{.felder = VeylMap{}, .tag = kMon, .uid = "emp"},
        TagSchreiben{.felder = std::nullopt, .tag = DateTime::local(2026, 3, 2, 23, 59), .uid = "emp"},
    };
    const int reads = store.reads;
    try {
        runTask(schritte.ausfuehren(doppelt, {}));
        ADD_FAILURE() << "not refused";
    } catch (const ArgumentError& fehler) {
        EXPECT_EQ(fehler.message(), QStringLiteral("ein Tag doppelt"));
        EXPECT_EQ(fehler.name(), QStringLiteral("schritte"));
    }
    EXPECT_EQ(store.reads, reads);
    EXPECT_EQ(store.transactions, 0);

    runTask(schritte.ausfuehren({}, {}));
    EXPECT_EQ(store.transactions, 0) << "nothing to do";
}

TEST_F(DienstplanSchritteZaehlTest, a_change_landing_during_the_transaction_fails_it_and_nothing_is_written)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    const time_off::TimeOffRequest antrag = fall.antrag(dispatcher);
    bool gelandet = false;
    store.duringTransactionRead = [&](const QString& path, const QString& id) {
        if (gelandet || path != kDays || id != QStringLiteral("20260302"))
            return;
        gelandet = true;
        VeylMap geaendert = geplanterTag("none");
        geaendert.insert(QStringLiteral("dispoRevision"), 2);
        store.seedAll(kDays, {{QStringLiteral("20260302"), geaendert}});
    };
    try {
        runTask(schritte.genehmigen(antrag, plan, std::nullopt, GenehmigungWahl{}));
        ADD_FAILURE() << "not refused";
    } catch (const AntragDienstplanFehler& fehler) {
        EXPECT_TRUE(ursacheIst<TagInzwischenGeaendert>(fehler)) << fehler.message().toStdString();
    }
    EXPECT_TRUE(gelandet);
    const std::optional<VeylDocument> request = store.peek(kRequests, QStringLiteral("req"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->data().value(QStringLiteral("status")), VeylValue("pending"));
    EXPECT_FALSE(store.peek(kDays, QStringLiteral("20260303")));
    EXPECT_EQ(store.peek(kDays, QStringLiteral("20260302"))->data().value(QStringLiteral("dispoRevision")), VeylValue(2));
}

TEST_F(DienstplanSchritteZaehlTest, a_store_failure_is_wrapped_and_writes_nothing)
{
    const AntragGenehmigung plan = fall.genehmigungPlanen(dispatcher);
    store.failSetNumber = store.sets + 2;
    EXPECT_THROW(runTask(schritte.genehmigen(fall.antrag(dispatcher), plan, std::nullopt, GenehmigungWahl{})),
                 AntragDienstplanFehler);
    EXPECT_EQ(store.peek(kRequests, QStringLiteral("req"))->data().value(QStringLiteral("status")), VeylValue("pending"));
    EXPECT_FALSE(store.peek(kDays, QStringLiteral("20260303")));
}

} // namespace
} // namespace veyl::roster_admin::dienstplan_schritte_test
