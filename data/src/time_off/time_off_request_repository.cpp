#include "time_off/time_off_request_repository.h"

#include "roster/day_keys.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "log/data_log.h"
#include "store/veyl_store.h"

#include "errors/failure_text.h"
#include "async/veyl_stream_once.h"
#include "value/veyl_value.h"

#include <algorithm>

namespace veyl::time_off {

namespace {

const VeylCollection& requests()
{
    return collections::timeOffRequests;
}

bool isUsableId(const QString& id)
{
    return !id.isEmpty() && !id.contains(u'/');
}

DateTime dateOnly(const DateTime& day)
{
    const DateTime local = day.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

void checkRange(const DateTime& first, const DateTime& last)
{
    if (last < first)
        throw ArgumentError(QStringLiteral("Ende vor Beginn"), QStringLiteral("end"), last.toIso8601String());
}

[[noreturn]] void throwRoleFailure(const VeylSession& session)
{
    throw VeylWriteDenied(requests().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                          session.roles());
}

VeylValue commentValue(const std::optional<QString>& comment)
{
    if (const std::optional<QString> cleaned = TimeOffRequestRepository::cleanComment(comment))
        return *cleaned;
    return VeylDelete{};
}

// The fields of a decision: approved with its days, or refused.
VeylMap decisionFields(const TimeOffRequest& request, bool approve, const QMap<QString, roster::RosterDayStatus>& days,
                       const std::optional<QString>& comment, const QString& decider)
{
    if (request.status != TimeOffStatus::pending)
        throw TimeOffAlreadyDecided(request.id);
    VeylMap map;
    map.insert(QStringLiteral("status"), code(approve ? TimeOffStatus::approved : TimeOffStatus::rejected));
    map.insert(QStringLiteral("adminComment"), commentValue(comment));
    map.insert(QStringLiteral("decidedBy"), decider);
    map.insert(QStringLiteral("decidedAt"), VeylServerTime{});
    if (approve && !days.isEmpty())
        map.insert(QStringLiteral("appliedDays"), TimeOffRequestCodec::appliedDaysToWire(days));
    else
        map.insert(QStringLiteral("appliedDays"), VeylDelete{});
    map.insert(QStringLiteral("revokedAt"), VeylDelete{});
    map.insert(QStringLiteral("revokedBy"), VeylDelete{});
    map.insert(QStringLiteral("revokedDays"), VeylDelete{});
    return map;
}

VeylMap revocationFields(const TimeOffRequest& request, const QMap<QString, roster::RosterDayStatus>& days,
                         const std::optional<QString>& comment, const QString& revoker)
{
    if (!request.isRevocable())
        throw TimeOffNotApproved(request.id);
    VeylMap map;
    map.insert(QStringLiteral("status"), code(TimeOffStatus::rejected));
    map.insert(QStringLiteral("adminComment"), commentValue(comment));
    map.insert(QStringLiteral("revokedBy"), revoker);
    map.insert(QStringLiteral("revokedAt"), VeylServerTime{});
    if (days.isEmpty())
        map.insert(QStringLiteral("revokedDays"), VeylDelete{});
    else
        map.insert(QStringLiteral("revokedDays"), TimeOffRequestCodec::appliedDaysToWire(days));
    return map;
}

// What decide raises for a request it cannot read: turned into false.
struct RequestMissing : std::exception {};

struct DecideAttempt {
    std::shared_ptr<TimeOffRequestStep> step;

    QCoro::Task<void> operator()(VeylRawTransaction& transaction) const { return run(step, transaction); }

    static QCoro::Task<void> run(std::shared_ptr<TimeOffRequestStep> step, VeylRawTransaction& transaction)
    {
        co_await step->read(transaction);
        step->write(transaction);
    }
};

// Whether the stored request may go: false for another user's without
// deciding rights; refused while it is decided for an employee, and while it
// is approved and not revoked for anyone.
VeylRemoveDecision withdrawDecision(VeylSession session, bool mayDecide)
{
    return [session, mayDecide](const VeylDocument& stored) {
        const TimeOffRequest request = timeOffRequestCodec().read(stored);
        if (!mayDecide && request.userId != session.user().value())
            return false;
        if (!mayDecide && request.status != TimeOffStatus::pending)
            throw TimeOffAlreadyDecided(request.id);
        if (request.isRevocable())
            throw TimeOffAlreadyDecided(request.id);
        return true;
    };
}

} // namespace

TimeOffAlreadyDecided::TimeOffAlreadyDecided(QString requestId)
    : StateError(QStringLiteral("TimeOffAlreadyDecided(") + requestId + u')'), m_requestId(std::move(requestId))
{
}

QString TimeOffAlreadyDecided::toString() const
{
    return QStringLiteral("TimeOffAlreadyDecided(") + m_requestId + u')';
}

TimeOffNotApproved::TimeOffNotApproved(QString requestId)
    : StateError(QStringLiteral("TimeOffNotApproved(") + requestId + u')'), m_requestId(std::move(requestId))
{
}

QString TimeOffNotApproved::toString() const
{
    return QStringLiteral("TimeOffNotApproved(") + m_requestId + u')';
}

// --- Codec ---------------------------------------------------------------------

TimeOffRequest TimeOffRequestCodec::read(const VeylDocument& document) const
{
    const std::optional<DateTime> start = document.timestamp(QStringLiteral("startDate"));
    if (!start)
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("startDate"), QStringLiteral("fehlt"),
                             document.data().value(QStringLiteral("startDate")));
    TimeOffRequest request;
    request.id = document.id();
    request.userId = document.string(QStringLiteral("userId")).value_or(QString());
    request.userName = document.string(QStringLiteral("userName")).value_or(QString());
    request.type = parseTimeOffKind(VeylDocument::stringOf(document.data().value(QStringLiteral("type"))));
    request.startDate = *start;
    request.endDate = document.timestamp(QStringLiteral("endDate")).value_or(*start);
    request.status = parseTimeOffStatus(VeylDocument::stringOf(document.data().value(QStringLiteral("status"))));
    request.createdAt = document.timestamp(QStringLiteral("createdAt"));
    request.adminComment = document.string(QStringLiteral("adminComment"));
    request.appliedDays = appliedDaysOf(document.data().value(QStringLiteral("appliedDays")));
    request.revokedAt = document.timestamp(QStringLiteral("revokedAt"));
    return request;
}

VeylMap TimeOffRequestCodec::write(const TimeOffRequest& request) const
{
    VeylMap map;
    map.insert(QStringLiteral("userId"), request.userId);
    map.insert(QStringLiteral("userName"), request.userName);
    map.insert(QStringLiteral("type"), code(request.type));
    map.insert(QStringLiteral("startDate"), request.startDate);
    map.insert(QStringLiteral("endDate"), request.endDate);
    map.insert(QStringLiteral("status"), code(request.status));
    if (request.createdAt)
        map.insert(QStringLiteral("createdAt"), *request.createdAt);
    else
        map.insert(QStringLiteral("createdAt"), VeylServerTime{});
    if (request.adminComment)
        map.insert(QStringLiteral("adminComment"), *request.adminComment);
    return map;
}

std::optional<QString> TimeOffRequestCodec::idOf(const TimeOffRequest& request) const
{
    if (request.id.isEmpty())
        return std::nullopt;
    return request.id;
}

QMap<QString, roster::RosterDayStatus> TimeOffRequestCodec::appliedDaysOf(const VeylValue& stored)
{
    QMap<QString, roster::RosterDayStatus> days;
    if (!stored.isMap())
        return days;
    for (const auto& [key, value] : stored.toMap()) {
        if (!roster::day_keys::hasDayKeyForm(key) || !value.isText())
            continue;
        const roster::RosterDayStatus status = roster::parseRosterDayStatus(value.toText());
        if (roster::code(status) == value.toText())
            days.insert(key, status);
    }
    return days;
}

VeylMap TimeOffRequestCodec::appliedDaysToWire(const QMap<QString, roster::RosterDayStatus>& days)
{
    VeylMap map;
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        map.insert(it.key(), roster::code(it.value()));
    return map;
}

const TimeOffRequestCodec& timeOffRequestCodec()
{
    static const TimeOffRequestCodec codec;
    return codec;
}

// --- Step ------------------------------------------------------------------------

TimeOffRequestStep::TimeOffRequestStep(const VeylStore& store, VeylSession session, QString requestId, Change change,
                                       Missing missing)
    : m_store(store), m_session(std::move(session)), m_requestId(std::move(requestId)), m_change(std::move(change)),
      m_missing(std::move(missing))
{
}

QCoro::Task<void> TimeOffRequestStep::read(VeylRawTransaction& transaction)
{
    m_pending.reset();
    if (isUsableId(m_requestId)) {
        const std::optional<VeylDocument> document =
            co_await transaction.get(requests().pathFor(m_session), m_requestId);
        if (document && m_store.belongsTo(requests(), *document, m_session)) {
            m_pending = m_change(timeOffRequestCodec().read(*document));
            co_return;
        }
    }
    m_missing(m_requestId);
}

void TimeOffRequestStep::write(VeylRawTransaction& transaction) const
{
    if (m_pending)
        transaction.set(requests().pathFor(m_session), m_requestId, m_store.stamp(requests(), *m_pending, m_session));
}

// --- Repository ------------------------------------------------------------------

TimeOffRequestRepository::TimeOffRequestRepository(VeylStore& store, const VeylSessionSource& sessions)
    : VeylRepository<TimeOffRequest>(&store, &sessions, collections::timeOffRequests, &timeOffRequestCodec())
{
}

bool TimeOffRequestRepository::mayReadAll() const
{
    return session().hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting});
}

