#pragma once

#include "errors/errors.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl {

class VeylMap;

enum class CalendarFeedFailure { notDeployed, notAllowed, unavailable };
QString calendarFeedFailureName(CalendarFeedFailure failure);

// "CalendarFeedException(" + name + ")".
class CalendarFeedException : public VeylError {
public:
    explicit CalendarFeedException(CalendarFeedFailure failure);
    CalendarFeedFailure failure() const noexcept { return m_failure; }

private:
    CalendarFeedFailure m_failure;
};

// The subscription link of the user's calendar feed.
struct CalendarFeedLink {
    QString url;
    // Only a "url" that begins with "https://".
    static std::optional<CalendarFeedLink> fromResponse(const VeylMap& answer);
};

class VeylCalendarFeedService {
public:
    virtual ~VeylCalendarFeedService() = default;
    [[nodiscard]] virtual QCoro::Task<CalendarFeedLink> renew(bool includeNotes) = 0;
    [[nodiscard]] virtual QCoro::Task<void> revoke() = 0;
};

// Where no feed service exists: both operations fail as unavailable.
class UnavailableCalendarFeedService final : public VeylCalendarFeedService {
public:
    [[nodiscard]] QCoro::Task<CalendarFeedLink> renew(bool includeNotes) override;
    [[nodiscard]] QCoro::Task<void> revoke() override;
};

} // namespace veyl
