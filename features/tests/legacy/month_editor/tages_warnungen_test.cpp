// The month editor's warnings of the day: the basis, the watch of the runs
// and neighbour days around the chosen day, the computation over the form's
// unsaved day, and the card.
#include "legacy/month_editor/tages_warnungen.h"

#include "legacy/month_editor/monats_editor_stand.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_data.h"
#include "dispatch/planner_service.h"
#include "errors/errors.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"

#include "legacy/compat/legacy_di.h"
#include "store/veyl_store.h"

#include "latch.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

namespace veyl::legacy::month_editor::tages_warnungen_test {
namespace {

using namespace std::chrono_literals;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::FreigabenLage;
using A = ::veyl::roster_admin::DienstplanWarnungArt;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

// Wednesday 19 March 2025.
const DateTime kTag = DateTime::local(2025, 3, 19);

QString twtZeit(int tag, int stunde)
{
    return DateTime::local(2025, 3, tag, stunde).toIso8601String();
}

VeylMap twtSchicht(int tag, int von, int bisTag, int bis)
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), twtZeit(tag, von)},
                   {QStringLiteral("scheduleEndTime"), twtZeit(bisTag, bis)}};
}

VeylMap twtTag(std::vector<VeylMap> schichten)
{
    VeylList liste;
    for (VeylMap& s : schichten)
        liste.emplace_back(std::move(s));
    return VeylMap{{QStringLiteral("shifts"), liste}};
}

dispatch::TrainRun twtFahrt(const char* id, const char* fahrer, int vonStunde, int bisStunde)
{
    dispatch::TrainRun run;
    run.id = QString::fromLatin1(id);
    run.trainNumber = QStringLiteral("Z") + run.id;
    run.driverId = QString::fromLatin1(fahrer);
    run.scheduledDeparture = DateTime::local(2025, 3, 19, vonStunde);
    run.scheduledArrival = DateTime::local(2025, 3, 19, bisStunde);
    run.status = dispatch::TrainRunStatus::approved;
    return run;
}

std::vector<A> twtArten(const std::vector<DienstplanWarnung>& warnungen)
{
    std::vector<A> arten;
    for (const DienstplanWarnung& w : warnungen)
        arten.push_back(w.art);
    return arten;
}

// What the sources answer, and what they were asked.
struct WarnSkript {
    bool aktenFehlen = false;
    bool stammFehlt = false;
    QList<personnel_file::TrainDriver> akten;
    ::veyl::legacy::roster_admin::Beschaeftigtenstamm stamm;
    staff::KenntnisPruefung kenntnisse = staff::KenntnisPruefung::aus;
    working_time::WorkingTimeLimits grenzen;
    // Stored days by "<uid>|<yyyyMMdd>"; a missing key has no document.
    std::map<QString, VeylMap> tage;
    bool tageFehlen = false;
    // While set, every day read waits at a latch of its own until the test
    // opens it.
    bool tageWarten = false;
    std::vector<std::shared_ptr<Latch>> wartende;

    // Opens the latches of the reads waiting now.
    void tageFreigeben()
    {
        const std::vector<std::shared_ptr<Latch>> offen = std::exchange(wartende, {});
        for (const std::shared_ptr<Latch>& l : offen)
            l->release();
    }

    QList<QStringList> qualiKonten;
    QList<std::pair<DateTime, DateTime>> fahrtenBereiche;
    QStringList fahrtenMandanten;
    QStringList tagAnfragen;
    VeylStreamController<dispatch::TrainRunRange> fahrten;
};

QCoro::Task<QList<personnel_file::TrainDriver>> twtAkten(std::shared_ptr<WarnSkript> s)
{
    if (s->aktenFehlen)
        throw VeylError(QStringLiteral("Akten gesperrt"));
    co_return s->akten;
}

QCoro::Task<::veyl::legacy::roster_admin::Beschaeftigtenstamm> twtStamm(std::shared_ptr<WarnSkript> s)
{
    if (s->stammFehlt)
        throw VeylError(QStringLiteral("Stamm gesperrt"));
    co_return s->stamm;
}

QCoro::Task<staff::EinsatzQualiGrund> twtQuali(std::shared_ptr<WarnSkript> s, QList<personnel_file::TrainDriver> akten,
                                               QStringList konten)
{
    s->qualiKonten.append(konten);
    co_return staff::EinsatzQualiGrund::aus(akten, s->kenntnisse);
}

