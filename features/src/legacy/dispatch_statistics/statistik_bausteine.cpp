#include "statistik_bausteine.h"

#include "dispatch_statistics/monats_statistik.h"
#include "dispatch_statistics/revenue_estimate.h"
#include "dispatch_statistics/statistik_formate.h"

#include "adaptive/veyl_context.h"
#include "charts/chart_widgets.h"
#include "components/veyl_field_hint.h"
#include "l10n/veyl_ui_texts.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_tokens.h"
#include "veyl_localizations.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::dispatch_statistics {

namespace {

namespace stats = veyl::dispatch_statistics;
namespace fmt = veyl::dispatch_statistics::StatistikFormat;

const QColor kStatsBlau{0x19, 0x76, 0xD2};
const QColor kStatsGruen{0x38, 0x8E, 0x3C};
const QColor kStatsOrange{0xF5, 0x7C, 0x00};
const QColor kStatsLila{0x7B, 0x1F, 0xA2};

QLabel* statsText(const QString& text, int pointSize = 0, bool bold = false, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A title row: the title and, when estimated, the marker.
QWidget* statsTitelZeile(const QString& title, bool estimated)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statsText(title, 11, true));
    if (estimated)
        layout->addWidget(estimateMarker());
    layout->addStretch(1);
    return row;
}

// A coloured round mark standing for a tile's icon.
class StatsKachelMarke : public QWidget {
public:
    StatsKachelMarke(QColor farbe, QString zeichen) : m_farbe(farbe), m_zeichen(std::move(zeichen))
    {
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor hinten = m_farbe;
        hinten.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hinten);
        painter.drawEllipse(rect());
        painter.setPen(m_farbe);
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSize(8);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, m_zeichen);
    }

private:
    QColor m_farbe;
    QString m_zeichen;
};

using StatsWert = std::function<QString(double)>;

StatsWert statsWertText(VeylStatMode mode)
{
    switch (mode) {
    case VeylStatMode::hours:
        return [](double v) { return fmt::stunden(v); };
    case VeylStatMode::revenue:
        return [](double v) { return fmt::euro(v); };
    case VeylStatMode::mileage:
    case VeylStatMode::locomotives:
        break;
    }
    return [](double v) { return fmt::kilometer(v); };
}

charts::ChartValueText statsTooltip(StatsWert wert)
{
    return [wert = std::move(wert)](double value, bool estimated) { return tooltipValue(wert(value), estimated); };
}

template <typename T>
QList<std::pair<QString, T>> statsAbsteigend(const QMap<QString, T>& map)
{
    QList<std::pair<QString, T>> list;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        list.append({it.key(), it.value()});
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}

QWidget* statsKachelRaster(const QList<QWidget*>& kacheln)
{
    auto* raster = new QWidget;
    auto* grid = new QGridLayout(raster);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int i = 0; i < kacheln.size(); ++i)
        grid->addWidget(kacheln[i], i / 4, i % 4);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    return raster;
}

} // namespace

StatsEstimateMarker::StatsEstimateMarker(QWidget* parent) : QWidget(parent)
{
    QFont font = this->font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    setFont(font);
    setObjectName(QStringLiteral("veylStatsEstimateMarker"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StatsEstimateMarker::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(VeylUiTexts::catalogue().veylStatsEstimatedMarker()) + 10,
            metrics.height() + 6};
}

void StatsEstimateMarker::paintEvent(QPaintEvent*)
{
    const VeylColorRole amber = VeylContext::veylColors(this).warning;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(amber.base, 1));
    painter.setBrush(amber.container);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(amber.onContainer);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, VeylUiTexts::catalogue().veylStatsEstimatedMarker());
}

QWidget* estimateMarker(QWidget* parent)
{
    auto* marker = new StatsEstimateMarker;
    return VeylFieldHintWrap::withFieldHint(
        marker, VeylFieldHintTexts::hintTexts().veylStatsEstimatedMarkerHint(fmt::fallbackRateText()), parent);
}

StatistikKarte::StatistikKarte(QWidget* parent) : QFrame(parent)
{
    setContentsMargins(12, 12, 12, 12);
}

void StatistikKarte::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.divider, 1));
    painter.setBrush(colors.surfaceRaised);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

QString tooltipValue(const QString& valueText, bool estimated)
{
    return estimated ? VeylUiTexts::catalogue().veylStatsEstimatedValue(valueText) : valueText;
}

