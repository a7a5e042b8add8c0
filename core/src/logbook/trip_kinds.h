#pragma once

#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::logbook {

// The kind of a logbook trip. `unknown` stands for a stored kind that is not
// recognised (the raw text is kept on the trip).
enum class TripKind { business, private_, commute, familyHome, unknown };

inline constexpr TripKind kTripKinds[] = {TripKind::business, TripKind::private_, TripKind::commute,
                                          TripKind::familyHome, TripKind::unknown};

// A trip that has started and not yet finished is `open`.
enum class TripStatus { done, open };

enum class VehicleUsage { privateCar, companyCar };

// Which of the two record kinds an offline outbox of the logbook holds.
enum class LogbookKind { trips, vehicles };

// "business", "private", "commute", "familyHome", "unknown".
QString nameOf(TripKind kind);
QString nameOf(TripStatus status);
QString nameOf(VehicleUsage usage);
QString nameOf(LogbookKind kind);

// A stored or typed kind, trimmed and lower-cased: German and English words
// ("geschäftlich", "dienstfahrt", "privat", "arbeitsweg", …); anything else
// is `unknown`.
TripKind parseTripKind(const QString& text);
// `open` for the text "open", `done` for anything else.
TripStatus parseTripStatus(const VeylValue& value);
// `companyCar` for the text "companyCar", `privateCar` for anything else.
VehicleUsage parseVehicleUsage(const VeylValue& value);

} // namespace veyl::logbook
