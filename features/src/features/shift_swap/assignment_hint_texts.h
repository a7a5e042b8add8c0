#pragma once

#include "roster_admin/einsatz_pruefung.h"
#include "staff/assignment_findings.h"
#include "time/date_time.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::swap {
struct ShiftSwap;
struct ShiftSwapCheck;
} // namespace veyl::swap

namespace veyl::shift_swap {

// How the notes of the assignment check read: one short text per note, the
// notes as coloured pills, durations as "9:05 h". No state.
namespace AssignmentHintTexts {

// The text of a note; none for an object that is no note the screens know.
std::optional<QString> text(const VeylLocalizations& texts, const staff::PlanningHint& hint);
// One pill per note in list order (red for a note that excludes the person,
// else amber), or one green "Passt – keine Hinweise" without notes; in a
// wrapping row.
QWidget* pills(const roster_admin::PlanningHints& hints, QWidget* parent);
// Whole minutes truncated toward zero; "-0:30 h", "11:00 h".
QString duration(const VeylLocalizations& texts, Duration value);
// The traction's word, else the value text trimmed.
QString traction(const VeylLocalizations& texts, std::optional<staff::AssignmentTraction> kind, const QString& value);
// The date in the catalogue's locale, numeric ("18.3.2026").
QString datum(const VeylLocalizations& texts, const DateTime& date);

} // namespace AssignmentHintTexts

// A check of one swap that is running or done. Shared by the hints block and
// the approve button of one card; tells both when it ends.
class ShiftSwapPendingCheck : public QObject {
    Q_OBJECT
public:
    bool done() const { return m_done; }
    // Set once done and successful.
    const std::shared_ptr<const swap::ShiftSwapCheck>& result() const { return m_result; }
    std::exception_ptr failure() const { return m_failure; }
    // Done with a result that carries no problem.
    bool approvable() const;

    void finish(std::shared_ptr<const swap::ShiftSwapCheck> result);
    void fail(std::exception_ptr failure);

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    std::shared_ptr<const swap::ShiftSwapCheck> m_result;
    std::exception_ptr m_failure;
};

// The notes of a taken swap for the dispatcher: a progress row while the
// check runs; the failure or the swap's problem; else the taker's notes, the
// offerer's notes for a counter shift, the runs that go along and "Nur
// Hinweise – Sie entscheiden." Each state ends with the re-check button,
// disabled without a re-check action. Rebuilds when the check ends.
class ShiftSwapHintsBlock : public QWidget {
    Q_OBJECT
public:
    ShiftSwapHintsBlock(std::shared_ptr<ShiftSwapPendingCheck> check, const swap::ShiftSwap& swap,
                        std::function<void()> recheck, QWidget* parent = nullptr);
    ~ShiftSwapHintsBlock() override;

private:
    void rebuild();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::shift_swap
