#include "veyl_store.h"

#include "store/veyl_field_rules.h"

#include "collection/veyl_collections.h"
#include "collection/veyl_scope_rules.h"
#include "files/veyl_file_links.h"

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
        }
        if (!stored && scope == VeylScope::perTenantMembers && !listsParticipant(map, self.session))
            denyWrite(self.collection, VeylWriteDenialReason::notMember, self.session);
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
        const std::optional<VeylDocument> stored = co_await raw.get(self.path, self.id);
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
        return read(this, std::move(path), std::move(id));
    }
    void set(const QString& path, const QString& id, const VeylMap& map) override
    {
        if (const VeylCollection* collection = governed(path, id)) {
            const std::optional<VeylMap> stored = storedOf(path, id);
            if (m_session)
                VeylFieldRules::checkWrite(*collection, id, stored, map, *m_session);
            else
                VeylFieldRules::checkWriteWithoutSession(*collection, id, stored, map);
        }
        m_inner.set(path, id, map);
    }
    void remove(const QString& path, const QString& id) override
    {
        if (const VeylCollection* collection = governed(path, id)) {
            if (const std::optional<VeylMap> stored = storedOf(path, id)) {
                if (m_session)
                    VeylFieldRules::checkRemove(*collection, id, *stored, *m_session);
                else
                    VeylFieldRules::checkRemoveWithoutSession(*collection, id, *stored);
            }
        }
        m_inner.remove(path, id);
    }

private:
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

std::optional<QString> textOf(const std::exception& error)
{
    if (const auto* veyl = dynamic_cast<const VeylError*>(&error))
        return veyl->message();
    const char* what = error.what();
    if (!what)
        return std::nullopt;
    return QString::fromUtf8(what);
}

VeylStoreFailure classifyText(const std::optional<QString>& text)
{
    if (!text)
        return VeylStoreFailure::unknown;
    const auto has = [&](const char* needle) { return text->contains(QLatin1String(needle)); };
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
    return classifyText(textOf(error));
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
    const QString path = collection.pathFor(session);
    std::optional<VeylDocument> document = co_await rawGet(path, id);
    if (!document || !belongsTo(collection, *document, session))
        co_return std::nullopt;
    co_return document;
}

QCoro::Task<std::optional<VeylDocument>> VeylStore::readLive(VeylCollection collection, QString id,
                                                             VeylSession session)
{
    const QString path = collection.pathFor(session);
    std::optional<VeylDocument> document = co_await rawGetLive(path, id);
    if (!document || !belongsTo(collection, *document, session))
        co_return std::nullopt;
    co_return document;
}

QCoro::Task<QList<VeylDocument>> VeylStore::fetch(VeylQuery query)
{
    const QList<VeylDocument> documents =
        co_await rawFetch(query.path(), query.allFilters(), query.orders(), query.limit());
    co_return tenantOrGlobalFilter(query, documents);
}

VeylStream<QList<VeylDocument>> VeylStore::watch(VeylQuery query)
{
    return rawWatch(query.path(), query.allFilters(), query.orders(), query.limit())
        .map([query](const QList<VeylDocument>& documents) { return tenantOrGlobalFilter(query, documents); });
}

QCoro::Task<QList<VeylDocument>> VeylStore::fetchByIdPrefix(VeylCollection collection, QString idPrefix,
                                                            VeylSession session, std::optional<int> limit)
{
    checkId(idPrefix, QStringLiteral("idPrefix"));
    const QString path = collection.pathFor(session);
    const QList<VeylDocument> documents = co_await rawFetchByIdPrefix(path, idPrefix, limit);
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (belongsTo(collection, document, session))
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
    const QList<VeylDocument> documents = co_await rawFetchByIdRange(path, fromId, toId);
    QList<VeylDocument> kept;
    for (const VeylDocument& document : documents)
        if (belongsTo(collection, document, session))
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
    return rawWatchByIdRange(path, fromId, toId)
        .map([collection, session](const QList<VeylDocument>& documents) {
            QList<VeylDocument> kept;
            for (const VeylDocument& document : documents)
                if (VeylScopeRules::belongs(collection, document.data(), session))
                    kept.append(document);
            return kept;
        });
}

QCoro::Task<VeylPresence> VeylStore::presence(VeylCollection collection, QString id, VeylSession session)
{
    const QString path = collection.pathFor(session);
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
    checkWriteRule(collection, session);
    if (collection.scope() == VeylScope::perTenantMembers && !listsParticipant(map, session))
        denyWrite(collection, VeylWriteDenialReason::notMember, session);
    const QString path = collection.pathFor(session);
    // A new id names no stored document; only the fields can be refused.
    VeylFieldRules::checkWrite(collection, QString(), std::nullopt, map, session);
    VeylMap stamped = stamp(collection, map, session);
    co_return co_await rawAdd(path, std::move(stamped));
}

QCoro::Task<void> VeylStore::write(VeylCollection collection, QString id, VeylMap map, VeylSession session)
{
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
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
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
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
    checkWriteRule(collection, session);
    const QString path = collection.pathFor(session);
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
    checkWriteRule(collection, session);
    if (isRetainedBilling(collection))
        throw StateError(QStringLiteral("Abrechnung wird aufbewahrt. Archiv oder Korrektur verwenden."));
    const QString path = collection.pathFor(session);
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

QCoro::Task<std::optional<VeylDocument>> VeylStore::rawRead(QString path, QString id)
{
    co_return co_await rawGet(std::move(path), std::move(id));
}

QCoro::Task<void> VeylStore::rawWrite(QString path, QString id, VeylMap map, VeylSession session)
{
    // Without scope and stamps nothing else would keep a writer inside his
    // tenant, so only the operator may. He passes the field rules, but
    // records kept as created stay so for him too.
    if (!VeylWriteRules::owner.allows(session))
        throw VeylWriteDenied(path, VeylWriteDenialReason::missingRole, VeylWriteRules::owner, session.roles());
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
    return VeylScopeRules::belongs(collection, document.data(), session);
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
