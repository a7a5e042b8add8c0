#pragma once

#include "legacy/roster/dienstplan_monatssummen.h"
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"

#include <QCoroTask>
#include <QDate>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace veyl::roster {

// The payroll months behind the daily and weekly report exports, loaded once
// per month and kept for the life of the instance. A month that cannot be
// computed, whose days could not all be read, that fails or that takes
// longer than the time limit is none, and stays none in this instance.
class TagesberichtRechnung {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    explicit TagesberichtRechnung(std::shared_ptr<MonatsrechnungQuelle> quelle,
                                  std::chrono::milliseconds timeLimit = kTimeLimit);

    // The first call for a month starts its load; every later call for that
    // month gets the same one.
    QCoro::Task<std::optional<NachweisMonat>> monat(QDate date);

    // The daily report's figures of `day` on `date`: none without a month
    // or when they cannot be computed (logged). `bericht` is the day reduced
    // to one shift for a shift report; none reports the whole day.
    QCoro::Task<std::optional<::veyl::legacy::roster_admin::TagesberichtZahlen>>
    kennzahlen(QDate date, day_document::DayData day, bool payBreakTime,
               std::optional<day_document::DayData> bericht = std::nullopt);

    // The figures of one day from its month: the planned hours of the report
    // day (0 for a day with a status; an end before its start lies on the
    // next day), the other hours and the per diem from the month's breakdown
    // rows of that date, the month's worked hours, and whether breaks are
    // paid as given. The month carries no tenant rules of its own here, so
    // the rows stand for the evaluation of the day.
    static ::veyl::legacy::roster_admin::TagesberichtZahlen aus(const NachweisMonat& monat,
                                                               const day_document::DayData& berichtsTag,
                                                               QDate datum, bool pausenBezahlt,
                                                               const day_document::DayData& ganzerTag);

    struct Load;

private:
    std::shared_ptr<MonatsrechnungQuelle> m_quelle;
    std::chrono::milliseconds m_timeLimit;
    std::map<QDate, std::shared_ptr<Load>> m_months;
};

} // namespace veyl::roster
