#include "damage_types.h"

namespace veyl::damage {

QString storedCode(DamageAge age)
{
    return age == DamageAge::existing ? QStringLiteral("Alt") : QStringLiteral("Neu");
}

QString storedLabel(DamageSampleSheet sheet)
{
    switch (sheet) {
    case DamageSampleSheet::u: return QStringLiteral("U");
    case DamageSampleSheet::i: return QStringLiteral("I");
    case DamageSampleSheet::k: return QStringLiteral("K");
    case DamageSampleSheet::m: return QStringLiteral("M");
    case DamageSampleSheet::r1: return QStringLiteral("R1");
    case DamageSampleSheet::setOut: return QStringLiteral("Aussetzen");
    }
    return {};
}

QString storedCode(LoadState state)
{
    return state == LoadState::empty ? QStringLiteral("Leer") : QStringLiteral("Beladen");
}

QString storedCode(WorkshopTiming timing)
{
    return timing == WorkshopTiming::afterUnloading ? QStringLiteral("Nach Entladung") : QStringLiteral("Vor");
}

std::optional<DamageSampleSheet> damageSampleSheetFromLabel(const QString& label)
{
    for (DamageSampleSheet sheet : kDamageSampleSheets) {
        if (storedLabel(sheet) == label)
            return sheet;
    }
    return std::nullopt;
}

std::optional<LoadState> loadStateFromCode(const QString& code)
{
    for (LoadState s : {LoadState::loaded, LoadState::empty}) {
        if (storedCode(s) == code)
            return s;
    }
    return std::nullopt;
}

std::optional<WorkshopTiming> workshopTimingFromCode(const QString& code)
{
    for (WorkshopTiming t : {WorkshopTiming::beforeUnloading, WorkshopTiming::afterUnloading}) {
        if (storedCode(t) == code)
            return t;
    }
    return std::nullopt;
}

QString storedCode(WtuProtocolStatus status)
{
    return status == WtuProtocolStatus::draft ? QStringLiteral("entwurf") : QStringLiteral("abgeschlossen");
}

WtuProtocolStatus wtuProtocolStatusFromCode(const std::optional<QString>& code)
{
    return code && *code == QLatin1String("entwurf") ? WtuProtocolStatus::draft : WtuProtocolStatus::done;
}

} // namespace veyl::damage
