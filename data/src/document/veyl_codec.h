#pragma once

#include "document/veyl_document.h"

#include "value/veyl_value.h"

#include <optional>

namespace veyl {

// Turns documents of one collection into records of type T and back. A codec
// does no I/O and may raise VeylFieldError for a document it cannot read.
template <typename T>
class VeylCodec {
public:
    virtual ~VeylCodec() = default;
    virtual T read(const VeylDocument& document) const = 0;
    // The fields to store.
    virtual VeylMap write(const T& value) const = 0;
    // The record's document id; none for a record not stored yet, which the
    // repository creates under a new id.
    virtual std::optional<QString> idOf(const T& value) const = 0;
};

} // namespace veyl
