#include "plain_values.h"

namespace veyl::docdb {

VeylValue plainValue(const VeylValue& stored)
{
    switch (stored.kind()) {
    case VeylValue::Kind::Timestamp:
        return VeylValue(stored.toTimestamp()->toLocal());
    case VeylValue::Kind::Reference:
        return VeylValue(stored.toReference().path);
    case VeylValue::Kind::GeoPoint:
        return VeylValue(VeylMap{{QStringLiteral("latitude"), stored.toGeoPoint().latitude},
                                 {QStringLiteral("longitude"), stored.toGeoPoint().longitude}});
    case VeylValue::Kind::Map:
        return VeylValue(plainData(stored.toMap()));
    case VeylValue::Kind::List: {
        VeylList items;
        items.reserve(stored.toList().size());
        for (const VeylValue& item : stored.toList())
            items.push_back(plainValue(item));
        return VeylValue(std::move(items));
    }
    default:
        return stored;
    }
}

VeylMap plainData(const VeylMap& stored)
{
    VeylMap out;
    out.reserve(stored.size());
    for (const auto& [key, value] : stored)
        out.insert(key, plainValue(value));
    return out;
}

} // namespace veyl::docdb
