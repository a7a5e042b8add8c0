#include "di/veyl_di.h"

#include "errors/errors.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace veyl {

namespace {

struct Entry {
    void* instance = nullptr;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> owned;
    bool creating = false;
};

struct Registry {
    // Entries keep their address while a factory registers or resolves others.
    QHash<const VeylDi::Key*, std::shared_ptr<Entry>> entries;
    std::vector<const VeylDi::Key*> order;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void forget(const VeylDi::Key* key)
{
    Registry& r = registry();
    r.entries.remove(key);
    std::erase(r.order, key);
}

} // namespace

QString VeylDi::typeName(const char* signature)
{
    // "… [with T = veyl::VeylStore]" (GCC) or "… [T = veyl::VeylStore]" (Clang).
    QString text = QString::fromLatin1(signature);
    const qsizetype start = text.indexOf(QLatin1String("T = "));
    if (start < 0)
        return text;
    text = text.mid(start + 4);
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[;\\]]")));
    if (end >= 0)
        text.truncate(end);
    if (text.startsWith(QLatin1String("veyl::")))
        text.remove(0, 6);
    return text.trimmed();
}

bool VeylDi::contains(const Key* key)
{
    return registry().entries.contains(key);
}

void* VeylDi::resolve(const Key* key, bool required)
{
    const std::shared_ptr<Entry> entry = registry().entries.value(key);
    if (!entry) {
        if (required)
            throw StateError(QStringLiteral("Dienst nicht registriert: ") + key->name);
        return nullptr;
    }
    if (entry->instance || !entry->factory)
        return entry->instance;
    if (entry->creating)
        throw StateError(QStringLiteral("Dienst hängt von sich selbst ab: ") + key->name);
    entry->creating = true;
    try {
        entry->owned = entry->factory();
    } catch (...) {
        entry->creating = false;
        throw;
    }
    entry->creating = false;
    entry->instance = entry->owned.get();
    return entry->instance;
}

void VeylDi::add(const Key* key, void* instance, std::function<std::shared_ptr<void>()> factory)
{
    Registry& r = registry();
    if (r.entries.contains(key))
        throw StateError(QStringLiteral("Dienst ist schon registriert: ") + key->name);
    auto entry = std::make_shared<Entry>();
    entry->instance = instance;
    entry->factory = std::move(factory);
    r.entries.insert(key, std::move(entry));
    r.order.push_back(key);
}

QStringList VeylDi::registrationOrder()
{
    QStringList names;
    for (const Key* key : registry().order)
        names.append(key->name);
    return names;
}

void VeylDi::replaceInstance(const Key* key, void* instance)
{
    if (!instance) {
        forget(key);
        return;
    }
    Registry& r = registry();
    if (const std::shared_ptr<Entry> entry = r.entries.value(key)) {
        entry->instance = instance;
        entry->factory = {};
        entry->owned.reset();
        return;
    }
    add(key, instance, {});
}

void VeylDi::remove(const Key* key)
{
    forget(key);
}

void VeylDi::clearAll()
{
    Registry& r = registry();
    r.entries.clear();
    r.order.clear();
}

VeylDiScope::~VeylDiScope()
{
    // Lazily made services go in the reverse order of their registration.
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it)
        forget(*it);
}

} // namespace veyl
