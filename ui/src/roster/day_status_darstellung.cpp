#include "day_status_darstellung.h"

#include "theme/veyl_colors.h"

namespace veyl::roster_ui {

using day_document::DayStatus;

namespace {

VeylTone tone(QRgb light, QRgb dark)
{
    return VeylTone{QColor::fromRgb(light), QColor::fromRgb(dark)};
}

VeylRosterStatusColors cells(QRgb accent, QRgb background, QRgb text)
{
    return VeylRosterStatusColors{QColor::fromRgb(accent), QColor::fromRgb(background), QColor::fromRgb(text)};
}

std::vector<DayStatusDarstellung> build()
{
    const auto green = cells(0xFF4CAF50, 0xFFC8E6C9, 0xFF1B5E20);
    const auto orange = cells(0xFFFF9800, 0xFFFFE0B2, 0xFFE65100);
    const auto violet = cells(0xFF9C27B0, 0xFFE1BEE7, 0xFF4A148C);
    return {
        {DayStatus::frei, false, QStringLiteral("F"), QStringLiteral("home"), tone(0xFF1B5E20, 0xFFA5D6A7), green},
        {DayStatus::none, false, QStringLiteral("D"), QStringLiteral("work_outline"), tone(0xFF0E5F6B, 0xFF63D2E2),
         std::nullopt},
        {DayStatus::urlaub, false, QStringLiteral("U"), QStringLiteral("beach_access"), tone(0xFF0D47A1, 0xFF90CAF9),
         cells(0xFF2196F3, 0xFFBBDEFB, 0xFF0D47A1)},
        {DayStatus::krank, false, QStringLiteral("K"), QStringLiteral("sick"), tone(0xFF9C4A00, 0xFFFFB74D), orange},
        {DayStatus::wunschfrei, false, QStringLiteral("WF"), QStringLiteral("star"), tone(0xFF1B5E20, 0xFFA5D6A7),
         green},
        {DayStatus::storniert, false, QStringLiteral("A"), QStringLiteral("event_busy"), tone(0xFF9C4A00, 0xFFFFB74D),
         orange},
        {DayStatus::verfuegbar, false, QStringLiteral("V"), QStringLiteral("event_available"),
         tone(0xFF6A1B9A, 0xFFCE93D8), violet},
        {DayStatus::none, true, QStringLiteral("B"), QStringLiteral("phone_in_talk"), tone(0xFF6A1B9A, 0xFFCE93D8),
         violet},
    };
}

} // namespace

const std::vector<DayStatusDarstellung>& DayStatusDarstellung::alle()
{
    static const std::vector<DayStatusDarstellung> all = build();
    return all;
}

const DayStatusDarstellung& DayStatusDarstellung::fuerTag(DayStatus status, bool istBereitschaftstag)
{
    const auto& all = alle();
    if (status == DayStatus::none && istBereitschaftstag)
        return all.back();
    for (const DayStatusDarstellung& d : all) {
        if (d.status == status && !d.istBereitschaft)
            return d;
    }
    return all[1];
}

QString DayStatusDarstellung::klassischerText() const
{
    if (istBereitschaft || status == DayStatus::none)
        return QString();
    const DayStatus shown = status == DayStatus::wunschfrei ? DayStatus::frei : status;
    return day_document::label(shown).toUpper();
}

VeylColorRole DayStatusDarstellung::rolle(const VeylColors& colors) const
{
    const QColor page = colors.isDark() ? QColor::fromRgb(0xFF0C1417) : QColor::fromRgb(0xFFF6F9FA);
    return VeylColorRole::from(ton, colors.brightness, page, colors.text, VeylContrastLevel::standard);
}

} // namespace veyl::roster_ui
