#include "swap/shift_swap_repository.h"

#include "roster/day_keys.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "repository/veyl_random_id.h"
#include "retention/veyl_retention.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_join.h"
#include "async/veyl_stream_once.h"
#include "value/veyl_value.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace veyl::swap {

namespace {

const VeylCollection& offers()
{
    return collections::shiftSwaps;
}

const VeylCollection& details()
{
    return collections::shiftSwapDetails;
}

[[noreturn]] void refuse(ShiftSwapProblem problem)
{
    throw ShiftSwapRefused(problem);
}

void checkDecider(const VeylSession& session)
{
    if (!session.hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner}))
        throw VeylWriteDenied(details().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                              session.roles());
}

bool isMinute(qint64 minute)
{
    return minute >= 0 && minute <= 1439;
}

std::optional<qint64> storedWhole(const VeylValue& value)
{
    if (value.isInt())
        return value.toInt();
    return std::nullopt;
}

bool isPending(ShiftSwapStatus status)
{
    return status == ShiftSwapStatus::open || status == ShiftSwapStatus::taken;
}

// By day key, start minute and id.
bool offerBefore(const ShiftSwapOffer& a, const ShiftSwapOffer& b)
{
    if (a.dayKey != b.dayKey)
        return a.dayKey < b.dayKey;
    if (a.startMinuteOfDay != b.startMinuteOfDay)
        return a.startMinuteOfDay < b.startMinuteOfDay;
    return a.id < b.id;
}

void sortSwaps(QList<ShiftSwap>& swaps)
{
    std::stable_sort(swaps.begin(), swaps.end(),
                     [](const ShiftSwap& a, const ShiftSwap& b) { return offerBefore(a.offer, b.offer); });
}

DateTime retentionEnd(const VeylCollection& collection, const QString& dayKey)
{
    const std::optional<DateTime> day = shiftSwapDayOf(dayKey);
    if (!day)
        throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), QStringLiteral("dayKey"), dayKey);
    const DateTime midnight = DateTime::utc(day->year(), day->month(), day->day());
    const RetentionPolicy& policy = VeylRetention::policyOf(collection);
    return policy.period ? policy.period->endFrom(midnight) : midnight;
}

// The fields of an open offer, as both documents carry them.
VeylMap offerFields(ShiftSwapGroup group, const ShiftSwapShift& shift, const QString& dayKey)
{
    VeylMap map;
    map.insert(QStringLiteral("group"), code(group));
    map.insert(QStringLiteral("dayKey"), dayKey);
    map.insert(QStringLiteral("startMinuteOfDay"), shift.startMinuteOfDay);
    map.insert(QStringLiteral("endMinuteOfDay"), shift.endMinuteOfDay);
    map.insert(QStringLiteral("status"), code(ShiftSwapStatus::open));
    map.insert(QStringLiteral("createdAt"), VeylServerTime{});
    return map;
}

VeylQuery ownDetails(const VeylSession& session, const char* field)
{
    return VeylQuery::of(details(), session,
                         {VeylFilter{QString::fromLatin1(field), VeylOp::isEqualTo, session.user().value()}});
}

void logUnreadable(const VeylDocument& document)
{
    qCWarning(veylDataLog).noquote() << "Schichttausch" << document.path() + u'/' + document.id() << "nicht lesbar";
}

// offer: the duplicate check and the two writes in one attempt. The query
// of the user's swaps cannot run through the transaction, so it runs in the
// attempt (again on every retry), and each swap of the same slot it finds is
// read through the transaction, so its state is the one the commit checks.
struct OfferAttempt {
    VeylStore* store;
    VeylSession session;
    QString id;
    ShiftSwapShift shift;
    VeylMap offerMap;
    VeylMap detailsMap;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(OfferAttempt self, VeylRawTransaction& transaction)
    {
        const QString offersPath = offers().pathFor(self.session);
        const QString detailsPath = details().pathFor(self.session);
        const QList<VeylDocument> mine = co_await self.store->fetch(ownDetails(self.session, "offererId"));
        for (const VeylDocument& document : mine) {
            const std::optional<ShiftSwap> known = ShiftSwapCodec::readDetails(document);
            if (!known || known->offer.dayKey != self.shift.dayKey
                || known->details.shiftIndex != self.shift.shiftIndex)
                continue;
            const std::optional<VeylDocument> current = co_await transaction.get(detailsPath, document.id());
            const std::optional<ShiftSwap> swap = current ? ShiftSwapCodec::readDetails(*current) : std::nullopt;
            if (swap && isPending(swap->offer.status) && swap->offer.dayKey == self.shift.dayKey
                && swap->details.shiftIndex == self.shift.shiftIndex)
                refuse(ShiftSwapProblem::duplicate);
        }
        co_await transaction.get(offersPath, self.id);
        co_await transaction.get(detailsPath, self.id);
        transaction.set(offersPath, self.id, self.offerMap);
        transaction.set(detailsPath, self.id, self.detailsMap);
    }
};

