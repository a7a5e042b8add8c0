#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>

namespace veyl {
class VeylDocument;
}

namespace veyl::legacy::wagon_list_pro {

// One stored wagon list ("unified_wagon_lists" of the tenant): the header
// texts, the wagon maps and the extra part of the editor that saved it
// ("pro" the full editor, "light" the light one). A received list is the
// copy a colleague shared; its extra part names the sender ("sharedBy") and
// the list it was copied from ("originalDocId").
struct UnifiedWagonList {
    QString id;
    QString userId;
    QString tenantId;
    QString type = QStringLiteral("pro");
    DateTime createdAt;
    bool isReceived = false;
    // Texts only.
    VeylMap header;
    QList<VeylMap> wagons;
    VeylMap extra;

    // Reads a stored document; never fails. A missing or unreadable
    // "createdAt" gives the time of reading.
    static UnifiedWagonList fromDocument(const VeylDocument& document, const DateTime& readAt = DateTime::now());
    // "userId", "tenantId", "type", "createdAt", "isReceived", "header",
    // "wagons", "extra" and "formatVersion" "1.0".
    VeylMap toFirestore() const;

    bool operator==(const UnifiedWagonList&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
