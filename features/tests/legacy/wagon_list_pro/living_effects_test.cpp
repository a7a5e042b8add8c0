// The drawing of the animated effects and the life of their frames,
// background and warning pulse.
#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/living_frame.h"
#include "legacy/wagon_list_pro/living_painter.h"
#include "legacy/wagon_list_pro/living_ticker.h"
#include "legacy/wagon_list_pro/living_ui.h"
#include "legacy/wagon_list_pro/wagon_form.h"

#include "legacy/compat/search_history_service.h"

#include "wagon_list_screens.h"

#include "device/motion_preference.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {
namespace {

using living::Outline;

// ---- cycle times ------------------------------------------------------------

struct DurationCase {
    const char* name;
    LivingMode mode;
    double jitter;
    double speed;
    int expected;
};

constexpr DurationCase kDurationCases[] = {
    {"alert_pulse_at_default_speed", LivingMode::alertPulse, 1.0, 1.0, 1800},
    {"beam_at_default_speed", LivingMode::beam, 1.0, 1.0, 3800},
    {"success_at_default_speed", LivingMode::success, 1.0, 1.0, 2400},
    {"golden_at_default_speed", LivingMode::golden, 1.0, 1.0, 2200},
    {"beam_slowest_jitter", LivingMode::beam, 1.4, 1.0, 5320},
    {"beam_fastest_jitter", LivingMode::beam, 0.8, 1.0, 3040},
    {"speed_two_halves_the_beam", LivingMode::beam, 1.0, 2.0, 1900},
    {"speed_two_halves_the_pulse", LivingMode::alertPulse, 1.2, 2.0, 1080},
    {"speed_zero_counts_as_one", LivingMode::beam, 1.0, 0.0, 3800},
    {"negative_speed_counts_as_one", LivingMode::golden, 1.0, -3.0, 2200},
    {"rounded_to_whole_milliseconds", LivingMode::alertPulse, 0.8333, 1.0, 1500},
};

class LivingDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(LivingDurationTest, base_time_times_jitter_divided_by_speed)
{
    const DurationCase& c = GetParam();
    EXPECT_EQ(living::durationForMode(c.mode, c.jitter, c.speed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, LivingDurationTest, ::testing::ValuesIn(kDurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one frame's content ----------------------------------------------------

TEST(LivingEffectFrameTest, the_glow_opacity_never_exceeds_one_and_grows_with_the_intensity)
{
    LivingUiSettings strong;
    strong.glowIntensity = 2.5;
    for (LivingMode mode : {LivingMode::alertPulse, LivingMode::success, LivingMode::golden}) {
        for (int step = 0; step <= 40; ++step) {
            const living::EffectFrame frame = living::effectFrame(mode, step / 40.0, 0, 8, strong);
            ASSERT_TRUE(frame.glow && frame.pulse);
            EXPECT_LE(frame.glow->colour.alphaF(), 1.0f);
        }
    }
    // At the top of the pulse (s = 1): spread (1 + 2.5) × 2.5, blur (9 + 12) × 2.5.
    const living::EffectFrame top = living::effectFrame(LivingMode::alertPulse, 0.25, 0, 8, strong);
    EXPECT_NEAR(top.glow->spread, 8.75, 1e-9);
    EXPECT_NEAR(top.glow->blur, 52.5, 1e-9);
    EXPECT_EQ(top.glow->colour.alpha(), 255);
    // At the bottom (s = 0) with the default intensity: 0.35 of the alert colour.
    const living::EffectFrame low = living::effectFrame(LivingMode::alertPulse, 0.75, 0, 8, LivingUiSettings{});
    EXPECT_NEAR(low.glow->colour.alphaF(), 0.35, 0.01);
    EXPECT_EQ(low.glow->colour.rgb() & 0xFFFFFF, 0xFF2D55u);
}

TEST(LivingEffectFrameTest, switched_off_parts_draw_nothing_while_the_frame_still_runs)
{
    LivingUiSettings look;
    look.beamEnabled = false;
    EXPECT_TRUE(living::effectFrame(LivingMode::beam, 0.3, 0.1, 8, look).isEmpty());
    EXPECT_FALSE(living::effectFrame(LivingMode::golden, 0.3, 0.1, 8, look).isEmpty());
    look.pulseEnabled = false;
    for (LivingMode mode : {LivingMode::alertPulse, LivingMode::success, LivingMode::golden})
        EXPECT_TRUE(living::effectFrame(mode, 0.3, 0.1, 8, look).isEmpty());
    look.beamEnabled = true;
    const living::EffectFrame beam = living::effectFrame(LivingMode::beam, 0.7, 0.6, 8, look);
    ASSERT_TRUE(beam.beam);
    EXPECT_NEAR(beam.beam->position, 0.3, 1e-9) << "the head at value + phase, modulo 1";
    EXPECT_FALSE(beam.glow);
}

TEST(LivingEffectFrameTest, the_repaint_tests_compare_every_input)
{
    const living::PulseFrame pulse{QColor(0xFF2D55), 0.5, 8, 1};
    EXPECT_EQ(pulse, (living::PulseFrame{QColor(0xFF2D55), 0.5, 8, 1}));
    EXPECT_NE(pulse, (living::PulseFrame{QColor(0xFF2D55), 0.6, 8, 1}));
    EXPECT_NE(pulse, (living::PulseFrame{QColor(0x34D399), 0.5, 8, 1}));
    EXPECT_NE(pulse, (living::PulseFrame{QColor(0xFF2D55), 0.5, 12, 1}));
    EXPECT_NE(pulse, (living::PulseFrame{QColor(0xFF2D55), 0.5, 8, 2}));
    const living::Aurora aurora = living::auroraOf(0.1, true, LivingUiSettings{});
    EXPECT_EQ(aurora, living::auroraOf(0.1, true, LivingUiSettings{}));
    EXPECT_NE(aurora, living::auroraOf(0.2, true, LivingUiSettings{}));
    EXPECT_NE(aurora, living::auroraOf(0.1, false, LivingUiSettings{}));
    LivingUiSettings other;
    other.auroraColor3 = 0xFF000000;
    EXPECT_NE(aurora, living::auroraOf(0.1, true, other));
    other = {};
    other.auroraStrength = 0.5;
    EXPECT_NE(aurora, living::auroraOf(0.1, true, other));
}

// ---- painting ----------------------------------------------------------------

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int paintedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(LivingPainterTest, an_area_of_zero_width_or_height_gets_nothing)
{
    const living::EffectFrame pulse = living::effectFrame(LivingMode::alertPulse, 0.25, 0, 8, LivingUiSettings{});
    const living::EffectFrame beam = living::effectFrame(LivingMode::beam, 0.25, 0, 8, LivingUiSettings{});
    for (const QSizeF size : {QSizeF(0, 40), QSizeF(120, 0), QSizeF(0, 0)}) {
        QImage image = blank(200, 120);
        {
            QPainter p(&image);
            living::paintGlow(p, QPointF(40, 40), size, *pulse.glow);
            living::paintPulseFrame(p, QPointF(40, 40), size, *pulse.pulse);
            living::paintBeam(p, QPointF(40, 40), size, *beam.beam);
            living::paintAurora(p, size, living::auroraOf(0.3, true, LivingUiSettings{}));
        }
        EXPECT_EQ(paintedPixels(image), 0) << size.width() << "x" << size.height();
    }
}

TEST(LivingPainterTest, the_glow_lies_around_the_element_and_not_over_it)
{
    LivingUiSettings look;
    const living::EffectFrame frame = living::effectFrame(LivingMode::golden, 0.25, 0, 8, look);
    QImage image = blank(240, 140);
    {
        QPainter p(&image);
        living::paintGlow(p, QPointF(60, 50), QSizeF(120, 40), *frame.glow);
    }
    EXPECT_EQ(qAlpha(image.pixel(120, 70)), 0) << "inside the element";
    EXPECT_GT(qAlpha(image.pixel(120, 46)), 0) << "just above its top edge";
    EXPECT_GT(qAlpha(image.pixel(55, 70)), 0) << "left of it";
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << "far away";
}

TEST(LivingPainterTest, the_outline_is_walked_clockwise_and_a_stretch_over_the_start_comes_in_two_parts)
{
    const Outline outline(QSizeF(101, 41), 0);
    EXPECT_NEAR(outline.length(), 2 * (100 + 40), 1e-9);
    EXPECT_EQ(outline.pointAt(0), QPointF(0.5, 0.5));
    EXPECT_EQ(outline.pointAt(50), QPointF(50.5, 0.5)) << "along the top to the right: clockwise";
    EXPECT_EQ(outline.pointAt(120), QPointF(100.5, 20.5));

    const QList<QPainterPath> parts = outline.extractWrapped(-10, 15);
    ASSERT_EQ(parts.size(), 2);
    // The two parts meet at the start point: no gap.
    EXPECT_EQ(parts[0].currentPosition(), QPointF(0.5, 0.5));
    EXPECT_EQ(parts[1].elementAt(0), QPointF(0.5, 0.5));
    EXPECT_NEAR(parts[0].length() + parts[1].length(), 25, 1e-6);
    EXPECT_EQ(parts[0].elementAt(0), QPointF(0.5, 10.5)) << "10 before the start, up the left side";

    EXPECT_EQ(outline.extractWrapped(290, 300).size(), 1) << "both ends taken modulo the length";
    const Outline rounded(QSizeF(120, 40), 12);
    EXPECT_NEAR(rounded.length(), 2 * (119 - 24) + 2 * (39 - 24) + 2 * M_PI * 12, 0.5);
    EXPECT_TRUE(Outline(QSizeF(0, 40), 4).extractWrapped(0, 10).isEmpty());
}

TEST(LivingPainterTest, the_beam_crossing_its_start_is_drawn_without_a_gap)
{
    const QSizeF size(160, 40);
    living::Beam beam{0.01, 0, QColor(0x22D3EE), QColor(0x818CF8), QColor(0xF472B6), 1.0};
    QImage image = blank(200, 80);
    {
        QPainter p(&image);
        living::paintBeam(p, QPointF(20, 20), size, beam);
    }
    // The head just past the start (top left corner, going right); its tail
    // reaches back up the left side. Both sides of the start are lit.
    const int y = 20;
    for (int x = 21; x <= 23; ++x)
        EXPECT_GT(qAlpha(image.pixel(x, y)), 100) << x;
    for (int dy = 1; dy <= 30; dy += 5)
        EXPECT_GT(qAlpha(image.pixel(20, y + dy)), 60) << dy;
}

TEST(LivingPainterTest, an_aurora_of_strength_zero_shows_only_its_base_gradient)
{
    LivingUiSettings none;
    none.auroraStrength = 0;
    LivingUiSettings transparentNebulae;
    transparentNebulae.auroraColor1 = transparentNebulae.auroraColor2 = transparentNebulae.auroraColor3 = 0x00000000;
    for (const bool dark : {true, false}) {
        QImage a = blank(120, 80), b = blank(120, 80), c = blank(120, 80);
        {
            QPainter pa(&a), pb(&b), pc(&c);
            living::paintAurora(pa, QSizeF(120, 80), living::auroraOf(0.4, dark, none));
            living::paintAurora(pb, QSizeF(120, 80), living::auroraOf(0.4, dark, transparentNebulae));
            living::paintAurora(pc, QSizeF(120, 80), living::auroraOf(0.4, dark, LivingUiSettings{}));
        }
        EXPECT_EQ(a, b);
        EXPECT_NE(a, c);
        EXPECT_EQ(a.pixel(0, 0), dark ? 0xFF02080Eu : 0xFFEAF4FBu);
    }
}

TEST(LivingPainterTest, the_blur_spreads_a_point_symmetrically_and_keeps_its_mass)
{
    QImage image(41, 41, QImage::Format_Alpha8);
    image.fill(0);
    for (int y = 18; y <= 22; ++y)
        for (int x = 18; x <= 22; ++x)
            image.bits()[y * image.bytesPerLine() + x] = 255;
    living::blurAlpha(image, 3);
    const auto at = [&](int x, int y) { return int(image.constBits()[y * image.bytesPerLine() + x]); };
    EXPECT_LT(at(20, 20), 255);
    EXPECT_GT(at(20, 20), at(20, 25));
    EXPECT_EQ(at(15, 20), at(25, 20));
    EXPECT_EQ(at(20, 15), at(20, 25));
    int sum = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            sum += at(x, y);
    EXPECT_NEAR(sum, 25 * 255, 25 * 255 * 0.05);
}

TEST(LivingPainterTest, the_strike_through_runs_from_corner_to_corner_inside_3_5_pixels)
{
    QImage image = blank(30, 26);
    {
        QPainter p(&image);
        living::paintStrikeThrough(p, QSizeF(30, 26), QColor(0xA31C15));
    }
    EXPECT_GT(qAlpha(image.pixel(4, 4)), 100);
    EXPECT_GT(qAlpha(image.pixel(15, 13)), 100);
    EXPECT_GT(qAlpha(image.pixel(25, 21)), 100);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(28, 2)), 0);
}

// ---- frames, background and pulse on screen --------------------------------------

class LivingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LivingUi::instance().reload();
        LivingTicker::instance().setClock([this] { return clockMs; });
    }
    void TearDown() override
    {
        LivingTicker::instance().setClock({});
        LivingUi::instance().reload();
    }
    void allowEffects() { LivingUi::instance().setAnimatesOffscreen(true); }

