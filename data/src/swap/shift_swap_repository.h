#pragma once

#include "identity/identity.h"

#include "swap/shift_swap.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {
class VeylDocument;
class VeylMap;
class VeylSessionSource;
class VeylStore;
class VeylValue;
} // namespace veyl

namespace veyl::swap {

// The two documents of a swap: the public offer ("shift_swaps", only while
// it is open) and the details ("shift_swap_details").
namespace ShiftSwapCodec {
// None unless the group and status are known (a missing status is open),
// the day key is a real day, both minutes lie in 0..1439 and "deleteAfter"
// is present.
std::optional<ShiftSwapOffer> readOffer(const VeylDocument& document);
// The offer as above, plus a non-empty "offererId" and a "shiftIndex" in
// 0..9; none otherwise.
std::optional<ShiftSwap> readDetails(const VeylDocument& document);
// A valid shift from a stored map, none otherwise.
std::optional<ShiftSwapShift> readCounter(const VeylValue& stored);
VeylMap writeCounter(const ShiftSwapShift& shift);
} // namespace ShiftSwapCodec

// The groups of a set of roles: driver and kastelor each have one.
QSet<ShiftSwapGroup> shiftSwapGroupsOf(const QSet<VeylRole>& roles);

// Shift swaps between colleagues of one group: an employee offers a planned
// shift, a colleague takes it (optionally giving one of his own shifts in
// return), the dispatch approves or rejects. Every change runs in one store
// transaction that reads the document it depends on, so two colleagues
// cannot both take one offer. Refusals are ShiftSwapRefused; a missing
// decider role is VeylWriteDenied. Lists skip, log and count documents they
// cannot read. The store, session source and repository must outlive the
// tasks and streams handed out.
class ShiftSwapRepository {
public:
    using Clock = std::function<DateTime()>;
    // One random byte from a cryptographically secure source.
    using RandomByte = std::function<quint8()>;

    // clock: today's date and key; the local clock by default. random: the
    // system's secure source by default.
    ShiftSwapRepository(VeylStore& store, const VeylSessionSource& sessions, Clock clock = {},
                        RandomByte random = {});

    // Empty when nobody is signed in.
    QSet<ShiftSwapGroup> myGroups() const;

    [[nodiscard]] QCoro::Task<ShiftSwap> offer(ShiftSwapGroup group, QString offererName, ShiftSwapShift shift);
    [[nodiscard]] QCoro::Task<void> take(QString swapId, std::optional<ShiftSwapShift> counter, QString takerName);
    [[nodiscard]] QCoro::Task<void> releaseTake(QString swapId);
    [[nodiscard]] QCoro::Task<void> withdraw(QString swapId);
    [[nodiscard]] QCoro::Task<void> reject(QString swapId, QString reason);

    // Throws why the session may not approve the swap today: the decider
    // check, gone without a swap, notPending unless taken, pastDay.
    void checkApprovable(const std::optional<ShiftSwap>& swap) const;
    // What an approval writes into the details document.
    VeylMap approvalFields() const;
    // None without a read for an unusable id, and for a missing or
    // unreadable document.
    [[nodiscard]] QCoro::Task<std::optional<ShiftSwap>> byId(QString swapId);

    // The open offers of the user's groups from today on, without his own,
    // by day, start minute and id. One empty list without groups.
    VeylStream<QList<ShiftSwapOffer>> watchBoard();
    // The swaps the user offered or took.
    VeylStream<QList<ShiftSwap>> watchMine();
    // Every swap of the tenant, for admin, dispatcher and owner; a stream
    // that fails with VeylReadDenied for anyone else.
    VeylStream<QList<ShiftSwap>> watchAll();

    // End of the retention of the offer and of the details counted from the
    // day; ArgumentError "kein Tag JJJJMMTT" named "dayKey" for no real day.
    static DateTime offerDeleteAfterFor(const QString& dayKey);
    static DateTime deleteAfterFor(const QString& dayKey);
    // Not empty, no "/", not "." or "..".
    static bool isUsableId(const QString& id);

    int unreadableCount() const { return m_unreadable; }

    // Today's local date at midnight, by the repository's clock: the day the
    // screens compare offers with.
    DateTime today() const;
    // The store and session source the repository works over, for the reads
    // of the same user that go beside a swap (own roster days, own name).
    VeylStore& store() const { return m_store; }
    const VeylSessionSource& sessions() const { return m_sessions; }

private:
    QString newId() const;
    QList<ShiftSwap> decodeDetails(const QList<VeylDocument>& documents);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    Clock m_clock;
    RandomByte m_random;
    int m_unreadable = 0;
};

} // namespace veyl::swap
