#include "legacy/veyl_commander/timeline_schichtdetail.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/veyl_commander/timeline_dienst_balken.h"
#include "legacy/veyl_commander/timeline_schichtdetail_regeln.h"
#include "legacy/veyl_commander/train_edit_dialog.h"

#include "async/veyl_stream_once.h"
#include "data/operating_points.h"
#include "day_document/day_data.h"
#include "dispatch/planner_service.h"
#include "errors/errors.h"
#include "store/veyl_store.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "adaptive/veyl_context.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunRange;
using veyl::personnel_file::TrainDriver;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace timeline_schichtdetail_test {
namespace {

using veyl::testing::PrintTo;

TrainDriver fahrer(const char* id, const char* uid, const char* vor, const char* nach)
{
    TrainDriver d;
    d.id = QString::fromUtf8(id);
    d.firebaseUserId = QString::fromUtf8(uid);
    d.firstName = QString::fromUtf8(vor);
    d.lastName = QString::fromUtf8(nach);
    return d;
}

TrainRun geplant(const char* id, const char* nummer, DateTime abfahrt, const char* fahrerId = nullptr)
{
    TrainRun r;
    r.id = QString::fromUtf8(id);
    r.trainNumber = QString::fromUtf8(nummer);
    r.scheduledDeparture = abfahrt;
    r.scheduledArrival = abfahrt.add(std::chrono::hours(2));
    if (fahrerId)
        r.driverId = QString::fromUtf8(fahrerId);
    return r;
}

VeylMap meldung(const char* nummer, const char* ab = "2025-03-05T08:00:00", const char* linkId = nullptr)
{
    VeylMap m{{QStringLiteral("departureTime"), QString::fromUtf8(ab)},
              {QStringLiteral("arrivalTime"), QStringLiteral("2025-03-05T10:00:00")},
              {QStringLiteral("departureLocation"), QStringLiteral("Halle")},
              {QStringLiteral("arrivalLocation"), QStringLiteral("Leipzig")}};
    if (nummer)
        m.insert(QStringLiteral("trainNumber"), QString::fromUtf8(nummer));
    if (linkId)
        m.insert(QStringLiteral("trainRunId"), QString::fromUtf8(linkId));
    return m;
}

const QSet<QString> kAnnaIds = {QStringLiteral("u1"), QStringLiteral("r1")};
const DateTime kTag5 = DateTime::local(2025, 3, 5);

// ---- Report day ---------------------------------------------------------------------

struct BerichtTagFall {
    const char* name;
    VeylValue datum; // null: no "date"
    const char* beginn;
    const char* planBeginn;
    std::optional<QDate> erwartet;
};

TEST(SchichtdetailRegeln, report_day_from_the_date_else_the_shift_start)
{
    const BerichtTagFall faelle[] = {
        {"a_real_date_wins", QStringLiteral("20250305"), "2025-03-07T05:00:00", nullptr, QDate(2025, 3, 5)},
        {"blanks_around_the_date_are_ignored", QStringLiteral(" 20250305 "), nullptr, nullptr, QDate(2025, 3, 5)},
        {"the_31st_of_february_is_refused_and_the_start_decides", QStringLiteral("20250231"),
         "2025-03-07T05:00:00", nullptr, QDate(2025, 3, 7)},
        {"a_date_of_seven_digits_is_no_date", QStringLiteral("2025035"), nullptr, "2025-03-08T22:00:00",
         QDate(2025, 3, 8)},
        {"a_date_with_letters_is_no_date", QStringLiteral("2025O305"), nullptr, nullptr, std::nullopt},
        {"a_stored_number_reads_as_its_digits", VeylValue(qint64(20250305)), nullptr, nullptr, QDate(2025, 3, 5)},
        {"an_unreadable_start_falls_to_the_planned_start", VeylValue(), "gestern", "2025-03-09T06:00:00",
         QDate(2025, 3, 9)},
        {"no_date_and_no_readable_start_is_no_day", VeylValue(), "", nullptr, std::nullopt},
    };
    for (const BerichtTagFall& f : faelle) {
        SCOPED_TRACE(f.name);
        VeylMap tag;
        if (!f.datum.isNull())
            tag.insert(QStringLiteral("date"), f.datum);
        VeylMap schicht;
        if (f.beginn)
            schicht.insert(QStringLiteral("startTime"), QString::fromUtf8(f.beginn));
        if (f.planBeginn)
            schicht.insert(QStringLiteral("scheduleStartTime"), QString::fromUtf8(f.planBeginn));
        const std::optional<DateTime> tagAus = berichtTagAus(tag, schicht);
        ASSERT_EQ(tagAus.has_value(), f.erwartet.has_value());
        if (f.erwartet) {
            EXPECT_EQ(tagAus->date(), *f.erwartet);
            EXPECT_EQ(tagAus->hour(), 0);
        }
    }
}

TEST(SchichtdetailRegeln, driver_by_lane_name_and_his_ids)
{
    const QList<TrainDriver> alle = {fahrer("r0", "", "Anna", "Bergmann"), fahrer("r1", " u1 ", "Anna", "Berg"),
                                     fahrer("r2", "u2", "Anna", "Berg")};
    const std::optional<TrainDriver> anna = fahrerZuName(alle, QStringLiteral("Anna Berg"));
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->id, QStringLiteral("r1")); // the first of two equal names
    EXPECT_EQ(fahrerKennungen(anna), kAnnaIds);
    EXPECT_FALSE(fahrerZuName(alle, QStringLiteral("Anna")));
    EXPECT_TRUE(fahrerKennungen(std::nullopt).isEmpty());
    EXPECT_EQ(fahrerKennungen(fahrer("", "", "X", "Y")), QSet<QString>());

    // A lane keyed by its user id keeps two drivers of one name apart.
    EXPECT_EQ(fahrerDerSpur(alle, QStringLiteral("u2"), QStringLiteral("Anna Berg"))->id, QStringLiteral("r2"));
    EXPECT_EQ(fahrerDerSpur(alle, QStringLiteral(" u1"), QStringLiteral("Anna Berg"))->id, QStringLiteral("r1"));
    EXPECT_EQ(fahrerDerSpur(alle, QStringLiteral("weg"), QStringLiteral("Anna Berg"))->id, QStringLiteral("r1"));
    EXPECT_EQ(fahrerDerSpur(alle, std::nullopt, QStringLiteral("Anna Berg"))->id, QStringLiteral("r1"));
}

// ---- Matching ---------------------------------------------------------------------

struct ZuordnungFall {
    const char* name;
    VeylMap meldung;
    QList<TrainRun> geplant;
    const char* erwartet; // id of the match, nullptr for none
};

TEST(SchichtdetailRegeln, a_reported_run_finds_its_planned_run)
{
    const DateTime acht = DateTime::local(2025, 3, 5, 8, 0);
    const ZuordnungFall faelle[] = {
        {"the_drivers_4711_beats_a_driverless_one_listed_first", meldung("4711"),
         {geplant("leer", "4711", acht), geplant("anna", "4711", acht, "u1")}, "anna"},
        {"the_drivers_4711_beats_a_driverless_one_listed_after", meldung("4711"),
         {geplant("anna", "4711", acht, "r1"), geplant("leer", "4711", acht)}, "anna"},
        {"a_driverless_run_matches_when_the_driver_has_none", meldung(" 4711 "),
         {geplant("leer", "4711 ", acht), geplant("leer2", "4711", acht)}, "leer"},
        {"a_run_of_another_driver_only_is_no_match", meldung("4711"), {geplant("ben", "4711", acht, "u2")}, nullptr},
        {"the_linked_run_wins_on_any_day_and_any_number", meldung("4711", "2025-03-05T08:00:00", "alt"),
         {geplant("anna", "4711", acht, "u1"), geplant("alt", "9999", DateTime::local(2025, 2, 1, 6, 0), "u2")},
         "alt"},
        {"a_link_to_no_listed_run_falls_back_to_the_number", meldung("4711", "2025-03-05T08:00:00", "weg"),
         {geplant("anna", "4711", acht, "u1")}, "anna"},
        {"copies_of_reported_runs_never_match", meldung("4711"), {geplant("inherited_x", "4711", acht)}, nullptr},
        {"a_run_without_id_never_matches", meldung("4711"), {geplant("", "4711", acht)}, nullptr},
        {"another_number_is_no_match", meldung("4711"), {geplant("anna", "47110", acht, "u1")}, nullptr},
        {"a_report_without_number_is_no_match", meldung(nullptr), {geplant("anna", "", acht, "u1")}, nullptr},
        {"a_departure_after_midnight_still_passes_a_run_of_the_report_day",
         meldung("4711", "2025-03-06T00:30:00"), {geplant("anna", "4711", DateTime::local(2025, 3, 5, 23, 50), "u1")},
         "anna"},
        {"a_run_of_the_next_day_passes_by_the_reported_departure", meldung("4711", "2025-03-06T00:30:00"),
         {geplant("anna", "4711", DateTime::local(2025, 3, 6, 0, 20), "u1")}, "anna"},
        {"a_run_of_the_next_day_without_a_reported_departure_is_no_match", meldung("4711", "nie"),
         {geplant("anna", "4711", DateTime::local(2025, 3, 6, 0, 20), "u1")}, nullptr},
    };
    for (const ZuordnungFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::optional<TrainRun> treffer = geplanteFahrtZuMeldung(f.meldung, kAnnaIds, f.geplant, kTag5);
        if (!f.erwartet) {
            EXPECT_FALSE(treffer) << treffer->id.toStdString();
            continue;
        }
        ASSERT_TRUE(treffer);
        EXPECT_EQ(treffer->id, QString::fromUtf8(f.erwartet));
    }
}

// ---- Template ----------------------------------------------------------------------

TEST(SchichtdetailRegeln, the_template_takes_the_report_then_the_shift)
{
    const VeylMap schicht{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T05:30:00")},
                          {QStringLiteral("evuCustomer"), QStringLiteral("  ")},
                          {QStringLiteral("clientName"), QStringLiteral(" Rheinfracht ")},
                          {QStringLiteral("locationName"), QStringLiteral(" Mannheim ")}};
    const VeylMap knapp{{QStringLiteral("trainNumber"), QStringLiteral(" 4711 ")}};
    const std::optional<TrainDriver> anna = fahrer("r1", " u1 ", "Anna", "Berg");

    const TrainRun vorlage = vorlageAusMeldung(knapp, anna, QStringLiteral("t1"), schicht, kTag5);
    EXPECT_TRUE(vorlage.id.isEmpty());
    EXPECT_EQ(vorlage.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(vorlage.trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(vorlage.partnerId, QStringLiteral("Rheinfracht"));
    EXPECT_EQ(vorlage.startStation, QStringLiteral("Mannheim"));
    EXPECT_EQ(vorlage.endStation, QString());
    EXPECT_EQ(vorlage.scheduledDeparture, DateTime::local(2025, 3, 5, 5, 30));
    EXPECT_EQ(vorlage.scheduledArrival, DateTime::local(2025, 3, 5, 6, 30));
    EXPECT_EQ(vorlage.driverId, QStringLiteral("r1"));
    EXPECT_EQ(vorlage.driverName, QStringLiteral("Anna Berg"));
    EXPECT_EQ(vorlage.shiftReportId, QStringLiteral("u1/20250305"));
    EXPECT_FALSE(vorlage.locoId);
    EXPECT_FALSE(vorlage.startMileage);

    // The full report: its own values, the planned arrival behind the actual.
    VeylMap voll = meldung("4711");
    voll.remove(u"arrivalTime");
    voll.insert(QStringLiteral("plannedArrivalTime"), QStringLiteral("2025-03-05T09:45:00"));
    voll.insert(QStringLiteral("evuCustomer"), QStringLiteral("Nordbahn"));
    voll.insert(QStringLiteral("locoNumber"), QStringLiteral(" 185 001 "));
    voll.insert(QStringLiteral("startMileage"), 1200);
    voll.insert(QStringLiteral("endMileage"), 1312.5);
    const TrainRun ausVoll = vorlageAusMeldung(voll, anna, QStringLiteral("t1"), schicht, kTag5);
    EXPECT_EQ(ausVoll.partnerId, QStringLiteral("Nordbahn"));
    EXPECT_EQ(ausVoll.startStation, QStringLiteral("Halle"));
    EXPECT_EQ(ausVoll.endStation, QStringLiteral("Leipzig"));
    EXPECT_EQ(ausVoll.scheduledDeparture, DateTime::local(2025, 3, 5, 8, 0));
    EXPECT_EQ(ausVoll.scheduledArrival, DateTime::local(2025, 3, 5, 9, 45));
    EXPECT_EQ(ausVoll.locoId, QStringLiteral("185 001"));
    EXPECT_EQ(ausVoll.startMileage, 1200.0);
    EXPECT_EQ(ausVoll.endMileage, 1312.5);

    // A record without id takes the user id; one without user id has no link.
    EXPECT_EQ(vorlageAusMeldung(knapp, fahrer("", " u1 ", "A", "B"), {}, schicht, kTag5).driverId, QStringLiteral("u1"));
    const TrainRun ohneKonto = vorlageAusMeldung(knapp, fahrer("r9", " ", "A", "B"), {}, schicht, kTag5);
    EXPECT_EQ(ohneKonto.driverId, QStringLiteral("r9"));
    EXPECT_FALSE(ohneKonto.shiftReportId);
    const TrainRun niemand = vorlageAusMeldung(knapp, std::nullopt, {}, VeylMap(), kTag5);
    EXPECT_FALSE(niemand.driverId);
    EXPECT_FALSE(niemand.driverName);
    EXPECT_FALSE(niemand.shiftReportId);
    // Neither report nor shift has a time: the report day at midnight.
    EXPECT_EQ(niemand.scheduledDeparture, kTag5);
    EXPECT_EQ(niemand.scheduledArrival, DateTime::local(2025, 3, 5, 1, 0));
}

TEST(SchichtdetailRegeln, stored_times_show_as_hours_and_minutes)
{
    const VeylValue gut(QStringLiteral("2025-03-05T05:07:00"));
    const VeylValue leer(QStringLiteral(" "));
    const VeylValue kaputt(QStringLiteral("5 Uhr"));
    const VeylValue zahl(qint64(5));
    EXPECT_EQ(isoZeitText(&gut), QStringLiteral("05:07"));
    for (const VeylValue* w : {&leer, &kaputt, &zahl, static_cast<const VeylValue*>(nullptr)})
        EXPECT_EQ(isoZeitText(w), QStringLiteral("--:--"));
}

// ---- Dialog ------------------------------------------------------------------------

// The time limits of a test: armed limits are collected and expire on demand.
struct FalscheFrist {
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> gestellt;
    PlanerFrist frist()
    {
        return [this](std::chrono::milliseconds limit, QObject*, std::function<void()> ab) {
            gestellt.emplace_back(limit, std::move(ab));
        };
    }
    void ablaufen()
    {
        for (auto& [limit, ab] : std::exchange(gestellt, {}))
            ab();
    }
};

// A live read the test answers when it wants.
struct OffeneFahrten {
    VeylStream<TrainRunRange>::OnData daten;
    VeylStream<TrainRunRange>::OnError fehler;
    std::vector<std::pair<DateTime, DateTime>> abfragen;
};

class SchichtdetailDialogTest : public ::testing::Test {
protected:
    SchichtberichtQuellen quellen()
    {
        SchichtberichtQuellen q;
        q.mandant = [] { return QStringLiteral("t1"); };
        q.fahrten = [this](QString mandant, DateTime von, DateTime bis) {
            EXPECT_EQ(mandant, QStringLiteral("t1"));
            offen.abfragen.emplace_back(von, bis);
            return VeylStream<TrainRunRange>(
                [this](VeylStream<TrainRunRange>::OnData d, VeylStream<TrainRunRange>::OnError e) {
                    offen.daten = std::move(d);
                    offen.fehler = std::move(e);
                    return VeylSubscription();
                });
        };
        q.editorOeffnen = [this](QWidget*, std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage) {
            editorAufrufe.emplace_back(bearbeitet, vorlage);
        };
        q.frist = uhr.frist();
        return q;
    }

    SchichtberichtEingabe eingabe(VeylList fahrten, std::optional<QString> markiert = std::nullopt)
    {
        SchichtberichtEingabe e;
        e.schicht = VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T05:30:00")},
                            {QStringLiteral("endTime"), QStringLiteral("2025-03-05T14:00:00")},
                            {QStringLiteral("activity"), QStringLiteral("Tf Güterzug")},
                            {QStringLiteral("trainRuns"), std::move(fahrten)}};
        e.spurName = QStringLiteral("Anna Berg");
        e.tag = VeylMap{{QStringLiteral("date"), QStringLiteral("20250305")}};
        e.markierterZug = std::move(markiert);
        e.fahrer = {fahrer("r1", "u1", "Anna", "Berg")};
        return e;
    }

    void liefern(QList<TrainRun> runs)
    {
        ASSERT_TRUE(offen.daten);
        TrainRunRange r;
        r.runs = std::move(runs);
        offen.daten(r);
    }

    static QStringList etiketten(const SchichtberichtDialog& d)
    {
        QStringList liste;
        for (const auto& k : d.karten())
            liste << k.etikett;
        return liste;
    }

    FalscheFrist uhr;
    OffeneFahrten offen;
    std::vector<std::pair<std::optional<TrainRun>, std::optional<TrainRun>>> editorAufrufe;
};

TEST_F(SchichtdetailDialogTest, the_query_covers_two_days_and_its_answer_tags_the_cards)
{
    SchichtberichtDialog d(eingabe({meldung("4711"), meldung("815"), meldung(nullptr)}, QStringLiteral("815")),
                           quellen());
    ASSERT_EQ(offen.abfragen.size(), 1u);
    EXPECT_EQ(offen.abfragen[0].first, kTag5);
    EXPECT_EQ(offen.abfragen[0].second, DateTime::local(2025, 3, 6, 23, 59, 59, 999));
    ASSERT_EQ(uhr.gestellt.size(), 1u);
    EXPECT_EQ(uhr.gestellt[0].first, std::chrono::seconds(20));

    // While the query runs: cards without tag or action.
    EXPECT_EQ(d.abfrage(), SchichtberichtDialog::Abfrage::laeuft);
    EXPECT_EQ(etiketten(d), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("berichtFahrtUebernehmen_815")), nullptr);

    liefern({geplant("p1", "4711", DateTime::local(2025, 3, 5, 8, 0), "u1")});
    ASSERT_TRUE(waitUntil([&] { return d.abfrage() == SchichtberichtDialog::Abfrage::fertig; }));
    EXPECT_EQ(etiketten(d), QStringList({QStringLiteral("geplant"), QStringLiteral("nur gemeldet"), QString()}));
    EXPECT_EQ(d.karten()[0].aktion, SchichtberichtDialog::KartenAktion::oeffnen);
    EXPECT_EQ(d.karten()[1].aktion, SchichtberichtDialog::KartenAktion::uebernehmen);
    EXPECT_EQ(d.karten()[2].aktion, SchichtberichtDialog::KartenAktion::keine);
    EXPECT_FALSE(d.karten()[0].markiert);
    EXPECT_TRUE(d.karten()[1].markiert);
    EXPECT_EQ(d.findChildren<QLabel*>(QStringLiteral("fahrtenLadefehler")).size(), 0);

    // A late time-out changes nothing.
    uhr.ablaufen();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.abfrage(), SchichtberichtDialog::Abfrage::fertig);

    // "Zugfahrt öffnen" opens the editor on the planned run.
    auto* oeffnen = d.findChild<QPushButton*>(QStringLiteral("berichtFahrtOeffnen_4711"));
    ASSERT_NE(oeffnen, nullptr);
    oeffnen->click();
    ASSERT_EQ(editorAufrufe.size(), 1u);
    EXPECT_EQ(editorAufrufe[0].first->id, QStringLiteral("p1"));
    EXPECT_FALSE(editorAufrufe[0].second);

    // "Als Zugfahrt übernehmen" opens it empty with the template.
    auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("berichtFahrtUebernehmen_815"));
    ASSERT_NE(uebernehmen, nullptr);
    uebernehmen->click();
    ASSERT_EQ(editorAufrufe.size(), 2u);
    EXPECT_FALSE(editorAufrufe[1].first);
    ASSERT_TRUE(editorAufrufe[1].second);
    EXPECT_EQ(editorAufrufe[1].second->trainNumber, QStringLiteral("815"));
    EXPECT_EQ(editorAufrufe[1].second->shiftReportId, QStringLiteral("u1/20250305"));
    EXPECT_EQ(editorAufrufe[1].second->tenantId, QStringLiteral("t1"));
}

