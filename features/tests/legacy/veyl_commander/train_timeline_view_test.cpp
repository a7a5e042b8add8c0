// The timeline view: its use of the placement (resolution chips, zoom that
// keeps the moment, day reports while scrolling, lanes by driver), the roster
// stream (keys, day keys that are no date, failure), moving a run with the
// mouse into another driver's lane, the control bar's two forms, the mode
// wheel, the mode hook, and pictures of the lane modes in both themes.
#include "legacy/veyl_commander/train_timeline_view.h"

#include "legacy/veyl_commander/timeline_leinwand.h"

#include "dispatch/planner_data.h"
#include "document/veyl_document.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "case_name.h"
#include "run_task.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace train_timeline_view_test {

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::PlannerDay;
using veyl::dispatch::TrainRun;
using veyl::personnel_file::TrainDriver;

namespace {

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

// Timers and animations that run only when the test says so. Animations
// jump to their end at once.
struct FakeTakt {
    struct Auftrag {
        int ms;
        std::function<void()> f;
        std::weak_ptr<void> lebt;
    };
    DateTime jetzt = DateTime::local(2025, 3, 1, 9, 0);
    std::vector<Auftrag> einmal;
    std::vector<Auftrag> wiederholt;
    std::vector<double> animationsZiele;

    TimelineTakt takt()
    {
        TimelineTakt t;
        t.jetzt = [this] { return jetzt; };
        t.einmal = [this](int ms, std::function<void()> f) {
            auto griff = std::make_shared<int>(0);
            einmal.push_back({ms, std::move(f), griff});
            return TimelineTakt::Griff(griff);
        };
        t.wiederholt = [this](int ms, std::function<void()> f) {
            auto griff = std::make_shared<int>(0);
            wiederholt.push_back({ms, std::move(f), griff});
            return TimelineTakt::Griff(griff);
        };
        t.animation = [this](double, double bis, int, QEasingCurve::Type, std::function<void(double)> schritt,
                             std::function<void()> fertig) {
            animationsZiele.push_back(bis);
            schritt(bis);
            if (fertig)
                fertig();
            return TimelineTakt::Griff(std::make_shared<int>(0));
        };
        return t;
    }
    // Runs the pending one-off timers of at most `bisMs` whose handle lives.
    int laufen(int bisMs = 0)
    {
        int gelaufen = 0;
        std::vector<Auftrag> offen;
        offen.swap(einmal);
        for (Auftrag& a : offen) {
            if (a.ms <= bisMs && !a.lebt.expired()) {
                a.f();
                ++gelaufen;
            } else if (a.ms > bisMs) {
                einmal.push_back(a);
            }
        }
        return gelaufen;
    }
};

// A roster stream the test feeds by hand; counts how often it was opened.
struct RosterQuelle {
    int geoeffnet = 0;
    QStringList letzteUids;
    DateTime von;
    DateTime bis;
    std::function<void(const QList<PlannerDay>&)> daten;
    std::function<void(std::exception_ptr)> fehler;
    bool offen = false;
};

struct Speicher {
    QList<TrainRun> gespeichert;
    QStringList geloescht;
    std::optional<VeylMap> gelesen;
    bool darf = true;
};

QCoro::Task<std::optional<VeylMap>> fakeLesen(std::shared_ptr<Speicher> s, QString)
{
    co_return s->gelesen;
}

QCoro::Task<void> fakeSpeichern(std::shared_ptr<Speicher> s, TrainRun run)
{
    s->gespeichert.append(run);
    co_return;
}

TrainDriver fahrer(const char* id, const char* uid, const char* vor, const char* nach)
{
    TrainDriver d;
    d.id = t(id);
    d.firebaseUserId = t(uid);
    d.firstName = t(vor);
    d.lastName = t(nach);
    return d;
}

TrainRun fahrt(const char* id, const char* nummer, DateTime ab, int minuten, const char* fahrerId = nullptr,
               const char* lok = nullptr)
{
    TrainRun r;
    r.id = t(id);
    r.trainNumber = t(nummer);
    r.startStation = t("Halle");
    r.endStation = t("Leipzig");
    r.scheduledDeparture = ab;
    r.scheduledArrival = ab.add(std::chrono::minutes(minuten));
    r.status = dispatch::TrainRunStatus::approved;
    if (fahrerId)
        r.driverId = t(fahrerId);
    if (lok)
        r.locoId = t(lok);
    return r;
}

PlannerDay tagDok(const char* uid, const char* id, VeylMap daten)
{
    return PlannerDay{t(uid), VeylDocument(t("users/") + t(uid) + t("/dailyEntries"), t(id), std::move(daten))};
}

// The view on 5 March 2025 (window from 27 February), its inputs, services
// and fakes; the test window is a top-level widget of the given width.
struct Aufbau {
    FakeTakt takt;
    RosterQuelle roster;
    std::shared_ptr<Speicher> speicher = std::make_shared<Speicher>();
    QList<std::pair<double, double>> zooms;
    QList<DateTime> tage;
    QList<TrainRun> geoeffnet;
    TimelineEingaben eingaben;
    std::unique_ptr<TrainTimelineView> view;

