#pragma once

#include "collection/veyl_collection.h"
#include "document/veyl_codec.h"
#include "document/veyl_document.h"
#include "document/veyl_field_error.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_stream.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// The base of the repositories: one record type T over one collection,
// bound to a store, a session source and a codec, so that features work with
// records and never with maps, paths or sessions. Every operation takes the
// current session anew. Lists skip the documents the codec cannot read and
// report each through onUnreadable, so one bad record never hides the
// others. The store, the session source and the codec must outlive the
// repository, and the repository every task and stream it hands out.
template <typename T>
class VeylRepository {
public:
    VeylRepository(VeylStore* store, const VeylSessionSource* sessionSource, VeylCollection collection,
                   const VeylCodec<T>* codec)
        : m_store(store), m_sessionSource(sessionSource), m_collection(collection), m_codec(codec)
    {
    }
    virtual ~VeylRepository() = default;
    VeylRepository(const VeylRepository&) = delete;
    VeylRepository& operator=(const VeylRepository&) = delete;

    VeylStore& store() const { return *m_store; }
    const VeylSessionSource& sessionSource() const { return *m_sessionSource; }
    const VeylCollection& collection() const { return m_collection; }
    const VeylCodec<T>& codec() const { return *m_codec; }

    // The current session; the session source's failure when nobody is signed in.
    VeylSession session() const { return m_sessionSource->requireSession(); }

    // The record of the id, or none. A document the codec cannot read raises
    // the codec's error.
    [[nodiscard]] QCoro::Task<std::optional<T>> byId(QString id);

    // The collection's query for the session. Repositories override it to
    // add their own conditions (a repository of own records adds the owner
    // filter); watch and all build their queries through it.
    virtual VeylQuery query(QList<VeylFilter> filters, QList<VeylOrder> order = {},
                            std::optional<int> limit = {}) const
    {
        return VeylQuery::of(m_collection, session(), std::move(filters), std::move(order), limit);
    }

    // The records of the query, anew on every change. An error other than an
    // unreadable document reaches the listener's error handler.
    VeylStream<QList<T>> watch(QList<VeylFilter> filters = {});

    [[nodiscard]] QCoro::Task<QList<T>> all(QList<VeylFilter> filters = {}, std::optional<int> limit = {},
                              QList<VeylOrder> order = {});

    // Stores the record and gives its id: a record without id is created
    // under the id the store chooses; one with an id is merged into the
    // document of that id (created when missing).
    [[nodiscard]] virtual QCoro::Task<QString> save(T record);

    // Deletes the document of the id: false when there is none or the session
    // may not change it.
    [[nodiscard]] virtual QCoro::Task<bool> remove(QString id);

    // Reports a document the codec could not read; it was left out of a list.
    virtual void onUnreadable(const VeylDocument& document, const VeylFieldError& error) = 0;

protected:
    // The documents read in order; unreadable ones are reported and left out,
    // any other error ends the reading.
    QList<T> decodeAll(const QList<VeylDocument>& documents);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
    VeylCollection m_collection;
    const VeylCodec<T>* m_codec;
};

namespace author_guard {

// The maintainers who may change every document of an author-guarded
// collection: admin, dispatcher, owner.
const WriteByRoles& maintainers();

// Whether the session may change a document of this author: its own (an
// empty author never matches) or as a maintainer.
bool mayChange(const QString& authorId, const VeylSession& session);

// The map to merge into the document of an id, inside the store's
// transaction: for a stored document it must belong to the session
// (foreignDocument) and the session must be its author or a maintainer
// (notAuthor); the author field then keeps the stored author (an empty text
// when it had none). A document not stored yet gets the session's user.
VeylWriteDecision saveDecision(const VeylCollection& collection, const QString& authorField, VeylMap map,
                               const VeylSession& session);

// Whether a stored document may be removed, inside the store's transaction:
// false for a document of another tenant or user, notAuthor for one of
// another author when the session is no maintainer.
VeylRemoveDecision removeDecision(const VeylCollection& collection, const QString& authorField,
                                  const VeylSession& session);

} // namespace author_guard