TEST_F(SchichtdetailDialogTest, a_failed_or_late_query_shows_its_line_and_no_actions)
{
    enum class Ende { fehler, zeitlimit, nichtStartbar };
    for (Ende ende : {Ende::fehler, Ende::zeitlimit, Ende::nichtStartbar}) {
        SCOPED_TRACE(int(ende));
        offen = {};
        SchichtberichtQuellen q = quellen();
        if (ende == Ende::nichtStartbar)
            q.fahrten = [](QString, DateTime, DateTime) -> VeylStream<TrainRunRange> {
                throw StateError(QStringLiteral("keine Sitzung"));
            };
        SchichtberichtDialog d(eingabe({meldung("4711")}), q);
        if (ende == Ende::fehler)
            offen.fehler(std::make_exception_ptr(StateError(QStringLiteral("verweigert"))));
        if (ende == Ende::zeitlimit)
            uhr.ablaufen();
        ASSERT_TRUE(waitUntil([&] { return d.abfrage() == SchichtberichtDialog::Abfrage::fehlgeschlagen; }));
        const auto zeilen = d.findChildren<QLabel*>(QStringLiteral("fahrtenLadefehler"));
        ASSERT_EQ(zeilen.size(), 1);
        EXPECT_EQ(zeilen[0]->text(), QStringLiteral("Die geplanten Zugfahrten ließen sich nicht laden."));
        EXPECT_EQ(etiketten(d), QStringList({QString()}));
        EXPECT_EQ(d.karten()[0].aktion, SchichtberichtDialog::KartenAktion::keine);
        // A late answer after the time-out is dropped.
        if (ende == Ende::zeitlimit) {
            liefern({geplant("p1", "4711", DateTime::local(2025, 3, 5, 8, 0), "u1")});
            QCoreApplication::processEvents();
            EXPECT_EQ(d.abfrage(), SchichtberichtDialog::Abfrage::fehlgeschlagen);
        }
    }
}

