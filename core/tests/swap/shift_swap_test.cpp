#include "swap/shift_swap.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::swap;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct DayKeyCase {
    const char* name;
    const char* key;
    int year, month, day; // 0 when no date
};

constexpr DayKeyCase kDayKeyCases[] = {
    {"plain_day", "20240305", 2024, 3, 5},
    {"leap_day", "20240229", 2024, 2, 29},
    {"leap_day_of_common_year", "20230229", 0, 0, 0},
    {"thirtieth_of_february", "20240230", 0, 0, 0},
    {"month_thirteen", "20241301", 0, 0, 0},
    {"day_zero", "20240300", 0, 0, 0},
    {"seven_digits", "2024035", 0, 0, 0},
    {"with_hyphens", "2024-03-05", 0, 0, 0},
    {"nine_digits", "202403051", 0, 0, 0},
};

class ShiftSwapDayOfTest : public ::testing::TestWithParam<DayKeyCase> {};

TEST_P(ShiftSwapDayOfTest, reads_real_days_only)
{
    const DayKeyCase& c = GetParam();
    const auto day = shiftSwapDayOf(QString::fromLatin1(c.key));
    if (c.year == 0) {
        EXPECT_EQ(day, std::nullopt);
    } else {
        EXPECT_EQ(day, DateTime::local(c.year, c.month, c.day));
    }
}

INSTANTIATE_TEST_SUITE_P(keys, ShiftSwapDayOfTest, ::testing::ValuesIn(kDayKeyCases), veyl::testing::RowName());

ShiftSwap swapOf(ShiftSwapStatus status, const char* dayKey, std::optional<QString> taker = std::nullopt,
                 std::optional<ShiftSwapShift> counter = std::nullopt)
{
    ShiftSwap s;
    s.offer = ShiftSwapOffer{QStringLiteral("s1"), ShiftSwapGroup::trainDriver, QString::fromLatin1(dayKey), 360, 840,
                             status, std::nullopt};
    s.details.id = QStringLiteral("s1");
    s.details.offererId = QStringLiteral("offerer");
    s.details.shiftIndex = 1;
    s.details.takerId = std::move(taker);
    s.details.counter = std::move(counter);
    return s;
}

struct PhaseCase {
    const char* name;
    ShiftSwapStatus status;
    const char* dayKey;
    ShiftSwapPhase phase;
    bool mayApprove;
    bool mayReject;
};

// Judged on 5 March 2024.
constexpr PhaseCase kPhaseCases[] = {
    {"open_today", ShiftSwapStatus::open, "20240305", ShiftSwapPhase::open, false, true},
    {"open_yesterday_expired", ShiftSwapStatus::open, "20240304", ShiftSwapPhase::expired, false, true},
    {"taken_tomorrow", ShiftSwapStatus::taken, "20240306", ShiftSwapPhase::taken, true, true},
    {"taken_yesterday_expired", ShiftSwapStatus::taken, "20240304", ShiftSwapPhase::expired, false, true},
    {"approved_yesterday_stays_approved", ShiftSwapStatus::approved, "20240304", ShiftSwapPhase::approved, false,
     false},
    {"rejected", ShiftSwapStatus::rejected, "20240310", ShiftSwapPhase::rejected, false, false},
    {"withdrawn", ShiftSwapStatus::withdrawn, "20240310", ShiftSwapPhase::withdrawn, false, false},
};

class ShiftSwapPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ShiftSwapPhaseTest, phase_and_permissions_on_a_day)
{
    const PhaseCase& c = GetParam();
    const DateTime today = DateTime::local(2024, 3, 5, 23, 59);
    const ShiftSwap s = swapOf(c.status, c.dayKey, QStringLiteral("taker"));
    EXPECT_EQ(s.phaseOn(today), c.phase);
    EXPECT_EQ(s.mayApproveOn(today), c.mayApprove);
    EXPECT_EQ(s.mayReject(), c.mayReject);
    EXPECT_EQ(s.mayWithdraw(QStringLiteral("offerer")), c.mayReject);
    EXPECT_FALSE(s.mayWithdraw(QStringLiteral("taker")));
    EXPECT_EQ(s.mayReleaseTake(QStringLiteral("taker")), c.status == ShiftSwapStatus::taken);
    EXPECT_FALSE(s.mayReleaseTake(QStringLiteral("offerer")));
}

INSTANTIATE_TEST_SUITE_P(phases, ShiftSwapPhaseTest, ::testing::ValuesIn(kPhaseCases), veyl::testing::RowName());

} // namespace

TEST(ShiftSwapTest, counter_shift_on_a_past_day_blocks_approval)
{
    const DateTime today = DateTime::local(2024, 3, 5, 8);
    const ShiftSwapShift pastCounter{QStringLiteral("20240304"), 0, 480, 960, std::nullopt};
    const ShiftSwapShift todayCounter{QStringLiteral("20240305"), 0, 480, 960, std::nullopt};
    EXPECT_FALSE(swapOf(ShiftSwapStatus::taken, "20240306", QStringLiteral("t"), pastCounter).mayApproveOn(today));
    EXPECT_TRUE(swapOf(ShiftSwapStatus::taken, "20240306", QStringLiteral("t"), todayCounter).mayApproveOn(today));
}

