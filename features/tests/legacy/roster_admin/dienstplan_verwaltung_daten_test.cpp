// The roster administration's data access over both stores: other
// employees' days, month locks, plannable employees and their name tags,
// dispatcher activities, approvals, request lists, and what the store
// refuses to a user without an office role and to another tenant's office.
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "legacy/compat/legacy_di.h"

#include "collection/veyl_collection.h"
#include "day_document/legacy_store_values.h"
#include "errors/errors.h"
#include "store/memory_store.h"
#include "roster/roster_activity_catalog.h"
#include "working_time/working_time_limits.h"

#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::legacy::roster_admin::daten_test {
namespace {

using compat::AppUser;
using compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kAnnaTage = QStringLiteral("users/anna/dailyEntries");
const QString kBenTage = QStringLiteral("users/ben/dailyEntries");

// The failure text of a call, empty when it succeeded.
QString fehlerVon(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

VeylMap tagMit(const char* remarks, const char* tenant = "t1")
{
    return VeylMap{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("remarks"), remarks}};
}

VeylMap konto(const char* name, VeylList roles, const char* email = "", const char* tenant = "t1")
{
    VeylMap map{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("roles"), roles}};
    if (*name)
        map.insert(QStringLiteral("displayName"), name);
    if (*email)
        map.insert(QStringLiteral("email"), email);
    return map;
}

AppUser nutzer(const char* id, const char* name, QSet<VeylRole> roles, const char* email = "")
{
    AppUser user;
    user.id = QString::fromUtf8(id);
    if (*name)
        user.displayName = QString::fromUtf8(name);
    user.email = QString::fromUtf8(email);
    user.roleSet = roles;
    return user;
}

class DienstplanVerwaltungDatenTest : public veyl::testing::StoreSuite {
protected:
    DienstplanVerwaltungDatenTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}, "a.berg@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        seed(QStringLiteral("users"), QStringLiteral("alien"), konto("Fremd", {"driver"}, "", "t2"));
        seed(QStringLiteral("users"), QStringLiteral("disp2"), konto("Andere Dispo", {"dispatcher"}, "", "t2"));
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
};

TEST_P(DienstplanVerwaltungDatenTest, a_range_of_days_includes_both_ends_and_leaves_out_other_tenants)
{
    seed(kAnnaTage, QStringLiteral("20250228"), tagMit("Februar"));
    seed(kAnnaTage, QStringLiteral("20250301"), tagMit("erster"));
    seed(kAnnaTage, QStringLiteral("20250331"), tagMit("letzter"));
    seed(kAnnaTage, QStringLiteral("20250315"), tagMit("fremd", "t2"));
    seed(kAnnaTage, QStringLiteral("20250401"), tagMit("April"));

    const TageKarte maerz = runTask(daten.tage(QStringLiteral("anna"), DateTime::local(2025, 3, 1, 18),
                                               DateTime::local(2025, 3, 31, 6)));
    ASSERT_EQ(maerz.size(), 2u);
    EXPECT_EQ(maerz.at(QStringLiteral("20250301")).value(u"remarks"), VeylValue("erster"));
    EXPECT_EQ(maerz.at(QStringLiteral("20250331")).value(u"remarks"), VeylValue("letzter"));

    const TageKarte einTag = runTask(
        daten.tage(QStringLiteral("anna"), DateTime::local(2025, 3, 31), DateTime::local(2025, 3, 31, 23, 59)));
    ASSERT_EQ(einTag.size(), 1u);
    EXPECT_TRUE(runTask(daten.tage(QStringLiteral("anna"), DateTime::local(2025, 4, 1), DateTime::local(2025, 3, 1)))
                    .empty());

    ASSERT_TRUE(runTask(daten.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 1, 12))));
    EXPECT_FALSE(runTask(daten.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 15))));
    EXPECT_FALSE(runTask(daten.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 16))));
}

TEST_P(DienstplanVerwaltungDatenTest, a_day_is_saved_as_a_dispositive_change_and_removed_once)
{
    seed(kAnnaTage, QStringLiteral("20250303"), VeylMap{{QStringLiteral("tenantId"), "t1"},
                                                        {QStringLiteral("dispoRevision"), 2},
                                                        {QStringLiteral("startTime"), "2025-03-03T06:00:00.000"}});
    VeylMap plan{{QStringLiteral("remarks"), "Gleis 3"}, {QStringLiteral("startTime"), day_document::loeschen()}};
    runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 3, 9), plan, QStringLiteral(" Anna ")));
    const VeylMap gespeichert = fieldsOf(kAnnaTage, QStringLiteral("20250303"));
    EXPECT_EQ(gespeichert.value(u"remarks"), VeylValue("Gleis 3"));
    EXPECT_EQ(gespeichert.value(u"dispoRevision"), VeylValue(3));
    EXPECT_FALSE(gespeichert.contains(u"startTime"));
    EXPECT_EQ(gespeichert.value(u"userName"), VeylValue("Anna"));

    EXPECT_TRUE(runTask(daten.tagLoeschen(QStringLiteral("anna"), DateTime::local(2025, 3, 3))));
    EXPECT_FALSE(peek(kAnnaTage, QStringLiteral("20250303")));
    EXPECT_FALSE(runTask(daten.tagLoeschen(QStringLiteral("anna"), DateTime::local(2025, 3, 3))));
}

