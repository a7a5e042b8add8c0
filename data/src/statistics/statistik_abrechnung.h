#pragma once

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace veyl {
class VeylSession;
}

namespace veyl::dispatch_statistics {
class AbrechnungsMonat;
}

namespace veyl::statistics {

// A customer of staffing billing that has a price list.
struct PreislistenKunde {
    QString id;
    QString name;
};

// What the dispatch statistics read of staffing billing: the customers
// with price lists, and the billing month priced with them. A failing read
// throws; the statistics then estimate everything.
class StatistikAbrechnungsQuelle {
public:
    virtual ~StatistikAbrechnungsQuelle() = default;

    // None: this installation has no price lists to offer.
    [[nodiscard]] virtual QCoro::Task<std::optional<QList<PreislistenKunde>>> preislisten(VeylSession session) = 0;
    // None: no billing month for that month.
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>>
    monat(QDate month, QString tenantId, QList<PreislistenKunde> customers) = 0;
};

// The answer while this build has no staffing billing: no price lists and
// no billing month, so every hour is estimated with the cause
// priceListsUnavailable.
class KeineKundenabrechnung final : public StatistikAbrechnungsQuelle {
public:
    [[nodiscard]] QCoro::Task<std::optional<QList<PreislistenKunde>>> preislisten(VeylSession session) override;
    [[nodiscard]] QCoro::Task<std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>>
    monat(QDate month, QString tenantId, QList<PreislistenKunde> customers) override;
};

} // namespace veyl::statistics
