#pragma once

#include "train_list_international_details.h"

#include "sheet/excel/nxb_workbook.h"
#include "sheet/wagon_list_sheet.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace veyl {
class VeylCircularProgress;
class VeylSegmentedChoice;
class VeylSwitch;
class TenantOwnerFeatures;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::train_list {

// The documents of a train list, in the order the export dialog offers them.
enum class TrainListExportKind { nationalPdf, international, excelTarvek, excelNxb };
// Show and print, or hand the file on.
enum class TrainListExportAction { preview, share };

// "TrainListExportKind.excelNxb", "TrainListExportAction.share".
QString textOf(TrainListExportKind value);
QString textOf(TrainListExportAction value);

struct TrainListExportChoice {
    TrainListExportKind kind = TrainListExportKind::nationalPdf;
    TrainListExportAction action = TrainListExportAction::preview;
    // landscape is always off for the two workbooks.
    docs::WagonListSheetOptions options;

    bool operator==(const TrainListExportChoice& other) const;
};

// What only the NXB workbook prints; texts trimmed.
struct TrainListNxbDetails {
    QString preparedBy;
    QString trainDriver;
    QString wagonInspector;
    QString wagonExaminer;
    docs::NxbPreparationProtocol protocol;

    bool operator==(const TrainListNxbDetails& other) const;
};

struct TrainListInternationalChoice {
    QString language = QStringLiteral("de"); // one of trainListSheetLanguages()
    TrainListInternationalDetails details;

    bool operator==(const TrainListInternationalChoice&) const = default;
};

// The device preferences the three dialogs remember.
struct TrainListExportKeys {
    static inline const QString exportOptions = QStringLiteral("trainListExport");
    static inline const QString nxbPreparedBy = QStringLiteral("nxbPreparedBy");
    static inline const QString tsiIssuing = QStringLiteral("tsiExport.issuing");
    static inline const QString tsiCreatedBy = QStringLiteral("tsiExport.createdBy");
    static inline const QString tsiLanguage = QStringLiteral("tsiExport.language");
};

// The seven languages of the international sheet with their names, in the
// order the dialog offers them.
const std::vector<std::pair<QString, QString>>& trainListSheetLanguages();

// How many wagons each workbook form holds; none for the PDF kinds.
std::optional<int> workbookCapacity(TrainListExportKind kind);
// The wagons beyond a form's rows, each as its 1-based position and its
// number ("56  31 80 4350 123-4"); empty when all fit.
QStringList wagonsBeyondForm(const QStringList& wagons, int capacity);

// The stored list of the export options ("!landscape", "shortClass",
// "roundLoad", "roundTotal", each only when it applies) and back.
QStringList storedExportOptions(const docs::WagonListSheetOptions& options);
docs::WagonListSheetOptions exportOptionsFrom(const QStringList& stored);

// "Wagenliste ausgeben": the document, its formatting and the action. The
// preferences are the device's (none: nothing is read or written). The
// wagons, as display numbers in train order, name the wagons a workbook
// form cannot take.
class TrainListExportDialog : public QDialog {
    Q_OBJECT
public:
    TrainListExportDialog(prefs::Preferences* preferences, QStringList wagons, QWidget* parent = nullptr);
    ~TrainListExportDialog() override;

    bool isLoaded() const { return m_loaded; }
    TrainListExportKind kind() const { return m_kind; }
    const docs::WagonListSheetOptions& options() const { return m_options; }
    const std::optional<TrainListExportChoice>& choice() const { return m_choice; }

