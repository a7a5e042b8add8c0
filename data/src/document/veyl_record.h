#pragma once

#include "document/veyl_codec.h"

namespace veyl {

// A record of a collection without a domain type of its own.
struct VeylRecord {
    QString id; // empty for a record not stored yet
    VeylMap data;

    // "VeylRecord(id, 3 Felder)".
    QString debugText() const;
    bool operator==(const VeylRecord&) const = default;
};

// Reads a document into a record of its id and fields and writes a record's
// fields; the id of a new record is none.
class VeylRecordCodec final : public VeylCodec<VeylRecord> {
public:
    VeylRecord read(const VeylDocument& document) const override { return readRecord(document); }
    VeylMap write(const VeylRecord& record) const override { return record.data; }
    std::optional<QString> idOf(const VeylRecord& record) const override;

    // The reading as a plain function, for mapping lists of documents.
    static VeylRecord readRecord(const VeylDocument& document);
};

// The one record codec of the program.
const VeylRecordCodec& veylRecordCodec();

} // namespace veyl
