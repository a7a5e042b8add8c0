#pragma once

#include "payroll_terms.h"
#include "time/date_time.h"
#include "zusatz_feiertag.h"

#include <QString>

#include <optional>

namespace veyl::personnel_file {

// The typed view of a tenant document ("tenants"): name and letterhead, the
// payroll defaults every employee follows unless the contract sets its own,
// and the extra public holidays. Read-only; built from the stored map.
struct Tenant {
    QString id;
    QString name;
    std::optional<QString> logoUrl;
    std::optional<int> surchargeStartHour;
    std::optional<int> surchargeEndHour;
    std::optional<QString> websiteUrl;
    double employerCostFactor = 1.2;
    std::optional<double> vacationDayHours;
    std::optional<double> minimumShiftHours;
    std::optional<bool> surchargesCumulate;
    std::optional<double> weeksPerMonth;
    std::optional<DateTime> abrechnungsregelAb;
    std::optional<bool> payBreakTime;
    std::optional<bool> payCancelledShifts;
    std::optional<bool> zeitkontoAutomatik;
    std::optional<bool> payOvertime;
    std::optional<double> overtimeSurchargePercent;
    std::optional<QString> minusstundenRegel;
    QList<ZusatzFeiertag> zusatzFeiertage;
    std::optional<QString> travelPayMode;
    std::optional<double> travelPayValue;
    std::optional<bool> travelPaySurcharges;
    std::optional<bool> travelPayOnFixedSalary;
    std::optional<bool> travelBillable;
    std::optional<int> travelSurchargeStartHour;
    std::optional<int> travelSurchargeEndHour;
    QString companyName;
    QString companyStreet;
    QString companyZip;
    QString companyCity;
    QString companyPhone;
    QString companyEmail;
    QString companyIban;
    QString companyBic;
    QString companyBankName;
    QString companyTaxId;
    QString companyTaxNumber;
    QString companyManagingDirector;
    QString companyRegister;
    QString accountingContactName;
    QString accountingContactPhone;
    QString accountingEmail;

    // A present value of the wrong kind fails with FieldTypeError.
    static Tenant fromMap(const QString& id, const VeylMap& map);

    // "companyName" trimmed when not blank, else "name" as stored.
    QString invoiceCompanyName() const;
    // The one-line company footer of printed documents, pieces joined by "  |  ".
    QString documentFooterLine() const;

    bool operator==(const Tenant&) const = default;

    // Resolve rules: the employee's value, else the tenant's, else a fixed fallback.
    static double resolveOvertimeRate(std::optional<double> employeeOvertimeWage,
                                      std::optional<double> tenantSurchargePercent, double hourlyWage);
    struct TravelPayInputs {
        std::optional<QString> employeeMode;
        std::optional<double> employeeValue;
        std::optional<bool> employeeSurcharges;
        std::optional<bool> employeeOnFixedSalary;
        std::optional<bool> employeeBillable;
        std::optional<int> employeeSurchargeStart;
        std::optional<int> employeeSurchargeEnd;
        std::optional<bool> tenantBillable;
        std::optional<int> tenantSurchargeStart;
        std::optional<int> tenantSurchargeEnd;
    };
    static TravelPayRule resolveTravelPay(const std::optional<QString>& tenantMode,
                                          std::optional<bool> tenantOnFixedSalary,
                                          std::optional<bool> tenantSurcharges, std::optional<double> tenantValue,
                                          const TravelPayInputs& inputs);
    static double resolveVacationDayHours(std::optional<double> employee, std::optional<double> tenant);
    static bool resolvePayCancelledShifts(std::optional<bool> employee, std::optional<bool> tenant);
    static double resolveMinimumShiftHours(std::optional<double> employee, std::optional<double> tenant);
    static double resolveWeeksPerMonth(std::optional<double> tenant);
    static QString resolveMinusstundenRegel(const std::optional<QString>& tenant,
                                            const std::optional<QString>& employeeValue);
    static bool resolvePayBreakTime(std::optional<bool> tenant, std::optional<bool> employeeValue);
};

} // namespace veyl::personnel_file
