#pragma once

#include "legacy/veyl_commander/timeline_dienst_balken.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"

#include "async/veyl_stream.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "dispatch_timeline/timeline_geometrie.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QEasingCurve>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::dispatch {
struct PlannerDay;
}

namespace veyl::veyl_commander {

class TimelineLeinwand;
class TimelineModusRad;

using dispatch_timeline::TimelineMode;

// "TimelineMode.driverLanes".
QString timelineModeText(TimelineMode mode);
// Label, hint and icon of a mode as the control bar shows them.
QString timelineModeLabel(TimelineMode mode);
QString timelineModeHint(TimelineMode mode);
QString timelineModeIcon(TimelineMode mode);
inline constexpr int kTimelineModeCount = 5;

// What the planner page hands the view on every rebuild.
struct TimelineEingaben {
    QList<dispatch::TrainRun> runs;
    QList<personnel_file::TrainDriver> drivers;
    // The dispatcher's chosen day (its time of day is kept on day reports).
    DateTime selectedDate;
    std::function<void(DateTime)> onDayChanged;
    double hourWidth = 140;
    double rowHeight = 85;
    // Absent in the run list: every zoom control then does nothing.
    std::function<void(double, double)> onZoomChanged;
};

// The reads and writes of the view; timelineDienste(basis) gives the store's.
struct TimelineDienste {
    // The live roster days of the given accounts from first to last day.
    std::function<VeylStream<QList<dispatch::PlannerDay>>(QStringList, DateTime, DateTime)> tage;
    // The stored data of a run (none when there is none), save (planner
    // service: rosters of old and new driver follow) and delete.
    std::function<QCoro::Task<std::optional<VeylMap>>(QString)> lesen;
    std::function<QCoro::Task<void>(dispatch::TrainRun)> speichern;
    std::function<QCoro::Task<void>(QString)> loeschen;
    // Whether the signed-in user may plan runs (checked before every write).
    std::function<bool()> darfPlanen;
    // The planner's current conflicts, read once per build.
    std::function<std::vector<dispatch::ConflictRecord>()> konflikte;
    // Opens the run editor for a run.
    std::function<void(dispatch::TrainRun)> editorOeffnen;
    // Asks a yes/no question (the delete confirmation); true for yes.
    std::function<bool(QWidget*, QString, QString)> bestaetigen;
};
TimelineDienste timelineDienste(const compat::Ruduvuza& basis);

// Clock, timers and animations of the view, replaceable in tests. A handle
// cancels its timer or animation when it is destroyed.
struct TimelineTakt {
    using Griff = std::shared_ptr<void>;
    std::function<DateTime()> jetzt;
    // Calls `f` once after `ms` milliseconds (0: after the current event).
    std::function<Griff(int, std::function<void()>)> einmal;
    // Calls `f` every `ms` milliseconds.
    std::function<Griff(int, std::function<void()>)> wiederholt;
    // Runs from `von` to `bis` in `ms` milliseconds along the curve, calling
    // `schritt` with each value and last with `bis`; then `fertig`.
    std::function<Griff(double, double, int, QEasingCurve::Type, std::function<void(double)>, std::function<void()>)>
        animation;
};
TimelineTakt timelineTakt();

// The one state of the timeline view. Every mode works on it; the day plan
// and the month grid, which draw themselves, get it through the mode hook.
struct TrainTimelineViewState {
    TimelineMode mode = TimelineMode::driverLanes;
    double nameColumnWidth = 150;
    // Scroll positions: the lane area along the time axis, the hour header
    // (always the horizontal one's offset) and the lanes.
    double horizontalOffset = 0;
    double headerOffset = 0;
    double verticalOffset = 0;
    // Position of the narrow control bar's mode wheel (item index × 120).
    double modeWheelOffset = 120;
    TimelineTakt::Griff refreshTimer;
    // Account id → "lastLocation" map. Nothing on this desktop writes last
    // locations, so no stream fills it and no location button is shown.
    QMap<QString, VeylMap> driverLocations;
    std::optional<personnel_file::TrainDriver> selectedDriver;
    bool dayReportPending = false;
    std::optional<DateTime> reportedDay;
    bool ownJump = false;
    // User id → (day key → roster day document), driver lanes only.
    VeylMap driverDayDataByDate;
    // Users with a shift or a day status other than "none" in the window.
    QSet<QString> rosteredUids;
    // First day key | last day key | user ids: the roster stream's key.
    QString rosterKey;
    // The roster stream failed: the text shown in place of the lanes.
    std::optional<QString> rosterError;

    // The chosen employee as found in the drivers (same record id); none
    // when none is chosen or it is not among them.
    std::optional<personnel_file::TrainDriver>
    driverFilterValue(const QList<personnel_file::TrainDriver>& drivers) const;
};

// The dispatcher's picture of the planned runs over the 14 days around the
// chosen day, in five modes. The three lane modes are painted on one canvas
// (TimelineLeinwand); the day plan and the month grid are drawn by the views
// registered for them (modeViewSet), until then a plain line says so. The
// view never edits its inputs: moves, copies, status changes and deletions
// go through the services, and the planner hands the new runs back in.
class TrainTimelineView : public QWidget {
    Q_OBJECT
public:
    // Builds the content of a mode that draws itself: gets the view's state
    // (with the chosen employee), the control bar (kept at the top of the
    // view, for the employee choice), the window start and the parent.
    using ModeView = std::function<QWidget*(TrainTimelineViewState& state, QWidget* controlBar,
                                            const DateTime& windowStart, QWidget* parent)>;
    // Registers the drawing of `dailyPlan` or `monthlyGrid` for all views.
    static void modeViewSet(TimelineMode mode, ModeView view);

