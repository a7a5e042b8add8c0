#include "wagon_completeness.h"

#include "number/veyl_number.h"
#include "rail/wagon.h"

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {
namespace {

const VeylValue& vollAt(const VeylMap& wagon, const char* key)
{
    return wagon.value(QString::fromUtf8(key));
}

// A figure above 0, or none.
std::optional<double> vollPresent(const VeylValue& value)
{
    const double number = VeylNumber::tryParseDynamic(value).value_or(0);
    return number > 0 ? std::optional<double>(number) : std::nullopt;
}

bool vollFilled(const VeylValue& value)
{
    return !value.textForm().value_or(QString()).trimmed().isEmpty();
}

// The brake labels in the order the list shows them, whatever order the
// rule names them in.
int vollRank(rail::WagonRequirement requirement)
{
    switch (requirement) {
    case rail::WagonRequirement::brakedWeightEmpty: return 0;
    case rail::WagonRequirement::brakedWeightLoaded: return 1;
    case rail::WagonRequirement::brakedWeightFull: return 2;
    case rail::WagonRequirement::changeoverWeight1: return 3;
    case rail::WagonRequirement::changeoverWeight2: return 4;
    default: return 5;
    }
}

QString vollLabel(rail::WagonRequirement requirement, const rail::WagonBrakeData& brake)
{
    switch (requirement) {
    case rail::WagonRequirement::brakedWeightEmpty:
        return QStringLiteral("Bremsgewicht leer");
    case rail::WagonRequirement::brakedWeightLoaded:
        if (brake.automaticLoadBraking)
            return QStringLiteral("Max. Bremsgewicht");
        return brake.threeStageLoadBraking ? QStringLiteral("Bremsgewicht teil") : QStringLiteral("Bremsgewicht beladen");
    case rail::WagonRequirement::brakedWeightFull:
        return QStringLiteral("Bremsgewicht voll");
    case rail::WagonRequirement::changeoverWeight1:
        return brake.threeStageLoadBraking ? QStringLiteral("Umstellgewicht 1") : QStringLiteral("Umstellgewicht");
    case rail::WagonRequirement::changeoverWeight2:
        return QStringLiteral("Umstellgewicht 2");
    default:
        return {};
    }
}

} // namespace

QStringList WagonVollstaendigkeit::fehlendeFelder(const VeylMap& wagon)
{
    QStringList missing;
    if (!vollFilled(vollAt(wagon, "Gattung")))
        missing.append(QStringLiteral("Gattung"));
    if (!vollPresent(vollAt(wagon, "LüP")))
        missing.append(QStringLiteral("LüP"));
    if (!vollPresent(vollAt(wagon, "Leergewicht")))
        missing.append(QStringLiteral("Leergewicht"));

    rail::WagonBrakeData brake;
    brake.automaticLoadBraking = vollAt(wagon, "AutomLastabbremsung").isTrue();
    brake.threeStageLoadBraking = !brake.automaticLoadBraking && vollAt(wagon, "isThreeStageManual").isTrue();
    brake.brakedWeightEmpty = vollPresent(vollAt(wagon, "Bremsgewicht (leer)"));
    brake.brakedWeightLoaded = vollPresent(vollAt(wagon, "Bremsgewicht (beladen)"));
    brake.brakedWeightFull = vollPresent(vollAt(wagon, "Bremsgewicht (voll)"));
    brake.changeoverWeight1 = vollPresent(vollAt(wagon, "Umstellgewicht1"));
    brake.changeoverWeight2 = vollPresent(vollAt(wagon, "Umstellgewicht2"));
    std::vector<rail::WagonRequirement> brakeMissing = rail::missingRequirements(brake);
    std::stable_sort(brakeMissing.begin(), brakeMissing.end(),
                     [](auto a, auto b) { return vollRank(a) < vollRank(b); });
    for (rail::WagonRequirement requirement : brakeMissing)
        missing.append(vollLabel(requirement, brake));
    return missing;
}

bool WagonVollstaendigkeit::istVollstaendig(const VeylMap& wagon)
{
    return fehlendeFelder(wagon).isEmpty();
}

} // namespace veyl::legacy::wagon_list_pro