QCoro::Task<working_time::WorkingTimeLimits> twtGrenzen(std::shared_ptr<WarnSkript> s)
{
    co_return s->grenzen;
}

QCoro::Task<std::optional<VeylMap>> twtTagLesen(std::shared_ptr<WarnSkript> s, QString uid, DateTime datum)
{
    const QString key = uid + QLatin1Char('|') + dayKeyOf(datum.date());
    s->tagAnfragen.append(key);
    if (s->tageWarten) {
        const std::shared_ptr<Latch> sperre = std::make_shared<Latch>();
        s->wartende.push_back(sperre);
        co_await LatchWait{sperre.get()};
    }
    if (s->tageFehlen)
        throw VeylError(QStringLiteral("Tag gesperrt"));
    const auto it = s->tage.find(key);
    if (it == s->tage.end())
        co_return std::nullopt;
    co_return it->second;
}

TagesWarnungenQuellen twtQuellen(const std::shared_ptr<WarnSkript>& s)
{
    TagesWarnungenQuellen q;
    q.lokfuehrer = [s] { return twtAkten(s); };
    q.stamm = [s] { return twtStamm(s); };
    q.qualiGrund = [s](QList<personnel_file::TrainDriver> akten, QMap<QString, DateTime>, QStringList konten) {
        return twtQuali(s, std::move(akten), std::move(konten));
    };
    q.grenzen = [s] { return twtGrenzen(s); };
    q.fahrten = [s](QString mandant, DateTime von, DateTime bis) {
        s->fahrtenMandanten.append(mandant);
        s->fahrtenBereiche.append({von, bis});
        return s->fahrten.stream();
    };
    q.tag = [s](QString uid, DateTime datum) { return twtTagLesen(s, std::move(uid), datum); };
    return q;
}

// The page as far as the warnings use it.
class FakeSeiteWarnungen : public MonatsEditorSeite {
public:
    FakeSeiteWarnungen() : m_daten(compat::Ruduvuza(&sitzung)) {}

    MonatsEditorStand& stand() override { return m_stand; }
    const ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return &m_widget; }
    DateTime jetzt() const override { return DateTime::local(2025, 3, 18, 9); }
    bool angezeigt() const override { return gezeigt; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }

    // The form shows the day of `kTag` with these shifts.
    void formular(const VeylMap& roh)
    {
        m_stand.selectedDay = kTag;
        m_stand.dayData = std::make_shared<day_document::DayData>(day_document::DayData::fromJson(roh));
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    bool gezeigt = true;

private:
    MonatsEditorStand m_stand;
    ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten m_daten;
    QWidget m_widget;
};

class TagesWarnungenTest : public ::testing::Test {
protected:
    TagesWarnungenTest()
    {
        seite.stand().selectedUser.id = QStringLiteral("anna");
        personnel_file::TrainDriver akte;
        akte.id = QStringLiteral("d1");
        akte.firebaseUserId = QStringLiteral("anna");
        skript->akten = {akte};
    }

    void liefern(QList<dispatch::TrainRun> runs)
    {
        dispatch::TrainRunRange bereich;
        bereich.runs = std::move(runs);
        skript->fahrten.add(bereich);
    }

    FakeSeiteWarnungen seite;
    std::shared_ptr<WarnSkript> skript = std::make_shared<WarnSkript>();
    TagesWarnungen warnungen{seite, twtQuellen(skript)};
};

TEST_F(TagesWarnungenTest, the_basis_fills_the_shared_state_once_and_the_approvals_go_from_loading_to_known)
{
    skript->grenzen = working_time::WorkingTimeLimits::of({{working_time::WorkingTimeLimit::minRest, 10h}});
    skript->stamm.evu.insert(QStringLiteral("anna"), {{QStringLiteral("db cargo")}, {}});
    EXPECT_EQ(warnungen.freigabenStand().lage(), FreigabenLage::laedt);
    EXPECT_TRUE(seite.stand().trainDrivers.isEmpty());

    QSignalSpy geaendert(&seite.stand(), &MonatsEditorStand::geaendert);
    runTask(warnungen.grundLaden());
    EXPECT_TRUE(warnungen.grundGeladen());
    EXPECT_EQ(geaendert.size(), 1);
    ASSERT_EQ(seite.stand().trainDrivers.size(), 1);
    EXPECT_EQ(seite.stand().workingTimeLimits, skript->grenzen);
    // The local knowledge is read for the chosen employee only.
    ASSERT_EQ(skript->qualiKonten.size(), 1);
    EXPECT_EQ(skript->qualiKonten[0], QStringList{QStringLiteral("anna")});
    EXPECT_EQ(warnungen.freigabenStand().lage(), FreigabenLage::bekannt);
    EXPECT_TRUE(warnungen.freigabenStand().freigaben().contains(QStringLiteral("db cargo")));
}

