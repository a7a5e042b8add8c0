#include "vehicle_handover.h"

#include "number/veyl_number.h"

#include <algorithm>
#include <cmath>

namespace veyl::fleet {

QString textOf(HandoverStatus status)
{
    return status == HandoverStatus::confirmed ? QStringLiteral("HandoverStatus.confirmed")
                                               : QStringLiteral("HandoverStatus.open");
}

std::optional<VehicleHandover> VehicleHandover::fromDocument(const VeylDocument& document)
{
    const std::optional<QString> toUserId = document.string(QStringLiteral("toUserId"));
    const std::optional<DateTime> at = document.timestamp(QStringLiteral("handedOverAt"));
    if (!toUserId || !at)
        return std::nullopt;
    VehicleHandover handover;
    handover.id = document.id();
    handover.fromName = document.string(QStringLiteral("fromName"));
    handover.toName = document.string(QStringLiteral("toName")).value_or(QString());
    handover.handedOverAt = *at;
    handover.mileage = document.number(QStringLiteral("mileage")).value_or(0);
    const double fuel = document.number(QStringLiteral("fuelEighths")).value_or(0);
    handover.fuelEighths = std::clamp(int(VeylNumber::round(0, fuel)), 0, 8);
    handover.condition = document.string(QStringLiteral("condition")).value_or(QString());
    const VeylValue& photos = document.data().value(u"photoPaths");
    if (photos.isList())
        for (const VeylValue& item : photos.toList())
            if (item.isText() && !item.toText().isEmpty())
                handover.photoPaths.append(item.toText());
    handover.status = document.data().value(u"status").toText() == u"confirmed" ? HandoverStatus::confirmed
                                                                                : HandoverStatus::open;
    handover.confirmedAt = document.timestamp(QStringLiteral("confirmedAt"));
    handover.confirmRemark = document.string(QStringLiteral("confirmRemark"));
    return handover;
}

} // namespace veyl::fleet
