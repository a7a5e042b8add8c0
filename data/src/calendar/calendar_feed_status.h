#pragma once

#include "repository/veyl_repository.h"

#include "time/date_time.h"

namespace veyl {

// The state of the user's calendar subscription, kept by the server
// ("users/<user>/calendar_feed/current").
struct CalendarFeedStatus {
    bool active = false;
    bool includeNotes = false;
    std::optional<DateTime> createdAt;

    bool operator==(const CalendarFeedStatus&) const = default;
};

// Reads "current" only ("id", "unbekannt" otherwise); writing is refused
// with UnsupportedOperation "Den Stand des Abos schreibt nur der Server.".
class CalendarFeedStatusCodec final : public VeylCodec<CalendarFeedStatus> {
public:
    static inline const QString kId = QStringLiteral("current");
    CalendarFeedStatus read(const VeylDocument& document) const override;
    VeylMap write(const CalendarFeedStatus& status) const override;
    std::optional<QString> idOf(const CalendarFeedStatus&) const override { return kId; }
};

class CalendarFeedStatusRepository final : public VeylRepository<CalendarFeedStatus> {
public:
    CalendarFeedStatusRepository(VeylStore* store, const VeylSessionSource* sessionSource);

    // The first status of each list, the empty status without a document.
    VeylStream<CalendarFeedStatus> watchStatus();

    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}
};

} // namespace veyl