    explicit Aufbau(int breite = 1350, int hoehe = 700, bool zoom = true)
    {
        eingaben.drivers = {fahrer("r1", "u1", "Anna", "Berg"), fahrer("r2", "u2", "Anna", "Berg"),
                            fahrer("r3", "u3", "Carl", "Dorn")};
        eingaben.runs = {fahrt("f1", "4711", DateTime::local(2025, 3, 5, 8, 0), 120, "u1", "185 001"),
                         fahrt("f2", "4712", DateTime::local(2025, 3, 5, 10, 15), 45, "u2"),
                         fahrt("f3", "4713", DateTime::local(2025, 3, 5, 9, 0), 60)};
        eingaben.selectedDate = DateTime::local(2025, 3, 5, 9, 30);
        eingaben.onDayChanged = [this](DateTime tag) { tage.append(tag); };
        if (zoom)
            eingaben.onZoomChanged = [this](double hw, double rh) { zooms.append({hw, rh}); };
        TimelineDienste dienste;
        dienste.tage = [this](QStringList uids, DateTime von, DateTime bis) {
            return VeylStream<QList<PlannerDay>>([this, uids, von, bis](auto onData, auto onError) {
                ++roster.geoeffnet;
                roster.letzteUids = uids;
                roster.von = von;
                roster.bis = bis;
                roster.daten = onData;
                roster.fehler = onError;
                roster.offen = true;
                return VeylSubscription([this] { roster.offen = false; });
            });
        };
        auto s = speicher;
        dienste.lesen = [s](QString id) { return fakeLesen(s, std::move(id)); };
        dienste.speichern = [s](TrainRun run) { return fakeSpeichern(s, std::move(run)); };
        dienste.darfPlanen = [s] { return s->darf; };
        dienste.editorOeffnen = [this](TrainRun run) { geoeffnet.append(run); };
        view = std::make_unique<TrainTimelineView>(eingaben, dienste, takt.takt());
        view->resize(breite, hoehe);
        view->show();
        QApplication::processEvents();
        takt.laufen();
    }
    // The planner answers with new inputs.
    void neu(const std::function<void(TimelineEingaben&)>& aendern)
    {
        aendern(eingaben);
        view->setEingaben(eingaben);
        QApplication::processEvents();
    }
    double tagBreite() const { return eingaben.hourWidth * 24; }
};

TEST(TrainTimelineViewStart, opens_in_driver_lanes_with_the_chosen_day_at_the_left_edge)
{
    Aufbau a;
    EXPECT_EQ(a.view->state().mode, TimelineMode::driverLanes);
    EXPECT_EQ(timelineModeText(a.view->state().mode), t("TimelineMode.driverLanes"));
    EXPECT_EQ(a.view->windowStart(), DateTime::local(2025, 2, 27));
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, 6 * a.tagBreite());
    EXPECT_TRUE(a.takt.animationsZiele.empty()) << "not today: no glide";
    ASSERT_EQ(a.takt.wiederholt.size(), 1u);
    EXPECT_EQ(a.takt.wiederholt.front().ms, 60000);
}

TEST(TrainTimelineViewStart, on_today_glides_until_now_stands_200_pixels_from_the_left)
{
    Aufbau a;
    // Built anew with the clock on the chosen day at 09:30.
    a.takt.jetzt = DateTime::local(2025, 3, 5, 9, 30);
    a.view.reset();
    TimelineDienste keine;
    a.view = std::make_unique<TrainTimelineView>(a.eingaben, keine, a.takt.takt());
    a.view->resize(1350, 700);
    a.view->show();
    QApplication::processEvents();
    a.takt.laufen();
    ASSERT_FALSE(a.takt.animationsZiele.empty());
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, 6 * a.tagBreite() + 9.5 * 140 - 200);
}

TEST(TrainTimelineViewStart, the_refresh_timer_moves_the_now_line)
{
    Aufbau a;
    a.takt.jetzt = DateTime::local(2025, 3, 5, 12, 0);
    a.takt.wiederholt.front().f();
    EXPECT_EQ(a.view->canvas()->bild().jetzt, DateTime::local(2025, 3, 5, 12, 0));
}

