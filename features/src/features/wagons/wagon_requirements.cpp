#include "wagon_requirements.h"

#include "veyl_localizations.h"

#include <QStringList>

#include <algorithm>

namespace veyl::wagons {

QString wagonRequirementName(const VeylLocalizations& texts, rail::WagonRequirement requirement)
{
    using R = rail::WagonRequirement;
    switch (requirement) {
    case R::wagonClass:
        return texts.wagonClass();
    case R::axles:
        return texts.axles();
    case R::lengthOverBuffers:
        return texts.lengthOverBuffers();
    case R::tareWeight:
        return texts.tareWeight();
    case R::brakeBlock:
        return texts.brakeBlock();
    case R::handbrake:
        return texts.handbrake();
    case R::handbrakeForce:
        return texts.handbrakeForce();
    case R::controlValves:
        return texts.controlValves();
    case R::brakedWeightEmpty:
        return texts.brakedWeightEmpty();
    case R::brakedWeightLoaded:
        return texts.brakedWeightLoaded();
    case R::brakedWeightFull:
        return texts.brakedWeightFull();
    case R::changeoverWeight1:
        return texts.changeoverWeight1();
    case R::changeoverWeight2:
        return texts.changeoverWeight2();
    }
    return {};
}

QString missingRequirementNames(const VeylLocalizations& texts, const rail::Wagon& wagon)
{
    std::vector<rail::WagonRequirement> missing = wagon.missingRequirements();
    std::sort(missing.begin(), missing.end());
    QStringList names;
    for (const rail::WagonRequirement requirement : missing)
        names.append(wagonRequirementName(texts, requirement));
    return names.join(QStringLiteral(", "));
}

} // namespace veyl::wagons
