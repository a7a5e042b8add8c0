#pragma once

#include "legacy/wagon_list_pro/export_assistent_daten.h"
#include "legacy/wagon_list_pro/export_choice.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "tenant/tenant_features.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

struct LokDaten;

// What the caller of the export wizard hands in.
struct ExportMasterMenuEingaben {
    QString ersteller;
    bool gefahrgut = false;
    QString bremsstellung;  // "G" or "P" as a rule
    QString bemerkung;
    // The issuing train operating company; may fail.
    std::function<QCoro::Task<QString>()> ausstellerLader;
    QList<Schadwagen> schadwagen;
    bool hatAussergewoehnlicheSendung = false;
};

// The export wizard: document type, formatting, a detail step that depends
// on the type (train preparation, inspection-protocol data or the
// international details) and the action. It writes no document; it closes
// with an ExportChoice (ergebnis) or with none. The train-preparation and
// inspection data and the options are the device's shared record, read when
// the wizard opens and stored when an action is chosen.
class ExportMasterMenu : public QDialog {
    Q_OBJECT
public:
    // The outside world; every unset function takes the program's own.
    struct Umgebung {
        std::function<prefs::Preferences*()> preferences;
        // The tenant's owner features; the empty set when nobody is signed in.
        std::function<QCoro::Task<TenantOwnerFeatures>()> besitzerFreigaben;
        // The damage-code catalogue.
        std::function<QCoro::Task<QList<VeylMap>>()> schadcodeKatalog;
        std::function<QDateTime()> jetzt;
        std::function<QCoro::Task<std::optional<QTime>>(QPointer<QWidget>, QTime start)> zeitWaehlen;
        std::function<QCoro::Task<std::optional<QDate>>(QPointer<QWidget>, QDate start, QDate erstes, QDate letztes)>
            datumWaehlen;
        std::function<QCoro::Task<std::optional<LokDaten>>(QPointer<QWidget>)> lokWaehlen;
        std::function<QCoro::Task<std::optional<LokDaten>>(QPointer<QWidget>)> lokAnlegen;
        // The locomotive picker of the international form (unset: its own).
        std::function<QCoro::Task<std::optional<VeylMap>>(QPointer<QWidget>)> lokWahlInternational;
        // The rulebooks and the field help.
        std::function<void(QPointer<QWidget>, QString schluessel)> feldHilfe;
        std::function<void(QPointer<QWidget>)> regelwerkBremszettel;
        std::function<void(QPointer<QWidget>)> regelwerkMeldezettel;
    };

    static constexpr int kTypSchritt = 0;
    static constexpr int kFormatSchritt = 1;
    static constexpr int kDetailSchritt = 2;
    static constexpr int kAktionSchritt = 3;

    ExportMasterMenu(ExportMasterMenuEingaben eingaben, Umgebung umgebung = {}, QWidget* parent = nullptr);
    ~ExportMasterMenu() override;

    int schritt() const { return m_schritt; }
    std::optional<ExportListType> typ() const { return m_typ; }
    // The types whose tiles are offered, in tile order.
    QList<ExportListType> angeboteneTypen() const;
    // The steps shown for the current type and the header's "Schritt n von m".
    QList<int> sichtbareSchritte() const;
    int schrittNummer() const;
    bool hatDetailSchritt() const;
    QString titel() const;

    const ExportAssistentDaten& daten() const { return m_daten; }
    ExportAssistentDaten& daten() { return m_daten; }
    const QString& bremsstellung() const { return m_bremsstellung; }
    const QSet<QString>& altschaeden() const { return m_altschaeden; }
    bool bezettelungLaedt() const { return m_bezettelungLaedt; }
    const QHash<QString, QString>& bezettelungen() const { return m_bezettelungen; }
    const std::optional<QString>& aussteller() const { return m_aussteller; }
    const std::optional<ExportChoice>& ergebnis() const { return m_ergebnis; }
    const std::shared_ptr<const InternationalExportOptions>& internationaleAngaben() const { return m_international; }

