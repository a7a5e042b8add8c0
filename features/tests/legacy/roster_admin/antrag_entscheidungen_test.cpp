// Time-off decisions through the roster administration's data access, over
// both stores: planning from the stored days and locks, carrying out,
// rejecting, the open-request list, and who may decide.
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "legacy/compat/legacy_di.h"

#include "collection/veyl_collection.h"
#include "roster_admin/dienstplan_schritte.h"
#include "time_off/time_off.h"
#include "time_off/time_off_request_repository.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::legacy::roster_admin::antrag_entscheidungen_test {
namespace {

using compat::LegacyDi;
using veyl::roster_admin::AntragGenehmigung;
using veyl::roster_admin::AntragWiderruf;
using veyl::roster_admin::GenehmigungWahl;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kTage = QStringLiteral("users/emp/dailyEntries");
const QString kAntraege = QStringLiteral("time_off_requests");

VeylMap antrag(const char* status, const DateTime& von, const DateTime& bis, const char* createdAt = nullptr)
{
    VeylMap map{{QStringLiteral("tenantId"), "t1"},     {QStringLiteral("userId"), "emp"},
                {QStringLiteral("userName"), "Emma"},   {QStringLiteral("type"), "urlaub"},
                {QStringLiteral("status"), status},     {QStringLiteral("startDate"), von},
                {QStringLiteral("endDate"), bis}};
    if (createdAt)
        map.insert(QStringLiteral("createdAt"), *DateTime::tryParse(QString::fromLatin1(createdAt)));
    return map;
}

class AntragEntscheidungenTest : public veyl::testing::StoreSuite {
protected:
    AntragEntscheidungenTest()
    {
        for (const char* user : {"emp", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("alien"), {{QStringLiteral("tenantId"), "t2"}});
        // 30 March to 1 April 2026: a planned day, a day without document,
        // a day in a locked month.
        seed(kAntraege, QStringLiteral("req"), antrag("pending", DateTime::local(2026, 3, 30), DateTime::local(2026, 4, 1)));
        seed(kTage, QStringLiteral("20260330"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), "none"},
              {QStringLiteral("clientName"), "Rhein Cargo"}});
        seed(QStringLiteral("users/emp/dienstplan_sperren"), QStringLiteral("202604"), {{QStringLiteral("gesperrt"), true}});
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    time_off::TimeOffRequest gelesen(const char* id = "req")
    {
        const std::optional<time_off::TimeOffRequest> request = runTask(daten.antragLesen(QString::fromLatin1(id)));
        EXPECT_TRUE(request);
        return request.value_or(time_off::TimeOffRequest{});
    }
    VeylValue status(const char* key) { return fieldsOf(kTage, QString::fromLatin1(key)).value(u"dayStatus"); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
};

TEST_P(AntragEntscheidungenTest, approve_and_revoke_from_the_stored_days_and_locks)
{
    const AntragGenehmigung plan = runTask(daten.genehmigungPlanen(gelesen()));
    ASSERT_EQ(plan.tage.size(), 2U);
    EXPECT_EQ(plan.tage[0].plan.daten.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(plan.gesperrt, std::vector<QDate>{QDate(2026, 4, 1)});
    EXPECT_EQ(plan.stand.keys(), (QStringList{"emp|20260330", "emp|20260331"}));

    EXPECT_EQ(runTask(daten.antragGenehmigen(gelesen(), plan, QStringLiteral("gute Erholung"), GenehmigungWahl{})), 2);
    EXPECT_EQ(status("20260330"), VeylValue("urlaub"));
    EXPECT_EQ(status("20260331"), VeylValue("urlaub"));
    EXPECT_FALSE(peek(kTage, QStringLiteral("20260401"))) << "the locked month stays untouched";
    const time_off::TimeOffRequest genehmigt = gelesen();
    EXPECT_EQ(genehmigt.status, time_off::TimeOffStatus::approved);
    EXPECT_EQ(genehmigt.adminComment, QStringLiteral("gute Erholung"));
    EXPECT_EQ(genehmigt.appliedDays.keys(), (QStringList{"20260330", "20260331"}));

    // Another approval of the same kind covers the last day: it stays.
    VeylMap zweiter = antrag("approved", DateTime::local(2026, 3, 31), DateTime::local(2026, 3, 31));
    seed(kAntraege, QStringLiteral("req2"), zweiter);
    const AntragWiderruf widerruf = runTask(daten.widerrufPlanen(genehmigt));
    EXPECT_EQ(widerruf.abgedeckt, std::vector<QDate>{QDate(2026, 3, 31)});
    ASSERT_EQ(widerruf.tage.size(), 1U);
    EXPECT_EQ(runTask(daten.antragWiderrufen(genehmigt, widerruf, QString())), 1);
    EXPECT_EQ(status("20260330"), VeylValue("none"));
    EXPECT_EQ(status("20260331"), VeylValue("urlaub"));
    EXPECT_TRUE(gelesen().revokedAt.has_value());
}

TEST_P(AntragEntscheidungenTest, a_request_without_applied_days_is_revoked_without_reading_days)
{
    time_off::TimeOffRequest ohneTage = gelesen();
    const AntragWiderruf widerruf = runTask(daten.widerrufPlanen(ohneTage));
    EXPECT_TRUE(widerruf.tage.empty());
    EXPECT_TRUE(widerruf.stand.isEmpty());
}

TEST_P(AntragEntscheidungenTest, rejecting_writes_only_the_request)
{
    EXPECT_FALSE(runTask(daten.antragAblehnen(QStringLiteral("fehlt"), QString())));
    EXPECT_TRUE(runTask(daten.antragAblehnen(QStringLiteral("req"), QStringLiteral(" nein "))));
    EXPECT_EQ(gelesen().status, time_off::TimeOffStatus::rejected);
    EXPECT_EQ(gelesen().adminComment, QStringLiteral("nein"));
    EXPECT_THROW(runTask(daten.antragAblehnen(QStringLiteral("req"), QString())), time_off::TimeOffAlreadyDecided);
    EXPECT_EQ(status("20260330"), VeylValue("none"));
    EXPECT_FALSE(peek(kTage, QStringLiteral("20260331")));
}

TEST_P(AntragEntscheidungenTest, the_open_list_keeps_only_pending_requests)
{
    seed(kAntraege, QStringLiteral("a"), antrag("approved", DateTime::local(2026, 5, 4), DateTime::local(2026, 5, 4)));
    seed(kAntraege, QStringLiteral("b"), antrag("rejected", DateTime::local(2026, 5, 5), DateTime::local(2026, 5, 5)));
    seed(kAntraege, QStringLiteral("c"),
         antrag("pending", DateTime::local(2026, 6, 1), DateTime::local(2026, 6, 2), "2026-02-01T10:00:00.000Z"));
    veyl::testing::StreamProbe<QList<TimeOffRequest>> offen(daten.offeneAntraegeLaufend());
    ASSERT_TRUE(offen.waitForValues(1));
    QStringList ids;
    for (const TimeOffRequest& eintrag : offen.values.back())
        ids.append(eintrag.id);
    EXPECT_EQ(ids, (QStringList{"req", "c"})) << "newest creation first; without one the start date counts";
}

TEST_P(AntragEntscheidungenTest, only_the_office_of_the_own_tenant_decides)
{
    struct Fall {
        const char* name;
        QList<VeylRole> rollen;
        bool entscheidet;
    };
    for (const Fall& fall : {Fall{"dispatcher", {VeylRole::dispatcher}, true}, Fall{"admin", {VeylRole::admin}, true},
                             Fall{"owner", {VeylRole::owner}, true},
                             Fall{"accounting", {VeylRole::accounting}, false},
                             Fall{"team lead", {VeylRole::teamLead}, false},
                             Fall{"driver", {VeylRole::driver}, false}}) {
        sitzung.set(sessionOf("t1", "disp", QSet<VeylRole>(fall.rollen.begin(), fall.rollen.end())));
        EXPECT_EQ(daten.entscheidetAntraege(), fall.entscheidet) << fall.name;
    }
    sitzung.set(std::nullopt);
    EXPECT_FALSE(daten.entscheidetAntraege());

    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    const time_off::TimeOffRequest antragVorher = gelesen();
    const AntragGenehmigung plan = runTask(daten.genehmigungPlanen(antragVorher));

    sitzung.set(sessionOf("t1", "emp", {VeylRole::driver}));
    EXPECT_THROW(runTask(daten.antragGenehmigen(antragVorher, plan, QString(), GenehmigungWahl{})), VeylWriteDenied);
    EXPECT_THROW(runTask(daten.antragAblehnen(QStringLiteral("req"), QString())), VeylWriteDenied);

    sitzung.set(sessionOf("t2", "alien", {VeylRole::dispatcher}));
    EXPECT_ANY_THROW(runTask(daten.genehmigungPlanen(antragVorher)));
    EXPECT_ANY_THROW(runTask(daten.antragGenehmigen(antragVorher, plan, QString(), GenehmigungWahl{})));
    EXPECT_FALSE(runTask(daten.antragAblehnen(QStringLiteral("req"), QString()))) << "another tenant's request";

    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    EXPECT_EQ(gelesen().status, time_off::TimeOffStatus::pending);
    EXPECT_EQ(status("20260330"), VeylValue("none"));
    EXPECT_FALSE(peek(kTage, QStringLiteral("20260331")));
}

TEST_P(AntragEntscheidungenTest, without_store_or_session_every_call_fails_with_its_state_error)
{
    const time_off::TimeOffRequest request = gelesen();
    sitzung.set(std::nullopt);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { runTask(daten.antragLesen(QStringLiteral("req"))); },
             [&] { runTask(daten.genehmigungPlanen(request)); },
             [&] { runTask(daten.antragAblehnen(QStringLiteral("req"), QString())); },
             [&] { runTask(daten.antragGenehmigen(request, AntragGenehmigung{}, QString(), GenehmigungWahl{})); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
        }
    }
    LegacyDi::clear();
    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    try {
        runTask(daten.antragLesen(QStringLiteral("req")));
        ADD_FAILURE() << "no failure";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Speicher eingetragen."));
    }
    EXPECT_EQ(DienstplanVerwaltungDaten::standSchluessel(QStringLiteral("emp"), DateTime::local(2026, 3, 30, 23, 59)),
              QStringLiteral("emp|20260330"));
}

INSTANTIATE_TEST_SUITE_P(Stores, AntragEntscheidungenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::roster_admin::antrag_entscheidungen_test