    QRadioButton* kindButton(TrainListExportKind kind) const;
    VeylSegmentedChoice* orientation() const { return m_orientation; }
    VeylSwitch* shortClassSwitch() const { return m_shortClass; }
    QCheckBox* roundLoadBox() const { return m_roundLoad; }
    QCheckBox* roundTotalBox() const { return m_roundTotal; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* shareButton() const { return m_share; }
    QPushButton* previewButton() const { return m_preview; }
    VeylCircularProgress* progress() const { return m_progress; }
    // The warning of a workbook that cannot take every wagon; hidden otherwise.
    QWidget* overflowWarning() const { return m_overflow; }
    QString overflowText() const;

    // The tenant's operator switches decide whether the workbooks are offered.
    void setOwnerFeatures(const TenantOwnerFeatures& features);

private:
    void loadPreferences();
    void setKind(TrainListExportKind kind);
    void refresh();
    void finish(TrainListExportAction action);

    prefs::Preferences* m_preferences;
    QStringList m_wagons;
    bool m_loaded = false;
    TrainListExportKind m_kind = TrainListExportKind::nationalPdf;
    docs::WagonListSheetOptions m_options;
    std::optional<TrainListExportChoice> m_choice;
    std::map<TrainListExportKind, QRadioButton*> m_kinds;
    QWidget* m_body = nullptr;
    VeylCircularProgress* m_progress = nullptr;
    VeylSegmentedChoice* m_orientation = nullptr;
    VeylSwitch* m_shortClass = nullptr;
    QCheckBox* m_roundLoad = nullptr;
    QCheckBox* m_roundTotal = nullptr;
    QWidget* m_overflow = nullptr;
    QLabel* m_overflowText = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_share = nullptr;
    QPushButton* m_preview = nullptr;
};

// "Angaben für die nxb-Mappe": the names and the preparation record of the
// NXB workbook. The stored preparer wins over the page's default.
class TrainListNxbDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFormRows = 55;

