#include "colleague.h"

#include <QHashFunctions>

#include <array>

namespace veyl::staff {

namespace {

constexpr std::array<ColleagueFunction, 4> kFunctions = {
    ColleagueFunction::trainDriver, ColleagueFunction::wagonInspector, ColleagueFunction::shunter,
    ColleagueFunction::other};

} // namespace

QString code(ColleagueFunction function)
{
    switch (function) {
    case ColleagueFunction::trainDriver:
        return QStringLiteral("trainDriver");
    case ColleagueFunction::wagonInspector:
        return QStringLiteral("wagonInspector");
    case ColleagueFunction::shunter:
        return QStringLiteral("shunter");
    case ColleagueFunction::other:
        return QStringLiteral("other");
    }
    return {};
}

ColleagueFunction parseColleagueFunction(const std::optional<QString>& stored)
{
    if (stored) {
        for (ColleagueFunction f : kFunctions) {
            if (code(f) == *stored)
                return f;
        }
    }
    return ColleagueFunction::other;
}

QString Colleague::toString() const
{
    QString s = QStringLiteral("Colleague(") + id + QStringLiteral(", ") + displayName
        + QStringLiteral(", ") + code(function);
    if (!deployable)
        s += QStringLiteral(", nicht einsetzbar");
    return s + u')';
}

std::size_t qHash(const Colleague& colleague, std::size_t seed)
{
    return qHashMulti(seed, colleague.id, colleague.displayName, int(colleague.function),
                      colleague.deployable);
}

} // namespace veyl::staff
