#pragma once

#include "roster_admin/antrag_dienstplan.h"
#include "roster_admin/tag_schreiben.h"

#include "errors/errors.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace veyl {
class VeylStore;
class VeylSessionSource;
} // namespace veyl

namespace veyl::time_off {
class TimeOffRequestStep;
struct TimeOffRequest;
} // namespace veyl::time_off

namespace veyl::roster_admin {

// The roster part of a decision failed; nothing was written. Carries the
// failure. Text "AntragDienstplanFehler(" + the failure's text + ")".
class AntragDienstplanFehler : public StateError {
public:
    AntragDienstplanFehler(std::exception_ptr ursache, const QString& ursacheText);
    const std::exception_ptr& ursache() const { return m_ursache; }
    QString toString() const { return message(); }

private:
    std::exception_ptr m_ursache;
};

// Carries out planned writes of employees' roster days, and with them the
// time-off decisions, in one store transaction of the roster
// administration: the days are read there, locks and acknowledgements
// checked, the request step read and checked, then every planned day's
// version compared with the planning snapshot; only when all agree are the
// days and the request written. So a day acknowledged or locked since
// planning fails as RosterDayLocked, a request decided meanwhile as the
// step's failure, and only then a day changed meanwhile as
// TagInzwischenGeaendert. Store and session source must outlive the tasks.
class DienstplanSchritte {
public:
    DienstplanSchritte(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions) {}

    // Nothing without steps and without a request step. ArgumentError
    // "ein Tag doppelt" (name "schritte") before any read when two steps
    // name the same day. Days missing from `stand` are written without a
    // version check. `namen`: user id → the name stored on the day.
    [[nodiscard]] QCoro::Task<void> ausfuehren(std::vector<TagSchreiben> schritte, PlanungsStand stand,
                                               bool dispositiv = true, QMap<QString, QString> namen = {},
                                               std::shared_ptr<time_off::TimeOffRequestStep> zusammenMit = nullptr);

    // Approves the request with the chosen days of its plan; the number of
    // days written. VeylWriteDenied at once without a deciding role;
    // TimeOffAlreadyDecided unchanged; every other failure of the
    // transaction as AntragDienstplanFehler.
    [[nodiscard]] QCoro::Task<int> genehmigen(time_off::TimeOffRequest antrag, AntragGenehmigung plan,
                                              std::optional<QString> kommentar, GenehmigungWahl wahl);
    // Revokes an approval and gives its days back; the number of days
    // written. As genehmigen with TimeOffNotApproved in place of
    // TimeOffAlreadyDecided.
    [[nodiscard]] QCoro::Task<int> widerrufen(time_off::TimeOffRequest antrag, AntragWiderruf plan,
                                              std::optional<QString> kommentar);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster_admin
