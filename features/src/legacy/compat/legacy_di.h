#pragma once

namespace veyl::compat {

// The service locator of the older features: start-up registers the
// long-lived services (store, file store, session source, paper presenter,
// keeper directory, …) once, and the legacy facade looks them up at every
// call, so a facade made before sign-in works after it. A type that is not
// registered counts as absent. The locator does not own what it holds; the
// composition root does, and unregisters before it destroys. UI thread only.
class LegacyDi {
public:
    // Registers (or replaces) the instance of a type.
    template <typename T>
    static void registerSingleton(T* instance)
    {
        slot(key<T>()) = instance;
    }
    template <typename T>
    static void unregister()
    {
        slot(key<T>()) = nullptr;
    }
    template <typename T>
    static bool isRegistered()
    {
        return slot(key<T>()) != nullptr;
    }
    // The registered instance, or null. Works for a type only declared here.
    template <typename T>
    static T* find()
    {
        return static_cast<T*>(slot(key<T>()));
    }
    // Forgets every registration (tests).
    static void clear();

private:
    // One address per type; complete types are not needed.
    template <typename T>
    static const void* key()
    {
        static const char marker = 0;
        return &marker;
    }
    static void*& slot(const void* key);
};

} // namespace veyl::compat
