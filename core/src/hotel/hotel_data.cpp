#include "hotel_data.h"

#include "hotel/hotel_fields.h"

#include "day_document/legacy_store_values.h"
#include "day_document/stored_reading.h"
#include "directory/link_policy.h"
#include "value/veyl_value.h"

namespace veyl::hotel {

AssociatedStation AssociatedStation::fromMap(const VeylMap& map)
{
    const VeylValue& name = map.value(u"stationLangname");
    const VeylValue& code = map.value(u"stationKurzname");
    return {name.isText() ? name.toText() : QString(), code.isText() ? code.toText() : QString(),
            day_document::SafeDateParser::parseNullable(map.value(u"addedAt"))};
}

bool isWebAddress(const QString& text)
{
    return directory::LinkPolicy::isOpenable(text);
}

HotelData HotelData::fromMap(const VeylMap& map, std::optional<QString> id)
{
    const day_document::StoredReader reader(map);
    HotelData hotel;
    hotel.id = std::move(id);
    hotel.name = reader.text(QStringLiteral("name"));
    hotel.phoneNumber = reader.optionalText(QStringLiteral("phoneNumber"));
    hotel.location = reader.optionalText(QStringLiteral("location"));
    hotel.notes = reader.optionalText(QStringLiteral("notes"));
    const VeylValue& website = map.value(u"website");
    if (website.isText() && isWebAddress(website.toText().trimmed()))
        hotel.website = website.toText().trimmed();
    hotel.email = HotelFields::emailOf(map);
    hotel.position = HotelFields::positionOf(map);
    hotel.source = HotelFields::sourceOf(map);
    const VeylValue& stations = map.value(u"associatedStations");
    if (stations.isList()) {
        for (const VeylValue& station : stations.toList()) {
            if (station.isMap())
                hotel.associatedStations.append(AssociatedStation::fromMap(station.toMap()));
        }
    }
    return hotel;
}

} // namespace veyl::hotel
