#pragma once

#include "letterhead/tenant_letterhead.h"
#include "letterhead/partner_sharing.h"
#include "letterhead/tenant_profile.h"

#include "value/veyl_value.h"

namespace veyl {

class VeylDocument;

// The company data of the tenant document, read for printing and written by
// the company-data page.
namespace TenantProfileCodec {

// The short profile of a tenant document (see TenantProfileRepository::read).
letterhead::TenantProfile read(const VeylDocument& tenant);

// The thirteen letterhead fields, trimmed; a missing field, or one that is
// not a text, gives the empty text.
letterhead::TenantLetterhead readLetterhead(const VeylDocument& tenant);

// The map of the thirteen fields: every text trimmed; IBAN, BIC and tax id
// also without any blanks inside and in upper case, as banks and tax
// offices print them.
VeylMap writeLetterhead(const letterhead::TenantLetterhead& letterhead);

// The sharing settings of a tenant document: partners from
// "partnerTenants" (trimmed, blank entries dropped), keys released by an
// entry of exactly true in "partnerSharing", audiences from
// "partnerAudience" when they name an audience.
letterhead::PartnerSharing readPartnerSharing(const VeylDocument& tenant);

// "partnerSharing" with all eight keys and "partnerAudience" with every
// choosable area (its default when unset); never "partnerTenants", which
// only the operator sets.
VeylMap writePartnerSharing(const letterhead::PartnerSharing& sharing);

} // namespace TenantProfileCodec

} // namespace veyl
