#pragma once

#include <QString>

#include <optional>

namespace veyl {

// Where a tapped notification leads: the kind of destination ("chat",
// "dienstplan", ...) and optionally the item within it (for the roster the
// day key). The home page maps the route to a destination.
struct VeylPushTarget {
    QString route;
    std::optional<QString> ziel;

    bool operator==(const VeylPushTarget&) const = default;
};

} // namespace veyl
