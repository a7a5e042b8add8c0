#pragma once

#include "legacy/roster/dienstplan_monatssummen.h"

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

    struct Load;

private:
    std::shared_ptr<MonatsrechnungQuelle> m_quelle;
    std::chrono::milliseconds m_timeLimit;
    std::map<QDate, std::shared_ptr<Load>> m_months;
};

} // namespace veyl::roster
