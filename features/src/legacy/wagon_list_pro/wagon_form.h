#pragma once

#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/wagon_form_zustand.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::legacy::wagon_list_pro {

class LivingBorder;
class WagonAiService;

// What the host gives the form.
struct WagonFormEingaben {
    WagonData wagon;
    // Stations with "A" (long name) and "B" (short name).
    QList<VeylMap> stationList;
    QList<VeylMap> ridList;
    QList<VeylMap> avvCodeList;
    // None: the process-wide history.
    compat::SearchHistoryService* searchHistoryService = nullptr;
    // Receives every changed record.
    std::function<void(const WagonData&)> onChanged;
    QList<WagonData> wagonList;
    double trainWeight = 0;
    int wagonIndex = 0;
};

// The outside world of the form; every unset function takes the program's own.
struct WagonFormUmgebung {
    std::function<QDateTime()> jetzt;
    // The running-ability check (LuType rev) and the overload check as full
    // pages: their damage-code result, none when closed without one.
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, QString wagennummer, VeylMap wagen)>
        luCheckliste;
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, QString wagennummer, double prozent,
                                                      VeylMap wagen, QString versand, QString bestimmung)>
        ueberladungCheckliste;
    std::function<QCoro::Task<void>(QPointer<QWidget>)> profilRechner;
    // The damage history of a wagon (tenant id, raw wagon number).
    std::function<QCoro::Task<void>(QPointer<QWidget>, QString tenantId, QString wagennummer)> schadhistorie;
    std::function<QCoro::Task<std::optional<QDate>>(QPointer<QWidget>, QDate anfang)> datumWaehlen;
    // The keeper file's content; fails when it cannot be read.
    std::function<VeylValue()> halterDatei;
    // The photo question of a scan kind and the failure the scan flow reads;
    // none: the form's WagonAiService (ScanKiAnbindung).
    std::function<ScanFlowRunner::KiLeser(ScanType)> fotoFrage;
    std::shared_ptr<const KiFehlerAuskunft> ki;
    // The text of a photo read on the device (the keeper's address).
    std::function<QCoro::Task<std::optional<QString>>(QString bildPfad)> textLesen;
    // The tenant of the signed-in user, empty when nobody is signed in.
    std::function<QString()> mandant;
};

// The editor of one wagon record: the master-data card "Stammdaten &
// Auslastung" and the processing card "Bearbeitungsdaten", side by side in
// windows wider than 1100 pixels. Each change writes the form into a copy
// of the record and hands it to the host; the form keeps nothing itself.
class WagonForm : public QWidget {
    Q_OBJECT
public:
    WagonForm(WagonFormEingaben eingaben, WagonFormUmgebung umgebung = {}, QWidget* parent = nullptr);
    ~WagonForm() override;

    // The host's new record (after onChanged) or new train figures; the
    // fields keep their text, the computed parts follow the record.
    void setWagon(WagonData wagon);
    void setZug(QList<WagonData> wagonList, double trainWeight, int wagonIndex);

    const WagonFormZustand& zustand() const { return m_zustand; }
    bool scanBusy() const { return m_scanBusy; }
    bool nebeneinander() const { return m_nebeneinander; }
    const QList<EvuHalter>& evuHalter() const { return m_zustand.evuHalter; }

    // The widgets, for tests and the screen.
    QLineEdit* feld(WfFeld feld) const { return m_felder[static_cast<int>(feld)]; }
    QLabel* unlesbarHinweis(WfFeld feld) const { return m_unlesbar[static_cast<int>(feld)]; }
    QComboBox* achsenWahl() const { return m_achsen; }
    QComboBox* bremssohlenWahl() const { return m_bremssohle; }
    QComboBox* ventilWahl() const { return m_ventile; }
    QComboBox* fstbWahl() const { return m_fstb; }
    QAbstractButton* autoSchalter() const { return m_autoSchalter; }
    QAbstractButton* dreiSchalter() const { return m_dreiSchalter; }
    QWidget* stammdatenKarte() const { return m_stammKarte; }
    QWidget* bearbeitungsKarte() const { return m_bearbKarte; }
    QWidget* scanOverlay() const { return m_overlay; }
    QLabel* streckenklasse() const { return m_klasse; }
    QLabel* radsatzlast() const { return m_radsatz; }
    QLabel* meterlast() const { return m_meter; }
    QLabel* auslastungText() const { return m_auslastungText; }
    QLabel* bremsZustand() const { return m_bremsZustand; }
    QLabel* bremsGewicht() const { return m_bremsGewicht; }
    QLabel* revisionStatus() const { return m_revisionStatus; }
    QLabel* autoBremsZeile() const { return m_autoBremsZeile; }
    QPushButton* knopf(const QString& name) const;
    QList<QLineEdit*> containerIdFelder() const;
    QList<QLineEdit*> containerGewichtFelder() const;
    QList<QLabel*> containerHinweise() const;

