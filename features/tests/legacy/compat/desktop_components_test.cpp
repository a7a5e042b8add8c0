#include "legacy/compat/desktop_components.h"

#include "case_name.h"
#include "run_task.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::waitUntil;

namespace {

// A wheel turn of the given notches (positive: towards the end).
void turn(QWidget* target, int horizontalNotches, int verticalNotches, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(-120 * horizontalNotches, -120 * verticalNotches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// A strip 200 wide over content of the given width.
struct Strip {
    QWidget window;
    HorizontalWheelScrollView* view;

    Strip(int contentWidth, bool verticalWheel = true)
    {
        auto* content = new QWidget;
        content->setFixedSize(contentWidth, 40);
        view = new HorizontalWheelScrollView(content, {}, true, verticalWheel, &window);
        view->setGeometry(0, 0, 200, 40);
        window.resize(200, 40);
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(HorizontalWheelScrollViewTest, content_that_fits_ignores_the_wheel_and_shows_no_hints)
{
    Strip strip(150);
    EXPECT_EQ(strip.view->maxExtent(), 0);
    turn(strip.view->viewport(), 0, 1);
    EXPECT_EQ(strip.view->offset(), 0);
    EXPECT_FALSE(strip.view->leftHintShown());
    EXPECT_FALSE(strip.view->rightHintShown());
}

struct EdgeCase {
    const char* name;
    int offsetFromStart; // -1: measured from the end instead
    int offsetFromEnd;
    bool left;
    bool right;
};

const EdgeCase kEdgeCases[] = {
    {"at_the_start_only_the_right_hint", 0, -1, false, true},
    {"offset_2_exactly_left_hint_off", 2, -1, false, true},
    {"offset_3_left_hint_on", 3, -1, true, true},
    {"max_minus_2_right_hint_off", -1, 2, true, false},
    {"max_minus_3_right_hint_on", -1, 3, true, true},
};

class EdgeHints : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeHints, follow_the_offset)
{
    const EdgeCase& c = GetParam();
    Strip strip(600);
    const int max = strip.view->maxExtent();
    ASSERT_EQ(max, 400);
    strip.view->horizontalScrollBar()->setValue(c.offsetFromStart >= 0 ? c.offsetFromStart : max - c.offsetFromEnd);
    EXPECT_EQ(strip.view->leftHintShown(), c.left);
    EXPECT_EQ(strip.view->rightHintShown(), c.right);
    EXPECT_EQ(strip.view->leftHint()->isVisible(), c.left);
    EXPECT_EQ(strip.view->rightHint()->width(), HorizontalWheelScrollView::kEdgeWidth);
}

INSTANTIATE_TEST_SUITE_P(Offsets, EdgeHints, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(HorizontalWheelScrollViewTest, a_plain_vertical_turn_needs_shift_when_the_vertical_flag_is_off)
{
    Strip strip(600, false);
    turn(strip.view->viewport(), 0, 1);
    EXPECT_EQ(strip.view->offset(), 0);
    turn(strip.view->viewport(), 0, 1, Qt::ShiftModifier);
    EXPECT_EQ(strip.view->offset(), 100);
    turn(strip.view->viewport(), 1, 0);
    EXPECT_EQ(strip.view->offset(), 200) << "a sideways turn always counts";
}

TEST(HorizontalWheelScrollViewTest, turns_past_either_end_stop_there)
{
    Strip strip(600);
    turn(strip.view->viewport(), 0, 3);
    EXPECT_EQ(strip.view->offset(), 300);
    turn(strip.view->viewport(), 0, 5);
    EXPECT_EQ(strip.view->offset(), 400);
    turn(strip.view->viewport(), 0, -9);
    EXPECT_EQ(strip.view->offset(), 0);
}

TEST(MausradQuerTest, the_wheel_scrolls_the_tab_bar_sideways_without_a_modifier)
{
    QWidget window;
    auto* tabs = new QScrollArea;
    tabs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    strip->setFixedSize(900, 30);
    tabs->setWidget(strip);
    auto* wheel = new MausradQuer(tabs, &window);
    wheel->setGeometry(0, 0, 300, 50);
    window.resize(300, 50);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GT(tabs->horizontalScrollBar()->maximum(), 0);
    turn(tabs->viewport(), 0, 2);
    EXPECT_EQ(tabs->horizontalScrollBar()->value(), 200);
    turn(tabs->viewport(), 0, -5);
    EXPECT_EQ(tabs->horizontalScrollBar()->value(), 0);
}

// ---- drop zone -------------------------------------------------------------

struct ZoneCase {
    const char* name;
    std::optional<int> height;
    int icon;
    std::optional<int> label;
};

const ZoneCase kZoneCases[] = {
    {"no_height", std::nullopt, 48, 13},
    {"height_150", 150, 48, 13},
    {"height_60", 60, 32, 9},
    {"height_50", 50, 18, 9},
    {"height_40_icon_alone", 40, 18, std::nullopt},
};

class DropZoneSizes : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(DropZoneSizes, icon_and_label_follow_the_height)
{
    const ZoneCase& c = GetParam();
    QWidget window;
    auto* zone = new UniversalDropZone([](const QString&) {}, QStringLiteral("Beleg ablegen"),
                                       QStringLiteral("upload_file"), c.height, nullptr, 480, &window);
    window.resize(480, 300);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(zone->iconSize(), c.icon);
    EXPECT_EQ(zone->labelSize(), c.label);
    EXPECT_EQ(zone->labelView()->isVisible(), c.label.has_value());
    EXPECT_EQ(zone->sizeHint().width(), 480) << "the reported width, not the content's";
}

INSTANTIATE_TEST_SUITE_P(Heights, DropZoneSizes, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(UniversalDropZoneTest, a_drop_of_three_files_passes_only_the_first_after_the_event)
{
    QStringList received;
    QWidget window;
    auto* zone = new UniversalDropZone([&](const QString& path) { received.append(path); },
                                       QStringLiteral("Datei ablegen"), QStringLiteral("upload_file"), 120, nullptr,
                                       480, &window);
    window.resize(480, 200);
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/c.pdf"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &enter);
    EXPECT_FALSE(zone->isDragging()) << "applied after the event";
    ASSERT_TRUE(waitUntil([&] { return zone->isDragging(); }));
    EXPECT_EQ(zone->labelView()->text(), QStringLiteral("Loslassen"));
    EXPECT_EQ(zone->iconView()->iconName(), QStringLiteral("download"));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &drop);
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty() && !zone->isDragging(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/a.pdf")});
}

TEST(UniversalDropZoneTest, a_busy_zone_opens_no_picker_and_a_pick_arrives_as_a_path)
{
    QStringList received;
    int asked = 0;
    QWidget window;
    auto* zone = new UniversalDropZone([&](const QString& path) { received.append(path); },
                                       QStringLiteral("Datei wählen"), QStringLiteral("upload_file"), 120, nullptr,
                                       480, &window);
    zone->setFilePicker([&](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> {
        ++asked;
        co_return QStringLiteral("/tmp/gewaehlt.png");
    });
    window.resize(480, 200);
    window.show();
    zone->setBusy(true);
    zone->pick();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0);
    zone->setBusy(false);
    zone->pick();
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/gewaehlt.png")});

    // A cancelled or failing picker hands nothing on.
    zone->setFilePicker([&](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    zone->pick();
    zone->setFilePicker([&](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("kaputt");
        co_return std::nullopt;
    });
    zone->pick();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 1);
}

// ---- streams and small pieces ----------------------------------------------

// A stream source that counts its listeners and can push to the current ones.
struct Source {
    int listens = 0;
    int active = 0;
    std::function<void(const int&)> push;

    VeylStream<int> stream()
    {
        return VeylStream<int>([this](VeylStream<int>::OnData onData, VeylStream<int>::OnError) {
            ++listens;
            ++active;
            push = onData;
            return VeylSubscription([this] { --active; });
        });
    }
};

TEST(DudaroStreamTest, an_equal_key_keeps_the_subscription_and_a_new_key_replaces_it)
{
    Source source;
    auto label = [](QWidget* parent, const StreamSnapshot<int>& s) -> QWidget* {
        return new QLabel(s.data ? QString::number(*s.data) : QStringLiteral("…"), parent);
    };
    DudaroStream<int> view([&] { return source.stream(); }, QStringLiteral("t1"), label);
    EXPECT_EQ(source.listens, 1);
    EXPECT_EQ(view.snapshot().state, StreamSnapshot<int>::State::waiting);
    source.push(7);
    EXPECT_EQ(*view.snapshot().data, 7);
    view.reconfigure([&] { return source.stream(); }, QStringLiteral("t1"), label);
    EXPECT_EQ(source.listens, 1) << "a new factory with an equal key keeps the stream";
    EXPECT_EQ(*view.snapshot().data, 7);
    view.reconfigure([&] { return source.stream(); }, QStringLiteral("t2"), label);
    EXPECT_EQ(source.listens, 2);
    EXPECT_EQ(source.active, 1) << "the old subscription is dropped";
    EXPECT_FALSE(view.snapshot().data.has_value());
}

TEST(VorschauAufTippTest, builds_the_preview_only_after_the_tap)
{
    int built = 0;
    VorschauAufTipp preview([&](QWidget* parent) -> QWidget* {
        ++built;
        return new QLabel(QStringLiteral("Vorschau"), parent);
    });
    preview.show();
    EXPECT_EQ(preview.toolTip(), QStringLiteral("Vorschau vom fremden Server laden"));
    EXPECT_EQ(built, 0);
    preview.load();
    preview.load();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(preview.isLoaded());
}

TEST(PulsingBadgeTest, pulses_between_its_scales)
{
    PulsingBadge badge(Qt::red, 9);
    badge.show();
    double smallest = 2;
    double largest = 0;
    ASSERT_TRUE(waitUntil([&] {
        smallest = std::min(smallest, badge.scale());
        largest = std::max(largest, badge.scale());
        return largest > 1.3;
    }, std::chrono::seconds(3)));
    EXPECT_GE(smallest, 0.75);
    EXPECT_LE(largest, 1.35);
}

} // namespace
