#pragma once

#include "features/roster_day/shift_time_controls.h"

#include "day_document/shift_entries.h"
#include "roster_day_rules/day_edits.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QBoxLayout;
class QGridLayout;

namespace veyl::roster {
class DienstplanTagAktionen;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class DaySelectionTarget;
class DienstplanInputField;
class KlappKarte;
class LocoNumberField;
class WahlBox;

// The most runs a shift holds.
inline constexpr int kMaxZugfahrten = 5;

// "run_<shift>_<run>", both 0-based: the run's identity on the page and in
// the day check's set of overlapping entries.
QString fahrtSchluessel(int shift, int run);
// The route: "ab <from>", "an <to>", "<from> → <to>", or empty.
QString fahrtStrecke(const day_document::TrainRunEntry& run);
// The times (the planned arrival when no arrival is set): "ab HH:mm",
// "an HH:mm", "HH:mm – HH:mm", or empty.
QString fahrtZeitraum(const day_document::TrainRunEntry& run);
// "Zug: <number>", or "Neue Zugfahrt <index + 1>" without a number.
QString fahrtTitel(const day_document::TrainRunEntry& run, int index);
// "Lok: <number>" or "Keine Loknr.", with "  •  <km> km" when the end
// reading lies above the start.
QString fahrtLokZeile(const day_document::TrainRunEntry& run);
// Route and times joined by "  •  ", the empty ones left out.
QString fahrtUnterzeile(const day_document::TrainRunEntry& run);
// The card starts open only as the first card of a shift with fewer than two runs.
bool fahrtKarteStartetOffen(int index, int runCount);
// "Erste Zugfahrt hinzufügen" / "Weitere Zugfahrt hinzufügen".
QString fahrtHinzufuegenText(int runCount);
// The twelve service types in the drop-down's order, with their labels.
QList<std::pair<day_document::ServiceType, QString>> dienstarten();
// A kilometre reading typed as digits: whole kilometres, none when empty.
std::optional<double> kilometerAusText(const QString& text);
// The stored reading without decimals, empty when none.
QString kilometerText(const std::optional<double>& km);

// The values a run edit takes away (the clear icons and emptied km fields).
struct FahrtEntfernen {
    bool evuCustomer = false;
    bool takeoverTime = false;
    bool startMileage = false;
    bool endMileage = false;
};
// The run with the given values in place and the named ones removed;
// everything else, the planned arrival and the planned run's link included,
// copied.
day_document::TrainRunEntry fahrtGeaendert(const day_document::TrainRunEntry& run,
                                           const veyl::roster::ZugfahrtAenderung& changes, FahrtEntfernen entfernen = {});

// One run of a shift as an expandable card: the header with train and loco,
// km, route and times; the body with service type and company, departure
// and arrival, train and loco number, takeover and km readings, the two
// places and the delete button. A placeholder card (a shift without runs)
// stores the run on its first edit. The card only hands edits to the view
// model; the section gives it the stored run again after every change.
class ZugfahrtKarte : public QWidget {
    Q_OBJECT
public:
    ZugfahrtKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen, int shift,
                  int index, bool platzhalter, DaySelectionTarget* auswahl, DateTimePicker picker,
                  QWidget* parent = nullptr);

    // The stored run (or the placeholder's empty one) and its overlap mark.
    void setFahrt(const day_document::TrainRunEntry& run, bool ueberschneidet);
    const day_document::TrainRunEntry& fahrt() const { return m_run; }
    int index() const { return m_index; }
    bool platzhalter() const { return m_platzhalter; }
    // The placeholder's run was stored: the card now stands for it.
    void setPlatzhalter(bool platzhalter) { m_platzhalter = platzhalter; }
    bool ueberschneidet() const { return m_ueberschneidet; }
    QString schluessel() const;

