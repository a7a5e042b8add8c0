#pragma once

#include "document/veyl_document.h"

#include "time/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::fleet {

enum class HandoverStatus { open, confirmed };

// "HandoverStatus.open", "HandoverStatus.confirmed".
QString textOf(HandoverStatus status);

// A handover of a company car from one driver to the next, as read.
struct VehicleHandover {
    QString id;
    std::optional<QString> fromName;
    QString toName;
    DateTime handedOverAt;
    // Kilometres.
    double mileage = 0;
    // Eighths of a full tank, 0 to 8.
    int fuelEighths = 0;
    QString condition;
    QStringList photoPaths;
    HandoverStatus status = HandoverStatus::open;
    std::optional<DateTime> confirmedAt;
    std::optional<QString> confirmRemark;

    // None without a receiver ("toUserId") or a time ("handedOverAt").
    static std::optional<VehicleHandover> fromDocument(const VeylDocument& document);

    bool operator==(const VehicleHandover&) const = default;
};

} // namespace veyl::fleet
