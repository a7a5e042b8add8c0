#pragma once

#include "store/veyl_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// The sub-collections below one document ("vehicles/v1/handovers"). A handle
// is made only by open(), which reads the parent through the checked read
// (scope, tenant, read rules): holding one proves that the parent belongs to
// the session it was opened for. Its calls then work on the parent's path,
// id and a segment without scope, stamps or write rule of their own, so the
// repositories check their roles first and add what their records carry
// ("tenantId", the author) themselves. A segment that names a described
// collection and a parent under field rules ("users", "tenants") are refused
// (StateError): a handle never reaches records whose rules the store
// enforces elsewhere. Check and access are two steps, which suits parents
// that never change their tenant. The store must outlive the handle.
class VeylStore::SubCollections {
public:
    // The handle below the document, none when it is missing or does not
    // belong to the session. The id rule of read applies.
    [[nodiscard]] static QCoro::Task<std::optional<SubCollections>> open(VeylStore& store, VeylCollection collection,
                                                                         QString id, VeylSession session);

    // The parent as read by open.
    const VeylDocument& parent() const { return m_parent; }
    // The parent's collection path, its id and the segment, joined by "/".
    QString pathOf(const QString& segment) const;

    // Every id must be one path segment (ArgumentError "Kein Dokumentpfadstück").
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> get(const QString& segment, const QString& id) const;
    // A new document under an id the store chooses; gives the id.
    [[nodiscard]] QCoro::Task<QString> add(const QString& segment, VeylMap map) const;
    // Merges the map, creating the document when missing.
    [[nodiscard]] QCoro::Task<void> set(const QString& segment, const QString& id, VeylMap map) const;
    // Merges into an existing document only; false when there is none.
    [[nodiscard]] QCoro::Task<bool> update(const QString& segment, const QString& id, VeylMap map) const;
    // Deletes the document; nothing when it is missing.
    [[nodiscard]] QCoro::Task<void> remove(const QString& segment, const QString& id) const;
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> fetch(const QString& segment, QList<VeylFilter> filters = {},
                                                         QList<VeylOrder> orders = {},
                                                         std::optional<int> limit = {}) const;
    VeylStream<QList<VeylDocument>> watch(const QString& segment, QList<VeylFilter> filters = {},
                                          QList<VeylOrder> orders = {}, std::optional<int> limit = {}) const;

private:
    SubCollections(VeylStore* store, VeylDocument parent);

    VeylStore* m_store;
    VeylDocument m_parent;
};

} // namespace veyl
