#pragma once

#include "features/roster_day/gastfahrt_karte.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster_day {

// The hotel card offers its hotel buttons and "Übergangshotel hinzufügen"
// when the shown day is today or later and not acknowledged.
bool hotelKarteBearbeitbar(const day_document::DayData& day, const DateTime& dayDate, const DateTime& now);
// Where the arrival or departure picker starts: the stored date of the
// field; else the arrival at the shown day and the departure one day after
// the arrival, or one day after the shown day without an arrival.
QDate hotelDatumStart(const day_document::DayData& day, const QDate& shownDay, bool arrival);

// The calendar of the hotel dates with its title ("Anreise wählen").
using HotelKalender =
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial, QString title)>;
struct HotelKartenWaehler {
    HotelKalender datum;
    HotelWahl hotel;
};
// The German calendar from 1 January 2020 to 1 January 2100 and the roster's
// hotel search.
HotelKartenWaehler standardHotelKartenWaehler();

// The expandable card "Hotel & Spesen" of the shown day: the hotel of the
// night and an optional transition hotel with their buttons, the arrival and
// departure dates and the two per-diem check boxes. Every change goes to the
// view model's hotel operations; the card follows the view model. An
// acknowledged day shows everything and accepts no input.
class HotelKarte : public QWidget {
    Q_OBJECT
public:
    HotelKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
               QWidget* parent = nullptr, HotelKartenWaehler waehler = standardHotelKartenWaehler());

    bool bearbeitbar() const { return m_bearbeitbar; }
    bool aufgeklappt() const;
    void setAufgeklappt(bool value);
    QPushButton* kopf() const { return m_kopf; }
    QWidget* inhalt() const { return m_inhalt; }
    // The visible button with this text, or null.
    QPushButton* knopf(const QString& text) const;
    // The value text of the visible row with this label, or none.
    std::optional<QString> zeile(const QString& label, bool secondHotel = false) const;
    QPushButton* anreiseKnopf() const { return m_anreise; }
    QPushButton* abreiseKnopf() const { return m_abreise; }
    QPushButton* anreiseLeeren() const { return m_anreiseLeeren; }
    QPushButton* abreiseLeeren() const { return m_abreiseLeeren; }
    QCheckBox* fruehstueck() const { return m_fruehstueck; }
    QCheckBox* abwesenheit() const { return m_abwesenheit; }

    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* hotelBlock(const day_document::DayData& day, bool second);
    QWidget* aktionsZeile(bool second, bool present);
    QCoro::Task<void> waehleHotel(bool second);
    QCoro::Task<void> waehleHotelDatum(bool arrival);

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    HotelKartenWaehler m_waehler;
    QPushButton* m_kopf;
    QWidget* m_inhalt;
    QVBoxLayout* m_hotels;
    QPushButton* m_anreise;
    QPushButton* m_abreise;
    QPushButton* m_anreiseLeeren;
    QPushButton* m_abreiseLeeren;
    QCheckBox* m_fruehstueck;
    QCheckBox* m_abwesenheit;
    bool m_bearbeitbar = false;
};

} // namespace veyl::roster_day
