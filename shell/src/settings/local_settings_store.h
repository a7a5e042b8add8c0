#pragma once

#include "preferences/veyl_user_preferences.h"

#include <optional>

namespace veyl {

namespace prefs {
class Preferences;
}

// The device's copy of the user's preferences: the JSON text under
// "veyl_user_preferences_v1" in the device's key-value preferences. Holds
// nothing but the reference to them.
class LocalSettingsStore {
public:
    static constexpr const char* kKey = "veyl_user_preferences_v1";

    explicit LocalSettingsStore(prefs::Preferences& device) : m_device(&device) {}

    // The stored value, or none: nothing stored, a text that is not a JSON
    // object, or an object with a value of the wrong type (the program never
    // writes one; such a text is left alone and the next save replaces it).
    std::optional<VeylUserPreferences> load() const;
    // Writes the JSON text; a failing write reaches the caller.
    void save(const VeylUserPreferences& preferences);

private:
    prefs::Preferences* m_device;
};

} // namespace veyl
