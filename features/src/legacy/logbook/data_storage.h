#pragma once

#include "identity/identity.h"

#include <QStringList>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::logbook {

// The vehicle logbook's storage on this device.
class DataStorage {
public:
    // Empties the signed-in user's logbook stores of this device, of every
    // tenant: the lists "fahrten", "fahrzeuge" and "fuhrpark" with their
    // unsent changes, on the device only (the server keeps its copies), and
    // the store's ".freigabe" key. Other users' stores stay. Without a
    // session nothing happens. Gives the owner prefixes that were emptied.
    static QStringList geraetLeeren(prefs::Preferences& preferences, const std::optional<VeylSession>& session);
};

} // namespace veyl::logbook