struct TakeAttempt {
    VeylSession session;
    QSet<ShiftSwapGroup> groups;
    QString todayKey;
    QString id;
    VeylMap detailsChange;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(TakeAttempt self, VeylRawTransaction& transaction)
    {
        const QString offersPath = offers().pathFor(self.session);
        const QString detailsPath = details().pathFor(self.session);
        const std::optional<VeylDocument> stored = co_await transaction.get(offersPath, self.id);
        const std::optional<VeylDocument> storedDetails = co_await transaction.get(detailsPath, self.id);
        const std::optional<ShiftSwapOffer> offer = stored ? ShiftSwapCodec::readOffer(*stored) : std::nullopt;
        if (!offer || offer->status != ShiftSwapStatus::open || !storedDetails)
            refuse(ShiftSwapProblem::gone);
        if (!self.groups.contains(offer->group))
            refuse(ShiftSwapProblem::notInGroup);
        if (offer->dayKey < self.todayKey)
            refuse(ShiftSwapProblem::pastDay);
        transaction.set(detailsPath, self.id, self.detailsChange);
        transaction.remove(offersPath, self.id);
    }
};

enum class StepKind { releaseTake, withdraw, reject };

// releaseTake, withdraw and reject: the details read, checked and changed in
// one attempt, the offer written again or deleted.
struct StepAttempt {
    StepKind kind;
    VeylSession session;
    QString todayKey;
    QString id;
    std::optional<QString> reason;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(*this, transaction); }

    static QCoro::Task<void> run(StepAttempt self, VeylRawTransaction& transaction)
    {
        const QString offersPath = offers().pathFor(self.session);
        const QString detailsPath = details().pathFor(self.session);
        const std::optional<VeylDocument> stored = co_await transaction.get(detailsPath, self.id);
        const std::optional<ShiftSwap> swap = stored ? ShiftSwapCodec::readDetails(*stored) : std::nullopt;
        if (!swap)
            refuse(ShiftSwapProblem::gone);
        const QString user = self.session.user().value();
        VeylMap change;
        change.insert(QStringLiteral("updatedAt"), VeylServerTime{});
        switch (self.kind) {
        case StepKind::releaseTake: {
            if (!swap->mayReleaseTake(user))
                refuse(ShiftSwapProblem::notPending);
            if (swap->offer.dayKey < self.todayKey)
                refuse(ShiftSwapProblem::pastDay);
            change.insert(QStringLiteral("status"), code(ShiftSwapStatus::open));
            for (const char* key : {"takerId", "takerName", "takenAt", "counter"})
                change.insert(QString::fromLatin1(key), VeylDelete{});
            transaction.set(detailsPath, self.id, change);
            VeylMap offer = offerFields(swap->offer.group, swap->shift(), swap->offer.dayKey);
            offer.insert(QStringLiteral("deleteAfter"), ShiftSwapRepository::offerDeleteAfterFor(swap->offer.dayKey));
            transaction.set(offersPath, self.id, offer);
            break;
        }
        case StepKind::withdraw:
            if (!swap->mayWithdraw(user))
                refuse(ShiftSwapProblem::notPending);
            change.insert(QStringLiteral("status"), code(ShiftSwapStatus::withdrawn));
            transaction.set(detailsPath, self.id, change);
            transaction.remove(offersPath, self.id);
            break;
        case StepKind::reject:
            if (!isPending(swap->offer.status))
                refuse(ShiftSwapProblem::notPending);
            change.insert(QStringLiteral("status"), code(ShiftSwapStatus::rejected));
            change.insert(QStringLiteral("decidedBy"), user);
            change.insert(QStringLiteral("decidedAt"), VeylServerTime{});
            change.insert(QStringLiteral("rejectionReason"), self.reason.value_or(QString()));
            transaction.set(detailsPath, self.id, change);
            transaction.remove(offersPath, self.id);
            break;
        }
    }
};

