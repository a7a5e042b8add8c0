#pragma once

#include "store/veyl_transaction.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"
#include "document/veyl_markers.h"
#include "files/veyl_file_ref.h"
#include "identity/identity.h"
#include "query/veyl_query.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace veyl {

class VeylFileStore;

// How a screen reads any failure of a store call: which message to show.
// Usable like an enumeration: VeylStoreFailure::of(error) == VeylStoreFailure::unavailable.
class VeylStoreFailure {
public:
    enum Value { noPermission, unavailable, notSignedIn, unknown };

    constexpr VeylStoreFailure(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // VeylReadDenied and VeylWriteDenied give noPermission, a VeylTimeout
    // unavailable; otherwise the error's text decides: "permission-denied" or
    // "PERMISSION_DENIED" noPermission, "unauthenticated" or
    // "UNAUTHENTICATED" notSignedIn, "/unavailable]", "UNAVAILABLE",
    // "deadline-exceeded" or "DEADLINE_EXCEEDED" unavailable, else unknown
    // (also for an error without a text form).
    static VeylStoreFailure of(std::exception_ptr error);
    static VeylStoreFailure of(const std::exception& error);

    // "noPermission", …
    QString name() const;

private:
    Value m_value;
};

// A wait that ran out of time (a server that did not answer); classified as
// unavailable.
class VeylTimeout : public VeylError {
public:
    using VeylError::VeylError;
};

// What removeChecked asks before it deletes: whether the stored document may
// go. It may also throw to refuse. It runs inside the transaction and runs
// again when the transaction is retried, so it must have no other effects.
using VeylRemoveDecision = std::function<bool(const VeylDocument& stored)>;

// What writeChecked asks before it writes: from the stored document (none
// when missing), the map to merge, or none to leave the document alone. It
// may throw to refuse (VeylWriteDenied). Runs inside the transaction, and
// again on a retry, so it must have no other effects.
using VeylWriteDecision = std::function<std::optional<VeylMap>(const std::optional<VeylDocument>& stored)>;

// The one store through which the program reads and writes its documents.
// Callers pass a collection descriptor, an id or a query and the session;
// the store resolves the scope's path, checks the write rule, stamps tenant
// and user, adds the scope's filters, drops documents that do not belong to
// the session, enforces the access rules of VeylFieldRules (the field rules
// of "users" and "tenants", records kept as created, the operator's
// collections, who reads a tenant document) and the foreign-document check
// inside the same transaction as the write, and only then talks to the
// database. The checking lives here once; an implementation supplies the raw
// primitives on collection paths (protected below). Holds no per-user state.
//
// Every call on a single document takes an id that is one path segment:
// empty, ".", ".." and ids with "/" or "\" are refused before anything is
// read (ArgumentError "Kein Dokumentpfadstück" named "id"), so an id never
// reaches into another path.
//
// A narrowed session (VeylSession::forEmployee) reaches the records under
// its employee's user document (scope underUser) only while the employee
// belongs to the session's tenant: his user document names it in
// "tenantId", else "customerId", as the session source reads it. Every call
// on such a collection checks that first and refuses otherwise, reads with
// VeylReadDenied (the path), writes with VeylWriteDenied foreignDocument; a
// live read follows the user document and fails once it names another
// tenant.
class VeylStore {
public:
    // The handler of one attempt of a raw transaction.
    using RawHandler = std::function<QCoro::Task<void>(VeylRawTransaction&)>;

    // files: the file store whose files removed documents take along (may be
    // absent: then nothing is swept). Must outlive the store.
    explicit VeylStore(VeylFileStore* files = nullptr);
    virtual ~VeylStore();
    VeylStore(const VeylStore&) = delete;
    VeylStore& operator=(const VeylStore&) = delete;

    VeylFileStore* fileStore() const { return m_files; }

    // --- Reads ---------------------------------------------------------

