#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace veyl {
class VeylMap;
class VeylValue;
} // namespace veyl

namespace veyl::vehicle {

// The 16 check items of an accident-prevention inspection of a vehicle.
enum class UvvItem {
    lighting,
    brakes,
    steering,
    tyresWheels,
    mirrors,
    windowsWipers,
    horn,
    seatsBelts,
    firstAidKit,
    warningTriangle,
    safetyVests,
    loadSecuring,
    fluids,
    bodywork,
    towBar,
    documents,
};

inline constexpr UvvItem kUvvItems[] = {
    UvvItem::lighting,     UvvItem::brakes,          UvvItem::steering,    UvvItem::tyresWheels,
    UvvItem::mirrors,      UvvItem::windowsWipers,   UvvItem::horn,        UvvItem::seatsBelts,
    UvvItem::firstAidKit,  UvvItem::warningTriangle, UvvItem::safetyVests, UvvItem::loadSecuring,
    UvvItem::fluids,       UvvItem::bodywork,        UvvItem::towBar,      UvvItem::documents,
};

enum class UvvItemResult { ok, defect, notApplicable };
enum class UvvOutcome { passed, passedWithDefects, failed };

// Each value is stored under its name.
QString nameOf(UvvItem item);
QString nameOf(UvvItemResult result);
QString nameOf(UvvOutcome outcome);

using UvvResults = std::map<UvvItem, UvvItemResult>;

// What storing an inspection changed.
struct UvvInspectionSaved {
    // The vehicle's next inspection date was moved by this inspection.
    bool vehicleUpdated = false;
    bool operator==(const UvvInspectionSaved&) const = default;
};

namespace UvvRules {

// Item name → result name; unknown names are skipped, a value that is not a
// map gives no results.
UvvResults decode(const VeylValue& stored);
VeylMap encode(const UvvResults& results);
// Every item has a result; an item that does not apply must be marked so.
bool complete(const UvvResults& results);
// `passedWithDefects` when any item is a defect, else `passed`; only the
// inspector can fail a vehicle.
UvvOutcome suggestedOutcome(const UvvResults& results);
std::optional<UvvOutcome> outcomeOf(const QString& storedName);
// Passed inspections last 12 months; a failed one is over on its own day.
QDate validUntil(const QDate& inspectedOn, UvvOutcome outcome);

} // namespace UvvRules

} // namespace veyl::vehicle