QWidget* kpiKachel(const QString& label, const QString& value, const QColor& farbe, bool estimated)
{
    auto* kachel = new StatistikKarte;
    kachel->setObjectName(QStringLiteral("kpi:") + label);
    auto* layout = new QVBoxLayout(kachel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(4);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new StatsKachelMarke(farbe, label.left(1)));
    kopf->addStretch(1);
    if (estimated)
        kopf->addWidget(estimateMarker());
    layout->addLayout(kopf);
    QLabel* wert = statsText(value, 14, true);
    wert->setObjectName(QStringLiteral("kpiWert"));
    layout->addWidget(wert);
    QLabel* name = statsText(label, 9);
    name->setEnabled(false);
    layout->addWidget(name);
    return kachel;
}

QWidget* listenKarte(const QString& title, const QList<QWidget*>& rows)
{
    auto* karte = new StatistikKarte;
    karte->setObjectName(QStringLiteral("liste:") + title);
    auto* layout = new QVBoxLayout(karte);
    layout->addWidget(statsText(title, 11, true));
    if (rows.isEmpty()) {
        QLabel* leer = statsText(QStringLiteral("Keine Daten"));
        leer->setObjectName(QStringLiteral("keineDaten"));
        leer->setEnabled(false);
        layout->addWidget(leer);
    }
    for (QWidget* row : rows)
        layout->addWidget(row);
    return karte;
}

QWidget* rangZeile(const QString& name, const QString& value, bool estimated)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("rang:") + name);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 2, 0, 2);
    QLabel* links = statsText(name);
    links->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(links, 1);
    if (estimated)
        layout->addWidget(estimateMarker());
    layout->addWidget(statsText(value, 0, true));
    return zeile;
}

QList<charts::BarEntry> rankingEintraege(VeylStatMode mode, const stats::StatistikZahlen& zahlen,
                                         const stats::RevenueEstimate& estimate)
{
    QList<charts::BarEntry> entries;
    switch (mode) {
    case VeylStatMode::mileage:
        for (auto it = zahlen.driverStats.cbegin(); it != zahlen.driverStats.cend(); ++it)
            entries.append({it.key(), it->km, false});
        break;
    case VeylStatMode::locomotives:
        for (auto it = zahlen.locoStats.cbegin(); it != zahlen.locoStats.cend(); ++it)
            entries.append({it.key(), it->km, false});
        break;
    case VeylStatMode::hours:
        for (auto it = zahlen.driverStats.cbegin(); it != zahlen.driverStats.cend(); ++it)
            entries.append({it.key(), it->hours, false});
        break;
    case VeylStatMode::revenue:
        for (auto it = zahlen.customerRevenue.cbegin(); it != zahlen.customerRevenue.cend(); ++it)
            entries.append({it.key(), it.value(), estimate.coversCustomer(it.key())});
        break;
    }
    return charts::rankBars(entries);
}

QString rankingTitel(VeylStatMode mode)
{
    switch (mode) {
    case VeylStatMode::mileage:
        return QStringLiteral("Top Fahrer (km)");
    case VeylStatMode::locomotives:
        return QStringLiteral("Lok-Auslastung (km)");
    case VeylStatMode::hours:
        return QStringLiteral("Fahrstunden pro Mitarbeiter");
    case VeylStatMode::revenue:
        break;
    }
    return QStringLiteral("Umsatz pro Kunde (€)");
}

QString trendTitel(VeylStatMode mode)
{
    switch (mode) {
    case VeylStatMode::revenue:
        return QStringLiteral("Umsatz-Trend (6 Monate)");
    case VeylStatMode::hours:
        return QStringLiteral("Stunden-Trend (6 Monate)");
    case VeylStatMode::mileage:
    case VeylStatMode::locomotives:
        break;
    }
    return QStringLiteral("Kilometer-Trend (6 Monate)");
}

QWidget* rankingKarte(VeylStatMode mode, const stats::StatistikZahlen& zahlen, const stats::RevenueEstimate& estimate,
                      double windowWidth)
{
    const QList<charts::BarEntry> bars = rankingEintraege(mode, zahlen, estimate);
    const bool estimated = std::any_of(bars.cbegin(), bars.cend(), [](const charts::BarEntry& b) { return b.highlighted; });
    auto* karte = new StatistikKarte;
    karte->setObjectName(QStringLiteral("rankingKarte"));
    karte->setFixedHeight(300);
    auto* layout = new QVBoxLayout(karte);
    layout->addWidget(statsTitelZeile(rankingTitel(mode), estimated));
    auto* chart = new charts::VeylRankingChart;
    chart->setObjectName(QStringLiteral("rankingChart"));
    chart->setEntries(bars);
    chart->setValueText(statsTooltip(statsWertText(mode)));
    // One slot per bar once that is wider than the window allows; else the
    // chart fills the card and nothing scrolls.
    const double breite = charts::rankingWidth(int(bars.size()), windowWidth);
    if (bars.size() * charts::RankingRules{}.barSlot >= windowWidth - 64)
        chart->setMinimumWidth(int(breite));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(chart);
    // The scroll area fills its widget by default; the card shows through.
    chart->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    return karte;
}