    // None when missing or when it does not belong to the session (a tenant
    // document of another tenant too, unless the session has the owner role).
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> read(VeylCollection collection, QString id, VeylSession session);
    // As read, but never from an offline cache.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> readLive(VeylCollection collection, QString id, VeylSession session);
    // The query once, then the tenant-or-global filter and the read rule of
    // the tenant documents for the query's session.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> fetch(VeylQuery query);
    // The current result on listening and a new list on every change, each
    // through the same filters as fetch.
    VeylStream<QList<VeylDocument>> watch(VeylQuery query);
    // Ids continuing the prefix, in id order, at most limit (applied before
    // the belonging filter). ArgumentError "leer oder mit /" named "idPrefix".
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> fetchByIdPrefix(VeylCollection collection, QString idPrefix, VeylSession session,
                                                     std::optional<int> limit = {});
    // Ids between fromId and toId (both included), in id order; only those
    // that belong. ArgumentError named "fromId"/"toId" for an empty id or one
    // with "/"; fromId after toId gives an empty list without reading.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> fetchByIdRange(VeylCollection collection, QString fromId, QString toId,
                                                    VeylSession session);
    // The live form of fetchByIdRange. The id checks throw at once; fromId
    // after toId gives a stream that emits one empty list.
    VeylStream<QList<VeylDocument>> watchByIdRange(VeylCollection collection, QString fromId, QString toId,
                                                   VeylSession session);
    // Whether the document exists for the session (absent for a document
    // it may not read).
    [[nodiscard]] QCoro::Task<VeylPresence> presence(VeylCollection collection, QString id, VeylSession session);

    // --- Writes --------------------------------------------------------
    // Every write first checks the collection's write rule (VeylWriteDenied
    // missingRole before anything is read), then the access rules of
    // VeylFieldRules against the stored document.

    // Adds a document under an id the implementation chooses; gives the id.
    [[nodiscard]] QCoro::Task<QString> create(VeylCollection collection, VeylMap map, VeylSession session);
    // Merges the map into the document (creates it when missing). Refuses
    // with foreignDocument a document the session may not change, checked in
    // the same transaction as the write; notMember for a chat the writer is
    // not part of.
    [[nodiscard]] QCoro::Task<void> write(VeylCollection collection, QString id, VeylMap map, VeylSession session);
    // Merges into an existing document; false when there is none or the
    // session may not change it. Field rules still refuse with an exception.
    [[nodiscard]] QCoro::Task<bool> update(VeylCollection collection, QString id, VeylMap map, VeylSession session);
    // Deletes the document and then the files it links; false when there is
    // none or the session may not change it. Retained billing collections:
    // StateError "Abrechnung wird aufbewahrt. Archiv oder Korrektur
    // verwenden." before anything is read.
    [[nodiscard]] QCoro::Task<bool> remove(VeylCollection collection, QString id, VeylSession session);

    // Read, check, write in one transaction, for rules that depend on the
    // stored document beyond the scope's (the author guard): the write rule
    // first; then inside one raw transaction the stored document is read,
    // the scope's checks of write apply (foreignDocument, notMember), decide
    // gives the map (none: nothing is written, the result is false) or
    // throws, the field rules apply and the stamped map is merged. True when
    // written.
    [[nodiscard]] QCoro::Task<bool> writeChecked(VeylCollection collection, QString id, VeylSession session,
                                   VeylWriteDecision decide);
    // The same for removal: as remove (false for a missing document or one
    // the session may not change), but decide is asked in the same
    // transaction before the delete; false from decide deletes nothing and
    // gives false, an exception reaches the caller. The linked files are
    // swept after the commit.
    [[nodiscard]] QCoro::Task<bool> removeChecked(VeylCollection collection, QString id, VeylSession session,
                                    VeylRemoveDecision decide);

    // --- Transactions --------------------------------------------------
    // Handlers go into named variables before the co_await: core/src/async/README.md.

    // Runs the handler (VeylTransaction& → QCoro::Task<R>) with a fresh
    // VeylTransaction per attempt inside one database transaction and gives
    // its result. The handler may run more than once. It reaches documents
    // only through the checked transaction's calls (tenant sub-collections
    // of the session's own tenant).
    template <typename Handler>
    [[nodiscard]] auto runTransaction(VeylSession session, Handler handler) -> std::invoke_result_t<Handler&, VeylTransaction&>;

    // Runs the handler (VeylRawTransaction& → QCoro::Task<R>) inside one
    // database transaction, for callers that resolve paths and stamps
    // themselves. Every path segment and id must be one path segment
    // (ArgumentError "Kein Dokumentpfadstück"; a path of an even number of
    // segments: "Kein Sammlungspfad"). Writes into collections whose rules
    // need a session
    // ("users", "tenants", the operator's collections) are refused here
    // (StateError "Rohe Transaktionen schreiben nicht in " + path + …): they
    // go through the checked operations. A record kept as created must have
    // been read in this transaction before it is written or removed
    // (StateError as below) and is only created, never changed or removed
    // (VeylWriteDenied writeOnce).
    template <typename Handler>
    [[nodiscard]] auto rawRunTransaction(Handler handler) -> std::invoke_result_t<Handler&, VeylRawTransaction&>;

