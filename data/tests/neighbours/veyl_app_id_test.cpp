#include "app_id/veyl_app_id.h"

#include "value/veyl_value.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct ParseCase {
    const char* name;
    VeylValue value;
    std::optional<VeylAppId> expected;
};

TEST(VeylAppIdTest, parse_takes_the_exact_trimmed_code_only)
{
    const ParseCase cases[] = {
        {"dispo", VeylValue(QStringLiteral("dispo")), VeylAppId::dispo},
        {"blanks_around", VeylValue(QStringLiteral("  dispo \t")), VeylAppId::dispo},
        {"nutzer", VeylValue(QStringLiteral("nutzer")), VeylAppId::nutzer},
        {"capital_first_letter", VeylValue(QStringLiteral("Dispo")), std::nullopt},
        {"all_capitals", VeylValue(QStringLiteral("DISPO")), std::nullopt},
        {"empty_text", VeylValue(QString()), std::nullopt},
        {"number", VeylValue(qint64(1)), std::nullopt},
        {"missing", VeylValue(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VeylAppIds::tryParse(c.value), c.expected) << c.name;
}

TEST(VeylAppIdTest, codes_follow_declaration_order)
{
    ASSERT_EQ(VeylAppIds::all().size(), 2);
    EXPECT_EQ(VeylAppIds::code(VeylAppIds::all()[0]), QStringLiteral("nutzer"));
    EXPECT_EQ(VeylAppIds::code(VeylAppIds::all()[1]), QStringLiteral("dispo"));
}

struct AdmittingCase {
    const char* name;
    QSet<VeylRole> roles;
    QList<VeylAppId> expected;
};

TEST(VeylAppIdTest, office_roles_admit_the_dispatch_application_after_the_field_application)
{
    const AdmittingCase cases[] = {
        {"no_roles", {}, {VeylAppId::nutzer}},
        {"field_roles", {VeylRole::driver, VeylRole::kastelor, VeylRole::powerUser, VeylRole::user}, {VeylAppId::nutzer}},
        {"team_lead", {VeylRole::teamLead}, {VeylAppId::nutzer, VeylAppId::dispo}},
        {"owner", {VeylRole::owner}, {VeylAppId::nutzer, VeylAppId::dispo}},
        {"accounting_and_driver", {VeylRole::accounting, VeylRole::driver}, {VeylAppId::nutzer, VeylAppId::dispo}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VeylAppIds::admitting(c.roles), c.expected) << c.name;
}

} // namespace
} // namespace veyl
