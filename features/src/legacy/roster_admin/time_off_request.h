#pragma once

#include "roster_admin/time_off_request.h"

namespace veyl::legacy::roster_admin {

// One entry of the roster administration's request lists: a time-off
// request as the requests page, the hub and the dashboard show it. The
// month editor's status display reads the same entries, so the type lives
// with the pure rules.
using veyl::roster_admin::RequestStatus;
using veyl::roster_admin::RequestType;
using veyl::roster_admin::TimeOffRequest;

} // namespace veyl::legacy::roster_admin