struct GrundFehlerFall {
    const char* name;
    bool aktenFehlen;
    bool stammFehlt;
    int akten;
    FreigabenLage lage;
};

TEST_F(TagesWarnungenTest, a_failed_read_leaves_only_its_part_out)
{
    const GrundFehlerFall faelle[] = {
        {"records_unreadable", true, false, 0, FreigabenLage::bekannt},
        {"master_records_unreadable", false, true, 1, FreigabenLage::unbekannt},
    };
    skript->stamm.evu.insert(QStringLiteral("anna"), {{QStringLiteral("db cargo")}, {}});
    for (const GrundFehlerFall& fall : faelle) {
        FakeSeiteWarnungen andere;
        andere.stand().selectedUser.id = QStringLiteral("anna");
        skript->aktenFehlen = fall.aktenFehlen;
        skript->stammFehlt = fall.stammFehlt;
        TagesWarnungen w(andere, twtQuellen(skript));
        runTask(w.grundLaden());
        EXPECT_TRUE(w.grundGeladen()) << fall.name;
        EXPECT_EQ(andere.stand().trainDrivers.size(), fall.akten) << fall.name;
        EXPECT_EQ(w.freigabenStand().lage(), fall.lage) << fall.name;
    }
}

TEST_F(TagesWarnungenTest, a_basis_that_arrives_after_the_page_closed_is_dropped)
{
    seite.gezeigt = false;
    runTask(warnungen.grundLaden());
    EXPECT_FALSE(warnungen.grundGeladen());
    EXPECT_TRUE(seite.stand().trainDrivers.isEmpty());
}

TEST_F(TagesWarnungenTest, a_new_employee_reloads_the_qualification_basis_only_while_knowledge_is_checked)
{
    runTask(warnungen.grundLaden());
    seite.stand().selectedUser.id = QStringLiteral("bert");
    runTask(warnungen.qualiGrundNeuLaden());
    EXPECT_EQ(skript->qualiKonten.size(), 1);

    FakeSeiteWarnungen andere;
    andere.stand().selectedUser.id = QStringLiteral("anna");
    skript->kenntnisse = staff::KenntnisPruefung::geprueft;
    TagesWarnungen mitKenntnis(andere, twtQuellen(skript));
    runTask(mitKenntnis.grundLaden());
    andere.stand().selectedUser.id = QStringLiteral("bert");
    runTask(mitKenntnis.qualiGrundNeuLaden());
    ASSERT_EQ(skript->qualiKonten.size(), 3);
    EXPECT_EQ(skript->qualiKonten.last(), QStringList{QStringLiteral("bert")});
    EXPECT_EQ(mitKenntnis.kenntnisPruefung(), staff::KenntnisPruefung::geprueft);
}

// The case: a shift until 23:00 and a stored next-day shift from
// 06:00 warn of the rest once the next day has been read.
TEST_F(TagesWarnungenTest, a_short_rest_to_the_next_day_warns_once_that_day_is_read)
{
    seite.formular(twtTag({twtSchicht(19, 17, 19, 23)}));
    skript->tage[QStringLiteral("anna|20250320")] = twtTag({twtSchicht(20, 6, 20, 14)});
    skript->tageWarten = true;
    runTask(warnungen.grundLaden());

    warnungen.tagBeobachten(QStringLiteral("anna"), kTag.add(9h));
    EXPECT_EQ(warnungen.beobachtet(), QStringLiteral("anna|20250319"));
    EXPECT_EQ(skript->tagAnfragen, (QStringList{QStringLiteral("anna|20250318"), QStringLiteral("anna|20250320")}));
    EXPECT_TRUE(warnungen.warnungen().empty());

    QSignalSpy geaendert(&seite.stand(), &MonatsEditorStand::geaendert);
    skript->tageFreigeben();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return warnungen.folgetag().has_value(); }));
    EXPECT_GE(geaendert.size(), 1);
    const std::vector<DienstplanWarnung> liste = warnungen.warnungen();
    ASSERT_EQ(twtArten(liste), std::vector<A>({A::ruhezeitNachher}));
    EXPECT_EQ(liste[0].ist, 7h);
    EXPECT_EQ(liste[0].soll, 11h);
    EXPECT_EQ(warnungen.anzahl(), 1);
}