QCoro::Task<void> runStep(VeylStore* store, StepAttempt attempt)
{
    if (!ShiftSwapRepository::isUsableId(attempt.id))
        refuse(ShiftSwapProblem::gone);
    co_await store->rawRunTransaction(std::move(attempt));
}

} // namespace

// --- Codec ---------------------------------------------------------------------

std::optional<ShiftSwapOffer> ShiftSwapCodec::readOffer(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    const VeylValue& groupValue = data.value(QStringLiteral("group"));
    const std::optional<ShiftSwapGroup> group =
        shiftSwapGroupFromCode(groupValue.isText() ? std::optional<QString>(groupValue.toText()) : std::nullopt);
    const VeylValue& dayValue = data.value(QStringLiteral("dayKey"));
    const QString dayKey = dayValue.isText() ? dayValue.toText() : QString();
    const std::optional<qint64> start = document.integer(QStringLiteral("startMinuteOfDay"));
    const std::optional<qint64> end = document.integer(QStringLiteral("endMinuteOfDay"));
    const VeylValue& statusValue = data.value(QStringLiteral("status"));
    std::optional<ShiftSwapStatus> status = ShiftSwapStatus::open;
    if (!statusValue.isNull())
        status = shiftSwapStatusFromCode(statusValue.isText() ? std::optional<QString>(statusValue.toText())
                                                              : std::nullopt);
    const std::optional<DateTime> deleteAfter = data.value(QStringLiteral("deleteAfter")).toTimestamp();
    if (!group || !shiftSwapDayOf(dayKey) || !start || !end || !isMinute(*start) || !isMinute(*end) || !status
        || !deleteAfter)
        return std::nullopt;
    ShiftSwapOffer offer;
    offer.id = document.id();
    offer.group = *group;
    offer.dayKey = dayKey;
    offer.startMinuteOfDay = int(*start);
    offer.endMinuteOfDay = int(*end);
    offer.status = *status;
    offer.deleteAfter = deleteAfter;
    return offer;
}

std::optional<ShiftSwap> ShiftSwapCodec::readDetails(const VeylDocument& document)
{
    const std::optional<ShiftSwapOffer> offer = readOffer(document);
    const std::optional<QString> offererId = document.string(QStringLiteral("offererId"));
    const std::optional<qint64> shiftIndex = document.integer(QStringLiteral("shiftIndex"));
    if (!offer || !offererId || !shiftIndex || *shiftIndex < 0 || *shiftIndex > 9)
        return std::nullopt;
    ShiftSwapDetails read;
    read.id = document.id();
    read.offererId = *offererId;
    read.offererName = document.string(QStringLiteral("offererName")).value_or(QString());
    read.shiftIndex = int(*shiftIndex);
    read.shiftLabel = document.string(QStringLiteral("shiftLabel"));
    read.takerId = document.string(QStringLiteral("takerId"));
    read.takerName = document.string(QStringLiteral("takerName"));
    read.takenAt = document.data().value(QStringLiteral("takenAt")).toTimestamp();
    read.counter = readCounter(document.data().value(QStringLiteral("counter")));
    read.decidedBy = document.string(QStringLiteral("decidedBy"));
    read.decidedAt = document.data().value(QStringLiteral("decidedAt")).toTimestamp();
    read.rejectionReason = document.string(QStringLiteral("rejectionReason"));
    return ShiftSwap{*offer, read};
}

std::optional<ShiftSwapShift> ShiftSwapCodec::readCounter(const VeylValue& stored)
{
    if (!stored.isMap())
        return std::nullopt;
    const VeylMap& map = stored.toMap();
    const VeylValue& dayKey = map.value(QStringLiteral("dayKey"));
    const std::optional<qint64> index = storedWhole(map.value(QStringLiteral("shiftIndex")));
    const std::optional<qint64> start = storedWhole(map.value(QStringLiteral("startMinuteOfDay")));
    const std::optional<qint64> end = storedWhole(map.value(QStringLiteral("endMinuteOfDay")));
    if (!dayKey.isText() || !index || !start || !end || std::abs(*index) > 100000 || std::abs(*start) > 100000
        || std::abs(*end) > 100000)
        return std::nullopt;
    ShiftSwapShift shift;
    shift.dayKey = dayKey.toText();
    shift.shiftIndex = int(*index);
    shift.startMinuteOfDay = int(*start);
    shift.endMinuteOfDay = int(*end);
    const VeylValue& label = map.value(QStringLiteral("label"));
    if (label.isText() && !label.toText().trimmed().isEmpty())
        shift.label = label.toText().trimmed();
    if (!shift.isValid())
        return std::nullopt;
    return shift;
}