bool TimeOffRequestRepository::mayDecide() const
{
    return session().hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
}

QCoro::Task<QString> TimeOffRequestRepository::submit(TimeOffKind kind, DateTime firstDay, DateTime lastDay,
                                                      QString userName)
{
    VeylStore* target = &store();
    const VeylSession current = session();
    TimeOffRequest request;
    request.userId = current.user().value();
    request.userName = userName.trimmed();
    request.type = kind;
    request.startDate = dateOnly(firstDay);
    request.endDate = dateOnly(lastDay);
    checkRange(request.startDate, request.endDate);
    request.status = TimeOffStatus::pending;
    VeylMap map = codec().write(request);
    co_return co_await target->create(collection(), std::move(map), current);
}

QCoro::Task<bool> TimeOffRequestRepository::withdraw(QString requestId)
{
    VeylStore* target = &store();
    const VeylSession current = session();
    VeylRemoveDecision decision = withdrawDecision(current, mayDecide());
    co_return co_await target->removeChecked(collection(), std::move(requestId), current, std::move(decision));
}

QCoro::Task<bool> TimeOffRequestRepository::decide(QString requestId, std::optional<QString> comment)
{
    VeylStore* target = &store();
    const VeylSession current = session();
    if (!mayDecide())
        throwRoleFailure(current);
    if (!isUsableId(requestId))
        co_return false;
    const QString decider = current.user().value();
    TimeOffRequestStep::Change change = [comment, decider](const TimeOffRequest& request) {
        return decisionFields(request, false, {}, comment, decider);
    };
    TimeOffRequestStep::Missing missing = [](const QString&) { throw RequestMissing{}; };
    DecideAttempt attempt{std::make_shared<TimeOffRequestStep>(*target, current, requestId, std::move(change),
                                                               std::move(missing))};
    bool found = true;
    try {
        co_await target->rawRunTransaction(std::move(attempt));
    } catch (const RequestMissing&) {
        found = false;
    }
    co_return found;
}

