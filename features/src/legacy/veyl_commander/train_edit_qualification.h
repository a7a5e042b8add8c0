#pragma once

#include "dispatch/train_run.h"
#include "staff/assignment_findings.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::data_files {
struct OperatingPoint;
}

namespace veyl::veyl_commander {

// The run the run editor starts from: the stored run it edits, else the
// template it was opened with (a run prefilled from a shift report or a
// roster day), else none.
std::optional<dispatch::TrainRun> vorbelegung(const std::optional<dispatch::TrainRun>& bearbeitet,
                                              const std::optional<dispatch::TrainRun>& vorlage);

// One hint of the run editor's qualification check and the role it concerns.
struct QualiHinweis {
    staff::AssignmentHint hint;
    staff::EinsatzRolle rolle = staff::EinsatzRolle::lokfuehrer;

    bool operator==(const QualiHinweis&) const = default;
};

// What the run editor's form holds when it checks the selected people.
struct EditorQualiEingabe {
    std::optional<QString> fahrerId;
    std::optional<QString> kastelorId;
    // The selected start and end station codes.
    QString startStation;
    QString endStation;
    DateTime abfahrt;
    std::optional<DateTime> ankunft;
    // The locomotive's series ("Baureihennummer").
    std::optional<QString> baureihe;
    // The run the editor started from; its own list of locations counts.
    std::optional<dispatch::TrainRun> vorbelegung;
};

// The editor's check: the selected driver's hints as train driver (the
// departure as the day, the run's last day, the locomotive's series and the
// run's locations with the stations' long names), then the selected
// Kastelor's hints (the departure day alone). No hints for people the basis
// does not know.
QList<QualiHinweis> qualiHinweise(const staff::EinsatzQualiGrund& grund, const EditorQualiEingabe& eingabe,
                                  const QList<data_files::OperatingPoint>& stationen, const DateTime& heute);

// The run editor's qualification state: the basis (the empty one until it
// is loaded) and the hints last checked.
class EditorQualifikation {
public:
    const staff::EinsatzQualiGrund& grund() const { return m_grund; }
    const QList<QualiHinweis>& hinweise() const { return m_hinweise; }

    void setzeGrund(staff::EinsatzQualiGrund grund) { m_grund = std::move(grund); }
    // Checks anew and keeps the result; true when the hints changed, so the
    // editor shows them again.
    bool pruefen(const EditorQualiEingabe& eingabe, const QList<data_files::OperatingPoint>& stationen,
                 const DateTime& heute);

private:
    staff::EinsatzQualiGrund m_grund;
    QList<QualiHinweis> m_hinweise;
};

} // namespace veyl::veyl_commander
