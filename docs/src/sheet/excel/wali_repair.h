#pragma once

#include "wali_cached_values.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::docs {

// The pass over a saved workbook package: each sheet's tab colour first in
// its sheet properties, sheet references of the form "Name"! turned into
// 'Name'!, the two grey rules of the inspection protocol testing their own
// cells, the stored formula results, the strike-through lines of the two
// brake sheets, and a full recalculation when the file is opened. Parts that
// need no change are copied as they are; when nothing changes the input
// bytes come back. StateError for a package that is no readable ZIP archive
// or a touched part that is no valid UTF-8.
class WaliRepair {
public:
    WaliRepair() = delete;

    // `hasDangerousGoods` absent: no strike-through lines at all.
    static QByteArray apply(const QByteArray& bytes, const QStringList& sheetNames,
                            const WaliCachedValues* cachedValues = nullptr,
                            std::optional<bool> hasDangerousGoods = std::nullopt);

    // The steps, each on one part's text.
    static QString sheetPrSorted(const QString& xml);
    static QString sheetReferencesRepaired(const QString& xml, const QStringList& sheetNames);
    static QString greyRulesRepaired(const QString& xml);
    static QString withCachedValues(const QString& xml, const WaliCachedValues::Cells& cells);
    static QString strikes(bool hasDangerousGoods);
    static QString xmlText(const QString& value);
};

// UTF-8 text of a package part; StateError when it is malformed.
QString decodePart(const QByteArray& bytes, const QString& name);

} // namespace veyl::docs
