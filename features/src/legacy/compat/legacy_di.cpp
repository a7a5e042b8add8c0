#include "legacy_di.h"

#include <QHash>

namespace veyl::compat {

namespace {
QHash<const void*, void*>& registry()
{
    static QHash<const void*, void*> r;
    return r;
}
} // namespace

void*& LegacyDi::slot(const void* key)
{
    return registry()[key];
}

void LegacyDi::clear()
{
    registry().clear();
}

} // namespace veyl::compat
