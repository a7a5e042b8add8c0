#pragma once

#include "personnel_file/tenant_record.h"

#include <QCoroTask>

#include <optional>

namespace veyl::personal_kern {

// The signed-in user's own tenant as a record, for payroll, month closing and
// the reports. Stateless; nothing is cached, so a retry reads again.
class TenantManagementService {
public:
    // The own-tenant guard runs first (NurEigeneAkte for another tenant's id;
    // an empty id passes); then the own tenant document is read, whatever the
    // argument. None when it does not exist.
    [[nodiscard]] QCoro::Task<std::optional<personnel_file::Tenant>> getTenant(QString tenantId) const;
};

} // namespace veyl::personal_kern
