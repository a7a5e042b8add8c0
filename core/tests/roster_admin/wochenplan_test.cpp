// The weekly plan's calendar steps, what counts as a planned shift, and the
// failure of a planned day that changed meanwhile.
#include "roster_admin/tag_inhalt.h"
#include "roster_admin/tag_schreiben.h"
#include "roster_admin/wochenplan_datum.h"

#include "day_document/shift_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::roster_admin::wochenplan_test {
namespace {

using day_document::ShiftSpecificData;

TEST(WochenplanDatumTest, the_monday_and_the_days_are_local_midnights_across_clock_changes)
{
    // Sunday 30 March 2025 is the day of the spring clock change.
    EXPECT_EQ(WochenplanDatum::montag(DateTime::local(2025, 3, 30, 23, 59)), DateTime::local(2025, 3, 24));
    EXPECT_EQ(WochenplanDatum::montag(DateTime::local(2025, 3, 31, 0, 0)), DateTime::local(2025, 3, 31));
    // The week of New Year's Day 2026 starts in the old year.
    EXPECT_EQ(WochenplanDatum::montag(DateTime::local(2026, 1, 1, 12)), DateTime::local(2025, 12, 29));
    EXPECT_EQ(WochenplanDatum::tag(DateTime::local(2025, 10, 25, 18)), DateTime::local(2025, 10, 25));
    EXPECT_EQ(WochenplanDatum::tag(DateTime::local(2025, 10, 25, 18), 1), DateTime::local(2025, 10, 26));
    EXPECT_EQ(WochenplanDatum::tag(DateTime::local(2025, 10, 25), 2), DateTime::local(2025, 10, 27));
    EXPECT_EQ(WochenplanDatum::tag(DateTime::local(2025, 3, 1), -1), DateTime::local(2025, 2, 28));
}

TEST(TagInhaltTest, plan_content_is_any_planned_field_and_never_the_employees_entries)
{
    EXPECT_FALSE(TagInhalt::hatPlanInhalt(ShiftSpecificData{}));

    ShiftSpecificData employeeOnly;
    employeeOnly.startTime = DateTime::local(2025, 3, 3, 6);
    employeeOnly.endTime = DateTime::local(2025, 3, 3, 14);
    employeeOnly.employeeRemarks = "müde";
    employeeOnly.clientName = "   ";
    employeeOnly.evuCustomer = QStringLiteral(" ");
    EXPECT_FALSE(TagInhalt::hatPlanInhalt(employeeOnly));

    const std::vector<std::pair<const char*, std::function<void(ShiftSpecificData&)>>> planned{
        {"cancelled", [](ShiftSpecificData& s) { s.isCancelled = true; }},
        {"planned start", [](ShiftSpecificData& s) { s.scheduleStartTime = DateTime::local(2025, 3, 3, 6); }},
        {"planned end", [](ShiftSpecificData& s) { s.scheduleEndTime = DateTime::local(2025, 3, 3, 14); }},
        {"service type", [](ShiftSpecificData& s) { s.serviceType = day_document::ServiceType::planzug; }},
        {"EVU", [](ShiftSpecificData& s) { s.evuCustomer = QStringLiteral("RailCo"); }},
        {"DS100", [](ShiftSpecificData& s) { s.locationDs100 = QStringLiteral("AH"); }},
        {"duty start place", [](ShiftSpecificData& s) { s.dienstbeginnOrt = QStringLiteral("Hamburg"); }},
        {"duty end place", [](ShiftSpecificData& s) { s.dienstendeOrt = QStringLiteral("Maschen"); }},
        {"customer", [](ShiftSpecificData& s) { s.clientName = "Kunde"; }},
        {"customer phone", [](ShiftSpecificData& s) { s.clientPhone = "040 1"; }},
        {"activity", [](ShiftSpecificData& s) { s.activity = "WU"; }},
        {"place", [](ShiftSpecificData& s) { s.locationName = "Hamburg"; }},
        {"contact", [](ShiftSpecificData& s) { s.contactName = "Frau A"; }},
        {"contact phone", [](ShiftSpecificData& s) { s.contactPhone = "0171"; }},
        {"remarks", [](ShiftSpecificData& s) { s.remarks = "Gleis 3"; }},
    };
    for (const auto& [name, plan] : planned) {
        ShiftSpecificData shift = employeeOnly;
        plan(shift);
        EXPECT_TRUE(TagInhalt::hatPlanInhalt(shift)) << name;
    }
}

TEST(TagInzwischenGeaendertTest, names_the_user_and_the_day_key)
{
    const TagInzwischenGeaendert changed(QStringLiteral("u7"), DateTime::local(2025, 3, 30, 23, 30));
    EXPECT_EQ(changed.toString(), QStringLiteral("TagInzwischenGeaendert(u7, 20250330)"));
    EXPECT_EQ(changed.tag(), DateTime::local(2025, 3, 30));
    EXPECT_EQ(changed.uid(), QStringLiteral("u7"));
}

} // namespace
} // namespace veyl::roster_admin::wochenplan_test