struct AufloesungFall {
    const char* name;
    int fensterBreite;
    TimelineMode modus;
    int stunden;
    double breite;
};

class TrainTimelineViewAufloesung : public ::testing::TestWithParam<AufloesungFall> {};

TEST_P(TrainTimelineViewAufloesung, a_resolution_chip_divides_the_window_width)
{
    const AufloesungFall& fall = GetParam();
    Aufbau a(fall.fensterBreite);
    a.view->setMode(fall.modus);
    auto* chip = a.view->findChild<QToolButton*>(QStringLiteral("timelineAufloesung%1").arg(fall.stunden));
    ASSERT_TRUE(chip);
    chip->click();
    ASSERT_EQ(a.zooms.size(), 1);
    EXPECT_NEAR(a.zooms.front().first, fall.breite, 0.05);
    EXPECT_EQ(a.zooms.front().second, 85);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TrainTimelineViewAufloesung,
    ::testing::Values(AufloesungFall{"day_on_1350_with_names", 1350, TimelineMode::driverLanes, 24, 50},
                      AufloesungFall{"three_hours_compact_2000", 2000, TimelineMode::stacking, 3, 666.7},
                      AufloesungFall{"raised_to_50", 1000, TimelineMode::driverLanes, 24, 50},
                      AufloesungFall{"cut_to_800", 3000, TimelineMode::stacking, 3, 800}),
    [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(TrainTimelineViewZoom, a_new_hour_width_keeps_the_moment_at_the_left_edge)
{
    Aufbau a;
    const double d = a.tagBreite();
    a.view->scrollTo(6 * d + 1000);
    a.neu([](TimelineEingaben& e) { e.hourWidth = 280; });
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, 2 * (6 * d + 1000));
    EXPECT_DOUBLE_EQ(a.view->state().headerOffset, 2 * (6 * d + 1000));
    a.takt.laufen();
    EXPECT_TRUE(a.tage.isEmpty()) << "a zoom reports no day";
    // Zooming out at the end: half the offset lies past the new range.
    a.view->scrollTo(a.view->maxOffset());
    a.neu([](TimelineEingaben& e) { e.hourWidth = 140; });
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, a.view->maxOffset());
}

TEST(TrainTimelineViewZoom, ctrl_wheel_widens_and_the_slider_and_sheet_hand_over_the_pair)
{
    Aufbau a;
    a.neu([](TimelineEingaben& e) { e.hourWidth = 995; });
    TimelineLeinwand* leinwand = a.view->canvas();
    const QPointF mitte(leinwand->width() / 2.0, leinwand->height() / 2.0);
    QWheelEvent rad(mitte, leinwand->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(leinwand, &rad);
    ASSERT_EQ(a.zooms.size(), 1);
    EXPECT_DOUBLE_EQ(a.zooms.back().first, 1000);

    a.view->findChild<QSlider*>(QStringLiteral("timelineZoom"))->setValue(300);
    EXPECT_EQ(a.zooms.back(), (std::pair<double, double>{300, 85}));
    std::unique_ptr<QWidget> blatt(a.view->showSettingsDialog(false));
    blatt->findChild<QSlider*>(QStringLiteral("timelineZeilenhoehe"))->setValue(6);
    EXPECT_EQ(a.zooms.back(), (std::pair<double, double>{995, 100}));
    // The sheet follows the planner's new pair.
    a.neu([](TimelineEingaben& e) { e.rowHeight = 100; });
    EXPECT_EQ(blatt->findChild<QLabel*>(QStringLiteral("timelineZeilenhoeheText"))->text(), t("Zeilenhöhe: 100px"));
}

TEST(TrainTimelineViewZoom, in_the_run_list_the_zoom_controls_do_nothing)
{
    Aufbau a(1350, 700, false);
    a.view->findChild<QToolButton*>(QStringLiteral("timelineAufloesung3"))->click();
    a.view->findChild<QSlider*>(QStringLiteral("timelineZoom"))->setValue(300);
    EXPECT_TRUE(a.zooms.isEmpty());
    EXPECT_EQ(a.view->eingaben().hourWidth, 140);
}

TEST(TrainTimelineViewTag, scrolling_past_seven_tenths_reports_the_next_day_once_and_keeps_the_picture)
{
    Aufbau a;
    const double d = a.tagBreite();
    a.view->scrollTo(6 * d + 0.75 * d);
    EXPECT_TRUE(a.tage.isEmpty()) << "delivered after the scroll handling";
    a.view->scrollTo(6 * d + 0.9 * d);
    EXPECT_EQ(a.takt.laufen(), 1);
    ASSERT_EQ(a.tage.size(), 1);
    EXPECT_EQ(a.tage.front(), DateTime::local(2025, 3, 6, 9, 30));
    a.view->scrollTo(6 * d + 0.95 * d);
    a.takt.laufen();
    EXPECT_EQ(a.tage.size(), 1) << "no second report before the planner answers";

    a.neu([](TimelineEingaben& e) { e.selectedDate = DateTime::local(2025, 3, 6, 9, 30); });
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, 5 * d + 0.95 * d);
    EXPECT_FALSE(a.view->state().dayReportPending);
    a.takt.laufen();
    EXPECT_EQ(a.tage.size(), 1) << "the view's own jump reports nothing";

    // Back past 0.7 of a day before the chosen day.
    a.view->scrollTo(6 * d - 0.8 * d);
    a.takt.laufen();
    ASSERT_EQ(a.tage.size(), 2);
    EXPECT_EQ(a.tage.back(), DateTime::local(2025, 3, 5, 9, 30));
}

