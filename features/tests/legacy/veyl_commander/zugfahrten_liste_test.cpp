#include "legacy/veyl_commander/rc_sammelaktionen.h"
#include "legacy/veyl_commander/rc_zugfahrten_filter.h"
#include "legacy/veyl_commander/veyl_commander_provider.h"
#include "legacy/veyl_commander/zugfahrten_liste.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "data/operating_points.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "errors/errors.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <qcorosignal.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::ConflictRecord;
using veyl::dispatch::ConflictSeverity;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunRange;
using veyl::dispatch::TrainRunStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace zugfahrten_liste_test {
namespace {

DateTime um(int tag, int stunde, int minute = 0)
{
    return DateTime::local(2026, 12, tag, stunde, minute);
}

TrainRun fahrt(const char* id, const char* zug, TrainRunStatus status = TrainRunStatus::approved,
               const char* fahrer = "tf-1", DateTime ab = um(15, 8))
{
    TrainRun run;
    run.id = QString::fromUtf8(id);
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QString::fromUtf8(zug);
    run.startStation = QStringLiteral("KKDZ");
    run.endStation = QStringLiteral("MH");
    run.scheduledDeparture = ab;
    run.scheduledArrival = ab.add(std::chrono::hours(3));
    run.status = status;
    if (fahrer) {
        run.driverId = QString::fromUtf8(fahrer);
        run.driverName = QStringLiteral("Tim Fahrer");
    }
    run.createdAt = um(1, 9, 30);
    return run;
}

TrainRun mitKunde(TrainRun run, const char* kunde)
{
    run.partnerId = QString::fromUtf8(kunde);
    return run;
}

ConflictRecord konflikt(const char* runId, ConflictSeverity schwere)
{
    ConflictRecord k;
    k.trainRunId = QString::fromUtf8(runId);
    k.severity = schwere;
    k.type = QString::fromLatin1(dispatch::ConflictType::doubleBookingDriver);
    k.message = QStringLiteral("Doppelbuchung");
    return k;
}

QStringList idsOf(const std::vector<TrainRun>& runs)
{
    QStringList ids;
    for (const TrainRun& run : runs)
        ids.append(run.id);
    return ids;
}

// ---------------------------------------------------------------- filter

TEST(RcZugfahrtenFilterTest, six_chosen_statuses_mean_no_status_filter)
{
    RcZugfahrtenFilter filter;
    for (const TrainRunStatus status : rcStatusFolge()) {
        filter = filter.statusUmschalten(status);
        EXPECT_EQ(filter.statusMenge().isEmpty(), status == TrainRunStatus::cancelled);
    }
    EXPECT_EQ(filter, rcStandardFilter());
    EXPECT_FALSE(filter.aktiv());

    const RcZugfahrtenFilter eins = rcStandardFilter().statusUmschalten(TrainRunStatus::running);
    EXPECT_EQ(eins.anzahlAktiv(), 1);
    EXPECT_TRUE(eins.alleStatus().statusMenge().isEmpty());
    EXPECT_TRUE(eins.statusUmschalten(TrainRunStatus::running).statusMenge().isEmpty());
}

TEST(RcZugfahrtenFilterTest, equal_by_content_whatever_the_order_of_statuses)
{
    const RcZugfahrtenFilter a =
        rcStandardFilter().statusUmschalten(TrainRunStatus::draft).statusUmschalten(TrainRunStatus::finished);
    const RcZugfahrtenFilter b =
        rcStandardFilter().statusUmschalten(TrainRunStatus::finished).statusUmschalten(TrainRunStatus::draft);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == a.mitNurKonflikten(true));
    EXPECT_FALSE(a == a.mitSuche(QStringLiteral(" ")));
    EXPECT_EQ(a.mitOhneLokfuehrer(true).mitNurKonflikten(true).mitSuche(QStringLiteral("x")).anzahlAktiv(), 4);
}

TEST(RcZugfahrtenFilterTest, search_words_are_trimmed_lower_cased_and_split)
{
    EXPECT_EQ(rcStandardFilter().mitSuche(QStringLiteral("  ICE 5  KÖLN ")).suchwoerter(),
              (QStringList{QStringLiteral("ice"), QStringLiteral("5"), QStringLiteral("köln")}));
    const RcZugfahrtenFilter blank = rcStandardFilter().mitSuche(QStringLiteral("   "));
    EXPECT_TRUE(blank.suchwoerter().isEmpty());
    EXPECT_FALSE(blank.sucheAktiv());
    EXPECT_FALSE(blank.aktiv());
    EXPECT_EQ(blank.suchtext(), QStringLiteral("   "));
    EXPECT_EQ(rcStandardFilter().mitSuche(QStringLiteral("STRAßE")).suchwoerter(), QStringList{QStringLiteral("straße")});
}

// The runs of 15 December: customers spelt three ways, a locomotive run,
// runs without a driver in every state, one departing the evening before.
std::vector<TrainRun> tagesFahrten()
{
    TrainRun lok = fahrt("lok", "GM 48", TrainRunStatus::requested);
    lok.locoId = QStringLiteral("185 123");
    lok.locoSeries = QStringLiteral("185");
    lok.trainPathNumber = QStringLiteral("T-77");
    lok.remarks = QStringLiteral("köln");
    return {
        mitKunde(fahrt("umlaut", "ICE 100"), "Rheinfracht Köln"),
        mitKunde(fahrt("gross", "RE 7"), "KÖLN Logistik"),
        mitKunde(fahrt("oe", "ICE 200"), "Koeln Cargo"),
        lok,
        fahrt("frei", "DGS 9", TrainRunStatus::draft, nullptr),
        fahrt("leer", "DGS 10", TrainRunStatus::draft, "  "),
        fahrt("ende", "DGS 11", TrainRunStatus::finished, nullptr),
        fahrt("aus", "DGS 12", TrainRunStatus::cancelled, nullptr),
        fahrt("vortag", "NZ 1", TrainRunStatus::approved, "tf-1", um(14, 23, 50)),
    };
}

// "frei" has only an informational conflict, "lok" an error.
std::vector<ConflictRecord> tagesKonflikte()
{
    return {konflikt("frei", ConflictSeverity::info), konflikt("lok", ConflictSeverity::error)};
}

struct FilterFall {
    const char* name;
    RcZugfahrtenFilter filter;
    QStringList angezeigt;
};

TEST(RcZugfahrtenFilterTest, shown_runs_of_the_day)
{
    const RcZugfahrtenFilter standard = rcStandardFilter();
    const auto ids = [](std::initializer_list<const char*> liste) {
        QStringList l;
        for (const char* id : liste)
            l.append(QString::fromUtf8(id));
        return l;
    };
    const FilterFall faelle[] = {
        {"default: every run of the day, none of the evening before", standard,
         ids({"umlaut", "gross", "oe", "lok", "frei", "leer", "ende", "aus"})},
        {"blank search hides nothing", standard.mitSuche(QStringLiteral("   ")),
         ids({"umlaut", "gross", "oe", "lok", "frei", "leer", "ende", "aus"})},
        {"köln finds Köln and KÖLN, not Koeln nor the remarks", standard.mitSuche(QStringLiteral("köln")),
         ids({"umlaut", "gross"})},
        {"koeln finds only Koeln", standard.mitSuche(QStringLiteral("koeln")), ids({"oe"})},
        {"ice köln needs both words", standard.mitSuche(QStringLiteral("ice köln")), ids({"umlaut"})},
        {"words may hit different fields", standard.mitSuche(QStringLiteral("185 t-77")), ids({"lok"})},
        {"a word no field holds", standard.mitSuche(QStringLiteral("ice xyz")), {}},
        {"two statuses", standard.statusUmschalten(TrainRunStatus::requested).statusUmschalten(TrainRunStatus::draft),
         ids({"lok", "frei", "leer"})},
        {"only conflicts, informational ones included", standard.mitNurKonflikten(true), ids({"lok", "frei"})},
        {"without driver: blank id counts, finished and cancelled do not", standard.mitOhneLokfuehrer(true),
         ids({"frei", "leer"})},
        {"all criteria together", standard.mitNurKonflikten(true).mitOhneLokfuehrer(true).mitSuche(QStringLiteral("dgs")),
         ids({"frei"})},
    };
    for (const FilterFall& fall : faelle) {
        const RcZugfahrtenAuswahl a =
            RcZugfahrtenAuswahl::berechnen(tagesFahrten(), fall.filter, tagesKonflikte(), um(15, 12));
        EXPECT_EQ(idsOf(a.angezeigt), fall.angezeigt) << fall.name;
        EXPECT_EQ(a.tagesFahrten.size(), 8u) << fall.name;
        EXPECT_EQ(a.ausgeblendet(), 8 - fall.angezeigt.size()) << fall.name;
    }
}

TEST(RcZugfahrtenFilterTest, each_chip_counts_the_other_criteria)
{
    const RcZugfahrtenFilter filter =
        rcStandardFilter().mitOhneLokfuehrer(true).statusUmschalten(TrainRunStatus::draft);
    const RcZugfahrtenAuswahl a = RcZugfahrtenAuswahl::berechnen(tagesFahrten(), filter, tagesKonflikte(), um(15, 0));
    const QMap<TrainRunStatus, int> ohneStatus{{TrainRunStatus::draft, 2},    {TrainRunStatus::requested, 0},
                                               {TrainRunStatus::approved, 0}, {TrainRunStatus::running, 0},
                                               {TrainRunStatus::finished, 0}, {TrainRunStatus::cancelled, 0}};
    EXPECT_EQ(a.statusZahlen, ohneStatus);
    const QMap<TrainRunStatus, int> desTages{{TrainRunStatus::draft, 2},    {TrainRunStatus::requested, 1},
                                             {TrainRunStatus::approved, 3}, {TrainRunStatus::running, 0},
                                             {TrainRunStatus::finished, 1}, {TrainRunStatus::cancelled, 1}};
    EXPECT_EQ(a.statusZahlenDesTages, desTages);
    EXPECT_EQ(a.alle(), 2);
    EXPECT_EQ(a.konfliktZahl, 1);
    EXPECT_EQ(a.konfliktZahlDesTages, 2);
    EXPECT_EQ(a.unbesetztZahl, 2);
    EXPECT_EQ(a.verwendeterFilter, filter);

    // With only conflicts on, the without-driver chip counts conflicted runs.
    const RcZugfahrtenAuswahl b = RcZugfahrtenAuswahl::berechnen(
        tagesFahrten(), rcStandardFilter().mitNurKonflikten(true), tagesKonflikte(), um(15, 0));
    EXPECT_EQ(b.unbesetztZahl, 1);
    EXPECT_EQ(b.alle(), 2);
}

TEST(RcZugfahrtenFilterTest, empty_states_and_their_texts)
{
    const RcZugfahrtenAuswahl keine =
        RcZugfahrtenAuswahl::berechnen(tagesFahrten(), rcStandardFilter(), tagesKonflikte(), um(20, 0));
    EXPECT_EQ(keine.leer(), RcZugfahrtenLeer::keineGeplant);
    EXPECT_EQ(keine.alle() + keine.konfliktZahl + keine.unbesetztZahl + keine.konfliktZahlDesTages, 0);
    EXPECT_EQ(toString(*keine.leer()), QStringLiteral("RcZugfahrtenLeer.keineGeplant"));
    EXPECT_EQ(AppLocalizations::noTrainRunsOnDay(rcTagText(um(15, 8))),
              QStringLiteral("Am Dienstag, 15.12.2026 sind keine Zugfahrten geplant."));

    const std::vector<TrainRun> eine{fahrt("a", "4711")};
    const RcZugfahrtenAuswahl versteckt = RcZugfahrtenAuswahl::berechnen(
        eine, rcStandardFilter().mitSuche(QStringLiteral("xyz")), {}, um(15, 0));
    EXPECT_EQ(versteckt.leer(), RcZugfahrtenLeer::allesAusgeblendet);
    EXPECT_EQ(AppLocalizations::filterHidesTrainRuns(versteckt.ausgeblendet()),
              QStringLiteral("Der Filter blendet 1 Zugfahrt aus."));
    EXPECT_EQ(AppLocalizations::filterHidesTrainRuns(3), QStringLiteral("Der Filter blendet 3 Zugfahrten aus."));
    EXPECT_EQ(AppLocalizations::visibleOfTotal(0, 1), QStringLiteral("0 von 1 Zugfahrt"));
    EXPECT_EQ(AppLocalizations::visibleOfTotal(2, 5), QStringLiteral("2 von 5 Zugfahrten"));
    EXPECT_EQ(AppLocalizations::activeFilters(1), QStringLiteral("1 Filter aktiv"));
    EXPECT_EQ(AppLocalizations::activeFilters(3), QStringLiteral("3 Filter aktiv"));
    EXPECT_EQ(AppLocalizations::deleteTrainsConfirmation(2),
              QStringLiteral("Möchten Sie wirklich 2 Zugfahrten unwiderruflich löschen?"));
}

TEST(RcZugfahrtenFilterTest, weight_text_rounds_to_whole_tonnes)
{
    const std::pair<std::optional<double>, const char*> faelle[] = {
        {1234.5, "1235t"}, {1234.4, "1234t"}, {0.0, "0t"}, {std::nullopt, "0t"}};
    for (const auto& [gewicht, text] : faelle)
        EXPECT_EQ(rcGewichtText(gewicht), QString::fromUtf8(text));
}

TEST(RcZugfahrtenFilterTest, station_lookup_for_map_and_finder)
{
    const QList<data_files::OperatingPoint> stationen{
        {QStringLiteral("Köln Eifeltor"), QStringLiteral("KKDZ"), 50.9123, 6.9345},
        {QStringLiteral("Äquator"), QStringLiteral("AQ"), 0.0, 12.5},
        {std::nullopt, QStringLiteral("OHNE"), std::nullopt, std::nullopt},
    };
    const std::pair<const char*, const char*> faelle[] = {
        {"kkdz", "50.9123,6.9345"},        // the short code in any case
        {"AQ", "Äquator Bahnhof"},         // lat 0: text search
        {"OHNE", "OHNE Bahnhof"},          // no long name: the station text
        {"Irgendwo", "Irgendwo Bahnhof"},  // not in the list
    };
    for (const auto& [station, anfrage] : faelle)
        EXPECT_EQ(rcKartenAnfrage(stationen, QString::fromUtf8(station)), QString::fromUtf8(anfrage)) << station;

    const data_files::OperatingPoint fremd = rcFinderEintrag(stationen, QStringLiteral("Irgendwo"));
    EXPECT_EQ(fremd.longName, QStringLiteral("Irgendwo"));
    EXPECT_EQ(fremd.shortName, QStringLiteral("Irgendwo"));
    EXPECT_EQ(rcFinderEintrag(stationen, QStringLiteral("kkdz")).longName, QStringLiteral("Köln Eifeltor"));
}

TEST(RcSammelaktionenTest, unreadable_stored_runs)
{
    VeylMap gut = day_document::fuerSpeicher(fahrt("a", "4711").toMap());
    EXPECT_FALSE(rcFahrtUnlesbar(gut));
    const std::pair<const char*, VeylValue> faelle[] = {
        {"scheduledDeparture", VeylValue(QStringLiteral("31.02.2026"))},
        {"createdAt", VeylValue()},
        {"actualArrival", VeylValue(QStringLiteral("bald"))},
        {"status", VeylValue(QStringLiteral("Entwurf"))},
        {"grossWeightT", VeylValue(QStringLiteral("schwer"))},
    };
    for (const auto& [schluessel, wert] : faelle) {
        VeylMap kaputt = gut;
        kaputt.insert(QString::fromLatin1(schluessel), wert);
        EXPECT_TRUE(rcFahrtUnlesbar(kaputt)) << schluessel;
    }
}

TEST(RcSammelaktionenTest, messages_name_what_was_skipped_and_failed)
{
    RcStatusErgebnis status;
    status.geaendert = QStringList{QStringLiteral("a")};
    EXPECT_EQ(rcStatusMeldung(status), QStringLiteral("Status-Update angestoßen."));
    status.ohneFahrt = QStringList{QStringLiteral("x")};
    status.unlesbar = QStringList{QStringLiteral("k")};
    status.fehler.append({QStringLiteral("b"), QStringLiteral("4712"), QStringLiteral("gesperrt")});
    EXPECT_EQ(rcStatusMeldung(status), QStringLiteral("1 geändert – 1 ohne gespeicherte Zugfahrt übersprungen – "
                                                      "1 unlesbar übersprungen – Fehler bei Zug 4712: gesperrt"));
    RcLoeschErgebnis loeschen;
    loeschen.geloescht = QStringList{QStringLiteral("a"), QStringLiteral("c")};
    EXPECT_EQ(rcLoeschMeldung(loeschen), QStringLiteral("Gelöscht."));
    loeschen.fehler.append({QStringLiteral("b"), QStringLiteral("4712"), QStringLiteral("gesperrt")});
    EXPECT_EQ(rcLoeschMeldung(loeschen), QStringLiteral("2 gelöscht – Fehler bei Zug 4712: gesperrt"));
}

// ---------------------------------------------------------------- widget

QCoro::Task<QMap<QString, DateTime>> listeTauglichkeit()
{
    co_return QMap<QString, DateTime>();
}

QCoro::Task<staff::EinsatzQualiGrund> listeGrund()
{
    co_return staff::EinsatzQualiGrund();
}

// A planner state fed by hand.
struct ListeStand {
    ListeStand()
    {
        PlanerQuellen q;
        q.fahrten = [this](QString, DateTime, DateTime) { return fahrten.stream(); };
        q.tage = [this](QStringList, DateTime, DateTime) { return tage.stream(); };
        q.tauglichkeit = [] { return listeTauglichkeit(); };
        q.qualiGrund = [](QList<personnel_file::TrainDriver>, QMap<QString, DateTime>) { return listeGrund(); };
        q.stationen = []() -> QList<data_files::OperatingPoint> {
            return {{QStringLiteral("Köln Eifeltor"), QStringLiteral("KKDZ"), 50.9, 6.9}};
        };
        q.uhr = [] { return um(15, 7); };
        provider = std::make_unique<VeylCommanderProvider>(q);
        provider->init();
        const PlanerFenster fenster = planerFenster(QDate(2026, 12, 15));
        provider->updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, {});
    }
    void liefern(QList<TrainRun> runs) { fahrten.add({std::move(runs), 0}); }

    VeylStreamController<TrainRunRange> fahrten;
    VeylStreamController<QList<dispatch::PlannerDay>> tage;
    std::unique_ptr<VeylCommanderProvider> provider;
};

