#include "admin_veyl_stats_page.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "dispatch_statistics/revenue_estimate.h"
#include "dispatch_statistics/statistik_formate.h"
#include "statistics/veyl_statistik_daten.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_navigation.h"
#include "components/veyl_banner.h"
#include "errors/failure_text.h"
#include "home/frame/veyl_navigator.h"
#include "l10n/veyl_ui_texts.h"
#include "veyl_localizations.h"

#include <QDebug>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::dispatch_statistics {

namespace {

namespace stats = veyl::dispatch_statistics;
namespace sfmt = veyl::dispatch_statistics::StatistikFormat;

const QColor kSeiteBlau{0x19, 0x76, 0xD2};
const QColor kSeiteGruen{0x38, 0x8E, 0x3C};
const QColor kSeiteOrange{0xF5, 0x7C, 0x00};
const QColor kSeiteLila{0x7B, 0x1F, 0xA2};
const QColor kSeiteTeal{0x00, 0x79, 0x6B};

class DatenQuelle final : public StatistikQuelle {
public:
    explicit DatenQuelle(std::shared_ptr<const statistics::VeylStatistikDaten> daten) : m_daten(std::move(daten)) {}
    QCoro::Task<stats::VeylStatistik> monat(QDate month) override { return m_daten->getCombinedVeylStats(month); }
    QCoro::Task<QList<stats::TrendEintrag>> trend(QDate month) override { return m_daten->getVeylStatsTrend(month); }

private:
    std::shared_ptr<const statistics::VeylStatistikDaten> m_daten;
};

enum class SeitenInhalt { laden = 0, fehler = 1, zahlen = 2 };

QDate ersterDesMonats(const QDate& date) { return QDate(date.year(), date.month(), 1); }

// Descending by the value a bucket gives.
template <typename Bucket, typename Wert>
QStringList seiteAbsteigend(const QMap<QString, Bucket>& map, Wert wert)
{
    QStringList keys = map.keys();
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const QString& a, const QString& b) { return wert(map.value(a)) > wert(map.value(b)); });
    return keys;
}

// One card of the detailed list.
QWidget* datenKarte(const QString& zeichen, const QString& subtitle, const QString& title, const QString& value,
                    bool estimated, std::function<void()> onTap)
{
    auto* karte = new StatistikKarte;
    karte->setObjectName(QStringLiteral("karte:") + title);
    auto* layout = new QHBoxLayout(karte);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* symbol = new QLabel(zeichen);
    symbol->setFixedWidth(24);
    layout->addWidget(symbol);
    auto* texte = new QVBoxLayout;
    auto* titel = new QLabel(title);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    texte->addWidget(titel);
    auto* unter = new QLabel(subtitle);
    unter->setObjectName(QStringLiteral("untertitel"));
    unter->setEnabled(false);
    texte->addWidget(unter);
    layout->addLayout(texte, 1);
    auto* rechts = new QVBoxLayout;
    auto* wert = new QLabel(value);
    wert->setObjectName(QStringLiteral("wert"));
    wert->setFont(fett);
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rechts->addWidget(wert);
    if (estimated)
        rechts->addWidget(estimateMarker(), 0, Qt::AlignRight);
    layout->addLayout(rechts);
    if (onTap) {
        auto* oeffnen = new QToolButton;
        oeffnen->setObjectName(QStringLiteral("oeffnen"));
        oeffnen->setText(QStringLiteral("›"));
        oeffnen->setAutoRaise(true);
        QObject::connect(oeffnen, &QToolButton::clicked, karte, std::move(onTap));
        layout->addWidget(oeffnen);
    }
    return karte;
}

} // namespace

std::shared_ptr<StatistikQuelle> statistikQuelle(std::shared_ptr<const statistics::VeylStatistikDaten> daten)
{
    return std::make_shared<DatenQuelle>(std::move(daten));
}

AdminVeylStatsPage::AdminVeylStatsPage(std::shared_ptr<StatistikQuelle> quelle, QWidget* parent)
    : AdminVeylStatsPage(std::move(quelle), Options{}, parent)
{
}

