#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::dispatch {
struct ConflictRecord;
}

namespace veyl::dispatch_timeline {

// The placement of the dispatch timeline: window, time axis, lanes, compact
// rows, grid, run bars and moves. Pure functions over plain values; the
// painted canvas draws what they return. Coordinates are those of the lane
// area: x = 0 is the window start, y = 0 the top of lane 0, before scrolling.

// The five ways the timeline shows its runs, in the order of the mode chips.
enum class TimelineMode { stacking, driverLanes, locoLanes, dailyPlan, monthlyGrid };

// Hours on the time axis (14 days) and the height of the hour header.
inline constexpr int kFensterStunden = 336;
inline constexpr double kStundenKopfHoehe = 35.0;
// Limits of the zoom controls and of the name column.
inline constexpr double kMinStundenBreite = 5.0;
inline constexpr double kMaxStundenBreite = 1000.0;
inline constexpr double kMinNamensSpalte = 120.0;
inline constexpr double kMaxNamensSpalte = 400.0;
// The lane of runs without a driver and the lane of runs without a locomotive.
inline constexpr char16_t kSpurUnzugewiesen[] = u"Unzugewiesen";
inline constexpr char16_t kSpurOhneLok[] = u"Ohne Lok";

// ---- Window and time axis ------------------------------------------------

// Local midnight six calendar days before the chosen day (the same start the
// planner loads its runs from, also across a clock change).
DateTime fensterStart(const QDate& gewaehlterTag);

// Whole minutes from `von` to `bis`, cut toward zero.
qint64 ganzeMinuten(const DateTime& von, const DateTime& bis);

// x of a moment: its whole minutes after the window start / 60 × hour width.
double xFuer(const DateTime& fensterStart, const DateTime& moment, double hourWidth);

// Width of a span in whole minutes / 60 × hour width.
double spanneBreite(const DateTime& von, const DateTime& bis, double hourWidth);

// An end that lies before its start: the same wall-clock time on the next
// calendar day (not 24 hours later, which is wrong on clock-change nights).
DateTime endeNachMitternacht(const DateTime& start, const DateTime& ende);

// The hour width a resolution chip of `stunden` hours gives: the window width
// minus the name column (none in the compact mode) / hours, kept to 50 … 800.
double aufloesungsBreite(double fensterBreite, double namensSpalte, TimelineMode modus, int stunden);

// The name column after a drag of the handle by `bewegung` pixels, 120 … 400.
double namensSpalteNachZiehen(double breite, double bewegung);

// The hour width after a Ctrl + wheel movement: 15 pixels per 100 of wheel
// movement (away from the user = negative movement = wider), 5 … 1000.
double stundenBreiteNachRad(double hourWidth, double radY);

// The largest horizontal offset of the lane area: 336 × hour width minus the
// visible width of the time area, at least 0.
double groessterOffset(double hourWidth, double sichtbareBreite);

// The offset after a plain wheel movement: both directions move along the
// time axis, kept inside the scrollable range.
double offsetNachRad(double offset, double radX, double radY, double hourWidth, double sichtbareBreite);

// The offset after a zoom from `alteBreite` to `neueBreite`, so the same
// moment stays at the left edge; kept inside the new scrollable range. The old
// offset is kept when the old width was not above 0.
double offsetNachZoom(double offset, double alteBreite, double neueBreite, double sichtbareBreite);

// Whether scrolling to `offset` reports a day to the planner.
enum class TagMeldung { keine, naechsterTag, vorigerTag };
struct TagMeldungLage {
    double offset = 0;
    double groessterOffset = 0;
    double hourWidth = 0;
    // A report waits for the planner's answer, or the view moves itself.
    bool meldungOffen = false;
    bool eigenerSprung = false;
    bool flaecheAusgelegt = true;
};
TagMeldung tagMeldungBeimScrollen(const TagMeldungLage& lage);

// The offset that puts the chosen day's midnight at the left edge (6 days).
double offsetGewaehlterTag(double hourWidth);

// The offset once the planner answered a reported day with its new window:
// moved back by the calendar days between the old and the new chosen day, so
// the same moment stays in view; when that falls outside 0 … `groesster`,
// the new chosen day's midnight, kept inside the range.
double offsetNachTagesAntwort(double offset, const QDate& alterTag, const QDate& neuerTag, double hourWidth,
                              double groesster);

// The offset that shows `jetzt` (on the chosen day) 200 pixels right of the
// left edge, kept inside 0 … `groesster`.
double offsetJetzt(const DateTime& jetzt, double hourWidth, double groesster);

// Rows of the grid: the lanes, or as many rows as fit under the hour header
// when that is more.
int rasterZeilen(int spurAnzahl, double hoehe, double rowHeight);

// The vertical line of the grid at x = i × hour width (i from 0 to 336).
enum class RasterLinie { keine, stunde, tag };
RasterLinie rasterLinie(int i, double hourWidth);

// One cell of the hour header.
struct KopfZelle {
    DateTime moment;
    // The cell of a local midnight: shows the date.
    bool tagZelle = false;
    // "Mo., 03.03." for a day cell, "07:00" for an hour cell when hours are
    // wider than 35 pixels, else empty.
    QString text;
};
QList<KopfZelle> kopfZellen(const DateTime& fensterStart, double hourWidth);

// x of the now line; none when now lies outside the 14 days of the window.
std::optional<double> jetztLinieX(const DateTime& fensterStart, const DateTime& jetzt, double hourWidth);

// ---- Lanes ----------------------------------------------------------------

// One lane of a lane mode. Driver lanes are keyed by the driver's user id
// (else its record id), so two drivers of one name keep two lanes.
struct Spur {
    QString name;
    // The user id (else record id) of the lane's driver; empty for the
    // compact rows, the locomotive lanes and "Unzugewiesen".
    QString fahrerKennung;
    // Index of the lane's driver in the driver list; -1 when none.
    int fahrerIndex = -1;
};

struct SpurBelegung {
    QList<Spur> spuren;
    // Lane number (from 0) to its runs, in the order given.
    QHash<int, QList<dispatch::TrainRun>> fahrtenJeSpur;
};

// The compact rows: runs by departure; each goes into the first row whose
// last run arrives more than 15 minutes before it departs.
QList<QList<dispatch::TrainRun>> stapeln(const QList<dispatch::TrainRun>& fahrten);
// The compact rows as lanes "Spur 1", "Spur 2", ….
SpurBelegung kompaktSpuren(const QList<dispatch::TrainRun>& fahrten);

// Driver index: trimmed user id → index into `fahrer` (a later driver
// replaces an earlier one), then record id where that key is still free.
QHash<QString, int> fahrerNachKennungAus(const QList<personnel_file::TrainDriver>& fahrer);

// The trimmed, non-blank user ids of the drivers, sorted.
QStringList fensterUids(const QList<personnel_file::TrainDriver>& fahrer);

// Driver lanes: "Unzugewiesen" first, then one lane per driver that has a run
// or is rostered in the window (`eingeteilteUids`), by name. A run goes to
// the lane of the driver its driver id names; a run known only by a driver
// name goes to the first lane of that name; a run without either goes to
// "Unzugewiesen"; a name of nobody in `fahrer` shows in no lane.
SpurBelegung fahrerSpuren(const QList<dispatch::TrainRun>& fahrten,
                          const QList<personnel_file::TrainDriver>& fahrer, const QSet<QString>& eingeteilteUids);

// Locomotive lanes: one per loco id in text order, "Ohne Lok" for runs
// without one.
SpurBelegung lokSpuren(const QList<dispatch::TrainRun>& fahrten);

// ---- Run bars ------------------------------------------------------------

struct Rechteck {
    double links = 0;
    double oben = 0;
    double breite = 0;
    double hoehe = 0;
    bool operator==(const Rechteck&) const = default;
};

// A run's bar: from departure, 60 … 5000 pixels wide, 10 pixels inside its lane.
Rechteck fahrtBalken(const dispatch::TrainRun& fahrt, int spur, const DateTime& fensterStart, double hourWidth,
                     double rowHeight);
// Width of the copy that follows the pointer while dragging: 60 … 300.
double ziehKopieBreite(double balkenBreite);

// Colours as 0xAARRGGBB.
inline constexpr quint32 kFarbeRot = 0xFFF44336;
inline constexpr quint32 kFarbeOrange = 0xFFFF9800;
inline constexpr quint32 kFarbeHinweis = 0xFF7FCBE4;
quint32 statusFarbe(dispatch::TrainRunStatus status);

// The sign before the train number.
enum class FahrtZeichen { gemeldet, verborgen, warnung, zug };
// The one marker group a bar shows, in this order of precedence.
enum class BalkenMarke { overrideQuittiert, konflikt, status };

// Everything the canvas needs to draw one bar besides its texts.
struct BalkenBild {
    // At least one conflict that is not a hint.
    bool konflikt = false;
    // Qualification override with no error among the conflicts.
    bool overrideQuittiert = false;
    // Conflicts, all of them hints.
    bool nurHinweise = false;
    bool kastelor = false;
    bool listeFertig = false;