template <typename T>
T* element(QWidget& wurzel, const QString& name)
{
    QApplication::processEvents();
    return wurzel.findChild<T*>(name);
}

QCoro::Task<void> aufSchranke(QObject* schranke)
{
    co_await qCoro(schranke, &QObject::objectNameChanged);
}

TEST(ZugfahrtenListeTest, chips_filter_and_summary)
{
    ListeStand stand;
    stand.liefern({mitKunde(fahrt("a", "4711"), "Köln Cargo"), fahrt("b", "4712", TrainRunStatus::draft, nullptr)});
    ZugfahrtenListe liste(stand.provider.get(), RcFahrtDienste{});
    liste.resize(1000, 700);
    liste.setTag(um(15, 0));
    EXPECT_TRUE(element<QToolButton>(liste, QStringLiteral("rc_status_alle"))->isChecked());
    EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("rc_status_running"))->isEnabled());
    EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("rc_nur_konflikte"))->isEnabled());
    EXPECT_EQ(element<QLabel>(liste, QStringLiteral("rc_filter_zusammenfassung")), nullptr);

    element<QToolButton>(liste, QStringLiteral("rc_ohne_tf"))->click();
    EXPECT_TRUE(liste.filter().ohneLokfuehrer());
    EXPECT_EQ(idsOf(liste.auswahl().angezeigt), QStringList{QStringLiteral("b")});
    EXPECT_EQ(element<QLabel>(liste, QStringLiteral("rc_filter_zusammenfassung"))->text(),
              QStringLiteral("1 Filter aktiv · 1 von 2 Zugfahrten"));

    liste.sucheVorgeben(QStringLiteral("nichts"));
    EXPECT_EQ(liste.filter(), rcStandardFilter().mitSuche(QStringLiteral("nichts")));
    EXPECT_EQ(element<QLabel>(liste, QStringLiteral("rc_leer_ausgeblendet"))->text(),
              QStringLiteral("Der Filter blendet 2 Zugfahrten aus."));
    element<QPushButton>(liste, QStringLiteral("rc_leer_filter_zuruecksetzen"))->click();
    EXPECT_EQ(liste.filter(), rcStandardFilter());
    EXPECT_EQ(liste.auswahl().angezeigt.size(), 2u);

    // A blank search is not active, but the clear button shows.
    liste.sucheVorgeben(QStringLiteral("  "));
    EXPECT_NE(element<QToolButton>(liste, QStringLiteral("rc_suche_leeren")), nullptr);
    EXPECT_EQ(element<QLabel>(liste, QStringLiteral("rc_filter_zusammenfassung")), nullptr);
    EXPECT_EQ(liste.auswahl().angezeigt.size(), 2u);
}