TEST_P(DienstplanVerwaltungDatenTest, a_day_of_another_tenant_is_refused_and_stays_as_it_was)
{
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("fremd", "t2"));
    EXPECT_THROW(runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 3),
                                            VeylMap{{QStringLiteral("remarks"), "meins"}})),
                 VeylWriteDenied);
    EXPECT_EQ(fieldsOf(kAnnaTage, QStringLiteral("20250303")), tagMit("fremd", "t2"));
}

TEST_P(DienstplanVerwaltungDatenTest, a_user_without_an_office_role_reaches_no_other_employees_days)
{
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("Annas Tag"));
    sitzung.set(sessionOf("t1", "ben", {VeylRole::kastelor, VeylRole::user}));
    const QString fremdeAkten = QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: ");
    EXPECT_TRUE(fehlerVon([&] { runTask(daten.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 3))); })
                    .startsWith(fremdeAkten));
    EXPECT_TRUE(fehlerVon([&] {
                    runTask(daten.tage(QStringLiteral("anna"), DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 31)));
                }).startsWith(fremdeAkten));
    EXPECT_TRUE(fehlerVon([&] {
                    runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 3),
                                               VeylMap{{QStringLiteral("remarks"), "überschrieben"}}));
                }).startsWith(fremdeAkten));
    EXPECT_TRUE(fehlerVon([&] { runTask(daten.tagLoeschen(QStringLiteral("anna"), DateTime::local(2025, 3, 3))); })
                    .startsWith(fremdeAkten));
    EXPECT_EQ(fieldsOf(kAnnaTage, QStringLiteral("20250303")), tagMit("Annas Tag"));

    const GesperrteMonate sperren = runTask(
        daten.gesperrteMonate({QStringLiteral("anna")}, DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 1)));
    EXPECT_TRUE(sperren.monate.isEmpty());
    ASSERT_TRUE(sperren.fehler.contains(QStringLiteral("anna")));

    veyl::testing::StreamProbe<std::optional<VeylMap>> live(
        daten.tagLaufend(QStringLiteral("anna"), DateTime::local(2025, 3, 3)));
    ASSERT_TRUE(live.waitForError());
    EXPECT_TRUE(live.values.empty());
}

TEST_P(DienstplanVerwaltungDatenTest, another_tenants_office_reaches_no_days_of_this_tenant)
{
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("Annas Tag"));
    sitzung.set(sessionOf("t2", "disp2", {VeylRole::dispatcher}));
    EXPECT_FALSE(fehlerVon([&] { runTask(daten.tag(QStringLiteral("anna"), DateTime::local(2025, 3, 3))); })
                     .isEmpty());
    EXPECT_FALSE(fehlerVon([&] {
                     runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 3),
                                                VeylMap{{QStringLiteral("remarks"), "überschrieben"}}));
                 }).isEmpty());
    EXPECT_FALSE(fehlerVon([&] { runTask(daten.tagLoeschen(QStringLiteral("anna"), DateTime::local(2025, 3, 3))); })
                     .isEmpty());
    EXPECT_EQ(fieldsOf(kAnnaTage, QStringLiteral("20250303")), tagMit("Annas Tag"));
}

TEST_P(DienstplanVerwaltungDatenTest, another_tenants_office_sees_none_of_this_tenants_records)
{
    seed(QStringLiteral("employees"), QStringLiteral("e1"),
         VeylMap{{QStringLiteral("tenantId"), "t1"},
                 {QStringLiteral("firebaseUserId"), "anna"},
                 {QStringLiteral("customerApprovals"), VeylList{"RailCo"}}});
    seed(QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("anna_a"),
         VeylMap{{QStringLiteral("userId"), "anna"}, {QStringLiteral("kind"), "rosterChange"},
                 {QStringLiteral("subjectId"), "20250303"}, {QStringLiteral("version"), "1"}});
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "anna"},
                 {QStringLiteral("status"), "pending"}, {QStringLiteral("type"), "urlaub"},
                 {QStringLiteral("startDate"), DateTime::local(2025, 3, 3)}});
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("Annas Tag"));
    sitzung.set(sessionOf("t2", "disp2", {VeylRole::dispatcher}));

    QStringList ids;
    for (const AppUser& konto : runTask(daten.mitarbeiter()))
        ids.append(konto.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("alien"), QStringLiteral("disp2")}));
    EXPECT_EQ(runTask(daten.evuFreigaben(QStringLiteral("anna"))), EvuFreigaben());
    EXPECT_TRUE(runTask(daten.evuFreigabenAller()).isEmpty());
    EXPECT_TRUE(runTask(daten.bestaetigteFassungen(QStringLiteral("anna"))).isEmpty());
    EXPECT_TRUE(
        runTask(daten.bestaetigteFassungenAller(DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 31))).isEmpty());
    veyl::testing::StreamProbe<QList<TimeOffRequest>> antraege(daten.antraegeLaufend());
    ASSERT_TRUE(antraege.waitForValues(1));
    EXPECT_TRUE(antraege.values.back().isEmpty());
    veyl::testing::StreamProbe<std::optional<VeylMap>> tag(
        daten.tagLaufend(QStringLiteral("anna"), DateTime::local(2025, 3, 3)));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !tag.errors.empty() || !tag.values.empty(); }));
    for (const std::optional<VeylMap>& wert : tag.values)
        EXPECT_FALSE(wert);
}

