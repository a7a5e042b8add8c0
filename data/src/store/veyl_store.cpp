#include "veyl_store.h"

#include "store/veyl_field_rules.h"

#include "collection/veyl_collections.h"
#include "collection/veyl_scope_rules.h"
#include "files/veyl_file_links.h"

#include "errors/failure_text.h"
#include "value/veyl_storable.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace veyl {

namespace {

// Billing records are kept for the statutory periods; they are archived or
// corrected, never removed through the store.
bool isRetainedBilling(const VeylCollection& collection)
{
    static const QSet<QString> retained{
        QStringLiteral("billing_customers"),
        QStringLiteral("billing_service_categories"),
        QStringLiteral("billing_catalog_items"),
        QStringLiteral("billing_documents"),
        QStringLiteral("billing_document_items"),
        QStringLiteral("billing_payments"),
        QStringLiteral("billing_reminders"),
        QStringLiteral("billing_expenses"),
        QStringLiteral("billing_recurring_expenses"),
        QStringLiteral("billing_recurring_templates"),
        QStringLiteral("billing_recurring_template_items"),
        QStringLiteral("billing_vat_returns"),
        QStringLiteral("billing_contract_templates"),
        QStringLiteral("billing_contracts"),
        QStringLiteral("counters"),
        QStringLiteral("invoice_journal"),
        QStringLiteral("billing_audit_log"),
        QStringLiteral("billing_settings"),
        QStringLiteral("billing_stored_files"),
    };
    return retained.contains(collection.name());
}

// Scopes whose documents share one top-level collection and are told apart
// by their fields: an id alone could name another tenant's or user's document.
bool isFieldScoped(VeylScope scope)
{
    return scope == VeylScope::perTenant || scope == VeylScope::perUser || scope == VeylScope::tenantOrGlobal
        || scope == VeylScope::perTenantMembers;
}

void checkWriteRule(const VeylCollection& collection, const VeylSession& session)
{
    if (!collection.mayWrite(session))
        throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::missingRole, collection.writeAccess(),
                              session.roles());
}

[[noreturn]] void denyWrite(const VeylCollection& collection, VeylWriteDenialReason reason,
                            const VeylSession& session)
{
    throw VeylWriteDenied(collection.name(), reason, collection.writeAccess(), session.roles());
}

bool listsParticipant(const VeylMap& map, const VeylSession& session)
{
    const VeylValue& participants = map.value(u"participants");
    if (!participants.isList())
        return false;
    for (const VeylValue& item : participants.toList())
        if (item.isText() && item.toText() == session.user().value())
            return true;
    return false;
}

void checkId(const QString& id, const QString& name)
{
    if (id.isEmpty() || id.contains(u'/'))
        throw ArgumentError(QStringLiteral("leer oder mit /"), name, id);
}

// A collection path given to a raw operation: an odd number of segments,
// each one path segment, so that no path climbs out of its place.
void checkRawPath(const QString& path)
{
    const QList<QStringView> parts = QStringView(path).split(u'/');
    for (const QStringView part : parts)
        if (!detail::isPathSegment(part))
            throw ArgumentError(QStringLiteral("Kein Dokumentpfadstück"), QStringLiteral("path"), path);
    if (parts.size() % 2 == 0)
        throw ArgumentError(QStringLiteral("Kein Sammlungspfad"), QStringLiteral("path"), path);
}

// Raw paths carry no scope that would keep anyone else inside his tenant:
// the raw calls with a session are the operator's.
void checkOperatorRead(const VeylSession& session, const QString& path, const QString& id)
{
    if (!session.hasRole(VeylRole::owner))
        throw VeylReadDenied(path + u'/' + id);
}

void checkOperatorTransaction(const VeylSession& session)
{
    if (!VeylWriteRules::owner.allows(session))
        throw VeylWriteDenied(QStringLiteral("Rohe Transaktion"), VeylWriteDenialReason::missingRole,
                              VeylWriteRules::owner, session.roles());
}

// The scope's belonging test and the read rule of the access rules.
bool visible(const VeylCollection& collection, const VeylDocument& document, const VeylSession& session)
{
    return VeylScopeRules::belongs(collection, document.data(), session)
        && VeylFieldRules::mayRead(collection, document.id(), session)
        && VeylFieldRules::mayReadDocument(collection, document.data(), session);
}

