#pragma once

#include "chart_geometry.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace veyl::charts {

// The small painting widgets of the shared chart kit: QPainter over the
// geometry of chart_geometry.h, colours from the nearest theme at paint
// time. Titles, cards and markers around them belong to their pages.
// Touching (pressing or hovering) a bar, point or slice shows a tooltip
// drawn inside the chart: the name in bold, then the value text.

// The value text of a tooltip, from the entry's value and highlight.
using ChartValueText = std::function<QString(double value, bool highlighted)>;

// Bars of a ranking with their names below; no grid, no frame, no side labels.
class VeylRankingChart : public QWidget {
    Q_OBJECT
public:
    explicit VeylRankingChart(QWidget* parent = nullptr);

    // Ranks the entries (largest first, at most rules.maxBars).
    void setEntries(const QList<BarEntry>& entries);
    void setRules(const RankingRules& rules);
    void setValueText(ChartValueText text);
    const QList<BarEntry>& bars() const { return m_bars; }
    double top() const;
    // The tooltip of bar i, as a touch shows it; -1 hides it.
    void showTip(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF plotRect() const;
    int barAt(const QPointF& pos) const;

    QList<BarEntry> m_bars;
    RankingRules m_rules;
    ChartValueText m_valueText;
    int m_tip = -1;
};

// One point of a trend: a label under its position, its value, and
// whether it is highlighted (a filled accent dot).
struct TrendPoint {
    QString label;
    double value = 0;
    bool highlighted = false;
};

// A curved line over evenly spaced points with the area below it lightly
// filled; the axis runs from 0 to 1.2 × the largest value (100 when all are 0).
class VeylTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit VeylTrendChart(QWidget* parent = nullptr);

    void setPoints(const QList<TrendPoint>& points);
    void setValueText(ChartValueText text);
    const QList<TrendPoint>& points() const { return m_points; }
    double top() const;
    // The points in widget coordinates, oldest first.
    QList<QPointF> plotPoints() const;
    void showTip(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF plotRect() const;
    int pointAt(const QPointF& pos) const;

    QList<TrendPoint> m_points;
    ChartValueText m_valueText;
    int m_tip = -1;
};

// A ring of slices by count with share titles, and a legend beside it.
class VeylRingChart : public QWidget {
    Q_OBJECT
public:
    explicit VeylRingChart(QWidget* parent = nullptr);

    void setEntries(const QList<std::pair<QString, qint64>>& entries);
    void setRules(const RingRules& rules);
    const QList<RingSlice>& slices() const { return m_slices; }
    // The legend lines as shown: "label (count)".
    QStringList legendLines() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QString, qint64>> m_entries;
    QList<RingSlice> m_slices;
    RingRules m_rules;
};

} // namespace veyl::charts
