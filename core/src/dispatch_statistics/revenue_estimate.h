#pragma once

#include <QMap>
#include <QSet>
#include <QString>

namespace veyl::dispatch_statistics {

// Why revenue was priced at the fallback rate: no billing month could be
// used at all (the role may not read price lists, or they or the billing
// month failed to load, or this build has no staffing billing), or the
// billing month was used and only what no price list covers is estimated.
enum class RevenueEstimateCause { priceListsUnavailable, customersWithoutPriceList };

// What one month's statistics priced at the fallback rate instead of a
// price list. Built once by EstimateLedger and then only read; the default
// value is the empty estimate a page holds before its first load.
class RevenueEstimate {
public:
    RevenueEstimate() = default;

    RevenueEstimateCause cause() const { return m_cause; }
    // Roster shifts and planner runs with an estimated revenue above 0.
    int estimatedShifts() const { return m_estimatedShifts; }
    int estimatedRuns() const { return m_estimatedRuns; }
    // Euros.
    double estimatedEur() const { return m_estimatedEur; }
    const QMap<QString, double>& byCustomerEur() const { return m_byCustomerEur; }
    double withoutCustomerEur() const { return m_withoutCustomerEur; }
    const QMap<QString, double>& byEmployeeEur() const { return m_byEmployeeEur; }
    const QMap<QString, QSet<QString>>& customersByEmployee() const { return m_customersByEmployee; }

    bool isEmpty() const { return m_estimatedShifts + m_estimatedRuns == 0; }
    bool isNotEmpty() const { return !isEmpty(); }
    bool coversEmployee(const QString& employee) const { return m_byEmployeeEur.value(employee, 0.0) > 0; }
    bool coversCustomer(const QString& customer) const { return m_byCustomerEur.value(customer, 0.0) > 0; }
    bool coversEmployeeCustomer(const QString& employee, const QString& customer) const;

private:
    friend class EstimateLedger;

    RevenueEstimateCause m_cause = RevenueEstimateCause::customersWithoutPriceList;
    int m_estimatedShifts = 0;
    int m_estimatedRuns = 0;
    double m_estimatedEur = 0;
    QMap<QString, double> m_byCustomerEur;
    double m_withoutCustomerEur = 0;
    QMap<QString, double> m_byEmployeeEur;
    QMap<QString, QSet<QString>> m_customersByEmployee;
};

// Collects the estimated amounts of one computation.
class EstimateLedger {
public:
    // `shift`: a roster shift, else a planner run. An amount not above 0 is
    // no estimate and is ignored; an empty customer counts as "without".
    void add(bool shift, double revenueEur, const QString& employee, const QString& customer);
    RevenueEstimate build(bool priceListsUnavailable) const;

private:
    RevenueEstimate m_sums;
};

} // namespace veyl::dispatch_statistics