// Only the documents the query's session may read.
QList<VeylDocument> readableFilter(const VeylQuery& query, const QList<VeylDocument>& documents)
{
    QList<VeylDocument> kept;
    kept.reserve(documents.size());
    for (const VeylDocument& document : documents)
        if (VeylFieldRules::mayRead(query.collection(), document.id(), query.session())
            && VeylFieldRules::mayReadDocument(query.collection(), document.data(), query.session()))
            kept.append(document);
    return kept;
}

// Whether calls of the session on the collection reach the records of a
// narrowed session's employee.
bool narrowsToEmployee(const VeylCollection& collection, const VeylSession& session)
{
    return session.clerk().has_value() && collection.scope() == VeylScope::underUser;
}

// Whether a live read of an employee's user document shows him in the tenant.
bool showsEmployeeOf(const QList<VeylDocument>& users, const TenantId& tenant)
{
    return !users.isEmpty() && VeylScopeRules::tenantOfUser(users.first().data()) == tenant;
}

std::optional<VeylMap> dataOf(const std::optional<VeylDocument>& document)
{
    if (!document)
        return std::nullopt;
    return document->data();
}

bool keptByTenantOrGlobal(const VeylDocument& document, const TenantId& tenant)
{
    if (!document.has(QStringLiteral("tenantId")))
        return false;
    const std::optional<QString> owner = document.string(QStringLiteral("tenantId"));
    return !owner || *owner == tenant.value();
}

QList<VeylDocument> tenantOrGlobalFilter(const VeylQuery& query, const QList<VeylDocument>& documents)
{
    if (query.collection().scope() != VeylScope::tenantOrGlobal || query.isAcrossAllTenants() || !query.tenant())
        return documents;
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (keptByTenantOrGlobal(document, *query.tenant()))
            kept.append(document);
    return kept;
}

QList<VeylDocument> sortedById(QList<VeylDocument> documents)
{
    std::stable_sort(documents.begin(), documents.end(),
                     [](const VeylDocument& a, const VeylDocument& b) { return a.id() < b.id(); });
    return documents;
}

QList<VeylDocument> inIdRange(const QList<VeylDocument>& documents, const QString& fromId, const QString& toId)
{
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (!(document.id() < fromId) && !(toId < document.id()))
            kept.append(document);
    return sortedById(std::move(kept));
}

// Whether the collection is written only by tenants with a switch on.
bool needsTenantSwitch(const VeylCollection& collection)
{
    return VeylFieldRules::tenantSwitchOf(collection).has_value();
}

// The session's tenant document as the raw transaction reads it, for the
// check of a tenant switch; none when missing or when the tenant id cannot
// name a document.
QCoro::Task<std::optional<VeylMap>> tenantOfSession(VeylRawTransaction& raw, VeylSession session)
{
    const QString tenant = session.tenant().value();
    if (!detail::isPathSegment(tenant))
        co_return std::nullopt;
    co_return dataOf(co_await raw.get(collections::tenants.name(), tenant));
}

// How a write meets a document that is there or not.
enum class WriteMode {
    write,  // refuse a foreign document with an exception
    update, // answer false for a missing or foreign document
};

// One attempt of a checked write: read, check, write in one transaction.
// A plain functor (not a capturing coroutine lambda); every attempt runs on
// its own copy.
struct WriteAttempt {
    const VeylStore* store;
    VeylCollection collection;
    QString path;
    QString id;
    VeylSession session;
    WriteMode mode;
    VeylWriteDecision decide; // absent: the given map
    VeylMap map;
    std::shared_ptr<bool> written;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(*this, raw); }

    static QCoro::Task<void> run(WriteAttempt self, VeylRawTransaction& raw)
    {
        *self.written = false;
        std::optional<VeylMap> tenant;
        if (needsTenantSwitch(self.collection))
            tenant = co_await tenantOfSession(raw, self.session);
        const std::optional<VeylDocument> stored = co_await raw.get(self.path, self.id);
        const VeylScope scope = self.collection.scope();
        if (stored) {
            const bool changeable = scope == VeylScope::perTenantMembers
                ? VeylScopeRules::belongs(self.collection, stored->data(), self.session)
                : VeylScopeRules::mayChange(self.collection, stored->data(), self.session);
            if (!changeable) {
                if (self.mode == WriteMode::update)
                    co_return;
                denyWrite(self.collection, VeylWriteDenialReason::foreignDocument, self.session);
            }
        } else if (self.mode == WriteMode::update) {
            co_return;
        }
        VeylMap map = self.map;
        if (self.decide) {
            std::optional<VeylMap> decided = self.decide(stored);
            if (!decided)
                co_return;
            map = std::move(*decided);
            storable::check(map);
        }
        if (!stored && scope == VeylScope::perTenantMembers && !listsParticipant(map, self.session))
            denyWrite(self.collection, VeylWriteDenialReason::notMember, self.session);
        VeylFieldRules::checkTenantSwitch(self.collection, tenant, self.session);
        VeylFieldRules::checkWrite(self.collection, self.id, dataOf(stored), map, self.session);
        raw.set(self.path, self.id, self.store->stamp(self.collection, map, self.session));
        *self.written = true;
    }
};

