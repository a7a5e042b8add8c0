#pragma once

#include "search/search_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl {

// How items of one type are labelled and searched: a label, an optional
// second line, and the umlaut-tolerant ranking of items against a query.
template <typename T>
struct VeylSearchSource {
    std::function<QString(const T&)> label;
    std::function<std::optional<QString>(const T&)> subtitle; // none: the items have one line

    QString labelOf(const T& item) const { return label(item); }
    std::optional<QString> subtitleOf(const T& item) const { return subtitle ? subtitle(item) : std::nullopt; }

    // The label, then the second line when there is one.
    QStringList searchFields(const T& item) const
    {
        QStringList fields{label(item)};
        if (const auto second = subtitleOf(item))
            fields.append(*second);
        return fields;
    }

    // The matching items, best first; equal ranks keep the list order; a blank query keeps all.
    QList<T> rank(const QList<T>& items, const QString& query) const
    {
        const search::SearchQuery q(query);
        if (q.isEmpty())
            return items;
        return search::SearchQuery::rank(items, [this](const T& item) { return searchFields(item); }, q);
    }

    static bool same(const T& a, const T& b) { return a == b; }
};

} // namespace veyl
