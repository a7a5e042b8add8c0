#pragma once

#include "dispatch_statistics/monats_statistik.h"

#include <QCoroTask>
#include <QDate>
#include <QList>

#include <memory>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::statistics {

class StatistikAbrechnungsQuelle;

// Reads the sources of the dispatch statistics and computes one month
// (core's MonatsRechnung): the tenant's night window, the price lists and
// billing month where the role may read them, every account of the tenant
// with its contract window and roster days, and the planner's runs. All
// reads run one after the other; nothing is cached between calls.
//
// An account, roster day or run that cannot be read is left out and
// counted in `uebersprungen`; a failing read of the accounts, of an
// account's days or of the runs fails the whole month (nothing partial),
// as does a missing store or session ("Kein Speicher eingetragen.",
// "Fehler: Nutzer nicht angemeldet."). A missing tenant window, contract,
// price list or billing month only means the fallbacks.
class VeylStatistikDaten {
public:
    // `billing` null: this build's answer, no staffing billing. Store and
    // sessions must outlive the calls; a running call keeps the billing
    // source alive and does not need this object any more.
    VeylStatistikDaten(VeylStore* store, const VeylSessionSource* sessions,
                       std::shared_ptr<StatistikAbrechnungsQuelle> billing = nullptr);
    ~VeylStatistikDaten();

    // Only year and month of `month` count.
    [[nodiscard]] QCoro::Task<dispatch_statistics::VeylStatistik> getCombinedVeylStats(QDate month) const;
    // The six months ending with `month`, oldest first, one after another;
    // one failing month fails the trend.
    [[nodiscard]] QCoro::Task<QList<dispatch_statistics::TrendEintrag>> getVeylStatsTrend(QDate month) const;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    std::shared_ptr<StatistikAbrechnungsQuelle> m_billing;
};

} // namespace veyl::statistics
