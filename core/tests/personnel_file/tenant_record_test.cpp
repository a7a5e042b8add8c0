#include "personnel_file/tenant_record.h"

#include "../day_document/day_document_test_support.h"

#include <cmath>

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::FieldTypeError;
using day_document::test::json;

Tenant tenantOf(const char* text)
{
    return Tenant::fromMap(QStringLiteral("t1"), json(text));
}

TEST(TenantTest, an_empty_document_gives_the_defaults)
{
    const Tenant t = tenantOf("{}");
    EXPECT_EQ(t.id, QStringLiteral("t1"));
    EXPECT_EQ(t.name, QString());
    EXPECT_EQ(t.employerCostFactor, 1.2);
    EXPECT_TRUE(t.zusatzFeiertage.isEmpty());
    EXPECT_FALSE(t.logoUrl || t.surchargeStartHour || t.vacationDayHours || t.payOvertime || t.minusstundenRegel
                 || t.travelPayMode || t.abrechnungsregelAb || t.travelSurchargeEndHour);
    EXPECT_EQ(t.companyIban, QString());
}

TEST(TenantTest, values_by_kind)
{
    const Tenant t = tenantOf("{'minusstundenRegel': 'irgendwas', 'surchargeStartHour': 21.9, 'travelPayMode': 'fixed',"
                          " 'abrechnungsregelAb': 'kein Datum', 'zusatzFeiertage': [{'name': ' Betriebsfest ',"
                          " 'monat': 6, 'tag': 14}, {'name': ''}], 'billBreakTime': false,"
                          " 'ertragAbzuege': 7, 'createdAt': 'x'}");
    EXPECT_FALSE(t.minusstundenRegel);
    EXPECT_EQ(Tenant::resolveMinusstundenRegel(t.minusstundenRegel, std::nullopt), QStringLiteral("sollBezahlen"));
    EXPECT_EQ(Tenant::resolveMinusstundenRegel(t.minusstundenRegel, QStringLiteral("nurIst")), QStringLiteral("nurIst"));
    EXPECT_EQ(t.surchargeStartHour, 21);
    EXPECT_EQ(t.travelPayMode, QStringLiteral("fixed"));
    EXPECT_FALSE(t.abrechnungsregelAb);
    ASSERT_EQ(t.zusatzFeiertage.size(), 1);
    EXPECT_EQ(t.zusatzFeiertage[0].name, QStringLiteral("Betriebsfest"));

    for (const char* wrong : {"{'name': 5}", "{'employerCostFactor': '1.3'}", "{'payOvertime': 'ja'}",
                              "{'minusstundenRegel': 3}", "{'billBreakTime': 'nein'}", "{'surchargeEndHour': '6'}"})
        EXPECT_THROW(tenantOf(wrong), FieldTypeError) << wrong;
}

TEST(TenantTest, invoice_name_and_footer)
{
    EXPECT_EQ(tenantOf("{'name': 'Muster GmbH', 'companyCity': 'Bremen'}").documentFooterLine(),
              QStringLiteral("Muster GmbH  |  Bremen"));
    EXPECT_EQ(tenantOf("{'name': 'Muster', 'companyName': '   '}").invoiceCompanyName(), QStringLiteral("Muster"));
    const Tenant full = tenantOf("{'name': 'x', 'companyName': ' Gleis AG ', 'companyStreet': 'Hafenstr. 1 ',"
                             " 'companyZip': '28195', 'companyCity': 'Bremen', 'companyPhone': '0421 1',"
                             " 'companyEmail': 'a@b.de', 'companyManagingDirector': 'K. Lang',"
                             " 'companyRegister': 'HRB 1', 'companyTaxNumber': '60/1', 'companyTaxId': 'DE1',"
                             " 'companyIban': 'DE00', 'companyBic': 'BIC1', 'companyBankName': 'Bank'}");
    EXPECT_EQ(full.documentFooterLine(),
              QStringLiteral("Gleis AG  |  Hafenstr. 1, 28195 Bremen  |  Tel: 0421 1  |  a@b.de  |  GF: K. Lang  |  "
                             "HRB 1  |  St-Nr: 60/1  |  USt-ID: DE1  |  IBAN: DE00  |  BIC: BIC1  |  Bank"));
    EXPECT_EQ(tenantOf("{}").documentFooterLine(), QString()) << "the name always leads the line, even empty";
}

