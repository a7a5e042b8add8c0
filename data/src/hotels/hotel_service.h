#pragma once

#include "hotel/hotel_data.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::hotels {

// The tenant's hotel directory ("hotels" under the tenant): the list of its
// hotels and the creation of one by hand. Every member of the tenant may add
// a hotel. Store and session source are looked at anew on every call.
class HotelService {
public:
    HotelService(VeylStore* store, const VeylSessionSource* sessions);

    // The hotels that are not hidden ("archived") and have a name that is not
    // blank, by the lower-cased name in plain character order. Never fails:
    // without store or session the list is empty, and so it is when the
    // directory cannot be read (one unreadable record included), which is
    // logged "Hotelverzeichnis nicht lesbar: ".
    [[nodiscard]] QCoro::Task<QList<hotel::HotelData>> getAllHotels();

    // Creates a hotel entered by hand: the name and the other texts trimmed
    // (left out when empty), the e-mail normalised, "source" "manual",
    // "createdBy" and "createdAt" (ISO 8601, UTC). Refuses with StateError
    // "Kein Speicher eingetragen." or "Fehler: Nutzer nicht angemeldet.", then
    // ArgumentError "Ein Hotel braucht einen Namen." (name), "Nur http- und
    // https-Adressen." (website), "Keine gueltige E-Mail-Adresse." (email);
    // store failures pass on. Gives the stored hotel with its new id, the
    // notes trimmed or none, and no stations.
    [[nodiscard]] QCoro::Task<hotel::HotelData> anlegen(QString name, std::optional<QString> phoneNumber,
                                                        std::optional<QString> location, std::optional<QString> notes,
                                                        std::optional<QString> email,
                                                        std::optional<QString> website = std::nullopt,
                                                        std::optional<places::GeoPosition> position = std::nullopt);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::hotels
