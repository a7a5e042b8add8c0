#include "swap/shift_swap_approval.h"

#include "swap/shift_swap_repository.h"

#include "collection/veyl_collections.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "dispatch/qualification_basis.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "roster/roster_admin_repository.h"
#include "roster/roster_settings_repository.h"
#include "shift_documents/shift_document_repository.h"
#include "store/veyl_store.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "roster_admin/plan_felder.h"
#include "working_time/time_span.h"

#include <QHash>
#include <QSet>

#include <chrono>

namespace veyl::swap {

using roster::RosterAlongRead;
using roster::RosterChange;
using roster::RosterDaysRead;

// What one check or approval read about a swap.
struct ShiftSwapApproval::Loaded {
    DateTime offeredDay;
    std::optional<DateTime> counterDay;
    // User id → why that user's days could not be read.
    QHash<QString, QString> failures;
    // User id → day key → day document.
    QHash<QString, QHash<QString, VeylMap>> days;
    QList<staff::TrainDriver> drivers;
    QList<dispatch::TrainRun> runs;
    // None when the approvals could not be read.
    std::optional<QMap<QString, roster_admin::EvuFreigaben>> evu;
    working_time::WorkingTimeLimits limits;
    QString tenantId;
    // The deciding user may see absence reasons.
    bool reasons = false;

    std::optional<VeylMap> dayOf(const QString& user, const DateTime& day) const
    {
        const auto userDays = days.constFind(user);
        if (userDays == days.cend())
            return std::nullopt;
        const auto found = userDays->constFind(day.dayKey());
        return found == userDays->cend() ? std::nullopt : std::optional<VeylMap>(*found);
    }

    std::optional<staff::TrainDriver> recordOf(const QString& user) const
    {
        for (const staff::TrainDriver& driver : drivers)
            if (driver.firebaseUserId.trimmed() == user)
                return driver;
        return std::nullopt;
    }

    QStringList idsOf(const QString& user) const { return staff::personenKennungen(user, drivers); }