TEST(TrainTimelineViewTag, narrow_hours_and_a_day_chosen_elsewhere_report_nothing_and_keep_the_offset)
{
    Aufbau a;
    a.neu([](TimelineEingaben& e) { e.hourWidth = 39; });
    a.view->scrollTo(a.view->maxOffset());
    a.takt.laufen();
    EXPECT_TRUE(a.tage.isEmpty());
    const double offset = a.view->state().horizontalOffset;
    a.neu([](TimelineEingaben& e) { e.selectedDate = DateTime::local(2025, 3, 9, 9, 30); });
    EXPECT_DOUBLE_EQ(a.view->state().horizontalOffset, offset);
}

TEST(TrainTimelineViewSpuren, equal_names_get_two_lanes_with_their_own_runs)
{
    Aufbau a;
    const auto& spuren = a.view->lanes().spuren;
    ASSERT_EQ(spuren.size(), 3);
    EXPECT_EQ(spuren.at(0).name, t("Unzugewiesen"));
    EXPECT_EQ(spuren.at(1).name, t("Anna Berg"));
    EXPECT_EQ(spuren.at(2).name, t("Anna Berg"));
    EXPECT_EQ(a.view->lanes().fahrtenJeSpur.value(1).front().id, t("f1"));
    EXPECT_EQ(a.view->lanes().fahrtenJeSpur.value(2).front().id, t("f2"));
    EXPECT_EQ(a.view->lanes().fahrtenJeSpur.value(0).front().id, t("f3"));

    a.view->setMode(TimelineMode::locoLanes);
    ASSERT_EQ(a.view->lanes().spuren.size(), 2);
    EXPECT_EQ(a.view->lanes().spuren.at(0).name, t("185 001"));
    EXPECT_EQ(a.view->lanes().spuren.at(1).name, t("Ohne Lok"));
    a.view->setMode(TimelineMode::stacking);
    EXPECT_EQ(a.view->canvas()->bild().namensSpalte, 0);
    EXPECT_TRUE(a.view->canvas()->bild().dienste.isEmpty());
}

TEST(TrainTimelineViewRoster, the_stream_is_keyed_by_window_and_users_and_skips_day_keys_that_are_no_date)
{
    Aufbau a;
    ASSERT_EQ(a.roster.geoeffnet, 1);
    EXPECT_EQ(a.roster.letzteUids, (QStringList{t("u1"), t("u2"), t("u3")}));
    EXPECT_EQ(a.roster.von, DateTime::local(2025, 2, 27));
    EXPECT_EQ(a.roster.bis, DateTime::local(2025, 3, 12));
    EXPECT_EQ(a.view->state().rosterKey, t("20250227|20250312|u1,u2,u3"));

    const VeylMap dienst{{t("dayStatus"), t("none")},
                         {t("shifts"), VeylList{VeylMap{{t("startTime"), t("2025-03-05T22:00:00")},
                                                        {t("endTime"), t("2025-03-05T06:00:00")}}}}};
    VeylMap kaputt = dienst;
    kaputt.insert(t("date"), t("05.03.2025"));
    a.roster.daten({tagDok("u3", "20250305", dienst), tagDok("u3", "kaputt", kaputt)});
    const VeylValue* tage = a.view->state().driverDayDataByDate.find(u"u3");
    ASSERT_TRUE(tage && tage->isMap());
    EXPECT_EQ(tage->toMap().keys(), QStringList{t("20250305")});
    // Carl Dorn is rostered now and gets a lane with his 8-hour night shift.
    ASSERT_EQ(a.view->lanes().spuren.size(), 4);
    EXPECT_EQ(a.view->lanes().spuren.at(3).name, t("Carl Dorn"));
    const QList<DienstElement>& dienste = a.view->canvas()->bild().dienste;
    ASSERT_EQ(dienste.size(), 1);
    EXPECT_DOUBLE_EQ(dienste.front().lage.breite, 8 * 140);

    // The same window keeps the stream; another set of drivers reopens it.
    a.neu([](TimelineEingaben& e) { e.runs.removeLast(); });
    EXPECT_EQ(a.roster.geoeffnet, 1);
    a.neu([](TimelineEingaben& e) { e.drivers.removeLast(); });
    EXPECT_EQ(a.roster.geoeffnet, 2);
    // Leaving the driver lanes closes it, coming back opens it again.
    a.view->setMode(TimelineMode::locoLanes);
    EXPECT_FALSE(a.roster.offen);
    a.view->setMode(TimelineMode::driverLanes);
    EXPECT_TRUE(a.roster.offen);
    EXPECT_EQ(a.roster.geoeffnet, 3);
}