    TrainTimelineView(TimelineEingaben eingaben, TimelineDienste dienste, TimelineTakt takt,
                      QWidget* parent = nullptr);
    ~TrainTimelineView() override;

    // A rebuild by the planner with new inputs.
    void setEingaben(TimelineEingaben eingaben);
    const TimelineEingaben& eingaben() const { return m_eingaben; }

    TrainTimelineViewState& state() { return m_state; }
    const TrainTimelineViewState& state() const { return m_state; }
    DateTime windowStart() const;
    void setMode(TimelineMode mode);
    // Whether the control bar shows its wide form (window at least 600 wide).
    bool wideControlBar() const { return m_breit; }
    QWidget* controlBar() const { return m_leiste; }
    TimelineLeinwand* canvas() const { return m_leinwand; }
    // The lanes as built for the shown lane mode.
    const dispatch_timeline::SpurBelegung& lanes() const { return m_belegung; }

    // Scrolling the lane area (as the dispatcher does); runs the day report.
    void scrollTo(double x);
    // The largest horizontal offset of the lane area.
    double maxOffset() const;

    // Zoom controls of the control bar and the settings sheet.
    void zoomRequested(double hourWidth, double rowHeight);
    void resolutionPressed(int hours);
    // The settings sheet (modal); the dialog is returned for tests when
    // `zeigen` is false.
    QWidget* showSettingsDialog(bool zeigen = true);

    // Run actions (the canvas and the context menu call these).
    QCoro::Task<void> dropRun(dispatch::TrainRun run, QPointF lanePoint);
    QCoro::Task<void> duplicateRun(dispatch::TrainRun run);
    QCoro::Task<void> setRunStatus(dispatch::TrainRun run, dispatch::TrainRunStatus status);
    QCoro::Task<void> deleteRun(dispatch::TrainRun run);
    QMenu* contextMenu(const dispatch::TrainRun& run);

    // The last snack-bar text (tests).
    QString lastMessage() const { return m_letzteMeldung; }

Q_SIGNALS:
    // A duty, reported-run or cancellation item was tapped: the shift report
    // of `shift` (with `highlightTrainNumber`) of the lane's driver, whose
    // account id is `userId` (empty when the lane has none).
    void shiftReportRequested(const veyl::VeylMap& shift, const QString& laneName, const veyl::VeylMap& day,
                              const QString& highlightTrainNumber, const QString& userId);
    void modeChanged(veyl::dispatch_timeline::TimelineMode mode);
    // The day plan or the month grid was drawn again: `page` is the widget
    // its registered view built; the owner hands it the current inputs.
    void modePageShown(QWidget* page);
    // The planner handed in new inputs.
    void inputsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void leisteBauen();
    void leisteAktualisieren();
    void neuZeichnen();
    void lanesBauen();
    void rosterStromPruefen();
    void rosterSnapshot(const QList<dispatch::PlannerDay>& tage);
    void scrollAnwenden(double x, double y);
    void scrollGeaendert();
    void tagMelden(int richtung);
    void eigenerSprung(double ziel);
    void meldung(const QString& text);
    void ersterFrame();
    QWidget* modusSeite();

    TimelineEingaben m_eingaben;
    TimelineDienste m_dienste;
    TimelineTakt m_takt;
    TrainTimelineViewState m_state;
    dispatch_timeline::SpurBelegung m_belegung;
    std::unique_ptr<VeylSubscription> m_rosterAbo;
    TimelineTakt::Griff m_meldungGriff;
    TimelineTakt::Griff m_tagGriff;
    TimelineTakt::Griff m_gleitGriff;
    TimelineTakt::Griff m_ersterGriff;
    bool m_breit = true;
    bool m_ersterFrameGelaufen = false;
    bool m_scrollSetzen = false;
    bool m_rosterOeffnet = false;
    // Raised on every change of the roster map; with the lanes, window and
    // zoom it keys the roster layer and header blocks made last.
    quint64 m_rosterStand = 0;
    QString m_dienstSchluessel;
    QList<DienstElement> m_dienstElemente;
    QList<std::optional<KopfFahrerBlock>> m_kopfBloecke;
    QString m_letzteMeldung;

    QWidget* m_leiste = nullptr;
    QWidget* m_leisteBreit = nullptr;
    QWidget* m_leisteSchmal = nullptr;
    QList<QToolButton*> m_modusChips;
    QComboBox* m_fahrerWahlBreit = nullptr;
    QComboBox* m_fahrerWahlSchmal = nullptr;
    QWidget* m_fahrerBereich = nullptr;
    QSlider* m_zoom = nullptr;
    TimelineModusRad* m_rad = nullptr;
    QStackedWidget* m_inhalt = nullptr;
    QWidget* m_spurSeite = nullptr;
    TimelineLeinwand* m_leinwand = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QLabel* m_fehler = nullptr;
    QWidget* m_andereSeite = nullptr;
    QLabel* m_snack = nullptr;
};

} // namespace veyl::veyl_commander
