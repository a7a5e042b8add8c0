#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document

namespace veyl::legacy::roster {

// The texts of the day page's status card and shift sections, made from a
// roster day without widgets.

// The first non-empty of the trimmed EVU customer, the trimmed customer
// name and the first trimmed EVU customer of a train run; else empty.
QString kundeDerSchicht(const day_document::ShiftSpecificData& shift);
// "ab 06:00", "bis 14:00", "06:00 – 14:00", or empty.
QString geplanteDienstzeit(const day_document::ShiftSpecificData& shift);
// From the first run's departure to the last run's arrival: "A → B",
// "A (Rundlauf)", "ab A", "an B", or empty.
QString schichtStrecke(const day_document::ShiftSpecificData& shift);
// The route, else "1 Zugfahrt" / "n Zugfahrten"; empty without runs.
QString fahrtenUebersicht(const day_document::ShiftSpecificData& shift);
// The positive mileage differences of the runs summed, "156 km gesamt";
// empty when nothing adds up.
QString schichtKilometer(const day_document::ShiftSpecificData& shift);
// The distinct non-empty customers of the shifts joined by " · ".
QString kundeDesTages(const day_document::DayData& day);
// The distinct non-empty trimmed places of the shifts.
QStringList einsatzorteDesTages(const day_document::DayData& day);
// The stay of a hotel from its stored arrival and departure texts: "ab 03.03.",
// "bis 05.03.", "03.03. – 05.03. · 2 Nächte"; empty without dates.
QString hotelZeitraum(const QString& arrival, const QString& departure);
// Any time of today or of a later day (after one second before today's
// local midnight).
bool isTodayOrLater(const DateTime& date, const DateTime& now);

} // namespace veyl::legacy::roster
