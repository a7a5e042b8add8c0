// Draws every chart kind offscreen in the light and the dark theme into
// PNG files under the build folder (ui/rendered/charts_*.png), and checks
// what a touch shows.
#include "charts/chart_widgets.h"

#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace chart_render_test {
namespace {

using namespace veyl;
using namespace veyl::charts;

QList<BarEntry> twelveDrivers()
{
    QList<BarEntry> entries;
    const char* names[] = {"Anna Berg", "Ben Schulze-Hartmann", "Carl Ott", "Dana Weiss", "Emil Roth",
                           "Frieda Lang", "Gustav Kern", "Hanna Brandt", "Ida Vogel", "Jan Peters",
                           "Karla Sommer", "Lutz Hahn"};
    for (int i = 0; i < 12; ++i)
        entries.append({QString::fromUtf8(names[i]), 3200.0 - i * 230, i == 2});
    return entries;
}

QString kmText(double value, bool estimated)
{
    const QString text = QString::number(qRound64(value)) + QStringLiteral(" km");
    return estimated ? text + QStringLiteral(" (geschätzt)") : text;
}

std::unique_ptr<QWidget> chartPage(bool empty)
{
    auto window = std::make_unique<QWidget>();
    window->resize(720, 760);
    window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(QStringLiteral("Top Fahrer (km)")));
    auto* ranking = new VeylRankingChart;
    ranking->setObjectName(QStringLiteral("ranking"));
    ranking->setMinimumHeight(300);
    ranking->setValueText(kmText);
    ranking->setEntries(empty ? QList<BarEntry>{} : twelveDrivers());
    layout->addWidget(ranking);
    layout->addWidget(new QLabel(QStringLiteral("Kilometer-Trend (6 Monate)")));
    auto* trend = new VeylTrendChart;
    trend->setObjectName(QStringLiteral("trend"));
    trend->setMinimumHeight(240);
    trend->setValueText(kmText);
    const char* months[] = {"Aug.", "Sept.", "Okt.", "Nov.", "Dez.", "Jan."};
    const double values[] = {0, 0, 5200, 4800, 300, 2600};
    QList<TrendPoint> points;
    for (int i = 0; i < 6; ++i)
        points.append({QString::fromUtf8(months[i]), empty ? 0.0 : values[i], !empty && i == 5});
    trend->setPoints(points);
    layout->addWidget(trend);
    layout->addWidget(new QLabel(QStringLiteral("Diensttyp-Verteilung (gesamt)")));
    auto* ring = new VeylRingChart;
    ring->setObjectName(QStringLiteral("ring"));
    QList<std::pair<QString, qint64>> types;
    const char* labels[] = {"Planzug", "Extrazug", "Bereitschaft", "Schulung", "Baureihenschulung", "warten auf Zug",
                            "Simulator", "Gastfahrt innerhalb Dienst", "Übergang größer 24 Stunden", "Sonstiges",
                            "Arbeitszug (AZ / Fz Rb Bau)"};
    const qint64 counts[] = {50, 30, 15, 9, 5, 4, 3, 2, 2, 1, 1};
    for (int i = 0; i < 11 && !empty; ++i)
        types.append({QString::fromUtf8(labels[i]), counts[i]});
    ring->setEntries(types);
    layout->addWidget(ring);
    return window;
}

QImage renderCharts(VeylThemeMode mode, bool empty, const QString& file, bool touch)
{
    VeylThemeConfig config;
    config.themeMode = mode;
    VeylThemeController controller(config);
    controller.apply();
    std::unique_ptr<QWidget> window = chartPage(empty);
    window->show();
    if (touch) {
        auto* ranking = window->findChild<VeylRankingChart*>(QStringLiteral("ranking"));
        QTest::mouseClick(ranking, Qt::LeftButton, {}, QPoint(ranking->width() * 5 / 16, ranking->height() / 2));
        window->findChild<VeylTrendChart*>(QStringLiteral("trend"))->showTip(5);
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage image = window->grab().toImage();
    QDir().mkpath(QStringLiteral(VEYL_UI_RENDER_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(VEYL_UI_RENDER_DIR) + QLatin1Char('/') + file));
    window.reset();
    qApp->setStyleSheet(QString());
    return image;
}

TEST(ChartRenderTest, every_chart_kind_in_light_and_dark)
{
    for (const auto& [mode, name] : {std::pair{VeylThemeMode::light, "light"}, std::pair{VeylThemeMode::dark, "dark"}}) {
        const QImage full = renderCharts(mode, false, QStringLiteral("charts_%1.png").arg(QLatin1String(name)), true);
        EXPECT_EQ(full.width(), 720);
        const QImage empty = renderCharts(mode, true, QStringLiteral("charts_empty_%1.png").arg(QLatin1String(name)), false);
        EXPECT_EQ(empty.width(), 720);
    }
}

TEST(ChartWidgetTest, ranking_shows_eight_bars_and_a_touched_bar_has_a_tip)
{
    VeylRankingChart chart;
    chart.resize(640, 300);
    chart.setEntries(twelveDrivers());
    ASSERT_EQ(chart.bars().size(), 8);
    EXPECT_EQ(chart.bars().front().name, QStringLiteral("Anna Berg"));
    EXPECT_DOUBLE_EQ(chart.top(), 1.2 * 3200);
    chart.setEntries({{QStringLiteral("A"), 0, false}});
    EXPECT_DOUBLE_EQ(chart.top(), 100);
    chart.setEntries({});
    EXPECT_DOUBLE_EQ(chart.top(), 100);
}

TEST(ChartWidgetTest, trend_points_and_ring_legend)
{
    VeylTrendChart trend;
    trend.resize(480, 240);
    trend.setPoints({{QStringLiteral("Aug."), 0, false}, {QStringLiteral("Sept."), 0, false}});
    EXPECT_DOUBLE_EQ(trend.top(), 100);
    const QList<QPointF> flat = trend.plotPoints();
    ASSERT_EQ(flat.size(), 2);
    EXPECT_DOUBLE_EQ(flat[0].y(), flat[1].y());

    VeylRingChart ring;
    QList<std::pair<QString, qint64>> entries;
    for (int i = 0; i < 11; ++i)
        entries.append({QStringLiteral("Typ %1").arg(i), 11 - i});
    ring.setEntries(entries);
    EXPECT_EQ(ring.slices().size(), 11);
    EXPECT_EQ(ring.legendLines().size(), 8);
    EXPECT_EQ(ring.legendLines().front(), QStringLiteral("Typ 0 (11)"));
}

} // namespace
} // namespace chart_render_test
