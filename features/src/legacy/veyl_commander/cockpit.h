#pragma once

#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace veyl::veyl_commander {

// The runs departing on the calendar date of `tag`, in their order.
std::vector<dispatch::TrainRun> tagesFahrten(const std::vector<dispatch::TrainRun>& runs, const QDate& tag);
// The runs whose status is running, in their order.
std::vector<dispatch::TrainRun> laufendeFahrten(const std::vector<dispatch::TrainRun>& runs);

// The figures row of the cockpit: running and approved runs of the day and
// all conflicts of the window.
struct CockpitZahlen {
    int aktiv = 0;
    int fahrbereit = 0;
    int konflikte = 0;
};
CockpitZahlen cockpitZahlen(const std::vector<dispatch::TrainRun>& tagesLaeufe,
                            const std::vector<dispatch::ConflictRecord>& konflikte);

// The finished share of the day's runs: "Abgeschlossen: x von n" and the
// share with one decimal and a point ("66.7%"; "100.0%" without runs).
QString abgeschlossenText(const std::vector<dispatch::TrainRun>& tagesLaeufe);
QString abgeschlossenAnteil(const std::vector<dispatch::TrainRun>& tagesLaeufe);

// The first run whose id equals the conflict's run id or whose train number
// equals its train number; none without one.
std::optional<dispatch::TrainRun> konfliktFahrt(const std::vector<dispatch::TrainRun>& runs,
                                                const dispatch::ConflictRecord& konflikt);

// "Zug " + train number + ": " + the kind of the conflict.
QString konfliktTitel(const dispatch::ConflictRecord& konflikt);

// What the cockpit's widgets ask of the page.
struct CockpitAktionen {
    // "Alle anzeigen": the run list.
    std::function<void()> alleAnzeigen;
    // A tapped conflict card.
    std::function<void(const dispatch::ConflictRecord&)> konfliktOeffnen;
};

// The cockpit tab: figures, the day's first ten runs, the first five
// conflicts and the finished share; it scrolls as a whole.
QWidget* cockpitUebersicht(const std::vector<dispatch::TrainRun>& runs,
                           const std::vector<dispatch::ConflictRecord>& konflikte, const QDate& tag,
                           const CockpitAktionen& aktionen, QWidget* parent);
// The runs-under-way tab.
QWidget* laufendeFahrtenTab(const std::vector<dispatch::TrainRun>& runs, QWidget* parent);
// The conflict tab: every conflict as a card.
QWidget* konfliktTab(const std::vector<dispatch::ConflictRecord>& konflikte, const CockpitAktionen& aktionen,
                     QWidget* parent);
// One conflict card (a button; the tap calls konfliktOeffnen).
QWidget* konfliktKarte(const dispatch::ConflictRecord& konflikt, const CockpitAktionen& aktionen, QWidget* parent);

} // namespace veyl::veyl_commander
