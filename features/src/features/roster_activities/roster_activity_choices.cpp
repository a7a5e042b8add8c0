#include "features/roster_activities/roster_activity_choices.h"

#include "collection/veyl_collection.h"
#include "identity/identity.h"
#include "search/search_text.h"
#include "store/veyl_store.h"

#include "veyl_localizations.h"

namespace veyl::roster_activities {

using roster::RosterActivityCatalog::find;
using roster::RosterTrade;

RosterTrades rosterTradesOf(const QSet<VeylRole>& roles)
{
    RosterTrades trades;
    if (roles.contains(VeylRole::kastelor))
        trades |= RosterTrade::kastelor;
    if (roles.contains(VeylRole::driver))
        trades |= RosterTrade::trainDriver;
    if (roles.contains(VeylRole::teamLead))
        trades |= RosterTrade::teamLead;
    return trades;
}

QString rosterActivityName(const VeylLocalizations& t, StandardRosterActivity activity)
{
    using A = StandardRosterActivity;
    switch (activity) {
    case A::kastelorDuty: return t.rosterActivityKastelorDuty();
    case A::wagonInspection: return t.rosterActivityWagonInspection();
    case A::shuntingEscort: return t.rosterActivityShuntingEscort();
    case A::wagonInspectionWithShuntingEscort: return t.rosterActivityInspectionAndEscort();
    case A::patrol: return t.rosterActivityPatrol();
    case A::brakeTest: return t.rosterActivityBrakeTest();
    case A::wagonSafetyInspection: return t.rosterActivityWagonSafetyInspection();
    case A::keyHandling: return t.rosterActivityKeyHandling();
    case A::ridCheck: return t.rosterActivityRidCheck();
    case A::attiCheck: return t.rosterActivityAttiCheck();
    case A::formationRecording: return t.rosterActivityFormationRecording();
    case A::stabling: return t.rosterActivityStabling();
    case A::entryCheck: return t.rosterActivityEntryCheck();
    case A::departureRelease: return t.rosterActivityDepartureRelease();
    case A::siteWalk: return t.rosterActivitySiteWalk();
    case A::returnInspection: return t.rosterActivityReturnInspection();
    case A::supervision: return t.rosterActivitySupervision();
    case A::office: return t.rosterActivityOffice();
    case A::driverDuty: return t.rosterActivityDriverDuty();
    case A::guestRideOnDuty: return t.rosterActivityGuestRide();
    case A::classTraining: return t.rosterActivityClassTraining();
    case A::simulator: return t.rosterActivitySimulator();
    case A::accompaniedRun: return t.rosterActivityAccompaniedRun();
    case A::training: return t.rosterActivityTraining();
    case A::waitingForTrain: return t.rosterActivityWaitingForTrain();
    case A::standby: return t.rosterActivityStandby();
    case A::workTrain: return t.rosterActivityWorkTrain();
    }
    return {};
}

QString rosterActivityGroupName(const VeylLocalizations& t, const RosterActivityChoice& choice)
{
    if (!choice.activity)
        return t.rosterActivityGroupTenant();
    const RosterTrades trades = roster::StandardRosterActivities::trades(*choice.activity);
    if (trades.testFlag(RosterTrade::kastelor) && trades.testFlag(RosterTrade::trainDriver))
        return t.rosterActivityGroupGeneral();
    QStringList names;
    if (trades.testFlag(RosterTrade::kastelor))
        names.append(t.roleKastelor());
    if (trades.testFlag(RosterTrade::trainDriver))
        names.append(t.roleDriver());
    if (trades.testFlag(RosterTrade::teamLead))
        names.append(t.roleTeamLead());
    return names.join(QStringLiteral(" · "));
}

QString rosterActivitySaveProblemText(const VeylLocalizations& t, RosterActivitySaveProblem problem)
{
    switch (problem) {
    case RosterActivitySaveProblem::denied: return t.rosterActivitySaveDenied();
    case RosterActivitySaveProblem::offline: return t.rosterActivitySaveOffline();
    case RosterActivitySaveProblem::failed: return t.rosterActivitySaveFailed();
    }
    return t.rosterActivitySaveFailed();
}

RosterActivitySaveProblem rosterActivitySaveProblemOf(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const VeylWriteDenied&) {
        return RosterActivitySaveProblem::denied;
    } catch (const VeylTimeout&) {
        return RosterActivitySaveProblem::offline;
    } catch (...) {
        return RosterActivitySaveProblem::failed;
    }
    return RosterActivitySaveProblem::failed;
}

QList<RosterActivityChoice> rosterActivityHits(const QList<RosterActivityChoice>& choices, const QString& text,
                                               const VeylLocalizations& texts)
{
    if (text.trimmed().isEmpty())
        return choices;
    const search::SearchQuery query(text);
    return search::SearchQuery::rank(
        choices,
        [&texts](const RosterActivityChoice& choice) {
            QStringList candidates{choice.code};
            if (choice.activity)
                candidates.append(rosterActivityName(texts, *choice.activity));
            return candidates;
        },
        query);
}

std::optional<QString> rosterActivityOnEnter(const QList<RosterActivityChoice>& choices,
                                             const QList<RosterActivityChoice>& hits, const QString& text)
{
    if (const std::optional<RosterActivityChoice> exact = find(choices, text))
        return exact->code;
    if (!text.trimmed().isEmpty() && hits.size() == 1)
        return hits.front().code;
    return std::nullopt;
}

bool rosterActivityOffersCreation(bool creationAllowed, const QList<RosterActivityChoice>& choices,
                                  const QString& text)
{
    return creationAllowed && !text.trimmed().isEmpty() && !find(choices, text).has_value();
}

QString rosterActivityCodeToCreate(const QString& text)
{
    if (const auto standard = roster::StandardRosterActivities::tryParse(text))
        return roster::StandardRosterActivities::code(*standard);
    return text.trimmed();
}

} // namespace veyl::roster_activities
