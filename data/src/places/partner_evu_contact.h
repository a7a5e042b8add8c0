#pragma once

#include "directory/directory_entries.h"

#include <QString>

namespace veyl {

// A contact of a train operating company that a partner tenant shares from
// its directory.
struct PartnerEvuContact {
    // The partner tenant's display name, or its id when it has none.
    QString partnerName;
    directory::RailwayUndertakingContact contact;

    // How the directory marks the entry's source: "Partner: " and the name.
    QString source() const { return QStringLiteral("Partner: ") + partnerName; }

    bool operator==(const PartnerEvuContact&) const = default;
};

} // namespace veyl
