#pragma once

#include "day_document/shift_entries.h"
#include "hotel/hotel_data.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::month_editor {

// The rules of the day form's hotel, travel and per-diem sections, free of
// widgets, and the hotel suggestion button.

// The first hotel of the day as the copy slot holds it: "name", "phone",
// "location", "fruehstueck", "arrival", "departure".
VeylMap hotelKopieVon(const day_document::DayData& tag);
// Puts a copied first hotel into the day (the six values, nothing else).
void hotelEinfuegen(day_document::DayData& tag, const VeylMap& kopie);

// The station a hotel is suggested for: the last shift that is not cancelled
// and has a place of duty end or a place name that is not blank gives its
// place of duty end, else its place name with the shift's operating-point
// code. None without such a shift.
struct HotelStation {
    QString name;
    std::optional<QString> kuerzel;
    bool operator==(const HotelStation&) const = default;
};
std::optional<HotelStation> hotelStationDesTages(const day_document::DayData& tag);

// The directory's hotels linked to the station, in the directory's order: a
// link whose short code equals the station's code (upper case), or whose
// long name equals the station's name ignoring case and surrounding blanks.
QList<hotel::HotelData> hotelVorschlaegeFuer(const QList<hotel::HotelData>& hotels, const HotelStation& station);

// The map search of an address: https://<host>/maps/search/?api=1&query=…
// with the map service's host of the deployment; empty without a host.
QUrl hotelKartenLink(const QString& adresse);

// The title of a travel block: "VOR dem Dienst" or "NACH dem Dienst", with
// " (Schicht N)" when the day has more than one shift.
QString reiseTitel(bool vorDemDienst, int schichtIndex, int schichtAnzahl);
// The lines of a travel leg: "<TYPE>: <route>", "Zeit: <start> - <end>" and,
// with a hotel, "Hotel: <name>".
QStringList reiseZeilen(const day_document::TravelData& reise);
// "14.00 €": two decimals, a point, then " €".
QString vmaBetragText(double betrag);

// Picks one of the suggested hotels for the station; none when cancelled.
using HotelVorschlagWahl = std::function<QCoro::Task<std::optional<hotel::HotelData>>(
    QWidget* kontext, QList<hotel::HotelData> vorschlaege, QString station)>;

// "Hotel vorschlagen": offers the directory's hotels linked to the day's
// station and enters the chosen one into the day's first hotel, or (second
// flag) shows the second hotel and enters it there; then runs `nachEintrag`.
// Without a station it is disabled and its help text asks for a place of
// work first. A day whose texts were released meanwhile is left alone.
class HotelVorschlagKnopf : public QPushButton {
    Q_OBJECT
public:
    static const QString kOhneStation;

    HotelVorschlagKnopf(std::shared_ptr<day_document::DayData> tag, bool zweites, QList<hotel::HotelData> hotels,
                        HotelVorschlagWahl wahl, std::function<void()> nachEintrag, QWidget* parent = nullptr);

    const std::optional<HotelStation>& station() const { return m_station; }
    // What a press does.
    [[nodiscard]] QCoro::Task<void> vorschlagen();

private:
    std::shared_ptr<day_document::DayData> m_tag;
    bool m_zweites;
    QList<hotel::HotelData> m_hotels;
    HotelVorschlagWahl m_wahl;
    std::function<void()> m_nachEintrag;
    std::optional<HotelStation> m_station;
};

} // namespace veyl::legacy::month_editor