VeylMap ShiftSwapCodec::writeCounter(const ShiftSwapShift& shift)
{
    VeylMap map;
    map.insert(QStringLiteral("dayKey"), shift.dayKey);
    map.insert(QStringLiteral("shiftIndex"), shift.shiftIndex);
    map.insert(QStringLiteral("startMinuteOfDay"), shift.startMinuteOfDay);
    map.insert(QStringLiteral("endMinuteOfDay"), shift.endMinuteOfDay);
    if (shift.label)
        map.insert(QStringLiteral("label"), *shift.label);
    return map;
}

QSet<ShiftSwapGroup> shiftSwapGroupsOf(const QSet<VeylRole>& roles)
{
    QSet<ShiftSwapGroup> groups;
    for (VeylRole role : roles)
        if (const std::optional<ShiftSwapGroup> group = shiftSwapGroupFromCode(VeylRoles::code(role)))
            groups.insert(*group);
    return groups;
}

// --- Repository ------------------------------------------------------------------

ShiftSwapRepository::ShiftSwapRepository(VeylStore& store, const VeylSessionSource& sessions, Clock clock,
                                         RandomByte random)
    : m_store(store), m_sessions(sessions), m_clock(clock ? std::move(clock) : Clock(&DateTime::now)),
      m_random(random ? std::move(random) : RandomByte(&veylSecureRandomByte))
{
}

QSet<ShiftSwapGroup> ShiftSwapRepository::myGroups() const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    return session ? shiftSwapGroupsOf(session->roles()) : QSet<ShiftSwapGroup>();
}

DateTime ShiftSwapRepository::today() const
{
    const DateTime now = m_clock().toLocal();
    return DateTime::local(now.year(), now.month(), now.day());
}

QString ShiftSwapRepository::newId() const { return veylRandomId(m_random); }

bool ShiftSwapRepository::isUsableId(const QString& id)
{
    return !id.isEmpty() && !id.contains(u'/') && id != QStringLiteral(".") && id != QStringLiteral("..");
}

DateTime ShiftSwapRepository::offerDeleteAfterFor(const QString& dayKey)
{
    return retentionEnd(offers(), dayKey);
}

DateTime ShiftSwapRepository::deleteAfterFor(const QString& dayKey)
{
    return retentionEnd(details(), dayKey);
}

QCoro::Task<ShiftSwap> ShiftSwapRepository::offer(ShiftSwapGroup group, QString offererName, ShiftSwapShift shift)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    if (!shiftSwapGroupsOf(session.roles()).contains(group))
        refuse(ShiftSwapProblem::notInGroup);
    if (!shift.isValid())
        refuse(ShiftSwapProblem::invalidShift);
    if (shift.dayKey < roster::day_keys::dayKeyOf(today()))
        refuse(ShiftSwapProblem::pastDay);

    const QString id = newId();
    const DateTime offerEnd = offerDeleteAfterFor(shift.dayKey);
    const DateTime detailsEnd = deleteAfterFor(shift.dayKey);
    const QString name = shiftSwapName(offererName);

    VeylMap offerMap = offerFields(group, shift, shift.dayKey);
    offerMap.insert(QStringLiteral("deleteAfter"), offerEnd);
    VeylMap detailsMap = offerFields(group, shift, shift.dayKey);
    detailsMap.insert(QStringLiteral("deleteAfter"), detailsEnd);
    detailsMap.insert(QStringLiteral("offererId"), session.user().value());
    detailsMap.insert(QStringLiteral("offererName"), name);
    detailsMap.insert(QStringLiteral("shiftIndex"), shift.shiftIndex);
    if (shift.label)
        detailsMap.insert(QStringLiteral("shiftLabel"), *shift.label);
    detailsMap.insert(QStringLiteral("updatedAt"), VeylServerTime{});

    OfferAttempt attempt{store, session, id, shift, std::move(offerMap), std::move(detailsMap)};
    co_await store->rawRunTransaction(std::move(attempt));

    ShiftSwap made;
    made.offer.id = id;
    made.offer.group = group;
    made.offer.dayKey = shift.dayKey;
    made.offer.startMinuteOfDay = shift.startMinuteOfDay;
    made.offer.endMinuteOfDay = shift.endMinuteOfDay;
    made.offer.status = ShiftSwapStatus::open;
    made.offer.deleteAfter = detailsEnd;
    made.details.id = id;
    made.details.offererId = session.user().value();
    made.details.offererName = name;
    made.details.shiftIndex = shift.shiftIndex;
    made.details.shiftLabel = shift.label;
    co_return made;
}

