#include "tenant_record.h"

#include "stored_kinds.h"

#include <QStringList>

#include <cmath>

namespace veyl::personnel_file {

namespace {

bool usable(std::optional<double> value, bool zeroCounts)
{
    return value && !std::isnan(*value) && (zeroCounts ? *value >= 0 : *value > 0);
}

bool validHour(std::optional<int> hour)
{
    return hour && *hour >= 0 && *hour <= 23;
}

} // namespace

Tenant Tenant::fromMap(const QString& id, const VeylMap& map)
{
    const kinds::Fields r{map};
    Tenant t;
    t.id = id;
    t.name = r.text("name");
    t.logoUrl = r.optionalText("logoUrl");
    t.surchargeStartHour = r.whole("surchargeStartHour");
    t.surchargeEndHour = r.whole("surchargeEndHour");
    t.websiteUrl = r.optionalText("websiteUrl");
    t.employerCostFactor = r.number("employerCostFactor").value_or(1.2);
    t.vacationDayHours = r.number("vacationDayHours");
    t.minimumShiftHours = r.number("minimumShiftHours");
    t.surchargesCumulate = r.flag("surchargesCumulate");
    t.weeksPerMonth = r.number("weeksPerMonth");
    t.abrechnungsregelAb = day_document::SafeDateParser::parseNullable(r.at("abrechnungsregelAb"));
    t.payBreakTime = r.flag("payBreakTime");
    t.payCancelledShifts = r.flag("payCancelledShifts");
    t.zeitkontoAutomatik = r.flag("zeitkontoAutomatik");
    t.payOvertime = r.flag("payOvertime");
    t.overtimeSurchargePercent = r.number("overtimeSurchargePercent");
    t.minusstundenRegel = r.fixedList("minusstundenRegel");
    t.zusatzFeiertage = ZusatzFeiertag::liste(r.at("zusatzFeiertage"));
    t.travelPayMode = r.fixedList("travelPayMode");
    t.travelPayValue = r.number("travelPayValue");
    t.travelPaySurcharges = r.flag("travelPaySurcharges");
    t.travelPayOnFixedSalary = r.flag("travelPayOnFixedSalary");
    t.travelBillable = r.flag("travelBillable");
    t.travelSurchargeStartHour = r.whole("travelSurchargeStartHour");
    t.travelSurchargeEndHour = r.whole("travelSurchargeEndHour");
    t.companyName = r.text("companyName");
    t.companyStreet = r.text("companyStreet");
    t.companyZip = r.text("companyZip");
    t.companyCity = r.text("companyCity");
    t.companyPhone = r.text("companyPhone");
    t.companyEmail = r.text("companyEmail");
    t.companyIban = r.text("companyIban");
    t.companyBic = r.text("companyBic");
    t.companyBankName = r.text("companyBankName");
    t.companyTaxId = r.text("companyTaxId");
    t.companyTaxNumber = r.text("companyTaxNumber");
    t.companyManagingDirector = r.text("companyManagingDirector");
    t.companyRegister = r.text("companyRegister");
    t.accountingContactName = r.text("accountingContactName");
    t.accountingContactPhone = r.text("accountingContactPhone");
    t.accountingEmail = r.text("accountingEmail");
    // Checked like a flag, kept by the billing that reads it from the document.
    r.flag("billBreakTime");
    return t;
}

QString Tenant::invoiceCompanyName() const
{
    const QString trimmed = companyName.trimmed();
    return trimmed.isEmpty() ? name : trimmed;
}

QString Tenant::documentFooterLine() const
{
    QStringList pieces{invoiceCompanyName()};
    QStringList address;
    if (!companyStreet.trimmed().isEmpty())
        address.append(companyStreet.trimmed());
    QStringList townParts;
    for (const QString& part : {companyZip.trimmed(), companyCity.trimmed()}) {
        if (!part.isEmpty())
            townParts.append(part);
    }
    const QString town = townParts.join(u' ');
    if (!town.isEmpty())
        address.append(town);
    if (!address.isEmpty())
        pieces.append(address.join(QStringLiteral(", ")));
    const auto add = [&pieces](const QString& prefix, const QString& value) {
        if (!value.trimmed().isEmpty())
            pieces.append(prefix + value.trimmed());
    };
    add(QStringLiteral("Tel: "), companyPhone);
    add({}, companyEmail);
    add(QStringLiteral("GF: "), companyManagingDirector);
    add({}, companyRegister);
    add(QStringLiteral("St-Nr: "), companyTaxNumber);
    add(QStringLiteral("USt-ID: "), companyTaxId);
    add(QStringLiteral("IBAN: "), companyIban);
    add(QStringLiteral("BIC: "), companyBic);
    add({}, companyBankName);
    return pieces.join(QStringLiteral("  |  "));
}

double Tenant::resolveOvertimeRate(std::optional<double> employeeOvertimeWage,
                                   std::optional<double> tenantSurchargePercent, double hourlyWage)
{
    if (employeeOvertimeWage && std::isfinite(*employeeOvertimeWage) && *employeeOvertimeWage > 0)
        return *employeeOvertimeWage;
    if (tenantSurchargePercent && std::isfinite(*tenantSurchargePercent) && *tenantSurchargePercent > 0)
        return hourlyWage * (1 + *tenantSurchargePercent / 100);
    return hourlyWage;
}

TravelPayRule Tenant::resolveTravelPay(const std::optional<QString>& tenantMode, std::optional<bool> tenantOnFixedSalary,
                                       std::optional<bool> tenantSurcharges, std::optional<double> tenantValue,
                                       const TravelPayInputs& in)
{
    TravelPayRule rule;
    // The window: the employee's pair, else the tenant's; never mixed.
    const auto pairOf = [](std::optional<int> start, std::optional<int> end) {
        return validHour(start) && validHour(end) && *start != *end;
    };
    if (pairOf(in.employeeSurchargeStart, in.employeeSurchargeEnd)) {
        rule.windowStartHour = in.employeeSurchargeStart;
        rule.windowEndHour = in.employeeSurchargeEnd;
    } else if (pairOf(in.tenantSurchargeStart, in.tenantSurchargeEnd)) {
        rule.windowStartHour = in.tenantSurchargeStart;
        rule.windowEndHour = in.tenantSurchargeEnd;
    }
    if (TravelPayMode::isValid(in.employeeMode)) {
        rule.mode = *in.employeeMode;
        rule.value = in.employeeValue.value_or(0);
    } else if (TravelPayMode::isValid(tenantMode)) {
        rule.mode = *tenantMode;
        rule.value = tenantValue.value_or(0);
    } else {
        rule.mode = QStringLiteral("full");
        rule.value = 0;
    }
    if ((rule.mode == u"percent" || rule.mode == u"fixed") && !(rule.value > 0)) {
        rule.mode = QStringLiteral("full");
        rule.value = 0;
    }
    rule.surcharges = in.employeeSurcharges.value_or(tenantSurcharges.value_or(false));
    rule.payOnFixedSalary = in.employeeOnFixedSalary.value_or(tenantOnFixedSalary.value_or(false));
    rule.billable = in.employeeBillable.value_or(in.tenantBillable.value_or(true));
    return rule;
}

double Tenant::resolveVacationDayHours(std::optional<double> employee, std::optional<double> tenant)
{
    if (usable(employee, false))
        return *employee;
    return usable(tenant, false) ? *tenant : 8;
}

bool Tenant::resolvePayCancelledShifts(std::optional<bool> employee, std::optional<bool> tenant)
{
    return employee.value_or(tenant.value_or(true));
}

double Tenant::resolveMinimumShiftHours(std::optional<double> employee, std::optional<double> tenant)
{
    if (usable(employee, true))
        return *employee;
    return usable(tenant, true) ? *tenant : 8;
}

double Tenant::resolveWeeksPerMonth(std::optional<double> tenant)
{
    return usable(tenant, false) ? *tenant : 4.33;
}

QString Tenant::resolveMinusstundenRegel(const std::optional<QString>& tenant,
                                         const std::optional<QString>& employeeValue)
{
    if (MinusstundenRegel::isValid(employeeValue))
        return *employeeValue;
    if (MinusstundenRegel::isValid(tenant))
        return *tenant;
    return QStringLiteral("sollBezahlen");
}

bool Tenant::resolvePayBreakTime(std::optional<bool> tenant, std::optional<bool> employeeValue)
{
    return employeeValue.value_or(tenant.value_or(true));
}

} // namespace veyl::personnel_file