TEST(TrainTimelineViewRoster, a_failing_stream_shows_only_the_red_line_until_a_good_snapshot)
{
    Aufbau a;
    a.roster.fehler(std::make_exception_ptr(std::runtime_error("keine Verbindung")));
    QApplication::processEvents();
    auto* fehler = a.view->findChild<QLabel*>(QStringLiteral("timelineFehler"));
    ASSERT_TRUE(fehler);
    EXPECT_TRUE(fehler->isVisible());
    EXPECT_TRUE(fehler->text().startsWith(t("Fehler beim Laden der Dienstpläne: ")));
    EXPECT_FALSE(a.view->controlBar()->isVisible());
    a.roster.daten({});
    QApplication::processEvents();
    EXPECT_FALSE(fehler->isVisible());
    EXPECT_TRUE(a.view->controlBar()->isVisible());
}

TEST(TrainTimelineViewRoster, a_tapped_duty_bar_asks_for_its_shift_report)
{
    Aufbau a;
    const VeylMap schicht{{t("startTime"), t("2025-03-05T06:00:00")}, {t("endTime"), t("2025-03-05T14:00:00")}};
    const VeylMap tag{{t("dayStatus"), t("none")}, {t("shifts"), VeylList{schicht}}};
    a.roster.daten({tagDok("u1", "20250305", tag)});
    QApplication::processEvents();
    QList<QString> spuren;
    QList<VeylMap> tage;
    QList<QString> konten;
    QObject::connect(a.view.get(), &TrainTimelineView::shiftReportRequested,
                     [&](const VeylMap&, const QString& spur, const VeylMap& t, const QString&, const QString& uid) {
                         spuren.append(spur);
                         tage.append(t);
                         konten.append(uid);
                     });
    // 06:30 on the chosen day in lane 1, at the chosen day's offset.
    TimelineLeinwand* leinwand = a.view->canvas();
    const QPoint punkt(static_cast<int>(150 + 6.5 * 140), static_cast<int>(35 + 85 + 75));
    QTest::mouseClick(leinwand, Qt::LeftButton, {}, punkt);
    ASSERT_EQ(spuren.size(), 1);
    EXPECT_EQ(spuren.front(), t("Anna Berg"));
    EXPECT_EQ(tage.front(), tag);
    EXPECT_EQ(konten.front(), t("u1"));
}

TEST(TrainTimelineViewVerschieben, a_run_dragged_into_another_drivers_lane_is_saved_with_the_new_time_and_driver)
{
    Aufbau a;
    a.speicher->gelesen = a.eingaben.runs.front().toMap();
    // 07:00 of the chosen day at the left edge of the lane area.
    a.view->scrollTo(6 * a.tagBreite() + 7 * 140);
    TimelineLeinwand* leinwand = a.view->canvas();
    const QRectF balken = leinwand->balkenRechteck(1, 0);
    ASSERT_TRUE(balken.isValid());
    const QPoint griff = (balken.topLeft() + QPointF(20, 20)).toPoint();
    // 2.5 hours later and two lanes down (the second "Anna Berg").
    const QPoint ziel = griff + QPoint(350, 85);
    QTest::mousePress(leinwand, Qt::LeftButton, {}, griff);
    QTest::mouseMove(leinwand, griff + QPoint(30, 10));
    QTest::mouseMove(leinwand, ziel);
    ASSERT_TRUE(leinwand->ziehKopie());
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, ziel);
    ASSERT_EQ(a.speicher->gespeichert.size(), 1);
    const TrainRun& neu = a.speicher->gespeichert.front();
    EXPECT_EQ(neu.id, t("f1"));
    EXPECT_EQ(neu.scheduledDeparture, DateTime::local(2025, 3, 5, 10, 30));
    EXPECT_EQ(neu.scheduledArrival, DateTime::local(2025, 3, 5, 12, 30));
    EXPECT_EQ(neu.driverId, t("u2"));
    EXPECT_EQ(neu.driverName, t("Anna Berg"));
    EXPECT_EQ(a.view->lastMessage(), t("Zug 4711 verschoben auf 10:30 Uhr"));
    EXPECT_TRUE(a.geoeffnet.isEmpty()) << "a drag is no tap";

    // A tap opens the editor.
    QTest::mouseClick(leinwand, Qt::LeftButton, {}, griff);
    ASSERT_EQ(a.geoeffnet.size(), 1);
    EXPECT_EQ(a.geoeffnet.front().id, t("f1"));
}