// A repository of a collection that everyone of a tenant may fill but only
// the author or the maintainers (admin, dispatcher, owner) may change. The
// repository sets the author field itself; the author of a document never
// changes. The check of the stored document and the write run in one store
// transaction, so an author or owner changed meanwhile cannot slip through.
template <typename T>
class AuthorGuarded : public VeylRepository<T> {
public:
    AuthorGuarded(VeylStore* store, const VeylSessionSource* sessionSource, VeylCollection collection,
                  const VeylCodec<T>* codec, QString authorField)
        : VeylRepository<T>(store, sessionSource, collection, codec), m_authorField(std::move(authorField))
    {
    }

    // The stored field holding the author's user id.
    const QString& authorField() const { return m_authorField; }

    bool mayChange(const QString& authorId) const { return author_guard::mayChange(authorId, this->session()); }

    // Without an id: created with the session's user as author. With an id:
    // refused for another tenant's or user's document (foreignDocument) and
    // for a change by someone who is neither the author nor a maintainer
    // (notAuthor); the stored author is kept.
    [[nodiscard]] QCoro::Task<QString> save(T record) override;

    // False for a missing document and for another tenant's or user's;
    // notAuthor for another author's when the session is no maintainer. A
    // session without the collection's write rule gets the store's refusal.
    [[nodiscard]] QCoro::Task<bool> remove(QString id) override;

private:
    QString m_authorField;
};

// --- Implementation -----------------------------------------------------------

template <typename T>
QCoro::Task<std::optional<T>> VeylRepository<T>::byId(QString id)
{
    const VeylSession current = session();
    const std::optional<VeylDocument> document = co_await m_store->read(m_collection, id, current);
    if (!document)
        co_return std::nullopt;
    co_return m_codec->read(*document);
}

template <typename T>
VeylStream<QList<T>> VeylRepository<T>::watch(QList<VeylFilter> filters)
{
    return m_store->watch(query(std::move(filters))).map([this](const QList<VeylDocument>& documents) {
        return decodeAll(documents);
    });
}

template <typename T>
QCoro::Task<QList<T>> VeylRepository<T>::all(QList<VeylFilter> filters, std::optional<int> limit,
                                             QList<VeylOrder> order)
{
    const VeylQuery built = query(std::move(filters), std::move(order), limit);
    const QList<VeylDocument> documents = co_await m_store->fetch(built);
    co_return decodeAll(documents);
}

template <typename T>
QCoro::Task<QString> VeylRepository<T>::save(T record)
{
    const VeylSession current = session();
    VeylMap map = m_codec->write(record);
    const std::optional<QString> id = m_codec->idOf(record);
    if (!id)
        co_return co_await m_store->create(m_collection, std::move(map), current);
    co_await m_store->write(m_collection, *id, std::move(map), current);
    co_return *id;
}

template <typename T>
QCoro::Task<bool> VeylRepository<T>::remove(QString id)
{
    const VeylSession current = session();
    co_return co_await m_store->remove(m_collection, std::move(id), current);
}

template <typename T>
QList<T> VeylRepository<T>::decodeAll(const QList<VeylDocument>& documents)
{
    QList<T> records;
    records.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        try {
            records.append(m_codec->read(document));
        } catch (const VeylFieldError& error) {
            onUnreadable(document, error);
        }
    }
    return records;
}

template <typename T>
QCoro::Task<QString> AuthorGuarded<T>::save(T record)
{
    const VeylSession current = this->session();
    VeylMap map = this->codec().write(record);
    const std::optional<QString> id = this->codec().idOf(record);
    if (!id) {
        map.insert(m_authorField, current.user().value());
        co_return co_await this->store().create(this->collection(), std::move(map), current);
    }
    co_await this->store().writeChecked(this->collection(), *id, current,
                                        author_guard::saveDecision(this->collection(), m_authorField,
                                                                   std::move(map), current));
    co_return *id;
}

template <typename T>
QCoro::Task<bool> AuthorGuarded<T>::remove(QString id)
{
    const VeylSession current = this->session();
    // Without the write rule the store refuses with missingRole.
    if (!this->collection().mayWrite(current))
        co_return co_await VeylRepository<T>::remove(std::move(id));
    co_return co_await this->store().removeChecked(this->collection(), std::move(id), current,
                                                   author_guard::removeDecision(this->collection(), m_authorField,
                                                                                current));
}

} // namespace veyl