    qint64 clockMs = 100000;
};

TEST_F(LivingScreenTest, with_the_effects_off_a_framed_field_looks_like_an_unframed_one)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* plain = new QLabel(QStringLiteral("31 80 4956 123"), &window);
    plain->setFrameShape(QFrame::Box);
    column->addWidget(plain);
    window.resize(300, 80);
    window.show();
    QApplication::processEvents();
    const QImage before = window.grab().toImage();
    auto* frame = new LivingFrameEffect(plain, LivingMode::beam, 8, true);
    LivingUi::instance().setUserEnabled(false);
    allowEffects();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isRunning());
    EXPECT_EQ(frame->layer(), nullptr);
    EXPECT_FALSE(LivingTicker::instance().isSubscribed(frame));
    EXPECT_EQ(window.grab().toImage(), before);
}

TEST_F(LivingScreenTest, in_offscreen_tests_the_effects_stay_off_unless_switched_on)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::alertPulse, 12, true);
    EXPECT_TRUE(LivingUi::instance().active());
    EXPECT_FALSE(frame->isRunning());
    allowEffects();
    EXPECT_TRUE(frame->isRunning());
}

TEST_F(LivingScreenTest, a_running_frame_lies_over_its_field_lets_touches_through_and_stops_with_the_switch)
{
    allowEffects();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* holder = new QWidget(&window);
    auto* inner = new QHBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(holder);
    inner->addWidget(field);
    column->addWidget(holder);
    window.resize(320, 100);
    window.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::alertPulse, 12, true);
    ASSERT_TRUE(frame->isRunning());
    LivingFrameLayer* layer = frame->layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parentWidget(), &window) << "in the window, so the glow is not cut by the holder";
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(layer->geometry().adjusted(layer->elementRect().left(), layer->elementRect().top(),
                                         -layer->elementRect().left(), -layer->elementRect().top()),
              QRect(field->mapTo(&window, QPoint(0, 0)), field->size()));
    EXPECT_EQ(window.childAt(field->mapTo(&window, QPoint(5, 5))), field) << "touches reach the field";
    EXPECT_TRUE(LivingTicker::instance().isTicking());

    LivingUi::instance().setUserEnabled(false);
    EXPECT_FALSE(frame->isRunning());
    EXPECT_EQ(frame->layer(), nullptr);
    EXPECT_EQ(frame->value(), 0.0);
    EXPECT_FALSE(LivingTicker::instance().isSubscribed(frame));
}