TEST_F(TagesWarnungenTest, unsaved_edits_of_the_form_count)
{
    seite.formular(twtTag({twtSchicht(19, 6, 19, 12)}));
    runTask(warnungen.grundLaden());
    EXPECT_TRUE(warnungen.warnungen().empty());
    // The form's day now runs eleven hours without a break.
    seite.stand().dayData->shifts[0].scheduleEndTime = DateTime::local(2025, 3, 19, 17);
    const std::vector<A> arten = twtArten(warnungen.warnungen());
    EXPECT_NE(std::find(arten.begin(), arten.end(), A::tagesarbeitszeit), arten.end());
}

TEST_F(TagesWarnungenTest, the_same_day_keeps_the_watch_and_another_day_starts_over)
{
    seite.formular(twtTag({twtSchicht(19, 6, 19, 14)}));
    runTask(warnungen.grundLaden());
    warnungen.tagBeobachten(QStringLiteral("anna"), kTag);
    // The runs of the acting tenant from the day before to the end of the day after.
    ASSERT_EQ(skript->fahrtenBereiche.size(), 1);
    EXPECT_EQ(skript->fahrtenMandanten, QStringList{QStringLiteral("t1")});
    EXPECT_EQ(skript->fahrtenBereiche[0].first, DateTime::local(2025, 3, 18));
    EXPECT_EQ(skript->fahrtenBereiche[0].second, DateTime::local(2025, 3, 21).subtract(1ms));
    liefern({twtFahrt("r1", "d1", 15, 17)});
    ASSERT_EQ(warnungen.fahrten().size(), 1);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return warnungen.vortag() && warnungen.folgetag(); }));

    warnungen.tagBeobachten(QStringLiteral("anna"), kTag.add(12h));
    EXPECT_EQ(skript->fahrtenBereiche.size(), 1);
    EXPECT_EQ(warnungen.fahrten().size(), 1);
    EXPECT_TRUE(warnungen.vortag().has_value());

    skript->tageWarten = true;
    warnungen.tagBeobachten(QStringLiteral("anna"), DateTime::local(2025, 3, 20));
    EXPECT_EQ(skript->fahrtenBereiche.size(), 2);
    EXPECT_TRUE(warnungen.fahrten().isEmpty());
    EXPECT_FALSE(warnungen.vortag().has_value());
    EXPECT_FALSE(warnungen.folgetag().has_value());

    // Another employee while the day reads wait: their late results are dropped.
    skript->tageWarten = false;
    warnungen.tagBeobachten(QStringLiteral("bert"), DateTime::local(2025, 3, 20));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return warnungen.vortag() && warnungen.folgetag(); }));
    skript->tage[QStringLiteral("anna|20250321")] = twtTag({twtSchicht(21, 6, 21, 14)});
    skript->tageFreigeben();
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnungen.folgetag()->schichten.empty());
    EXPECT_EQ(warnungen.beobachtet(), QStringLiteral("bert|20250320"));
}

TEST_F(TagesWarnungenTest, runs_and_their_conflicts_follow_every_new_delivery)
{
    seite.formular(twtTag({twtSchicht(19, 6, 19, 18)}));
    runTask(warnungen.grundLaden());
    warnungen.tagBeobachten(QStringLiteral("anna"), kTag);
    // Two runs of Anna's driver record at the same time: the planner's double
    // booking (the rules leave the plain overlap to it).
    liefern({twtFahrt("r1", "d1", 8, 10), twtFahrt("r2", "d1", 9, 11)});
    std::vector<A> arten = twtArten(warnungen.warnungen());
    EXPECT_NE(std::find(arten.begin(), arten.end(), A::zugfahrtKonflikt), arten.end());
    // The same list asked again gives the same answer.
    EXPECT_EQ(twtArten(warnungen.warnungen()), arten);

    liefern({twtFahrt("r1", "d1", 8, 10)});
    arten = twtArten(warnungen.warnungen());
    EXPECT_EQ(std::find(arten.begin(), arten.end(), A::zugfahrtKonflikt), arten.end());
}

