#pragma once

#include <QPointer>

class QWidget;

namespace veyl {

class VeylNavigator;

// The way to the window's top navigator for code without a widget of its
// own to start from (the AI notice, the purpose notices, the device-unlock
// gate). The composition root attaches the navigator; before that, and once
// it is gone, there is none.
class VeylNavigatorKey {
public:
    void attach(VeylNavigator* navigator);
    VeylNavigator* navigator() const;
    // The navigator's top route while the navigator is shown in a window;
    // null otherwise.
    QWidget* currentContext() const;

private:
    // Held as a widget, so that this header needs no widget headers.
    QPointer<QWidget> m_navigator;
};

// The one key of the application ("veylNavigator"), made on first use.
VeylNavigatorKey& veylNavigatorKey();

} // namespace veyl
