// The weekly plan's changes written and undone through the roster
// administration's guarded day write, over both stores: one transaction per
// change, nothing written when a day moved on, undo back to the day as it
// was, and only the office of the own tenant writes.
#include "legacy/weekly_plan/wochenplan_schreiben.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "roster_admin/plan_felder.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::wochenplan_schreiben_test {
namespace {

using compat::LegacyDi;
using veyl::roster_admin::PlanungsStand;
using veyl::roster_admin::TagInzwischenGeaendert;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
namespace A = WochenplanAktionen;

const DateTime kMo = DateTime::local(2025, 3, 3);
const DateTime kDo = DateTime::local(2025, 3, 6);

QString iso(int tag, int stunde)
{
    return DateTime::local(2025, 3, tag, stunde).toIso8601String();
}

QString tagePfad(const char* uid)
{
    return QStringLiteral("users/") + QString::fromLatin1(uid) + QStringLiteral("/dailyEntries");
}

// A planned day of the tenant as an earlier dispatcher write left it.
VeylMap geplant(int tag, const char* tenant = "t1")
{
    const VeylMap schicht{{QStringLiteral("clientName"), "Rhein Cargo"},
                          {QStringLiteral("activity"), "Tf"},
                          {QStringLiteral("scheduleStartTime"), iso(tag, 6)},
                          {QStringLiteral("scheduleEndTime"), iso(tag, 14)}};
    return VeylMap{{QStringLiteral("tenantId"), tenant},
                   {QStringLiteral("date"), DateTime::local(2025, 3, tag).dayKey()},
                   {QStringLiteral("dayStatus"), "none"},
                   {QStringLiteral("remarks"), "Früh"},
                   {QStringLiteral("dispoRevision"), 1},
                   {QStringLiteral("updatedAt"), DateTime::utc(2025, 2, 1, 8)},
                   {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}};
}

// The stored day without what every write stamps anew.
VeylMap ohneStempel(VeylMap tag)
{
    for (const char* key : {"updatedAt", "dispoRevision", "dispoChangedAt", "userName"})
        tag.remove(QString::fromLatin1(key));
    return tag;
}

const WochenplanAenderung& aenderungIn(const WochenplanErgebnis& ergebnis)
{
    static const WochenplanAenderung keine;
    const WochenplanAenderung* a = std::get_if<WochenplanAenderung>(&ergebnis);
    EXPECT_TRUE(a) << "a change was expected";
    return a ? *a : keine;
}

class WochenplanSchreibenTest : public veyl::testing::StoreSuite {
protected:
    WochenplanSchreibenTest()
    {
        for (const char* user : {"u1", "u2", "disp", "emp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("alien"), {{QStringLiteral("tenantId"), "t2"}});
        seed(tagePfad("u1"), QStringLiteral("20250303"), geplant(3));
        seed(tagePfad("alien"), QStringLiteral("20250306"), geplant(6, "t2"));
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    std::optional<VeylMap> lesen(const char* uid, const DateTime& tag)
    {
        return runTask(daten.tag(QString::fromLatin1(uid), tag));
    }
    std::optional<VeylMap> gespeichert(const char* uid, const char* key)
    {
        const std::optional<VeylDocument> dokument = peek(tagePfad(uid), QString::fromLatin1(key));
        if (!dokument)
            return std::nullopt;
        return dokument->data();
    }

    // The move of u1's Monday to u2's Thursday as planned from fresh reads.
    struct Geplant {
        WochenplanAenderung aenderung;
        PlanungsStand gelesen;
    };
    Geplant verschiebenGeplant()
    {
        const std::optional<VeylMap> quelle = lesen("u1", kMo);
        const std::optional<VeylMap> ziel = lesen("u2", kDo);
        const WochenplanErgebnis ergebnis = A::verschieben(kMo, false, "u1", quelle, ziel, kDo, false, "u2");
        return Geplant{aenderungIn(ergebnis),
                       PlanungsStand{{QStringLiteral("u1|20250303"), quelle}, {QStringLiteral("u2|20250306"), ziel}}};
    }

    const QMap<QString, QString> namen{{QStringLiteral("u1"), QStringLiteral("Anna Berg")},
                                       {QStringLiteral("u2"), QStringLiteral("Ben Hahn")}};
    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    roster_admin::DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
};

TEST_P(WochenplanSchreibenTest, a_move_is_written_in_one_write_and_undone_to_the_day_as_it_was)
{
    const VeylMap vorher = gespeichert("u1", "20250303").value();
    const Geplant plan = verschiebenGeplant();
    runTask(WochenplanSchreiben::schreiben(daten, plan.aenderung, plan.gelesen, namen));

    const std::optional<VeylMap> ziel = gespeichert("u2", "20250306");
    ASSERT_TRUE(ziel);
    const VeylMap zielSchicht = ziel->value(u"shifts").toList().at(0).toMap();
    EXPECT_EQ(zielSchicht.value(u"clientName"), VeylValue("Rhein Cargo"));
    EXPECT_EQ(zielSchicht.value(u"scheduleStartTime"), VeylValue(iso(6, 6)));
    EXPECT_EQ(ziel->value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(ziel->value(u"userName"), VeylValue("Ben Hahn"));
    const std::optional<VeylMap> quelle = gespeichert("u1", "20250303");
    ASSERT_TRUE(quelle);
    EXPECT_FALSE(veyl::roster_admin::PlanFelder::hatPlan(quelle));
    EXPECT_EQ(quelle->value(u"dispoRevision"), VeylValue(2));

    runTask(WochenplanSchreiben::zuruecknehmen(daten, plan.aenderung, namen));
    EXPECT_FALSE(gespeichert("u2", "20250306")) << "the day the move created is gone again";
    const std::optional<VeylMap> zurueck = gespeichert("u1", "20250303");
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(ohneStempel(*zurueck), ohneStempel(vorher));
}

TEST_P(WochenplanSchreibenTest, a_day_changed_since_it_was_read_fails_the_whole_write)
{
    struct Fall {
        const char* name;
        const char* uid;
        const char* key;
        VeylMap inzwischen;
    };
    VeylMap bearbeitet = geplant(3);
    bearbeitet.insert(QStringLiteral("remarks"), "Spät");
    bearbeitet.insert(QStringLiteral("updatedAt"), DateTime::utc(2025, 3, 1, 9));
    VeylMap angelegt = geplant(6);
    angelegt.insert(QStringLiteral("dispoRevision"), 3);
    const std::vector<Fall> faelle = {
        {"the source was edited", "u1", "20250303", bearbeitet},
        {"the target was planned by someone else", "u2", "20250306", angelegt},
    };
    // The first case fails its write, so the second starts without a target.
    for (const Fall& f : faelle) {
        seed(tagePfad("u1"), QStringLiteral("20250303"), geplant(3));
        const Geplant plan = verschiebenGeplant();
        seed(tagePfad(f.uid), QString::fromLatin1(f.key), f.inzwischen);
        const std::optional<VeylMap> quelleVorher = gespeichert("u1", "20250303");
        const std::optional<VeylMap> zielVorher = gespeichert("u2", "20250306");

        EXPECT_THROW(runTask(WochenplanSchreiben::schreiben(daten, plan.aenderung, plan.gelesen, namen)),
                     TagInzwischenGeaendert)
            << f.name;
        EXPECT_EQ(gespeichert("u1", "20250303"), quelleVorher) << f.name;
        EXPECT_EQ(gespeichert("u2", "20250306"), zielVorher) << f.name;
    }
}

TEST_P(WochenplanSchreibenTest, undo_after_the_employee_changed_the_plan_is_refused_and_writes_nothing)
{
    const std::optional<VeylMap> ziel = lesen("u2", kDo);
    const WochenplanErgebnis ergebnis =
        A::einfuegen(true, kDo, false, kMo, lesen("u1", kMo), "u2", ziel);
    const WochenplanAenderung aenderung = aenderungIn(ergebnis);
    runTask(WochenplanSchreiben::schreiben(daten, aenderung, PlanungsStand{{QStringLiteral("u2|20250306"), ziel}},
                                           namen));

    VeylMap bearbeitet = gespeichert("u2", "20250306").value();
    VeylList schichten = bearbeitet.value(u"shifts").toList();
    VeylMap erste = schichten.at(0).toMap();
    erste.insert(QStringLiteral("scheduleEndTime"), iso(6, 18));
    schichten[0] = erste;
    bearbeitet.insert(QStringLiteral("shifts"), schichten);
    seed(tagePfad("u2"), QStringLiteral("20250306"), bearbeitet);

    EXPECT_THROW(runTask(WochenplanSchreiben::zuruecknehmen(daten, aenderung, namen)), RueckgaengigNichtMehrSicher);
    EXPECT_EQ(gespeichert("u2", "20250306"), bearbeitet);
}

TEST_P(WochenplanSchreibenTest, undo_clears_only_the_plan_of_a_created_day_the_driver_has_confirmed_since)
{
    const WochenplanErgebnis ergebnis =
        A::einfuegen(true, kDo, false, kMo, lesen("u1", kMo), "u2", std::nullopt);
    const WochenplanAenderung aenderung = aenderungIn(ergebnis);
    runTask(WochenplanSchreiben::schreiben(
        daten, aenderung, PlanungsStand{{QStringLiteral("u2|20250306"), std::nullopt}}, namen));
    VeylMap bestaetigt = gespeichert("u2", "20250306").value();
    bestaetigt.insert(QStringLiteral("confirmedByDriverAt"), DateTime::utc(2025, 3, 5, 18));
    seed(tagePfad("u2"), QStringLiteral("20250306"), bestaetigt);

    runTask(WochenplanSchreiben::zuruecknehmen(daten, aenderung, namen));
    const std::optional<VeylMap> danach = gespeichert("u2", "20250306");
    ASSERT_TRUE(danach) << "a confirmed day is never removed";
    EXPECT_FALSE(veyl::roster_admin::PlanFelder::hatPlan(danach));
    EXPECT_TRUE(danach->contains(u"confirmedByDriverAt"));
}

TEST_P(WochenplanSchreibenTest, undo_keeps_a_created_day_the_employee_acknowledged_in_some_version)
{
    const WochenplanErgebnis ergebnis =
        A::einfuegen(true, kDo, false, kMo, lesen("u1", kMo), "u2", std::nullopt);
    const WochenplanAenderung aenderung = aenderungIn(ergebnis);
    runTask(WochenplanSchreiben::schreiben(
        daten, aenderung, PlanungsStand{{QStringLiteral("u2|20250306"), std::nullopt}}, namen));
    const A::AktuelleTage aktuell{{QStringLiteral("u2|20250306"), lesen("u2", kDo)}};
    EXPECT_TRUE(runTask(WochenplanSchreiben::schonBestaetigt(daten, aenderung, aktuell)).isEmpty());

    // The employee acknowledged the change (the day itself was set back).
    seed(QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("u2_x"),
         VeylMap{{QStringLiteral("userId"), "u2"},
                 {QStringLiteral("kind"), "rosterChange"},
                 {QStringLiteral("subjectId"), "20250306"},
                 {QStringLiteral("version"), "1"}});
    EXPECT_EQ(runTask(WochenplanSchreiben::schonBestaetigt(daten, aenderung, aktuell)),
              QSet<QString>{QStringLiteral("u2|20250306")});
    EXPECT_TRUE(runTask(WochenplanSchreiben::schonBestaetigt(
                            daten, aenderung, A::AktuelleTage{{QStringLiteral("u2|20250306"), std::nullopt}}))
                    .isEmpty())
        << "a day already gone is no candidate";

    runTask(WochenplanSchreiben::zuruecknehmen(daten, aenderung, namen));
    const std::optional<VeylMap> danach = gespeichert("u2", "20250306");
    ASSERT_TRUE(danach) << "an acknowledged day is never removed";
    EXPECT_FALSE(veyl::roster_admin::PlanFelder::hatPlan(danach));
}

TEST_P(WochenplanSchreibenTest, only_the_office_of_the_own_tenant_writes_and_undoes)
{
    // Another tenant's day, planned from a read that saw nothing of it.
    const WochenplanErgebnis fremd = A::einfuegen(true, kDo, false, kMo, geplant(3), "alien", std::nullopt);
    const std::optional<VeylMap> alienVorher = gespeichert("alien", "20250306");
    EXPECT_ANY_THROW(runTask(WochenplanSchreiben::schreiben(
        daten, aenderungIn(fremd), PlanungsStand{{QStringLiteral("alien|20250306"), std::nullopt}}, namen)));
    EXPECT_ANY_THROW(runTask(WochenplanSchreiben::schreiben(daten, aenderungIn(fremd), PlanungsStand{}, namen)));
    EXPECT_EQ(gespeichert("alien", "20250306"), alienVorher);

    // A move that someone without an office role (or of another tenant)
    // tries to write or undo.
    const Geplant plan = verschiebenGeplant();
    const std::optional<VeylMap> quelleVorher = gespeichert("u1", "20250303");
    struct Fall {
        const char* name;
        VeylSession sitzung;
    };
    const std::vector<Fall> faelle = {
        {"driver", sessionOf("t1", "emp", {VeylRole::driver})},
        {"employee", sessionOf("t1", "emp", {VeylRole::user})},
        {"dispatcher of another tenant", sessionOf("t2", "alien", {VeylRole::dispatcher})},
    };
    for (const Fall& f : faelle) {
        sitzung.set(f.sitzung);
        EXPECT_ANY_THROW(runTask(WochenplanSchreiben::schreiben(daten, plan.aenderung, plan.gelesen, namen)))
            << f.name;
        EXPECT_FALSE(gespeichert("u2", "20250306")) << f.name;
        EXPECT_EQ(gespeichert("u1", "20250303"), quelleVorher) << f.name;
    }

    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    runTask(WochenplanSchreiben::schreiben(daten, plan.aenderung, plan.gelesen, namen));
    const std::optional<VeylMap> geschrieben = gespeichert("u2", "20250306");
    for (const Fall& f : faelle) {
        sitzung.set(f.sitzung);
        EXPECT_ANY_THROW(runTask(WochenplanSchreiben::zuruecknehmen(daten, plan.aenderung, namen))) << f.name;
        EXPECT_EQ(gespeichert("u2", "20250306"), geschrieben) << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, WochenplanSchreibenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_schreiben_test
