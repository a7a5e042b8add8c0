#pragma once

#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::time_off {
struct TimeOffRequest;
} // namespace veyl::time_off

namespace veyl::roster_admin {

// The kind of a request as the requests page lists it.
enum class RequestType { urlaub, krank, wunschfrei };
// The state of a request as the requests page lists it; a revoked request
// is rejected and carries its revocation time.
enum class RequestStatus { pending, approved, rejected };

// One entry of the office's request list, made from the stored request.
struct TimeOffRequest {
    QString id;
    QString userId;
    QString userName;
    RequestType type = RequestType::urlaub;
    DateTime startDate;
    DateTime endDate;
    RequestStatus status = RequestStatus::pending;
    // The start date when the request was stored without one.
    DateTime createdAt;
    std::optional<QString> adminComment;
    std::optional<DateTime> revokedAt;

    // The stored request as a list entry: "Unbekannt" for a missing name,
    // the start date for a missing creation time.
    static TimeOffRequest alsAnue(const time_off::TimeOffRequest& request);
};

} // namespace veyl::roster_admin