TEST_F(LivingScreenTest, a_frame_that_is_not_enabled_never_runs)
{
    allowEffects();
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::golden, 12, false);
    EXPECT_FALSE(frame->isRunning());
    frame->setEnabled(true);
    EXPECT_TRUE(frame->isRunning());
    frame->setEnabled(false);
    EXPECT_EQ(frame->layer(), nullptr);
}

TEST_F(LivingScreenTest, reduced_motion_keeps_every_frame_and_background_still)
{
    struct Reduced : device::MotionPreference {
        std::optional<bool> reducesMotion() const override { return true; }
    } reduced;
    allowEffects();
    LivingUi::instance().setMotionPreference(&reduced);
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::beam, 12, true);
    LivingAuroraEffect aurora(&window, true, {Qt::black, Qt::blue});
    EXPECT_FALSE(frame->isRunning());
    EXPECT_FALSE(aurora.isRunning());
    EXPECT_FALSE(LivingTicker::instance().isTicking());
}

TEST_F(LivingScreenTest, speed_two_halves_the_cycle_and_a_mode_change_continues_without_a_pause)
{
    allowEffects();
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::alertPulse, 12, true);
    const double jitter = frame->speedJitter();
    EXPECT_GE(jitter, 0.8);
    EXPECT_LT(jitter, 1.4);
    EXPECT_GE(frame->phase(), 0.0);
    EXPECT_LT(frame->phase(), 1.0);
    EXPECT_EQ(frame->periodMs(), living::durationForMode(LivingMode::alertPulse, jitter, 1.0));

    clockMs += frame->periodMs() / 4;
    const double before = frame->value();
    EXPECT_NEAR(before, 0.25, 0.01);
    frame->setMode(LivingMode::beam);
    EXPECT_EQ(frame->periodMs(), living::durationForMode(LivingMode::beam, jitter, 1.0));
    EXPECT_NEAR(frame->value(), before, 1e-3) << "the first character of a field: no jump";
    EXPECT_TRUE(frame->isRunning());

    LivingUiSettings fast = LivingUi::instance().settings();
    fast.speed = 2.0;
    LivingUi::instance().applySettings(fast);
    EXPECT_EQ(frame->periodMs(), living::durationForMode(LivingMode::beam, jitter, 2.0));
    EXPECT_NEAR(frame->value(), before, 1e-3);
}

