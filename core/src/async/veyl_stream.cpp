#include "veyl_stream.h"

namespace veyl {

VeylSubscription& VeylSubscription::operator=(VeylSubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, {});
    }
    return *this;
}

void VeylSubscription::cancel()
{
    if (auto c = std::exchange(m_cancel, {}))
        c();
}

} // namespace veyl