    roster_admin::EvuFreigabenStand evuOf(const QString& user) const
    {
        if (!evu)
            return roster_admin::EvuFreigabenStand::unbekannt();
        std::vector<roster_admin::EvuFreigaben> all;
        for (const roster_admin::EvuFreigaben& entry : *evu)
            all.push_back(entry);
        const auto own = evu->constFind(user);
        return roster_admin::EvuFreigabenStand::aus(
            own == evu->cend() ? std::nullopt : std::optional<roster_admin::EvuFreigaben>(*own),
            roster_admin::EvuFreigabenStand::gepflegt(all));
    }
};

namespace {

[[noreturn]] void refuseSwap(ShiftSwapProblem problem)
{
    throw ShiftSwapRefused(problem);
}

DateTime approvalNeighbour(const DateTime& day, int offset)
{
    return working_time::dateOnly(DateTime::local(day.year(), day.month(), day.day() + offset, 12));
}

void logApproval(const QString& what, const QString& failure)
{
    qCWarning(veylDataLog).noquote() << QStringLiteral("Schichttausch: ") + what + failure;
}

QSet<QString> asSet(const QStringList& ids) { return QSet<QString>(ids.cbegin(), ids.cend()); }

bool namesOneOf(const std::optional<QString>& id, const QStringList& ids)
{
    return id && ids.contains(id->trimmed());
}

// The shift at the slot of a day when it is still there and untouched by
// the employee; else the problem.
std::optional<ShiftSwapProblem> slotProblem(const std::optional<VeylMap>& day, const ShiftSwapShift& slot,
                                            const DateTime& date, std::optional<VeylMap>& shift)
{
    if (!day || !ShiftSwapRoster::stillThere(*day, slot))
        return ShiftSwapProblem::shiftChanged;
    const std::vector<VeylMap> shifts = roster_admin::PlanFelder::wirksameSchichten(day);
    shift = shifts[size_t(slot.shiftIndex)];
    if (ShiftSwapRoster::hasActuals(*shift, date))
        return ShiftSwapProblem::shiftChanged;
    return std::nullopt;
}

// Where the outgoing shift leaves from, seen from the day a person receives
// a shift: the same day (0), the day before (-1) or the day after (1).
std::optional<int> outgoingOffset(const DateTime& receiving, const DateTime& giving)
{
    for (int offset : {0, -1, 1})
        if (approvalNeighbour(receiving, offset).dayKey() == giving.dayKey())
            return offset;
    return std::nullopt;
}

struct Receiving {
    QString person;
    DateTime day;
    VeylMap shift;
    QList<LinkedRun> runs;
    // The person's own shift that leaves, and its day.
    std::optional<std::pair<DateTime, int>> outgoing;
    bool driverView = false;
};

roster_admin::PlanningHints hintsFor(const ShiftSwapApproval::Loaded& loaded, const Receiving& receiving)
{
    roster_admin::EinsatzFrage question;
    const QStringList ids = loaded.idsOf(receiving.person);
    const std::optional<staff::TrainDriver> record = loaded.recordOf(receiving.person);
    if (receiving.driverView)
        question.akte = record;
    question.kennungen = ids;
    question.tag = receiving.day;
    question.tagDokument = loaded.dayOf(receiving.person, receiving.day);
    question.vortag = loaded.dayOf(receiving.person, approvalNeighbour(receiving.day, -1));
    question.folgetag = loaded.dayOf(receiving.person, approvalNeighbour(receiving.day, 1));
    if (receiving.outgoing) {
        const std::optional<int> offset = outgoingOffset(receiving.day, receiving.outgoing->first);
        const QList<int> leaving{receiving.outgoing->second};
        if (offset == 0)
            question.ohne = leaving;
        else if (offset == -1 && question.vortag)
            question.vortag = roster_admin::EinsatzPruefung::tagMit(question.vortag, leaving);
        else if (offset == 1 && question.folgetag)
            question.folgetag = roster_admin::EinsatzPruefung::tagMit(question.folgetag, leaving);
    }
    for (const dispatch::TrainRun& run : loaded.runs)
        if (namesOneOf(run.driverId, ids) || namesOneOf(run.kastelorId, ids))
            question.aktuelleFahrten.append(run);
    for (const LinkedRun& linked : receiving.runs) {
        dispatch::TrainRun run = linked.run;
        if (linked.asDriver)
            run.driverId = record ? record->id : receiving.person;
        else
            run.kastelorId = receiving.person;
        question.neueFahrten.append(run);
    }
    question.evu = loaded.evuOf(receiving.person);
    question.eigeneFirmen = QStringList{loaded.tenantId};
    question.grenzen = loaded.limits;
    question.gruendeZeigen = loaded.reasons;
    question.neueSchichten = {receiving.shift};
    question.dienstplanFehler = loaded.failures.contains(receiving.person);
    question.alsLokfuehrer = receiving.driverView;
    return roster_admin::EinsatzPruefung::pruefen(question);
}

bool anyDriverRun(const QList<LinkedRun>& runs)
{
    for (const LinkedRun& run : runs)
        if (run.asDriver)
            return true;
    return false;
}

// One day's collected change inside the approval.
struct DayChange {
    roster::RosterDayRef ref;
    QList<VeylMap> add;
    QList<int> remove;
    QString personName;
};

struct ApprovalOutcome {
    QList<std::optional<QString>> labelsA;
    std::optional<QList<std::optional<QString>>> labelsB;
    std::optional<int> neuA;
    int neuB = 0;
};

// The new driver or Kastelor fields of a run handed from one person to
// another.
VeylMap handedOver(const LinkedRun& linked, const QString& receiver, const QString& receiverName,
                   const std::optional<staff::TrainDriver>& record)
{
    VeylMap fields;
    if (linked.asDriver) {
        const QString fullName = record ? record->fullName().trimmed() : QString();
        fields.insert(QStringLiteral("driverId"), record ? record->id : receiver);
        fields.insert(QStringLiteral("driverName"), fullName.isEmpty() ? receiverName : fullName);
    } else {
        fields.insert(QStringLiteral("kastelorId"), receiver);
        fields.insert(QStringLiteral("kastelorName"), receiverName);
    }
    return fields;
}

// Whether the run as read in the transaction still names the giving person
// where the check found him.
bool stillWith(const LinkedRun& linked, const VeylMap& stored, const QStringList& giverIds)
{
    const VeylValue& named = stored.value(linked.asDriver ? u"driverId" : u"kastelorId");
    return named.isText() && giverIds.contains(named.toText().trimmed());
}

std::optional<QStringList> paperLabels(const std::optional<QList<std::optional<QString>>>& labels)
{
    if (!labels)
        return std::nullopt;
    QStringList texts;
    for (const std::optional<QString>& label : *labels)
        texts.append(label.value_or(QString()));
    return texts;
}

} // namespace

ShiftSwapApproval::ShiftSwapApproval(VeylStore& store, const VeylSessionSource& sessions, ShiftSwapRepository* swaps,
                                     shift_documents::ShiftDocumentRepository* papers, Clock clock)
    : m_store(store), m_sessions(sessions), m_swaps(swaps), m_papers(papers)
{
    if (!m_swaps) {
        m_ownSwaps = std::make_unique<ShiftSwapRepository>(store, sessions, std::move(clock));
        m_swaps = m_ownSwaps.get();
    }
}

ShiftSwapApproval::~ShiftSwapApproval() = default;

DateTime ShiftSwapApproval::dayOf(const QString& dayKey)
{
    const std::optional<DateTime> day = shiftSwapDayOf(dayKey);
    if (!day)
        throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), QStringLiteral("dayKey"), dayKey);
    return *day;
}