TEST_F(LivingScreenTest, the_background_keeps_its_twenty_seconds_and_holds_its_place_while_stopped)
{
    allowEffects();
    QWidget page;
    page.resize(200, 100);
    page.show();
    LivingAuroraEffect aurora(&page, false, {QColor(0xECEFF1), QColor(0xE3F2FD)});
    ASSERT_TRUE(aurora.isRunning());
    LivingUiSettings fast = LivingUi::instance().settings();
    fast.speed = 2.5;
    LivingUi::instance().applySettings(fast);
    clockMs += 5000;
    EXPECT_NEAR(aurora.value(), 0.25, 1e-6);

    // Background switched off in the look: the still gradient, the place held.
    fast.auroraEnabled = false;
    LivingUi::instance().applySettings(fast);
    EXPECT_FALSE(aurora.isRunning());
    clockMs += 7000;
    EXPECT_NEAR(aurora.value(), 0.25, 1e-6);
    QImage still(200, 100, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&still);
        aurora.paint(p, still.rect());
    }
    EXPECT_EQ(still.pixel(0, 0), QColor(0xECEFF1).rgb()) << "the given colours, top left to bottom right";
    EXPECT_EQ(still.pixel(199, 99), QColor(0xE3F2FD).rgb());

    fast.auroraEnabled = true;
    LivingUi::instance().applySettings(fast);
    clockMs += 1000;
    EXPECT_NEAR(aurora.value(), 0.3, 1e-6) << "continues from where it stopped";
}