    // The operator's raw transaction: only a session with the owner role may
    // (VeylWriteDenied missingRole, rule owner, before anything is read),
    // since raw paths carry no scope that would keep anyone else inside his
    // tenant. As rawRunTransaction, but writes into documents under access
    // rules ("users", "tenants", records kept as created, the operator's
    // collections) are allowed and checked against the session when set or
    // remove is called: the document must have been read in this transaction
    // (StateError "Referenz vor dem Schreiben lesen: " + path/id otherwise),
    // then the collection's write rule and the access rules apply to the
    // stored document as read; a refusal fails the whole transaction.
    // Nothing is stamped. For atomic changes of several such documents (both
    // sides of a partner link).
    template <typename Handler>
    [[nodiscard]] auto rawRunTransaction(VeylSession session, Handler handler)
        -> std::invoke_result_t<Handler&, VeylRawTransaction&>;

    // --- Operator access -----------------------------------------------

    // A document by collection path and id, without scope: for the account
    // and tenant administration and the sign-in report objection. Only an
    // owner session may (VeylReadDenied of path/id otherwise, before
    // anything is read). The path and id rules of rawRunTransaction apply.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> rawRead(QString path, QString id, VeylSession session);
    // Merges the map into a document by collection path and id, without
    // scope or stamps. Only an owner session may (VeylWriteDenied missingRole
    // otherwise); the path and id rules of rawRunTransaction apply; the
    // access rules hold, checked in one transaction with the write where the
    // document falls under one (a record kept as created is not changed by
    // the owner either).
    [[nodiscard]] QCoro::Task<void> rawWrite(QString path, QString id, VeylMap map, VeylSession session);

    // --- Sub-collections ----------------------------------------------

    // The documents below one document of a collection ("vehicles/v1/
    // handovers"), reached only through a parent that belongs to the
    // session: store/veyl_sub_collections.h.
    class SubCollections;

    // --- Helpers -------------------------------------------------------

    // Deletes each referenced file through the file store's checks, one
    // after the other; a failing deletion is ignored and the next proceeds.
    // Nothing without a file store.
    [[nodiscard]] QCoro::Task<void> sweepFiles(QSet<VeylFileRef> refs, VeylSession session);
    // A copy of the map with the scope's stamps.
    VeylMap stamp(const VeylCollection& collection, const VeylMap& map, const VeylSession& session) const;
    // The scope's belonging test and the read rule of VeylFieldRules.
    bool belongsTo(const VeylCollection& collection, const VeylDocument& document, const VeylSession& session) const;

protected:
    // --- Raw primitives: on collection paths, without sessions ----------

    [[nodiscard]] virtual QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) = 0;
    // The single read of readLive: never from a cache. Default: rawGet.
    [[nodiscard]] virtual QCoro::Task<std::optional<VeylDocument>> rawGetLive(QString path, QString id);
    [[nodiscard]] virtual QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters,
                                                      QList<VeylOrder> orders, std::optional<int> limit) = 0;
    virtual VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters,
                                                     QList<VeylOrder> orders, std::optional<int> limit) = 0;
    // A new document under a new id; gives the id.
    [[nodiscard]] virtual QCoro::Task<QString> rawAdd(QString path, VeylMap map) = 0;
    // Merges the map into the document, creating it when missing.
    [[nodiscard]] virtual QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) = 0;
    // Merges only into an existing document; false when there is none.
    // Default: rawGet, then rawSet when it exists.
    [[nodiscard]] virtual QCoro::Task<bool> rawUpdate(QString path, QString id, VeylMap map);
    [[nodiscard]] virtual QCoro::Task<void> rawDelete(QString path, QString id) = 0;
    [[nodiscard]] virtual QCoro::Task<VeylPresence> rawPresence(QString path, QString id) = 0;
    // Defaults for the id ranges: every document of the path (rawFetch
    // without filters), filtered by id and sorted by id text; the prefix
    // takes any continuation and applies the limit after sorting.
    [[nodiscard]] virtual QCoro::Task<QList<VeylDocument>> rawFetchByIdPrefix(QString path, QString prefix,
                                                                std::optional<int> limit);
    [[nodiscard]] virtual QCoro::Task<QList<VeylDocument>> rawFetchByIdRange(QString path, QString fromId, QString toId);
    virtual VeylStream<QList<VeylDocument>> rawWatchByIdRange(QString path, QString fromId, QString toId);
    // Runs the handler in one transaction of the implementation, once per
    // attempt, and commits its writes; a handler's exception writes nothing
    // and reaches the caller.
    [[nodiscard]] virtual QCoro::Task<void> rawTransaction(RawHandler handler) = 0;