TEST(TrainTimelineViewVerschieben, a_long_press_opens_the_menu_whose_copy_saves_a_new_run)
{
    Aufbau a;
    a.view->scrollTo(6 * a.tagBreite() + 7 * 140);
    TimelineLeinwand* leinwand = a.view->canvas();
    const QPoint griff = (leinwand->balkenRechteck(1, 0).topLeft() + QPointF(20, 20)).toPoint();
    QTest::mousePress(leinwand, Qt::LeftButton, {}, griff);
    EXPECT_EQ(a.takt.laufen(500), 1);
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, griff);
    EXPECT_TRUE(a.geoeffnet.isEmpty()) << "the release after a long press is no tap";
    auto* menue = a.view->findChild<QMenu*>(QStringLiteral("timelineKontextMenue"));
    ASSERT_TRUE(menue);
    QStringList werte;
    for (QAction* aktion : menue->actions())
        if (!aktion->isSeparator())
            werte << aktion->data().toString();
    EXPECT_EQ(werte, (QStringList{t("edit"), t("copy"), t("status"), t("delete")}));
    menue->actions().at(1)->trigger();
    ASSERT_EQ(a.speicher->gespeichert.size(), 1);
    EXPECT_TRUE(a.speicher->gespeichert.front().id.isEmpty());
    EXPECT_EQ(a.speicher->gespeichert.front().createdAt, a.takt.jetzt);
    EXPECT_EQ(a.view->lastMessage(), t("Zugfahrt dupliziert."));
    menue->close();
}

TEST(TrainTimelineViewVerschieben, without_planning_right_or_with_an_unreadable_stored_run_nothing_is_written)
{
    Aufbau a;
    const TrainRun run = a.eingaben.runs.front();
    a.speicher->darf = false;
    veyl::testing::runTask(a.view->dropRun(run, QPointF(350, 0)));
    EXPECT_TRUE(a.speicher->gespeichert.isEmpty());
    EXPECT_TRUE(a.view->lastMessage().startsWith(t("Keine Berechtigung")));

    a.speicher->darf = true;
    VeylMap kaputt = run.toMap();
    kaputt.insert(t("scheduledDeparture"), t("irgendwann"));
    a.speicher->gelesen = kaputt;
    veyl::testing::runTask(a.view->dropRun(run, QPointF(350, 0)));
    EXPECT_TRUE(a.speicher->gespeichert.isEmpty());
    EXPECT_EQ(a.view->lastMessage(), t("Zug 4711 nicht verschoben: Die gespeicherte Fahrt ist nicht lesbar."));
}

TEST(TrainTimelineViewVerschieben, a_status_change_writes_the_stored_run_with_only_its_status)
{
    Aufbau a;
    TrainRun gezeigt = a.eingaben.runs.front();
    TrainRun gespeichert = gezeigt;
    gespeichert.remarks = t("nur im Speicher");
    a.speicher->gelesen = gespeichert.toMap();
    gezeigt.driverName = t("aus dem Bericht");
    veyl::testing::runTask(a.view->setRunStatus(gezeigt, dispatch::TrainRunStatus::finished));
    ASSERT_EQ(a.speicher->gespeichert.size(), 1);
    EXPECT_EQ(a.speicher->gespeichert.front().status, dispatch::TrainRunStatus::finished);
    EXPECT_EQ(a.speicher->gespeichert.front().remarks, t("nur im Speicher"));
    EXPECT_EQ(a.speicher->gespeichert.front().driverName, gespeichert.driverName);
}

