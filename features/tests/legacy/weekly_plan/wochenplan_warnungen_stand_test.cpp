// The weekly plan state's runs, driver records, limits, knowledge check and
// the notes of each cell.
#include "legacy/weekly_plan/wochenplan_stand.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/hr_admin/personalakte_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_fahrten_quelle.h"
#include "errors/errors.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::weekly_plan::warnungen_stand_test {
namespace {

using compat::LegacyDi;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::WochenplanAnsicht;
using A = ::veyl::roster_admin::DienstplanWarnungArt;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kAnnaTage = QStringLiteral("users/anna/dailyEntries");
const DateTime kMontag = DateTime::local(2025, 3, 24);
const DateTime kSonntag = DateTime::local(2025, 3, 30);

VeylMap konto(const char* name, VeylList roles)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), roles},
                   {QStringLiteral("displayName"), name}};
}

// A day with one shift from `beginn` to `ende` (hours of that day).
VeylMap tagMitSchicht(int jahr, int monat, int tag, int beginn, int ende)
{
    VeylMap schicht{{QStringLiteral("startTime"), DateTime::local(jahr, monat, tag, beginn).toIso8601String()},
                    {QStringLiteral("endTime"), DateTime::local(jahr, monat, tag, ende).toIso8601String()}};
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("shifts"), VeylList{schicht}}};
}

dispatch::TrainRun fahrt(const char* id, const char* fahrer, const DateTime& ab, const DateTime& an)
{
    dispatch::TrainRun run;
    run.id = QString::fromLatin1(id);
    run.trainNumber = QStringLiteral("Z") + run.id;
    run.driverId = QString::fromLatin1(fahrer);
    run.scheduledDeparture = ab;
    run.scheduledArrival = an;
    run.status = dispatch::TrainRunStatus::approved;
    return run;
}

personnel_file::TrainDriver akte(const char* id, const char* nutzer)
{
    personnel_file::TrainDriver driver;
    driver.id = QString::fromLatin1(id);
    driver.firebaseUserId = QString::fromLatin1(nutzer);
    return driver;
}

// What the runs source answers, one answer per call (the last one stays),
// and the ranges it was asked for.
struct FahrtenSkript {
    QList<std::optional<WochenplanFahrten>> antworten;
    QList<std::pair<DateTime, DateTime>> anfragen;
};

QCoro::Task<WochenplanFahrten> skriptAntwort(std::shared_ptr<FahrtenSkript> skript, DateTime von, DateTime bis)
{
    skript->anfragen.append({von, bis});
    const std::optional<WochenplanFahrten> antwort =
        skript->antworten.size() > 1 ? skript->antworten.takeFirst() : skript->antworten.value(0);
    if (!antwort)
        throw VeylError(QStringLiteral("Zugfahrten gesperrt"));
    co_return WochenplanFahrten(*antwort);
}

std::vector<A> artenVon(const std::vector<DienstplanWarnung>& warnungen)
{
    std::vector<A> arten;
    for (const DienstplanWarnung& w : warnungen)
        arten.push_back(w.art);
    return arten;
}

class WochenplanWarnungenTest : public veyl::testing::StoreSuite {
protected:
    WochenplanWarnungenTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { LegacyDi::clear(); }

    QString woche() const { return WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMontag); }
    void seiteLesen(bool erzwingen = false) { runTask(stand.seiteLaden(woche(), kMontag, kSonntag, erzwingen)); }
    void mitarbeiterLesen()
    {
        runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
    }
    std::vector<DienstplanWarnung> annas(int jahr, int monat, int tag)
    {
        return stand.warnungen(QStringLiteral("anna"), DateTime::local(jahr, monat, tag));
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    std::shared_ptr<FahrtenSkript> skript = std::make_shared<FahrtenSkript>();
    WochenplanStand stand{WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                          [] { return DateTime::local(2025, 3, 26, 9); },
                          [s = skript](DateTime von, DateTime bis) { return skriptAntwort(s, von, bis); }};
};

