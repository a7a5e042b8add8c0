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

namespace {

bool holdsMarker(const VeylMap& map)
{
    for (const auto& entry : map)
        if (entry.second.isServerTime() || (entry.second.isMap() && holdsMarker(entry.second.toMap())))
            return true;
    return false;
}

VeylMap replaced(const VeylMap& map, const DateTime& now)
{
    VeylMap out;
    for (const auto& [key, value] : map) {
        if (value.isServerTime())
            out.insert(key, VeylValue(now));
        else if (value.isMap())
            out.insert(key, VeylValue(replaced(value.toMap(), now)));
        else
            out.insert(key, value);
    }
    return out;
}

} // namespace

VeylMap resolve(const VeylMap& map, const std::function<DateTime()>& clock)
{
    if (!holdsMarker(map))
        return map;
    return replaced(map, clock());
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