TEST_F(LivingScreenTest, the_warning_pulse_eases_up_and_down_in_900_ms_and_stands_at_one_with_reduced_motion)
{
    QList<double> shown;
    QWidget window;
    auto* marker = new QLabel(QStringLiteral("P"), &window);
    window.show();
    LivingUi::instance().setUserEnabled(false); // the decorations off: the warning still pulses
    allowEffects();
    RotPulsierend pulse(marker, [&](double v) { shown.append(v); });
    ASSERT_TRUE(pulse.isRunning());
    EXPECT_NEAR(pulse.value(), 0.0, 1e-9);
    clockMs += 450;
    EXPECT_NEAR(pulse.value(), 0.5, 1e-3);
    clockMs += 450;
    EXPECT_NEAR(pulse.value(), 1.0, 1e-3);
    clockMs += 225;
    EXPECT_GT(pulse.value(), 0.5);
    clockMs += 675;
    EXPECT_NEAR(pulse.value(), 0.0, 1e-3);
    LivingTicker::instance().tick();
    EXPECT_NEAR(shown.last(), 0.0, 1e-3);

    struct Reduced : device::MotionPreference {
        std::optional<bool> reducesMotion() const override { return true; }
    } reduced;
    LivingUi::instance().setMotionPreference(&reduced);
    pulse.sync();
    EXPECT_FALSE(pulse.isRunning());
    EXPECT_EQ(shown.last(), 1.0);
}