AdminVeylStatsPage::AdminVeylStatsPage(std::shared_ptr<StatistikQuelle> quelle, Options options, QWidget* parent)
    : QWidget(parent), m_quelle(std::move(quelle)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("AdminVeylStatsPage"));
    m_selectedMonth = ersterDesMonats(m_options.today ? m_options.today() : QDate::currentDate());

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    if (m_options.titleBar)
        layout->addWidget(roster_admin::verwaltungsLeiste(this, QStringLiteral("Veyl Commander Statistik"), {}));

    // Month bar.
    auto* monatsLeiste = new QHBoxLayout;
    auto* zurueck = new QToolButton;
    zurueck->setObjectName(QStringLiteral("monatZurueck"));
    zurueck->setText(QStringLiteral("‹"));
    zurueck->setToolTip(QStringLiteral("Vorheriger Monat"));
    connect(zurueck, &QToolButton::clicked, this, &AdminVeylStatsPage::previousMonth);
    m_monatsName = new QLabel;
    m_monatsName->setObjectName(QStringLiteral("monatsName"));
    m_monatsName->setAlignment(Qt::AlignCenter);
    QFont fett = m_monatsName->font();
    fett.setBold(true);
    fett.setPointSize(fett.pointSize() + 2);
    m_monatsName->setFont(fett);
    auto* vor = new QToolButton;
    vor->setObjectName(QStringLiteral("monatVor"));
    vor->setText(QStringLiteral("›"));
    vor->setToolTip(QStringLiteral("Nächster Monat"));
    connect(vor, &QToolButton::clicked, this, &AdminVeylStatsPage::nextMonth);
    auto* neu = new QToolButton;
    neu->setObjectName(QStringLiteral("aktualisieren"));
    neu->setText(QStringLiteral("⟳"));
    neu->setToolTip(QStringLiteral("Aktualisieren"));
    connect(neu, &QToolButton::clicked, this, &AdminVeylStatsPage::loadData);
    monatsLeiste->addWidget(zurueck);
    monatsLeiste->addWidget(m_monatsName, 1);
    monatsLeiste->addWidget(vor);
    monatsLeiste->addWidget(neu);
    layout->addLayout(monatsLeiste);

    // Mode buttons.
    auto* modi = new QHBoxLayout;
    const std::pair<const char*, VeylStatMode> knoepfe[] = {{"Kilometer", VeylStatMode::mileage},
                                                            {"Lokomotiven", VeylStatMode::locomotives},
                                                            {"Stunden", VeylStatMode::hours},
                                                            {"Umsatz", VeylStatMode::revenue}};
    for (const auto& [text, modus] : knoepfe) {
        auto* knopf = new QPushButton(QString::fromUtf8(text));
        knopf->setObjectName(QStringLiteral("modus:") + QString::fromUtf8(text));
        knopf->setCheckable(true);
        connect(knopf, &QPushButton::clicked, this, [this, m = modus] { setMode(m); });
        m_modusKnoepfe.append(knopf);
        modi->addWidget(knopf);
    }
    modi->addStretch(1);
    layout->addLayout(modi);

    m_bannerPlatz = new QWidget;
    m_bannerLayout = new QVBoxLayout(m_bannerPlatz);
    m_bannerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bannerPlatz);

    m_stapel = new QStackedWidget;
    auto* laden = new QWidget;
    auto* ladenLayout = new QVBoxLayout(laden);
    auto* fortschritt = new QProgressBar;
    fortschritt->setObjectName(QStringLiteral("fortschritt"));
    fortschritt->setRange(0, 0);
    fortschritt->setTextVisible(false);
    fortschritt->setMaximumWidth(240);
    ladenLayout->addStretch(1);
    ladenLayout->addWidget(fortschritt, 0, Qt::AlignCenter);
    ladenLayout->addStretch(1);
    m_stapel->addWidget(laden);

    auto* fehler = new QWidget;
    fehler->setObjectName(QStringLiteral("fehlerAnsicht"));
    auto* fehlerLayout = new QVBoxLayout(fehler);
    fehlerLayout->addStretch(1);
    m_fehlerText = new QLabel;
    m_fehlerText->setObjectName(QStringLiteral("fehlerText"));
    m_fehlerText->setWordWrap(true);
    m_fehlerText->setAlignment(Qt::AlignCenter);
    fehlerLayout->addWidget(m_fehlerText);
    auto* nochmal = new QPushButton(VeylUiTexts::retry());
    nochmal->setObjectName(QStringLiteral("erneutLaden"));
    connect(nochmal, &QPushButton::clicked, this, &AdminVeylStatsPage::loadData);
    fehlerLayout->addWidget(nochmal, 0, Qt::AlignCenter);
    fehlerLayout->addStretch(1);
    m_stapel->addWidget(fehler);
    layout->addWidget(m_stapel, 1);

    neuAufbauen();
    loadData();
}