    TrainListNxbDialog(prefs::Preferences* preferences, QString preparedByDefault, int wagonCount,
                       QStringList wagons = {}, QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    const std::optional<TrainListNxbDetails>& details() const { return m_details; }

    QLineEdit* preparedByField() const { return m_preparedBy; }
    QLineEdit* trainDriverField() const { return m_trainDriver; }
    QLineEdit* wagonInspectorField() const { return m_wagonInspector; }
    QLineEdit* wagonExaminerField() const { return m_wagonExaminer; }
    QLineEdit* trackField() const { return m_track; }
    QLineEdit* preparedAtField() const { return m_preparedAt; }
    QLineEdit* brakeTestAtField() const { return m_brakeTestAt; }
    QLineEdit* locomotiveField() const { return m_locomotive; }
    QComboBox* levelChoice() const { return m_level; }
    QComboBox* brakeTestChoice() const { return m_brakeTest; }
    QComboBox* roleChoice() const { return m_role; }
    QCheckBox* preparationRestrictedBox() const { return m_preparationRestricted; }
    QCheckBox* brakeTestRestrictedBox() const { return m_brakeTestRestricted; }
    QCheckBox* exceptionalTransportsBox() const { return m_exceptional; }
    QCheckBox* tailSignalsBox() const { return m_tailSignals; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    // Shown only when the form cannot take every wagon.
    QWidget* tooManyWarning() const { return m_warning; }
    QString tooManyText() const;

private:
    void loadPreferences(const QString& preparedByDefault);
    void finish();

    prefs::Preferences* m_preferences;
    bool m_loaded = false;
    std::optional<TrainListNxbDetails> m_details;
    QWidget* m_body = nullptr;
    VeylCircularProgress* m_progress = nullptr;
    QWidget* m_warning = nullptr;
    QLabel* m_warningText = nullptr;
    QLineEdit* m_preparedBy = nullptr;
    QLineEdit* m_trainDriver = nullptr;
    QLineEdit* m_wagonInspector = nullptr;
    QLineEdit* m_wagonExaminer = nullptr;
    QLineEdit* m_track = nullptr;
    QLineEdit* m_preparedAt = nullptr;
    QLineEdit* m_brakeTestAt = nullptr;
    QLineEdit* m_locomotive = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_brakeTest = nullptr;
    QComboBox* m_role = nullptr;
    QCheckBox* m_preparationRestricted = nullptr;
    QCheckBox* m_brakeTestRestricted = nullptr;
    QCheckBox* m_exceptional = nullptr;
    QCheckBox* m_tailSignals = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

// "Angaben für den Internationalen Bremszettel": the language of the sheet
// and its entries that no train list holds.
class TrainListInternationalDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCountries = 6;

    // One country row: code, train category, maximum speed and its remove button.
    struct CountryRow {
        QWidget* row = nullptr;
        QLineEdit* code = nullptr;
        QLineEdit* category = nullptr;
        QLineEdit* vmax = nullptr;
        QToolButton* remove = nullptr;
    };

    TrainListInternationalDialog(prefs::Preferences* preferences, QString createdByDefault, QString departure,
                                 QString destination, QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    const std::optional<TrainListInternationalChoice>& choice() const { return m_choice; }

    QComboBox* languageChoice() const { return m_language; }
    QComboBox* brakePositionChoice() const { return m_brakePosition; }
    QComboBox* unitChoice() const { return m_unit; }
    QLineEdit* issuingField() const { return m_issuing; }
    QLineEdit* validFromField() const { return m_validFrom; }
    QLineEdit* validToField() const { return m_validTo; }
    QLineEdit* brakePercentageField() const { return m_brakePercentage; }
    QLineEdit* lineCategoryField() const { return m_lineCategory; }
    QPlainTextEdit* remarksField() const { return m_remarks; }
    QPlainTextEdit* specificsField() const { return m_specifics; }
    QCheckBox* exceptionalBox() const { return m_exceptional; }
    QCheckBox* documentsBox() const { return m_documents; }
    QCheckBox* wasteBox() const { return m_waste; }
    QLineEdit* etcsCategoryField() const { return m_etcsCategory; }
    QLineEdit* etcsVmaxField() const { return m_etcsVmax; }
    QLineEdit* createdByField() const { return m_createdBy; }
    QLineEdit* verifiedByField() const { return m_verifiedBy; }
    QLineEdit* verificationDateField() const { return m_verificationDate; }
    QLineEdit* verificationTimeField() const { return m_verificationTime; }
    QPlainTextEdit* noteField() const { return m_note; }
    QPushButton* addCountryButton() const { return m_addCountry; }
    const std::vector<CountryRow>& countryRows() const { return m_countries; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    void addCountry();
    void removeCountry(int index);

private:
    void loadPreferences(const QString& createdByDefault);
    void refreshCountries();
    void finish();

    prefs::Preferences* m_preferences;
    bool m_loaded = false;
    std::optional<TrainListInternationalChoice> m_choice;
    QWidget* m_body = nullptr;
    VeylCircularProgress* m_progress = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_brakePosition = nullptr;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_issuing = nullptr;
    QLineEdit* m_validFrom = nullptr;
    QLineEdit* m_validTo = nullptr;
    QLineEdit* m_brakePercentage = nullptr;
    QLineEdit* m_lineCategory = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    QPlainTextEdit* m_specifics = nullptr;
    QCheckBox* m_exceptional = nullptr;
    QCheckBox* m_documents = nullptr;
    QCheckBox* m_waste = nullptr;
    QLineEdit* m_etcsCategory = nullptr;
    QLineEdit* m_etcsVmax = nullptr;
    QLineEdit* m_createdBy = nullptr;
    QLineEdit* m_verifiedBy = nullptr;
    QLineEdit* m_verificationDate = nullptr;
    QLineEdit* m_verificationTime = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QWidget* m_countryHolder = nullptr;
    std::vector<CountryRow> m_countries;
    QPushButton* m_addCountry = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

// The label without its final colon: trimmed at the right, then one ":"
// and the white space before it removed.
QString withoutColon(const QString& label);

// The three dialogs over the page's window, with the registered device
// preferences; each gives its value, or none when cancelled or dismissed.
// The operator switches of the signed-in tenant are read through the
// registered store and session source.
[[nodiscard]] QCoro::Task<std::optional<TrainListExportChoice>> showTrainListExport(QPointer<QWidget> context,
                                                                                    QStringList wagons = {});
[[nodiscard]] QCoro::Task<std::optional<TrainListNxbDetails>> showTrainListNxbDetails(QPointer<QWidget> context,
                                                                                     QString preparedByDefault,
                                                                                     int wagonCount,
                                                                                     QStringList wagons = {});
[[nodiscard]] QCoro::Task<std::optional<TrainListInternationalChoice>>
showTrainListInternational(QPointer<QWidget> context, QString createdByDefault, QString departure,
                           QString destination);

} // namespace veyl::train_list