TEST_P(DienstplanVerwaltungDatenTest, month_locks_read_each_user_once_and_keep_failures_per_user)
{
    const auto sperre = [&](const char* user, const char* month, bool locked) {
        seed(QStringLiteral("users/%1/dienstplan_sperren").arg(QString::fromLatin1(user)), QString::fromLatin1(month),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), locked}});
    };
    sperre("anna", "202501", true);
    sperre("anna", "202502", false);
    sperre("anna", "202503", true);
    sperre("anna", "202504", true);
    sperre("ben", "202502", true);

    const GesperrteMonate sperren =
        runTask(daten.gesperrteMonate({QStringLiteral("anna"), QStringLiteral("ben"), QStringLiteral("anna"),
                                       QStringLiteral("alien"), QString()},
                                      DateTime::local(2025, 2, 14), DateTime::local(2025, 3, 31, 23)));
    EXPECT_EQ(sperren.monate.value(QStringLiteral("anna")), (QSet<QString>{QStringLiteral("202503")}));
    EXPECT_EQ(sperren.monate.value(QStringLiteral("ben")), (QSet<QString>{QStringLiteral("202502")}));
    EXPECT_EQ(sperren.monate.size(), 2);
    // Another tenant's employee and an empty id fail alone.
    EXPECT_EQ(sperren.fehler.size(), 2);
    EXPECT_TRUE(sperren.fehler.contains(QStringLiteral("alien")));
    EXPECT_TRUE(sperren.fehler.contains(QString()));
}

TEST_P(DienstplanVerwaltungDatenTest, plannable_employees_leave_out_office_deleted_and_locked_accounts)
{
    VeylMap geloescht = konto("Gelöscht", {"driver"});
    geloescht.insert(QStringLiteral("accountDeletedAt"), DateTime::utc(2025, 1, 1));
    seed(QStringLiteral("users"), QStringLiteral("del"), geloescht);
    VeylMap gesperrt = konto("anna  berg", {"driver"}, "anna@firma.de");
    gesperrt.insert(QStringLiteral("isAccessLocked"), true);
    seed(QStringLiteral("users"), QStringLiteral("lock"), gesperrt);
    VeylMap abgelaufen = konto("Carl", {"user"});
    abgelaufen.insert(QStringLiteral("accessValidUntil"), DateTime::local(2025, 6, 1));
    seed(QStringLiteral("users"), QStringLiteral("carl"), abgelaufen);

    const auto ids = [](const QList<AppUser>& konten) {
        QStringList list;
        for (const AppUser& k : konten)
            list.append(k.id);
        return list;
    };
    const DateTime vorher = DateTime::local(2025, 5, 31);
    const DateTime danach = DateTime::local(2025, 6, 1);
    EinsatzMitarbeiterQuelle quelle = runTask(daten.einsatzMitarbeiterMitQuelle(false, vorher));
    EXPECT_FALSE(quelle.ausVerzeichnis);
    EXPECT_EQ(ids(quelle.konten), (QStringList{"anna", "ben", "carl"}));
    EXPECT_EQ(ids(runTask(daten.einsatzMitarbeiterMitQuelle(false, danach)).konten), (QStringList{"anna", "ben"}));
    EXPECT_EQ(ids(runTask(daten.einsatzMitarbeiter())), (QStringList{"anna", "ben"}));
    // Equal name keys sort by id.
    EXPECT_EQ(ids(runTask(daten.einsatzMitarbeiterMitQuelle(true, danach)).konten),
              (QStringList{"anna", "lock", "ben", "carl"}));
    EXPECT_EQ(ids(runTask(daten.einsatzMitarbeiterMitQuelle(true, danach, MitarbeiterRollen::alle)).konten),
              (QStringList{"anna", "lock", "ben", "carl", "disp"}));
    EXPECT_EQ(runTask(daten.mitarbeiter()).size(), 5);
}

TEST_P(DienstplanVerwaltungDatenTest, approvals_of_one_record_keep_blanks_and_all_records_merge_without_them)
{
    const auto stamm = [&](const char* id, VeylValue uid, VeylValue approvals, VeylValue blocked = VeylValue()) {
        VeylMap map{{QStringLiteral("tenantId"), "t1"},
                    {QStringLiteral("firebaseUserId"), uid},
                    {QStringLiteral("customerApprovals"), approvals},
                    {QStringLiteral("blockedEvuIds"), blocked}};
        seed(QStringLiteral("employees"), QString::fromLatin1(id), map);
    };
    stamm("e1", VeylValue("anna"), VeylValue(VeylList{" RailCo ", "  "}), VeylValue(VeylList{"Netz AG"}));
    stamm("e2", VeylValue(" anna "), VeylValue(VeylList{"Zweite Bahn", VeylValue()}));
    stamm("e3", VeylValue("ben"), VeylValue("keine Liste"));
    stamm("e4", VeylValue("   "), VeylValue(VeylList{"niemand"}));

    const EvuFreigaben anna = runTask(daten.evuFreigaben(QStringLiteral("anna")));
    EXPECT_EQ(anna.freigaben, (QSet<QString>{QStringLiteral("railco"), QString()}));
    EXPECT_EQ(anna.sperren, (QSet<QString>{QStringLiteral("netz ag")}));
    EXPECT_EQ(runTask(daten.evuFreigaben(QStringLiteral("niemand"))), EvuFreigaben());

    const QMap<QString, EvuFreigaben> alle = runTask(daten.evuFreigabenAller());
    ASSERT_EQ(alle.size(), 2);
    EXPECT_EQ(alle.value(QStringLiteral("anna")).freigaben,
              (QSet<QString>{QStringLiteral("railco"), QStringLiteral("zweite bahn")}));
    EXPECT_EQ(alle.value(QStringLiteral("anna")).sperren, (QSet<QString>{QStringLiteral("netz ag")}));
    EXPECT_EQ(alle.value(QStringLiteral("ben")), EvuFreigaben());

    seed(QStringLiteral("employees"), QStringLiteral("e5"),
         VeylMap{{QStringLiteral("tenantId"), "t1"},
                 {QStringLiteral("firebaseUserId"), "ben"},
                 {QStringLiteral("medicalFitnessUntil"), DateTime::utc(2027, 5, 1)}});
    const Beschaeftigtenstamm gelesen = runTask(daten.beschaeftigtenstammAller());
    EXPECT_TRUE(gelesen.tauglich.value(QStringLiteral("ben")).isAtSameMomentAs(DateTime::utc(2027, 5, 1)));
    EXPECT_FALSE(gelesen.tauglich.contains(QStringLiteral("anna")));
}