    // The actions, as their buttons run them.
    QCoro::Task<void> scanGefahrgutTafel();
    QCoro::Task<void> scanRevision();
    QCoro::Task<void> scanBrakeSwitch();
    QCoro::Task<void> scanMaxLoad();
    QCoro::Task<void> scanLoadLimit();
    QCoro::Task<void> scanHalterEmail();
    void starteKomplettScan();
    QCoro::Task<void> revisionWaehlen();
    QCoro::Task<void> luStarten();
    QCoro::Task<void> ueberladungPruefen();
    QCoro::Task<void> profilRechnerOeffnen();
    QCoro::Task<void> schadhistorieZeigen();
    QCoro::Task<void> bahnhofWaehlen();
    QCoro::Task<void> ridWaehlen();
    QCoro::Task<void> avvWaehlen();
    QCoro::Task<void> halterSuchen();
    QCoro::Task<void> loadEvuHalterData();
    QCoro::Task<void> uebernehmeHalterPerEmail(QString email);
    void bremsstellungTippen(const QString& stellung);
    void profilArtSetzen(const QString& art);
    void containerModusUmschalten();
    void containerHinzufuegen();
    void containerEntfernen(int index);

    static inline const QString kBusyText = QStringLiteral("🤖 Anschrift wird ausgewertet …");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void baueStammdaten(QVBoxLayout* karte);
    void baueBearbeitung(QVBoxLayout* karte);
    QWidget* feldBauen(WfFeld feld, const QString& label, bool isNum = true, int maxLength = 0,
                       QWidget* suffix = nullptr);
    QWidget* suchFeldBauen(WfFeld feld, const QString& label, std::function<void()> aktion);
    QPushButton* scanKnopf(const QString& name, const QString& tooltip, std::function<QCoro::Task<void>()> aktion);
    QWidget* revisionsZeile();
    void baueContainer();
    void anzeigen();
    void feldStil(WfFeld feld);
    void felderAusZustand();
    void layoutPruefen();
    void update_();
    void weitergeben(const WagonData& record);
    void setScanBusy(bool busy);
    void scanSnack(const QString& text, std::optional<QColor> farbe = std::nullopt, bool viaAi = false);
    void meldung(const ScanMeldung& m, bool viaAi);
    QCoro::Task<void> scan(ScanType type, QString logPrefix, QString datenSchluessel, QString failureText,
                           bool bremsFehlerText, std::function<ScanMeldung(const VeylMap&, bool)> uebernahme);
    QDateTime jetzt() const;

    WagonFormEingaben m_eingaben;
    WagonFormUmgebung m_umgebung;
    WagonFormZustand m_zustand;
    std::shared_ptr<WagonAiService> m_aiService;
    std::shared_ptr<bool> m_lebt;
    bool m_scanBusy = false;
    bool m_nebeneinander = false;

    std::array<QLineEdit*, kWfFeldAnzahl> m_felder{};
    std::array<QLabel*, kWfFeldAnzahl> m_unlesbar{};
    std::array<LivingBorder*, kWfFeldAnzahl> m_rahmen{};
    QBoxLayout* m_karten = nullptr;
    QWidget* m_stammKarte = nullptr;
    QWidget* m_bearbKarte = nullptr;
    QComboBox* m_achsen = nullptr;
    QComboBox* m_bremssohle = nullptr;
    QComboBox* m_ventile = nullptr;
    QComboBox* m_fstb = nullptr;
    QAbstractButton* m_autoSchalter = nullptr;
    QAbstractButton* m_dreiSchalter = nullptr;
    QWidget* m_autoTeil = nullptr;
    QWidget* m_manuellTeil = nullptr;
    QWidget* m_dreiTeil = nullptr;
    QWidget* m_zweiTeil = nullptr;
    QLabel* m_klasse = nullptr;
    QLabel* m_klasseIcon = nullptr;
    QLabel* m_radsatz = nullptr;
    QLabel* m_meter = nullptr;
    QLabel* m_auslastungText = nullptr;
    QFrame* m_auslastungBalken = nullptr;
    QFrame* m_auslastungFuellung = nullptr;
    QLabel* m_bremsZustand = nullptr;
    QLabel* m_bremsGewicht = nullptr;
    QLabel* m_revisionStatus = nullptr;
    QLabel* m_revisionIcon = nullptr;
    QWidget* m_revisionRahmen = nullptr;
    QLabel* m_autoBremsZeile = nullptr;
    QWidget* m_containerBereich = nullptr;
    QVBoxLayout* m_containerZeilen = nullptr;
    QList<QLineEdit*> m_containerIds;
    QList<QLineEdit*> m_containerGewichte;
    QList<QLabel*> m_containerHinweise;
    QWidget* m_overlay = nullptr;
    QList<QPushButton*> m_scanKnoepfe;
    // The read-only fields that open a picker when tapped.
    QHash<QLineEdit*, std::function<void()>> m_suchAktionen;
};

} // namespace veyl::legacy::wagon_list_pro
