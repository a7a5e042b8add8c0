#pragma once

#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "roster_admin/einsatz_pruefung.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <map>
#include <optional>

class QWidget;

namespace veyl {
class VeylLocalizations;
}

namespace veyl::veyl_commander {

// One driver tested against a run: the hints of the assignment check and
// the planned working time of the run's month (none when the person's
// roster could not be read).
struct AssignmentCandidate {
    QString id;
    QString name;
    ::veyl::roster_admin::PlanningHints hints;
    std::optional<Duration> monthHours;

    bool hasTier(::veyl::staff::AssignmentHintTier tier) const;
    // No hint blocks.
    bool available() const;
    // "AssignmentCandidate(" + id + ", " + hints + ")".
    QString toString() const;
};

// The order of the suggestions: free before a non-blocking availability
// hint before unavailable; then without working-time, qualification and
// approval hints; then fewer planned hours (unknown hours last); then the
// name ignoring case, then the id.
namespace AssignmentRanking {
int compare(const AssignmentCandidate& a, const AssignmentCandidate& b);
QList<AssignmentCandidate> rank(QList<AssignmentCandidate> candidates);
} // namespace AssignmentRanking

struct TfVorschlag {
    ::veyl::personnel_file::TrainDriver driver;
    AssignmentCandidate candidate;
};

// Day documents of one person by day key (yyyyMMdd).
using VorschlagTage = std::map<QString, VeylMap>;

// Ranks the tenant's drivers with an app account for a run. Stateless: it
// reaches the signed-in user and the store through the legacy base at the
// moment of each call.
class TfVorschlagLader {
public:
    // The suggestions in ranking order; empty without a signed-in user or
    // without a candidate. The driver whose id or account equals `excluded`
    // is left out.
    [[nodiscard]] QCoro::Task<QList<TfVorschlag>> laden(QList<::veyl::personnel_file::TrainDriver> drivers,
                                                        std::optional<QString> excluded,
                                                        ::veyl::dispatch::TrainRun run) const;

    // The net working time of the days from `erster` to `letzter` (both
    // included); zero without days.
    static Duration monatsArbeitszeit(const std::optional<VorschlagTage>& tage, const DateTime& erster,
                                      const DateTime& letzter);
};

// The pill text of one hint of the assignment check, in the reader's
// language.
QString hinweisText(const ::veyl::staff::PlanningHint& hinweis, const VeylLocalizations& texts);
// A duration as the hints write it ("9:05 h").
QString hinweisDauerText(Duration dauer, const VeylLocalizations& texts);

// The suggestion dialog over `parent`: loads at once and gives the picked
// driver, or none when closed without a choice. Nothing is saved.
std::optional<::veyl::personnel_file::TrainDriver>
showTfVorschlaege(QWidget* parent, const QList<::veyl::personnel_file::TrainDriver>& drivers,
                  const std::optional<QString>& excluded, const ::veyl::dispatch::TrainRun& run);

} // namespace veyl::veyl_commander