TEST(TrainTimelineViewVerschieben, the_name_column_handle_stops_at_its_limits)
{
    Aufbau a;
    TimelineLeinwand* leinwand = a.view->canvas();
    const QPoint griff(146, 17);
    EXPECT_EQ(leinwand->trefferBei(griff).art, TimelineLeinwand::Treffer::Art::griff);
    QTest::mousePress(leinwand, Qt::LeftButton, {}, griff);
    QTest::mouseMove(leinwand, griff + QPoint(500, 0));
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, griff + QPoint(500, 0));
    EXPECT_EQ(a.view->state().nameColumnWidth, 400);
    const QPoint neu(396, 17);
    QTest::mousePress(leinwand, Qt::LeftButton, {}, neu);
    QTest::mouseMove(leinwand, neu - QPoint(500, 0));
    QTest::mouseRelease(leinwand, Qt::LeftButton, {}, neu - QPoint(500, 0));
    EXPECT_EQ(a.view->state().nameColumnWidth, 120);
}

TEST(TrainTimelineViewLeiste, wide_from_600_the_wheel_below_and_all_employees_only_in_the_day_plan)
{
    Aufbau breit(600);
    EXPECT_TRUE(breit.view->wideControlBar());
    Aufbau schmal(599);
    EXPECT_FALSE(schmal.view->wideControlBar());
    EXPECT_TRUE(schmal.view->findChild<QScrollArea*>(QStringLiteral("timelineModusRad"))->isVisible());

    auto* wahl = breit.view->findChild<QComboBox*>(QStringLiteral("timelineFahrerWahl"));
    EXPECT_FALSE(wahl->isVisible());
    breit.view->setMode(TimelineMode::dailyPlan);
    EXPECT_TRUE(wahl->isVisible());
    EXPECT_EQ(wahl->itemText(0), t("Alle Mitarbeiter"));
    breit.view->setMode(TimelineMode::monthlyGrid);
    EXPECT_EQ(wahl->itemText(0), t("Anna Berg"));
    EXPECT_EQ(wahl->currentIndex(), -1);
    EXPECT_EQ(wahl->placeholderText(), t("Fahrer wählen"));
}

TEST(TrainTimelineViewLeiste, the_wheel_snaps_to_the_item_it_rests_on_and_chooses_its_mode)
{
    Aufbau a(500);
    auto* rad = a.view->findChild<QScrollArea*>(QStringLiteral("timelineModusRad"));
    rad->horizontalScrollBar()->setValue(250);
    EXPECT_EQ(a.view->state().mode, TimelineMode::driverLanes) << "snaps only once it rests";
    a.takt.laufen(150);
    EXPECT_EQ(a.view->state().mode, TimelineMode::locoLanes);
    EXPECT_DOUBLE_EQ(a.view->state().modeWheelOffset, 240);
    // A tap on an item chooses it and turns the wheel there.
    a.view->findChild<QToolButton*>(QStringLiteral("timelineRad0"))->click();
    EXPECT_EQ(a.view->state().mode, TimelineMode::stacking);
    EXPECT_DOUBLE_EQ(a.view->state().modeWheelOffset, 0);
    // A chip of the wide form does not move the wheel.
    a.view->setMode(TimelineMode::driverLanes);
    EXPECT_DOUBLE_EQ(a.view->state().modeWheelOffset, 0);
}

TEST(TrainTimelineViewModi, day_plan_and_month_grid_go_to_their_registered_view_with_the_state)
{
    Aufbau a;
    a.view->setMode(TimelineMode::dailyPlan);
    auto* hinweis = a.view->findChild<QLabel*>(QStringLiteral("timelineModusHinweis"));
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(hinweis->isVisible());

    std::optional<QString> gewaehlt;
    QWidget* leiste = nullptr;
    DateTime start;
    TrainTimelineView::modeViewSet(TimelineMode::monthlyGrid,
                                   [&](TrainTimelineViewState& state, QWidget* bar, const DateTime& s, QWidget* p) {
                                       gewaehlt = state.selectedDriver ? state.selectedDriver->id : QString();
                                       leiste = bar;
                                       start = s;
                                       auto* w = new QLabel(QStringLiteral("Monat"), p);
                                       w->setObjectName(QStringLiteral("monat"));
                                       return w;
                                   });
    a.view->state().selectedDriver = a.eingaben.drivers.at(2);
    a.view->setMode(TimelineMode::monthlyGrid);
    TrainTimelineView::modeViewSet(TimelineMode::monthlyGrid, {});
    EXPECT_EQ(gewaehlt, t("r3"));
    EXPECT_EQ(leiste, a.view->controlBar());
    EXPECT_EQ(start, DateTime::local(2025, 2, 27));
    EXPECT_TRUE(a.view->findChild<QLabel*>(QStringLiteral("monat"))->isVisible());

    // The planner drops the chosen record: the same id stays, else none.
    a.neu([](TimelineEingaben& e) { e.drivers[2].lastName = t("Dorn-Ebert"); });
    ASSERT_TRUE(a.view->state().selectedDriver);
    EXPECT_EQ(a.view->state().selectedDriver->lastName, t("Dorn-Ebert"));
    a.neu([](TimelineEingaben& e) { e.drivers.removeLast(); });
    EXPECT_FALSE(a.view->state().selectedDriver);
}