TEST_F(TagesWarnungenTest, nothing_is_computed_without_form_day_or_employee)
{
    runTask(warnungen.grundLaden());
    EXPECT_TRUE(warnungen.warnungen().empty());
    EXPECT_EQ(warnungen.karte(), nullptr);
    seite.formular(twtTag({twtSchicht(19, 6, 19, 18)}));
    seite.stand().selectedUser.id.clear();
    EXPECT_TRUE(warnungen.warnungen().empty());
}

TEST_F(TagesWarnungenTest, failed_neighbour_and_run_reads_count_as_days_without_work)
{
    seite.formular(twtTag({twtSchicht(19, 17, 19, 23)}));
    skript->tageFehlen = true;
    runTask(warnungen.grundLaden());
    warnungen.tagBeobachten(QStringLiteral("anna"), kTag);
    skript->fahrten.addError(std::make_exception_ptr(VeylError(QStringLiteral("weg"))));
    QCoreApplication::processEvents();
    EXPECT_FALSE(warnungen.folgetag().has_value());
    EXPECT_TRUE(warnungen.warnungen().empty());
}

// ---- over the store --------------------------------------------------------------

class TagesWarnungenSpeicherTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        const auto konto = [](const char* name, VeylList rollen) {
            return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), rollen},
                           {QStringLiteral("displayName"), name}};
        };
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
    }
    void TearDown() override { compat::LegacyDi::clear(); }
};

TEST_P(TagesWarnungenSpeicherTest, the_page_reads_records_neighbour_days_and_runs_of_its_tenant)
{
    const auto mitMandant = [](VeylMap tag) {
        tag.insert(QStringLiteral("tenantId"), "t1");
        return tag;
    };
    seed(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20250320"),
         mitMandant(twtTag({twtSchicht(20, 6, 20, 12)})));
    seed(QStringLiteral("train_drivers"), QStringLiteral("d1"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "anna"}});
    const auto lauf = [](const char* tenant, int stunde) {
        const DateTime ab = DateTime::local(2025, 3, 19, stunde);
        return VeylMap{{QStringLiteral("tenantId"), tenant}, {QStringLiteral("trainNumber"), "4711"},
                       {QStringLiteral("driverId"), "d1"}, {QStringLiteral("scheduledDeparture"), ab},
                       {QStringLiteral("scheduledArrival"), ab.add(2h)}};
    };
    seed(QStringLiteral("train_runs"), QStringLiteral("frueh"), lauf("t1", 8));
    seed(QStringLiteral("train_runs"), QStringLiteral("fremd"), lauf("t2", 8));

    FakeSeiteWarnungen seite;
    seite.stand().selectedUser.id = QStringLiteral("anna");
    seite.formular(twtTag({twtSchicht(19, 17, 19, 23)}));
    TagesWarnungen warnungen(seite);
    runTask(warnungen.grundLaden());
    ASSERT_EQ(seite.stand().trainDrivers.size(), 1);
    EXPECT_EQ(warnungen.freigabenStand().lage(), FreigabenLage::unbekannt);

    warnungen.tagBeobachten(QStringLiteral("anna"), kTag);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return warnungen.folgetag() && warnungen.fahrten().size() == 1; }));
    const std::vector<A> arten = twtArten(warnungen.warnungen());
    EXPECT_NE(std::find(arten.begin(), arten.end(), A::ruhezeitNachher), arten.end());
    EXPECT_NE(std::find(arten.begin(), arten.end(), A::zugfahrtOhneSchicht), arten.end());
    warnungen.beenden();
}