// One attempt of a checked removal; the removed data stays behind for the
// sweep of linked files after the commit.
struct RemoveAttempt {
    VeylCollection collection;
    QString path;
    QString id;
    VeylSession session;
    VeylRemoveDecision decide; // absent: remove
    std::shared_ptr<std::optional<VeylMap>> removed;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(*this, raw); }

    static QCoro::Task<void> run(RemoveAttempt self, VeylRawTransaction& raw)
    {
        self.removed->reset();
        std::optional<VeylMap> tenant;
        if (needsTenantSwitch(self.collection))
            tenant = co_await tenantOfSession(raw, self.session);
        const std::optional<VeylDocument> stored = co_await raw.get(self.path, self.id);
        if (!stored)
            co_return;
        // Outside tenantOrGlobal a document that does not belong reads as
        // missing, as a single read would give it.
        if (self.collection.scope() != VeylScope::tenantOrGlobal
            && !VeylScopeRules::belongs(self.collection, stored->data(), self.session))
            co_return;
        if (!VeylScopeRules::mayChange(self.collection, stored->data(), self.session))
            co_return;
        if (self.decide && !self.decide(*stored))
            co_return;
        VeylFieldRules::checkTenantSwitch(self.collection, tenant, self.session);
        VeylFieldRules::checkRemove(self.collection, self.id, stored->data(), self.session);
        raw.remove(self.path, self.id);
        *self.removed = stored->data();
    }
};

// One attempt of an operator's raw write into a document under access
// rules: the rules see the document as stored in the same transaction.
struct RawWriteAttempt {
    VeylCollection collection;
    QString path;
    QString id;
    VeylMap map;
    VeylSession session;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(*this, raw); }

    static QCoro::Task<void> run(RawWriteAttempt self, VeylRawTransaction& raw)
    {
        std::optional<VeylMap> tenant;
        if (needsTenantSwitch(self.collection))
            tenant = co_await tenantOfSession(raw, self.session);
        const std::optional<VeylDocument> stored = co_await raw.get(self.path, self.id);
        VeylFieldRules::checkTenantSwitch(self.collection, tenant, self.session);
        VeylFieldRules::checkWrite(self.collection, self.id, dataOf(stored), self.map, self.session);
        raw.set(self.path, self.id, self.map);
    }
};

struct CheckedAttempt {
    const VeylStore* store;
    VeylSession session;
    std::function<QCoro::Task<void>(VeylTransaction&)> body;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(store, session, body, raw); }

    static QCoro::Task<void> run(const VeylStore* store, VeylSession session,
                                 std::function<QCoro::Task<void>(VeylTransaction&)> body, VeylRawTransaction& raw)
    {
        VeylTransaction transaction(*store, raw, std::move(session));
        co_await body(transaction);
    }
};

// The raw transaction that callers of rawRunTransaction get. Paths without
// access rules pass as they are; a write into a document under a rule is
// checked against the document as this transaction read it, so it must have
// been read first. With a session the collection's write rule and every rule
// apply; without one, collections whose rules depend on the writer ("users",
// "tenants", the operator's collections) are refused, since they go through
// the checked operations, and the rules of kept records still hold.
class CheckedRawTransaction final : public VeylRawTransaction {
public:
    CheckedRawTransaction(VeylRawTransaction& inner, std::optional<VeylSession> session)
        : m_inner(inner), m_session(std::move(session))
    {
    }

    QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
    {
        checkPlace(path, id);
        return read(this, std::move(path), std::move(id));
    }
    void set(const QString& path, const QString& id, const VeylMap& map) override
    {
        storable::check(map);
        checkPlace(path, id);
        if (const VeylCollection* collection = governed(path, id)) {
            const std::optional<VeylMap> stored = storedOf(path, id);
            checkTenantSwitch(*collection);
            if (m_session)
                VeylFieldRules::checkWrite(*collection, id, stored, map, *m_session);
            else
                VeylFieldRules::checkWriteWithoutSession(*collection, id, stored, map);
        }
        m_inner.set(path, id, map);
    }
    void remove(const QString& path, const QString& id) override
    {
        checkPlace(path, id);
        if (const VeylCollection* collection = governed(path, id)) {
            if (const std::optional<VeylMap> stored = storedOf(path, id)) {
                checkTenantSwitch(*collection);
                if (m_session)
                    VeylFieldRules::checkRemove(*collection, id, *stored, *m_session);
                else
                    VeylFieldRules::checkRemoveWithoutSession(*collection, id, *stored);
            }
        }
        m_inner.remove(path, id);
    }

private:
    static void checkPlace(const QString& path, const QString& id)
    {
        checkRawPath(path);
        detail::checkedDocumentId(id);
    }

    static QCoro::Task<std::optional<VeylDocument>> read(CheckedRawTransaction* self, QString path, QString id)
    {
        std::optional<VeylDocument> document = co_await self->m_inner.get(path, id);
        self->m_reads.insert(path + u'/' + id, dataOf(document));
        co_return document;
    }

    // The collection whose rules the write must pass, none when the document
    // has none.
    const VeylCollection* governed(const QString& path, const QString& id) const
    {
        const VeylCollection* collection = VeylFieldRules::governedAt(path);
        if (!collection || !VeylFieldRules::governs(*collection, id))
            return nullptr;
        if (m_session)
            checkWriteRule(*collection, *m_session);
        else if (VeylFieldRules::needsSession(*collection))
            throw StateError(QStringLiteral("Rohe Transaktionen schreiben nicht in ") + path
                             + QStringLiteral(" - dafuer gibt es die geprueften Schreibwege."));
        return collection;
    }

    // A collection with a tenant switch (only reached with a session) needs
    // the session's tenant document, read in this transaction like the
    // document itself.
    void checkTenantSwitch(const VeylCollection& collection) const
    {
        if (!m_session || !needsTenantSwitch(collection))
            return;
        VeylFieldRules::checkTenantSwitch(collection, storedOf(collections::tenants.name(), m_session->tenant().value()),
                                          *m_session);
    }

    std::optional<VeylMap> storedOf(const QString& path, const QString& id) const
    {
        const QString key = path + u'/' + id;
        const auto read = m_reads.constFind(key);
        if (read == m_reads.constEnd())
            throw StateError(QStringLiteral("Referenz vor dem Schreiben lesen: ") + key);
        return read.value();
    }

    VeylRawTransaction& m_inner;
    std::optional<VeylSession> m_session;
    QHash<QString, std::optional<VeylMap>> m_reads;
};

struct GuardedAttempt {
    VeylStore::RawHandler body;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(body, raw); }

    static QCoro::Task<void> run(VeylStore::RawHandler body, VeylRawTransaction& raw)
    {
        CheckedRawTransaction guarded(raw, std::nullopt);
        co_await body(guarded);
    }
};

struct SessionAttempt {
    VeylSession session;
    VeylStore::RawHandler body;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(session, body, raw); }

    static QCoro::Task<void> run(VeylSession session, VeylStore::RawHandler body, VeylRawTransaction& raw)
    {
        CheckedRawTransaction checked(raw, std::move(session));
        co_await body(checked);
    }
};

VeylStoreFailure classifyText(const QString& text)
{
    const auto has = [&](const char* needle) { return text.contains(QLatin1String(needle)); };
    if (has("permission-denied") || has("PERMISSION_DENIED"))
        return VeylStoreFailure::noPermission;
    if (has("unauthenticated") || has("UNAUTHENTICATED"))
        return VeylStoreFailure::notSignedIn;
    if (has("/unavailable]") || has("UNAVAILABLE") || has("deadline-exceeded") || has("DEADLINE_EXCEEDED"))
        return VeylStoreFailure::unavailable;
    return VeylStoreFailure::unknown;
}

} // namespace

// --- VeylStoreFailure ---------------------------------------------------

VeylStoreFailure VeylStoreFailure::of(const std::exception& error)
{
    if (dynamic_cast<const VeylReadDenied*>(&error) || dynamic_cast<const VeylWriteDenied*>(&error))
        return noPermission;
    if (dynamic_cast<const VeylTimeout*>(&error))
        return unavailable;
    return classifyText(veylFailureText(error));
}

VeylStoreFailure VeylStoreFailure::of(std::exception_ptr error)
{
    if (!error)
        return unknown;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return of(e);
    } catch (...) {
        return unknown;
    }
}

