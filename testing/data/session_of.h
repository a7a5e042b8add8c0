#pragma once

#include "identity/identity.h"

#include <QSet>
#include <QString>

namespace veyl::testing {

// A session for tests: the tenant and user ids as written (UTF-8), holding
// exactly these roles.
inline VeylSession sessionOf(const char* tenant, const char* user, QSet<VeylRole> roles)
{
    return VeylSession(TenantId(QString::fromUtf8(tenant)), UserId(QString::fromUtf8(user)), std::move(roles));
}

} // namespace veyl::testing
