// The bar that waits below the edge of a full-height page: how it comes up,
// stays while the mouse rests on it, and goes again.

#include "home/frame/veyl_auto_hide_bar_frame.h"

#include "run_task.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

class Bar : public QWidget {
public:
    QSize sizeHint() const override { return QSize(400, 72); }
};

struct Frame {
    Frame()
    {
        content = new QWidget;
        content->setMouseTracking(true);
        bar = new Bar;
        frame = std::make_unique<VeylAutoHideBarFrame>(content, bar);
        frame->resize(400, 600);
        frame->show();
        QApplication::processEvents();
    }

    void mouse(QEvent::Type type, int y, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPointF local(200, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, content->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(content, &event);
    }

    void settled() { veyl::testing::waitUntil([&] { return bar->geometry() == (frame->isBarShown() ? frame->shownBarRect() : frame->hiddenBarRect()); }); }

    QWidget* content;
    Bar* bar;
    std::unique_ptr<VeylAutoHideBarFrame> frame;
};

} // namespace

TEST(VeylAutoHideBarFrameTest, the_bar_starts_hidden_below_the_edge_and_the_content_fills_the_frame)
{
    Frame f;
    EXPECT_FALSE(f.frame->isBarShown());
    EXPECT_EQ(f.content->geometry(), QRect(0, 0, 400, 600));
    EXPECT_EQ(f.bar->geometry(), QRect(0, 600, 400, 72));
    EXPECT_EQ(f.frame->sensorRect(), QRect(0, 568, 400, 32));
}

TEST(VeylAutoHideBarFrameTest, the_mouse_entering_the_strip_shows_the_bar_for_three_seconds)
{
    Frame f;
    f.mouse(QEvent::MouseMove, 300);
    EXPECT_FALSE(f.frame->isBarShown());
    f.mouse(QEvent::MouseMove, 580);
    EXPECT_TRUE(f.frame->isBarShown());
    EXPECT_TRUE(f.frame->hideTimer()->isActive());
    EXPECT_EQ(f.frame->hideTimer()->interval(), VeylAutoHideBarFrame::hideDelayMs);
    f.settled();
    EXPECT_EQ(f.bar->geometry(), QRect(0, 528, 400, 72));

    // The mouse rests on the bar: it stays.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), f.bar->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(f.bar, &enter);
    EXPECT_TRUE(f.frame->isHeld());
    EXPECT_FALSE(f.frame->hideTimer()->isActive());

    // It leaves: three seconds later the bar goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.bar, &leave);
    EXPECT_FALSE(f.frame->isHeld());
    ASSERT_TRUE(f.frame->hideTimer()->isActive());
    EXPECT_TRUE(f.frame->isBarShown());
    // Let the timer run out without waiting the three seconds.
    f.frame->hideTimer()->start(0);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return !f.frame->isBarShown(); }));
    f.settled();
    EXPECT_EQ(f.bar->geometry(), QRect(0, 600, 400, 72));
}

TEST(VeylAutoHideBarFrameTest, an_upward_swipe_of_more_than_twelve_pixels_from_the_strip_shows_the_bar)
{
    struct Case {
        const char* name;
        int startY;
        int endY;
        bool shows;
    };
    const Case cases[] = {
        {"thirteen_up_from_the_strip", 590, 577, true},
        {"twelve_up_is_not_enough", 590, 578, false},
        {"downward", 575, 599, false},
        {"starting_above_the_strip", 560, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        // The strip is reached with the button already down: no "entering" show.
        f.mouse(QEvent::MouseButtonPress, c.startY, Qt::LeftButton);
        f.frame->hideBar();
        f.mouse(QEvent::MouseMove, c.endY, Qt::LeftButton);
        EXPECT_EQ(f.frame->isBarShown(), c.shows);
        f.mouse(QEvent::MouseButtonRelease, c.endY);
    }
}

TEST(VeylAutoHideBarFrameTest, without_a_bar_the_timer_stops_and_nothing_lies_over_the_content)
{
    Frame f;
    f.frame->showBar();
    ASSERT_TRUE(f.frame->hideTimer()->isActive());
    f.frame->setBar(nullptr);
    EXPECT_FALSE(f.frame->hideTimer()->isActive());
    EXPECT_FALSE(f.frame->isBarShown());
    EXPECT_TRUE(f.frame->sensorRect().isEmpty());
    f.mouse(QEvent::MouseMove, 590);
    EXPECT_FALSE(f.frame->isBarShown());

    // A new bar starts hidden.
    auto* next = new Bar;
    f.frame->setBar(next);
    EXPECT_FALSE(f.frame->isBarShown());
    EXPECT_EQ(next->geometry(), QRect(0, 600, 400, 72));
}
