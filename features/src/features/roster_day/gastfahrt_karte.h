#pragma once

#include "hotel/hotel_data.h"

#include "features/roster_day/shift_time_controls.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veyl::day_document {
struct TravelData;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}
namespace veyl::roster {
class DienstplanTagAktionen;
}

namespace veyl::roster_day {

// "1 Übernachtung(en)" for a positive number of nights, else empty.
QString uebernachtungenText(int nights);
// "dd.MM. HH:mm", or "--:--" without a time.
QString gastfahrtZeit(const std::optional<DateTime>& time);
// "dd.MM.yyyy", or "--.--.----" without a date.
QString hotelDatumAnzeige(const std::optional<DateTime>& date);

// The calendar picker of the hotel dates (1 January 2020 to 1 January 2100)
// and the hotel search; tests put their own here.
using KalenderWahl = std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial)>;
using HotelWahl = std::function<QCoro::Task<std::optional<hotel::HotelData>>(QWidget* context)>;
struct GastfahrtWaehler {
    DateTimePicker zeit;
    KalenderWahl datum;
    HotelWahl hotel;
};
// The roster's own: selectDateTime, the platform calendar, showHotelSearch.
GastfahrtWaehler standardGastfahrtWaehler();

// The travel as a passenger before or after one shift of the shown day: a
// collapsible card "Gastfahrt VOR/NACH dem Dienst" with the type, the
// route, start and end, an optional hotel of the directory with check-in
// and check-out and the nights. Every change goes to the view model's
// updateTravelData; travel is never refused by the plan lock. Follows the
// view model; an orange frame marks a travel that overlaps another entry.
class GastfahrtKarte : public QWidget {
    Q_OBJECT
public:
    GastfahrtKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                   std::size_t shift, bool before, QWidget* parent = nullptr,
                   GastfahrtWaehler waehler = standardGastfahrtWaehler());

    // The shown shift's travel record of this card, or none.
    std::optional<day_document::TravelData> reise() const;
    bool ueberschneidet() const;
    bool aufgeklappt() const;
    void setAufgeklappt(bool value);

    QPushButton* kopf() const { return m_kopf; }
    QComboBox* typFeld() const { return m_typ; }
    QLineEdit* streckeFeld() const { return m_strecke; }
    QPushButton* beginnKnopf() const { return m_beginn; }
    QPushButton* endeKnopf() const { return m_ende; }
    QPushButton* hotelKnopf() const { return m_hotel; }
    QWidget* checkZeile() const { return m_checkZeile; }
    QPushButton* checkInKnopf() const { return m_checkIn; }
    QPushButton* checkOutKnopf() const { return m_checkOut; }
    QLabel* naechteLabel() const { return m_naechte; }

    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    day_document::TravelData basis() const;
    void schreibe(const day_document::TravelData& leg);
    QCoro::Task<void> waehleZeit(bool start);
    QCoro::Task<void> waehleHotel();
    QCoro::Task<void> waehleDatum(bool checkIn);

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    std::size_t m_shift;
    bool m_before;
    GastfahrtWaehler m_waehler;
    QPushButton* m_kopf;
    QWidget* m_inhalt;
    QComboBox* m_typ;
    QLineEdit* m_strecke;
    QPushButton* m_beginn;
    QPushButton* m_ende;
    QPushButton* m_hotel;
    QWidget* m_checkZeile;
    QPushButton* m_checkIn;
    QPushButton* m_checkOut;
    QLabel* m_naechte;
    bool m_fuellt = false;
};

} // namespace veyl::roster_day
