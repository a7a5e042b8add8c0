#include "veyl_markers.h"

namespace veyl {

namespace server_time {

QString debugText()
{
    return QStringLiteral("VeylServerTime.now");
}

bool isServerTime(const VeylValue& value)
{
    return value.isServerTime();
}

VeylMap resolve(const VeylMap& map)
{
    return resolve(map, [] { return DateTime::now(); });
}

VeylMap resolve(const VeylMap& map, const std::function<DateTime()>& clock)
{
    bool any = false;
    for (const auto& entry : map)
        any = any || entry.second.isServerTime();
    if (!any)
        return map;
    const DateTime now = clock();
    VeylMap out;
    for (const auto& [key, value] : map)
        out.insert(key, value.isServerTime() ? VeylValue(now) : value);
    return out;
}

} // namespace server_time

namespace field_delete {

QString debugText()
{
    return QStringLiteral("VeylDelete.field");
}

Split split(const VeylMap& map)
{
    Split result;
    for (const auto& [key, value] : map) {
        if (value.isDelete())
            result.deletedKeys.append(key);
        else
            result.values.insert(key, value);
    }
    return result;
}

} // namespace field_delete

QString presenceDebugText(VeylPresence presence)
{
    switch (presence) {
    case VeylPresence::present:
        return QStringLiteral("VeylPresence.present");
    case VeylPresence::absent:
        return QStringLiteral("VeylPresence.absent");
    case VeylPresence::unknown:
        return QStringLiteral("VeylPresence.unknown");
    }
    return QString();
}

} // namespace veyl
