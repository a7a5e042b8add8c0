#pragma once

#include "sort/sort_direction.h"

#include <QList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace veyl {

// Sorts table rows by the sort value of one column, whatever the column
// holds, the same way everywhere: absent values and blank texts go last in
// both directions; texts that read as numbers ("3,5", " 7 ") count as
// numbers; texts are compared folded (trimmed, lower case, ä ö ü as a o u,
// ß as ss) by code unit, without a locale; values of different kinds order
// numbers, then date-times, then yes/no values, then texts; rows with equal
// values keep their input order. Sort values are taken anew at every
// comparison and never kept.
class VeylRowOrder {
public:
    VeylRowOrder() = delete;

    template <typename Row>
    using SortValue = std::function<QVariant(const Row&)>;
    template <typename Row>
    using Comparator = std::function<int(const Row&, const Row&)>;

    // A new list of the rows ordered by their sort values; the given list is
    // left as it is.
    template <typename Row>
    static QList<Row> sorted(const QList<Row>& rows, const SortValue<Row>& sortValue, VeylSortDirection direction)
    {
        return stableSorted<Row>(rows, by<Row>(sortValue, direction));
    }

    // The comparison of two rows that sorted uses.
    template <typename Row>
    static Comparator<Row> by(SortValue<Row> sortValue, VeylSortDirection direction)
    {
        return [sortValue = std::move(sortValue), direction](const Row& a, const Row& b) {
            return compare(sortValue(a), sortValue(b), direction);
        };
    }

    // The rows ordered by the comparator; rows it finds equal keep their
    // input order.
    template <typename Row>
    static QList<Row> stableSorted(const QList<Row>& rows, const Comparator<Row>& comparator)
    {
        std::vector<qsizetype> order(size_t(rows.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
            const int c = comparator(rows[left], rows[right]);
            return c != 0 ? c < 0 : left < right;
        });
        QList<Row> result;
        result.reserve(rows.size());
        for (const qsizetype index : order)
            result.append(rows[index]);
        return result;
    }

    // Negative when a comes first, positive when b does, 0 when equal.
    // Empty values come last whatever the direction.
    static int compare(const QVariant& a, const QVariant& b, VeylSortDirection direction);

    // An absent (null or invalid) value, or a text that is blank after
    // trimming. A number 0, false and an empty list are not empty.
    static bool isEmpty(const QVariant& value);

    // Trimmed, lower case, then ä, ö, ü → a, o, u and ß → ss.
    static QString fold(const QString& text);
};

} // namespace veyl
