#pragma once

namespace veyl::day_document {
struct ShiftSpecificData;
}

namespace veyl::roster_admin {

// What the weekly plan counts as content of a day.
namespace TagInhalt {
// The shift carries a plan: cancelled, a planned start or end, a service
// type, or a non-blank EVU customer, DS100 place, place of duty start or
// end, customer, customer phone, activity, place, contact name, contact
// phone or remarks.
bool hatPlanInhalt(const day_document::ShiftSpecificData& shift);
} // namespace TagInhalt

} // namespace veyl::roster_admin
