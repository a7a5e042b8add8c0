#include "veyl_transaction.h"

#include "store/veyl_field_rules.h"
#include "store/veyl_store.h"

#include "errors/errors.h"

namespace veyl {

namespace detail {

bool isPathSegment(QStringView text)
{
    return !text.isEmpty() && text != u"." && text != u".." && !text.contains(u'/') && !text.contains(u'\\');
}

QString checkedDocumentId(QString id)
{
    if (!isPathSegment(id))
        throw ArgumentError(QStringLiteral("Kein Dokumentpfadstück"), QStringLiteral("id"), id);
    return id;
}

} // namespace detail

namespace {

QString keyOf(const QString& path, const QString& id)
{
    return path + u'/' + id;
}

} // namespace

VeylTransaction::VeylTransaction(const VeylStore& store, VeylRawTransaction& raw, VeylSession session)
    : m_store(store), m_raw(raw), m_session(std::move(session))
{
}

QString VeylTransaction::resolve(const VeylCollection& collection) const
{
    if (collection.scope() != VeylScope::underTenant)
        throw ArgumentError(QStringLiteral("Transaktionen verlangen eine Mandanten-Untersammlung."));
    // Reads too need the write rule: a transaction exists to change records.
    if (!collection.mayWrite(m_session))
        throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::missingRole, collection.writeAccess(),
                              m_session.roles());
    return collection.pathFor(m_session);
}

QCoro::Task<std::optional<VeylDocument>> VeylTransaction::readDocument(VeylCollection collection, QString id)
{
    if (m_wrote)
        throw StateError(QStringLiteral("Transaktion: erst lesen, dann schreiben."));
    const QString path = resolve(collection);
    const QString key = keyOf(path, id);
    if (!m_reads.contains(key)) {
        std::optional<VeylDocument> document = co_await m_raw.get(path, id);
        m_reads.insert(key, std::move(document));
    }
    co_return m_reads.value(key);
}

std::optional<VeylDocument> VeylTransaction::prepareWrite(const VeylCollection& collection, const QString& id,
                                                          bool mustExist)
{
    const QString key = keyOf(resolve(collection), id);
    const auto read = m_reads.constFind(key);
    if (read == m_reads.constEnd())
        throw StateError(QStringLiteral("Referenz vor dem Schreiben lesen: ") + key);
    const std::optional<VeylDocument>& stored = read.value();
    if (mustExist && !stored)
        throw StateError(QStringLiteral("Dokument fehlt: ") + key);
    if (!mustExist && stored)
        throw StateError(QStringLiteral("Dokument existiert: ") + key);
    return stored;
}

void VeylTransaction::checkRecordId(const std::optional<QString>& recordId, const QString& refId)
{
    if (recordId != refId)
        throw ArgumentError(QStringLiteral("Wert und Referenz haben verschiedene Kennungen."));
}

void VeylTransaction::markWritten(const VeylCollection& collection, const QString& id)
{
    const QString key = keyOf(collection.pathFor(m_session), id);
    if (m_written.contains(key))
        throw StateError(QStringLiteral("Eine Referenz nur einmal schreiben: ") + key);
    m_written.insert(key);
}

void VeylTransaction::checkBillingCollection(const VeylCollection& codecCollection,
                                             const VeylCollection& refCollection)
{
    if (!(codecCollection == refCollection))
        throw ArgumentError(QStringLiteral("Codec und Sammlung passen nicht zusammen."));
}

void VeylTransaction::commitWrite(const VeylCollection& collection, const QString& id,
                                  const std::optional<VeylDocument>& stored, const VeylMap& map)
{
    const std::optional<VeylMap> storedData = stored ? std::optional<VeylMap>(stored->data()) : std::nullopt;
    VeylFieldRules::checkWrite(collection, id, storedData, map, m_session);
    m_wrote = true;
    m_raw.set(collection.pathFor(m_session), id, m_store.stamp(collection, map, m_session));
}

} // namespace veyl