TEST_F(SchichtdetailDialogTest, without_a_report_day_nothing_is_asked_and_nothing_offered)
{
    SchichtberichtEingabe e = eingabe({meldung("4711")});
    e.tag = VeylMap{};
    e.schicht.insert(QStringLiteral("startTime"), QStringLiteral("spät"));
    SchichtberichtDialog d(e, quellen());
    EXPECT_FALSE(d.berichtTag());
    EXPECT_TRUE(offen.abfragen.empty());
    EXPECT_EQ(d.abfrage(), SchichtberichtDialog::Abfrage::keine);
    EXPECT_EQ(etiketten(d), QStringList({QString()}));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("fahrerberichtSchichtBearbeiten")), nullptr);
    EXPECT_EQ(d.findChildren<QLabel*>(QStringLiteral("fahrtenLadefehler")).size(), 0);

    // A shift without reported runs asks nothing either.
    SchichtberichtDialog ohneFahrten(eingabe({}), quellen());
    EXPECT_TRUE(offen.abfragen.empty());
    EXPECT_NE(ohneFahrten.findChild<QPushButton*>(QStringLiteral("fahrerberichtSchichtBearbeiten")), nullptr);
}

TEST_F(SchichtdetailDialogTest, items_of_the_duty_layer_open_with_their_highlight)
{
    DienstElement fahrt;
    fahrt.art = DienstElementArt::gemeldeteFahrt;
    fahrt.tippbar = true;
    fahrt.spurName = QStringLiteral("Anna Berg");
    fahrt.schicht = eingabe({meldung("4711"), meldung(nullptr)}).schicht;
    fahrt.markierterZug = QStringLiteral("4711");
    const VeylMap tag{{QStringLiteral("date"), QStringLiteral("20250305")},
                      {QStringLiteral("dayStatus"), QStringLiteral("storniert")}};
    QWidget ansicht;
    const QList<TrainDriver> alle = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg")};

    // The lane of the second Anna Berg opens with her record.
    SchichtberichtDialog* d = schichtberichtZuElement(&ansicht, fahrt, tag, QStringLiteral("u2"), alle, quellen());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ausfall());
    EXPECT_TRUE(d->karten()[0].markiert);
    EXPECT_FALSE(d->karten()[1].markiert);
    EXPECT_EQ(d->fahrer()->id, QStringLiteral("r2"));
    d->close();

    // A run without number passes "???": nothing is highlighted.
    fahrt.markierterZug = QStringLiteral("???");
    d = schichtberichtZuElement(&ansicht, fahrt, tag, QStringLiteral("u1"), alle, quellen());
    EXPECT_FALSE(d->karten()[0].markiert);
    EXPECT_FALSE(d->karten()[1].markiert);
    d->close();

    // A shift bar highlights nothing; an item that cannot be tapped opens nothing.
    DienstElement schicht = fahrt;
    schicht.art = DienstElementArt::schicht;
    schicht.markierterZug = QStringLiteral("4711");
    d = schichtberichtZuElement(&ansicht, schicht, tag, QStringLiteral("u1"), alle, quellen());
    EXPECT_FALSE(d->karten()[0].markiert);
    d->close();
    schicht.tippbar = false;
    EXPECT_EQ(schichtberichtZuElement(&ansicht, schicht, tag, QStringLiteral("u1"), alle, quellen()), nullptr);
}

