#include "revenue_estimate.h"

namespace veyl::dispatch_statistics {

bool RevenueEstimate::coversEmployeeCustomer(const QString& employee, const QString& customer) const
{
    const auto found = m_customersByEmployee.constFind(employee);
    return found != m_customersByEmployee.cend() && found->contains(customer);
}

void EstimateLedger::add(bool shift, double revenueEur, const QString& employee, const QString& customer)
{
    if (!(revenueEur > 0))
        return;
    if (shift)
        ++m_sums.m_estimatedShifts;
    else
        ++m_sums.m_estimatedRuns;
    m_sums.m_estimatedEur += revenueEur;
    m_sums.m_byEmployeeEur[employee] += revenueEur;
    if (customer.isEmpty()) {
        m_sums.m_withoutCustomerEur += revenueEur;
        return;
    }
    m_sums.m_byCustomerEur[customer] += revenueEur;
    m_sums.m_customersByEmployee[employee].insert(customer);
}

RevenueEstimate EstimateLedger::build(bool priceListsUnavailable) const
{
    RevenueEstimate built = m_sums;
    built.m_cause = priceListsUnavailable ? RevenueEstimateCause::priceListsUnavailable
                                          : RevenueEstimateCause::customersWithoutPriceList;
    return built;
}

} // namespace veyl::dispatch_statistics
