#include "admin/api_usage.h"

#include "document/veyl_document.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

VeylDocument usageDoc(VeylMap extra)
{
    VeylMap map{{"tenantId", "t1"}, {"month", "202603"}};
    for (const auto& [key, value] : extra)
        map.insert(key, value);
    return VeylDocument(QStringLiteral("api_usage"), QStringLiteral("t1_202603"), map);
}

TEST(ApiUsageCodecTest, document_without_parts_gives_empty_usage)
{
    const TenantApiUsage usage = ApiUsageCodec::decode(usageDoc({}));
    EXPECT_EQ(usage.tenantId, "t1");
    EXPECT_EQ(usage.month, (ApiMonth{2026, 3}));
    EXPECT_TRUE(usage.models.isEmpty());
    EXPECT_EQ(usage.documentAi, DocumentAiUsage{});
    EXPECT_TRUE(usage.maps.empty());
}

TEST(ApiUsageCodecTest, reads_models_in_ordinal_order_document_ai_and_known_map_products)
{
    const TenantApiUsage usage = ApiUsageCodec::decode(usageDoc({
        {"vertexAi", VeylMap{{"gemini-pro", VeylMap{{"requests", 3}, {"inputTokens", 12.0}}},
                             {"Gemini-flash", VeylMap{{"requests", 1}}},
                             {"gemini-flash", VeylMap{}}}},
        {"documentAi", VeylMap{{"layoutParser", VeylMap{{"requests", 2}, {"failedRequests", 1}, {"pages", 9}}}}},
        {"maps", VeylMap{{"geocoding", VeylMap{{"requests", 4}, {"failedRequests", 1}}}, {"streetView", "egal"}}},
    }));
    ASSERT_EQ(usage.models.size(), 3);
    EXPECT_EQ(usage.models[0].model, "Gemini-flash");
    EXPECT_EQ(usage.models[1].model, "gemini-flash");
    EXPECT_EQ(usage.models[2], (GeminiUsage{"gemini-pro", 3, 0, 12, 0, 0, 0}));
    EXPECT_EQ(usage.documentAi, (DocumentAiUsage{2, 1, 9}));
    ASSERT_EQ(usage.maps.size(), 1u);
    EXPECT_EQ(usage.maps.at(MapsSku::geocoding), (MapsUsage{MapsSku::geocoding, 4, 1}));
}

struct ApiUsageUnreadableCase {
    const char* name;
    VeylMap extra;
    bool replaceHeader;
    const char* key;
};

const ApiUsageUnreadableCase kApiUsageUnreadableCases[] = {
    {"missing_tenant", {{"month", "202603"}}, true, "tenantId"},
    {"month_13", {{"tenantId", "t1"}, {"month", "202613"}}, true, "month"},
    {"month_of_five_digits", {{"tenantId", "t1"}, {"month", "20263"}}, true, "month"},
    {"month_as_number", {{"tenantId", "t1"}, {"month", 202603}}, true, "month"},
    {"fractional_counter", {{"vertexAi", VeylMap{{"m", VeylMap{{"inputTokens", 12.5}}}}}}, false, "inputTokens"},
    {"negative_counter", {{"vertexAi", VeylMap{{"m", VeylMap{{"inputTokens", -1}}}}}}, false, "inputTokens"},
    {"counter_as_text", {{"vertexAi", VeylMap{{"m", VeylMap{{"outputTokens", "5"}}}}}}, false, "outputTokens"},
    {"vertex_not_a_map", {{"vertexAi", "x"}}, false, "vertexAi"},
    {"model_entry_not_a_map", {{"vertexAi", VeylMap{{"m", 5}}}}, false, "vertexAi"},
    {"document_ai_not_a_map", {{"documentAi", VeylList{}}}, false, "documentAi"},
    {"layout_parser_not_a_map", {{"documentAi", VeylMap{{"layoutParser", 1}}}}, false, "layoutParser"},
    {"known_map_product_as_text", {{"maps", VeylMap{{"staticMaps", "viele"}}}}, false, "maps"},
    {"pages_negative", {{"documentAi", VeylMap{{"layoutParser", VeylMap{{"pages", -3}}}}}}, false, "pages"},
};

class ApiUsageUnreadableTest : public ::testing::TestWithParam<ApiUsageUnreadableCase> {};

TEST_P(ApiUsageUnreadableTest, names_the_document_and_the_key)
{
    const ApiUsageUnreadableCase& c = GetParam();
    const VeylDocument doc = c.replaceHeader ? VeylDocument(QStringLiteral("api_usage"), QStringLiteral("t1_202603"), c.extra)
                                             : usageDoc(c.extra);
    try {
        ApiUsageCodec::decode(doc);
        FAIL() << "read an unreadable usage document";
    } catch (const ApiUsageUnreadable& e) {
        EXPECT_EQ(e.key(), c.key);
        EXPECT_EQ(e.message(), QStringLiteral("ApiUsageUnreadable(t1_202603: %1)").arg(c.key));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ApiUsageUnreadableTest, ::testing::ValuesIn(kApiUsageUnreadableCases), testing::RowName());

TEST(ApiUsageTest, sums_refuse_different_models_and_products)
{
    const GeminiUsage a{"m", 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(a + a, (GeminiUsage{"m", 2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(qHash(a), qHash(GeminiUsage{"m", 1, 2, 3, 4, 5, 6}));
    try {
        (void)(a + GeminiUsage{"n"});
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), "anderes Modell");
        EXPECT_EQ(e.name(), "model");
    }
    try {
        (void)(MapsUsage{MapsSku::geocoding, 1, 0} + MapsUsage{MapsSku::staticMaps, 1, 0});
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), "andere SKU");
        EXPECT_EQ(e.name(), "sku");
    }
    EXPECT_EQ((MapsUsage{MapsSku::geocoding, 1, 2} + MapsUsage{MapsSku::geocoding, 3, 4}), (MapsUsage{MapsSku::geocoding, 4, 6}));
    EXPECT_EQ((DocumentAiUsage{1, 2, 3} + DocumentAiUsage{1, 1, 1}), (DocumentAiUsage{2, 3, 4}));
    EXPECT_EQ(ApiCostsDenied().message(), "ApiCostsDenied: nur der Besitzer");
    EXPECT_EQ(ApiPricesInvalid().message(), "ApiPricesInvalid");
}

TEST(ApiUsageTest, month_keys)
{
    EXPECT_EQ(ApiMonth::tryParseKey(QStringLiteral("202612")), (ApiMonth{2026, 12}));
    EXPECT_FALSE(ApiMonth::tryParseKey(QStringLiteral("202600")));
    EXPECT_FALSE(ApiMonth::tryParseKey(QStringLiteral("2026-1")));
    EXPECT_FALSE(ApiMonth::tryParseKey(QStringLiteral("２０２６０１")));
    EXPECT_EQ((ApiMonth{2026, 3}).key(), "202603");
}

} // namespace
} // namespace veyl