TEST_F(SchichtdetailDialogTest, attachments_outside_the_allow_list_are_refused)
{
    SchichtberichtEingabe e = eingabe({});
    e.schicht.insert(QStringLiteral("attachments"),
                     VeylList{VeylMap{{QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}}});
    int geoeffnet = 0;
    SchichtberichtQuellen q = quellen();
    q.belegOeffnen = [&geoeffnet](QWidget*, QString) -> QCoro::Task<bool> {
        ++geoeffnet;
        return []() -> QCoro::Task<bool> { co_return true; }();
    };
    SchichtberichtDialog d(e, q);
    runTask(d.belegZeigen(QStringLiteral("file:///etc/passwd")));
    runTask(d.belegZeigen(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(geoeffnet, 0);
    runTask(d.belegZeigen(QStringLiteral("https://belege.example/b1.jpg")));
    EXPECT_EQ(geoeffnet, 1);
}

// "Schicht bearbeiten" reads the driver's account and opens his day.
TEST_F(SchichtdetailDialogTest, edit_shift_opens_the_month_editor_of_the_account)
{
    struct Fall {
        const char* name;
        const char* spur;
        bool kontoDa;
        const char* datum;
        bool ansichtDa;
        bool oeffnet;
    };
    const Fall faelle[] = {
        {"driver_with_account", "Anna Berg", true, "20250305", true, true},
        {"no_record_of_the_lane_name", "Otto Ohne", true, "20250305", true, false},
        {"no_account_document", "Anna Berg", false, "20250305", true, false},
        {"a_date_that_does_not_read", "Anna Berg", true, "20250231", true, false},
        {"the_view_is_no_longer_shown", "Anna Berg", true, "20250305", false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SchichtberichtQuellen q = quellen();
        const bool da = f.kontoDa;
        q.konto = [da](QString uid) -> QCoro::Task<std::optional<VeylDocument>> {
            return [](QString id, bool vorhanden) -> QCoro::Task<std::optional<VeylDocument>> {
                if (!vorhanden)
                    co_return std::nullopt;
                co_return VeylDocument(QStringLiteral("users"), id, VeylMap{{QStringLiteral("tenantId"), QStringLiteral("t1")}});
            }(uid, da);
        };
        const bool ansichtDa = f.ansichtDa;
        q.angezeigt = [ansichtDa] { return ansichtDa; };
        std::vector<std::pair<QString, QDate>> geoeffnet;
        q.monatsEditorOeffnen = [&geoeffnet](QWidget*, QString uid, QDate tag) { geoeffnet.emplace_back(uid, tag); };
        SchichtberichtEingabe e = eingabe({});
        e.spurName = QString::fromUtf8(f.spur);
        e.tag.insert(QStringLiteral("date"), QString::fromUtf8(f.datum));
        SchichtberichtDialog d(e, q);
        runTask(d.schichtBearbeiten());
        EXPECT_EQ(geoeffnet.size(), f.oeffnet ? 1u : 0u);
        if (f.oeffnet) {
            EXPECT_EQ(geoeffnet[0].first, QStringLiteral("u1"));
            EXPECT_EQ(geoeffnet[0].second, QDate(2025, 3, 5));
        }
    }
}

std::shared_ptr<const VeylTheme> schichtdetailThema(bool dunkel)
{
    const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
    return dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
}

// Pictures of a full detail after the query, under the light and the dark
// theme of the program (the dialog keeps its own dark background).
TEST_F(SchichtdetailDialogTest, pictures)
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    VeylMap lang = meldung("4711");
    lang.insert(QStringLiteral("locoNumber"), QStringLiteral("185 001"));
    lang.insert(QStringLiteral("serviceType"), QStringLiteral("Güterzug"));
    lang.insert(QStringLiteral("startMileage"), 1200);
    lang.insert(QStringLiteral("endMileage"), 1312.5);
    SchichtberichtEingabe e = eingabe({lang, meldung("815", "2025-03-05T11:00:00"), meldung(nullptr, "kaputt")},
                                      QStringLiteral("815"));
    e.schicht.insert(QStringLiteral("locoTakeover"),
                     VeylMap{{QStringLiteral("locoNumber"), QStringLiteral("185 001")},
                             {QStringLiteral("takeoverTime"), QStringLiteral("2025-03-05T05:45:00")},
                             {QStringLiteral("speed"), 100}});
    e.schicht.insert(QStringLiteral("pauseEntries"),
                     VeylList{VeylMap{{QStringLiteral("startTime"), QStringLiteral("2025-03-05T10:15:00")},
                                      {QStringLiteral("endTime"), QStringLiteral("2025-03-05T10:45:00")},
                                      {QStringLiteral("location"), QStringLiteral("Leipzig")}}});
    e.schicht.insert(QStringLiteral("employeeRemarks"), QStringLiteral("  Lok hatte Verspätung bei Übernahme.  "));
    e.schicht.insert(QStringLiteral("remarks"), QStringLiteral("Bitte Tankbeleg nachreichen."));
    e.schicht.insert(QStringLiteral("attachments"),
                     VeylList{VeylMap{{QStringLiteral("url"), QStringLiteral("https://belege.example/b1.jpg")}}});
    e.tag.insert(QStringLiteral("hotelName"), QStringLiteral("Hotel am Hafen"));
    e.tag.insert(QStringLiteral("hotelLocation"), QStringLiteral("Leipzig"));
    e.tag.insert(QStringLiteral("vmaDetails"),
                 VeylMap{{QStringLiteral("country"), QStringLiteral("DE")}, {QStringLiteral("amount"), 14}});
    for (bool dunkel : {false, true}) {
        offen = {};
        SchichtberichtQuellen q = quellen();
        q.bildLaden = [](QString) -> QCoro::Task<std::optional<QByteArray>> {
            return []() -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; }();
        };
        SchichtberichtDialog d(e, q);
        liefern({geplant("p1", "4711", DateTime::local(2025, 3, 5, 8, 0), "u1")});
        ASSERT_TRUE(waitUntil([&] { return d.abfrage() == SchichtberichtDialog::Abfrage::fertig; }));
        const auto thema = schichtdetailThema(dunkel);
        VeylContext::setTheme(&d, thema);
        d.resize(560, 1100);
        d.show();
        QCoreApplication::processEvents();
        QImage bild(d.size(), QImage::Format_ARGB32);
        bild.fill(thema->colorScheme.surface);
        d.render(&bild);
        EXPECT_TRUE(bild.save(ordner + QStringLiteral("/schichtbericht_detail_%1.png")
                                           .arg(dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"))));
        d.hide();
    }
}

// On the store: a run the driver only reported is taken over through the run
// editor; the planner service saves it and links the report, so the detail
// then finds it as planned.
class SchichtdetailStoreTest : public veyl::testing::StoreSuite {
protected:
    SchichtdetailStoreTest()
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&dispatcher);
        for (const char* user : {"disp", "u1"})
            seed(QStringLiteral("users"), QString::fromLatin1(user),
                 {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Uli Fahrer"}});
        TrainDriver f = fahrer("u1", "u1", "Uli", "Fahrer");
        f.tenantId = QStringLiteral("t1");
        seed(QStringLiteral("train_drivers"), QStringLiteral("u1"), f.toFirestore());
        fahrerListe = {f};
    }
    ~SchichtdetailStoreTest() override { compat::LegacyDi::clear(); }

    SchichtberichtQuellen quellen()
    {
        SchichtberichtQuellen q = schichtberichtQuellen(compat::Ruduvuza());
        q.editorOeffnen = [this](QWidget*, std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage) {
            TrainEditQuellen eq = trainEditQuellen(compat::Ruduvuza());
            eq.stationen = [] { return QList<data_files::OperatingPoint>{}; };
            editor = std::make_unique<TrainEditDialog>(std::move(bearbeitet), std::move(vorlage), eq, nullptr, false);
        };
        return q;
    }

    SchichtberichtEingabe eingabe(const VeylMap& tag)
    {
        SchichtberichtEingabe e;
        e.tag = tag;
        e.schicht = tag.value(u"shifts").toList().front().toMap();
        e.spurName = QStringLiteral("Uli Fahrer");
        e.fahrer = fahrerListe;
        return e;
    }

    FixedSession dispatcher{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    QList<TrainDriver> fahrerListe;
    std::unique_ptr<TrainEditDialog> editor;
};

TEST_P(SchichtdetailStoreTest, a_reported_run_taken_over_is_saved_by_the_planner_and_linked)
{
    const VeylMap gemeldet{{QStringLiteral("trainNumber"), QStringLiteral("4711")},
                           {QStringLiteral("departureTime"), QStringLiteral("2026-03-11T06:00:00")},
                           {QStringLiteral("arrivalTime"), QStringLiteral("2026-03-11T09:00:00")},
                           {QStringLiteral("departureLocation"), QStringLiteral("RM")},
                           {QStringLiteral("arrivalLocation"), QStringLiteral("RK")},
                           {QStringLiteral("startMileage"), 100},
                           {QStringLiteral("endMileage"), 250}};
    seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"),
         {{QStringLiteral("date"), "20260311"},
          {QStringLiteral("shifts"),
           VeylList{VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-11T05:30:00")},
                            {QStringLiteral("endTime"), QStringLiteral("2026-03-11T14:00:00")},
                            {QStringLiteral("trainRuns"), VeylList{gemeldet}}}}}});
    const VeylMap tag = fieldsOf(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"));

    auto d = std::make_unique<SchichtberichtDialog>(eingabe(tag), quellen());
    ASSERT_TRUE(waitUntil([&] { return d->abfrage() != SchichtberichtDialog::Abfrage::laeuft; }));
    ASSERT_EQ(d->abfrage(), SchichtberichtDialog::Abfrage::fertig);
    EXPECT_EQ(d->karten()[0].etikett, QStringLiteral("nur gemeldet"));
    d->karteAusfuehren(0);
    ASSERT_TRUE(editor);

    // Nothing is written until the editor saves.
    dispatch::PlannerService service(&store(), &dispatcher);
    const DateTime von = DateTime::local(2026, 3, 11);
    const DateTime bis = DateTime::local(2026, 3, 12);
    EXPECT_TRUE(runTask(service.runsForRange(QStringLiteral("t1"), von, bis)).runs.isEmpty());
    runTask(editor->laden());
    ASSERT_TRUE(editor->speichernMoeglich()) << editor->meldung().toStdString();
    EXPECT_EQ(editor->formular().zugnummer, QStringLiteral("4711"));
    ASSERT_TRUE(runTask(editor->speichern())) << editor->meldung().toStdString();

    const dispatch::TrainRunRange range = runTask(service.runsForRange(QStringLiteral("t1"), von, bis));
    ASSERT_EQ(range.runs.size(), 1);
    const TrainRun run = range.runs.front();
    EXPECT_EQ(run.shiftReportId, QStringLiteral("u1/20260311"));
    EXPECT_EQ(run.startMileage, 100.0);
    EXPECT_EQ(run.endMileage, 250.0);
    EXPECT_EQ(run.driverId, QStringLiteral("u1"));

    // The driver's day now links the report to the run; no second entry.
    const VeylMap danach = fieldsOf(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"));
    const VeylList fahrten = danach.value(u"shifts").toList().front().toMap().value(u"trainRuns").toList();
    ASSERT_EQ(fahrten.size(), 1u);
    EXPECT_EQ(fahrten.front().toMap().value(u"trainRunId"), VeylValue(run.id));

    // Opened again, the detail finds the run as planned.
    auto wieder = std::make_unique<SchichtberichtDialog>(eingabe(danach), quellen());
    ASSERT_TRUE(waitUntil([&] { return wieder->abfrage() != SchichtberichtDialog::Abfrage::laeuft; }));
    EXPECT_EQ(wieder->karten()[0].etikett, QStringLiteral("geplant"));
    EXPECT_EQ(wieder->karten()[0].geplant->id, run.id);
}

INSTANTIATE_TEST_SUITE_P(Stores, SchichtdetailStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace timeline_schichtdetail_test