TEST(ZugfahrtenListeTest, cards_open_the_editor_and_long_press_selects)
{
    ListeStand stand;
    stand.liefern({fahrt("a", "4711")});
    ZugfahrtenListe liste(stand.provider.get(), RcFahrtDienste{});
    liste.setTag(um(15, 0));
    std::optional<std::optional<TrainRun>> geoeffnet;
    liste.setEditorOeffnen([&geoeffnet](std::optional<TrainRun> run) { geoeffnet = run; });
    liste.langerDruck(QStringLiteral("a"));
    liste.langerDruck(QStringLiteral("a"));
    EXPECT_TRUE(liste.auswahlModus());
    EXPECT_EQ(liste.ausgewaehlt(), QStringList{QStringLiteral("a")});
    // Selected runs stay selected on another day.
    liste.setTag(um(16, 0));
    EXPECT_EQ(liste.ausgewaehlt(), QStringList{QStringLiteral("a")});
    liste.auswahlUmschalten(QStringLiteral("a"));
    EXPECT_TRUE(liste.auswahlModus());
    EXPECT_FALSE(element<QPushButton>(liste, QStringLiteral("rc_sammel_status"))->isEnabled());
    element<QPushButton>(liste, QStringLiteral("rc_bulk_fab"))->click();
    EXPECT_FALSE(liste.auswahlModus());

    // A day without runs: only "Alle" is enabled (and selected).
    liste.setTag(um(20, 0));
    EXPECT_TRUE(element<QToolButton>(liste, QStringLiteral("rc_status_alle"))->isEnabled());
    EXPECT_TRUE(element<QToolButton>(liste, QStringLiteral("rc_status_alle"))->isChecked());
    for (const TrainRunStatus status : rcStatusFolge())
        EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("rc_status_") + dispatch::storedName(status))->isEnabled());
    EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("rc_nur_konflikte"))->isEnabled());
    EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("rc_ohne_tf"))->isEnabled());
    EXPECT_EQ(element<QLabel>(liste, QStringLiteral("rc_leer_keine_geplant"))->text(),
              QStringLiteral("Am Sonntag, 20.12.2026 sind keine Zugfahrten geplant."));
    // "Nur Konflikte" stays enabled while it is on, even at 0.
    liste.filterSetzen(liste.filter().mitNurKonflikten(true));
    EXPECT_TRUE(element<QToolButton>(liste, QStringLiteral("rc_nur_konflikte"))->isEnabled());
    liste.filterZuruecksetzen();
    element<QPushButton>(liste, QStringLiteral("rc_leer_neue_zugfahrt"))->click();
    ASSERT_TRUE(geoeffnet.has_value());
    EXPECT_FALSE(geoeffnet->has_value());
}

