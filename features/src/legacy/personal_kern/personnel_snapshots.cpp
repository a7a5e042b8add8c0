#include "personnel_snapshots.h"

#include "errors/errors.h"

namespace veyl::personal_kern {

personnel_file::HrEmployeeData hrEmployeeDataAus(const compat::DocumentSnapshot& snapshot, const DateTime& now)
{
    const std::optional<compat::DokumentVerweisErsatz> owner = snapshot.reference().parent().parent();
    const std::optional<QString> ownerId = owner ? std::optional<QString>(owner->id()) : std::nullopt;
    return personnel_file::HrEmployeeData::fromDocument(snapshot.id(), ownerId, snapshot.data(), now);
}

personnel_file::Tenant tenantAus(const compat::DocumentSnapshot& snapshot)
{
    if (!snapshot.data())
        throw StateError(QStringLiteral("Das Dokument ") + snapshot.id() + QStringLiteral(" hat keine Daten."));
    return personnel_file::Tenant::fromMap(snapshot.id(), *snapshot.data());
}

personnel_file::TrainDriver trainDriverAus(const compat::DocumentSnapshot& snapshot)
{
    return personnel_file::TrainDriver::fromFirestore(snapshot.id(), snapshot.data());
}

personnel_file::OvertimeEntry overtimeEntryAus(const compat::DocumentSnapshot& snapshot)
{
    return personnel_file::OvertimeEntry::fromFirestore(snapshot.id(), snapshot.data());
}

} // namespace veyl::personal_kern
