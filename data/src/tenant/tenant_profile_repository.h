#pragma once

#include "letterhead/tenant_letterhead.h"
#include "letterhead/tenant_profile.h"

#include <QCoroTask>

#include <optional>

namespace veyl {

class VeylDocument;
class VeylSessionSource;
class VeylStore;

// The signed-in user's tenant as a short profile: names, logo address and
// the two switches of the damage history.
class TenantProfileRepository {
public:
    // store and sessionSource must outlive the repository.
    TenantProfileRepository(VeylStore* store, const VeylSessionSource* sessionSource)
        : m_store(store), m_sessionSource(sessionSource)
    {
    }

    // The profile of the session's tenant; none when its document is
    // missing. Store failures and a missing session reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<letterhead::TenantProfile>> own();

    // The letterhead of the session's tenant; none when its document is
    // missing. Store failures and a missing session reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<letterhead::TenantLetterhead>> ownLetterhead();

    // The profile of a tenant document: "name", "companyName", "logoUrl";
    // each switch on only when stored as exactly true.
    static letterhead::TenantProfile read(const VeylDocument& tenant);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
};

} // namespace veyl
