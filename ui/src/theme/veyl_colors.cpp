#include "theme/veyl_colors.h"

#include "tokens/veyl_contrast.h"

#include <QHashFunctions>

#include <cmath>

namespace veyl {

VeylColors VeylColors::fromPalette(VeylBrightness brightness, VeylContrastLevel contrast,
                                   std::optional<QColor> textTint, double textTintStrength)
{
    namespace P = VeylPalette;
    auto textLike = [&](const VeylTone& tone) {
        QColor c = VeylContrastLevels::apply(contrast, tone.of(brightness), brightness);
        if (textTint)
            c = VeylContrast::tinted(c, *textTint, textTintStrength);
        return c;
    };
    VeylColors c;
    c.brightness = brightness;
    c.text = textLike(P::text());
    const QColor page = P::pageBackground().of(brightness);
    auto role = [&](const VeylTone& tone) { return VeylColorRole::from(tone, brightness, page, c.text, contrast); };
    c.highlight = role(P::highlight());
    c.danger = role(P::danger());
    c.warning = role(P::warning());
    c.success = role(P::success());
    c.info = role(P::info());
    c.orange = role(P::orange());
    c.violet = role(P::violet());
    c.red = role(P::red());
    c.plain = role(P::plain());
    c.deepRed = role(P::deepRed());
    c.amber = role(P::amber());
    c.deepTeal = role(P::deepTeal());
    c.slate = role(P::slate());
    c.textMuted = textLike(P::textMuted());
    c.outline = VeylContrastLevels::applyToOutline(contrast, P::outline().of(brightness), brightness);
    c.outlineStrong = VeylContrastLevels::applyToOutline(contrast, P::outlineStrong().of(brightness), brightness);
    c.surfaceRaised = P::surfaceRaised().of(brightness);
    c.surfaceSunken = P::surfaceSunken().of(brightness);
    c.divider = P::divider().of(brightness);
    c.scrim = P::scrim();
    c.backdrop = P::backdrop();
    c.onBackdrop = P::onBackdrop();
    return c;
}

VeylColors VeylColors::lerp(const VeylColors* other, double t) const
{
    if (!other)
        return *this;
    auto mix = [t](const QColor& a, const QColor& b) { return VeylContrast::lerp(a, b, t); };
    auto mixRole = [t](const VeylColorRole& a, const VeylColorRole& b) { return VeylColorRole::lerp(a, b, t); };
    VeylColors c;
    c.brightness = (std::isnan(t) || t >= 0.5) ? other->brightness : brightness;
    c.highlight = mixRole(highlight, other->highlight);
    c.danger = mixRole(danger, other->danger);
    c.warning = mixRole(warning, other->warning);
    c.success = mixRole(success, other->success);
    c.info = mixRole(info, other->info);
    c.orange = mixRole(orange, other->orange);
    c.violet = mixRole(violet, other->violet);
    c.red = mixRole(red, other->red);
    c.plain = mixRole(plain, other->plain);
    c.deepRed = mixRole(deepRed, other->deepRed);
    c.amber = mixRole(amber, other->amber);
    c.deepTeal = mixRole(deepTeal, other->deepTeal);
    c.slate = mixRole(slate, other->slate);
    c.surfaceRaised = mix(surfaceRaised, other->surfaceRaised);
    c.surfaceSunken = mix(surfaceSunken, other->surfaceSunken);
    c.text = mix(text, other->text);
    c.outline = mix(outline, other->outline);
    c.textMuted = mix(textMuted, other->textMuted);
    c.outlineStrong = mix(outlineStrong, other->outlineStrong);
    c.divider = mix(divider, other->divider);
    c.scrim = mix(scrim, other->scrim);
    c.backdrop = mix(backdrop, other->backdrop);
    c.onBackdrop = mix(onBackdrop, other->onBackdrop);
    return c;
}

const QList<VeylTextTint>& VeylTextTint::offered()
{
    static const QList<VeylTextTint> tints{
        {QStringLiteral("neutral"), std::nullopt},
        {QStringLiteral("warm"), QColor::fromRgba(0xFF8A5A2B)},
        {QStringLiteral("sepia"), QColor::fromRgba(0xFF6B4423)},
        {QStringLiteral("cool"), QColor::fromRgba(0xFF2B5A8A)},
        {QStringLiteral("petrol"), QColor::fromRgba(0xFF0E5F6B)},
        {QStringLiteral("green"), QColor::fromRgba(0xFF2F6B3F)},
    };
    return tints;
}

size_t qHash(const VeylTextTint& tint, size_t seed)
{
    return tint.color ? ::qHash(tint.color->rgba(), seed) : ::qHash(0u, seed) ^ 0x9e3779b9u;
}

QString veylColorToHex(const QColor& color)
{
    return QStringLiteral("#%1").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

} // namespace veyl
