#include "day_status.h"

#include <array>

namespace veyl::day_document {

namespace {

constexpr std::array kStatuses = {DayStatus::frei,       DayStatus::none,      DayStatus::urlaub,
                                  DayStatus::krank,      DayStatus::wunschfrei, DayStatus::storniert,
                                  DayStatus::verfuegbar};

} // namespace

QString name(DayStatus status)
{
    switch (status) {
    case DayStatus::frei:
        return QStringLiteral("frei");
    case DayStatus::none:
        return QStringLiteral("none");
    case DayStatus::urlaub:
        return QStringLiteral("urlaub");
    case DayStatus::krank:
        return QStringLiteral("krank");
    case DayStatus::wunschfrei:
        return QStringLiteral("wunschfrei");
    case DayStatus::storniert:
        return QStringLiteral("storniert");
    case DayStatus::verfuegbar:
        return QStringLiteral("verfuegbar");
    }
    return {};
}

QString label(DayStatus status)
{
    switch (status) {
    case DayStatus::frei:
        return QStringLiteral("Frei");
    case DayStatus::none:
        return QStringLiteral("Dienst");
    case DayStatus::urlaub:
        return QStringLiteral("Urlaub");
    case DayStatus::krank:
        return QStringLiteral("Krank");
    case DayStatus::wunschfrei:
        return QStringLiteral("Wunschfrei");
    case DayStatus::storniert:
        return QStringLiteral("Ausfall");
    case DayStatus::verfuegbar:
        return QStringLiteral("Verfügbar");
    }
    return {};
}

DayStatus dayStatusFrom(const std::optional<QString>& stored)
{
    if (stored) {
        for (DayStatus s : kStatuses) {
            if (name(s) == *stored)
                return s;
        }
    }
    return DayStatus::none;
}

} // namespace veyl::day_document
