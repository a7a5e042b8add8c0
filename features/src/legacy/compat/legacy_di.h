#pragma once

#include "di/veyl_di.h"

namespace veyl::compat {

// The older features' view of the process's service locator: start-up
// registers the long-lived services once, and the legacy facade looks them
// up at every call, so a facade made before sign-in works after it. A type
// that is not registered counts as absent. Unlike the scopes of start-up,
// registering here replaces an earlier instance and null removes it; the
// locator does not own what is registered here. UI thread only.
class LegacyDi {
public:
    // Registers (or replaces) the instance of a type.
    template <typename T>
    static void registerSingleton(T* instance)
    {
        VeylDi::replaceInstance(VeylDi::key<T>(), instance);
    }
    template <typename T>
    static void unregister()
    {
        VeylDi::remove(VeylDi::key<T>());
    }
    template <typename T>
    static bool isRegistered()
    {
        return VeylDi::isRegistered<T>();
    }
    // The registered instance, or null. Works for a type only declared here.
    template <typename T>
    static T* find()
    {
        return VeylDi::find<T>();
    }
    // Forgets every registration (tests).
    static void clear() { VeylDi::clearAll(); }
};

} // namespace veyl::compat
