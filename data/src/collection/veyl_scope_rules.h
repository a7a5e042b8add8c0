#pragma once

#include "collection/veyl_collection.h"

#include "value/veyl_value.h"

#include <optional>

namespace veyl {

// What a collection's scope demands of the documents themselves: the fields
// stamped into every written map, which read documents belong to a session
// and which existing documents it may change. The store applies these on
// every path; they live here beside the scopes they describe.
namespace VeylScopeRules {

// A copy of the map with the scope's stamps: "tenantId" (and "userId" for
// perUser) set to the session's; under tenantOrGlobal an owner keeps the
// map's own "tenantId" (absent gives null: a global document). Stamps
// replace what the caller put there and nothing else is added.
VeylMap stamp(const VeylCollection& collection, const VeylMap& map, const VeylSession& session);

// Whether a read document belongs to the session. Fields are read as text
// (trimmed text form, empty counts as absent); a document of a tenant-
// filtered scope without "tenantId" belongs to nobody, except under
// tenantOrGlobal, where it is global.
bool belongs(const VeylCollection& collection, const VeylMap& data, const VeylSession& session);

// Whether the session may change an existing document: under tenantOrGlobal
// an owner always and others only their tenant's (never a global one);
// under perTenant, perUser and perTenantMembers when it belongs; always
// under the path-separated scopes.
bool mayChange(const VeylCollection& collection, const VeylMap& data, const VeylSession& session);

// The tenant a user document places its user in, read as the session
// source reads it: "tenantId", else the older "customerId" (text form,
// trimmed); none when neither names one.
std::optional<TenantId> tenantOfUser(const VeylMap& userData);

} // namespace VeylScopeRules
} // namespace veyl
