#pragma once

#include "collection/veyl_collection.h"
#include "document/veyl_billing_codec.h"
#include "document/veyl_codec.h"
#include "document/veyl_document.h"

#include "identity/identity.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace veyl {

class VeylStore;

// The bare level of a transaction: documents by collection path and id, for
// callers that resolve paths and stamp maps themselves. One implementation
// per store; set and remove are recorded and take effect only when the whole
// transaction commits. All reads must come before the first write.
class VeylRawTransaction {
public:
    virtual ~VeylRawTransaction() = default;

    // The document, or none when it does not exist (or has no data).
    [[nodiscard]] virtual QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) = 0;
    // Merges the map into the document (creates it when missing); the
    // markers VeylServerTime and VeylDelete are allowed.
    virtual void set(const QString& path, const QString& id, const VeylMap& map) = 0;
    virtual void remove(const QString& path, const QString& id) = 0;
};

// A typed reference to one record of a tenant sub-collection, for checked
// transactions. The codec is a constant of the program and must outlive the
// reference.
template <typename T>
class VeylTransactionRef {
public:
    // ArgumentError "Kein Dokumentpfadstück" (named "id") for an id that is
    // empty, ".", ".." or contains "/" or "\".
    VeylTransactionRef(const VeylCollection& collection, QString id, const VeylCodec<T>& codec)
        : m_collection(collection), m_id(checkedId(std::move(id))), m_codec(&codec)
    {
    }

    const VeylCollection& collection() const { return m_collection; }
    const QString& id() const { return m_id; }
    const VeylCodec<T>& codec() const { return *m_codec; }

private:
    static QString checkedId(QString id);

    VeylCollection m_collection;
    QString m_id;
    const VeylCodec<T>* m_codec;
};

namespace detail {
// Whether the text can be one segment of a document path: not empty, not "."
// or "..", without "/" or "\".
bool isPathSegment(QStringView text);
// The one id rule of every access to a single document, of the store as of
// VeylTransactionRef: the id when it is one path segment, else ArgumentError
// "Kein Dokumentpfadstück" named "id".
QString checkedDocumentId(QString id);
} // namespace detail

template <typename T>
QString VeylTransactionRef<T>::checkedId(QString id)
{
    return detail::checkedDocumentId(std::move(id));
}

// The checked level of a transaction, one per attempt: records of tenant
// sub-collections through typed references, all reads before the first
// write, each reference written at most once, the collection's write rule,
// the store's stamps and field rules, and the billing codecs' own
// validation. Misuse is refused at once (StateError, ArgumentError), which
// fails the whole transaction so nothing is written. The bare transaction
// underneath stays inside: a handler reaches documents only through the
// checked calls.
class VeylTransaction {
public:
    VeylTransaction(const VeylStore& store, VeylRawTransaction& raw, VeylSession session);
    VeylTransaction(const VeylTransaction&) = delete;
    VeylTransaction& operator=(const VeylTransaction&) = delete;

    const VeylSession& session() const { return m_session; }
    // Whether something was written in this attempt.
    bool wrote() const { return m_wrote; }

    // The record, or none when it does not exist. StateError "Transaktion:
    // erst lesen, dann schreiben." after the first write.
    template <typename T>
    [[nodiscard]] QCoro::Task<std::optional<T>> read(VeylTransactionRef<T> ref)
    {
        const std::optional<VeylDocument> document = co_await readDocument(ref.collection(), ref.id());
        if (!document)
            co_return std::nullopt;
        co_return ref.codec().read(*document);
    }

    // The record must have been read in this transaction and found missing.
    template <typename T>
    void create(const VeylTransactionRef<T>& ref, const T& record)
    {
        writeRecord(ref, record, false);
    }

    // The record must have been read in this transaction and found present.
    template <typename T>
    void update(const VeylTransactionRef<T>& ref, const T& record)
    {
        writeRecord(ref, record, true);
    }

private:
    template <typename T>
    void writeRecord(const VeylTransactionRef<T>& ref, const T& record, bool mustExist)
    {
        const std::optional<VeylDocument> stored = prepareWrite(ref.collection(), ref.id(), mustExist);
        checkRecordId(ref.codec().idOf(record), ref.id());
        markWritten(ref.collection(), ref.id());
        VeylMap map;
        if (const auto* billing = dynamic_cast<const VeylBillingCodec<T>*>(&ref.codec())) {
            checkBillingCollection(billing->collection(), ref.collection());
            billing->validate(stored, record, m_session);
            map = billing->writeForSession(record, m_session, stored);
        } else {
            map = ref.codec().write(record);
        }
        commitWrite(ref.collection(), ref.id(), stored, map);
    }

    // The path of the reference's collection; refuses collections that are
    // no tenant sub-collection and sessions without the write rule.
    QString resolve(const VeylCollection& collection) const;
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> readDocument(VeylCollection collection, QString id);
    std::optional<VeylDocument> prepareWrite(const VeylCollection& collection, const QString& id, bool mustExist);
    static void checkRecordId(const std::optional<QString>& recordId, const QString& refId);
    void markWritten(const VeylCollection& collection, const QString& id);
    static void checkBillingCollection(const VeylCollection& codecCollection, const VeylCollection& refCollection);
    void commitWrite(const VeylCollection& collection, const QString& id, const std::optional<VeylDocument>& stored,
                     const VeylMap& map);

    const VeylStore& m_store;
    VeylRawTransaction& m_raw;
    VeylSession m_session;
    // Reference key (collection path "/" id) → the document read, none when missing.
    QHash<QString, std::optional<VeylDocument>> m_reads;
    bool m_wrote = false;
    QSet<QString> m_written;
};

} // namespace veyl
