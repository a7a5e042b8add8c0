#pragma once

#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::legacy::roster_admin {

enum class RequestType { urlaub, krank, wunschfrei };
enum class RequestStatus { pending, approved, rejected };

// One entry of the roster administration's request lists: a time-off
// request as the requests page, the hub and the dashboard show it.
struct TimeOffRequest {
    QString id;
    QString userId;
    // "Unbekannt" when the request names nobody.
    QString userName;
    RequestType type = RequestType::urlaub;
    DateTime startDate;
    DateTime endDate;
    RequestStatus status = RequestStatus::pending;
    // The start date when the request has no creation time.
    DateTime createdAt;
    std::optional<QString> adminComment;
    std::optional<DateTime> revokedAt;
};

} // namespace veyl::legacy::roster_admin
