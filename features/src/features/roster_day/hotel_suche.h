#pragma once

#include "hotel/hotel_data.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QWidget;


namespace veyl::legacy::roster {
class DienstplanDaten;
}

namespace veyl::roster_day {

// The town of an address: the part after its last comma, trimmed (the
// whole address when it has no comma); empty for an empty address.
QString hotelStadt(const QString& address);
// The five most frequent towns of the hotels' addresses, most frequent
// first (equal counts by town), each with its count.
QList<std::pair<QString, int>> hotelStadtChips(const QList<hotel::HotelData>& hotels);
// The hotel's address contains the town, compared in lower case.
bool hotelInStadt(const hotel::HotelData& hotel, const QString& town);

// The hotel search of the roster: loads the tenant's hotels anew, shows the
// search "Hotel wählen" over them (name or address, town chips, history
// "hotel_search" by the hotel's id) and offers "Neu anlegen" for the typed
// text through the quick hotel entry. Yields the chosen or new hotel, none
// when closed, or when the context is gone before the list arrives.
[[nodiscard]] QCoro::Task<std::optional<hotel::HotelData>> showHotelSearch(QWidget* context,
                                                                         legacy::roster::DienstplanDaten daten);

} // namespace veyl::roster_day