INSTANTIATE_TEST_SUITE_P(Stores, TagesWarnungenSpeicherTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// ---- the card ------------------------------------------------------------------

std::shared_ptr<const VeylTheme> twtThema(bool dunkel)
{
    const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
    return dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
}

std::vector<DienstplanWarnung> twtBeispiel()
{
    DienstplanWarnung vorher;
    vorher.art = A::ruhezeitVorher;
    vorher.ist = 9h;
    vorher.soll = 11h;
    vorher.zeitpunkt = DateTime::local(2025, 3, 18, 22);
    DienstplanWarnung nachher = vorher;
    nachher.art = A::ruhezeitNachher;
    nachher.ist = 7h;
    nachher.zeitpunkt = DateTime::local(2025, 3, 20, 6);
    DienstplanWarnung pause;
    pause.art = A::pausen;
    pause.ist = 15min;
    pause.soll = 30min;
    pause.arbeitszeit = 8h;
    return {vorher, nachher, pause};
}

TEST(TagesWarnKarteTest, rows_carry_their_keys_and_each_group_is_explained_once)
{
    const std::vector<DienstplanWarnung> liste = twtBeispiel();
    TagesWarnKarte karte(liste, staff::KenntnisPruefung::aus);
    EXPECT_EQ(karte.objectName(), QStringLiteral("tagWarnungen"));
    auto* titel = karte.findChild<QLabel*>(QStringLiteral("tagWarnungenTitel"));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), QStringLiteral("Hinweise zur Arbeitszeit (3)"));
    EXPECT_TRUE(karte.findChild<QWidget*>(QStringLiteral("tagWarnungenKopf"))->toolTip().startsWith(
        QStringLiteral("Geprüft werden Ruhezeit")));
    const char* zeilen[] = {"tagWarnung_0_ruhezeitVorher", "tagWarnung_1_ruhezeitNachher", "tagWarnung_2_pausen"};
    const bool erklaert[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        auto* zeile = karte.findChild<QWidget*>(QString::fromLatin1(zeilen[i]));
        ASSERT_NE(zeile, nullptr) << zeilen[i];
        EXPECT_FALSE(zeile->findChild<QLabel*>(QStringLiteral("text"))->text().isEmpty());
        EXPECT_EQ(zeile->findChild<QLabel*>(QStringLiteral("erklaerung")) != nullptr, erklaert[i]) << zeilen[i];
    }
    EXPECT_EQ(karte.findChild<QWidget*>(QStringLiteral("tagKenntnisNichtGeprueft")), nullptr);
    auto* fuss = karte.findChild<QLabel*>(QStringLiteral("tagWarnungenFuss"));
    ASSERT_NE(fuss, nullptr);
    EXPECT_TRUE(fuss->font().italic());
    EXPECT_TRUE(fuss->text().startsWith(QStringLiteral("Hinweise, keine Sperre")));
}

TEST_F(TagesWarnungenTest, unchecked_knowledge_adds_a_line_to_a_card_but_makes_no_card_of_its_own)
{
    skript->kenntnisse = staff::KenntnisPruefung::keinLeserecht;
    runTask(warnungen.grundLaden());
    seite.formular(twtTag({twtSchicht(19, 6, 19, 12)}));
    EXPECT_EQ(warnungen.karte(), nullptr);

    seite.formular(twtTag({twtSchicht(19, 6, 19, 18)}));
    std::unique_ptr<QWidget> karte(warnungen.karte());
    ASSERT_NE(karte, nullptr);
    EXPECT_NE(karte->findChild<QWidget*>(QStringLiteral("tagKenntnisNichtGeprueft")), nullptr);
}

TEST(TagesWarnKarteTest, pictures)
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    for (bool dunkel : {false, true}) {
        const auto thema = twtThema(dunkel);
        QWidget rahmen;
        VeylContext::setTheme(&rahmen, thema);
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(12, 12, 12, 12);
        spalte->addWidget(new TagesWarnKarte(twtBeispiel(), staff::KenntnisPruefung::keinLeserecht, &rahmen));
        rahmen.resize(440, rahmen.heightForWidth(440) > 0 ? rahmen.heightForWidth(440) : 360);
        rahmen.adjustSize();
        rahmen.resize(440, rahmen.sizeHint().height());
        QImage bild(rahmen.size(), QImage::Format_ARGB32);
        bild.fill(thema->pageBackground.isValid() ? thema->pageBackground : thema->colorScheme.surface);
        rahmen.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(bild.save(ordner + (dunkel ? QStringLiteral("/warnkarte_dunkel.png")
                                               : QStringLiteral("/warnkarte_hell.png"))));
    }
}

} // namespace
} // namespace veyl::legacy::month_editor::tages_warnungen_test
