#include "unified_wagon_list.h"

#include "document/veyl_document.h"

namespace veyl::legacy::wagon_list_pro {

UnifiedWagonList UnifiedWagonList::fromDocument(const VeylDocument& document, const DateTime& readAt)
{
    UnifiedWagonList list;
    list.id = document.id();
    const VeylMap& data = document.data();
    const VeylValue& header = data.value(QStringLiteral("header"));
    if (header.isMap()) {
        for (const auto& [key, value] : header.toMap())
            if (const std::optional<QString> text = value.textForm())
                list.header.insert(key, *text);
    }
    const VeylValue& extra = data.value(QStringLiteral("extra"));
    if (extra.isMap())
        list.extra = extra.toMap();
    list.userId = data.value(QStringLiteral("userId")).textForm().value_or(QString());
    list.tenantId = data.value(QStringLiteral("tenantId")).textForm().value_or(QString());
    list.type = data.value(QStringLiteral("type")).textForm().value_or(QStringLiteral("pro"));
    list.createdAt = document.timestamp(QStringLiteral("createdAt")).value_or(readAt);
    list.isReceived = data.value(QStringLiteral("isReceived")).isTrue();
    const VeylValue& wagons = data.value(QStringLiteral("wagons"));
    if (wagons.isList()) {
        for (const VeylValue& wagon : wagons.toList())
            if (wagon.isMap())
                list.wagons.append(wagon.toMap());
    }
    return list;
}

VeylMap UnifiedWagonList::toFirestore() const
{
    VeylList wagonValues;
    wagonValues.reserve(size_t(wagons.size()));
    for (const VeylMap& wagon : wagons)
        wagonValues.emplace_back(wagon);
    return VeylMap{
        {QStringLiteral("userId"), userId},
        {QStringLiteral("tenantId"), tenantId},
        {QStringLiteral("type"), type},
        {QStringLiteral("createdAt"), createdAt},
        {QStringLiteral("isReceived"), isReceived},
        {QStringLiteral("header"), header},
        {QStringLiteral("wagons"), std::move(wagonValues)},
        {QStringLiteral("extra"), extra},
        {QStringLiteral("formatVersion"), QStringLiteral("1.0")},
    };
}

} // namespace veyl::legacy::wagon_list_pro
