#include "time_off_request.h"

#include "time_off/time_off.h"

namespace veyl::roster_admin {

namespace {

RequestType typeOf(time_off::TimeOffKind kind)
{
    switch (kind) {
    case time_off::TimeOffKind::vacation:
        return RequestType::urlaub;
    case time_off::TimeOffKind::wishOff:
        return RequestType::wunschfrei;
    case time_off::TimeOffKind::sick:
        return RequestType::krank;
    }
    return RequestType::urlaub;
}

RequestStatus statusOf(time_off::TimeOffStatus status)
{
    switch (status) {
    case time_off::TimeOffStatus::pending:
        return RequestStatus::pending;
    case time_off::TimeOffStatus::approved:
        return RequestStatus::approved;
    case time_off::TimeOffStatus::rejected:
        return RequestStatus::rejected;
    }
    return RequestStatus::pending;
}

} // namespace

TimeOffRequest TimeOffRequest::alsAnue(const time_off::TimeOffRequest& request)
{
    return TimeOffRequest{
        .id = request.id,
        .userId = request.userId,
        .userName = request.userName.isEmpty() ? QStringLiteral("Unbekannt") : request.userName,
        .type = typeOf(request.type),
        .startDate = request.startDate,
        .endDate = request.endDate,
        .status = statusOf(request.status),
        .createdAt = request.createdAt.value_or(request.startDate),
        .adminComment = request.adminComment,
        .revokedAt = request.revokedAt,
    };
}

} // namespace veyl::roster_admin