TEST_P(DienstplanVerwaltungDatenTest, activities_are_added_once_and_never_as_a_standard_code)
{
    EXPECT_TRUE(runTask(daten.taetigkeiten()).isEmpty());
    EXPECT_TRUE(runTask(daten.taetigkeitAnlegen(QStringLiteral(" Lokzuführung "), {})));
    EXPECT_FALSE(runTask(daten.taetigkeitAnlegen(QStringLiteral("   "), {})));
    EXPECT_FALSE(runTask(daten.taetigkeitAnlegen(QStringLiteral("lokzuführung"), {QStringLiteral("Lokzuführung")})));
    EXPECT_FALSE(runTask(daten.taetigkeitAnlegen(veyl::roster::StandardRosterActivities::codes().first().toUpper(), {})));
    EXPECT_EQ(runTask(daten.taetigkeiten()), (QStringList{QStringLiteral("Lokzuführung")}));
}

TEST_P(DienstplanVerwaltungDatenTest, requests_are_listed_newest_first_and_only_for_readers_of_all)
{
    const auto antrag = [&](const char* id, const char* name, DateTime start, std::optional<DateTime> created) {
        VeylMap map{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "anna"},
                    {QStringLiteral("userName"), name},  {QStringLiteral("status"), "pending"},
                    {QStringLiteral("type"), "krank"},   {QStringLiteral("startDate"), start},
                    {QStringLiteral("endDate"), start}};
        if (created)
            map.insert(QStringLiteral("createdAt"), *created);
        seed(QStringLiteral("time_off_requests"), QString::fromLatin1(id), map);
    };
    antrag("alt", "Anna", DateTime::local(2025, 3, 1), DateTime::local(2025, 2, 1));
    antrag("ohne", "", DateTime::local(2025, 2, 15), std::nullopt);
    antrag("neu", "Anna", DateTime::local(2025, 4, 1), DateTime::local(2025, 3, 1));

    veyl::testing::StreamProbe<QList<TimeOffRequest>> liste(daten.antraegeLaufend());
    ASSERT_TRUE(liste.waitForValues(1));
    const QList<TimeOffRequest> erste = liste.values.back();
    ASSERT_EQ(erste.size(), 3);
    EXPECT_EQ(erste.at(0).id, QStringLiteral("neu"));
    EXPECT_EQ(erste.at(1).id, QStringLiteral("ohne"));
    EXPECT_EQ(erste.at(1).userName, QStringLiteral("Unbekannt"));
    EXPECT_EQ(erste.at(1).createdAt, DateTime::local(2025, 2, 15));
    EXPECT_EQ(erste.at(1).type, RequestType::krank);
    EXPECT_EQ(erste.at(2).id, QStringLiteral("alt"));

    sitzung.set(sessionOf("t1", "ben", {VeylRole::kastelor}));
    veyl::testing::StreamProbe<QList<TimeOffRequest>> leer(daten.antraegeLaufend());
    ASSERT_EQ(leer.values.size(), 1u);
    EXPECT_TRUE(leer.values.front().isEmpty());
}

TEST_P(DienstplanVerwaltungDatenTest, working_time_limits_come_from_the_tenant_and_else_are_the_statutory_ones)
{
    using working_time::WorkingTimeLimit;
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         VeylMap{{QStringLiteral("workingTimeMaxDailyMinutes"), 540}});
    EXPECT_EQ(runTask(daten.arbeitszeitGrenzen())[WorkingTimeLimit::maxDaily], std::chrono::minutes(540));
    // Signed out the read fails, and the statutory values apply.
    sitzung.set(std::nullopt);
    EXPECT_EQ(runTask(daten.arbeitszeitGrenzen())[WorkingTimeLimit::maxDaily],
              working_time::WorkingTimeLimits::statutory()[WorkingTimeLimit::maxDaily]);
}

VeylMap quittung(const char* user, const char* day, const char* version)
{
    return VeylMap{{QStringLiteral("userId"), user},
                   {QStringLiteral("kind"), "rosterChange"},
                   {QStringLiteral("subjectId"), day},
                   {QStringLiteral("version"), version}};
}

