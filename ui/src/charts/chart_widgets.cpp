#include "chart_widgets.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veyl::charts {

namespace {

constexpr double kChartTipMaxWidth = 120;
constexpr double kChartTipPadding = 6;
constexpr double kTrendLabelHeight = 28;
constexpr double kChartTopSpace = 8;

QString chartDefaultValueText(double value, bool)
{
    return QString::number(value, 'f', 0);
}

// The tooltip near `anchor`, kept inside `area`: the name in bold, then the value.
void paintChartTip(QPainter& painter, const QWidget* widget, const QRectF& area, const QPointF& anchor,
                   const QString& name, const QString& value)
{
    const VeylColorScheme scheme = VeylContext::colors(widget);
    const QColor background = scheme.inverseSurface.isValid() ? scheme.inverseSurface : scheme.onSurface;
    const QColor foreground = scheme.onInverseSurface.isValid() ? scheme.onInverseSurface : scheme.surface;
    QFont bold = widget->font();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold);
    const QFontMetricsF plainMetrics(widget->font());
    // Long texts wrap within the tooltip's width instead of being cut.
    const double textWidth = kChartTipMaxWidth - 2 * kChartTipPadding;
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    const QRectF firstBox = boldMetrics.boundingRect(QRectF(0, 0, textWidth, 1000), flags, name);
    const QRectF secondBox = plainMetrics.boundingRect(QRectF(0, 0, textWidth, 1000), flags, value);
    const double width =
        std::min(kChartTipMaxWidth, std::max(firstBox.width(), secondBox.width()) + 2 * kChartTipPadding);
    const double height = firstBox.height() + secondBox.height() + 2 * kChartTipPadding;
    QRectF box(anchor.x() - width / 2, anchor.y() - height - 6, width, height);
    if (box.top() < area.top())
        box.moveTop(anchor.y() + 6);
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - width)));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - height)));

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(foreground);
    const QRectF inner = box.adjusted(kChartTipPadding, kChartTipPadding, -kChartTipPadding, -kChartTipPadding);
    painter.setFont(bold);
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), firstBox.height()), flags, name);
    painter.setFont(widget->font());
    painter.drawText(QRectF(inner.left(), inner.top() + firstBox.height(), inner.width(), secondBox.height()), flags,
                     value);
    painter.restore();
}

} // namespace

// ---- ranking ----

VeylRankingChart::VeylRankingChart(QWidget* parent) : QWidget(parent), m_valueText(chartDefaultValueText)
{
    setMouseTracking(true);
    setMinimumHeight(120);
}

void VeylRankingChart::setEntries(const QList<BarEntry>& entries)
{
    m_bars = rankBars(entries, m_rules);
    m_tip = -1;
    updateGeometry();
    update();
}

void VeylRankingChart::setRules(const RankingRules& rules)
{
    m_rules = rules;
    m_bars = rankBars(m_bars, m_rules);
    m_tip = -1;
    update();
}

void VeylRankingChart::setValueText(ChartValueText text)
{
    m_valueText = text ? std::move(text) : ChartValueText(chartDefaultValueText);
    update();
}

double VeylRankingChart::top() const
{
    return axisTop(m_bars.isEmpty() ? 0.0 : m_bars.front().value, m_rules.axisHeadroom, m_rules.emptyAxisTop);
}

void VeylRankingChart::showTip(int index)
{
    m_tip = index >= 0 && index < m_bars.size() ? index : -1;
    update();
}

QSize VeylRankingChart::sizeHint() const
{
    return QSize(int(std::max<double>(m_bars.size() * m_rules.barSlot, 240)), 260);
}

QSize VeylRankingChart::minimumSizeHint() const
{
    return QSize(int(m_bars.size() * m_rules.barWidth), 120);
}

QRectF VeylRankingChart::plotRect() const
{
    return QRectF(0, kChartTopSpace, width(), std::max(0.0, height() - m_rules.labelHeight - kChartTopSpace));
}

int VeylRankingChart::barAt(const QPointF& pos) const
{
    if (m_bars.isEmpty())
        return -1;
    const double slot = width() / double(m_bars.size());
    const int index = int(pos.x() / slot);
    return pos.y() <= plotRect().bottom() && index >= 0 && index < m_bars.size() ? index : -1;
}

void VeylRankingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColors colors = VeylContext::veylColors(this);
    const QRectF plot = plotRect();
    const QList<QRectF> rects = barRects(m_bars, plot, top(), m_rules);
    const QFontMetricsF metrics(font());
    const double slot = m_bars.isEmpty() ? 0 : width() / double(m_bars.size());
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF& rect = rects[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_bars[i].highlighted ? colors.amber.base : chartColor(0));
        const double radius = std::min({m_rules.cornerRadius, rect.width() / 2, rect.height() / 2});
        painter.drawRoundedRect(rect, radius, radius);
        painter.setPen(colors.textMuted);
        const QRectF label(slot * i, plot.bottom() + 4, slot, m_rules.labelHeight - 4);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(barLabel(m_bars[i].name, m_rules), Qt::ElideRight, slot));
    }
    if (m_tip >= 0 && m_tip < rects.size()) {
        const BarEntry& bar = m_bars[m_tip];
        paintChartTip(painter, this, rect(), QPointF(rects[m_tip].center().x(), rects[m_tip].top()), bar.name,
                      m_valueText(bar.value, bar.highlighted));
    }
}

void VeylRankingChart::mouseMoveEvent(QMouseEvent* event)
{
    showTip(barAt(event->position()));
}

void VeylRankingChart::mousePressEvent(QMouseEvent* event)
{
    showTip(barAt(event->position()));
}

void VeylRankingChart::leaveEvent(QEvent*)
{
    showTip(-1);
}

// ---- trend ----

VeylTrendChart::VeylTrendChart(QWidget* parent) : QWidget(parent), m_valueText(chartDefaultValueText)
{
    setMouseTracking(true);
    setMinimumHeight(120);
}

void VeylTrendChart::setPoints(const QList<TrendPoint>& points)
{
    m_points = points;
    m_tip = -1;
    update();
}

void VeylTrendChart::setValueText(ChartValueText text)
{
    m_valueText = text ? std::move(text) : ChartValueText(chartDefaultValueText);
    update();
}

double VeylTrendChart::top() const
{
    double largest = 0;
    for (const TrendPoint& point : m_points)
        largest = std::max(largest, point.value);
    return axisTop(largest);
}

QRectF VeylTrendChart::plotRect() const
{
    // Room at the sides for the first and last labels and dots.
    return QRectF(24, kChartTopSpace, std::max(0, width() - 48), std::max(0.0, height() - kTrendLabelHeight - kChartTopSpace));
}

QList<QPointF> VeylTrendChart::plotPoints() const
{
    QList<QPointF> out;
    const QRectF plot = plotRect();
    const double axis = top();
    const double step = m_points.size() > 1 ? plot.width() / (m_points.size() - 1) : 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const double value = std::clamp(m_points[i].value, 0.0, axis);
        const double x = m_points.size() > 1 ? plot.left() + step * i : plot.center().x();
        out.append(QPointF(x, plot.bottom() - plot.height() * value / axis));
    }
    return out;
}

void VeylTrendChart::showTip(int index)
{
    m_tip = index >= 0 && index < m_points.size() ? index : -1;
    update();
}

QSize VeylTrendChart::sizeHint() const
{
    return QSize(480, 200);
}

int VeylTrendChart::pointAt(const QPointF& pos) const
{
    const QList<QPointF> points = plotPoints();
    int best = -1;
    double distance = 0;
    for (int i = 0; i < points.size(); ++i) {
        const double dx = std::abs(points[i].x() - pos.x());
        if (best < 0 || dx < distance) {
            best = i;
            distance = dx;
        }
    }
    return best;
}

void VeylTrendChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColors colors = VeylContext::veylColors(this);
    const QColor line = chartColor(0);
    const QList<QPointF> points = plotPoints();
    const QRectF plot = plotRect();
    if (points.size() >= 2) {
        QPainterPath curve(points.front());
        for (const CurveSegment& s : monotoneCurve(points))
            curve.cubicTo(s.control1, s.control2, s.to);
        QPainterPath area = curve;
        area.lineTo(points.back().x(), plot.bottom());
        area.lineTo(points.front().x(), plot.bottom());
        area.closeSubpath();
        QColor fill = line;
        fill.setAlphaF(0.15f);
        painter.fillPath(area, fill);
        painter.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);
    }
    const QFontMetricsF metrics(font());
    const double slot = points.size() > 1 ? plot.width() / (points.size() - 1) : plot.width();
    for (int i = 0; i < points.size(); ++i) {
        if (m_points[i].highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.amber.base);
            painter.drawEllipse(points[i], 5, 5);
        } else {
            painter.setPen(QPen(line, 2));
            painter.setBrush(colors.surfaceRaised);
            painter.drawEllipse(points[i], 3.5, 3.5);
        }
        painter.setPen(colors.textMuted);
        const QRectF label(points[i].x() - slot / 2, plot.bottom() + 6, slot, kTrendLabelHeight - 6);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(m_points[i].label, Qt::ElideRight, slot));
    }
    if (m_tip >= 0 && m_tip < points.size())
        paintChartTip(painter, this, rect(), points[m_tip], m_points[m_tip].label,
                      m_valueText(m_points[m_tip].value, m_points[m_tip].highlighted));
}