TEST(ZugfahrtenListeTest, actions_are_disabled_while_a_bulk_action_runs)
{
    ListeStand stand;
    stand.liefern({fahrt("a", "4711"), fahrt("b", "4712")});
    QObject schranke;
    int gespeichert = 0, geloescht = 0;
    RcFahrtDienste dienste;
    dienste.lesen = [](QString) -> QCoro::Task<std::optional<VeylMap>> {
        co_return day_document::fuerSpeicher(fahrt("a", "4711").toMap());
    };
    dienste.speichern = [&schranke, &gespeichert](TrainRun) -> QCoro::Task<void> {
        ++gespeichert;
        return aufSchranke(&schranke);
    };
    dienste.loeschen = [&geloescht](QString) -> QCoro::Task<void> {
        ++geloescht;
        co_return;
    };
    ZugfahrtenListe liste(stand.provider.get(), dienste);
    liste.setTag(um(15, 0));
    liste.langerDruck(QStringLiteral("a"));
    QCoro::Task<void> laeuft = liste.statusAnwenden(TrainRunStatus::running);
    EXPECT_TRUE(liste.beschaeftigt());
    EXPECT_FALSE(element<QPushButton>(liste, QStringLiteral("rc_sammel_status"))->isEnabled());
    EXPECT_FALSE(element<QPushButton>(liste, QStringLiteral("rc_sammel_loeschen"))->isEnabled());
    EXPECT_FALSE(element<QToolButton>(liste, QStringLiteral("zugfahrtKarteLoeschen-b"))->isEnabled());
    runTask(liste.loeschenAnwenden());
    EXPECT_EQ(geloescht, 0);

    QSignalSpy meldungen(&liste, &ZugfahrtenListe::meldung);
    schranke.setObjectName(QStringLiteral("auf"));
    runTask(std::move(laeuft));
    EXPECT_EQ(gespeichert, 1);
    EXPECT_FALSE(liste.beschaeftigt());
    EXPECT_FALSE(liste.auswahlModus());
    ASSERT_EQ(meldungen.count(), 1);
    EXPECT_EQ(meldungen.first().first().toString(), QStringLiteral("Status-Update angestoßen."));
}