TEST_P(DienstplanVerwaltungDatenTest, confirmed_versions_keep_the_highest_and_stay_empty_for_team_lead_and_accounting)
{
    const QString pfad = QStringLiteral("tenants/t1/acknowledgements");
    seed(pfad, QStringLiteral("anna_a"), quittung("anna", "20250303", "1"));
    seed(pfad, QStringLiteral("anna_b"), quittung("anna", "20250303", "3"));
    seed(pfad, QStringLiteral("anna_c"), quittung("anna", "20250303", "2"));
    seed(pfad, QStringLiteral("anna_d"), quittung("anna", "20250304", "zwei"));
    seed(pfad, QStringLiteral("ben_a"), quittung("ben", "20250305", "2"));
    seed(pfad, QStringLiteral("ben_b"), quittung("ben", "20250401", "1"));

    EXPECT_EQ(runTask(daten.bestaetigteFassungen(QStringLiteral("anna"))),
              (BestaetigteFassungen{{QStringLiteral("20250303"), 3}}));
    const QMap<QString, BestaetigteFassungen> maerz =
        runTask(daten.bestaetigteFassungenAller(DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 31)));
    EXPECT_EQ(maerz, (QMap<QString, BestaetigteFassungen>{
                         {QStringLiteral("anna"), {{QStringLiteral("20250303"), 3}}},
                         {QStringLiteral("ben"), {{QStringLiteral("20250305"), 2}}}}));

    for (VeylRole rolle : {VeylRole::teamLead, VeylRole::accounting}) {
        sitzung.set(sessionOf("t1", "disp", {rolle}));
        EXPECT_TRUE(runTask(daten.bestaetigteFassungen(QStringLiteral("anna"))).isEmpty());
        EXPECT_TRUE(
            runTask(daten.bestaetigteFassungenAller(DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 31))).isEmpty());
    }
}

TEST_P(DienstplanVerwaltungDatenTest, days_of_many_read_each_id_once_and_keep_one_failure_apart)
{
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("Anna"));
    seed(kBenTage, QStringLiteral("20250304"), tagMit("Ben"));
    const DateTime von = DateTime::local(2025, 3, 1);
    const DateTime bis = DateTime::local(2025, 3, 31);
    const TageAllerMitFehlern gelesen = runTask(daten.tageAllerMitFehlern(
        {QStringLiteral("anna"), QStringLiteral("  "), QStringLiteral("alien"), QStringLiteral("anna"),
         QStringLiteral("ben")},
        von, bis));
    EXPECT_EQ(gelesen.tage.keys(), (QStringList{QStringLiteral("anna"), QStringLiteral("ben")}));
    EXPECT_EQ(gelesen.tage.value(QStringLiteral("anna")).size(), 1u);
    EXPECT_EQ(gelesen.fehler.keys(), (QStringList{QStringLiteral("alien")}));

    EXPECT_EQ(runTask(daten.tageAller({QStringLiteral("anna"), QStringLiteral("ben")}, von, bis)).size(), 2);
    EXPECT_ANY_THROW(runTask(daten.tageAller({QStringLiteral("anna"), QStringLiteral("alien")}, von, bis)));
}

TEST_P(DienstplanVerwaltungDatenTest, open_acknowledgements_count_confirmed_days_up_to_today)
{
    const DateTime heute = DateTime::local(DateTime::now().year(), DateTime::now().month(), DateTime::now().day());
    const auto tag = [&](const QString& pfad, int vonHeute, VeylMap felder) {
        felder.insert(QStringLiteral("tenantId"), "t1");
        seed(pfad, DateTime::local(heute.year(), heute.month(), heute.day() + vonHeute).dayKey(), felder);
    };
    const VeylValue bestaetigt(DateTime::now());
    tag(kAnnaTage, -1, VeylMap{{QStringLiteral("confirmedByDriverAt"), bestaetigt}});
    tag(kAnnaTage, -2, VeylMap{{QStringLiteral("confirmedByDriverAt"), bestaetigt}, {QStringLiteral("isAcknowledged"), true}});
    tag(kAnnaTage, -3, VeylMap{{QStringLiteral("dispoRevision"), 2}, {QStringLiteral("confirmedByDriverAt"), bestaetigt}});
    tag(kAnnaTage, 0, VeylMap{{QStringLiteral("remarks"), "nicht bestätigt"}});
    tag(kAnnaTage, 1, VeylMap{{QStringLiteral("confirmedByDriverAt"), bestaetigt}});
    tag(kBenTage, -3, VeylMap{{QStringLiteral("dispoRevision"), 2}});
    const QString dreiTage = DateTime::local(heute.year(), heute.month(), heute.day() - 3).dayKey();
    seed(QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("anna_x"),
         quittung("anna", dreiTage.toLatin1().constData(), "1"));
    seed(QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("ben_x"),
         quittung("ben", dreiTage.toLatin1().constData(), "2"));

    const QStringList beide{QStringLiteral("anna"), QStringLiteral("ben")};
    const DateTime vorEinerWoche = DateTime::local(heute.year(), heute.month(), heute.day() - 7);
    const DateTime inEinerWoche = DateTime::local(heute.year(), heute.month(), heute.day() + 7);
    // Anna yesterday, Ben's changed day acknowledged in its revision; Anna's
    // changed day only in an older one; tomorrow never counts.
    EXPECT_EQ(runTask(daten.offeneQuittungen(beide, vorEinerWoche, inEinerWoche)), 2);
    EXPECT_EQ(runTask(daten.offeneQuittungen(beide, DateTime::local(heute.year(), heute.month(), heute.day() + 1),
                                             inEinerWoche)),
              0);
    // Without the right to read the acknowledgements a changed day never
    // counts as confirmed.
    sitzung.set(sessionOf("t1", "disp", {VeylRole::teamLead}));
    EXPECT_EQ(runTask(daten.offeneQuittungen(beide, vorEinerWoche, inEinerWoche)), 1);
}

