#pragma once

#include "legacy/compat/bild_wahl.h"
#include "legacy/wagon_list_pro/pro_daten.h"

#include "value/veyl_value.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace veyl {
struct VeylSnackBarMessage;
namespace compat {
class SearchHistoryService;
}
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

class ProSprache;
class VeylTextRecognizer;
class WagonListProPageState;
struct ImportResult;
struct NummerKorrekturErgebnis;
struct ScanKiAnbindung;

// What the full editor's scans, speech input and keeper dialogs need of the
// page. `standard` fills every member the page leaves empty with the
// program's own; tests put fakes in their place.
struct ProScanUmgebung {
    // Where the scanner, the dialogs and the messages open.
    QPointer<QWidget> seite;
    // A short message at the bottom; all messages taken away.
    std::function<void(const VeylSnackBarMessage&)> meldung;
    std::function<void()> meldungenWeg;
    // The cockpit shows the state's entry again (values were set).
    std::function<void()> eingabeZeigen;
    // The wagon look-up of a number put into the number input.
    std::function<QCoro::Task<void>(QString nummer)> nachschlagen;
    // Runs a scan with the cockpit's scroll position and focus held.
    std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()>)> mitCockpitStelle;
    // The AI questions of every scan kind and the failure they leave.
    std::shared_ptr<ScanKiAnbindung> ki;
    // Whether the correction dialog offers reading by the AI.
    std::function<bool()> kiVerfuegbar;
    std::shared_ptr<VeylTextRecognizer> erkenner;
    // Whether the master data knows a wagon.
    std::function<QCoro::Task<bool>(QString ziffern)> giltAlsBekannt;
    // The correction dialog ("Von Hand", a failed check digit).
    std::function<QCoro::Task<std::optional<NummerKorrekturErgebnis>>(QString nummer, bool kiAnbieten, QString titel)>
        korrektur;
    // None: this device has no speech recognition.
    std::shared_ptr<ProSprache> sprache;
    // The microphone's purpose notice; yes when the user goes on.
    std::function<QCoro::Task<bool>()> mikrofonHinweis;
    // The load-list import over the list's wagons (changed in place).
    std::function<QCoro::Task<std::optional<ImportResult>>(QMap<QString, VeylMap> cache, QList<VeylMap>* wagen)>
        ladeliste;
    // The train's dangerous-goods preset for every wagon.
    std::function<void(QString rid)> ridVorbelegen;
    // "Halter im GCU-Bureau suchen": the public wagon search opened with the
    // entered number on the clipboard.
    std::function<void()> gcuBureau;
    compat::SearchHistoryService* suchverlauf = nullptr;
    // Today, for two-digit revision years.
    std::function<QDate()> heute;

    static ProScanUmgebung standard(ProScanUmgebung gegeben, WagonListProPageState& zustand);
};

// The full editor's photo scans of wagon markings, the load-list import,
// speech input and the keeper scans and dialogs, over its page state.
class ProScans : public QObject {
    Q_OBJECT
public:
    // The colours of the messages: green for a success on the device, indigo
    // for a result of the AI, orange for a warning, red for an error,
    // blue-grey for neutral information.
    static inline const QColor kGruen{0x2E, 0x7D, 0x32};
    static inline const QColor kIndigo{0x39, 0x49, 0xAB};
    static inline const QColor kOrange{0xE6, 0x51, 0x00};
    static inline const QColor kDunkelOrange{0xBF, 0x36, 0x0C};
    static inline const QColor kRot{0xC6, 0x28, 0x28};
    static inline const QColor kBlauGrau{0x45, 0x5A, 0x64};

    // The public wagon search that "Halter im GCU-Bureau suchen" opens.
    static constexpr const char* kGcuAdresse = "https://www.gcubureau.org/";

    ProScans(WagonListProPageState& zustand, ProScanUmgebung umgebung, QObject* parent = nullptr);
    ~ProScans() override;

    ProScanUmgebung& umgebung() { return m_u; }

    // --- Wagon number from a photo ------------------------------------------------
    // The camera button of the number box.
    [[nodiscard]] QCoro::Task<void> pickImageAndRecognize();
    [[nodiscard]] QCoro::Task<void> pickImageAndRecognizeIntern(int versuch = 1);
    // Reads the photo by the AI only ("KI SCAN", the correction dialog).
    [[nodiscard]] QCoro::Task<void> retryWithAi(compat::GewaehlteDatei foto);
    [[nodiscard]] QCoro::Task<void> retryWithAiIntern(compat::GewaehlteDatei foto);
    // The AI's reading of a wagon the master data does not know; yes: the
    // caller enters the local digits.
    [[nodiscard]] QCoro::Task<bool> zweiteMeinungEinholen(QString ziffern, compat::GewaehlteDatei foto);
    // A scanned type code into an empty type code input.
    void uebernehmeGescannteGattung(const std::optional<QString>& gattung);

