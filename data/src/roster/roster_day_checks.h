#pragma once

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"

#include "value/veyl_value.h"

#include <optional>

// The checks that the employee's and the office's writers of roster days
// share. Internal to data/src/roster.
namespace veyl::roster::day_checks {

// A day document belongs to the session's tenant unless it names another in
// a non-empty "tenantId".
inline bool isOwnTenant(const VeylMap& data, const VeylSession& session)
{
    const std::optional<QString> tenant = VeylDocument::stringOf(data.value(QStringLiteral("tenantId")));
    return !tenant || *tenant == session.tenant().value();
}

// VeylWriteDenied foreignDocument for a day of another tenant.
inline void checkOwnTenant(const std::optional<VeylDocument>& stored, const VeylSession& session)
{
    if (stored && !isOwnTenant(stored->data(), session))
        throw VeylWriteDenied(collections::dailyEntries.name(), VeylWriteDenialReason::foreignDocument,
                              VeylWriteRules::everyone, session.roles());
}

inline bool isAcknowledged(const VeylMap& data)
{
    return data.value(QStringLiteral("isAcknowledged")).isTrue();
}

// The month lock document holds "gesperrt" true.
inline bool isMonthLocked(const std::optional<VeylDocument>& lock)
{
    return lock && lock->data().value(QStringLiteral("gesperrt")).isTrue();
}

} // namespace veyl::roster::day_checks
