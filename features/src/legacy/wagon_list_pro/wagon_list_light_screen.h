#pragma once

#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

namespace veyl {
class VeylAppBar;
class VeylSegmentedChoice;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

class WagonListLightScreen;
class WagonSummaryBar;

// The parts of the light editor that other units of the editor supply: the
// list area (cards, table, sort list), the reference data, the scans and
// imports, the checklist, the saved lists and the export. A tool-bar button
// whose part is not supplied is shown disabled.
struct LightSeitenTeile {
    // The list area below the entry card; it follows the state's rebuilds.
    std::function<QWidget*(WagonListLightScreen&)> listenFlaeche;
    // Loads stations, RID list, damage codes and the device stock into the state.
    std::function<void(WagonListLightScreen&)> referenzLaden;
    std::function<void(WagonListLightScreen&)> ladeliste;
    std::function<void(WagonListLightScreen&)> papierliste;
    std::function<void(WagonListLightScreen&)> meldezettel;
    std::function<void(WagonListLightScreen&)> laden;
    std::function<void(WagonListLightScreen&)> exportieren;
    std::function<void(WagonListLightScreen&)> nummerScannen;
    std::function<void(WagonListLightScreen&)> komplettScannen;
    // The ordering mode: the list below the order bar, the head bar (made
    // anew at every rebuild, so its buttons follow the state) and the order
    // bar's button. Unset: the state's own steps.
    std::function<QWidget*(WagonListLightScreen&)> sortierListe;
    std::function<QWidget*(WagonListLightScreen&, QWidget* parent)> sortierKopf;
    std::function<void(WagonListLightScreen&)> reihungUebernehmen;
};

// The light wagon-list editor (destination "wagonListLight"): one scrolling
// page with the train header, the wagon entry, the totals and the wagons.
// It binds its widgets to a `WagonListLightScreenState` and rebuilds what
// depends on it when the state says so.
class WagonListLightScreen : public QWidget {
    Q_OBJECT
public:
    explicit WagonListLightScreen(WagonListLightEingaben eingaben = {}, QWidget* parent = nullptr);
    ~WagonListLightScreen() override;

    // The parts supplied by the editor's other units, for every page made afterwards.
    static LightSeitenTeile& teile();

    WagonListLightScreenState& zustand() { return *m_zustand; }
    // The inputs of the header and the number field.
    QLineEdit* feld(LightText text) const { return m_felder[size_t(text)]; }
    // A tool-bar button by its tooltip; none when absent.
    QAbstractButton* werkzeug(const QString& tooltip) const;
    QAbstractButton* plusKnopf() const { return m_plus; }
    QWidget* eingabeKarte() const { return m_eingabe; }
    // Whether the entry card lays the scan buttons on a second line.
    bool zweizeilig() const { return m_zweizeilig; }
    // The width the number field needs for a full wagon number (`_feldBraucht`).
    int feldBraucht() const;
    // The body while the ordering mode is off (header, entry, list).
    QScrollArea* rollflaeche() const { return m_rolle; }

    // A message in the colour of its role (`_melde`).
    void zeigeMeldung(const QString& text, LightRolle rolle, int ms);

    // The header's pickers; public for the header card's buttons and tests.
    [[nodiscard]] QCoro::Task<void> datumWaehlen();
    [[nodiscard]] QCoro::Task<void> bahnhofWaehlen(bool bestimmung);
    [[nodiscard]] QCoro::Task<void> showRidSelectionDialogForHeader();

signals:
    void gemeldet(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bauen();
    QWidget* kopfleisteBauen();
    QWidget* kopfbereichBauen();
    QWidget* eingabeBauen();
    QWidget* karte(const QString& icon, const QString& titel, QList<QWidget*> kinder, bool offen);
    QLineEdit* feldBauen(LightText text, const QString& label, QWidget* parent);
    void eingabeAnordnen();
    void aufbauen();
    void texteUebernehmen();
    void oeffnen();
    [[nodiscard]] QCoro::Task<void> oeffnenNachDemErstenBild();
    void undoZeigen(const QString& text, int token);
    void undoSchliessen(int token);
    void umgebungFuellen();

    std::unique_ptr<WagonListLightScreenState> m_zustand;
    std::array<QLineEdit*, kLightTextAnzahl> m_felder{};
    VeylAppBar* m_appBar = nullptr;
    QWidget* m_kopfSlot = nullptr;
    QWidget* m_sortKopf = nullptr;
    QList<QAbstractButton*> m_werkzeuge;
    QWidget* m_spinner = nullptr;
    QAbstractButton* m_ansichtKnopf = nullptr;
    QAbstractButton* m_pruefKnopf = nullptr;
    QLabel* m_pruefZahl = nullptr;
    QWidget* m_kritisch = nullptr;
    QWidget* m_luecke = nullptr;
    QScrollArea* m_rolle = nullptr;
    QWidget* m_eingabe = nullptr;
    QHBoxLayout* m_eingabeOben = nullptr;
    QHBoxLayout* m_eingabeUnten = nullptr;
    QWidget* m_nummernRahmen = nullptr;
    QWidget* m_scans = nullptr;
    QAbstractButton* m_plus = nullptr;
    QList<QAbstractButton*> m_scanKnoepfe;
    bool m_zweizeilig = false;
    QWidget* m_lastwechsel = nullptr;
    QVBoxLayout* m_lastwechselSlot = nullptr;
    QVBoxLayout* m_summenSlot = nullptr;
    QVBoxLayout* m_sortSummenSlot = nullptr;
    // The totals strip in the body and above the order bar.
    std::array<WagonSummaryBar*, 2> m_summen{};
    QWidget* m_sortSeite = nullptr;
    QWidget* m_reihung = nullptr;
    QWidget* m_liste = nullptr;
    QWidget* m_schleier = nullptr;
    QAbstractButton* m_ridLeeren = nullptr;
    VeylSegmentedChoice* m_bremse = nullptr;
    int m_undoToken = -1;
    QString m_undoText;
    bool m_undoVerbunden = false;
    bool m_geoeffnet = false;
};

QWidget* buildWagonListLightScreen(const VeylPageRequest& request, QWidget* parent);

} // namespace veyl::legacy::wagon_list_pro
