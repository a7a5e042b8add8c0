#pragma once

#include "logbook/logbook_trip.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::logbook {

// The two stored forms of the logbook's records. The outbox form is what the
// device keeps and the logbook pages read and write: texts, numbers, yes/no
// values, lists and maps only, so that it can be kept as JSON text. The
// server form is what goes into the document database: emptied optional
// fields carry the delete marker (the upload merges), "lockDeadline" is a
// UTC timestamp and "syncedAt" the server's time. Reading is lenient (older
// records with German keys and words, derived kilometre readings) and never
// fails; writing always gives "schemaVersion" 2.
namespace LogbookCodec {

// The stored word of a kind: "Geschäftlich", "Privat", "Arbeitsweg",
// "Familienheimfahrt"; empty for unknown, which is never written as a word.
QString storedWord(TripKind kind);

// The trip of a map, none when it has no readable "datum" or no reading to
// start from. The id is the given one, or the map's "id" when it is empty.
std::optional<LogbookTrip> readTrip(const QString& id, const VeylMap& map);
// None when neither the given id nor the map's "id" gives one.
std::optional<LogbookVehicle> readVehicle(const QString& id, const VeylMap& map);

VeylMap writeTrip(const LogbookTrip& trip);
VeylMap writeVehicle(const LogbookVehicle& vehicle);

// The optional keys whose emptied values the server form marks for deletion.
const QStringList& tripOptionalKeys();
const QStringList& vehicleOptionalKeys();

// A new map in the server form; the argument stays as it is. Records before
// schema version 2 only get the new "syncedAt".
VeylMap toServer(const VeylMap& map, const QStringList& optionalKeys);
// A stored document as an outbox-form map: date-times become UTC ISO text,
// "id" is the document id.
VeylMap fromServer(const QString& id, const VeylMap& data);

// A date-time value unchanged, whole milliseconds since the epoch as local
// time, ISO text (date alone, or with time after "T" or a blank); else none.
std::optional<DateTime> date(const VeylValue& value);

} // namespace LogbookCodec

} // namespace veyl::logbook