QWidget* trendKarte(VeylStatMode mode, const QList<stats::TrendEintrag>& trend)
{
    if (trend.isEmpty())
        return nullptr;
    QList<charts::TrendPoint> points;
    bool estimated = false;
    for (const stats::TrendEintrag& eintrag : trend) {
        const double value = mode == VeylStatMode::revenue ? eintrag.revenue
            : mode == VeylStatMode::hours                  ? eintrag.hours
                                                           : eintrag.km;
        const bool geschaetzt = mode == VeylStatMode::revenue && eintrag.revenueEstimated;
        estimated = estimated || geschaetzt;
        points.append({eintrag.label, value, geschaetzt});
    }
    auto* karte = new StatistikKarte;
    karte->setObjectName(QStringLiteral("trendKarte"));
    karte->setFixedHeight(240);
    auto* layout = new QVBoxLayout(karte);
    layout->addWidget(statsTitelZeile(trendTitel(mode), estimated));
    auto* chart = new charts::VeylTrendChart;
    chart->setObjectName(QStringLiteral("trendChart"));
    chart->setPoints(points);
    chart->setValueText(statsTooltip(statsWertText(mode)));
    layout->addWidget(chart, 1);
    return karte;
}

QWidget* diensttypKarte(const QMap<QString, qint64>& counts, const QString& title)
{
    if (counts.isEmpty())
        return nullptr;
    auto* karte = new StatistikKarte;
    karte->setObjectName(QStringLiteral("diensttypKarte"));
    auto* layout = new QVBoxLayout(karte);
    layout->addWidget(statsTitelZeile(title, false));
    auto* chart = new charts::VeylRingChart;
    chart->setObjectName(QStringLiteral("diensttypChart"));
    chart->setEntries(statsAbsteigend(counts));
    chart->setFixedHeight(150);
    layout->addWidget(chart);
    return karte;
}

QDialog* driverDetailDialog(const QString& name, const stats::DriverBucket& bucket,
                            const stats::RevenueEstimate& estimate, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("veylStats.driverDetail"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(name);
    dialog->setMaximumSize(560, 720);
    dialog->resize(560, 720);
    auto* layout = new QVBoxLayout(dialog);

    auto* kopf = new QHBoxLayout;
    QLabel* badge = statsText(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), 12, true);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(36, 36);
    badge->setStyleSheet(QStringLiteral("QLabel { background: #1976D2; color: white; border-radius: 18px; }"));
    kopf->addWidget(badge);
    kopf->addWidget(statsText(name, 13, true), 1);
    auto* schliessen = new QToolButton;
    schliessen->setObjectName(QStringLiteral("schliessen"));
    schliessen->setText(QStringLiteral("✕"));
    schliessen->setToolTip(QStringLiteral("Schließen"));
    schliessen->setAutoRaise(true);
    QObject::connect(schliessen, &QToolButton::clicked, dialog, &QDialog::accept);
    kopf->addWidget(schliessen);
    layout->addLayout(kopf);

    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(10);
    const double schnitt = bucket.km / double(bucket.runs < 1 ? 1 : bucket.runs);
    spalte->addWidget(statsKachelRaster({
        kpiKachel(QStringLiteral("Kilometer"), fmt::kilometer(bucket.km), kStatsBlau),
        kpiKachel(QStringLiteral("Einsätze"), QString::number(bucket.runs), kStatsGruen),
        kpiKachel(QStringLiteral("Stunden"), fmt::stunden(bucket.hours), kStatsOrange),
        kpiKachel(QStringLiteral("Umsatz"), fmt::euro(bucket.revenue), kStatsGruen, estimate.coversEmployee(name)),
        kpiKachel(QStringLiteral("Nachtstunden"), fmt::stunden(bucket.nightHours), kStatsLila),
        kpiKachel(QStringLiteral("Sonntagsstunden"), fmt::stunden(bucket.sundayHours), kStatsOrange),
        kpiKachel(QStringLiteral("Diensttage"), QString::number(bucket.workDays), kStatsBlau),
        kpiKachel(QStringLiteral("Ø km/Zug"), fmt::kilometer(schnitt), kStatsLila),
    }));
    if (QWidget* ring = diensttypKarte(bucket.serviceTypes, QStringLiteral("Diensttyp-Verteilung")))
        spalte->addWidget(ring);
    QList<QWidget*> kunden;
    for (const auto& [kunde, betrag] : statsAbsteigend(bucket.customers).mid(0, 5))
        kunden.append(rangZeile(kunde, fmt::euro(betrag), estimate.coversEmployeeCustomer(name, kunde)));
    spalte->addWidget(listenKarte(QStringLiteral("Top-Kunden (Umsatz)"), kunden));
    QList<QWidget*> strecken;
    for (const auto& [strecke, anzahl] : statsAbsteigend(bucket.routes).mid(0, 5))
        strecken.append(rangZeile(strecke, QString::number(anzahl) + QStringLiteral("×")));
    spalte->addWidget(listenKarte(QStringLiteral("Häufigste Strecken"), strecken));
    spalte->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inhalt);
    layout->addWidget(scroll, 1);
    return dialog;
}

