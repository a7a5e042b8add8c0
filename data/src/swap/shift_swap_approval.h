#pragma once

#include "swap/shift_swap.h"
#include "swap/shift_swap_roster.h"

#include "roster_admin/einsatz_pruefung.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::shift_documents {
class ShiftDocumentRepository;
}

namespace veyl::swap {

class ShiftSwapRepository;

// Whether a taken swap can still be carried out, which runs go with each
// shift, and the notes each person would get for the shift they receive.
// When a problem is set, the four lists are empty.
struct ShiftSwapCheck {
    // The taker's notes for receiving the offered shift.
    ::veyl::roster_admin::PlanningHints takerHints;
    // The offerer's notes for receiving the counter shift; empty without one.
    ::veyl::roster_admin::PlanningHints offererHints;
    // The runs of the offered shift; asDriver: the offerer drives it.
    QList<LinkedRun> offeredRuns;
    // The runs of the counter shift; asDriver: the taker drives it.
    QList<LinkedRun> counterRuns;
    std::optional<ShiftSwapProblem> problem;
};

struct ShiftSwapApprovalResult {
    // Shift papers moved or handed to the new person.
    int movedPapers = 0;
    // The runs of both shifts as the check found them, whether or not each
    // was still to be handed over.
    int linkedRunCount = 0;
    // Moving the papers failed after the approval was stored.
    bool papersNotMoved = false;

    bool operator==(const ShiftSwapApprovalResult&) const = default;
};

// The dispatch office's decision on a taken swap. `check` reads both
// people's roster days around the swap, the tenant's driver records, planned
// runs, approvals for train operating companies and working-time limits, and
// evaluates them; unreadable records, runs or approvals are logged and read
// as none, unreadable days of the offerer (or of the taker of a swap with
// counter shift) are the problem rosterUnreadable. `approve` evaluates
// afresh and, in one roster transaction, re-checks the swap and both slots,
// moves the shifts between the roster days, hands the linked runs that still
// name the giving person to the receiving one and marks the swap approved;
// on any refusal nothing is written. The shift papers move after the
// commit; a failure there only sets papersNotMoved. Only admin, dispatcher
// and owner decide. Stateless between calls; store, session source and the
// given repositories must outlive its tasks.
class ShiftSwapApproval {
public:
    using Clock = std::function<DateTime()>;

    // swaps: the page's repository, else one of its own over the store.
    // papers: without it (or without a session that manages papers) no
    // papers are moved. clock: today's date; the local clock by default.
    ShiftSwapApproval(VeylStore& store, const VeylSessionSource& sessions, ShiftSwapRepository* swaps = nullptr,
                      ::veyl::shift_documents::ShiftDocumentRepository* papers = nullptr, Clock clock = {});
    ~ShiftSwapApproval();

    [[nodiscard]] QCoro::Task<ShiftSwapCheck> check(ShiftSwap swap);
    // ShiftSwapRefused (gone, notPending, pastDay, swapChanged, shiftChanged,
    // rosterUnreadable), VeylWriteDenied, RosterDayLocked and the argument
    // error of a malformed day key.
    [[nodiscard]] QCoro::Task<ShiftSwapApprovalResult> approve(ShiftSwap swap);
    // The repository's rejection: reason trimmed and cut, reasonMissing when
    // blank.
    [[nodiscard]] QCoro::Task<void> reject(ShiftSwap swap, QString reason);

    // The local date of an eight-digit day key; ArgumentError named "dayKey"
    // otherwise.
    static DateTime dayOf(const QString& dayKey);

    struct Loaded;

private:
    [[nodiscard]] QCoro::Task<std::shared_ptr<const Loaded>> load(ShiftSwap swap);
    ShiftSwapCheck evaluate(const ShiftSwap& swap, const Loaded& loaded) const;
    [[nodiscard]] QCoro::Task<ShiftSwapApprovalResult> movePapers(ShiftSwap swap, ShiftSwapCheck check,
                                                                  QList<std::optional<QString>> labelsA,
                                                                  std::optional<QList<std::optional<QString>>> labelsB,
                                                                  int neuB, std::optional<int> neuA);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    std::unique_ptr<ShiftSwapRepository> m_ownSwaps;
    ShiftSwapRepository* m_swaps;
    ::veyl::shift_documents::ShiftDocumentRepository* m_papers;
};

} // namespace veyl::swap
