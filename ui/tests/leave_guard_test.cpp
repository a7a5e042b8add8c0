#include "components/veyl_leave_guard.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace veyl {
namespace {

TEST(VeylLeaveGuard, PageWithoutGuardMayGo)
{
    QWidget page;
    EXPECT_TRUE(veylMayLeave(&page));
    EXPECT_TRUE(veylMayLeave(nullptr));
}

TEST(VeylLeaveGuard, GuardOfTheContentDecidesAndIsAskedEachTime)
{
    QWidget page;
    auto* content = new QWidget(&page);
    int asked = 0;
    bool answer = false;
    veylSetLeaveGuard(content, [&] {
        ++asked;
        return answer;
    });
    EXPECT_FALSE(veylMayLeave(&page));
    answer = true;
    EXPECT_TRUE(veylMayLeave(&page));
    EXPECT_EQ(asked, 2);
    // Setting it again replaces it.
    veylSetLeaveGuard(content, [] { return false; });
    EXPECT_FALSE(veylMayLeave(&page));
    EXPECT_EQ(asked, 2);
    delete content;
    EXPECT_TRUE(veylMayLeave(&page));
}

} // namespace
} // namespace veyl
