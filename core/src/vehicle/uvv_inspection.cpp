#include "uvv_inspection.h"

#include "vehicle/vehicle_deadlines.h"

#include "value/veyl_value.h"

namespace veyl::vehicle {

namespace {

constexpr UvvItemResult kItemResults[] = {UvvItemResult::ok, UvvItemResult::defect, UvvItemResult::notApplicable};
constexpr UvvOutcome kOutcomes[] = {UvvOutcome::passed, UvvOutcome::passedWithDefects, UvvOutcome::failed};
constexpr int kValidMonths = 12;

std::optional<UvvItem> itemOf(const QString& name)
{
    for (UvvItem item : kUvvItems) {
        if (nameOf(item) == name)
            return item;
    }
    return std::nullopt;
}

std::optional<UvvItemResult> itemResultOf(const QString& name)
{
    for (UvvItemResult r : kItemResults) {
        if (nameOf(r) == name)
            return r;
    }
    return std::nullopt;
}

} // namespace

QString nameOf(UvvItem item)
{
    switch (item) {
    case UvvItem::lighting: return QStringLiteral("lighting");
    case UvvItem::brakes: return QStringLiteral("brakes");
    case UvvItem::steering: return QStringLiteral("steering");
    case UvvItem::tyresWheels: return QStringLiteral("tyresWheels");
    case UvvItem::mirrors: return QStringLiteral("mirrors");
    case UvvItem::windowsWipers: return QStringLiteral("windowsWipers");
    case UvvItem::horn: return QStringLiteral("horn");
    case UvvItem::seatsBelts: return QStringLiteral("seatsBelts");
    case UvvItem::firstAidKit: return QStringLiteral("firstAidKit");
    case UvvItem::warningTriangle: return QStringLiteral("warningTriangle");
    case UvvItem::safetyVests: return QStringLiteral("safetyVests");
    case UvvItem::loadSecuring: return QStringLiteral("loadSecuring");
    case UvvItem::fluids: return QStringLiteral("fluids");
    case UvvItem::bodywork: return QStringLiteral("bodywork");
    case UvvItem::towBar: return QStringLiteral("towBar");
    case UvvItem::documents: return QStringLiteral("documents");
    }
    return {};
}

QString nameOf(UvvItemResult result)
{
    switch (result) {
    case UvvItemResult::ok: return QStringLiteral("ok");
    case UvvItemResult::defect: return QStringLiteral("defect");
    case UvvItemResult::notApplicable: return QStringLiteral("notApplicable");
    }
    return {};
}

QString nameOf(UvvOutcome outcome)
{
    switch (outcome) {
    case UvvOutcome::passed: return QStringLiteral("passed");
    case UvvOutcome::passedWithDefects: return QStringLiteral("passedWithDefects");
    case UvvOutcome::failed: return QStringLiteral("failed");
    }
    return {};
}

namespace UvvRules {

UvvResults decode(const VeylValue& stored)
{
    UvvResults results;
    if (!stored.isMap())
        return results;
    for (const auto& [key, value] : stored.toMap()) {
        if (!value.isText())
            continue;
        const auto item = itemOf(key);
        const auto result = itemResultOf(value.toText());
        if (item && result)
            results[*item] = *result;
    }
    return results;
}

VeylMap encode(const UvvResults& results)
{
    VeylMap map;
    for (const auto& [item, result] : results)
        map.insert(nameOf(item), nameOf(result));
    return map;
}

bool complete(const UvvResults& results)
{
    for (UvvItem item : kUvvItems) {
        if (results.count(item) == 0)
            return false;
    }
    return true;
}

UvvOutcome suggestedOutcome(const UvvResults& results)
{
    for (const auto& entry : results) {
        if (entry.second == UvvItemResult::defect)
            return UvvOutcome::passedWithDefects;
    }
    return UvvOutcome::passed;
}

std::optional<UvvOutcome> outcomeOf(const QString& storedName)
{
    for (UvvOutcome o : kOutcomes) {
        if (nameOf(o) == storedName)
            return o;
    }
    return std::nullopt;
}

QDate validUntil(const QDate& inspectedOn, UvvOutcome outcome)
{
    if (outcome == UvvOutcome::failed)
        return inspectedOn.addDays(-1);
    return VehicleDeadlines::plusMonths(inspectedOn, kValidMonths);
}

} // namespace UvvRules

} // namespace veyl::vehicle
