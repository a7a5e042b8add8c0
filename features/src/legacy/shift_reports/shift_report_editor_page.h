#pragma once

#include "legacy/shift_reports/schicht_daten.h"
#include "shift_reports/shift_report.h"

#include <QCoroTask>
#include <QDate>
#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veyl {
class VeylAppBar;
class VeylIconButton;
} // namespace veyl

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::LightInfo;
using veyl::shift_reports::VisibilityInfo;
using veyl::shift_reports::WeatherInfo;

// The editor of one shift report: times, place and weather, activity and the
// closing steps (submit, reopen). Nothing is read when it opens; every write
// goes through its SchichtDaten. A signed or archived report is read-only.
// The roster import works on the signed-in user's own report only, so it is
// offered only on the own report.
class ShiftReportEditorPage : public QWidget {
    Q_OBJECT
public:
    // The pickers and the reason dialog; every unset one takes the program's own.
    struct Umgebung {
        std::function<QCoro::Task<std::optional<QDate>>(QWidget*, QDate initial)> datumWaehlen;
        std::function<QCoro::Task<std::optional<QTime>>(QWidget*, QTime initial)> zeitWaehlen;
        // The trimmed reason, none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>(QWidget*)> grundFragen;
        std::function<QTime()> uhrzeit;
    };

    ShiftReportEditorPage(ShiftReport report, std::shared_ptr<SchichtDaten> daten = {}, Umgebung umgebung = {},
                          QWidget* parent = nullptr);
    ~ShiftReportEditorPage() override;

    const ShiftReport& currentReport() const { return m_current; }
    bool isLocked() const { return m_current.isLocked(); }
    bool isSaving() const { return m_saving; }
    bool isFetching() const { return m_fetching; }
    // The report the form holds now (nothing stored).
    ShiftReport buildReport() const;

    // The operations behind the buttons.
    [[nodiscard]] QCoro::Task<void> save(bool popAfter = true);
    [[nodiscard]] QCoro::Task<void> submit();
    [[nodiscard]] QCoro::Task<void> requestReopen();
    [[nodiscard]] QCoro::Task<void> importFromDienstplan();
    [[nodiscard]] QCoro::Task<void> fetchWeather();
    [[nodiscard]] QCoro::Task<void> pickDate();
    // which: 0 planned start, 1 planned end, 2 actual start, 3 actual end.
    [[nodiscard]] QCoro::Task<void> pickTime(int which);

    // The widgets, for tests and the screen.
    QTabWidget* tabs() const { return m_tabs; }
    VeylAppBar* appBar() const { return m_appBar; }
    QPushButton* floatingButton() const { return m_floating; }
    VeylIconButton* saveIcon() const { return m_saveIcon; }
    QLineEdit* field(const char* name) const;
    QComboBox* weatherChoice() const { return m_weatherChoice; }
    QComboBox* lightChoice() const { return m_lightChoice; }
    QComboBox* visibilityChoice() const { return m_visibilityChoice; }
    QPlainTextEdit* remarksField() const { return m_remarks; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* fetchButton() const { return m_fetch; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* reopenButton() const { return m_reopen; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QPushButton* timeButton(int which) const { return m_timeButtons[which]; }
    QLabel* weatherInfoText() const { return m_weatherInfo; }
    QLabel* statusChip() const { return m_statusChip; }
    QLabel* auditText() const { return m_audit; }
    QLabel* activityError() const { return m_activityError; }

    static QStringList weatherChoices();
    static QStringList lightChoices();
    static QStringList visibilityChoices();
    // The lines of the fetched-values card; empty without any values.
    static QStringList weatherInfoLines(const std::optional<WeatherInfo>& weather, const std::optional<LightInfo>& light,
                                        const std::optional<VisibilityInfo>& visibility);

signals:
    // Shown to the user (snack bar, 4 seconds).
    void gemeldet(const QString& text);
    // The floating button saved the report and closes the page with its id.
    void gespeichert(const QString& id);

private:
    void aufbauen();
    QWidget* timesTab();
    QWidget* weatherTab();
    QWidget* activityTab();
    QWidget* closeTab();
    void syncControllers(const ShiftReport& report);
    void refresh();
    void refreshTimes();
    void refreshWeatherInfo();
    bool validate();
    void melden(const QString& text, bool warnung = false);
    void schliessen();

    std::shared_ptr<SchichtDaten> m_daten;
    Umgebung m_umgebung;
    ShiftReport m_current;
    QDate m_selectedDate;
    std::optional<DateTime> m_times[4];
    std::optional<WeatherInfo> m_weatherInfoValue;
    std::optional<LightInfo> m_lightInfoValue;
    std::optional<VisibilityInfo> m_visibilityInfoValue;
    QStringList m_imageUrls;
    QStringList m_attachmentUrls;
    bool m_saving = false;
    bool m_fetching = false;

    VeylAppBar* m_appBar = nullptr;
    VeylIconButton* m_saveIcon = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_floating = nullptr;
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_timeButtons[4] = {};
    QLineEdit* m_activity = nullptr;
    QLineEdit* m_subActivity = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_train = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QLineEdit* m_pause = nullptr;
    QLineEdit* m_station = nullptr;
    QLineEdit* m_ds = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_federalState = nullptr;
    QLineEdit* m_lat = nullptr;
    QLineEdit* m_lng = nullptr;
    QComboBox* m_weatherChoice = nullptr;
    QComboBox* m_lightChoice = nullptr;
    QComboBox* m_visibilityChoice = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_fetch = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_reopen = nullptr;
    QLabel* m_weatherInfo = nullptr;
    QLabel* m_statusChip = nullptr;
    QLabel* m_audit = nullptr;
    QLabel* m_activityError = nullptr;
    QList<QWidget*> m_tabPages;
    QList<QWidget*> m_lockable;
};

} // namespace veyl::legacy::shift_reports
