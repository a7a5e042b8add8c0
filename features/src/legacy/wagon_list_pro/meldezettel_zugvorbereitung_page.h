#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace veyl::legacy::wagon_list_pro {

class FirestoreService;
struct LokDaten;
struct TrainInfoForEmail;
struct WagenlistenExportDaten;

// The attachments the user picked for an e-mail.
struct ZvAnhaenge {
    bool bremszettel = true;   // the brake sheet as page 2 of the checklist PDF
    bool wagenliste = false;   // the wagon list as a PDF of its own

    bool operator==(const ZvAnhaenge&) const = default;
};

// The train-preparation checklist of one train: general data, papers and
// orders, ten activities with their times, the additional works with the
// order to the train driver, and the locomotive figures of the brake sheet.
// Without a stored record it keeps its content in the device draft; the
// app bar saves the record and links it to the day's shift report, opens the
// saved records, resets, sets all times, writes the forms' PDF and hands
// them to an e-mail draft.
class MeldezettelZugvorbereitungPage : public QWidget {
    Q_OBJECT
public:
    // The outside world; every unset function takes the program's own.
    struct Umgebung {
        std::function<std::optional<compat::AppUser>()> nutzer;
        std::function<prefs::Preferences*()> preferences;
        std::shared_ptr<const FirestoreService> speicher;
        // Links a stored record to the signed-in user's shift report of the
        // day and gives the report's id.
        std::function<QCoro::Task<QString>(QString meldezettelId)> schichtVerknuepfen;
        std::function<QDateTime()> jetzt;
        std::function<QCoro::Task<bool>(QWidget*, QString titel, QString text, QString bestaetigen)> bestaetigen;
        std::function<QCoro::Task<std::optional<LokDaten>>(QPointer<QWidget>)> lokWaehlen;
        std::function<QCoro::Task<std::optional<LokDaten>>(QPointer<QWidget>)> lokAnlegen;
        std::function<QCoro::Task<std::optional<MeldezettelModel>>(QPointer<QWidget>, std::optional<QString> userId)>
            gespeicherteWaehlen;
        // Writes the forms' PDF; none when that failed.
        std::function<std::optional<QString>(const MeldezettelPdfData&, bool mitBremszettel)> pdfSchreiben;
        std::function<bool(const QString& pfad)> oeffnen;
        // The e-mail hand-over: the checklist PDF, the train data and the
        // wagon-list PDF (empty when there is none).
        std::function<QCoro::Task<void>(QWidget*, QString pdf, TrainInfoForEmail info, QString wagenlistePdf)>
            emailEntwurf;
        // Writes the wagon list's PDF; none when that failed.
        std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, const WagenlistenExportDaten&)>
            wagenlistePdf;
        // The summary before an e-mail: true to go on.
        std::function<QCoro::Task<bool>(QWidget*, ZvZusammenfassung, QString zugnummer, QString stufe,
                                        QString eigenerText)>
            zusammenfassungPruefen;
        // The attachments; none when cancelled. The wagon list is offered
        // only when the page has wagons.
        std::function<QCoro::Task<std::optional<ZvAnhaenge>>(QWidget*, bool wagenlisteVorhanden)> anhaengeWaehlen;
        // The operating points with name "A" and short code "B".
        std::function<QCoro::Task<QList<VeylMap>>()> betriebsstellen;
    };

    // A record given by its id (`meldezettelId`) is read from the user's
    // records while the page shows its busy view; when there is none or it
    // cannot be read, the page says so and stays empty, without the draft.
    MeldezettelZugvorbereitungPage(ZugvorbereitungEingaben eingaben, Umgebung umgebung = {},
                                   QWidget* parent = nullptr);

    static inline const QString kNichtGefunden =
        QStringLiteral("Der gespeicherte Meldezettel wurde nicht gefunden.");
    ~MeldezettelZugvorbereitungPage() override;

    const ZugvorbereitungZustand& zustand() const { return m_zustand; }
    bool laedt() const { return m_laedt; }
    bool speichertGerade() const { return m_speichertGerade; }

    // The widgets, for tests and the screen.
    QLineEdit* feld(ZvText feld) const { return m_felder[static_cast<int>(feld)]; }
    QLineEdit* zeitFeld(int taetigkeit) const { return m_zeitFelder[taetigkeit]; }
    QCheckBox* taetigkeitBox(int taetigkeit) const { return m_taetigkeitBoxen[taetigkeit]; }
    QCheckBox* papierBox(int index) const { return m_papierBoxen[index]; }
    QCheckBox* schaedenBox() const { return m_schaedenBox; }
    QComboBox* stufeWahl() const { return m_stufe; }
    QComboBox* achsenWahl() const { return m_achsen; }
    QPlainTextEdit* zusatzarbeitenFeld() const { return m_zusatz; }
    QWidget* baZeile() const { return m_baZeile; }
    QAbstractButton* aktion(const QString& tooltip) const;

    // The actions of the app bar and the locomotive buttons.
    QCoro::Task<void> speichern();
    QCoro::Task<void> gespeicherteOeffnen();
    QCoro::Task<void> zuruecksetzen();
    QCoro::Task<void> alleZeitenJetzt();
    QCoro::Task<void> lokAusDatenbank();
    QCoro::Task<void> neueLok();
    // Writes the PDF (opened when asked, else "PDF erfolgreich erstellt.")
    // and gives its path.
    QCoro::Task<std::optional<QString>> pdfErstellen(bool oeffnen, bool mitBremszettel = true);
    QCoro::Task<void> wagenlisteVorschau();
    QCoro::Task<void> alsEmailSenden();

Q_SIGNALS:
    // A snack-bar message was shown (tests).
    void gemeldet(const QString& text);
    void speichernBeendet();

private:
    void aufbauen();
    void anzeigen();
    void entwurfSpeichern();
    void melden(const QString& text);
    std::optional<QString> nutzerName() const;
    QCoro::Task<QString> kuerzelSuchen(QString name);
    // The export input of the page's wagons with the given short codes.
    WagenlistenExportDaten wagenlistenDaten(const QString& abgangKuerzel, const QString& zielKuerzel) const;
    QCoro::Task<void> gespeichertenLaden(QString id);

    ZugvorbereitungZustand m_zustand;
    Umgebung m_umgebung;
    bool m_laedt = true;
    bool m_speichertGerade = false;
    bool m_zeigt = false;

    QStackedWidget* m_stapel = nullptr;
    std::array<QLineEdit*, kZvTextAnzahl> m_felder{};
    std::array<QLineEdit*, kZvTaetigkeiten> m_zeitFelder{};
    std::array<QAbstractButton*, kZvTaetigkeiten> m_zeitLoeschen{};
    std::array<QCheckBox*, kZvTaetigkeiten> m_taetigkeitBoxen{};
    std::array<QCheckBox*, kZvPapiere> m_papierBoxen{};
    QCheckBox* m_schaedenBox = nullptr;
    QComboBox* m_stufe = nullptr;
    QComboBox* m_achsen = nullptr;
    QPlainTextEdit* m_zusatz = nullptr;
    QWidget* m_baZeile = nullptr;
    QList<QAbstractButton*> m_aktionen;
    QAbstractButton* m_speichernKnopf = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
