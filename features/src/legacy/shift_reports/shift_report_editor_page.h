#pragma once

#include "legacy/shift_reports/schicht_daten.h"
#include "legacy/shift_reports/shift_memo_recorder.h"
#include "shift_reports/shift_report.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QTime>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veyl {
class VeylAppBar;
class VeylIconButton;
} // namespace veyl

namespace veyl::compat {
class VeylImagePicker;
enum class BildQuelle;
} // namespace veyl::compat

namespace veyl::legacy::shift_reports {

class ShiftHandoverService;
struct HandoverDraft;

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
        // The image picker of bildWaehlen (none: the desktop's).
        compat::VeylImagePicker* bildPicker;
        // A new recorder; raises where there is none (default: the registered
        // ShiftMemoRecorders, else none).
        std::function<std::unique_ptr<ShiftMemoRecorder>()> recorder;
        // The microphone's purpose notice: true when the person goes on.
        std::function<QCoro::Task<bool>(QWidget*)> mikrofonHinweis;
        // Where recordings are written (the private temporary folder).
        std::function<QString()> aufnahmeOrdner;
        // A recording stops by itself after this long (120 s when unset).
        std::optional<std::chrono::milliseconds> memoFrist;
        // The list pickers; the chosen id or none.
        std::function<QCoro::Task<std::optional<QString>>(QWidget*, QDate)> wagenlisteWaehlen;
        std::function<QCoro::Task<std::optional<QString>>(QWidget*)> meldezettelWaehlen;
        std::function<QCoro::Task<std::optional<QString>>(QWidget*, QDate)> schadprotokollWaehlen;
        // Opens the page of a linked document read with the data.
        std::function<void(QWidget*, SchichtReferenz, QString id, VeylMap data)> dokumentZeigen;
        // Shows a stored photo's bytes (none: not available) under its name.
        std::function<QCoro::Task<void>(QWidget*, std::optional<QByteArray>, QString name)> dateiZeigen;
        // Shows a page over the editor (the handover); the navigator by default.
        std::function<void(QWidget*)> zeigen;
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
    // The daily PDF of the form's current values, to the document output.
    [[nodiscard]] QCoro::Task<void> generatePdf();

    // Attachments: a photo from the picker, the memo button (start, or stop
    // and upload), removing from the lists (the stored files go with the
    // next successful save), opening a photo.
    [[nodiscard]] QCoro::Task<void> pickImage(compat::BildQuelle source);
    [[nodiscard]] QCoro::Task<void> recordVoiceMemo();
    void removeImage(int index);
    void removeMemo(int index);
    [[nodiscard]] QCoro::Task<void> openImage(QString path);
    bool isRecording() const { return m_recording; }
    const QStringList& imageUrls() const { return m_imageUrls; }
    const QStringList& attachmentUrls() const { return m_attachmentUrls; }

    // Linked documents: open one, link one by hand.
    [[nodiscard]] QCoro::Task<void> oeffneDokument(SchichtReferenz kind, QString id);
    [[nodiscard]] QCoro::Task<void> selectWagonList();
    [[nodiscard]] QCoro::Task<void> selectMeldezettel();
    [[nodiscard]] QCoro::Task<void> selectDamageProtocol();
    [[nodiscard]] QCoro::Task<void> linkDoc(std::optional<QString> damageProtocolId, std::optional<QString> meldezettelId,
                                            std::optional<QString> wagonListId);
    // The subtitle of a linked document's row ("Zug 4711 • 12 Wagen | 05.03. 07:05"), empty without facts.
    static QString dokumentUntertitel(const VeylMap& snapshots, const QString& id);
    [[nodiscard]] QCoro::Task<void> pickDate();
    // which: 0 planned start, 1 planned end, 2 actual start, 3 actual end.
    [[nodiscard]] QCoro::Task<void> pickTime(int which);
    // Opens the handover of the own report with the form as it is now.
    void openHandover();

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
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* attachmentButton(int which) const { return m_attachButtons[which]; }
    QWidget* attachmentsPage() const { return m_attachPage; }
    QWidget* artefactsPage() const { return m_artefactPage; }
    QPushButton* handoverButton() const { return m_handover; }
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
    QWidget* attachmentsTab();
    QWidget* artefactTab();
    void refreshAttachments();
    void refreshArtefacts();
    // True when the file was stored and listed.
    [[nodiscard]] QCoro::Task<bool> uploadAttachment(QByteArray bytes, bool photo);
    void attachmentDefaults();
    [[nodiscard]] QCoro::Task<void> entferneAbgelegte(QString reportId, QStringList saved);
    // The form as the handover takes it: a report never stored is the user's.
    ShiftReport handoverReport() const;
    [[nodiscard]] QCoro::Task<ShiftReport> saveHandover(std::shared_ptr<ShiftHandoverService> service, HandoverDraft draft);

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
    // The stored photos and memos the lists had since the last save: what
    // is no longer listed then is deleted from the file store.
    QStringList m_abgelegt;
    std::unique_ptr<ShiftMemoRecorder> m_recorder;
    bool m_recording = false;
    int m_recordingGeneration = 0;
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
    QPushButton* m_pdf = nullptr;
    QPushButton* m_attachButtons[3] = {};
    QWidget* m_attachPage = nullptr;
    QVBoxLayout* m_attachList = nullptr;
    QWidget* m_artefactPage = nullptr;
    QVBoxLayout* m_artefactList = nullptr;
    QSet<int> m_aufgeklappt; // the open cards of "Artefakte", by kind
    QPushButton* m_handover = nullptr;
    QLabel* m_weatherInfo = nullptr;
    QLabel* m_statusChip = nullptr;
    QLabel* m_audit = nullptr;
    QLabel* m_activityError = nullptr;
    QList<QWidget*> m_tabPages;
    QList<QWidget*> m_lockable;
};

} // namespace veyl::legacy::shift_reports