QDialog* estimateDialog(const stats::RevenueEstimate& estimate, double totalRevenue, bool mayOpenPriceLists,
                        std::function<void()> openPriceLists, QWidget* parent)
{
    const VeylLocalizations& texte = VeylUiTexts::catalogue();
    const QString rate = fmt::fallbackRateText();
    const bool keinZugriff = estimate.cause() == stats::RevenueEstimateCause::priceListsUnavailable;

    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("veylStats.estimateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(texte.veylStatsEstimateDialogTitle());
    auto* layout = new QVBoxLayout(dialog);

    auto* kopf = new QHBoxLayout;
    QLabel* zeichen = statsText(QStringLiteral("⚠"), 18, true);
    zeichen->setObjectName(QStringLiteral("warnzeichen"));
    QPalette palette = zeichen->palette();
    palette.setColor(QPalette::WindowText, VeylContext::veylColors(parent).warning.base);
    zeichen->setPalette(palette);
    kopf->addWidget(zeichen);
    kopf->addWidget(statsText(texte.veylStatsEstimateDialogTitle(), 13, true), 1);
    layout->addLayout(kopf);

    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto satz = [&](const QString& text, const char* name) {
        QLabel* label = statsText(text);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        spalte->addWidget(label);
        return label;
    };
    if (estimate.estimatedShifts() > 0)
        satz(texte.veylStatsEstimateShifts(estimate.estimatedShifts(), rate), "schichten");
    if (estimate.estimatedRuns() > 0)
        satz(texte.veylStatsEstimateTrainRuns(estimate.estimatedRuns(), rate), "fahrten");
    satz(texte.veylStatsEstimateAmount(fmt::euro(estimate.estimatedEur()), fmt::euro(totalRevenue)), "betrag");
    QLabel* ursache = satz(keinZugriff ? texte.veylStatsEstimateCauseNoAccess() : texte.veylStatsEstimateCauseCustomers(),
                           "ursache");
    QFont fett = ursache->font();
    fett.setBold(true);
    ursache->setFont(fett);
    for (const auto& [kunde, betrag] : statsAbsteigend(estimate.byCustomerEur()))
        spalte->addWidget(rangZeile(kunde, fmt::euro(betrag)));
    if (estimate.withoutCustomerEur() > 0)
        spalte->addWidget(rangZeile(texte.veylStatsEstimateNoCustomer(), fmt::euro(estimate.withoutCustomerEur())));
    QLabel* hinweis = satz(keinZugriff ? texte.veylStatsEstimateNoteNoAccess() : texte.veylStatsEstimateNote(), "hinweis");
    hinweis->setEnabled(false);
    spalte->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inhalt);
    layout->addWidget(scroll, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    if (mayOpenPriceLists) {
        auto* preislisten = new QPushButton(texte.veylStatsEstimateOpenPriceLists());
        preislisten->setObjectName(QStringLiteral("veylStats.openPriceLists"));
        preislisten->setFlat(true);
        QObject::connect(preislisten, &QPushButton::clicked, dialog, [dialog, open = std::move(openPriceLists)] {
            dialog->accept();
            if (open)
                open();
        });
        knoepfe->addWidget(VeylFieldHintWrap::withFieldHint(
            preislisten, VeylFieldHintTexts::hintTexts().veylStatsEstimateOpenPriceListsHint()));
    }
    auto* verstanden = new QPushButton(texte.veylStatsEstimateAcknowledge());
    verstanden->setObjectName(QStringLiteral("veylStats.estimateAcknowledge"));
    verstanden->setDefault(true);
    QObject::connect(verstanden, &QPushButton::clicked, dialog, &QDialog::accept);
    knoepfe->addWidget(verstanden);
    layout->addLayout(knoepfe);
    dialog->resize(480, std::clamp(dialog->sizeHint().height(), 240, 640));
    return dialog;
}

} // namespace veyl::legacy::dispatch_statistics
