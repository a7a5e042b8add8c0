#include "veyl_push_inbox.h"

namespace veyl {

VeylPushInbox& VeylPushInbox::instance()
{
    static VeylPushInbox inbox;
    return inbox;
}

void VeylPushInbox::setTarget(std::optional<VeylPushTarget> target)
{
    m_target = std::move(target);
    Q_EMIT changed();
}

std::optional<VeylPushTarget> VeylPushInbox::take(const QString& route)
{
    if (!m_target || m_target->route != route)
        return std::nullopt;
    std::optional<VeylPushTarget> taken = std::move(m_target);
    m_target.reset();
    Q_EMIT changed();
    return taken;
}

} // namespace veyl
