#include "contract_record.h"

#include "contract_history.h"

namespace veyl::personnel_file {

HrEmployeeData HrEmployeeData::fromMap(const QString& userId, const VeylMap& map)
{
    HrEmployeeData out;
    out.userId = userId;
#define VEYL_CONTRACT_READ(key, kind, fallback)                                                     \
    {                                                                                               \
        static const QString name = QStringLiteral(#key);                                           \
        out.key = kinds::kind::read(map.value(name), name, out.key);                                \
    }
    VEYL_CONTRACT_FIELDS(VEYL_CONTRACT_READ)
#undef VEYL_CONTRACT_READ
    return out;
}

HrEmployeeData HrEmployeeData::fromDocument(const QString& documentId, const std::optional<QString>& parentId,
                                            const std::optional<VeylMap>& data, const DateTime& now)
{
    if (!data) {
        HrEmployeeData out;
        out.userId = documentId;
        out.entryDate = now.toLocal();
        return out;
    }
    const QString userId = parentId.value_or(documentId);
    if (documentId == u"contract_data")
        return fromMap(userId, effectiveContractMap(*data, now));
    return fromMap(userId, *data);
}

VeylMap HrEmployeeData::toFirestore() const
{
    VeylMap map;
    map.reserve(100);
#define VEYL_CONTRACT_WRITE(key, kind, fallback) kinds::kind::write(map, QStringLiteral(#key), key);
    VEYL_CONTRACT_FIELDS(VEYL_CONTRACT_WRITE)
#undef VEYL_CONTRACT_WRITE
    return map;
}

std::optional<Steuerklasse> steuerklasseAus(int stored)
{
    if (stored < 1 || stored > 6)
        return std::nullopt;
    return Steuerklasse(stored);
}

} // namespace veyl::personnel_file