AdminVeylStatsPage::~AdminVeylStatsPage() = default;

void AdminVeylStatsPage::setMode(VeylStatMode mode)
{
    m_mode = mode;
    neuAufbauen();
}

void AdminVeylStatsPage::previousMonth() { monatSetzen(m_selectedMonth.addMonths(-1)); }

void AdminVeylStatsPage::nextMonth() { monatSetzen(m_selectedMonth.addMonths(1)); }

void AdminVeylStatsPage::monatSetzen(QDate month)
{
    m_selectedMonth = ersterDesMonats(month);
    loadData();
}

void AdminVeylStatsPage::loadData()
{
    const int nummer = ++m_ladeNummer;
    m_isLoading = true;
    neuAufbauen();
    detach(ladeAblauf(nummer, m_selectedMonth), this, QStringLiteral("Veyl-Statistik"));
}

QCoro::Task<void> AdminVeylStatsPage::ladeAblauf(int nummer, QDate month)
{
    QPointer<AdminVeylStatsPage> self(this);
    std::shared_ptr<StatistikQuelle> quelle = m_quelle;
    try {
        stats::VeylStatistik statistik = co_await quelle->monat(month);
        if (!self)
            co_return;
        QList<stats::TrendEintrag> trend = co_await quelle->trend(month);
        if (!self)
            co_return;
        self->ergebnisAnwenden(nummer, std::move(statistik), std::move(trend));
    } catch (...) {
        const QString text = veylFailureText(std::current_exception());
        qDebug().noquote() << QStringLiteral("Fehler Veyl-Statistik: ") + text;
        if (self)
            self->fehlerAnwenden(nummer, text);
    }
}

void AdminVeylStatsPage::ergebnisAnwenden(int nummer, stats::VeylStatistik statistik, QList<stats::TrendEintrag> trend)
{
    if (nummer != m_ladeNummer)
        return;
    m_figures = std::move(statistik.figures);
    m_estimate = statistik.estimate;
    m_mayOpenPriceLists = statistik.mayOpenPriceLists;
    m_trend = std::move(trend);
    m_failure.reset();
    m_isLoading = false;
    neuAufbauen();
    Q_EMIT loadFinished();
    maybeShowEstimateDialog();
}

void AdminVeylStatsPage::fehlerAnwenden(int nummer, const QString& text)
{
    if (nummer != m_ladeNummer)
        return;
    // No figures of another month may stand under the month bar.
    m_figures = {};
    m_trend.clear();
    m_estimate = {};
    m_failure = text;
    m_isLoading = false;
    neuAufbauen();
    Q_EMIT loadFinished();
}

void AdminVeylStatsPage::maybeShowEstimateDialog()
{
    if (m_estimateDialogShown || m_estimate.isEmpty())
        return;
    m_estimateDialogShown = true;
    QTimer::singleShot(0, this, [this] { showEstimateDialog(); });
}

QDialog* AdminVeylStatsPage::showEstimateDialog()
{
    QPointer<AdminVeylStatsPage> self(this);
    QDialog* dialog = estimateDialog(m_estimate, m_figures.totalRevenue, m_mayOpenPriceLists,
                                     [self] {
                                         if (self)
                                             self->openPriceLists();
                                     },
                                     this);
    dialog->open();
    return dialog;
}

QDialog* AdminVeylStatsPage::showDriverDetail(const QString& name, const stats::DriverBucket& bucket)
{
    QDialog* dialog = driverDetailDialog(name, bucket, m_estimate, this);
    dialog->open();
    return dialog;
}

void AdminVeylStatsPage::openPriceLists()
{
    VeylNavigator* navigator = VeylNavigator::of(this);
    QWidget* seite = roster_admin::seiteAus(QStringLiteral("BillingDashboardPage"), {}, QStringLiteral("Kundenabrechnung"));
    if (!navigator) {
        delete seite;
        return;
    }
    QPointer<AdminVeylStatsPage> self(this);
    navigator->push(seite, [self] {
        if (self)
            self->loadData();
    });
}

