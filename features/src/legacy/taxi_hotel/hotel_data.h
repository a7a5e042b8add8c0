#pragma once

#include "hotel/hotel_data.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl::legacy::taxi_hotel {

// A hotel of the tenant's hotel directory, as the search dialogs show and
// make it.
using HotelData = veyl::hotel::HotelData;

// Creates hotels in the tenant's hotel directory (the directory's service
// implements it); gives the stored hotel with its new id and the notes
// trimmed or none. Store failures, a refused write included, pass on.
class HotelCreator {
public:
    virtual ~HotelCreator() = default;
    virtual QCoro::Task<HotelData> anlegen(std::optional<QString> notes, std::optional<QString> email, QString name,
                                           std::optional<QString> location, std::optional<QString> phoneNumber) = 0;
};

} // namespace veyl::legacy::taxi_hotel