TEST_F(LivingScreenTest, the_ticker_repaints_the_layers_and_their_paint_time_reaches_the_probe)
{
    allowEffects();
    LivingUi& living = LivingUi::instance();
    living.init();
    ASSERT_TRUE(living.probeRunning());
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    column->addWidget(field);
    window.resize(300, 80);
    window.show();
    QApplication::processEvents();
    auto* frame = new LivingFrameEffect(field, LivingMode::alertPulse, 12, true);
    ASSERT_TRUE(frame->isRunning());
    for (int i = 0; i < LivingUi::kWarmUpFrames + LivingUi::kProbeFrames + 1 && living.probeRunning(); ++i) {
        clockMs += LivingTicker::kFrameMs;
        LivingTicker::instance().tick();
        frame->layer()->repaint();
    }
    EXPECT_TRUE(frame->layer()->isVisible());
    EXPECT_FALSE(frame->layer()->geometry().isEmpty());
    EXPECT_FALSE(living.probeRunning());
    EXPECT_TRUE(living.deviceStrong()) << "painting a glow takes far less than 24 ms";
}

TEST_F(LivingScreenTest, a_frame_in_a_scroll_area_lies_in_the_scrolled_content)
{
    allowEffects();
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* field = new QLineEdit(content);
    column->addWidget(field);
    column->addSpacing(600);
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    auto* frame = new LivingFrameEffect(field, LivingMode::beam, 8, true);
    ASSERT_NE(frame->layer(), nullptr);
    EXPECT_EQ(frame->layer()->parentWidget(), content);
    field->hide();
    EXPECT_FALSE(frame->isRunning());
}

TEST_F(LivingScreenTest, the_wrappers_keep_their_child_in_place_and_frame_it_while_the_effects_run)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* border = new LivingBorder(field, LivingMode::alertPulse, 12, true);
    auto* body = new QWidget;
    auto* background = new LivingBackground(body, true, {QColor(0x263238), Qt::black});
    column->addWidget(border);
    column->addWidget(background, 1);
    window.resize(320, 240);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(field->geometry(), border->rect()) << "the child fills its wrapper: no size or place of its own";
    EXPECT_EQ(body->geometry(), background->rect());
    EXPECT_FALSE(border->effect()->isRunning()) << "offscreen: still";
    EXPECT_FALSE(background->effect()->isRunning());
    EXPECT_FALSE(LivingBorder::zeichnetEffekt()) << "the field keeps its own outline";

    allowEffects();
    EXPECT_TRUE(border->effect()->isRunning());
    EXPECT_TRUE(background->effect()->isRunning());
    border->setMode(LivingMode::beam);
    EXPECT_EQ(border->mode(), LivingMode::beam);
    EXPECT_EQ(border->radius(), 12);
    EXPECT_EQ(border->child(), field);

    auto* idle = new LivingBorder(new QLineEdit, LivingMode::golden, 8, false);
    column->addWidget(idle);
    QApplication::processEvents();
    EXPECT_FALSE(idle->effect()->isRunning()) << "a card that is not the one being edited";
}