std::shared_ptr<TimeOffRequestStep> TimeOffRequestRepository::decisionStep(
    QString requestId, QMap<QString, roster::RosterDayStatus> appliedDays, std::optional<QString> comment) const
{
    const VeylSession current = session();
    if (!mayDecide())
        throwRoleFailure(current);
    const QString decider = current.user().value();
    TimeOffRequestStep::Change change = [appliedDays, comment, decider](const TimeOffRequest& request) {
        return decisionFields(request, true, appliedDays, comment, decider);
    };
    TimeOffRequestStep::Missing missing = [](const QString& id) { throw TimeOffAlreadyDecided(id); };
    return std::make_shared<TimeOffRequestStep>(store(), current, std::move(requestId), std::move(change),
                                                std::move(missing));
}

std::shared_ptr<TimeOffRequestStep> TimeOffRequestRepository::revocationStep(
    QString requestId, std::optional<QString> comment, QMap<QString, roster::RosterDayStatus> revokedDays) const
{
    const VeylSession current = session();
    if (!mayDecide())
        throwRoleFailure(current);
    const QString revoker = current.user().value();
    TimeOffRequestStep::Change change = [revokedDays, comment, revoker](const TimeOffRequest& request) {
        return revocationFields(request, revokedDays, comment, revoker);
    };
    TimeOffRequestStep::Missing missing = [](const QString& id) { throw TimeOffNotApproved(id); };
    return std::make_shared<TimeOffRequestStep>(store(), current, std::move(requestId), std::move(change),
                                                std::move(missing));
}

