#include "veyl_record.h"

namespace veyl {

QString VeylRecord::debugText() const
{
    return QStringLiteral("VeylRecord(") + id + QStringLiteral(", ") + QString::number(data.size())
        + QStringLiteral(" Felder)");
}

std::optional<QString> VeylRecordCodec::idOf(const VeylRecord& record) const
{
    if (record.id.isEmpty())
        return std::nullopt;
    return record.id;
}

VeylRecord VeylRecordCodec::readRecord(const VeylDocument& document)
{
    // Maps are values here: the record's fields cannot change the document.
    return VeylRecord{document.id(), document.data()};
}

const VeylRecordCodec& veylRecordCodec()
{
    static const VeylRecordCodec codec;
    return codec;
}

} // namespace veyl