void AdminVeylStatsPage::neuAufbauen()
{
    m_monatsName->setText(QLocale(QLocale::German, QLocale::Germany).toString(m_selectedMonth, QStringLiteral("MMMM yyyy")).toUpper());
    const VeylStatMode modi[] = {VeylStatMode::mileage, VeylStatMode::locomotives, VeylStatMode::hours,
                                 VeylStatMode::revenue};
    for (int i = 0; i < m_modusKnoepfe.size(); ++i) {
        QPushButton* knopf = m_modusKnoepfe[i];
        const bool aktiv = modi[i] == m_mode;
        knopf->setChecked(aktiv);
        QFont font = knopf->font();
        font.setBold(aktiv);
        knopf->setFont(font);
        knopf->setStyleSheet(aktiv ? QStringLiteral("QPushButton { background: #1976D2; color: white; border-radius: 6px; "
                                                    "padding: 6px 14px; }")
                                   : QStringLiteral("QPushButton { color: #9E9E9E; padding: 6px 14px; }"));
    }

    // The banner, only with figures of a finished load that contain estimates.
    while (QLayoutItem* item = m_bannerLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_isLoading && m_estimate.isNotEmpty()) {
        const VeylLocalizations& texte = VeylUiTexts::catalogue();
        const QString rate = sfmt::fallbackRateText();
        auto* details = new QPushButton(texte.veylStatsEstimateDetails());
        details->setObjectName(QStringLiteral("veylStats.estimateDetails"));
        details->setFlat(true);
        connect(details, &QPushButton::clicked, this, [this] { showEstimateDialog(); });
        VeylBanner::Options options;
        options.action = details;
        options.dense = true;
        auto* banner = new VeylBanner(VeylBannerLevel::warning,
                                      m_estimate.cause() == stats::RevenueEstimateCause::priceListsUnavailable
                                          ? texte.veylStatsEstimateBannerNoAccess(rate)
                                          : texte.veylStatsEstimateBanner(rate),
                                      options);
        banner->setObjectName(QStringLiteral("veylStats.estimateBanner"));
        m_bannerLayout->addWidget(banner);
    }
    m_bannerPlatz->setVisible(m_bannerLayout->count() > 0);

    if (m_inhalt) {
        // Out of the tree at once, deleted once the event that led here is over.
        m_stapel->removeWidget(m_inhalt);
        m_inhalt->hide();
        m_inhalt->setParent(nullptr);
        m_inhalt->deleteLater();
        m_inhalt = nullptr;
    }
    if (m_isLoading) {
        m_stapel->setCurrentIndex(int(SeitenInhalt::laden));
        return;
    }
    if (m_failure) {
        m_fehlerText->setText(QStringLiteral("Die Statistik für %1 konnte nicht geladen werden.\n%2")
                                  .arg(m_monatsName->text(), *m_failure));
        m_stapel->setCurrentIndex(int(SeitenInhalt::fehler));
        return;
    }
    m_inhalt = inhaltBauen();
    m_stapel->addWidget(m_inhalt);
    m_stapel->setCurrentWidget(m_inhalt);
}

QWidget* AdminVeylStatsPage::inhaltBauen()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("statistikInhalt"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setSpacing(12);
    spalte->addWidget(schnellUebersicht());
    const QWidget* fenster = window();
    const double breite = fenster && fenster->width() > 0 ? fenster->width() : width();
    spalte->addWidget(rankingKarte(m_mode, m_figures, m_estimate, breite));
    if (QWidget* trend = trendKarte(m_mode, m_trend))
        spalte->addWidget(trend);
    if (QWidget* ring = diensttypKarte(m_figures.serviceTypeCounts, QStringLiteral("Diensttyp-Verteilung (gesamt)")))
        spalte->addWidget(ring);
    spalte->addWidget(topListen());
    auto* kopf = new QLabel(QStringLiteral("Auswertung pro Mitarbeiter (tippen für Details)"));
    kopf->setObjectName(QStringLiteral("detailKopf"));
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    spalte->addWidget(kopf);
    spalte->addWidget(detailListe());
    spalte->addStretch(1);
    scroll->setWidget(inhalt);
    return scroll;
}