    KlappKarte* karte() const { return m_karte; }
    QComboBox* dienstart() const { return m_dienstart; }
    WahlBox* evu() const { return m_evu; }
    WahlBox* abfahrt() const { return m_abfahrt; }
    WahlBox* ankunft() const { return m_ankunft; }
    DienstplanInputField* zugnummer() const { return m_zugnr; }
    LocoNumberField* loknummer() const { return m_loknr; }
    WahlBox* uebernahme() const { return m_uebernahme; }
    DienstplanInputField* kmStart() const { return m_kmStart; }
    DienstplanInputField* kmEnde() const { return m_kmEnde; }
    WahlBox* abfahrtsort() const { return m_abfahrtsort; }
    WahlBox* ankunftsort() const { return m_ankunftsort; }
    QWidget* abfahrtsortFinder() const { return m_abfahrtsortFinder; }
    QWidget* ankunftsortFinder() const { return m_ankunftsortFinder; }
    QPushButton* entfernen() const { return m_entfernen; }
    // Departure and arrival side by side (at least 360 wide) or stacked.
    bool zeitenNebeneinander() const { return m_zeitenNebeneinander; }
    // Takeover and km in one row (at least 480 wide) or in two.
    bool uebernahmeInEinerZeile() const { return m_uebernahmeEinzeilig; }

    // The actions of the boxes, also for tests (they return when the pick is over).
    QCoro::Task<void> evuWaehlen();
    QCoro::Task<void> zeitWaehlen(int welche); // 0 departure, 1 arrival, 2 takeover
    QCoro::Task<void> ortWaehlen(bool abfahrt);
    QCoro::Task<void> entfernenFragen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void speichern(const veyl::roster::ZugfahrtAenderung& changes, FahrtEntfernen entfernen = {},
                   bool mitPruefung = false);
    void anordnen(int breite);
    void kopfAktualisieren();

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    int m_shift;
    int m_index;
    bool m_platzhalter;
    DaySelectionTarget* m_auswahl;
    DateTimePicker m_picker;
    day_document::TrainRunEntry m_run;
    bool m_ueberschneidet = false;
    bool m_zeitenNebeneinander = true;
    bool m_uebernahmeEinzeilig = true;
    bool m_setzt = false;

    KlappKarte* m_karte;
    QLabel* m_lokZeile;
    QWidget* m_streckenZeile;
    QLabel* m_strecke;
    QComboBox* m_dienstart;
    WahlBox* m_evu;
    QBoxLayout* m_zeiten;
    QWidget* m_zeitPfeil;
    WahlBox* m_abfahrt;
    WahlBox* m_ankunft;
    DienstplanInputField* m_zugnr;
    LocoNumberField* m_loknr;
    QGridLayout* m_uebernahmeRaster;
    WahlBox* m_uebernahme;
    DienstplanInputField* m_kmStart;
    DienstplanInputField* m_kmEnde;
    WahlBox* m_abfahrtsort;
    WahlBox* m_ankunftsort;
    QWidget* m_abfahrtsortFinder;
    QWidget* m_ankunftsortFinder;
    QPushButton* m_entfernen;
};

// The train runs of one shift on the day page (driver view): one card per
// run, or one placeholder card while the shift has none; below them the add
// button while fewer than five runs are stored and the day is not
// acknowledged, or the note at five. Rebuilt from the view model whenever it
// notifies; the cards stay (with their open state) by position.
class ZugfahrtenAbschnitt : public QWidget {
    Q_OBJECT
public:
    ZugfahrtenAbschnitt(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                        int shift, DaySelectionTarget* auswahl, DateTimePicker picker = {}, QWidget* parent = nullptr);

    // Reads the shift from the view model again.
    void aktualisieren();
    QList<ZugfahrtKarte*> karten() const { return m_karten; }
    QPushButton* hinzufuegen() const { return m_hinzufuegen; }
    QLabel* grenzHinweis() const { return m_grenze; }

private:
    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    int m_shift;
    DaySelectionTarget* m_auswahl;
    DateTimePicker m_picker;
    QList<ZugfahrtKarte*> m_karten;
    QWidget* m_kartenHost;
    QPushButton* m_hinzufuegen;
    QLabel* m_grenze;
};

} // namespace veyl::roster_day