private:
    // The check of a narrowed session (see above) before a read or a write
    // of the collection; nothing for other sessions and scopes.
    [[nodiscard]] QCoro::Task<void> checkEmployeeRead(VeylCollection collection, VeylSession session, QString path);
    [[nodiscard]] QCoro::Task<void> checkEmployeeWrite(VeylCollection collection, VeylSession session);
    [[nodiscard]] QCoro::Task<bool> isEmployeeOfTenant(UserId employee, TenantId tenant);
    // The stream, emitting only while the narrowed session's employee
    // belongs to its tenant; the stream itself for any other.
    VeylStream<QList<VeylDocument>> whileEmployee(VeylStream<QList<VeylDocument>> stream, VeylCollection collection,
                                                  VeylSession session, QString path);

    [[nodiscard]] QCoro::Task<void> runCheckedTransaction(VeylSession session,
                                            std::function<QCoro::Task<void>(VeylTransaction&)> body);
    [[nodiscard]] QCoro::Task<void> runGuardedRawTransaction(RawHandler body);
    [[nodiscard]] QCoro::Task<void> runSessionRawTransaction(VeylSession session, RawHandler body);

    VeylFileStore* m_files = nullptr;

};

namespace detail {

template <typename R>
struct TransactionResultSlot {
    std::optional<R> value;
};
template <>
struct TransactionResultSlot<void> {};

// Stores the result of one attempt of a handler; a later attempt replaces it.
// A plain functor, not a capturing coroutine lambda: the handler lives in a
// shared pointer that the running attempt keeps.
template <typename Handler, typename Transaction>
struct TransactionAttempt {
    using Result = typename std::invoke_result_t<Handler&, Transaction&>::value_type;

    std::shared_ptr<Handler> handler;
    std::shared_ptr<TransactionResultSlot<Result>> slot;

    QCoro::Task<void> operator()(Transaction& transaction) const { return run(handler, slot, transaction); }

    static QCoro::Task<void> run(std::shared_ptr<Handler> handler, std::shared_ptr<TransactionResultSlot<Result>> slot,
                                 Transaction& transaction)
    {
        if constexpr (std::is_void_v<Result>) {
            co_await (*handler)(transaction);
        } else {
            slot->value.reset();
            slot->value.emplace(co_await (*handler)(transaction));
        }
    }
};

} // namespace detail

template <typename Handler>
auto VeylStore::runTransaction(VeylSession session, Handler handler)
    -> std::invoke_result_t<Handler&, VeylTransaction&>
{
    using Attempt = detail::TransactionAttempt<Handler, VeylTransaction>;
    using Result = typename Attempt::Result;
    auto slot = std::make_shared<detail::TransactionResultSlot<Result>>();
    std::function<QCoro::Task<void>(VeylTransaction&)> attempt =
        Attempt{std::make_shared<Handler>(std::move(handler)), slot};
    co_await runCheckedTransaction(std::move(session), std::move(attempt));
    if constexpr (std::is_void_v<Result>)
        co_return;
    else
        co_return std::move(*slot->value);
}

template <typename Handler>
auto VeylStore::rawRunTransaction(Handler handler) -> std::invoke_result_t<Handler&, VeylRawTransaction&>
{
    using Attempt = detail::TransactionAttempt<Handler, VeylRawTransaction>;
    using Result = typename Attempt::Result;
    auto slot = std::make_shared<detail::TransactionResultSlot<Result>>();
    RawHandler attempt = Attempt{std::make_shared<Handler>(std::move(handler)), slot};
    co_await runGuardedRawTransaction(std::move(attempt));
    if constexpr (std::is_void_v<Result>)
        co_return;
    else
        co_return std::move(*slot->value);
}

template <typename Handler>
auto VeylStore::rawRunTransaction(VeylSession session, Handler handler)
    -> std::invoke_result_t<Handler&, VeylRawTransaction&>
{
    using Attempt = detail::TransactionAttempt<Handler, VeylRawTransaction>;
    using Result = typename Attempt::Result;
    auto slot = std::make_shared<detail::TransactionResultSlot<Result>>();
    RawHandler attempt = Attempt{std::make_shared<Handler>(std::move(handler)), slot};
    co_await runSessionRawTransaction(std::move(session), std::move(attempt));
    if constexpr (std::is_void_v<Result>)
        co_return;
    else
        co_return std::move(*slot->value);
}

} // namespace veyl
