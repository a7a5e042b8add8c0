#include "chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace veyl::charts {

namespace {

int chartSign(double v)
{
    return (v > 0) - (v < 0);
}

} // namespace

QList<BarEntry> rankBars(QList<BarEntry> entries, const RankingRules& rules)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BarEntry& a, const BarEntry& b) { return a.value > b.value; });
    if (entries.size() > rules.maxBars)
        entries.resize(rules.maxBars);
    return entries;
}

double axisTop(double largest, double factor, double emptyTop)
{
    const double top = factor * largest;
    return top > 0 ? top : emptyTop;
}

QString barLabel(const QString& name, const RankingRules& rules)
{
    if (name.size() > rules.maxLabelLength)
        return name.left(rules.cutLabelLength) + u'.';
    return name;
}

double rankingWidth(int bars, double windowWidth, const RankingRules& rules, double margin)
{
    const double available = windowWidth - margin;
    const double needed = bars * rules.barSlot;
    if (needed >= available)
        return std::clamp(needed, 0.0, 2000.0);
    return available;
}

QList<QRectF> barRects(const QList<BarEntry>& bars, const QRectF& plot, double top, const RankingRules& rules)
{
    QList<QRectF> rects;
    if (bars.isEmpty() || top <= 0)
        return rects;
    const double slot = plot.width() / bars.size();
    for (int i = 0; i < bars.size(); ++i) {
        const double value = std::clamp(bars[i].value, 0.0, top);
        const double height = plot.height() * value / top;
        const double width = std::min(rules.barWidth, slot);
        const double x = plot.left() + slot * i + (slot - width) / 2;
        rects.append(QRectF(x, plot.bottom() - height, width, height));
    }
    return rects;
}

QList<CurveSegment> monotoneCurve(const QList<QPointF>& points)
{
    QList<CurveSegment> segments;
    const qsizetype n = points.size();
    if (n < 2)
        return segments;
    QList<double> h(n - 1), d(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        h[i] = points[i + 1].x() - points[i].x();
        d[i] = h[i] != 0 ? (points[i + 1].y() - points[i].y()) / h[i] : 0;
    }
    // Steffen's slopes: zero at peaks and troughs, never more than twice the
    // smaller neighbouring secant, so no piece leaves its two values.
    QList<double> m(n);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const double p = (d[i - 1] * h[i] + d[i] * h[i - 1]) / (h[i - 1] + h[i]);
        m[i] = (chartSign(d[i - 1]) + chartSign(d[i])) *
               std::min({std::abs(d[i - 1]), std::abs(d[i]), 0.5 * std::abs(p)});
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[i + 1];
        const double third = h[i] / 3;
        segments.append({a, QPointF(a.x() + third, a.y() + m[i] * third),
                         QPointF(b.x() - third, b.y() - m[i + 1] * third), b});
    }
    return segments;
}

QPointF curvePoint(const CurveSegment& s, double t)
{
    const double u = 1 - t;
    return u * u * u * s.from + 3 * u * u * t * s.control1 + 3 * u * t * t * s.control2 + t * t * t * s.to;
}

QString shareTitle(qint64 count, qint64 total, double minPercent)
{
    const double percent = total < 1 ? 0.0 : double(count) / double(total) * 100.0;
    if (percent < minPercent)
        return {};
    return QString::number(std::llround(percent)) + u'%';
}

QList<RingSlice> ringSlices(QList<std::pair<QString, qint64>> entries, const RingRules& rules)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    qint64 total = 0;
    for (const auto& entry : entries)
        total += std::max<qint64>(0, entry.second);
    QList<RingSlice> slices;
    double angle = 0;
    for (int i = 0; i < entries.size(); ++i) {
        RingSlice slice;
        slice.label = entries[i].first;
        slice.count = entries[i].second;
        slice.startAngle = angle;
        slice.sweep = total > 0 ? 360.0 * std::max<qint64>(0, slice.count) / double(total) : 360.0 / entries.size();
        slice.title = shareTitle(slice.count, total, rules.minTitledPercent);
        slice.colorIndex = i % int(chartPalette().size());
        angle += slice.sweep;
        slices.append(slice);
    }
    return slices;
}

int legendCount(int slices, const RingRules& rules)
{
    return std::min(slices, rules.legendLines);
}

const QList<QColor>& chartPalette()
{
    static const QList<QColor> palette{
        QColor(0x21, 0x96, 0xf3), // blue
        QColor(0xff, 0x98, 0x00), // orange
        QColor(0x4c, 0xaf, 0x50), // green
        QColor(0x9c, 0x27, 0xb0), // purple
        QColor(0xf4, 0x43, 0x36), // red
        QColor(0x00, 0x96, 0x88), // teal
        QColor(0xff, 0xc1, 0x07), // amber
        QColor(0xe9, 0x1e, 0x63), // pink
        QColor(0x3f, 0x51, 0xb5), // indigo
        QColor(0x00, 0xbc, 0xd4), // cyan
    };
    return palette;
}

QColor chartColor(int index)
{
    const QList<QColor>& palette = chartPalette();
    return palette[((index % palette.size()) + palette.size()) % palette.size()];
}

} // namespace veyl::charts
