#include "chat/chat_quota.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::chat;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct MegabytesCase {
    const char* name;
    qint64 bytes;
    const char* expected;
};

constexpr MegabytesCase kMegabytesCases[] = {
    {"zero", 0, "0 MB"},
    {"five_mebibytes", 5'242'880, "5 MB"},
    {"one_and_a_half", 1'572'864, "1.5 MB"},
    {"chat_day_limit", 26'214'400, "25 MB"},
    {"one_byte", 1, "0.0 MB"},
    {"just_under_one", 1'048'575, "1.0 MB"},
};

class MegabytesTest : public ::testing::TestWithParam<MegabytesCase> {};

TEST_P(MegabytesTest, writes_mebibytes)
{
    EXPECT_EQ(ChatLimits::megabytes(GetParam().bytes), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(sizes, MegabytesTest, ::testing::ValuesIn(kMegabytesCases), veyl::testing::RowName());

} // namespace

TEST(ChatLimitsTest, quota_document_is_keyed_by_utc_day)
{
    // 00:30 in Berlin on 1 March is still 29 February in UTC.
    const DateTime t = DateTime::local(2024, 3, 1, 0, 30);
    EXPECT_EQ(ChatLimits::dayKey(t), QStringLiteral("20240229"));
    EXPECT_EQ(ChatLimits::quotaDocId(QStringLiteral("u1"), t), QStringLiteral("u1_20240229"));
    EXPECT_EQ(ChatLimits::dayKey(DateTime::utc(2024, 12, 31, 23, 59)), QStringLiteral("20241231"));
}

TEST(ChatQuotaUsageTest, missing_day_and_counters_read_as_zero)
{
    EXPECT_EQ(ChatQuotaUsage::fromFields(nullptr), ChatQuotaUsage{});
    const VeylMap day{{QStringLiteral("chatAnzahl"), 3},
                      {QStringLiteral("chatBytes"), qint64(1'000'000)},
                      {QStringLiteral("feedbackAnzahl"), QStringLiteral("viele")}};
    EXPECT_EQ(ChatQuotaUsage::fromFields(&day), (ChatQuotaUsage{3, 1'000'000, 0, 0}));
}
