#pragma once

#include "collection/veyl_collection.h"

#include "identity/identity.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// The comparison of a filter. The position is the operator's index; the
// embedded document database's FilterOp lists the same operators in the
// same order.
enum class VeylOp { isEqualTo, isNotEqualTo, isLessThan, isLessThanOrEqualTo, isGreaterThan, isGreaterThanOrEqualTo, whereIn, arrayContains };

// "==", "!=", "<", "<=", ">", ">=", "in", "array-contains": only for debug texts.
QString opSymbol(VeylOp op);
// "VeylOp.isEqualTo", …
QString opDebugText(VeylOp op);

// A condition on one field ("adresse.ort" for nested fields); for whereIn
// the value is a list.
struct VeylFilter {
    QString field;
    VeylOp op = VeylOp::isEqualTo;
    VeylValue value;

    // "field == value".
    QString debugText() const;
    bool operator==(const VeylFilter&) const = default;
};

struct VeylOrder {
    QString field;
    bool descending = false;

    // "field aufwaerts" / "field abwaerts".
    QString debugText() const;
    bool operator==(const VeylOrder&) const = default;
};

// A query of one collection for one session: the filters its scope demands,
// the caller's filters and orders, and the path it runs on.
class VeylQuery {
public:
    // The scope's filters for the session, the path from pathFor, the
    // session's tenant; not across tenants.
    static VeylQuery of(const VeylCollection& collection, const VeylSession& session, QList<VeylFilter> filters = {},
                        QList<VeylOrder> orders = {}, std::optional<int> limit = {});
    // An owner's query over every tenant, only for scopes whose documents lie
    // in one top-level collection; StateError otherwise.
    static VeylQuery acrossAllTenants(const VeylCollection& collection, const VeylSession& session,
                                      QList<VeylFilter> filters = {}, QList<VeylOrder> orders = {},
                                      std::optional<int> limit = {});

    // The filters every query of the scope gets for the session.
    static QList<VeylFilter> scopeFiltersFor(const VeylCollection& collection, const VeylSession& session);

    const VeylCollection& collection() const { return m_collection; }
    const QList<VeylFilter>& scopeFilters() const { return m_scopeFilters; }
    const QList<VeylFilter>& filters() const { return m_filters; }
    const QList<VeylOrder>& orders() const { return m_orders; }
    const std::optional<TenantId>& tenant() const { return m_tenant; }
    // The session the query was built for: the store applies its read rules
    // with it (the tenant documents, a narrowed session's employee).
    const VeylSession& session() const { return m_session; }
    const std::optional<int>& limit() const { return m_limit; }
    bool isAcrossAllTenants() const { return m_acrossAllTenants; }
    const QString& path() const { return m_path; }

    // The scope's filters followed by the caller's.
    QList<VeylFilter> allFilters() const { return m_scopeFilters + m_filters; }

    QString debugText() const;

private:
    VeylQuery(const VeylCollection& collection, QList<VeylFilter> scopeFilters, QList<VeylFilter> filters,
              QList<VeylOrder> orders, std::optional<TenantId> tenant, std::optional<int> limit,
              bool acrossAllTenants, QString path, VeylSession session);

    VeylCollection m_collection;
    QList<VeylFilter> m_scopeFilters;
    QList<VeylFilter> m_filters;
    QList<VeylOrder> m_orders;
    std::optional<TenantId> m_tenant;
    std::optional<int> m_limit;
    bool m_acrossAllTenants = false;
    QString m_path;
    VeylSession m_session;
};

} // namespace veyl
