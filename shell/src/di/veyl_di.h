#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace veyl {

// The process's one service locator: a registry keyed by the interface type
// the rest of the program asks for. A registration is an instance, held at
// once (not owned), or a lazy factory whose instance is made on the first
// request and then kept (owned). Registering a type a second time is refused
// with a StateError; asking for a type never registered is a StateError too,
// so code that can run without a service asks isRegistered() first. Types
// need only be declared where they are looked up. UI thread only.
//
// Registrations go through a VeylDiScope, which removes them when it ends:
// the program's scope lives until the process ends, a test's as long as the
// test.
class VeylDi {
public:
    template <typename T>
    static bool isRegistered()
    {
        return contains(key<T>());
    }
    // The instance; a lazy registration makes it now. StateError when the
    // type was never registered.
    template <typename T>
    static T& get()
    {
        return *static_cast<T*>(resolve(key<T>(), true));
    }
    // The instance, or null when the type is not registered.
    template <typename T>
    static T* find()
    {
        return static_cast<T*>(resolve(key<T>(), false));
    }
    // The registered types in the order of their registration.
    static QStringList registrationOrder();

    // The key of a type: one address per type, with its name for messages.
    struct Key {
        QString name;
    };
    template <typename T>
    static const Key* key()
    {
        static const Key k{typeName(__PRETTY_FUNCTION__)};
        return &k;
    }

    // The older pages' way in (replaces and removes single instances);
    // everything else registers through a scope.
    static void replaceInstance(const Key* key, void* instance);
    static void remove(const Key* key);
    // Forgets every registration (tests of the older pages).
    static void clearAll();

private:
    friend class VeylDiScope;
    static QString typeName(const char* signature);
    static bool contains(const Key* key);
    static void* resolve(const Key* key, bool required);
    static void add(const Key* key, void* instance, std::function<std::shared_ptr<void>()> factory);
};

class VeylDiScope {
public:
    VeylDiScope() = default;
    ~VeylDiScope();
    VeylDiScope(const VeylDiScope&) = delete;
    VeylDiScope& operator=(const VeylDiScope&) = delete;

    // Registers the instance under T; StateError when T is registered.
    template <typename T>
    void instance(T* instance)
    {
        VeylDi::add(VeylDi::key<T>(), instance, {});
        m_keys.push_back(VeylDi::key<T>());
    }
    // Registers a factory under T; its instance is made on the first request.
    template <typename T>
    void lazy(std::function<std::unique_ptr<T>()> factory)
    {
        VeylDi::add(VeylDi::key<T>(), nullptr,
                    [factory = std::move(factory)]() -> std::shared_ptr<void> { return std::shared_ptr<T>(factory()); });
        m_keys.push_back(VeylDi::key<T>());
    }

private:
    std::vector<const VeylDi::Key*> m_keys;
};

} // namespace veyl