// ---- Pictures -------------------------------------------------------------------

VeylMap bildTag(const char* status, VeylList schichten)
{
    return VeylMap{{t("dayStatus"), t(status)}, {t("shifts"), schichten}};
}

TEST(TrainTimelineViewBild, renders_the_lane_modes_wide_and_narrow_in_both_themes)
{
    const QString ordner = QStringLiteral(VEYL_TIMELINE_BILDER_DIR);
    QDir().mkpath(ordner);
    for (const auto& [thema, name] : {std::pair{VeylThemeMode::light, "light"}, std::pair{VeylThemeMode::dark, "dark"}}) {
        VeylThemeConfig config;
        config.themeMode = thema;
        VeylThemeController controller(config);
        controller.apply();
        for (const auto& [breite, form] : {std::pair{1400, "wide"}, std::pair{560, "narrow"}}) {
            Aufbau a(breite, 620);
            a.takt.jetzt = DateTime::local(2025, 3, 5, 11, 40);
            a.neu([](TimelineEingaben& e) {
                e.hourWidth = 90;
                TrainRun konflikt = fahrt("f4", "4714", DateTime::local(2025, 3, 5, 14, 0), 150, "u3");
                konflikt.status = dispatch::TrainRunStatus::requested;
                konflikt.kastelorId = t("k1");
                konflikt.kastelorName = t("Eva Fink");
                TrainRun gemeldet = fahrt("f5", "4715", DateTime::local(2025, 3, 4, 18, 0), 200, "u1");
                gemeldet.isInherited = true;
                gemeldet.status = dispatch::TrainRunStatus::finished;
                TrainRun ausfall = fahrt("f6", "4716", DateTime::local(2025, 3, 5, 16, 30), 90);
                ausfall.status = dispatch::TrainRunStatus::cancelled;
                e.runs << konflikt << gemeldet << ausfall;
            });
            VeylMap reiseVor{{t("startTime"), t("2025-03-05T04:30:00")}, {t("endTime"), t("2025-03-05T05:40:00")},
                             {t("route"), t("Halle → Leipzig")}};
            VeylMap schicht{{t("startTime"), t("2025-03-05T05:45:00")}, {t("endTime"), t("2025-03-05T14:00:00")},
                            {t("clientName"), t("Nordbahn")}, {t("travelBefore"), reiseVor},
                            {t("trainRuns"), VeylList{VeylMap{{t("trainNumber"), t("61234")},
                                                              {t("departureTime"), t("2025-03-05T06:10:00")},
                                                              {t("arrivalTime"), t("2025-03-05T08:40:00")},
                                                              {t("plannedArrivalTime"), t("2025-03-05T08:00:00")},
                                                              {t("departureLocation"), t("Halle")},
                                                              {t("arrivalLocation"), t("Erfurt")}}}}};
            VeylMap heute = bildTag("none", {schicht});
            heute.insert(t("confirmedByDriverAt"), t("2025-03-04T19:02:00"));
            VeylMap nacht{{t("startTime"), t("2025-03-04T22:00:00")}, {t("endTime"), t("2025-03-04T06:00:00")},
                          {t("serviceType"), t("bereitschaft")}};
            a.roster.daten({tagDok("u1", "20250305", heute), tagDok("u1", "20250306", bildTag("urlaub", {})),
                            tagDok("u2", "20250305", bildTag("storniert", {VeylMap{{t("clientName"), t("Ostgüter")}}})),
                            tagDok("u3", "20250304", bildTag("none", {nacht}))});
            a.view->scrollTo(6 * 24 * 90 + 4 * 90);
            for (TimelineMode modus : {TimelineMode::driverLanes, TimelineMode::locoLanes, TimelineMode::stacking}) {
                a.view->setMode(modus);
                QApplication::processEvents();
                const QImage bild = a.view->grab().toImage();
                const QString datei = QStringLiteral("%1/timeline_%2_%3_%4.png")
                                          .arg(ordner, timelineModeText(modus).mid(13), QLatin1String(form),
                                               QLatin1String(name));
                EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
            }
            if (QLatin1String(form) == QLatin1String("wide")) {
                std::unique_ptr<QWidget> blatt(a.view->showSettingsDialog(false));
                blatt->show();
                QApplication::processEvents();
                EXPECT_TRUE(blatt->grab().save(
                    QStringLiteral("%1/timeline_settings_%2.png").arg(ordner, QLatin1String(name))));
            }
        }
    }
}

} // namespace
} // namespace train_timeline_view_test
