#include "veyl_navigator_key.h"

#include "home/frame/veyl_navigator.h"

namespace veyl {

void VeylNavigatorKey::attach(VeylNavigator* navigator)
{
    m_navigator = navigator;
}

VeylNavigator* VeylNavigatorKey::navigator() const
{
    return static_cast<VeylNavigator*>(m_navigator.data());
}

QWidget* VeylNavigatorKey::currentContext() const
{
    VeylNavigator* navigator = this->navigator();
    if (!navigator || !navigator->isVisible())
        return nullptr;
    return navigator->top();
}

VeylNavigatorKey& veylNavigatorKey()
{
    static VeylNavigatorKey key;
    return key;
}

} // namespace veyl