void VeylTrendChart::mouseMoveEvent(QMouseEvent* event)
{
    showTip(pointAt(event->position()));
}

void VeylTrendChart::mousePressEvent(QMouseEvent* event)
{
    showTip(pointAt(event->position()));
}

void VeylTrendChart::leaveEvent(QEvent*)
{
    showTip(-1);
}

// ---- ring ----

VeylRingChart::VeylRingChart(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(150);
}

void VeylRingChart::setEntries(const QList<std::pair<QString, qint64>>& entries)
{
    m_entries = entries;
    m_slices = ringSlices(entries, m_rules);
    update();
}

void VeylRingChart::setRules(const RingRules& rules)
{
    m_rules = rules;
    m_slices = ringSlices(m_entries, m_rules);
    update();
}

QStringList VeylRingChart::legendLines() const
{
    QStringList lines;
    for (int i = 0; i < legendCount(int(m_slices.size()), m_rules); ++i)
        lines.append(m_slices[i].label + QStringLiteral(" (") + QString::number(m_slices[i].count) + u')');
    return lines;
}

QSize VeylRingChart::sizeHint() const
{
    return QSize(420, 150);
}

void VeylRingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColors colors = VeylContext::veylColors(this);
    const QPointF centre(m_rules.radius + 8, height() / 2.0);
    const QRectF outer(centre.x() - m_rules.radius, centre.y() - m_rules.radius, 2 * m_rules.radius,
                       2 * m_rules.radius);
    const QRectF inner(centre.x() - m_rules.holeRadius, centre.y() - m_rules.holeRadius, 2 * m_rules.holeRadius,
                       2 * m_rules.holeRadius);
    const bool gaps = m_slices.size() > 1;
    for (const RingSlice& slice : m_slices) {
        double start = slice.startAngle;
        double sweep = slice.sweep;
        if (gaps) {
            const double gap = std::min(m_rules.gapDegrees, sweep / 2);
            start += gap / 2;
            sweep -= gap;
        }
        if (sweep <= 0)
            continue;
        // Clockwise from 12 o'clock; Qt counts counter-clockwise from 3 o'clock.
        const double qtStart = 90 - start;
        QPainterPath path;
        if (sweep >= 360) {
            path.addEllipse(outer);
            path.addEllipse(inner);
        } else {
            path.arcMoveTo(outer, qtStart);
            path.arcTo(outer, qtStart, -sweep);
            path.arcTo(inner, qtStart - sweep, sweep);
            path.closeSubpath();
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(chartColor(slice.colorIndex));
        painter.drawPath(path);
    }
    QFont small = font();
    small.setBold(true);
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.8));
    painter.setFont(small);
    painter.setPen(Qt::white);
    const double middle = (m_rules.radius + m_rules.holeRadius) / 2;
    for (const RingSlice& slice : m_slices) {
        if (slice.title.isEmpty())
            continue;
        const double angle = (slice.startAngle + slice.sweep / 2) * M_PI / 180.0;
        const QPointF at(centre.x() + middle * std::sin(angle), centre.y() - middle * std::cos(angle));
        painter.drawText(QRectF(at.x() - 20, at.y() - 10, 40, 20), Qt::AlignCenter, slice.title);
    }

    QFont legendFont = font();
    legendFont.setPointSizeF(font().pointSizeF() * 0.9);
    painter.setFont(legendFont);
    const QFontMetricsF metrics(legendFont);
    const QStringList lines = legendLines();
    const double left = outer.right() + 24;
    // Eight lines fit the chart's height.
    const double lineHeight =
        lines.isEmpty() ? 0 : std::min(metrics.height() + 2, height() / double(std::max<qsizetype>(lines.size(), 1)));
    double y = centre.y() - lines.size() * lineHeight / 2;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(chartColor(m_slices[i].colorIndex));
        painter.drawEllipse(QPointF(left + 5, y + lineHeight / 2), 5, 5);
        painter.setPen(colors.text);
        painter.drawText(QRectF(left + 16, y, std::max(0.0, width() - left - 16), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lines[i], Qt::ElideRight, std::max(0.0, width() - left - 16)));
        y += lineHeight;
    }
}

} // namespace veyl::charts