QCoro::Task<std::shared_ptr<const ShiftSwapApproval::Loaded>> ShiftSwapApproval::load(ShiftSwap swap)
{
    VeylStore* store = &m_store;
    const VeylSessionSource* sessions = &m_sessions;
    const VeylSession session = sessions->requireSession();
    auto loaded = std::make_shared<Loaded>();
    loaded->offeredDay = dayOf(swap.offer.dayKey);
    if (swap.details.counter)
        loaded->counterDay = dayOf(swap.details.counter->dayKey);
    DateTime earliest = loaded->offeredDay;
    DateTime latest = loaded->offeredDay;
    if (loaded->counterDay) {
        earliest = std::min(earliest, *loaded->counterDay);
        latest = std::max(latest, *loaded->counterDay);
    }
    const DateTime first = approvalNeighbour(earliest, -1);
    const DateTime end = approvalNeighbour(latest, 2);
    loaded->tenantId = session.tenant().value();
    loaded->reasons =
        session.hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting});

    QStringList users{swap.details.offererId};
    const QString taker = swap.details.takerId.value_or(QString());
    if (!taker.isEmpty() && taker != swap.details.offererId)
        users.append(taker);
    roster::RosterAdminRepository roster(*store, *sessions);
    for (const QString& user : users) {
        try {
            const std::map<QString, VeylDocument> read = co_await roster.daysBetween(user, first, end);
            QHash<QString, VeylMap>& own = loaded->days[user];
            for (const auto& [key, document] : read)
                own.insert(key, document.data());
        } catch (const std::exception& failure) {
            loaded->failures.insert(user, veylFailureText(failure));
        }
    }

    dispatch::PlannerData planner(store, sessions);
    try {
        loaded->drivers = (co_await planner.tf()).records;
    } catch (const std::exception& failure) {
        logApproval(QStringLiteral("Tf-Akten nicht lesbar: "), veylFailureText(failure));
    }
    dispatch::PlannerService runs(store, sessions);
    const QString tenantId = loaded->tenantId;
    const DateTime last = end.subtract(std::chrono::milliseconds(1));
    try {
        loaded->runs = (co_await runs.runsForRange(tenantId, first, last)).runs;
    } catch (const std::exception& failure) {
        logApproval(QStringLiteral("Zugfahrten nicht lesbar: "), veylFailureText(failure));
    }
    const VeylQuery employees = VeylQuery::of(collections::employees, session);
    try {
        const QList<VeylDocument> records = co_await store->fetch(employees);
        loaded->evu = dispatch::EinsatzQualifikation::evuFreigabenAusStamm(records);
    } catch (const std::exception& failure) {
        logApproval(QStringLiteral("EVU-Freigaben nicht lesbar: "), veylFailureText(failure));
    }
    const VeylCollection tenants = collections::tenants;
    try {
        const std::optional<VeylDocument> tenant = co_await store->read(tenants, tenantId, session);
        if (tenant)
            loaded->limits = roster::WorkingTimeLimitsCodec::read(tenant->data());
    } catch (const std::exception& failure) {
        logApproval(QStringLiteral("Arbeitszeitgrenzen nicht lesbar: "), veylFailureText(failure));
    }
    co_return std::shared_ptr<const Loaded>(loaded);
}

