#pragma once

#include "statistik_bausteine.h"

#include "dispatch_statistics/monats_statistik.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace veyl::statistics {
class VeylStatistikDaten;
}

namespace veyl::legacy::dispatch_statistics {

// The two reads of one load: the month, then its six-month trend.
class StatistikQuelle {
public:
    virtual ~StatistikQuelle() = default;
    [[nodiscard]] virtual QCoro::Task<veyl::dispatch_statistics::VeylStatistik> monat(QDate month) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<veyl::dispatch_statistics::TrendEintrag>> trend(QDate month) = 0;
};

// The reads of the statistics data; the object must outlive the page.
std::shared_ptr<StatistikQuelle> statistikQuelle(std::shared_ptr<const veyl::statistics::VeylStatistikDaten> daten);

// The statistics page of the dispatch planner: month bar, the four modes,
// the estimate banner, the key figures, the charts, the top lists and the
// list of drivers or locomotives with a detail dialog per driver.
//
// Each load gets a number; only the latest load applies its result and ends
// the busy state, so a slow load of an earlier month never replaces the
// figures of the month under the month bar. A failed load clears the
// figures and shows the failure with a retry. The estimate dialog opens by
// itself once in the life of the page, after the first load with estimates.
class AdminVeylStatsPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The title bar with back button and page menu, when the page is
        // pushed on its own rather than hosted in the planner's tab.
        bool titleBar = false;
        // Today, for the first month (tests fix it).
        std::function<QDate()> today;
    };

    explicit AdminVeylStatsPage(std::shared_ptr<StatistikQuelle> quelle, QWidget* parent = nullptr);
    AdminVeylStatsPage(std::shared_ptr<StatistikQuelle> quelle, Options options, QWidget* parent = nullptr);
    ~AdminVeylStatsPage() override;

    QDate selectedMonth() const { return m_selectedMonth; }
    bool isLoading() const { return m_isLoading; }
    VeylStatMode mode() const { return m_mode; }
    const veyl::dispatch_statistics::StatistikZahlen& figures() const { return m_figures; }
    const veyl::dispatch_statistics::RevenueEstimate& estimate() const { return m_estimate; }
    bool mayOpenPriceLists() const { return m_mayOpenPriceLists; }
    bool estimateDialogShown() const { return m_estimateDialogShown; }
    // The failure of the last load, when it failed.
    std::optional<QString> failure() const { return m_failure; }

    void setMode(VeylStatMode mode);
    void previousMonth();
    void nextMonth();
    // Starts a load of the selected month (also the refresh button's action).
    void loadData();
    // Opens the estimate dialog (not blocking); it deletes itself when closed.
    QDialog* showEstimateDialog();
    QDialog* showDriverDetail(const QString& name, const veyl::dispatch_statistics::DriverBucket& bucket);

Q_SIGNALS:
    // A load ended (applied or failed) and the page shows its outcome.
    void loadFinished();

private:
    QCoro::Task<void> ladeAblauf(int nummer, QDate month);
    void ergebnisAnwenden(int nummer, veyl::dispatch_statistics::VeylStatistik statistik,
                          QList<veyl::dispatch_statistics::TrendEintrag> trend);
    void fehlerAnwenden(int nummer, const QString& text);
    void maybeShowEstimateDialog();
    void openPriceLists();
    void monatSetzen(QDate month);
    void neuAufbauen();
    QWidget* inhaltBauen();
    QWidget* schnellUebersicht();
    QWidget* topListen();
    QWidget* detailListe();

    std::shared_ptr<StatistikQuelle> m_quelle;
    Options m_options;

    QDate m_selectedMonth;
    bool m_isLoading = true;
    VeylStatMode m_mode = VeylStatMode::mileage;
    veyl::dispatch_statistics::StatistikZahlen m_figures;
    QList<veyl::dispatch_statistics::TrendEintrag> m_trend;
    veyl::dispatch_statistics::RevenueEstimate m_estimate;
    bool m_mayOpenPriceLists = false;
    bool m_estimateDialogShown = false;
    std::optional<QString> m_failure;
    int m_ladeNummer = 0;

    QLabel* m_monatsName = nullptr;
    QList<QPushButton*> m_modusKnoepfe;
    QWidget* m_bannerPlatz = nullptr;
    QVBoxLayout* m_bannerLayout = nullptr;
    QStackedWidget* m_stapel = nullptr;
    QLabel* m_fehlerText = nullptr;
    QPointer<QWidget> m_inhalt;
};

} // namespace veyl::legacy::dispatch_statistics
