#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <utility>

namespace veyl::charts {

// The geometry of the shared charts, kept apart from painting so that every
// chart user (dispatch statistics, billing statistics, …) gets the same
// rules and they can be tested without a widget. All functions are pure.

// One bar of a ranking: `highlighted` bars are drawn in the accent colour
// (the statistics use it for estimated values).
struct BarEntry {
    QString name;
    double value = 0;
    bool highlighted = false;

    bool operator==(const BarEntry&) const = default;
};

// The rules of a ranking chart; the defaults are those of the statistics.
struct RankingRules {
    int maxBars = 8;
    // The axis top is this factor times the largest value …
    double axisHeadroom = 1.2;
    // … or this when there is nothing above 0 to show.
    double emptyAxisTop = 100;
    // Names longer than `maxLabelLength` show their first `cutLabelLength`
    // characters and ".".
    int maxLabelLength = 10;
    int cutLabelLength = 8;
    double barWidth = 35;
    double barSlot = 80;
    double cornerRadius = 6;
    double labelHeight = 40;
};

// Largest value first (equal values keep their order), at most maxBars.
QList<BarEntry> rankBars(QList<BarEntry> entries, const RankingRules& rules = {});
// factor × largest, or `emptyTop` when that is not above 0.
double axisTop(double largest, double factor = 1.2, double emptyTop = 100);
QString barLabel(const QString& name, const RankingRules& rules = {});
// The chart's width: one slot per bar when that fills the window less its
// margin (then at most 2000), else the window less its margin.
double rankingWidth(int bars, double windowWidth, const RankingRules& rules = {}, double margin = 64);
// The bars inside the plot area (bottom = the 0 line), centred in equal slots.
QList<QRectF> barRects(const QList<BarEntry>& bars, const QRectF& plot, double top, const RankingRules& rules = {});

// A cubic Bézier piece of a curve.
struct CurveSegment {
    QPointF from, control1, control2, to;
};

// A smooth curve through the points (x strictly rising) that never
// overshoots: on each piece it stays between the values of its two points,
// and it is flat at a local peak or trough (monotone cubic Hermite with
// Steffen's slopes).
QList<CurveSegment> monotoneCurve(const QList<QPointF>& points);
// A point of the piece at t in 0 … 1.
QPointF curvePoint(const CurveSegment& segment, double t);

// One slice of a ring chart: angles in degrees, clockwise from 12 o'clock.
struct RingSlice {
    QString label;
    qint64 count = 0;
    double startAngle = 0;
    double sweep = 0;
    // "50%"; empty below the minimum share.
    QString title;
    int colorIndex = 0;
};

struct RingRules {
    double minTitledPercent = 9;
    int legendLines = 8;
    double radius = 48;
    double holeRadius = 28;
    double gapDegrees = 2;
};

// Largest count first; every entry becomes a slice however small.
QList<RingSlice> ringSlices(QList<std::pair<QString, qint64>> entries, const RingRules& rules = {});
// The share in percent as a whole number and "%", empty below the minimum;
// 0 when the total is below 1.
QString shareTitle(qint64 count, qint64 total, double minPercent = 9);
// The slices that get a legend line.
int legendCount(int slices, const RingRules& rules = {});

// The ten chart colours in their order: blue, orange, green, purple, red,
// teal, amber, pink, indigo, cyan; position i takes colour i mod 10.
const QList<QColor>& chartPalette();
QColor chartColor(int index);

} // namespace veyl::charts
