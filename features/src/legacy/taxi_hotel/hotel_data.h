#pragma once

#include "places/operating_point.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl::legacy::taxi_hotel {

// A hotel of the tenant's hotel directory, as the search dialogs show and
// make it: the texts as stored (untrimmed) or none. Two hotels are the same
// when their ids and names are.
struct HotelData {
    std::optional<QString> id; // none: not stored yet
    QString name;
    std::optional<QString> phoneNumber;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::optional<QString> website;
    std::optional<QString> email;
    places::HotelSource source = places::HotelSource::manual;

    bool operator==(const HotelData& other) const { return id == other.id && name == other.name; }
    // The name trimmed and in lower case.
    QString normalizedName() const { return name.trimmed().toLower(); }
};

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
