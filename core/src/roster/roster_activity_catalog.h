#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::roster {

// The trades that perform roster activities, in their listing order.
enum class RosterTrade { kastelor = 0x1, trainDriver = 0x2, teamLead = 0x4 };
Q_DECLARE_FLAGS(RosterTrades, RosterTrade)

// The activities the system knows. A shift stores its activity as a short
// text code; each standard activity has one code (unique ignoring case) and
// the trades that perform it. Payroll compares the work train's code.
enum class StandardRosterActivity {
    kastelorDuty,
    wagonInspection,
    shuntingEscort,
    wagonInspectionWithShuntingEscort,
    patrol,
    brakeTest,
    wagonSafetyInspection,
    keyHandling,
    ridCheck,
    attiCheck,
    formationRecording,
    stabling,
    entryCheck,
    departureRelease,
    siteWalk,
    returnInspection,
    supervision,
    office,
    driverDuty,
    guestRideOnDuty,
    classTraining,
    simulator,
    accompaniedRun,
    training,
    waitingForTrain,
    standby,
    workTrain,
};

namespace StandardRosterActivities {
// All 27 in declared order.
const QList<StandardRosterActivity>& all();
QString code(StandardRosterActivity activity);
RosterTrades trades(StandardRosterActivity activity);
// The codes of all standard activities, in declared order.
const QStringList& codes();
// The first activity whose code equals the text, both trimmed, ignoring case.
std::optional<StandardRosterActivity> tryParse(const QString& text);
} // namespace StandardRosterActivities

// One entry of the activity picker: the standard activity it stands for, or
// none for an activity of the tenant's own, and the code it stores (the
// label the picker shows). Equal when both are equal.
struct RosterActivityChoice {
    std::optional<StandardRosterActivity> activity;
    QString code;

    bool isTenantOwn() const { return !activity.has_value(); }
    // "RosterActivityChoice(" + code + ")"
    QString toString() const;
    bool operator==(const RosterActivityChoice&) const = default;
};

// Combines the code and the standard activity, so equal choices hash alike.
size_t qHash(const RosterActivityChoice& choice, size_t seed = 0) noexcept;

namespace RosterActivityCatalog {
// Equal after trimming and lower-casing both.
bool sameCode(const QString& a, const QString& b);
// The first choice with the same code; none for a blank text.
std::optional<RosterActivityChoice> find(const QList<RosterActivityChoice>& choices, const QString& text);
// The choices for an employee of the given trades: the standard activities
// of those trades (all 27 without trades) in declared order, then the tenant
// options that name a standard activity (with the standard code), then the
// tenant's own; options trimmed, blank ones dropped, sorted by their
// lower-cased text, and each code listed once ignoring case.
QList<RosterActivityChoice> choices(const QStringList& tenantOptions, RosterTrades trades);
} // namespace RosterActivityCatalog

} // namespace veyl::roster

Q_DECLARE_OPERATORS_FOR_FLAGS(veyl::roster::RosterTrades)