TEST(TenantTest, number_rules_fall_back_in_order)
{
    EXPECT_EQ(Tenant::resolveOvertimeRate(std::nullopt, 25, 20), 25);
    EXPECT_EQ(Tenant::resolveOvertimeRate(18, 25, 20), 18);
    EXPECT_EQ(Tenant::resolveOvertimeRate(0, std::nullopt, 20), 20);
    EXPECT_EQ(Tenant::resolveOvertimeRate(NAN, NAN, 20), 20);
    EXPECT_EQ(Tenant::resolveMinimumShiftHours(0, 6), 0);
    EXPECT_EQ(Tenant::resolveMinimumShiftHours(-1, 6), 6);
    EXPECT_EQ(Tenant::resolveMinimumShiftHours(NAN, std::nullopt), 8);
    EXPECT_EQ(Tenant::resolveVacationDayHours(0, 0), 8);
    EXPECT_EQ(Tenant::resolveVacationDayHours(std::nullopt, 7.7), 7.7);
    EXPECT_EQ(Tenant::resolveWeeksPerMonth(0), 4.33);
    EXPECT_EQ(Tenant::resolveWeeksPerMonth(4.35), 4.35);
    EXPECT_FALSE(Tenant::resolvePayCancelledShifts(std::nullopt, false));
    EXPECT_TRUE(Tenant::resolvePayCancelledShifts(std::nullopt, std::nullopt));
    EXPECT_TRUE(Tenant::resolvePayBreakTime(false, true));
}

TEST(TenantTest, travel_pay_takes_whole_pairs_and_valid_modes)
{
    struct Case {
        const char* name;
        std::optional<QString> tenantMode;
        std::optional<double> tenantValue;
        Tenant::TravelPayInputs in;
        TravelPayRule expected;
    } cases[] = {
        {"equal_employee_hours_take_the_tenant_window", std::nullopt, std::nullopt,
         {.employeeSurchargeStart = 22, .employeeSurchargeEnd = 22, .tenantSurchargeStart = 20, .tenantSurchargeEnd = 5},
         {QStringLiteral("full"), 0, false, false, true, 20, 5}},
        {"employee_start_25_takes_the_tenant_window", std::nullopt, std::nullopt,
         {.employeeSurchargeStart = 25, .employeeSurchargeEnd = 6, .tenantSurchargeStart = 20, .tenantSurchargeEnd = 5},
         {QStringLiteral("full"), 0, false, false, true, 20, 5}},
        {"pairs_are_never_mixed", std::nullopt, std::nullopt,
         {.employeeSurchargeStart = 21, .tenantSurchargeStart = 20, .tenantSurchargeEnd = 20},
         {QStringLiteral("full"), 0, false, false, true, std::nullopt, std::nullopt}},
        {"employee_percent_without_value_falls_to_full", QStringLiteral("fixed"), 12,
         {.employeeMode = QStringLiteral("percent")},
         {QStringLiteral("full"), 0, false, false, true, std::nullopt, std::nullopt}},
        {"tenant_fixed_15", QStringLiteral("fixed"), 15, {},
         {QStringLiteral("fixed"), 15, false, false, true, std::nullopt, std::nullopt}},
        {"employee_flags_win", QStringLiteral("none"), std::nullopt,
         {.employeeMode = QStringLiteral("unbekannt"), .employeeSurcharges = true, .employeeBillable = false,
          .tenantBillable = true},
         {QStringLiteral("none"), 0, true, true, false, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const TravelPayRule rule = Tenant::resolveTravelPay(c.tenantMode, true, std::nullopt, c.tenantValue, c.in);
        TravelPayRule expected = c.expected;
        expected.payOnFixedSalary = c.in.employeeOnFixedSalary.value_or(true);
        EXPECT_EQ(rule, expected) << c.name;
    }
}

} // namespace
} // namespace veyl::personnel_file