    // --- Markings from a photo -----------------------------------------------------
    [[nodiscard]] QCoro::Task<void> scanRevisionGrid();
    [[nodiscard]] QCoro::Task<void> scanMaxLoad();
    [[nodiscard]] QCoro::Task<void> scanLoadLimit();
    [[nodiscard]] QCoro::Task<void> scanWagenLaenge();
    [[nodiscard]] QCoro::Task<void> scanGefahrgutTafel();
    // Values of one marking into the entry; yes when they were taken.
    bool applyRevisionData(const VeylMap& werte, bool viaAi);
    bool applyMaxLoadData(const VeylMap& werte, bool viaAi);
    bool applyLoadLimitData(const VeylMap& werte, bool viaAi);
    bool applyWagenLaenge(const VeylMap& werte, bool viaAi);
    void applyPlacardData(const VeylMap& werte, bool viaAi);
    void setScanBusy(bool busy);
    void showScanAiError(std::exception_ptr fehler);

    // --- Tools of the app bar ---------------------------------------------------------
    [[nodiscard]] QCoro::Task<void> scanAndImportLoadList();
    void scanAndImportPrintedList();
    [[nodiscard]] QCoro::Task<void> serienScanStarten();
    void startCompleteWagonScan();

    // --- Speech input -----------------------------------------------------------------
    // The number box's microphone dictates into `sprachZiel` (none given), the
    // remark's into its input. A second press stops.
    [[nodiscard]] QCoro::Task<void> toggleSpeechToText(QLineEdit* ziel);
    void setSprachZiel(QLineEdit* ziel) { m_sprachZiel = ziel; }
    QLineEdit* sprachZiel() const { return m_sprachZiel; }
    // Stops listening (the page closes).
    void spracheBeenden();

    // --- Keeper -----------------------------------------------------------------------
    [[nodiscard]] QCoro::Task<void> showHalterScanChooser();
    [[nodiscard]] QCoro::Task<void> scanHalterEmail();
    [[nodiscard]] QCoro::Task<void> scanHalterVkm();
    [[nodiscard]] QCoro::Task<void> handleScannedHalterEmail(QString email);
    [[nodiscard]] QCoro::Task<void> handleScannedHalterVkm(QString kennung);
    [[nodiscard]] QCoro::Task<void> showHalterFromEmailDialog(QString email, QString vkm = {});
    [[nodiscard]] QCoro::Task<void> openHalterSearchForPopup();
    // The keeper's name, e-mail address (none: none) into the entry.
    void halterSetzen(const QString& name, const std::optional<QString>& email);
    // A keeper made here joins the directory list, sorted by name.
    void kontaktAufnehmen(const EvuContact& kontakt);

    // The three revision figures read from a marking.
    struct Revision {
        QDate letzte;
        QDate naechste;
        int intervall = 6;
        int monate = 0;
        bool angenommen = false;
    };
    // None when the date is missing or unreadable (the message says which).
    static std::optional<Revision> revisionAus(const VeylMap& werte, QDate heute);

    static QString modusText(bool viaAi);

private:
    [[nodiscard]] QCoro::Task<void> scanLauf(int art);
    [[nodiscard]] QCoro::Task<void> halterScanIntern(bool email);
    [[nodiscard]] QCoro::Task<void> ladeKontakteFallsLeer();
    [[nodiscard]] QCoro::Task<void> halterSpeichern(EvuContact halter);
    void melde(const QString& text, QColor farbe, int ms);
    void alleWegUndMelde(const QString& text, QColor farbe, int ms);
    void busy(bool an);
    void nummerEintragen(const QString& ziffern);
    void nachWertAenderung();
    void sprachErgebnis(QLineEdit* ziel, const QString& worte, bool endgueltig);

    WagonListProPageState& m_zustand;
    ProScanUmgebung m_u;
    QPointer<QLineEdit> m_sprachZiel;
    bool m_spracheEingerichtet = false;
};

} // namespace veyl::legacy::wagon_list_pro