    // Navigation as the buttons and tiles do it.
    void waehleTyp(ExportListType typ);
    void weiter();
    void zurueck();
    void waehleAktion(ExportAction aktion);

    // The options of the formatting step.
    void setzeBremsstellung(const QString& stellung);
    void setzeQuerformat(bool quer);
    void setzeOption(bool ExportAssistentDaten::Optionen::*option, bool wert);
    void setzeRundung(std::optional<bool> ladung, std::optional<bool> gesamt);
    void setzeBemerkung(const QString& text);
    // The old/new damage choice of a damaged wagon (digits).
    void setzeAltschaden(const QString& rohNummer, bool alt);
    // The international details reported by the form.
    void setzeInternationaleAngaben(std::shared_ptr<const InternationalExportOptions> angaben);

    // The current step's content (rebuilt on every change).
    QWidget* inhalt() const { return m_inhalt; }
    // Rebuilds the current step now (the wizard does it on the next turn of
    // the event loop after a change).
    void aufbauen();

    // The finish: stores the data and closes with the choice built now.
    ExportChoice baueChoice(ExportAction aktion) const;

signals:
    // After each rebuild of the step.
    void aufgebaut();
    // A short message at the bottom of the screen.
    void gemeldet(const QString& text);

private:
    static QCoro::Task<void> ladeBesitzerFreigaben(QPointer<ExportMasterMenu> self);
    static QCoro::Task<void> ladeBezettelungen(QPointer<ExportMasterMenu> self);
    static QCoro::Task<void> ladeAusstellerBeiBedarf(QPointer<ExportMasterMenu> self);
    static QCoro::Task<void> zeitFeldWaehlen(QPointer<ExportMasterMenu> self, const char* schluessel);
    static QCoro::Task<void> zeitpunktWaehlen(QPointer<ExportMasterMenu> self, const char* schluessel);
    static QCoro::Task<void> lokUebernehmen(QPointer<ExportMasterMenu> self, bool neu);
    void spaeterAufbauen();
    void melden(const QString& text);
    void stempeln(const char* schluessel);

    QWidget* stepType();
    QWidget* stepFormatting();
    QWidget* stepDetail();
    QWidget* stepWuData();
    QWidget* stepMeldezettel();
    QWidget* stepInternational();
    QWidget* stepAction();
    QWidget* lokBlock(const std::optional<QString>& hinweis);
    QWidget* schadwagenKarte(const Schadwagen& wagen);

    ExportMasterMenuEingaben m_eingaben;
    Umgebung m_umgebung;
    int m_schritt = kTypSchritt;
    std::optional<ExportListType> m_typ;
    TenantOwnerFeatures m_freigaben;
    ExportAssistentDaten m_daten;
    QString m_bremsstellung;
    QString m_bemerkung;
    QSet<QString> m_altschaeden;
    QHash<QString, QString> m_bezettelungen;
    bool m_bezettelungLaedt = false;
    std::optional<QString> m_aussteller;
    bool m_ausstellerLaedt = false;
    std::shared_ptr<const InternationalExportOptions> m_international;
    std::optional<ExportChoice> m_ergebnis;
    bool m_aufbauGeplant = false;

    QLabel* m_titel = nullptr;
    QLabel* m_schrittText = nullptr;
    QWidget* m_titelHilfe = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_inhalt = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_weiter = nullptr;
};

// Opens the wizard as a modal dialog; the choice, or none when it was
// closed without an action.
QCoro::Task<std::optional<ExportChoice>> showExportMasterMenu(QPointer<QWidget> context, QString ersteller,
                                                              bool gefahrgut, QString bremsstellung,
                                                              QString bemerkung,
                                                              std::function<QCoro::Task<QString>()> ausstellerLader,
                                                              QList<Schadwagen> schadwagen,
                                                              bool hatAussergewoehnlicheSendung = false);

} // namespace veyl::legacy::wagon_list_pro
