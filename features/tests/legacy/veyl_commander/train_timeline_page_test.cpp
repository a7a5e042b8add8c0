// The timeline tab of the planner over a store: a dispatcher drags Anna's run
// into Ben's lane an hour later; the run is written through the planner
// service and both drivers' roster days follow. Then a shift report, Ben's
// month grid with the deployment plan saved through save-as, and the day
// plan; a picture of every mode.
#include "legacy/veyl_commander/admin_train_dispo_page.h"
#include "legacy/veyl_commander/timeline_leinwand.h"
#include "legacy/veyl_commander/timeline_monatsraster.h"
#include "legacy/veyl_commander/timeline_tagesplan.h"
#include "legacy/veyl_commander/timeline_schichtdetail.h"
#include "legacy/veyl_commander/train_timeline_view.h"
#include "legacy/veyl_commander/veyl_commander_pages.h"

#include "legacy/compat/legacy_di.h"

#include "day_document/day_data.h"
#include "dispatch/planner_service.h"
#include "home/catalog/page_factories.h"
#include "identity/identity.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::veyl_commander::timeline_seite_test {
namespace {

using dispatch::TrainRun;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

class TimelineImPlaner : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("roles"), VeylList{"dispatcher"}}});
        fahrerAnlegen("u-anna", "Anna", "Berg");
        fahrerAnlegen("u-ben", "Ben", "Kurz");
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void fahrerAnlegen(const char* id, const char* vorname, const char* nachname)
    {
        seed(QStringLiteral("users"), QString::fromUtf8(id),
             VeylMap{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("roles"), VeylList{"driver"}},
                     {QStringLiteral("displayName"), QString::fromUtf8(vorname) + u' ' + QString::fromUtf8(nachname)}});
        personnel_file::TrainDriver f;
        f.id = QString::fromUtf8(id);
        f.firstName = QString::fromUtf8(vorname);
        f.lastName = QString::fromUtf8(nachname);
        f.firebaseUserId = f.id;
        f.tenantId = QStringLiteral("t1");
        seed(QStringLiteral("train_drivers"), f.id, f.toFirestore());
    }

    TrainRun lauf(const char* zug, DateTime ab, const char* fahrer, const char* name)
    {
        TrainRun r;
        r.tenantId = QStringLiteral("t1");
        r.trainNumber = QString::fromUtf8(zug);
        r.startStation = QStringLiteral("Halle");
        r.endStation = QStringLiteral("Leipzig");
        r.scheduledDeparture = ab;
        r.scheduledArrival = ab.add(std::chrono::hours(2));
        r.status = dispatch::TrainRunStatus::approved;
        r.driverId = QString::fromUtf8(fahrer);
        r.driverName = QString::fromUtf8(name);
        return r;
    }

    bool imDienstplan(const char* uid, const QString& tag, const char* zug)
    {
        const std::optional<VeylDocument> dok =
            peek(QStringLiteral("users/") + QString::fromUtf8(uid) + QStringLiteral("/dailyEntries"), tag);
        if (!dok)
            return false;
        for (const auto& schicht : day_document::DayData::fromJson(dok->data()).shifts)
            for (const auto& eintrag : schicht.trainRuns)
                if (eintrag.trainNumber == QString::fromUtf8(zug))
                    return true;
        return false;
    }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(TimelineImPlaner, a_run_dragged_into_another_drivers_lane_moves_in_both_rosters)
{
    const QDate heute = QDate::currentDate();
    const QString tag = heute.toString(QStringLiteral("yyyyMMdd"));
    const DateTime ab = DateTime::local(heute.year(), heute.month(), heute.day(), 8);
    dispatch::PlannerService service(&store(), &sitzung);
    const QString id = veyl::testing::runTask(service.saveTrainRun(lauf("4711", ab, "u-anna", "Anna Berg"))).runId;
    veyl::testing::runTask(service.saveTrainRun(lauf("4712", ab.add(std::chrono::hours(6)), "u-ben", "Ben Kurz")));
    ASSERT_TRUE(imDienstplan("u-anna", tag, "4711"));

    VeylPageFactories fabriken;
    legacy::veyl_commander::registerPages(fabriken);
    VeylPageRequest anfrage;
    anfrage.pageClass = QStringLiteral("AdminTrainDispoPage");
    anfrage.title = QStringLiteral("Veyl-Commander");
    anfrage.arguments = {{QStringLiteral("initialTab"), 2}};
    std::unique_ptr<QWidget> seite(fabriken.build(anfrage));
    auto* planer = qobject_cast<AdminTrainDispoPage*>(seite.get());
    ASSERT_NE(planer, nullptr);
    seite->resize(1400, 900);
    seite->show();
    TrainTimelineView* timeline = planer->timeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(planer->tabInhalt(2), timeline);
    ASSERT_TRUE(waitUntil([&] { return timeline->lanes().spuren.size() == 3; }));
    EXPECT_EQ(timeline->lanes().spuren.at(1).name, QStringLiteral("Anna Berg"));
    EXPECT_EQ(timeline->lanes().spuren.at(2).name, QStringLiteral("Ben Kurz"));

    // 07:00 of today at the left edge of the lane area, then drag 4711 one
    // lane down and one hour to the right.
    const double hw = timeline->eingaben().hourWidth;
    timeline->scrollTo(6 * 24 * hw + 7 * hw);
    TimelineLeinwand* leinwand = timeline->canvas();
    const QRectF balken = leinwand->balkenRechteck(1, 0);
    ASSERT_TRUE(balken.isValid());
    const QPoint griff = (balken.topLeft() + QPointF(20, 20)).toPoint();
    const QPoint ziel = griff + QPoint(static_cast<int>(hw), static_cast<int>(timeline->eingaben().rowHeight));
    QTest::mousePress(leinwand, Qt::LeftButton, {}, griff);
    QTest::mouseMove(leinwand, griff + QPoint(20, 5));
    QTest::mouseMove(leinwand, ziel);
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, ziel);

    ASSERT_TRUE(waitUntil([&] {
        const std::optional<VeylDocument> gespeichert = peek(QStringLiteral("train_runs"), id);
        return gespeichert && gespeichert->data().value(QStringLiteral("driverId")).textForm() == QStringLiteral("u-ben");
    }));
    const TrainRun neu = TrainRun::fromMap(id, peek(QStringLiteral("train_runs"), id)->data());
    EXPECT_EQ(neu.scheduledDeparture, ab.add(std::chrono::hours(1)));
    EXPECT_EQ(neu.scheduledArrival, ab.add(std::chrono::hours(3)));
    EXPECT_EQ(neu.driverName, QStringLiteral("Ben Kurz"));
    EXPECT_EQ(neu.startStation, QStringLiteral("Halle")) << "what the move does not change stays";
    EXPECT_FALSE(imDienstplan("u-anna", tag, "4711"));
    EXPECT_TRUE(imDienstplan("u-ben", tag, "4711"));
    EXPECT_EQ(timeline->lastMessage(), QStringLiteral("Zug 4711 verschoben auf 09:00 Uhr"));

    // The planner's live data bring the moved run into Ben's lane.
    ASSERT_TRUE(waitUntil([&] { return timeline->lanes().fahrtenJeSpur.value(2).size() == 2; }));
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered/timeline");
    QDir().mkpath(ordner);
    EXPECT_TRUE(seite->grab().save(ordner + QStringLiteral("/planer_timeline_tab_") +
                                   QString::fromLatin1(GetParam().name) + QStringLiteral(".png")));

    // A tapped duty item opens the driver's shift report over the page.
    const VeylMap schicht{{QStringLiteral("startTime"), ab.toIso8601String()}};
    Q_EMIT timeline->shiftReportRequested(schicht, QStringLiteral("Ben Kurz"), VeylMap{}, QStringLiteral("4711"),
                                          QStringLiteral("u-ben"));
    auto* bericht = seite->findChild<SchichtberichtDialog*>();
    ASSERT_NE(bericht, nullptr);
    EXPECT_TRUE(bericht->isVisible());
    bool titel = false;
    for (const QLabel* text : bericht->findChildren<QLabel*>())
        titel = titel || text->text() == QStringLiteral("Fahrerbericht: Ben Kurz");
    EXPECT_TRUE(titel);
    bericht->close();

    // The other four modes; Ben chosen for the day plan and the month grid.
    const auto bild = [&](const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(seite->grab().save(ordner + QStringLiteral("/planer_timeline_") + QString::fromLatin1(name) +
                                       u'_' + QString::fromLatin1(GetParam().name) + QStringLiteral(".png")));
    };
    bild("driverLanes");
    timeline->setMode(dispatch_timeline::TimelineMode::stacking);
    bild("stacking");
    timeline->setMode(dispatch_timeline::TimelineMode::locoLanes);
    bild("locoLanes");
    timeline->state().selectedDriver = timeline->eingaben().drivers.value(1);
    ASSERT_EQ(timeline->state().selectedDriver->firstName, QStringLiteral("Ben"));
    timeline->setMode(dispatch_timeline::TimelineMode::monthlyGrid);
    auto* monat = timeline->findChild<TimelineMonatsraster*>();
    ASSERT_NE(monat, nullptr);
    EXPECT_TRUE(monat->isVisible());
    ASSERT_TRUE(waitUntil([&] { return monat->tage().contains(tag); }))
        << "Ben's month is read, with the day that now holds 4711";
    bild("monthlyGrid");

    // The month panel's "Ganzer Monat" writes Ben's deployment plan through
    // the save-as dialog.
    QPushButton* ganzerMonat = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QPushButton* knopf : monat->findChildren<QPushButton*>())
            if (knopf->text() == QStringLiteral("Ganzer Monat") && knopf->isVisible() && knopf->isEnabled())
                ganzerMonat = knopf;
        return ganzerMonat != nullptr;
    }));
    ganzerMonat->click();
    QFileDialog* speichern = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                speichern = d;
        for (QFileDialog* d : seite->findChildren<QFileDialog*>())
            if (d->isVisible())
                speichern = d;
        return speichern != nullptr;
    }));
    QTemporaryDir ablage;
    const QString pdf = ablage.filePath(QStringLiteral("einsatzplan.pdf"));
    speichern->selectFile(pdf);
    static_cast<QDialog*>(speichern)->accept();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0; }));
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.read(5).startsWith("%PDF"));
    timeline->setMode(dispatch_timeline::TimelineMode::dailyPlan);
    auto* plan = timeline->findChild<TimelineTagesplan*>();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->isVisible());
    ASSERT_TRUE(waitUntil([&] { return plan->geladen().has_value(); }));
    bild("dailyPlan");
}

INSTANTIATE_TEST_SUITE_P(Stores, TimelineImPlaner, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::veyl_commander::timeline_seite_test