QWidget* AdminVeylStatsPage::schnellUebersicht()
{
    const stats::StatistikZahlen& f = m_figures;
    const QList<QWidget*> kacheln = {
        kpiKachel(QStringLiteral("Gesamt-Km"), sfmt::kilometer(f.totalKm), kSeiteBlau),
        kpiKachel(QStringLiteral("Fahrten"), QString::number(f.runCount), kSeiteTeal),
        kpiKachel(QStringLiteral("Stunden"), sfmt::stunden(f.totalHours), kSeiteOrange),
        kpiKachel(QStringLiteral("Umsatz"), sfmt::euro(f.totalRevenue), kSeiteGruen, m_estimate.isNotEmpty()),
        kpiKachel(QStringLiteral("Nachtstunden"), sfmt::stunden(f.totalNightHours), kSeiteLila),
        kpiKachel(QStringLiteral("Sonntagsstunden"), sfmt::stunden(f.totalSundayHours), kSeiteOrange),
        kpiKachel(QStringLiteral("Diensttage"), QString::number(f.workDays), kSeiteBlau),
        kpiKachel(QStringLiteral("Aktive Fahrer"), QString::number(f.driverStats.size()), kSeiteTeal),
        kpiKachel(QStringLiteral("Aktive Loks"), QString::number(f.locoStats.size()), kSeiteLila),
    };
    auto* raster = new QWidget;
    raster->setObjectName(QStringLiteral("kennzahlen"));
    auto* grid = new QGridLayout(raster);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const int spalten = width() < 600 ? 3 : 5;
    for (int i = 0; i < kacheln.size(); ++i)
        grid->addWidget(kacheln[i], i / spalten, i % spalten);
    for (int c = 0; c < spalten; ++c)
        grid->setColumnStretch(c, 1);
    return raster;
}

QWidget* AdminVeylStatsPage::topListen()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> kunden;
    const QStringList kundenFolge =
        seiteAbsteigend(m_figures.customerRevenue, [](double betrag) { return betrag; });
    for (const QString& kunde : kundenFolge.mid(0, 6))
        kunden.append(rangZeile(kunde, sfmt::euro(m_figures.customerRevenue.value(kunde)),
                                m_estimate.coversCustomer(kunde)));
    layout->addWidget(listenKarte(QStringLiteral("Top-Kunden (Umsatz)"), kunden));
    QList<QWidget*> strecken;
    const QStringList streckenFolge = seiteAbsteigend(m_figures.routeCounts, [](qint64 n) { return n; });
    for (const QString& strecke : streckenFolge.mid(0, 6))
        strecken.append(rangZeile(strecke, QString::number(m_figures.routeCounts.value(strecke)) + QStringLiteral("×")));
    layout->addWidget(listenKarte(QStringLiteral("Häufigste Strecken"), strecken));
    return box;
}

QWidget* AdminVeylStatsPage::detailListe()
{
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("detailListe"));
    auto* layout = new QVBoxLayout(liste);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (m_mode == VeylStatMode::locomotives) {
        for (const QString& lok : seiteAbsteigend(m_figures.locoStats, [](const stats::LocoBucket& b) { return b.km; })) {
            const stats::LocoBucket bucket = m_figures.locoStats.value(lok);
            layout->addWidget(datenKarte(QStringLiteral("🚂"),
                                         QStringLiteral("%1 Fahrten | %2").arg(bucket.runs).arg(sfmt::stundenKurz(bucket.hours)),
                                         lok, sfmt::kilometer(bucket.km), false, {}));
        }
        return liste;
    }
    const VeylStatMode modus = m_mode;
    const QStringList namen = seiteAbsteigend(m_figures.driverStats, [modus](const stats::DriverBucket& b) {
        return modus == VeylStatMode::hours ? b.hours : modus == VeylStatMode::revenue ? b.revenue : b.km;
    });
    QPointer<AdminVeylStatsPage> self(this);
    for (const QString& name : namen) {
        const stats::DriverBucket bucket = m_figures.driverStats.value(name);
        const double schnitt = bucket.km / double(bucket.runs > 0 ? bucket.runs : 1);
        const QString wert = modus == VeylStatMode::hours ? sfmt::stundenKurz(bucket.hours)
            : modus == VeylStatMode::revenue              ? sfmt::euro(bucket.revenue)
                                                          : sfmt::kilometer(bucket.km);
        layout->addWidget(datenKarte(QStringLiteral("👤"),
                                     QStringLiteral("%1 Einsätze | Ø %2 km/Zug").arg(bucket.runs).arg(qRound64(schnitt)),
                                     name, wert, modus == VeylStatMode::revenue && m_estimate.coversEmployee(name),
                                     [self, name, bucket] {
                                         if (self)
                                             self->showDriverDetail(name, bucket);
                                     }));
    }
    return liste;
}

} // namespace veyl::legacy::dispatch_statistics
