#pragma once

#include "billing/billing_codec.h"
#include "billing/billing_session_source.h"

#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace veyl {

namespace billing_detail {
// The session of the repository's operations: the pinned source's session
// when it may write the collection, else VeylWriteDenied missingRole. Reads
// need it too: whoever may not write billing data does not read it here.
VeylSession sessionFor(const BillingSessionSource& sessions, const VeylCollection& collection);
// The collections whose entries only the transactions of their business
// process write (numbering, issuing, payments): StateError "Diesen Eintrag
// nur im zugehörigen Geschäftsvorgang anlegen.".
void refuseProcessOnly(const VeylCollection& collection);
// "Ausstellen benötigt den atomaren Nummernvorgang." when a document or
// contract would leave the draft state outside the numbering transaction.
void checkStaysDraft(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& written);
// The trimmed reason; ArgumentError "Korrekturgrund fehlt." when empty.
QString checkedReason(const QString& reason);
// An item of a billing document changes only while its document is a draft.
// The item's written "documentId" ("Belegbezug fehlt." when not text); the
// parent as read in the same transaction ("Positionen ausgestellter Belege
// sind unveränderlich." when missing or not a draft).
QString parentIdOf(const VeylMap& itemFields);
void checkDraftParent(const std::optional<VeylDocument>& parent);
[[noreturn]] void missingEntry();

bool isDocumentItems(const VeylCollection& collection);
// The item's document in "billing_documents", read as it is stored.
VeylTransactionRef<VeylDocument> parentRefOf(QString documentId);
} // namespace billing_detail

// Every record of the billing module is read and written through one of
// these, typed by its entity: the store, the session source of the opened
// billing area and the entity's codec, all fixed at construction. The
// bookkeeping rules themselves are checked by the codec and the store
// (BillingGuard); the repository adds its own three: the process-only
// collections refuse plain saves, document items change only while their
// document is a draft, and a document or contract leaves the draft state
// only through the numbering transaction. Deletion is replaced by archive.
template <typename T>
class BillingRepository {
public:
    // All three must outlive the repository.
    BillingRepository(VeylStore& store, const BillingSessionSource& sessions, const BillingEntityCodec<T>& codec)
        : m_store(&store), m_sessions(&sessions), m_codec(&codec)
    {
    }

    VeylSession session() const { return billing_detail::sessionFor(*m_sessions, m_codec->collection()); }

    // One fetch of the collection with the filters, in the store's order.
    [[nodiscard]] QCoro::Task<QList<T>> all(QList<VeylFilter> filters = {}) const
    {
        const VeylQuery query = VeylQuery::of(m_codec->collection(), session(), std::move(filters));
        const BillingEntityCodec<T>* codec = m_codec;
        const QList<VeylDocument> documents = co_await m_store->fetch(query);
        co_return decodeAll(*codec, documents);
    }

    // None when missing or not the session's.
    [[nodiscard]] QCoro::Task<std::optional<T>> byId(QString id) const
    {
        const VeylSession current = session();
        const BillingEntityCodec<T>* codec = m_codec;
        const std::optional<VeylDocument> document = co_await m_store->read(codec->collection(), id, current);
        if (!document)
            co_return std::nullopt;
        co_return codec->read(*document);
    }

    // The session is taken once, now.
    VeylStream<QList<T>> watch() const
    {
        const BillingEntityCodec<T>* codec = m_codec;
        return m_store->watch(VeylQuery::of(codec->collection(), session()))
            .map([codec](const QList<VeylDocument>& documents) { return decodeAll(*codec, documents); });
    }

    // ArgumentError "Kein Dokumentpfadstück" for an id that is no path segment.
    VeylTransactionRef<T> ref(QString id) const { return VeylTransactionRef<T>(m_codec->collection(), std::move(id), *m_codec); }

    // Creates or updates the entity in one transaction; gives its id.
    [[nodiscard]] QCoro::Task<QString> save(T entity) const
    {
        billing_detail::refuseProcessOnly(m_codec->collection());
        const VeylSession current = session();
        const std::optional<QString> id = m_codec->idOf(entity);
        VeylTransactionRef<T> reference = ref(id.value_or(QString()));
        SaveAttempt attempt{m_codec, reference, std::make_shared<T>(std::move(entity))};
        co_await m_store->runTransaction(current, std::move(attempt));
        co_return reference.id();
    }

    // Marks the stored entry as archived, with the trimmed reason.
    [[nodiscard]] QCoro::Task<void> archive(QString id, QString reason) const
    {
        const QString trimmed = billing_detail::checkedReason(reason);
        const VeylSession current = session();
        ArchiveAttempt attempt{m_codec, ref(std::move(id)), trimmed, current.user().value()};
        co_await m_store->runTransaction(current, std::move(attempt));
    }

private:
    static QList<T> decodeAll(const BillingEntityCodec<T>& codec, const QList<VeylDocument>& documents)
    {
        QList<T> entities;
        entities.reserve(documents.size());
        for (const VeylDocument& document : documents)
            entities.append(codec.read(document));
        return entities;
    }

    // An item's document must still be a draft, read in the same transaction.
    static QCoro::Task<void> draftParent(VeylTransaction& tx, const BillingEntityCodec<T>* codec, const T& entity)
    {
        if (!billing_detail::isDocumentItems(codec->collection()))
            co_return;
        const VeylTransactionRef<VeylDocument> parentRef =
            billing_detail::parentRefOf(billing_detail::parentIdOf(codec->write(entity)));
        const std::optional<VeylDocument> parent = co_await tx.read(parentRef);
        billing_detail::checkDraftParent(parent);
    }

    // Plain functors: the store may run an attempt more than once.
    struct SaveAttempt {
        const BillingEntityCodec<T>* codec;
        VeylTransactionRef<T> reference;
        std::shared_ptr<T> entity;

        QCoro::Task<void> operator()(VeylTransaction& tx) const { return run(codec, reference, entity, tx); }

        static QCoro::Task<void> run(const BillingEntityCodec<T>* codec, VeylTransactionRef<T> reference,
                                     std::shared_ptr<T> entity, VeylTransaction& tx)
        {
            const std::optional<T> stored = co_await tx.read(reference);
            co_await draftParent(tx, codec, *entity);
            std::optional<VeylMap> storedFields;
            if (stored)
                storedFields = codec->write(*stored);
            billing_detail::checkStaysDraft(codec->collection(), storedFields, codec->write(*entity));
            if (stored)
                tx.update(reference, *entity);
            else
                tx.create(reference, *entity);
        }
    };

    struct ArchiveAttempt {
        const BillingEntityCodec<T>* codec;
        VeylTransactionRef<T> reference;
        QString reason;
        QString user;

        QCoro::Task<void> operator()(VeylTransaction& tx) const { return run(codec, reference, reason, user, tx); }

        static QCoro::Task<void> run(const BillingEntityCodec<T>* codec, VeylTransactionRef<T> reference,
                                     QString reason, QString user, VeylTransaction& tx)
        {
            const std::optional<T> stored = co_await tx.read(reference);
            if (!stored)
                billing_detail::missingEntry();
            co_await draftParent(tx, codec, *stored);
            const BillingMetadata marks = codec->metadataOf(*stored).copyWith(DateTime::now(), user, reason);
            tx.update(reference, codec->withMetadata(*stored, marks));
        }
    };

    VeylStore* m_store;
    const BillingSessionSource* m_sessions;
    const BillingEntityCodec<T>* m_codec;
};

} // namespace veyl
