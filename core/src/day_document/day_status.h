#pragma once

#include <QString>

#include <optional>

namespace veyl::day_document {

// The status of a roster day, stored by its name in "dayStatus". The
// declared order is the order in which stored names are matched.
enum class DayStatus { frei, none, urlaub, krank, wunschfrei, storniert, verfuegbar };

// The stored name ("frei", "none", …).
QString name(DayStatus status);
// The German label ("Frei", "Dienst", …, "Ausfall" for storniert).
QString label(DayStatus status);
// Exact match of a stored name; none or any other text gives `none`.
DayStatus dayStatusFrom(const std::optional<QString>& stored);

} // namespace veyl::day_document
