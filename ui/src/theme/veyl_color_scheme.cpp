#include "theme/veyl_color_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace veyl {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 mul(const Mat3& m, const Vec3& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// sRGB (D65) ↔ XYZ, XYZ scaled so that white has Y = 100.
constexpr Mat3 kSrgbToXyz{{{0.41233895, 0.35762064, 0.18051042},
                           {0.2126, 0.7152, 0.0722},
                           {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat3 kXyzToSrgb{{{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                           {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                           {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}}};
// CAM16 cone space.
constexpr Mat3 kXyzToCam16{{{0.401288, 0.650173, -0.051461},
                            {-0.250268, 1.204414, 0.045854},
                            {-0.002079, 0.048952, 0.953127}}};
constexpr Mat3 kCam16ToXyz{{{1.8620678, -1.0112547, 0.14918678},
                            {0.38752654, 0.62144744, -0.00897398},
                            {-0.01584150, -0.03412294, 1.0499644}}};
constexpr Vec3 kWhite{95.047, 100.0, 108.883};

double linearised(double c) // 0..1 → 0..100
{
    return (c <= 0.040449936 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4)) * 100.0;
}

double delinearised(double c) // 0..100 → 0..1
{
    const double n = c / 100.0;
    return n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
}

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double yFromLstar(double lstar)
{
    const double ft = (lstar + 16.0) / 116.0;
    const double ft3 = ft * ft * ft;
    return (ft3 > kEpsilon ? ft3 : lstar / kKappa) * 100.0;
}

double lstarFromY(double y)
{
    const double t = y / 100.0;
    const double f = t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
    return 116.0 * f - 16.0;
}

double signum(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

// The standard viewing conditions of the Material colour system: D65 white,
// adapting luminance of a mid-grey at 200 lux, grey background, average surround.
struct Viewing {
    double n, aw, nbb, ncb, c, nc, fl, z;
    Vec3 rgbD;

    Viewing()
    {
        const double adaptingLuminance = (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0;
        const double surround = 2.0;
        const Vec3 w = mul(kXyzToCam16, kWhite);
        const double f = 0.8 + surround / 10.0;
        c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0) : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        nc = f;
        rgbD = {d * (100.0 / w[0]) + 1.0 - d, d * (100.0 / w[1]) + 1.0 - d, d * (100.0 / w[2]) + 1.0 - d};
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4f = 1.0 - k4;
        fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
        n = yFromLstar(50.0) / kWhite[1];
        z = 1.48 + std::sqrt(n);
        nbb = 0.725 / std::pow(n, 0.2);
        ncb = nbb;
        Vec3 a;
        for (int i = 0; i < 3; ++i) {
            const double factor = std::pow(fl * rgbD[i] * w[i] / 100.0, 0.42);
            a[i] = 400.0 * factor / (factor + 27.13);
        }
        aw = (2.0 * a[0] + a[1] + 0.05 * a[2]) * nbb;
    }
};

const Viewing& viewing()
{
    static const Viewing v;
    return v;
}

struct Cam {
    double hue, chroma, j;
};

Cam camFromLinear(const Vec3& linearRgb) // components 0..100
{
    const Viewing& vc = viewing();
    const Vec3 xyz = mul(kSrgbToXyz, linearRgb);
    const Vec3 cone = mul(kXyzToCam16, xyz);
    Vec3 adapted;
    for (int i = 0; i < 3; ++i) {
        const double d = vc.rgbD[i] * cone[i];
        const double af = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
        adapted[i] = signum(d) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    if (hue < 0)
        hue += 360.0;
    if (hue >= 360.0)
        hue -= 360.0;
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return {hue, alpha * std::sqrt(j / 100.0), j};
}

// Linear sRGB (0..100 per component, unclipped) of a CAM16 colour.
Vec3 linearFromCam(double j, double chroma, double hue)
{
    const Viewing& vc = viewing();
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double h = hue * std::numbers::pi / 180.0;
    const double eHue = 0.25 * (std::cos(h + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hs = std::sin(h);
    const double hc = std::cos(h);
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hc + 108.0 * t * hs);
    const double a = gamma * hc;
    const double b = gamma * hs;
    const Vec3 adapted{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0, (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                       (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    Vec3 cone;
    for (int i = 0; i < 3; ++i) {
        const double base = std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
        cone[i] = signum(adapted[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rgbD[i];
    }
    return mul(kXyzToSrgb, mul(kCam16ToXyz, cone));
}

double yOf(const Vec3& linear)
{
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

bool inGamut(const Vec3& linear)
{
    constexpr double slack = 0.01;
    return std::all_of(linear.begin(), linear.end(), [](double c) { return c >= -slack && c <= 100.0 + slack; });
}

// The J at which the colour of this hue and chroma has the luminance y.
Vec3 linearAtLuminance(double hue, double chroma, double y)
{
    double low = 0.0;
    double high = 100.0;
    Vec3 best = linearFromCam(50.0, chroma, hue);
    for (int i = 0; i < 48; ++i) {
        const double mid = (low + high) / 2.0;
        best = linearFromCam(mid, chroma, hue);
        if (yOf(best) < y)
            low = mid;
        else
            high = mid;
    }
    return best;
}

QColor toQColor(const Vec3& linear)
{
    auto channel = [](double c) {
        return std::clamp(static_cast<int>(std::lround(delinearised(std::clamp(c, 0.0, 100.0)) * 255.0)), 0, 255);
    };
    return QColor(channel(linear[0]), channel(linear[1]), channel(linear[2]));
}

QColor greyOfTone(double tone)
{
    const double y = yFromLstar(tone);
    return toQColor({y, y, y});
}

} // namespace

VeylHct VeylHct::fromColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    const Vec3 linear{linearised(qRed(rgb) / 255.0), linearised(qGreen(rgb) / 255.0), linearised(qBlue(rgb) / 255.0)};
    const Cam cam = camFromLinear(linear);
    return {cam.hue, cam.chroma, lstarFromY(yOf(linear))};
}

QColor VeylHct::toColor(double hue, double chroma, double tone)
{
    if (!(tone > 0.0001))
        return QColor(0, 0, 0);
    if (tone >= 99.9999)
        return QColor(255, 255, 255);
    if (chroma < 0.5)
        return greyOfTone(tone);
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    const double y = yFromLstar(tone);
    Vec3 candidate = linearAtLuminance(hue, chroma, y);
    if (inGamut(candidate))
        return toQColor(candidate);
    // Out of gamut: the largest chroma of this hue and tone that sRGB can show.
    double low = 0.0;
    double high = chroma;
    Vec3 best{y, y, y};
    for (int i = 0; i < 24; ++i) {
        const double mid = (low + high) / 2.0;
        candidate = linearAtLuminance(hue, mid, y);
        if (inGamut(candidate)) {
            best = candidate;
            low = mid;
        } else {
            high = mid;
        }
    }
    return toQColor(best);
}

VeylColorScheme VeylColorScheme::fromSeed(const QColor& seed, VeylBrightness brightness)
{
    // Tonal spot: a calm primary of the seed's hue, quieter secondary and
    // neutrals of the same hue, a tertiary turned by 60 degrees.
    const VeylHct source = VeylHct::fromColor(seed);
    const VeylTonalPalette p{source.hue, 36.0};
    const VeylTonalPalette s{source.hue, 16.0};
    const VeylTonalPalette t{std::fmod(source.hue + 60.0, 360.0), 24.0};
    const VeylTonalPalette n{source.hue, 6.0};
    const VeylTonalPalette nv{source.hue, 8.0};
    const VeylTonalPalette e{25.0, 84.0};
    const bool dark = brightness == VeylBrightness::dark;
    auto tone = [dark](double light, double darkTone) { return dark ? darkTone : light; };

    VeylColorScheme c;
    c.brightness = brightness;
    c.primary = p.tone(tone(40, 80));
    c.onPrimary = p.tone(tone(100, 20));
    c.primaryContainer = p.tone(tone(90, 30));
    c.onPrimaryContainer = p.tone(tone(10, 90));
    c.secondary = s.tone(tone(40, 80));
    c.onSecondary = s.tone(tone(100, 20));
    c.secondaryContainer = s.tone(tone(90, 30));
    c.onSecondaryContainer = s.tone(tone(10, 90));
    c.tertiary = t.tone(tone(40, 80));
    c.onTertiary = t.tone(tone(100, 20));
    c.tertiaryContainer = t.tone(tone(90, 30));
    c.onTertiaryContainer = t.tone(tone(10, 90));
    c.error = e.tone(tone(40, 80));
    c.onError = e.tone(tone(100, 20));
    c.errorContainer = e.tone(tone(90, 30));
    c.onErrorContainer = e.tone(tone(10, 90));
    c.surface = n.tone(tone(98, 6));
    c.onSurface = n.tone(tone(10, 90));
    c.onSurfaceVariant = nv.tone(tone(30, 80));
    c.surfaceDim = n.tone(tone(87, 6));
    c.surfaceBright = n.tone(tone(98, 24));
    c.surfaceContainerLowest = n.tone(tone(100, 4));
    c.surfaceContainerLow = n.tone(tone(96, 10));
    c.surfaceContainer = n.tone(tone(94, 12));
    c.surfaceContainerHigh = n.tone(tone(92, 17));
    c.surfaceContainerHighest = n.tone(tone(90, 22));
    c.outline = nv.tone(tone(50, 60));
    c.outlineVariant = nv.tone(tone(80, 30));
    c.shadow = QColor(0, 0, 0);
    c.scrim = QColor(0, 0, 0);
    c.inverseSurface = n.tone(tone(20, 90));
    c.onInverseSurface = n.tone(tone(95, 20));
    c.inversePrimary = p.tone(tone(80, 40));
    c.surfaceTint = c.primary;
    return c;
}

} // namespace veyl