TEST_P(WochenplanWarnungenTest, each_cell_warns_from_the_tenant_limits_the_neighbour_days_and_the_runs)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("workingTimeMinRestMinutes"), 600}});
    // Sunday before the page: duty until 22:00; Monday from 07:00, nine hours later.
    seed(kAnnaTage, QStringLiteral("20250323"), tagMitSchicht(2025, 3, 23, 14, 22));
    seed(kAnnaTage, QStringLiteral("20250324"), tagMitSchicht(2025, 3, 24, 7, 12));
    seed(kAnnaTage, QStringLiteral("20250326"), tagMitSchicht(2025, 3, 26, 8, 14));
    // The run names Anna by her driver record.
    skript->antworten = {WochenplanFahrten{
        {akte("d1", "anna")},
        {fahrt("r1", "d1", DateTime::local(2025, 3, 26, 13), DateTime::local(2025, 3, 26, 15))}}};

    mitarbeiterLesen();
    seiteLesen();
    ASSERT_TRUE(waitUntil([&] { return !stand.fahrten().isEmpty(); }));
    // The runs of the page with the day before and the day after.
    ASSERT_EQ(skript->anfragen.size(), 1);
    EXPECT_EQ(skript->anfragen[0].first, DateTime::local(2025, 3, 23));
    EXPECT_EQ(skript->anfragen[0].second, DateTime::local(2025, 4, 1).subtract(std::chrono::milliseconds(1)));

    std::vector<DienstplanWarnung> montag = annas(2025, 3, 24);
    ASSERT_EQ(artenVon(montag), std::vector<A>({A::ruhezeitVorher}));
    EXPECT_EQ(montag[0].soll, std::chrono::hours(11));
    EXPECT_FALSE(montag[0].gesetzlich);

    runTask(stand.grenzenLaden());
    montag = annas(2025, 3, 24);
    ASSERT_EQ(artenVon(montag), std::vector<A>({A::ruhezeitVorher}));
    EXPECT_EQ(montag[0].ist, std::chrono::hours(9));
    EXPECT_EQ(montag[0].soll, std::chrono::hours(10));
    EXPECT_EQ(montag[0].gesetzlich, std::chrono::hours(11));

    const std::vector<DienstplanWarnung> mittwoch = annas(2025, 3, 26);
    ASSERT_EQ(artenVon(mittwoch), std::vector<A>({A::zugfahrtAusserhalbSchicht}));
    EXPECT_EQ(mittwoch[0].zug, QStringLiteral("Zr1"));

    // A day outside every read range has no notes.
    EXPECT_TRUE(annas(2025, 4, 2).empty());

    // A fresh entry of the day replaces its notes at once.
    stand.tagEintragen(QStringLiteral("anna"), DateTime::local(2025, 3, 26),
                       VeylMap{{QStringLiteral("dayStatus"), "frei"}});
    const std::vector<DienstplanWarnung> frei = annas(2025, 3, 26);
    ASSERT_EQ(artenVon(frei), std::vector<A>({A::zugfahrtTrotzAbwesenheit}));
    EXPECT_EQ(frei[0].text, QStringLiteral("Frei"));
    // An unreadable day has none, not even for its run.
    stand.tagEintragen(QStringLiteral("anna"), DateTime::local(2025, 3, 26),
                       VeylMap{{QStringLiteral("isCancelledShift1"), "nein"}});
    EXPECT_TRUE(annas(2025, 3, 26).empty());
}

TEST_P(WochenplanWarnungenTest, a_new_run_read_replaces_the_runs_of_its_range_and_keeps_what_it_could_not_read)
{
    const DateTime mittwoch = DateTime::local(2025, 3, 26, 10);
    const DateTime naechsteWoche = DateTime::local(2025, 4, 2, 10);
    skript->antworten = {
        WochenplanFahrten{{akte("d1", "anna")}, {fahrt("alt", "anna", mittwoch, mittwoch.add(std::chrono::hours(1)))}},
        WochenplanFahrten{{akte("d1", "anna")},
                          {fahrt("spaeter", "anna", naechsteWoche, naechsteWoche.add(std::chrono::hours(1)))}},
        // The records could not be read: none come.
        WochenplanFahrten{{}, {fahrt("neu", "anna", mittwoch, mittwoch.add(std::chrono::hours(1)))}},
        std::nullopt,
    };
    mitarbeiterLesen();
    seiteLesen();
    ASSERT_TRUE(waitUntil([&] { return stand.fahrten().contains(QStringLiteral("alt")); }));
    const QString folgewoche = WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMontag.add(std::chrono::days(7)));
    runTask(stand.seiteLaden(folgewoche, DateTime::local(2025, 3, 31), DateTime::local(2025, 4, 6)));
    ASSERT_TRUE(waitUntil([&] { return stand.fahrten().contains(QStringLiteral("spaeter")); }));
    EXPECT_TRUE(stand.fahrten().contains(QStringLiteral("alt")));

    seiteLesen(true);
    ASSERT_TRUE(waitUntil([&] { return stand.fahrten().contains(QStringLiteral("neu")); }));
    EXPECT_FALSE(stand.fahrten().contains(QStringLiteral("alt")));
    EXPECT_TRUE(stand.fahrten().contains(QStringLiteral("spaeter")));
    EXPECT_EQ(stand.akten().size(), 1);

    // A failed read changes nothing.
    seiteLesen(true);
    ASSERT_TRUE(waitUntil([&] { return skript->anfragen.size() == 4; }));
    EXPECT_EQ(stand.fahrten().keys(), QStringList({"neu", "spaeter"}));
}

