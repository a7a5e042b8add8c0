#pragma once

#include "dispatch/train_run.h"
#include "roster_admin/einsatz_maengel.h"
#include "staff/assignment_findings.h"
#include "staff/assignment_qualification_hint.h"
#include "staff/train_driver.h"
#include "time/date_time.h"
#include "value/veyl_value.h"
#include "working_time/working_time_limits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace veyl::day_document {
enum class DayStatus;
}

namespace veyl::roster_admin {

using PlanningHints = QList<std::shared_ptr<const ::veyl::staff::PlanningHint>>;

// One planning question: this person would get these shifts and runs on
// this day. Day documents are the raw maps of the person's roster days.
struct EinsatzFrage {
    // The person's train-driver record, if any.
    std::optional<::veyl::staff::TrainDriver> akte;
    // Companies whose work needs no approval (the signed-in tenant).
    QStringList eigeneFirmen;
    ::veyl::roster_admin::EvuFreigabenStand evu = ::veyl::roster_admin::EvuFreigabenStand::unbekannt();
    // The runs in which one of the person's ids is driver or Kastelor.
    QList<::veyl::dispatch::TrainRun> aktuelleFahrten;
    std::optional<::veyl::VeylMap> folgetag;
    ::veyl::working_time::WorkingTimeLimits grenzen;
    // Whether the asking user may see why someone is absent.
    bool gruendeZeigen = false;
    // The person's ids (user id and driver record ids).
    QStringList kennungen;
    // The runs the person would get, already rewritten to the person.
    QList<::veyl::dispatch::TrainRun> neueFahrten;
    // The shifts the person would get.
    QList<::veyl::VeylMap> neueSchichten;
    DateTime tag;
    std::optional<::veyl::VeylMap> tagDokument;
    // Reading the person's roster failed.
    bool dienstplanFehler = false;
    std::optional<::veyl::VeylMap> vortag;
    // Shift indexes that leave the day.
    QList<int> ohne;
    // Planned as train driver (else as Kastelor).
    bool alsLokfuehrer = false;
};

// What a dispatcher should know before giving a person shifts and runs on a
// day. Never refuses anything: the hints are notes, the dispatcher decides.
// Stateless.
namespace EinsatzPruefung {

// An unreadable roster first (then no absence or working time), else the
// absence and the working-time notes that the change would newly cause;
// then the qualification notes.
PlanningHints pruefen(const EinsatzFrage& frage);

// A copy of the day (empty without one) whose shifts are its effective
// shifts without the dropped indexes, followed by the new shifts.
VeylMap tagMit(const std::optional<VeylMap>& tag, const QList<int>& ohne,
               const QList<VeylMap>& neueSchichten = {});

// A shift with the fifteen plan keys empty except the client and the
// planned times (as ISO-8601 texts): a planned run standing in a day.
VeylMap planSchicht(const DateTime& start, const DateTime& ende, const QString& kunde);

// Vacation, sickness, a day off and a requested day off are absences;
// without the right to see reasons each one is just unavailable.
std::optional<::veyl::staff::AssignmentAbsence> abwesenheit(day_document::DayStatus status, bool gruendeZeigen);

// Series and traction notes of the new runs (each value once), then the
// licence when it does not cover the day.
PlanningHints qualifikation(const ::veyl::staff::TrainDriver& akte, const DateTime& tag,
                            const QList<::veyl::dispatch::TrainRun>& neueFahrten);
// A fitness note when the medical fitness does not cover the day.
std::shared_ptr<const ::veyl::staff::PlanningHint> tauglichkeit(const ::veyl::staff::TrainDriver& akte,
                                                                const DateTime& tag);

} // namespace EinsatzPruefung

// The parts of a duration in a note: whole minutes truncated toward zero,
// "-" before the hours when negative, the minutes with two digits.
struct HinweisDauer {
    QString stunden;
    QString minuten;
    // "9:05 h".
    QString text() const { return stunden + u':' + minuten + QStringLiteral(" h"); }
};

HinweisDauer hinweisDauer(Duration dauer);

// The train a busy note names: trimmed, none when blank.
std::optional<QString> hinweisZug(const ::veyl::staff::AssignmentBusy& hinweis);

} // namespace veyl::roster_admin
