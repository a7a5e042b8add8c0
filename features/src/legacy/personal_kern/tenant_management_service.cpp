#include "tenant_management_service.h"

#include "personalakte_zugang.h"

#include "personnel/personnel_repositories.h"

namespace veyl::personal_kern {

QCoro::Task<std::optional<personnel_file::Tenant>> TenantManagementService::getTenant(QString tenantId) const
{
    PersonalakteZugang::nurEigenerMandant(tenantId);
    personnel::OwnHrRecordRepository file = PersonalakteZugang::akte();
    const std::optional<VeylRecord> document = co_await file.ownTenant();
    if (!document)
        co_return std::nullopt;
    co_return personnel_file::Tenant::fromMap(document->id, document->data);
}

} // namespace veyl::personal_kern