QCoro::Task<void> ShiftSwapRepository::take(QString swapId, std::optional<ShiftSwapShift> counter, QString takerName)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    if (!isUsableId(swapId))
        refuse(ShiftSwapProblem::gone);
    const QString todayKey = roster::day_keys::dayKeyOf(today());
    if (counter) {
        if (!counter->isValid())
            refuse(ShiftSwapProblem::invalidShift);
        if (counter->dayKey < todayKey)
            refuse(ShiftSwapProblem::pastDay);
    }
    const QList<VeylDocument> mine = co_await store->fetch(ownDetails(session, "offererId"));
    for (const VeylDocument& document : mine)
        if (document.id() == swapId)
            refuse(ShiftSwapProblem::ownOffer);

    VeylMap change;
    change.insert(QStringLiteral("status"), code(ShiftSwapStatus::taken));
    change.insert(QStringLiteral("takerId"), session.user().value());
    change.insert(QStringLiteral("takerName"), shiftSwapName(takerName));
    change.insert(QStringLiteral("takenAt"), VeylServerTime{});
    if (counter)
        change.insert(QStringLiteral("counter"), ShiftSwapCodec::writeCounter(*counter));
    change.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    TakeAttempt attempt{session, shiftSwapGroupsOf(session.roles()), todayKey, swapId, std::move(change)};
    co_await store->rawRunTransaction(std::move(attempt));
}

QCoro::Task<void> ShiftSwapRepository::releaseTake(QString swapId)
{
    StepAttempt attempt{StepKind::releaseTake, m_sessions.requireSession(), roster::day_keys::dayKeyOf(today()),
                        std::move(swapId), std::nullopt};
    co_await runStep(&m_store, std::move(attempt));
}

QCoro::Task<void> ShiftSwapRepository::withdraw(QString swapId)
{
    StepAttempt attempt{StepKind::withdraw, m_sessions.requireSession(), roster::day_keys::dayKeyOf(today()),
                        std::move(swapId), std::nullopt};
    co_await runStep(&m_store, std::move(attempt));
}

QCoro::Task<void> ShiftSwapRepository::reject(QString swapId, QString reason)
{
    const VeylSession session = m_sessions.requireSession();
    checkDecider(session);
    const std::optional<QString> cleaned = shiftSwapReason(reason);
    if (!cleaned)
        refuse(ShiftSwapProblem::reasonMissing);
    StepAttempt attempt{StepKind::reject, session, roster::day_keys::dayKeyOf(today()), std::move(swapId), cleaned};
    co_await runStep(&m_store, std::move(attempt));
}

void ShiftSwapRepository::checkApprovable(const std::optional<ShiftSwap>& swap) const
{
    checkDecider(m_sessions.requireSession());
    if (!swap)
        refuse(ShiftSwapProblem::gone);
    if (swap->offer.status != ShiftSwapStatus::taken)
        refuse(ShiftSwapProblem::notPending);
    if (!swap->mayApproveOn(today()))
        refuse(ShiftSwapProblem::pastDay);
}

VeylMap ShiftSwapRepository::approvalFields() const
{
    const VeylSession session = m_sessions.requireSession();
    checkDecider(session);
    VeylMap map;
    map.insert(QStringLiteral("status"), code(ShiftSwapStatus::approved));
    map.insert(QStringLiteral("decidedBy"), session.user().value());
    map.insert(QStringLiteral("decidedAt"), VeylServerTime{});
    map.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    return map;
}

