#include "tenant/tenant_features.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

QSet<QString> keys(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names)
        out.insert(QString::fromLatin1(name));
    return out;
}

struct SwitchCase {
    const char* name;
    VeylMap tenant;
    QSet<QString> expected;
};

TEST(TenantFeaturesTest, only_a_boolean_true_switches_a_feature_on)
{
    const SwitchCase cases[] = {
        {"true_text_and_false",
         {{"features", VeylMap{{"ai", true}, {"chat", "true"}, {"myHrRecord", false}}}},
         keys({"ai"})},
        {"number_one_is_not_true", {{"features", VeylMap{{"documentReader", 1}, {"chatReceipts", true}}}},
         keys({"chatReceipts"})},
        {"no_map", {{"companyName", "Firma"}}, {}},
        {"map_is_a_list", {{"features", VeylList{VeylValue("ai")}}}, {}},
        {"owner_switches_do_not_count", {{"ownerFeatures", VeylMap{{"ai", true}}}}, {}},
    };
    for (const auto& c : cases) {
        const VeylDocument document(QStringLiteral("tenants"), QStringLiteral("t1"), c.tenant);
        EXPECT_EQ(TenantFeatures::fromDocument(document).enabled(), c.expected) << c.name;
    }
    EXPECT_TRUE(TenantFeatures::fromDocument(std::nullopt).isEmpty()) << "no document";
}

TEST(TenantFeaturesTest, operator_switches_come_from_their_own_map_only)
{
    const SwitchCase cases[] = {
        {"mixed_values",
         {{"ownerFeatures", VeylMap{{"logbook", true}, {"screenshots", "ja"}, {"demoTenant", true}}}},
         keys({"logbook", "demoTenant"})},
        {"missing_map", {{"features", VeylMap{{"logbook", true}}}}, {}},
        {"map_is_a_list", {{"ownerFeatures", VeylList{VeylValue("logbook")}}}, {}},
        {"map_is_null", {{"ownerFeatures", nullptr}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TenantOwnerFeatures::fromData(c.tenant).enabled(), c.expected) << c.name;
    EXPECT_TRUE(TenantOwnerFeatures::fromData(std::nullopt).isEmpty()) << "no data";
}

TEST(TenantFeaturesTest, sets_compare_and_hash_without_regard_to_order)
{
    QSet<QString> forward;
    forward.insert(QStringLiteral("ai"));
    forward.insert(QStringLiteral("chat"));
    forward.insert(QStringLiteral("myHrRecord"));
    QSet<QString> backward;
    backward.insert(QStringLiteral("myHrRecord"));
    backward.insert(QStringLiteral("chat"));
    backward.insert(QStringLiteral("ai"));
    EXPECT_EQ(TenantFeatures(forward), TenantFeatures(backward));
    EXPECT_EQ(qHash(TenantFeatures(forward)), qHash(TenantFeatures(backward)));
    EXPECT_EQ(qHash(TenantOwnerFeatures(forward), 7), qHash(TenantOwnerFeatures(backward), 7));
    EXPECT_FALSE(TenantFeatures(forward) == TenantFeatures(keys({"ai", "chat"})));
    EXPECT_NE(qHash(TenantFeatures(forward)), qHash(TenantFeatures(keys({"ai", "chat"}))));
    EXPECT_EQ(TenantFeatures(), TenantFeatures::fromData({}));
}

TEST(TenantFeaturesTest, json_maps_every_enabled_key_to_true)
{
    const TenantOwnerFeatures features(keys({"logbook", "excelNxb"}));
    const VeylMap json = features.toJson();
    EXPECT_EQ(json.keys(), QStringList({"excelNxb", "logbook"}));
    EXPECT_EQ(json, (VeylMap{{"logbook", true}, {"excelNxb", true}}));
    EXPECT_TRUE(TenantFeatures().toJson().isEmpty());
    EXPECT_TRUE(features.isEnabled(QStringLiteral("logbook")));
    EXPECT_FALSE(features.isEnabled(QStringLiteral("excelTarvek")));
}

TEST(TenantFeaturesTest, the_seven_known_operator_switches_leave_out_the_demo_mark)
{
    EXPECT_EQ(TenantOwnerFeatures::knownSwitches(),
              QStringList({"excelTarvek", "excelNxb", "wtuPlovik", "screenshots", "aiFullQuota", "logbook",
                           "customerConfirmation"}));
    EXPECT_FALSE(TenantOwnerFeatures::knownSwitches().contains(TenantOwnerFeatures::kDemoTenant));
}

struct NameCase {
    const char* name;
    VeylMap data;
    const char* expected;
};

TEST(TenantFeaturesTest, display_name_takes_the_first_non_blank_text)
{
    const NameCase cases[] = {
        {"company_name_trimmed", {{"companyName", "  Gleis GmbH "}, {"name", "gleis"}}, "Gleis GmbH"},
        {"blank_company_name", {{"companyName", "   "}, {"name", " Gleis "}}, "Gleis"},
        {"company_name_not_a_text", {{"companyName", 42}, {"name", "Gleis"}}, "Gleis"},
        {"neither", {{"name", nullptr}}, "t-7"},
        {"empty_data", {}, "t-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tenantDisplayName(QStringLiteral("t-7"), c.data), QString::fromUtf8(c.expected)) << c.name;
}

struct PartnerCase {
    const char* name;
    VeylValue stored;
    QStringList expected;
};

TEST(TenantFeaturesTest, partner_ids_are_cleaned_in_stored_order)
{
    const PartnerCase cases[] = {
        {"cleaned",
         VeylList{VeylValue(" b "), VeylValue(nullptr), VeylValue("a"), VeylValue("  "), VeylValue("b"), VeylValue(7)},
         {"b", "a", "7"}},
        {"not_a_list", VeylValue("a"), {}},
        {"missing", VeylValue(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(partnerIdsOf(c.stored), c.expected) << c.name;
}

} // namespace
} // namespace veyl
