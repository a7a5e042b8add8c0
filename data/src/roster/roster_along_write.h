#pragma once

#include "collection/veyl_collection.h"

#include "value/veyl_value.h"

#include <QHashFunctions>
#include <QString>

namespace veyl {

// Another document that a roster change writes in the same transaction as the
// roster days (for example the approval fields of a shift swap).
class RosterAlongRef {
public:
    // Refuses an id that is empty or contains "/" (ArgumentError on "id").
    RosterAlongRef(const VeylCollection& collection, const QString& id);

    const VeylCollection& collection() const { return m_collection; }
    const QString& id() const { return m_id; }
    QString debugText() const;
    bool operator==(const RosterAlongRef& other) const
    {
        return m_collection == other.m_collection && m_id == other.m_id;
    }

private:
    VeylCollection m_collection;
    QString m_id;
};

inline size_t qHash(const RosterAlongRef& ref, size_t seed = 0)
{
    return qHashMulti(seed, ref.collection(), ref.id());
}

// Merges its fields into the referenced document.
struct RosterAlongMerge {
    VeylMap fields;
    bool operator==(const RosterAlongMerge&) const = default;
};

// The one kind of write to another document that a roster change can carry.
struct RosterAlongWrite {
    RosterAlongRef ref;
    RosterAlongMerge merge;
    bool operator==(const RosterAlongWrite&) const = default;
};

} // namespace veyl