QCoro::Task<std::optional<ShiftSwap>> ShiftSwapRepository::byId(QString swapId)
{
    VeylStore* store = &m_store;
    if (!isUsableId(swapId))
        co_return std::nullopt;
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> document = co_await store->read(details(), std::move(swapId), session);
    if (!document)
        co_return std::nullopt;
    co_return ShiftSwapCodec::readDetails(*document);
}

QList<ShiftSwap> ShiftSwapRepository::decodeDetails(const QList<VeylDocument>& documents)
{
    QList<ShiftSwap> swaps;
    for (const VeylDocument& document : documents) {
        if (std::optional<ShiftSwap> swap = ShiftSwapCodec::readDetails(document)) {
            swaps.append(std::move(*swap));
        } else {
            ++m_unreadable;
            logUnreadable(document);
        }
    }
    return swaps;
}

VeylStream<QList<ShiftSwapOffer>> ShiftSwapRepository::watchBoard()
{
    const QSet<ShiftSwapGroup> groups = myGroups();
    if (groups.isEmpty())
        return veylStreamOf(QList<ShiftSwapOffer>());
    const VeylSession session = m_sessions.requireSession();
    std::vector<VeylStream<QList<VeylDocument>>> sources;
    for (ShiftSwapGroup group : {ShiftSwapGroup::trainDriver, ShiftSwapGroup::kastelor})
        if (groups.contains(group))
            sources.push_back(m_store.watch(VeylQuery::of(
                offers(), session, {VeylFilter{QStringLiteral("group"), VeylOp::isEqualTo, code(group)}})));
    sources.push_back(m_store.watch(ownDetails(session, "offererId")));
    return veylJoinStreams(std::move(sources), [this, groups](const std::vector<QList<VeylDocument>>& latest) {
        QSet<QString> own;
        for (const VeylDocument& document : latest.back())
            own.insert(document.id());
        const QString todayKey = roster::day_keys::dayKeyOf(today());
        QList<ShiftSwapOffer> board;
        for (std::size_t i = 0; i + 1 < latest.size(); ++i) {
            for (const VeylDocument& document : latest[i]) {
                const std::optional<ShiftSwapOffer> offer = ShiftSwapCodec::readOffer(document);
                if (!offer) {
                    ++m_unreadable;
                    logUnreadable(document);
                    continue;
                }
                if (offer->status == ShiftSwapStatus::open && groups.contains(offer->group)
                    && offer->dayKey >= todayKey && !own.contains(offer->id))
                    board.append(*offer);
            }
        }
        std::stable_sort(board.begin(), board.end(), &offerBefore);
        return board;
    });
}

VeylStream<QList<ShiftSwap>> ShiftSwapRepository::watchMine()
{
    return veylStreamOrFailure<QList<ShiftSwap>>([&]() -> VeylStream<QList<ShiftSwap>> {
        const VeylSession session = m_sessions.requireSession();
        std::vector<VeylStream<QList<VeylDocument>>> sources{m_store.watch(ownDetails(session, "offererId")),
                                                             m_store.watch(ownDetails(session, "takerId"))};
        const QString me = session.user().value();
        return veylJoinStreams(std::move(sources), [this, me](const std::vector<QList<VeylDocument>>& latest) {
            QList<VeylDocument> merged;
            QSet<QString> seen;
            for (const QList<VeylDocument>& documents : latest)
                for (const VeylDocument& document : documents)
                    if (!seen.contains(document.id())) {
                        seen.insert(document.id());
                        merged.append(document);
                    }
            QList<ShiftSwap> mine;
            for (const ShiftSwap& swap : decodeDetails(merged))
                if (swap.details.offererId == me || swap.details.takerId == me)
                    mine.append(swap);
            sortSwaps(mine);
            return mine;
        });
    });
}

VeylStream<QList<ShiftSwap>> ShiftSwapRepository::watchAll()
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session || !session->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner})) {
        const QString path = session ? details().pathFor(*session) : details().name();
        return veylFailedStream<QList<ShiftSwap>>(std::make_exception_ptr(VeylReadDenied(path)));
    }
    return m_store.watch(VeylQuery::of(details(), *session)).map([this](const QList<VeylDocument>& documents) {
        QList<ShiftSwap> all = decodeDetails(documents);
        sortSwaps(all);
        return all;
    });
}

} // namespace veyl::swap