ShiftSwapCheck ShiftSwapApproval::evaluate(const ShiftSwap& swap, const Loaded& loaded) const
{
    ShiftSwapCheck result;
    const QString offerer = swap.details.offererId;
    const QString taker = swap.details.takerId.value_or(QString());
    std::optional<ShiftSwapProblem> problem;
    std::optional<VeylMap> offeredShift;
    if (loaded.failures.contains(offerer))
        problem = ShiftSwapProblem::rosterUnreadable;
    else
        problem = slotProblem(loaded.dayOf(offerer, loaded.offeredDay), swap.shift(), loaded.offeredDay, offeredShift);
    std::optional<VeylMap> counterShift;
    if (swap.details.counter) {
        std::optional<ShiftSwapProblem> counterProblem;
        if (loaded.failures.contains(taker))
            counterProblem = ShiftSwapProblem::rosterUnreadable;
        else
            counterProblem = slotProblem(loaded.dayOf(taker, *loaded.counterDay), *swap.details.counter,
                                         *loaded.counterDay, counterShift);
        if (!problem)
            problem = counterProblem;
    }
    if (problem) {
        result.problem = problem;
        return result;
    }

    result.offeredRuns =
        ShiftSwapRoster::linkedRuns(*offeredShift, loaded.offeredDay, loaded.runs, asSet(loaded.idsOf(offerer)));
    if (counterShift)
        result.counterRuns =
            ShiftSwapRoster::linkedRuns(*counterShift, *loaded.counterDay, loaded.runs, asSet(loaded.idsOf(taker)));

    const bool driverGroup = swap.offer.group == ShiftSwapGroup::trainDriver;
    if (!taker.isEmpty()) {
        Receiving receiving{taker, loaded.offeredDay, *offeredShift, result.offeredRuns, std::nullopt,
                            driverGroup || anyDriverRun(result.offeredRuns)};
        if (swap.details.counter)
            receiving.outgoing = std::make_pair(*loaded.counterDay, swap.details.counter->shiftIndex);
        result.takerHints = hintsFor(loaded, receiving);
    }
    if (counterShift) {
        const Receiving receiving{offerer,
                                  *loaded.counterDay,
                                  *counterShift,
                                  result.counterRuns,
                                  std::make_pair(loaded.offeredDay, swap.details.shiftIndex),
                                  driverGroup || anyDriverRun(result.counterRuns)};
        result.offererHints = hintsFor(loaded, receiving);
    }
    return result;
}

QCoro::Task<ShiftSwapCheck> ShiftSwapApproval::check(ShiftSwap swap)
{
    std::shared_ptr<const Loaded> loaded = co_await load(swap);
    co_return evaluate(swap, *loaded);
}

QCoro::Task<void> ShiftSwapApproval::reject(ShiftSwap swap, QString reason)
{
    ShiftSwapRepository* swaps = m_swaps;
    const QString id = swap.offer.id;
    co_await swaps->reject(id, std::move(reason));
}

