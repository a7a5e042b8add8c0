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

TEST(VeylLeaveGuard, WindowStaysOpenWhileAGuardObjects)
{
    QWidget window;
    auto* page = new QWidget(&window);
    bool mayGo = false;
    veylSetLeaveGuard(page, [&] { return mayGo; });
    veylAskBeforeClosing(&window);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    mayGo = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace veyl