TEST(ShiftSwapTest, night_shift_from_times)
{
    const auto shift = ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 2, DateTime::local(2024, 3, 5, 22),
                                                 DateTime::local(2024, 3, 6, 6), QStringLiteral("  Nacht  "));
    ASSERT_TRUE(shift.has_value());
    EXPECT_EQ(shift->startMinuteOfDay, 1320);
    EXPECT_EQ(shift->endMinuteOfDay, 360);
    EXPECT_EQ(shift->label, QStringLiteral("Nacht"));
    EXPECT_EQ(shift->startClock(), QStringLiteral("22:00"));
    EXPECT_EQ(shift->endClock(), QStringLiteral("06:00"));
    EXPECT_EQ(shift->toString(), QStringLiteral("ShiftSwapShift(20240305#2 22:00-06:00)"));
}

TEST(ShiftSwapTest, from_times_refuses_incomplete_or_invalid_shifts)
{
    const auto t = DateTime::local(2024, 3, 5, 8);
    EXPECT_EQ(ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 0, t, std::nullopt), std::nullopt);
    EXPECT_EQ(ShiftSwapShift::fromTimes(QStringLiteral("20240230"), 0, t, t), std::nullopt);
    EXPECT_EQ(ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 10, t, t), std::nullopt);
    EXPECT_NE(ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 9, t, t), std::nullopt);
}

TEST(ShiftSwapTest, labels_names_and_reasons_are_cleaned)
{
    const QString hundred(100, u'x');
    const auto shift = ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 0, DateTime::local(2024, 3, 5, 8),
                                                 DateTime::local(2024, 3, 5, 9), hundred);
    EXPECT_EQ(shift->label->size(), 80);
    EXPECT_EQ(ShiftSwapShift::fromTimes(QStringLiteral("20240305"), 0, DateTime::local(2024, 3, 5, 8),
                                        DateTime::local(2024, 3, 5, 9), QStringLiteral("   "))
                  ->label,
              std::nullopt);
    EXPECT_EQ(shiftSwapName(std::nullopt), QString());
    EXPECT_EQ(shiftSwapName(QStringLiteral("  Anna ")), QStringLiteral("Anna"));
    EXPECT_EQ(shiftSwapReason(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(shiftSwapReason(QString(250, u'r'))->size(), 200);
}

TEST(ShiftSwapTest, same_deal_ignores_status_and_names)
{
    const ShiftSwapShift counter{QStringLiteral("20240307"), 0, 480, 960, QStringLiteral("A")};
    ShiftSwap a = swapOf(ShiftSwapStatus::taken, "20240306", QStringLiteral("t"), counter);
    ShiftSwap b = a;
    b.offer.status = ShiftSwapStatus::approved;
    b.details.offererName = QStringLiteral("Other");
    b.details.counter->label = QStringLiteral("B");
    EXPECT_TRUE(a.sameDealAs(b));

    ShiftSwap otherTaker = a;
    otherTaker.details.takerId = QStringLiteral("someone");
    EXPECT_FALSE(a.sameDealAs(otherTaker));

    ShiftSwap otherCounter = a;
    otherCounter.details.counter->endMinuteOfDay = 970;
    EXPECT_FALSE(a.sameDealAs(otherCounter));

    ShiftSwap noCounter = a;
    noCounter.details.counter.reset();
    EXPECT_FALSE(a.sameDealAs(noCounter));

    // An absent taker is the same as an empty one.
    ShiftSwap absent = swapOf(ShiftSwapStatus::open, "20240306");
    ShiftSwap empty = absent;
    empty.details.takerId = QString();
    EXPECT_TRUE(absent.sameDealAs(empty));
    EXPECT_FALSE(empty.details.isTaken());
}

TEST(ShiftSwapTest, offered_shift_and_equality)
{
    ShiftSwap s = swapOf(ShiftSwapStatus::open, "20240306");
    s.details.shiftLabel = QStringLiteral("Früh");
    EXPECT_EQ(s.shift(), (ShiftSwapShift{QStringLiteral("20240306"), 1, 360, 840, QStringLiteral("Früh")}));
    EXPECT_EQ(s.toString(), QStringLiteral("ShiftSwap(s1, open)"));
    EXPECT_EQ(s.offer.toString(), QStringLiteral("ShiftSwapOffer(s1, driver, 20240306, open)"));
    ShiftSwap decided = s;
    decided.details.decidedBy = QStringLiteral("dispo");
    EXPECT_FALSE(s == decided);
    ShiftSwap renamed = s;
    renamed.details.takerName = QStringLiteral("x");
    EXPECT_EQ(s, renamed);
    EXPECT_EQ(qHash(s.offer), qHash(renamed.offer));
}

TEST(ShiftSwapTest, stored_codes)
{
    EXPECT_EQ(code(ShiftSwapGroup::trainDriver), QStringLiteral("driver"));
    EXPECT_EQ(shiftSwapGroupFromCode(QStringLiteral("kastelor")), ShiftSwapGroup::kastelor);
    EXPECT_EQ(shiftSwapGroupFromCode(QStringLiteral("trainDriver")), std::nullopt);
    EXPECT_EQ(shiftSwapStatusFromCode(QStringLiteral("withdrawn")), ShiftSwapStatus::withdrawn);
    EXPECT_EQ(name(ShiftSwapProblem::rosterUnreadable), QStringLiteral("rosterUnreadable"));
}