QCoro::Task<ShiftSwapApprovalResult> ShiftSwapApproval::approve(ShiftSwap swap)
{
    ShiftSwapRepository* swaps = m_swaps;
    swaps->checkApprovable(swap);
    const QString id = swap.offer.id;
    const std::optional<ShiftSwap> reread = co_await swaps->byId(id);
    swaps->checkApprovable(reread);
    if (!reread->sameDealAs(swap))
        refuseSwap(ShiftSwapProblem::swapChanged);
    if (!reread->details.isTaken())
        refuseSwap(ShiftSwapProblem::gone);
    const ShiftSwap current = *reread;
    const std::shared_ptr<const Loaded> loaded = co_await load(current);
    const ShiftSwapCheck checked = evaluate(current, *loaded);
    if (checked.problem)
        refuseSwap(*checked.problem);

    const QString offerer = current.details.offererId;
    const QString taker = current.details.takerId->trimmed();
    const std::optional<ShiftSwapShift> counter = current.details.counter;
    const roster::RosterDayRef offererOffered(offerer, loaded->offeredDay);
    const roster::RosterDayRef takerOffered(taker, loaded->offeredDay);
    QList<roster::RosterDayRef> dayRefs{offererOffered, takerOffered};
    std::optional<roster::RosterDayRef> takerCounter;
    std::optional<roster::RosterDayRef> offererCounter;
    if (counter) {
        takerCounter.emplace(taker, *loaded->counterDay);
        offererCounter.emplace(offerer, *loaded->counterDay);
        for (const roster::RosterDayRef& ref : {*takerCounter, *offererCounter})
            if (!dayRefs.contains(ref))
                dayRefs.append(ref);
    }
    const RosterAlongRef detailsRef(collections::shiftSwapDetails, current.offer.id);
    QList<RosterAlongRef> alongRefs{detailsRef};
    for (const QList<LinkedRun>* runs : {&checked.offeredRuns, &checked.counterRuns})
        for (const LinkedRun& linked : *runs) {
            const RosterAlongRef ref(collections::trainRuns, linked.run.id);
            if (!alongRefs.contains(ref))
                alongRefs.append(ref);
        }

    const QString offererName = current.details.offererName;
    const QString takerName = current.details.takerName.value_or(QString()).trimmed();
    std::function<RosterChange<ApprovalOutcome>(const RosterDaysRead&, const RosterAlongRead&)> change =
        [swaps, current, loaded, checked, offererOffered, takerOffered, takerCounter, offererCounter, detailsRef,
         offerer, taker, offererName, takerName](const RosterDaysRead& days, const RosterAlongRead& along) {
            const std::optional<VeylMap> storedDetails = along.value(detailsRef);
            const std::optional<ShiftSwap> inside =
                storedDetails ? ShiftSwapCodec::readDetails(VeylDocument(collections::shiftSwapDetails.name(),
                                                                         detailsRef.id(), *storedDetails))
                              : std::nullopt;
            swaps->checkApprovable(inside);
            if (!inside->sameDealAs(current))
                refuseSwap(ShiftSwapProblem::swapChanged);

            std::optional<VeylMap> offeredShift;
            if (slotProblem(days.value(offererOffered), current.shift(), loaded->offeredDay, offeredShift))
                refuseSwap(ShiftSwapProblem::shiftChanged);
            std::optional<VeylMap> counterShift;
            if (takerCounter
                && slotProblem(days.value(*takerCounter), *current.details.counter, *loaded->counterDay, counterShift))
                refuseSwap(ShiftSwapProblem::shiftChanged);

            QList<DayChange> changes;
            const auto dayChange = [&changes](const roster::RosterDayRef& ref, const QString& name) -> DayChange& {
                for (DayChange& known : changes)
                    if (known.ref == ref)
                        return known;
                changes.append(DayChange{ref, {}, {}, name});
                return changes.last();
            };
            dayChange(offererOffered, offererName).remove.append(current.details.shiftIndex);
            dayChange(takerOffered, takerName).add.append(*offeredShift);
            if (takerCounter) {
                dayChange(*takerCounter, takerName).remove.append(current.details.counter->shiftIndex);
                dayChange(*offererCounter, offererName).add.append(*counterShift);
            }

            RosterChange<ApprovalOutcome> made;
            made.result.labelsA = ShiftSwapRoster::labels(days.value(offererOffered).value_or(VeylMap()));
            if (takerCounter)
                made.result.labelsB = ShiftSwapRoster::labels(days.value(*takerCounter).value_or(VeylMap()));
            for (const DayChange& day : changes) {
                const RosterAfter after = ShiftSwapRoster::after(days.value(day.ref), day.ref.day(), day.add, day.remove);
                made.days.emplace_back(day.ref, roster::RosterDayMerge{after.fields, true, day.personName});
                if (day.ref == takerOffered && !after.addedIndexes.isEmpty())
                    made.result.neuB = after.addedIndexes.first();
                if (offererCounter && day.ref == *offererCounter && !after.addedIndexes.isEmpty())
                    made.result.neuA = after.addedIndexes.last();
            }

            made.along.push_back({detailsRef, RosterAlongMerge{swaps->approvalFields()}});
            const auto handOver = [&](const QList<LinkedRun>& runs, const QString& giver, const QString& receiver,
                                      const QString& receiverName) {
                const QStringList giverIds = loaded->idsOf(giver);
                const std::optional<staff::TrainDriver> record = loaded->recordOf(receiver);
                for (const LinkedRun& linked : runs) {
                    const RosterAlongRef ref(collections::trainRuns, linked.run.id);
                    const std::optional<VeylMap> stored = along.value(ref);
                    if (!stored || !stillWith(linked, *stored, giverIds))
                        continue;
                    made.along.push_back({ref, RosterAlongMerge{handedOver(linked, receiver, receiverName, record)}});
                }
            };
            handOver(checked.offeredRuns, offerer, taker, takerName);
            handOver(checked.counterRuns, taker, offerer, offererName);
            return made;
        };

    roster::RosterAdminRepository roster(m_store, m_sessions);
    const ApprovalOutcome outcome = co_await roster.changeDaysAlong<ApprovalOutcome>(dayRefs, alongRefs, change);
    co_return co_await movePapers(current, checked, outcome.labelsA, outcome.labelsB, outcome.neuB, outcome.neuA);
}