TEST_P(DienstplanVerwaltungDatenTest, acknowledging_never_creates_a_day_and_keeps_the_revision)
{
    EXPECT_FALSE(runTask(daten.quittieren(QStringLiteral("anna"), DateTime::local(2025, 3, 3), true)));
    EXPECT_FALSE(peek(kAnnaTage, QStringLiteral("20250303")));

    seed(kAnnaTage, QStringLiteral("20250304"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dispoRevision"), 4}, {QStringLiteral("remarks"), "da"}});
    EXPECT_TRUE(runTask(daten.quittieren(QStringLiteral("anna"), DateTime::local(2025, 3, 4, 15), true)));
    const VeylMap quittiert = fieldsOf(kAnnaTage, QStringLiteral("20250304"));
    EXPECT_EQ(quittiert.value(u"isAcknowledged"), VeylValue(true));
    EXPECT_EQ(quittiert.value(u"acknowledgedBy"), VeylValue("disp"));
    EXPECT_EQ(quittiert.value(u"dispoRevision"), VeylValue(4));
    EXPECT_EQ(quittiert.value(u"remarks"), VeylValue("da"));
    EXPECT_TRUE(DienstplanVerwaltungDaten::quittiert(quittiert));

    seed(kAnnaTage, QStringLiteral("20250305"), tagMit("fremd", "t2"));
    EXPECT_FALSE(runTask(daten.quittieren(QStringLiteral("anna"), DateTime::local(2025, 3, 5), true)));
    EXPECT_EQ(fieldsOf(kAnnaTage, QStringLiteral("20250305")), tagMit("fremd", "t2"));

    sitzung.set(sessionOf("t1", "ben", {VeylRole::kastelor}));
    EXPECT_ANY_THROW(runTask(daten.quittieren(QStringLiteral("anna"), DateTime::local(2025, 3, 4), false)));
    sitzung.set(sessionOf("t2", "disp2", {VeylRole::dispatcher}));
    EXPECT_ANY_THROW(runTask(daten.quittieren(QStringLiteral("anna"), DateTime::local(2025, 3, 4), false)));
    EXPECT_EQ(fieldsOf(kAnnaTage, QStringLiteral("20250304")).value(u"isAcknowledged"), VeylValue(true));
}

TEST_P(DienstplanVerwaltungDatenTest, acknowledging_many_counts_only_written_days_and_reports_a_stop_with_the_count)
{
    seed(kAnnaTage, QStringLiteral("20250303"), tagMit("eins"));
    seed(kAnnaTage, QStringLiteral("20250304"), tagMit("zwei"));
    seed(kBenTage, QStringLiteral("20250305"), tagMit("drei"));
    seed(QStringLiteral("users/alien/dailyEntries"), QStringLiteral("20250306"), tagMit("fremd", "t2"));

    // A vanished day and a key that is no day count nothing.
    const MassenQuittung alle = runTask(daten.alleQuittieren({{QStringLiteral("anna"), QStringLiteral("20250303")},
                                                              {QStringLiteral("anna"), QStringLiteral("20250310")},
                                                              {QStringLiteral("anna"), QStringLiteral("2025-03-04")},
                                                              {QStringLiteral("anna"), QStringLiteral("20250304")}}));
    EXPECT_EQ(alle.quittiert, 2);
    EXPECT_FALSE(alle.fehler);
    EXPECT_TRUE(alle.fehlerText().isEmpty());
    EXPECT_FALSE(peek(kAnnaTage, QStringLiteral("20250310")));

    // Another tenant's employee stops the run after Ben's day.
    const MassenQuittung halb = runTask(daten.alleQuittieren({{QStringLiteral("ben"), QStringLiteral("20250305")},
                                                              {QStringLiteral("alien"), QStringLiteral("20250306")},
                                                              {QStringLiteral("anna"), QStringLiteral("20250303")}}));
    EXPECT_EQ(halb.quittiert, 1);
    ASSERT_TRUE(halb.fehler);
    EXPECT_TRUE(halb.fehlerText().startsWith(QStringLiteral("Fehler: ")));
    EXPECT_TRUE(halb.fehlerText().endsWith(QStringLiteral(" (1 Dienste bereits quittiert.)")));
    EXPECT_EQ(fieldsOf(kBenTage, QStringLiteral("20250305")).value(u"isAcknowledged"), VeylValue(true));
    EXPECT_FALSE(fieldsOf(QStringLiteral("users/alien/dailyEntries"), QStringLiteral("20250306")).contains(u"isAcknowledged"));

    sitzung.set(std::nullopt);
    const MassenQuittung abgemeldet =
        runTask(daten.alleQuittieren({{QStringLiteral("anna"), QStringLiteral("20250303")}}));
    EXPECT_EQ(abgemeldet.quittiert, 0);
    EXPECT_EQ(abgemeldet.fehlerText(),
              QStringLiteral("Fehler: Fehler: Nutzer nicht angemeldet. (0 Dienste bereits quittiert.)"));
}

TEST_P(DienstplanVerwaltungDatenTest, the_live_day_and_the_live_user_list_follow_changes)
{
    veyl::testing::StreamProbe<std::optional<VeylMap>> tagLive(
        daten.tagLaufend(QStringLiteral("anna"), DateTime::local(2025, 3, 3)));
    ASSERT_TRUE(tagLive.waitForValues(1));
    EXPECT_FALSE(tagLive.values.front());
    runTask(daten.tagSpeichern(QStringLiteral("anna"), DateTime::local(2025, 3, 3),
                               VeylMap{{QStringLiteral("remarks"), "neu"}}));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return tagLive.values.back().has_value(); }));
    EXPECT_EQ(tagLive.values.back()->value(u"remarks"), VeylValue("neu"));

    veyl::testing::StreamProbe<QList<AppUser>> liste(daten.mitarbeiterLaufend());
    ASSERT_TRUE(liste.waitForValues(1));
    EXPECT_EQ(liste.values.back().size(), 3);
    seed(QStringLiteral("users"), QStringLiteral("neu"), konto("Neu", {"driver"}));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return liste.values.back().size() == 4; }));
}

