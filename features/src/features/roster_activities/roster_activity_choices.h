#pragma once

#include "roster/roster_activity_catalog.h"

#include <QList>
#include <QSet>
#include <QString>

#include <exception>
#include <optional>

namespace veyl {
class VeylLocalizations;
enum class VeylRole;
} // namespace veyl

namespace veyl::roster_activities {

using roster::RosterActivityChoice;
using roster::RosterTrades;
using roster::StandardRosterActivity;

// Why storing a new tenant activity failed.
enum class RosterActivitySaveProblem { denied, offline, failed };

// The trades of an employee's roles: kastelor, driver and team lead count,
// other roles add nothing.
RosterTrades rosterTradesOf(const QSet<VeylRole>& roles);

QString rosterActivityName(const VeylLocalizations& texts, StandardRosterActivity activity);
// The group heading of a choice: the tenant's own entries, "for everyone"
// (kastelor and train driver), or the names of its trades joined by " · ".
QString rosterActivityGroupName(const VeylLocalizations& texts, const RosterActivityChoice& choice);
QString rosterActivitySaveProblemText(const VeylLocalizations& texts, RosterActivitySaveProblem problem);
// A refused write is `denied`, a time limit that ran out `offline`,
// anything else `failed`.
RosterActivitySaveProblem rosterActivitySaveProblemOf(std::exception_ptr error);

// The hits for a typed text: all choices for a blank text; otherwise ranked
// over the code and, for a standard activity, its name (a match in the code
// weighs more), best first, equal scores in catalogue order.
QList<RosterActivityChoice> rosterActivityHits(const QList<RosterActivityChoice>& choices, const QString& text,
                                               const VeylLocalizations& texts);
// What Enter in the search field chooses: the choice with the typed code,
// else the only hit for a non-blank text, else nothing.
std::optional<QString> rosterActivityOnEnter(const QList<RosterActivityChoice>& choices,
                                             const QList<RosterActivityChoice>& hits, const QString& text);
// Whether a typed text offers to create a new activity: creation allowed, a
// non-blank text and no choice with that code.
bool rosterActivityOffersCreation(bool creationAllowed, const QList<RosterActivityChoice>& choices,
                                  const QString& text);
// The code a creation stores: the standard code when the text names a
// standard activity (its letter case wins), else the trimmed text.
QString rosterActivityCodeToCreate(const QString& text);

} // namespace veyl::roster_activities
