#pragma once

#include <QString>
#include <QStringList>

// Stored field names of the tenant document ("tenants/<tenant id>") that the
// tenant services read and write.
namespace veyl::tenant_fields {

// The tenant's own switches; never written by the program.
inline const QString kFeatures = QStringLiteral("features");
// The operator's switches, written whole.
inline const QString kOwnerFeatures = QStringLiteral("ownerFeatures");
// Linked partner tenants, stored sorted and without duplicates.
inline const QString kPartnerTenants = QStringLiteral("partnerTenants");
inline const QString kCompanyName = QStringLiteral("companyName");
inline const QString kName = QStringLiteral("name");
// Storage path of the logo file.
inline const QString kLogoPath = QStringLiteral("logoPath");
// Older form of the logo reference; removed by every logo change.
inline const QString kLogoUrl = QStringLiteral("logoUrl");

// The tenant's payroll rules, which management and accounting edit.
inline const QStringList& payrollRuleKeys()
{
    static const QStringList keys{
        QStringLiteral("payBreakTime"),
        QStringLiteral("minimumShiftHours"),
        QStringLiteral("overtimeBasis"),
        QStringLiteral("plannedTimeCountsWithoutActual"),
        QStringLiteral("vacationDayHours"),
        QStringLiteral("weeksPerMonth"),
        QStringLiteral("surchargesCumulate"),
        QStringLiteral("surchargeStartHour"),
        QStringLiteral("surchargeEndHour"),
        QStringLiteral("billBreakTime"),
        QStringLiteral("payOvertime"),
        QStringLiteral("overtimeSurchargePercent"),
        QStringLiteral("minusstundenRegel"),
        QStringLiteral("travelPayMode"),
        QStringLiteral("travelPayValue"),
        QStringLiteral("travelPaySurcharges"),
        QStringLiteral("travelPayOnFixedSalary"),
        QStringLiteral("travelBillable"),
        QStringLiteral("travelSurchargeStartHour"),
        QStringLiteral("travelSurchargeEndHour"),
        QStringLiteral("zusatzFeiertage"),
    };
    return keys;
}

} // namespace veyl::tenant_fields