INSTANTIATE_TEST_SUITE_P(Stores, DienstplanVerwaltungDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// The store is tested before the session; the colleague directory asks for
// the session first.
TEST(DienstplanVerwaltungDatenZugang, state_errors_name_the_missing_store_before_the_missing_session)
{
    LegacyDi::clear();
    veyl::testing::SwitchableSession niemand;
    const DienstplanVerwaltungDaten ohneAlles{compat::Ruduvuza(&niemand)};
    const QString keinSpeicher = QStringLiteral("Kein Speicher eingetragen.");
    const QString nichtAngemeldet = QStringLiteral("Fehler: Nutzer nicht angemeldet.");
    const DateTime tag = DateTime::local(2025, 3, 3);
    const std::vector<std::pair<const char*, std::function<void(const DienstplanVerwaltungDaten&)>>> aufrufe{
        {"tag", [&](const auto& d) { runTask(d.tag(QStringLiteral("anna"), tag)); }},
        {"tage", [&](const auto& d) { runTask(d.tage(QStringLiteral("anna"), tag, tag)); }},
        {"tagSpeichern", [&](const auto& d) { runTask(d.tagSpeichern(QStringLiteral("anna"), tag, VeylMap())); }},
        {"tagLoeschen", [&](const auto& d) { runTask(d.tagLoeschen(QStringLiteral("anna"), tag)); }},
        {"gesperrteMonate", [&](const auto& d) { runTask(d.gesperrteMonate({QStringLiteral("anna")}, tag, tag)); }},
        {"mitarbeiter", [&](const auto& d) { runTask(d.mitarbeiter()); }},
        {"einsatzMitarbeiter", [&](const auto& d) { runTask(d.einsatzMitarbeiter()); }},
        {"taetigkeiten", [&](const auto& d) { runTask(d.taetigkeiten()); }},
        {"taetigkeitAnlegen", [&](const auto& d) { runTask(d.taetigkeitAnlegen(QStringLiteral("x"), {})); }},
        {"evuFreigaben", [&](const auto& d) { runTask(d.evuFreigaben(QStringLiteral("anna"))); }},
        {"beschaeftigtenstammAller", [&](const auto& d) { runTask(d.beschaeftigtenstammAller()); }},
        {"antraegeLaufend", [&](const auto& d) { (void)d.antraegeLaufend(); }},
        {"bestaetigteFassungen", [&](const auto& d) { runTask(d.bestaetigteFassungen(QStringLiteral("anna"))); }},
        {"bestaetigteFassungenAller", [&](const auto& d) { runTask(d.bestaetigteFassungenAller(tag, tag)); }},
        {"quittieren", [&](const auto& d) { runTask(d.quittieren(QStringLiteral("anna"), tag, true)); }},
        {"tagLaufend", [&](const auto& d) { (void)d.tagLaufend(QStringLiteral("anna"), tag); }},
        {"mitarbeiterLaufend", [&](const auto& d) { (void)d.mitarbeiterLaufend(); }},
    };
    for (const auto& [name, aufruf] : aufrufe)
        EXPECT_EQ(fehlerVon([&] { aufruf(ohneAlles); }), keinSpeicher) << name;

    MemoryStore speicher;
    LegacyDi::registerSingleton<VeylStore>(&speicher);
    for (const auto& [name, aufruf] : aufrufe)
        EXPECT_EQ(fehlerVon([&] { aufruf(ohneAlles); }), nichtAngemeldet) << name;
    EXPECT_TRUE(runTask(ohneAlles.arbeitszeitGrenzen()) == working_time::WorkingTimeLimits::statutory());
    LegacyDi::clear();
}

// A store that refuses the user list, as a server does for a role that may
// not read the accounts.
class UserListRefused final : public MemoryStore {
public:
    void seed(const QString& path, const QString& id, const VeylMap& map) { runTask(rawSet(path, id, map)); }

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path == QStringLiteral("users"))
            throw VeylReadDenied(path);
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(DienstplanVerwaltungDatenVerzeichnis, a_refused_user_list_falls_back_to_the_colleague_directory)
{
    LegacyDi::clear();
    UserListRefused speicher;
    speicher.seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("k1"),
                            VeylMap{{QStringLiteral("displayName"), "Zora Zug"}, {QStringLiteral("function"), "trainDriver"}});
    speicher.seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("k2"),
                            VeylMap{{QStringLiteral("function"), "wagonInspector"}});
    speicher.seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("k3"),
                            VeylMap{{QStringLiteral("displayName"), "Büro Bea"}, {QStringLiteral("function"), "other"}});
    LegacyDi::registerSingleton<VeylStore>(&speicher);
    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    const DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};

    EXPECT_THROW(runTask(daten.mitarbeiter()), VeylReadDenied);
    const EinsatzMitarbeiterQuelle quelle = runTask(daten.einsatzMitarbeiterMitQuelle());
    EXPECT_TRUE(quelle.ausVerzeichnis);
    // Without a name the key is empty and sorts first; "other" has no role
    // and stays plannable.
    ASSERT_EQ(quelle.konten.size(), 3);
    EXPECT_EQ(quelle.konten.at(0).id, QStringLiteral("k2"));
    EXPECT_FALSE(quelle.konten.at(0).displayName);
    EXPECT_TRUE(quelle.konten.at(0).isKastelor());
    EXPECT_EQ(quelle.konten.at(1).id, QStringLiteral("k3"));
    EXPECT_EQ(quelle.konten.at(2).id, QStringLiteral("k1"));
    EXPECT_TRUE(quelle.konten.at(2).isDriver());
    EXPECT_EQ(quelle.konten.at(2).tenantId, QStringLiteral("t1"));
    LegacyDi::clear();
}