QString VeylStoreFailure::name() const
{
    switch (m_value) {
    case noPermission:
        return QStringLiteral("noPermission");
    case unavailable:
        return QStringLiteral("unavailable");
    case notSignedIn:
        return QStringLiteral("notSignedIn");
    case unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

// --- VeylStore ------------------------------------------------------------

VeylStore::VeylStore(VeylFileStore* files) : m_files(files) {}

VeylStore::~VeylStore() = default;

QCoro::Task<std::optional<VeylDocument>> VeylStore::read(VeylCollection collection, QString id, VeylSession session)
{
    detail::checkedDocumentId(id);
    const QString path = collection.pathFor(session);
    if (!VeylFieldRules::mayRead(collection, id, session))
        co_return std::nullopt;
    co_await checkEmployeeRead(collection, session, path);
    std::optional<VeylDocument> document = co_await rawGet(path, id);
    if (!document || !belongsTo(collection, *document, session)
        || !VeylFieldRules::mayReadDocument(collection, document->data(), session))
        co_return std::nullopt;
    co_return document;
}

QCoro::Task<std::optional<VeylDocument>> VeylStore::readLive(VeylCollection collection, QString id,
                                                             VeylSession session)
{
    detail::checkedDocumentId(id);
    const QString path = collection.pathFor(session);
    if (!VeylFieldRules::mayRead(collection, id, session))
        co_return std::nullopt;
    co_await checkEmployeeRead(collection, session, path);
    std::optional<VeylDocument> document = co_await rawGetLive(path, id);
    if (!document || !belongsTo(collection, *document, session)
        || !VeylFieldRules::mayReadDocument(collection, document->data(), session))
        co_return std::nullopt;
    co_return document;
}

QCoro::Task<QList<VeylDocument>> VeylStore::fetch(VeylQuery query)
{
    co_await checkEmployeeRead(query.collection(), query.session(), query.path());
    const QList<VeylDocument> documents =
        co_await rawFetch(query.path(), query.allFilters(), query.orders(), query.limit());
    co_return readableFilter(query, tenantOrGlobalFilter(query, documents));
}

VeylStream<QList<VeylDocument>> VeylStore::watch(VeylQuery query)
{
    VeylStream<QList<VeylDocument>> documents =
        rawWatch(query.path(), query.allFilters(), query.orders(), query.limit())
            .map([query](const QList<VeylDocument>& documents) {
                return readableFilter(query, tenantOrGlobalFilter(query, documents));
            });
    return whileEmployee(std::move(documents), query.collection(), query.session(), query.path());
}

QCoro::Task<QList<VeylDocument>> VeylStore::fetchByIdPrefix(VeylCollection collection, QString idPrefix,
                                                            VeylSession session, std::optional<int> limit)
{
    checkId(idPrefix, QStringLiteral("idPrefix"));
    const QString path = collection.pathFor(session);
    co_await checkEmployeeRead(collection, session, path);
    const QList<VeylDocument> documents = co_await rawFetchByIdPrefix(path, idPrefix, limit);
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (belongsTo(collection, document, session)
            && VeylFieldRules::mayReadDocument(collection, document.data(), session))
            kept.append(document);
    co_return kept;
}

QCoro::Task<QList<VeylDocument>> VeylStore::fetchByIdRange(VeylCollection collection, QString fromId, QString toId,
                                                           VeylSession session)
{
    checkId(fromId, QStringLiteral("fromId"));
    checkId(toId, QStringLiteral("toId"));
    if (toId < fromId)
        co_return QList<VeylDocument>();
    const QString path = collection.pathFor(session);
    co_await checkEmployeeRead(collection, session, path);
    const QList<VeylDocument> documents = co_await rawFetchByIdRange(path, fromId, toId);
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (belongsTo(collection, document, session)
            && VeylFieldRules::mayReadDocument(collection, document.data(), session))
            kept.append(document);
    co_return kept;
}

VeylStream<QList<VeylDocument>> VeylStore::watchByIdRange(VeylCollection collection, QString fromId, QString toId,
                                                          VeylSession session)
{
    checkId(fromId, QStringLiteral("fromId"));
    checkId(toId, QStringLiteral("toId"));
    if (toId < fromId) {
        return VeylStream<QList<VeylDocument>>(
            [](VeylStream<QList<VeylDocument>>::OnData onData, VeylStream<QList<VeylDocument>>::OnError) {
                onData(QList<VeylDocument>());
                return VeylSubscription();
            });
    }
    const QString path = collection.pathFor(session);
    VeylStream<QList<VeylDocument>> documents =
        rawWatchByIdRange(path, fromId, toId).map([collection, session](const QList<VeylDocument>& documents) {
            QList<VeylDocument> kept;
            for (const VeylDocument& document : documents)
                if (visible(collection, document, session))
                    kept.append(document);
            return kept;
        });
    return whileEmployee(std::move(documents), collection, session, path);
}

QCoro::Task<VeylPresence> VeylStore::presence(VeylCollection collection, QString id, VeylSession session)
{
    detail::checkedDocumentId(id);
    const QString path = collection.pathFor(session);
    if (!VeylFieldRules::mayRead(collection, id, session))
        co_return VeylPresence::absent;
    co_await checkEmployeeRead(collection, session, path);
    const VeylPresence raw = co_await rawPresence(path, id);
    if (raw != VeylPresence::present || !isFieldScoped(collection.scope()))
        co_return raw;
    std::optional<VeylDocument> document;
    bool failed = false;
    try {
        document = co_await rawGet(path, id);
    } catch (...) {
        failed = true;
    }
    if (failed || !document)
        co_return VeylPresence::unknown;
    co_return belongsTo(collection, *document, session) ? VeylPresence::present : VeylPresence::absent;
}

QCoro::Task<QString> VeylStore::create(VeylCollection collection, VeylMap map, VeylSession session)
{
    // Before the rules and the stamps copy the map (see storable::check).
    storable::check(map);
    checkWriteRule(collection, session);
    if (collection.scope() == VeylScope::perTenantMembers && !listsParticipant(map, session))
        denyWrite(collection, VeylWriteDenialReason::notMember, session);
    const QString path = collection.pathFor(session);
    co_await checkEmployeeWrite(collection, session);
    // A new id names no stored document; only the fields can be refused.
    // The tenant switch is read just before: a new document cannot collide
    // with a stored one, so only a switch turned off in between could slip
    // through, and that write was asked for while it was on.
    if (needsTenantSwitch(collection)) {
        const QString tenant = session.tenant().value();
        std::optional<VeylMap> tenantData;
        if (detail::isPathSegment(tenant))
            tenantData = dataOf(co_await rawGet(collections::tenants.name(), tenant));
        VeylFieldRules::checkTenantSwitch(collection, tenantData, session);
    }
    VeylFieldRules::checkWrite(collection, QString(), std::nullopt, map, session);
    VeylMap stamped = stamp(collection, map, session);
    co_return co_await rawAdd(path, std::move(stamped));
}

QCoro::Task<void> VeylStore::write(VeylCollection collection, QString id, VeylMap map, VeylSession session)
{
    storable::check(map);
    detail::checkedDocumentId(id);
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
    co_await checkEmployeeWrite(collection, session);
    if (!isFieldScoped(collection.scope()) && !VeylFieldRules::governs(collection, id)) {
        // Path-separated scopes: the path alone keeps other tenants out.
        VeylMap stamped = stamp(collection, map, session);
        co_await rawSet(path, id, std::move(stamped));
        co_return;
    }
    // The check and the write in one transaction, so a document of another
    // tenant or user cannot be taken over between the two (also in
    // collections that everyone may write).
    auto written = std::make_shared<bool>(false);
    RawHandler attempt =
        WriteAttempt{this, collection, path, id, session, WriteMode::write, {}, std::move(map), written};
    co_await rawTransaction(std::move(attempt));
}

QCoro::Task<bool> VeylStore::update(VeylCollection collection, QString id, VeylMap map, VeylSession session)
{
    storable::check(map);
    detail::checkedDocumentId(id);
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
    co_await checkEmployeeWrite(collection, session);
    if (!isFieldScoped(collection.scope()) && !VeylFieldRules::governs(collection, id)) {
        VeylMap stamped = stamp(collection, map, session);
        co_return co_await rawUpdate(path, id, std::move(stamped));
    }
    auto written = std::make_shared<bool>(false);
    RawHandler attempt =
        WriteAttempt{this, collection, path, id, session, WriteMode::update, {}, std::move(map), written};
    co_await rawTransaction(std::move(attempt));
    co_return *written;
}

QCoro::Task<bool> VeylStore::writeChecked(VeylCollection collection, QString id, VeylSession session,
                                          VeylWriteDecision decide)
{
    detail::checkedDocumentId(id);
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
    co_await checkEmployeeWrite(collection, session);
    auto written = std::make_shared<bool>(false);
    RawHandler attempt =
        WriteAttempt{this, collection, path, id, session, WriteMode::write, std::move(decide), {}, written};
    co_await rawTransaction(std::move(attempt));
    co_return *written;
}

QCoro::Task<bool> VeylStore::remove(VeylCollection collection, QString id, VeylSession session)
{
    VeylRemoveDecision always;
    co_return co_await removeChecked(std::move(collection), std::move(id), std::move(session), std::move(always));
}

QCoro::Task<bool> VeylStore::removeChecked(VeylCollection collection, QString id, VeylSession session,
                                           VeylRemoveDecision decide)
{
    detail::checkedDocumentId(id);
    checkWriteRule(collection, session);
    if (isRetainedBilling(collection))
        throw StateError(QStringLiteral("Abrechnung wird aufbewahrt. Archiv oder Korrektur verwenden."));
    const QString path = collection.pathFor(session);
    co_await checkEmployeeWrite(collection, session);
    auto removed = std::make_shared<std::optional<VeylMap>>();
    RawHandler attempt = RemoveAttempt{collection, path, id, session, std::move(decide), removed};
    co_await rawTransaction(std::move(attempt));
    if (!*removed)
        co_return false;
    // The files go only after the document is gone for good.
    QSet<VeylFileRef> refs = VeylFileLinks::refsOf(collection, **removed, session);
    co_await sweepFiles(std::move(refs), session);
    co_return true;
}

QCoro::Task<std::optional<VeylDocument>> VeylStore::rawRead(QString path, QString id, VeylSession session)
{
    checkOperatorRead(session, path, id);
    checkRawPath(path);
    detail::checkedDocumentId(id);
    co_return co_await rawGet(std::move(path), std::move(id));
}

QCoro::Task<void> VeylStore::rawWrite(QString path, QString id, VeylMap map, VeylSession session)
{
    storable::check(map);
    // Without scope and stamps nothing else would keep a writer inside his
    // tenant, so only the operator may. He passes the field rules, but
    // records kept as created stay so for him too.
    if (!VeylWriteRules::owner.allows(session))
        throw VeylWriteDenied(path, VeylWriteDenialReason::missingRole, VeylWriteRules::owner, session.roles());
    checkRawPath(path);
    detail::checkedDocumentId(id);
    const VeylCollection* collection = VeylFieldRules::governedAt(path);
    if (!collection || !VeylFieldRules::governs(*collection, id)) {
        co_await rawSet(std::move(path), std::move(id), std::move(map));
        co_return;
    }
    RawHandler attempt =
        RawWriteAttempt{*collection, std::move(path), std::move(id), std::move(map), std::move(session)};
    co_await rawTransaction(std::move(attempt));
}

QCoro::Task<void> VeylStore::sweepFiles(QSet<VeylFileRef> refs, VeylSession session)
{
    co_await VeylFileLinks::sweep(m_files, std::move(refs), std::move(session));
}

VeylMap VeylStore::stamp(const VeylCollection& collection, const VeylMap& map, const VeylSession& session) const
{
    return VeylScopeRules::stamp(collection, map, session);
}

bool VeylStore::belongsTo(const VeylCollection& collection, const VeylDocument& document,
                          const VeylSession& session) const
{
    return visible(collection, document, session);
}

QCoro::Task<bool> VeylStore::isEmployeeOfTenant(UserId employee, TenantId tenant)
{
    if (!detail::isPathSegment(employee.value()))
        co_return false;
    const std::optional<VeylDocument> user = co_await rawGet(collections::users.name(), employee.value());
    co_return user && VeylScopeRules::tenantOfUser(user->data()) == tenant;
}

QCoro::Task<void> VeylStore::checkEmployeeRead(VeylCollection collection, VeylSession session, QString path)
{
    if (!narrowsToEmployee(collection, session))
        co_return;
    const bool member = co_await isEmployeeOfTenant(session.user(), session.tenant());
    if (!member)
        throw VeylReadDenied(path);
}

QCoro::Task<void> VeylStore::checkEmployeeWrite(VeylCollection collection, VeylSession session)
{
    if (!narrowsToEmployee(collection, session))
        co_return;
    const bool member = co_await isEmployeeOfTenant(session.user(), session.tenant());
    if (!member)
        denyWrite(collection, VeylWriteDenialReason::foreignDocument, session);
}

VeylStream<QList<VeylDocument>> VeylStore::whileEmployee(VeylStream<QList<VeylDocument>> stream,
                                                         VeylCollection collection, VeylSession session, QString path)
{
    using Stream = VeylStream<QList<VeylDocument>>;
    if (!narrowsToEmployee(collection, session))
        return stream;
    const QString employee = session.user().value();
    if (!detail::isPathSegment(employee)) {
        return Stream([path](Stream::OnData, Stream::OnError onError) {
            onError(std::make_exception_ptr(VeylReadDenied(path)));
            return VeylSubscription();
        });
    }
    // The employee's user document, live: the records flow while it shows
    // him in the session's tenant, and the stream fails once it does not.
    Stream users = rawWatchByIdRange(collections::users.name(), employee, employee);
    const TenantId tenant = session.tenant();
    return Stream([stream, users, tenant, path](Stream::OnData onData, Stream::OnError onError) {
        struct State {
            std::optional<bool> member;
            std::optional<QList<VeylDocument>> latest;
        };
        auto state = std::make_shared<State>();
        auto listening = std::make_shared<std::pair<VeylSubscription, VeylSubscription>>();
        listening->first = users.listen(
            [state, onData, onError, tenant, path](const QList<VeylDocument>& found) {
                if (state->member == false)
                    return; // failed already
                const bool member = showsEmployeeOf(found, tenant);
                const bool first = !state->member;
                state->member = member;
                if (!member)
                    onError(std::make_exception_ptr(VeylReadDenied(path)));
                else if (first && state->latest)
                    onData(*state->latest);
            },
            onError);
        listening->second = stream.listen(
            [state, onData](const QList<VeylDocument>& documents) {
                state->latest = documents;
                if (state->member == true)
                    onData(documents);
            },
            onError);
        return VeylSubscription([listening] {
            listening->first.cancel();
            listening->second.cancel();
        });
    });
}

QCoro::Task<void> VeylStore::runCheckedTransaction(VeylSession session,
                                                   std::function<QCoro::Task<void>(VeylTransaction&)> body)
{
    RawHandler attempt = CheckedAttempt{this, std::move(session), std::move(body)};
    co_await rawTransaction(std::move(attempt));
}

QCoro::Task<void> VeylStore::runGuardedRawTransaction(RawHandler body)
{
    RawHandler attempt = GuardedAttempt{std::move(body)};
    co_await rawTransaction(std::move(attempt));
}

QCoro::Task<void> VeylStore::runSessionRawTransaction(VeylSession session, RawHandler body)
{
    checkOperatorTransaction(session);
    RawHandler attempt = SessionAttempt{std::move(session), std::move(body)};
    co_await rawTransaction(std::move(attempt));
}

// --- Defaults of the raw primitives ----------------------------------------

QCoro::Task<std::optional<VeylDocument>> VeylStore::rawGetLive(QString path, QString id)
{
    co_return co_await rawGet(std::move(path), std::move(id));
}

QCoro::Task<bool> VeylStore::rawUpdate(QString path, QString id, VeylMap map)
{
    const std::optional<VeylDocument> existing = co_await rawGet(path, id);
    if (!existing)
        co_return false;
    co_await rawSet(std::move(path), std::move(id), std::move(map));
    co_return true;
}

QCoro::Task<QList<VeylDocument>> VeylStore::rawFetchByIdPrefix(QString path, QString prefix,
                                                               std::optional<int> limit)
{
    QList<VeylFilter> noFilters;
    QList<VeylOrder> noOrders;
    const QList<VeylDocument> all = co_await rawFetch(std::move(path), noFilters, noOrders, std::nullopt);
    QList<VeylDocument> kept;
    for (const VeylDocument& document : all)
        if (document.id().startsWith(prefix))
            kept.append(document);
    kept = sortedById(std::move(kept));
    if (limit && kept.size() > *limit)
        kept = kept.mid(0, std::max(0, *limit));
    co_return kept;
}

QCoro::Task<QList<VeylDocument>> VeylStore::rawFetchByIdRange(QString path, QString fromId, QString toId)
{
    QList<VeylFilter> noFilters;
    QList<VeylOrder> noOrders;
    const QList<VeylDocument> all = co_await rawFetch(std::move(path), noFilters, noOrders, std::nullopt);
    co_return inIdRange(all, fromId, toId);
}

VeylStream<QList<VeylDocument>> VeylStore::rawWatchByIdRange(QString path, QString fromId, QString toId)
{
    return rawWatch(std::move(path), {}, {}, std::nullopt).map([fromId, toId](const QList<VeylDocument>& all) {
        return inIdRange(all, fromId, toId);
    });
}

} // namespace veyl
