#pragma once

#include "places/geo_position.h"
#include "places/operating_point.h"
#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::hotel {

// An operating point a hotel of the directory serves: its full name, its
// short code and when the link was made. Two links are the same when their
// short codes are.
struct AssociatedStation {
    QString stationLangname;
    QString stationKurzname;
    std::optional<DateTime> addedAt;

    // "stationLangname" and "stationKurzname" as texts (empty when missing
    // or of another kind), "addedAt" read leniently.
    static AssociatedStation fromMap(const VeylMap& map);

    bool operator==(const AssociatedStation& other) const { return stationKurzname == other.stationKurzname; }
};

// A hotel of the tenant's hotel directory ("hotels" under the tenant).
// Texts as stored (untrimmed) or none. Two hotels are the same when their
// ids and names are.
struct HotelData {
    std::optional<QString> id; // none: not stored yet
    QString name;
    std::optional<QString> phoneNumber;
    std::optional<QString> location;
    std::optional<QString> notes;
    // An http or https address with a host.
    std::optional<QString> website;
    // Normalised; from "email", or from an "E-Mail:" line of older notes.
    std::optional<QString> email;
    std::optional<places::GeoPosition> position;
    places::HotelSource source = places::HotelSource::manual;
    QList<AssociatedStation> associatedStations;

    // The stored record. "name", "phoneNumber", "location" and "notes" of
    // another kind than text make it unreadable (FieldTypeError); the other
    // fields are read leniently.
    static HotelData fromMap(const VeylMap& map, std::optional<QString> id = std::nullopt);

    // The name trimmed and in lower case.
    QString normalizedName() const { return name.trimmed().toLower(); }
    bool operator==(const HotelData& other) const { return id == other.id && name == other.name; }
};

// A text that is an http or https address with a host.
bool isWebAddress(const QString& text);

} // namespace veyl::hotel