TEST_P(WochenplanWarnungenTest, the_knowledge_check_warns_of_places_a_driver_does_not_know)
{
    // Only the owner reads other people's local knowledge.
    sitzung.set(sessionOf("t1", "disp", {VeylRole::owner}));
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("knowledgeVisibleToManagement"), true}});
    VeylMap tag = tagMitSchicht(2025, 3, 26, 8, 14);
    VeylMap schicht = tag.value(QStringLiteral("shifts")).toList().front().toMap();
    schicht.insert(QStringLiteral("locationName"), "Bremen");
    tag.insert(QStringLiteral("shifts"), VeylList{schicht});
    seed(kAnnaTage, QStringLiteral("20250326"), tag);
    skript->antworten = {WochenplanFahrten{{akte("d1", "anna")}, {}}};

    mitarbeiterLesen();
    seiteLesen();
    ASSERT_TRUE(waitUntil([&] { return !stand.akten().isEmpty(); }));
    EXPECT_TRUE(annas(2025, 3, 26).empty());

    runTask(stand.qualifikationLaden());
    EXPECT_EQ(stand.kenntnisPruefung(), staff::KenntnisPruefung::geprueft);
    EXPECT_TRUE(stand.orte().contains(QStringLiteral("anna")));
    const std::vector<DienstplanWarnung> liste = annas(2025, 3, 26);
    ASSERT_EQ(artenVon(liste), std::vector<A>({A::qualifikation}));
    EXPECT_EQ(liste[0].qualifikation->kind, staff::AssignmentHintKind::locationKnowledgeMissing);
}

TEST_P(WochenplanWarnungenTest, runs_and_driver_records_of_the_tenant_from_the_store)
{
    const auto lauf = [](const char* tenant, const DateTime& ab) {
        return VeylMap{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("trainNumber"), "4711"},
                       {QStringLiteral("driverId"), "d1"}, {QStringLiteral("scheduledDeparture"), ab},
                       {QStringLiteral("scheduledArrival"), ab.add(std::chrono::hours(2))}};
    };
    seed(QStringLiteral("train_runs"), QStringLiteral("drin"), lauf("t1", DateTime::local(2025, 3, 26, 8)));
    seed(QStringLiteral("train_runs"), QStringLiteral("rand"), lauf("t1", DateTime::local(2025, 3, 30, 23, 59)));
    seed(QStringLiteral("train_runs"), QStringLiteral("danach"), lauf("t1", DateTime::local(2025, 3, 31)));
    seed(QStringLiteral("train_runs"), QStringLiteral("fremd"), lauf("t2", DateTime::local(2025, 3, 26, 8)));
    seed(QStringLiteral("train_drivers"), QStringLiteral("d1"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "anna"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("d9"),
         {{QStringLiteral("tenantId"), "t2"}, {QStringLiteral("firebaseUserId"), "zora"}});

    const compat::Ruduvuza ruduvuza(&sitzung);
    const WochenplanFahrten gelesen = runTask(
        wochenplanFahrtenAusVeylCommander(ruduvuza, kMontag, DateTime::local(2025, 3, 31).subtract(std::chrono::milliseconds(1))));
    QStringList ids;
    for (const dispatch::TrainRun& run : gelesen.fahrten)
        ids.append(run.id);
    EXPECT_EQ(ids, QStringList({"drin", "rand"}));
    ASSERT_EQ(gelesen.akten.size(), 1);
    EXPECT_EQ(gelesen.akten[0].firebaseUserId, QStringLiteral("anna"));

    // Records that do not read come back empty; the runs still come.
    seed(QStringLiteral("train_drivers"), QStringLiteral("kaputt"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firstName"), VeylList{1}}});
    const WochenplanFahrten ohneAkten = runTask(wochenplanFahrtenAusVeylCommander(ruduvuza, kMontag, kSonntag));
    EXPECT_TRUE(ohneAkten.akten.isEmpty());
    EXPECT_EQ(ohneAkten.fahrten.size(), 1u);
}

TEST_P(WochenplanWarnungenTest, the_driver_records_need_a_store_and_a_session)
{
    const hr_admin::PersonalakteVerwaltungDaten ohneSpeicher{compat::Ruduvuza()};
    LegacyDi::clear();
    try {
        runTask(ohneSpeicher.lokfuehrerDesMandanten());
        ADD_FAILURE() << "read without store";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Kein Speicher eingetragen."));
    }
    EXPECT_THROW(runTask(wochenplanFahrtenAusVeylCommander(compat::Ruduvuza(&sitzung), kMontag, kSonntag)), StateError);

    LegacyDi::registerSingleton<VeylStore>(&store());
    veyl::testing::SwitchableSession abgemeldet{std::nullopt};
    const hr_admin::PersonalakteVerwaltungDaten ohneSitzung{compat::Ruduvuza(&abgemeldet)};
    try {
        runTask(ohneSitzung.lokfuehrerDesMandanten());
        ADD_FAILURE() << "read without session";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, WochenplanWarnungenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::weekly_plan::warnungen_stand_test