// ---- pictures ----------------------------------------------------------------------

// A page body on the breathing background.
class AuroraPage : public QWidget {
public:
    explicit AuroraPage(bool dark)
        : effect(this, dark,
                 dark ? QList<QColor>{QColor(0x263238), QColor(0, 0, 0)}
                      : QList<QColor>{QColor(0xECEFF1), QColor(0xE3F2FD)})
    {
    }
    LivingAuroraEffect effect;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        effect.paint(p, rect());
    }
};

QImage effectsPicture(bool dark, bool on, qint64& clockMs)
{
    testing::setScreenTheme(dark);
    LivingUi::instance().setUserEnabled(on);
    AuroraPage page(dark);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(28);
    const struct {
        const char* text;
        LivingMode mode;
    } rows[] = {{"", LivingMode::alertPulse},
                {"31 80 4956 123", LivingMode::beam},
                {"Fertig", LivingMode::success},
                {"Ausgewählt", LivingMode::golden}};
    QList<LivingFrameEffect*> frames;
    for (const auto& row : rows) {
        auto* field = new QLineEdit(QString::fromUtf8(row.text), &page);
        field->setPlaceholderText(QStringLiteral("Wagennummer eingeben"));
        field->setMinimumHeight(44);
        column->addWidget(field);
        frames.append(new LivingFrameEffect(field, row.mode, 12, true));
    }
    column->addStretch();
    page.resize(420, 400);
    page.show();
    QApplication::processEvents();
    clockMs += 700;
    for (LivingFrameEffect* f : frames)
        f->sync();
    return page.grab().toImage();
}

TEST_F(LivingScreenTest, pictures_with_the_effects_on_and_off_in_both_themes)
{
    allowEffects();
    for (const bool dark : {false, true}) {
        const QImage on = effectsPicture(dark, true, clockMs);
        const QImage off = effectsPicture(dark, false, clockMs);
        EXPECT_NE(on, off);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        on.save(testing::screensDir() + QStringLiteral("/living_effects_on_%1.png").arg(theme));
        off.save(testing::screensDir() + QStringLiteral("/living_effects_off_%1.png").arg(theme));
    }
    testing::setScreenTheme(false);
}

TEST_F(LivingScreenTest, pictures_of_the_wagon_form_on_its_background_with_the_effects_on)
{
    allowEffects();
    compat::SearchHistoryService verlauf;
    for (const bool dark : {false, true}) {
        testing::setScreenTheme(dark);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        auto* inner = new QVBoxLayout(body);
        WagonData wagon;
        wagon.wagennummer = QStringLiteral("31 80 4952 123-6");
        wagon.wagennummerRaw = QStringLiteral("31804952123");
        wagon.gattung = QStringLiteral("Sgns");
        wagon.achsen = 4;
        WagonFormEingaben eingaben;
        eingaben.wagon = wagon;
        eingaben.searchHistoryService = &verlauf;
        WagonFormUmgebung umgebung;
        umgebung.jetzt = [] { return QDateTime(QDate(2025, 6, 10), QTime(10, 30)); };
        inner->addWidget(new WagonForm(std::move(eingaben), std::move(umgebung)));
        column->addWidget(new LivingBackground(
            body, dark,
            dark ? QList<QColor>{QColor(0x263238), QColor(0, 0, 0)} : QList<QColor>{QColor(0xECEFF1), QColor(0xE3F2FD)}));
        window.resize(1280, 900);
        window.show();
        QApplication::processEvents();
        clockMs += 400;
        LivingTicker::instance().tick();
        QApplication::processEvents();
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        window.grab().save(testing::screensDir() + QStringLiteral("/living_wagon_form_%1.png").arg(theme));
    }
    testing::setScreenTheme(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
