// The weekly plan's key map and wheel: exact modifiers, the keypad ignored,
// cell keys only with the page's own focus, and one page per 400 ms.
#include "legacy/weekly_plan/wochenplan_tasten.h"

#include <gtest/gtest.h>

#include <optional>

namespace veyl::legacy::weekly_plan::tasten_test {
namespace {

using B = WochenplanBefehl;

struct TastenFall {
    const char* name;
    int taste;
    Qt::KeyboardModifiers modifikatoren;
    bool zellTasten;
    std::optional<B> erwartet;
};

const Qt::KeyboardModifiers kKeine = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kMeta = Qt::MetaModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

const TastenFall kTastenFaelle[] = {
    {"alt_left_flips_back", Qt::Key_Left, kAlt, true, B::zurueck},
    {"alt_right_flips_forward", Qt::Key_Right, kAlt, true, B::vor},
    {"alt_right_flips_also_without_the_page_focus", Qt::Key_Right, kAlt, false, B::vor},
    {"page_up_and_down", Qt::Key_PageUp, kKeine, false, B::zurueck},
    {"page_down", Qt::Key_PageDown, kKeine, false, B::vor},
    {"home_goes_to_today", Qt::Key_Home, kKeine, false, B::zuHeute},
    {"ctrl_z_undoes", Qt::Key_Z, kCtrl, false, B::rueckgaengig},
    {"meta_z_undoes_like_ctrl_z", Qt::Key_Z, kMeta, false, B::rueckgaengig},
    {"ctrl_shift_z_is_no_undo", Qt::Key_Z, kCtrl | kShift, true, std::nullopt},
    {"f5_reloads", Qt::Key_F5, kKeine, false, B::neuLaden},
    {"plain_arrows_move_the_selection", Qt::Key_Left, kKeine, true, B::auswahlLinks},
    {"arrow_right", Qt::Key_Right, kKeine, true, B::auswahlRechts},
    {"arrow_up", Qt::Key_Up, kKeine, true, B::auswahlHoch},
    {"arrow_down", Qt::Key_Down, kKeine, true, B::auswahlRunter},
    {"keypad_arrow_counts_as_arrow", Qt::Key_Down, kKeypad, true, B::auswahlRunter},
    {"arrows_need_the_page_focus", Qt::Key_Down, kKeine, false, std::nullopt},
    {"shift_arrow_does_nothing", Qt::Key_Left, kShift, true, std::nullopt},
    {"ctrl_arrow_does_nothing", Qt::Key_Right, kCtrl, true, std::nullopt},
    {"return_opens_the_cell", Qt::Key_Return, kKeine, true, B::auswahlOeffnen},
    {"keypad_enter_opens_the_cell", Qt::Key_Enter, kKeypad, true, B::auswahlOeffnen},
    {"ctrl_c_copies", Qt::Key_C, kCtrl, true, B::kopieren},
    {"ctrl_v_pastes", Qt::Key_V, kCtrl, true, B::einfuegen},
    {"meta_c_copies", Qt::Key_C, kMeta, true, B::kopieren},
    {"meta_v_pastes", Qt::Key_V, kMeta, true, B::einfuegen},
    {"ctrl_c_in_a_text_field_passes_on", Qt::Key_C, kCtrl, false, std::nullopt},
    {"plain_c_does_nothing", Qt::Key_C, kKeine, true, std::nullopt},
    {"delete_clears", Qt::Key_Delete, kKeine, true, B::loeschen},
    {"shift_delete_does_nothing", Qt::Key_Delete, kShift, true, std::nullopt},
    {"backspace_is_no_delete", Qt::Key_Backspace, kKeine, true, std::nullopt},
};

class WochenplanTastenTest : public ::testing::TestWithParam<TastenFall> {};

TEST_P(WochenplanTastenTest, key_map)
{
    const TastenFall& fall = GetParam();
    EXPECT_EQ(WochenplanTasten::befehl(fall.taste, fall.modifikatoren, fall.zellTasten), fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Tasten, WochenplanTastenTest, ::testing::ValuesIn(kTastenFaelle),
                         [](const ::testing::TestParamInfo<TastenFall>& info) { return std::string(info.param.name); });

TEST(WochenplanRadTest, which_wheel_flips_and_in_which_direction)
{
    // Qt's angle delta: 120 per notch, positive away from the user.
    EXPECT_EQ(WochenplanRad::richtung(QPoint(0, -120), kKeine), std::nullopt) << "a vertical wheel scrolls rows";
    EXPECT_EQ(WochenplanRad::richtung(QPoint(0, -120), kShift), 1);
    EXPECT_EQ(WochenplanRad::richtung(QPoint(0, 120), kShift), -1);
    EXPECT_EQ(WochenplanRad::richtung(QPoint(-120, 0), kKeine), 1);
    EXPECT_EQ(WochenplanRad::richtung(QPoint(120, 0), kKeine), -1);
    EXPECT_EQ(WochenplanRad::richtung(QPoint(120, -120), kShift), -1) << "the horizontal step takes precedence";
    EXPECT_EQ(WochenplanRad::richtung(QPoint(0, 0), kShift), std::nullopt);
}

TEST(WochenplanRadTest, fast_wheel_flips_at_most_one_page_per_400_ms)
{
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point jetzt{};
    WochenplanRad rad([&] { return jetzt; });
    const QPoint vor(-120, 0);

    EXPECT_EQ(rad.blaettern(vor, kKeine), 1);
    jetzt += 100ms;
    EXPECT_EQ(rad.blaettern(vor, kKeine), std::nullopt);
    jetzt += 299ms;
    EXPECT_EQ(rad.blaettern(QPoint(120, 0), kKeine), std::nullopt) << "399 ms after the flip";
    jetzt += 1ms;
    EXPECT_EQ(rad.blaettern(QPoint(120, 0), kKeine), -1) << "400 ms after the flip";
    jetzt += 10ms;
    EXPECT_EQ(rad.blaettern(QPoint(0, -120), kKeine), std::nullopt);
    jetzt += 500ms;
    // A row scroll in between is no flip and does not restart the wait.
    EXPECT_EQ(rad.blaettern(QPoint(0, -120), kShift), 1);
}

} // namespace
} // namespace veyl::legacy::weekly_plan::tasten_test