TEST(DienstplanVerwaltungDatenNamen, role_tags_put_the_driver_first_and_fall_back_to_the_office_role)
{
    const std::vector<std::pair<QSet<VeylRole>, QString>> faelle{
        {{VeylRole::kastelor, VeylRole::driver}, QStringLiteral("Tf/Kst")},
        {{VeylRole::kastelor, VeylRole::dispatcher}, QStringLiteral("Kst")},
        {{VeylRole::owner, VeylRole::dispatcher}, QStringLiteral("Dispo")},
        {{VeylRole::owner, VeylRole::admin}, QStringLiteral("Admin")},
        {{VeylRole::accounting, VeylRole::teamLead}, QStringLiteral("Buchh.")},
        {{VeylRole::teamLead}, QStringLiteral("TL")},
        {{VeylRole::owner}, QStringLiteral("Inhaber")},
        {{VeylRole::user}, QString()},
    };
    for (const auto& [rollen, kuerzel] : faelle)
        EXPECT_EQ(DienstplanVerwaltungDaten::rollenKuerzel(nutzer("x", "X", rollen)), kuerzel)
            << VeylRoles::codes(rollen).join(u',').toStdString();
    // Without a parsed set the role list counts.
    AppUser ausListe = nutzer("y", "Y", {});
    ausListe.roleSet.reset();
    ausListe.roles = QStringList{QStringLiteral("driver")};
    EXPECT_EQ(DienstplanVerwaltungDaten::rollenKuerzel(ausListe), QStringLiteral("Tf"));
}

TEST(DienstplanVerwaltungDatenNamen, suffixes_tell_apart_accounts_whose_names_collide)
{
    const DateTime jetzt = DateTime::local(2025, 6, 1);
    const auto zusaetze = [&](const QList<AppUser>& konten) {
        return DienstplanVerwaltungDaten::namenszusaetze(konten, jetzt);
    };
    // Case and blanks do not count; two drivers differ by their mail names.
    EXPECT_EQ(zusaetze({nutzer("u1", "Anna Berg", {VeylRole::driver}, "a.berg@firma.de"),
                        nutzer("u2", "  anna   BERG ", {VeylRole::driver}, "anna@firma.de"),
                        nutzer("u3", "Solo", {VeylRole::driver})}),
              (QMap<QString, QString>{{"u1", "Tf · a.berg"}, {"u2", "Tf · anna"}}));
    // Different tags are enough.
    EXPECT_EQ(zusaetze({nutzer("u1", "Anna", {VeylRole::driver}, "a@x.de"),
                        nutzer("u2", "Anna", {VeylRole::dispatcher}, "b@x.de")}),
              (QMap<QString, QString>{{"u1", "Tf"}, {"u2", "Dispo"}}));
    // No tag and no mail: the short id; equal texts: text and short id.
    EXPECT_EQ(zusaetze({nutzer("abcdefgh", "Max", {VeylRole::user}), nutzer("u2", "Max", {VeylRole::user}, "max")}),
              (QMap<QString, QString>{{"abcdefgh", "abcdef"}, {"u2", "max"}}));
    EXPECT_EQ(zusaetze({nutzer("u1", "Max", {VeylRole::driver}), nutzer("u2", "Max", {VeylRole::driver})}),
              (QMap<QString, QString>{{"u1", "Tf · u1"}, {"u2", "Tf · u2"}}));
    // An account past its end of access is marked.
    AppUser alt = nutzer("u2", "Eva", {VeylRole::kastelor});
    alt.accessValidUntil = jetzt;
    EXPECT_EQ(zusaetze({nutzer("u1", "Eva", {VeylRole::kastelor}), alt}),
              (QMap<QString, QString>{{"u1", "Kst"}, {"u2", "Kst · inaktiv"}}));
}

} // namespace
} // namespace veyl::legacy::roster_admin::daten_test
