#pragma once

#include "charts/chart_geometry.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QDialog;

namespace veyl::dispatch_statistics {
class RevenueEstimate;
struct DriverBucket;
struct StatistikZahlen;
struct TrendEintrag;
} // namespace veyl::dispatch_statistics

namespace veyl::legacy::dispatch_statistics {

// What the ranking chart, the trend and the detailed list show.
enum class VeylStatMode { mileage, locomotives, hours, revenue };

// The small amber "geschätzt" label beside an estimated figure; painted with
// the amber role of the nearest theme. `estimateMarker` wraps it in its
// field hint (what the estimate means).
class StatsEstimateMarker : public QWidget {
    Q_OBJECT
public:
    explicit StatsEstimateMarker(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
QWidget* estimateMarker(QWidget* parent = nullptr);

// A rounded card on the raised surface of the nearest theme.
class StatistikKarte : public QFrame {
    Q_OBJECT
public:
    explicit StatistikKarte(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A value text, or the catalogue's estimated wording of it.
QString tooltipValue(const QString& valueText, bool estimated);

// A key figure: a coloured mark (and the marker when estimated), the value,
// the label below.
QWidget* kpiKachel(const QString& label, const QString& value, const QColor& farbe, bool estimated = false);
// A titled card of rows, or the grey "Keine Daten" when there are none.
QWidget* listenKarte(const QString& title, const QList<QWidget*>& rows);
QWidget* rangZeile(const QString& name, const QString& value, bool estimated = false);

// The ranking chart's entries, largest first, at most eight, and its title.
QList<charts::BarEntry> rankingEintraege(VeylStatMode mode, const veyl::dispatch_statistics::StatistikZahlen& zahlen,
                                         const veyl::dispatch_statistics::RevenueEstimate& estimate);
QString rankingTitel(VeylStatMode mode);
QString trendTitel(VeylStatMode mode);

// The ranking card (always); the trend card and the service-type card, or
// null when they have nothing to show.
QWidget* rankingKarte(VeylStatMode mode, const veyl::dispatch_statistics::StatistikZahlen& zahlen,
                      const veyl::dispatch_statistics::RevenueEstimate& estimate, double windowWidth);
QWidget* trendKarte(VeylStatMode mode, const QList<veyl::dispatch_statistics::TrendEintrag>& trend);
QWidget* diensttypKarte(const QMap<QString, qint64>& counts, const QString& title);

// The figures of one employee; closing it changes nothing.
QDialog* driverDetailDialog(const QString& name, const veyl::dispatch_statistics::DriverBucket& bucket,
                            const veyl::dispatch_statistics::RevenueEstimate& estimate, QWidget* parent);
// What was estimated and why; the price-list button only when allowed.
QDialog* estimateDialog(const veyl::dispatch_statistics::RevenueEstimate& estimate, double totalRevenue,
                        bool mayOpenPriceLists, std::function<void()> openPriceLists, QWidget* parent);

} // namespace veyl::legacy::dispatch_statistics