QCoro::Task<std::optional<TimeOffRequest>> TimeOffRequestRepository::byId(QString requestId)
{
    const VeylSession current = session();
    const bool readsAll = mayReadAll();
    std::optional<TimeOffRequest> request = co_await VeylRepository<TimeOffRequest>::byId(std::move(requestId));
    if (request && !readsAll && request->userId != current.user().value())
        co_return std::nullopt;
    co_return request;
}

QCoro::Task<QList<TimeOffRequest>> TimeOffRequestRepository::ofUser(QString userId)
{
    const VeylSession current = session();
    if (userId.isEmpty() || (userId != current.user().value() && !mayReadAll()))
        co_return QList<TimeOffRequest>();
    QList<VeylFilter> filters{VeylFilter{QStringLiteral("userId"), VeylOp::isEqualTo, userId}};
    co_return newestFirst(co_await all(std::move(filters)));
}

VeylStream<QList<TimeOffRequest>> TimeOffRequestRepository::watchMine()
{
    return veylStreamOrFailure<QList<TimeOffRequest>>([&]() -> VeylStream<QList<TimeOffRequest>> {
        const QString me = session().user().value();
        return watch({VeylFilter{QStringLiteral("userId"), VeylOp::isEqualTo, me}})
            .map([](const QList<TimeOffRequest>& mine) { return newestFirst(mine).mid(0, 20); });
    });
}

std::optional<QString> TimeOffRequestRepository::cleanComment(const std::optional<QString>& comment)
{
    if (!comment)
        return std::nullopt;
    QString text = comment->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() > 500) {
        text.truncate(500);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
    }
    return text;
}

QList<TimeOffRequest> TimeOffRequestRepository::newestFirst(QList<TimeOffRequest> requests)
{
    std::stable_sort(requests.begin(), requests.end(), [](const TimeOffRequest& a, const TimeOffRequest& b) {
        return a.createdAt.value_or(a.startDate) > b.createdAt.value_or(b.startDate);
    });
    return requests;
}

void TimeOffRequestRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    ++m_unreadable;
    qCWarning(veylDataLog).noquote() << "Urlaubsantrag" << document.id() << "nicht lesbar:" << error.message();
}

} // namespace veyl::time_off