    quint32 farbe = 0;
    quint32 rahmenFarbe = 0;
    double rahmenBreite = 1;
    FahrtZeichen zeichen = FahrtZeichen::zug;
    bool nummerDurchgestrichen = false;
    bool nummerUnterstrichen = false;
    BalkenMarke marke = BalkenMarke::status;
    // Badge of the hints (only with the status marker group).
    bool hinweisMarke = false;
    // Distance of the Kastelor sign and of the hint badge from the right edge.
    double kastelorRechts = 6;
    double hinweisRechts = 6;
    // The driver line (not in driver lanes) and the locomotive line (not in
    // locomotive lanes).
    bool fahrerZeile = false;
    bool lokZeile = false;
};
// `konflikte` are the records of this run.
BalkenBild balkenBild(const dispatch::TrainRun& fahrt, const QList<dispatch::ConflictRecord>& konflikte,
                      TimelineMode modus);

// ---- Moving runs -----------------------------------------------------------

// Where a dropped copy lands. `punkt` is the copy's top-left corner in the
// lane area's own coordinates (0,0 = top-left of lane 0 at the window start,
// as seen on screen), so the height of the bars above does not matter.
struct AblageZiel {
    DateTime abfahrt;
    DateTime ankunft;
    int spur = 0;
};
AblageZiel ablageZiel(const QPointF& punkt, double scrollX, double scrollY, double hourWidth, double rowHeight,
                      int spurAnzahl, const DateTime& fensterStart, const dispatch::TrainRun& fahrt);

// The moved copy of a run: new times, and by mode the lane's driver (its
// user id, else record id) or locomotive; the compact mode changes only the
// times. A lane number outside the lanes changes only the times.
dispatch::TrainRun verschobeneFahrt(const dispatch::TrainRun& fahrt, const AblageZiel& ziel, TimelineMode modus,
                                    const QList<Spur>& spuren, const QList<personnel_file::TrainDriver>& fahrer);

// "Zug 4711 verschoben auf 08:30 Uhr".
QString verschobenMeldung(const dispatch::TrainRun& neu);

} // namespace veyl::dispatch_timeline