QCoro::Task<ShiftSwapApprovalResult> ShiftSwapApproval::movePapers(
    ShiftSwap swap, ShiftSwapCheck check, QList<std::optional<QString>> labelsA,
    std::optional<QList<std::optional<QString>>> labelsB, int neuB, std::optional<int> neuA)
{
    shift_documents::ShiftDocumentRepository* papers = m_papers;
    ShiftSwapApprovalResult result;
    result.linkedRunCount = int(check.offeredRuns.size() + check.counterRuns.size());
    if (!papers || !papers->mayManage())
        co_return result;
    const QString offerer = swap.details.offererId;
    const QString taker = swap.details.takerId.value_or(QString()).trimmed();
    const QString offeredKey = swap.offer.dayKey;
    const int offeredIndex = swap.details.shiftIndex;
    try {
        const std::optional<QStringList> offeredLabels = paperLabels(labelsA);
        const QSet<QString> moved =
            co_await papers->moveShift(offeredKey, offeredIndex, offeredLabels, offerer, offeredKey, neuB, taker);
        result.movedPapers += int(moved.size());
        if (swap.details.counter && neuA) {
            const QString counterKey = swap.details.counter->dayKey;
            const int counterIndex = swap.details.counter->shiftIndex;
            const std::optional<QStringList> counterLabels = paperLabels(labelsB);
            const int target = *neuA;
            const QSet<QString> back = co_await papers->moveShift(counterKey, counterIndex, counterLabels, taker,
                                                                  counterKey, target, offerer, moved);
            result.movedPapers += int(back.size());
        }
        for (const LinkedRun& linked : check.offeredRuns) {
            const QString runId = linked.run.id;
            result.movedPapers += co_await papers->reassignTrainRun(runId, offeredKey, taker);
        }
        if (swap.details.counter) {
            const QString counterKey = swap.details.counter->dayKey;
            for (const LinkedRun& linked : check.counterRuns) {
                const QString runId = linked.run.id;
                result.movedPapers += co_await papers->reassignTrainRun(runId, counterKey, offerer);
            }
        }
    } catch (const std::exception& failure) {
        logApproval(QStringLiteral("Schichtpapiere nicht umgehaengt: "), veylFailureText(failure));
        result.papersNotMoved = true;
    }
    co_return result;
}

} // namespace veyl::swap