// ---------------------------------------------------------------- store

class ZugfahrtenStoreTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        for (const char* user : {"u1", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void seedRun(const TrainRun& run)
    {
        seed(QStringLiteral("train_runs"), run.id, day_document::fuerSpeicher(run.toMap()));
    }
    VeylMap gespeichert(const char* id) { return fieldsOf(QStringLiteral("train_runs"), QString::fromLatin1(id)); }

    // A run with the fields a planner save must not touch.
    TrainRun volleFahrt(const char* id, const char* zug)
    {
        TrainRun run = fahrt(id, zug, TrainRunStatus::approved, "u1");
        run.actualDeparture = um(15, 8, 7);
        run.wagonListId = QStringLiteral("wl-9");
        run.delayCode = QStringLiteral("V12");
        run.requiredRouteKnowledge = QStringList{QStringLiteral("KKDZ-MH")};
        run.grossWeightT = 1234.5;
        return run;
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    compat::Ruduvuza basis{&sitzung};
};

TEST_P(ZugfahrtenStoreTest, bulk_status_changes_only_the_status_of_stored_runs)
{
    seedRun(volleFahrt("a", "4711"));
    seedRun(fahrt("b", "4712", TrainRunStatus::draft, nullptr));
    VeylMap kaputt = day_document::fuerSpeicher(fahrt("kaputt", "4713").toMap());
    kaputt.insert(QStringLiteral("scheduledDeparture"), QStringLiteral("31.02.2026"));
    seed(QStringLiteral("train_runs"), QStringLiteral("kaputt"), kaputt);
    const VeylMap vorherA = gespeichert("a");
    const VeylMap vorherKaputt = gespeichert("kaputt");

    const QStringList ids{QStringLiteral("a"), QStringLiteral("phantom"), QStringLiteral("kaputt"), QStringLiteral("b")};
    const RcStatusErgebnis ergebnis = runTask(rcStatusSetzen(rcFahrtDienste(basis), ids, TrainRunStatus::finished));

    EXPECT_EQ(ergebnis.geaendert, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(ergebnis.ohneFahrt, QStringList{QStringLiteral("phantom")});
    EXPECT_EQ(ergebnis.unlesbar, QStringList{QStringLiteral("kaputt")});
    EXPECT_TRUE(ergebnis.fehler.isEmpty());
    EXPECT_FALSE(peek(QStringLiteral("train_runs"), QStringLiteral("phantom")).has_value());
    EXPECT_EQ(gespeichert("kaputt"), vorherKaputt);
    const VeylMap nachherA = gespeichert("a");
    for (const QString& schluessel : dispatch::trainRunKeys()) {
        if (schluessel == QStringLiteral("status"))
            EXPECT_EQ(nachherA.value(schluessel), VeylValue(QStringLiteral("finished")));
        else
            EXPECT_EQ(nachherA.value(schluessel), vorherA.value(schluessel)) << qPrintable(schluessel);
    }
    EXPECT_EQ(gespeichert("b").value(u"status"), VeylValue(QStringLiteral("finished")));
    EXPECT_EQ(rcStatusMeldung(ergebnis),
              QStringLiteral("2 geändert – 1 ohne gespeicherte Zugfahrt übersprungen – 1 unlesbar übersprungen"));
}

TEST_P(ZugfahrtenStoreTest, failed_deletion_is_reported_and_stays_selected)
{
    seedRun(volleFahrt("a", "4711"));
    seedRun(fahrt("b", "4712"));
    seedRun(fahrt("c", "4713"));
    ListeStand stand;
    stand.liefern({volleFahrt("a", "4711"), fahrt("b", "4712"), fahrt("c", "4713")});
    RcFahrtDienste dienste = rcFahrtDienste(basis);
    const auto echt = dienste.loeschen;
    dienste.loeschen = [echt](QString id) -> QCoro::Task<void> {
        if (id == QStringLiteral("b"))
            throw StateError(QStringLiteral("gesperrt"));
        return echt(id);
    };
    ZugfahrtenListe liste(stand.provider.get(), dienste);
    liste.setTag(um(15, 0));
    for (const char* id : {"a", "b", "c"})
        liste.langerDruck(QString::fromLatin1(id));
    QSignalSpy meldungen(&liste, &ZugfahrtenListe::meldung);

    runTask(liste.loeschenAnwenden());

    EXPECT_FALSE(peek(QStringLiteral("train_runs"), QStringLiteral("a")).has_value());
    EXPECT_TRUE(peek(QStringLiteral("train_runs"), QStringLiteral("b")).has_value());
    EXPECT_FALSE(peek(QStringLiteral("train_runs"), QStringLiteral("c")).has_value());
    EXPECT_TRUE(liste.auswahlModus());
    EXPECT_EQ(liste.ausgewaehlt(), QStringList{QStringLiteral("b")});
    ASSERT_EQ(meldungen.count(), 1);
    EXPECT_EQ(meldungen.first().first().toString(), QStringLiteral("2 gelöscht – Fehler bei Zug 4712: gesperrt"));
}

INSTANTIATE_TEST_SUITE_P(Stores, ZugfahrtenStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// ---------------------------------------------------------------- pictures

TEST(ZugfahrtenListeTest, renders_light_and_dark)
{
    ListeStand stand;
    TrainRun voll = mitKunde(fahrt("a", "DGS 47110", TrainRunStatus::approved), "Rheinfracht Köln");
    voll.trainPathNumber = QStringLiteral("T-4711");
    voll.locoId = QStringLiteral("185 123");
    voll.grossWeightT = 1234.5;
    TrainRun doppelt = mitKunde(fahrt("b", "GM 48", TrainRunStatus::running, "tf-1", um(15, 9)), "Koeln Cargo");
    doppelt.locoId = QStringLiteral("193 777");
    TrainRun frei = fahrt("c", "DGS 9", TrainRunStatus::draft, nullptr, um(15, 14));
    frei.endStation = QStringLiteral("Irgendwo mit einem sehr langen Namen");
    stand.liefern({voll, doppelt, frei, fahrt("d", "4713", TrainRunStatus::cancelled, nullptr, um(15, 18))});

    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    QDir().mkpath(ordner);
    const struct {
        const char* datei;
        bool dunkel;
        int breite;
        bool auswahl;
    } bilder[] = {{"zugfahrten_liste_hell.png", false, 1000, false},
                  {"zugfahrten_liste_dunkel.png", true, 1000, false},
                  {"zugfahrten_liste_dunkel_schmal_auswahl.png", true, 420, true}};
    for (const auto& bild : bilder) {
        ZugfahrtenListe liste(stand.provider.get(), RcFahrtDienste{});
        liste.setTimeline([](std::vector<TrainRun>, DateTime, QWidget* parent) { return new QWidget(parent); });
        liste.resize(bild.breite, 760);
        liste.setTag(um(15, 0));
        liste.setDunkel(bild.dunkel);
        if (bild.auswahl) {
            liste.langerDruck(QStringLiteral("b"));
            liste.filterSetzen(liste.filter().statusUmschalten(TrainRunStatus::running).statusUmschalten(
                TrainRunStatus::approved));
        } else if (bild.dunkel) {
            liste.sucheVorgeben(QStringLiteral("dgs"));
        }
        liste.show();
        QApplication::processEvents();
        liste.neuAufbauen();
        QApplication::processEvents();
        EXPECT_TRUE(liste.grab().save(ordner + QLatin1Char('/') + QString::fromLatin1(bild.datei)));
    }
    EXPECT_FALSE(stand.provider->conflicts().empty());
}

} // namespace
} // namespace zugfahrten_liste_test
