#include "roster/day_status_darstellung.h"

#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <gtest/gtest.h>

namespace veyl::roster_ui {
namespace {

using day_document::DayStatus;

TEST(DayStatusDarstellungTest, standby_only_for_a_working_day)
{
    const DayStatusDarstellung& standby = DayStatusDarstellung::fuerTag(DayStatus::none, true);
    EXPECT_TRUE(standby.istBereitschaft);
    EXPECT_EQ(standby.kuerzel, QStringLiteral("B"));
    EXPECT_EQ(standby.symbol, QStringLiteral("phone_in_talk"));
    const DayStatusDarstellung& off = DayStatusDarstellung::fuerTag(DayStatus::frei, true);
    EXPECT_FALSE(off.istBereitschaft);
    EXPECT_EQ(off.kuerzel, QStringLiteral("F"));
    EXPECT_EQ(DayStatusDarstellung::fuerTag(DayStatus::none, false).kuerzel, QStringLiteral("D"));
}

TEST(DayStatusDarstellungTest, codes_texts_and_cell_colours)
{
    struct Row {
        DayStatus status;
        const char* kuerzel;
        const char* klassisch;
    };
    const Row rows[] = {
        {DayStatus::frei, "F", "FREI"},           {DayStatus::none, "D", ""},
        {DayStatus::urlaub, "U", "URLAUB"},       {DayStatus::krank, "K", "KRANK"},
        {DayStatus::wunschfrei, "WF", "FREI"},    {DayStatus::storniert, "A", "AUSFALL"},
        {DayStatus::verfuegbar, "V", "VERFÜGBAR"},
    };
    for (const Row& row : rows) {
        const DayStatusDarstellung& d = DayStatusDarstellung::fuerTag(row.status, false);
        EXPECT_EQ(d.kuerzel, QString::fromUtf8(row.kuerzel));
        EXPECT_EQ(d.klassischerText(), QString::fromUtf8(row.klassisch)) << row.kuerzel;
        EXPECT_EQ(d.farben.has_value(), row.status != DayStatus::none) << row.kuerzel;
        EXPECT_TRUE(VeylIcons::has(d.symbol)) << d.symbol.toStdString();
    }
    EXPECT_TRUE(DayStatusDarstellung::fuerTag(DayStatus::none, true).klassischerText().isEmpty());
    EXPECT_EQ(DayStatusDarstellung::alle().size(), 8u);
}

TEST(DayStatusDarstellungTest, shared_colours)
{
    const auto& off = DayStatusDarstellung::fuerTag(DayStatus::frei, false);
    const auto& wish = DayStatusDarstellung::fuerTag(DayStatus::wunschfrei, false);
    const auto& sick = DayStatusDarstellung::fuerTag(DayStatus::krank, false);
    const auto& cancelled = DayStatusDarstellung::fuerTag(DayStatus::storniert, false);
    const auto& available = DayStatusDarstellung::fuerTag(DayStatus::verfuegbar, false);
    const auto& standby = DayStatusDarstellung::fuerTag(DayStatus::none, true);
    EXPECT_EQ(off.ton, wish.ton);
    EXPECT_EQ(off.farben, wish.farben);
    EXPECT_EQ(sick.farben, cancelled.farben);
    EXPECT_EQ(available.farben, standby.farben);
    EXPECT_EQ(off.ton.light, QColor(0x1B, 0x5E, 0x20));
    EXPECT_EQ(sick.farben->foreground, QColor(0xE6, 0x51, 0x00));
    EXPECT_EQ(DayStatusDarstellung::fuerTag(DayStatus::urlaub, false).farben->strong, QColor(0x21, 0x96, 0xF3));
}

TEST(DayStatusDarstellungTest, role_uses_standard_contrast_against_roster_background)
{
    const auto& holiday = DayStatusDarstellung::fuerTag(DayStatus::urlaub, false);
    for (VeylBrightness brightness : {VeylBrightness::light, VeylBrightness::dark}) {
        const VeylColors high = VeylColors::fromPalette(brightness, VeylContrastLevel::maximum);
        const QColor page = brightness == VeylBrightness::dark ? QColor(0x0C, 0x14, 0x17) : QColor(0xF6, 0xF9, 0xFA);
        const VeylColorRole expected =
            VeylColorRole::from(holiday.ton, brightness, page, high.text, VeylContrastLevel::standard);
        EXPECT_EQ(holiday.rolle(high), expected);
    }
}

} // namespace
} // namespace veyl::roster_ui
