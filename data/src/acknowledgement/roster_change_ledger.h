#pragma once

#include "acknowledgement/acknowledgement.h"
#include "roster/roster_change_mark.h"

#include <QList>
#include <QSet>
#include <QString>

namespace veyl::acknowledgement {

// What of the dispatcher's changes of an employee's days the employee has
// still to confirm, from the change marks of his days and the subjects he
// has confirmed (sent or waiting on the device).
namespace RosterChangeLedger {

// The highest revision among the done roster-change subjects of the day
// (a version that is no whole number counts as 0); 0 when there is none.
int confirmedRevision(const QString& dayKey, const QSet<AcknowledgementSubject>& done);

// The marks whose day at its dispatcher revision is not done, by day key.
// Each keeps only the details above the day's confirmed revision and is
// incomplete when a revision between the confirmed one and the dispatcher's
// is missing, out of order or cut.
QList<roster::RosterChangeMark> pending(const QList<roster::RosterChangeMark>& marks,
                                        const QSet<AcknowledgementSubject>& done);

// The subject that confirms the mark: its day at the dispatcher revision.
AcknowledgementSubject subjectOf(const roster::RosterChangeMark& mark);

} // namespace RosterChangeLedger

} // namespace veyl::acknowledgement
