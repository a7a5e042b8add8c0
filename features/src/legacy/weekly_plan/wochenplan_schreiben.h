#pragma once

#include "legacy/weekly_plan/wochenplan_aktionen.h"

#include "roster_admin/antrag_dienstplan.h"

#include "errors/errors.h"

#include <QCoroTask>
#include <QMap>
#include <QSet>
#include <QString>

namespace veyl::legacy::roster_admin {
class DienstplanVerwaltungDaten;
}

namespace veyl::legacy::weekly_plan {

// An undo found a written day changed since; nothing was written. Text
// "Rückgängig nicht möglich: Der Tag wurde inzwischen geändert."
class RueckgaengigNichtMehrSicher : public StateError {
public:
    RueckgaengigNichtMehrSicher();
};

// The weekly plan's changes written through the roster administration's
// guarded day write: all days of a change in one transaction, each day
// compared with its version as read ("dispoRevision" and "updatedAt"), so
// a day changed meanwhile, an acknowledged day or a locked month writes
// nothing. The data access must outlive the tasks.
namespace WochenplanSchreiben {

// Writes the change's steps as dispatcher changes. `gelesen`: the days as
// read before the rules ran, by version key; `namen`: user id → the name
// stored on the day. Fails with TagInzwischenGeaendert, RosterDayLocked,
// VeylWriteDenied as the transaction does.
[[nodiscard]] QCoro::Task<void> schreiben(roster_admin::DienstplanVerwaltungDaten daten,
                                          WochenplanAenderung aenderung, veyl::roster_admin::PlanungsStand gelesen,
                                          QMap<QString, QString> namen);

// The version keys of the days whose undo would remove a document that
// exists now and that the employee has acknowledged in some version. When
// the acknowledgements cannot be read, every such day.
[[nodiscard]] QCoro::Task<QSet<QString>> schonBestaetigt(roster_admin::DienstplanVerwaltungDaten daten,
                                                         WochenplanAenderung aenderung,
                                                         WochenplanAktionen::AktuelleTage aktuell);

// Undoes a written change: reads the written days anew, refuses with
// RueckgaengigNichtMehrSicher when one changed since the change, and writes
// the undo steps guarded by the versions just read.
[[nodiscard]] QCoro::Task<void> zuruecknehmen(roster_admin::DienstplanVerwaltungDaten daten,
                                              WochenplanAenderung aenderung, QMap<QString, QString> namen);

} // namespace WochenplanSchreiben

} // namespace veyl::legacy::weekly_plan
