#pragma once

#include "day_document/day_data.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::personal_kern {

// The roster days of a user named by id, for the features that work on an
// employee's days from outside his own roster: month reads through the
// personnel-file guard (own file only), day reads and writes through the
// office's roster repository (office roles only). Stateless.
class DailyDataService {
public:
    using Warnen = std::function<void(const QString&)>;
    // Each day's date (00:00 local time) with its day, in the store's order.
    using Month = std::vector<std::pair<DateTime, day_document::DayData>>;

    // An empty id gives an empty month without touching the store. A refusal
    // of the guard passes on; a failing fetch passes on with `warnen`, else
    // it is logged and the month is empty. An unreadable day is skipped
    // (and named to `warnen`).
    [[nodiscard]] QCoro::Task<Month> loadMonthDataForSpecificUser(QString userId, int year, int month,
                                                                  Warnen warnen = {}) const;
    // None when the day has no document or one of another tenant.
    [[nodiscard]] QCoro::Task<std::optional<day_document::DayData>> loadDayDataForSpecificUser(QString userId,
                                                                                               DateTime date) const;
    // Written as a change by dispatch (revision raised in the same transaction).
    [[nodiscard]] QCoro::Task<void> saveDayDataForSpecificUser(QString userId, DateTime date,
                                                               day_document::DayData day,
                                                               std::optional<QString> userName = std::nullopt) const;
    // The days of the month with attachments of their own or in a shift, by date.
    [[nodiscard]] QCoro::Task<Month> gatherUserAttachments(QString userId, int year, int month) const;
};

} // namespace veyl::personal_kern
