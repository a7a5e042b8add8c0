#pragma once

#include "features/roster_day/shift_time_controls.h"

#include "day_document/shift_entries.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QPushButton;

namespace veyl::roster {
class DienstplanTagAktionen;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class HistoryTextField;
class KlappKarte;
class WahlBox;

// Whole hours, ":", two-digit minutes and " h" (65 minutes: "1:05 h").
QString formatDauer(Duration span);
// "travelBefore_<shift>" or "travelAfter_<shift>".
QString wegSchluessel(bool vorher, int shift);
// The route (or "ohne Streckenangabe"), " · " and the duration while the leg
// lasts at least a minute; "nicht erfasst" otherwise.
QString wegUntertitel(const std::optional<day_document::TravelData>& leg);
// Whether the leg lasts at least one minute.
bool wegErfasst(const std::optional<day_document::TravelData>& leg);

// One change of a commute card: the stored leg (a new one when there is
// none) with the changed value and the card's type ("anreise" before the
// shift, "abreise" after it).
struct WegAenderung {
    std::optional<QString> von;
    std::optional<QString> bis;
    std::optional<DateTime> abfahrt;
    std::optional<DateTime> ankunft;
};
day_document::TravelData wegGeaendert(const std::optional<day_document::TravelData>& stored, bool vorher,
                                      const WegAenderung& aenderung);
// What "Löschen" leaves: an empty leg of the card's type.
day_document::TravelData leererWeg(bool vorher);

// The commute card of the Kastelor view: "Anfahrt zur Schicht" (the leg
// before the shift) or "Abfahrt nach der Schicht" (after it), with the
// places in fields that remember earlier entries ("history_weg_orte_v1"),
// departure and arrival, the next-day hint, the duration and "Löschen".
// Open at first while the leg lasts at least a minute; orange while the day
// check finds the leg overlapping. A typed place is never overwritten; a
// change from elsewhere shows once the field is left.
class WegKarte : public QWidget {
    Q_OBJECT
public:
    WegKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen, bool vorher,
             int shift, DateTimePicker picker = {}, QWidget* parent = nullptr);

    void aktualisieren();
    KlappKarte* karte() const { return m_karte; }
    HistoryTextField* von() const { return m_von; }
    HistoryTextField* bis() const { return m_bis; }
    WahlBox* abfahrt() const { return m_abfahrt; }
    WahlBox* ankunft() const { return m_ankunft; }
    QWidget* folgetag() const { return m_folgetag; }
    QWidget* dauerZeile() const { return m_dauerZeile; }
    QLabel* dauer() const { return m_dauer; }
    QPushButton* loeschen() const { return m_loeschen; }
    QString schluessel() const;

    // The time picks, also for tests (they return when the pick is over).
    QCoro::Task<void> zeitWaehlen(bool abfahrt);

private:
    const std::optional<day_document::TravelData>* gespeichert() const;
    void aendern(const WegAenderung& aenderung);
    static void feldSetzen(HistoryTextField* feld, const QString& text);

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    bool m_vorher;
    int m_shift;
    DateTimePicker m_picker;
    KlappKarte* m_karte;
    HistoryTextField* m_von;
    HistoryTextField* m_bis;
    WahlBox* m_abfahrt;
    WahlBox* m_ankunft;
    QWidget* m_folgetag;
    QWidget* m_dauerZeile;
    QLabel* m_dauer;
    QPushButton* m_loeschen;
};

} // namespace veyl::roster_day
