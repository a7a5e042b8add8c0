#pragma once

#include "letterhead/tenant_letterhead.h"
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

} // namespace TenantProfileCodec

} // namespace veyl
