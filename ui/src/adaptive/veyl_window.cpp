#include "adaptive/veyl_window.h"

#include <cmath>

namespace veyl {

double VeylWindowClasses::minWidth(VeylWindowClass c)
{
    switch (c) {
    case VeylWindowClass::compact: return 0;
    case VeylWindowClass::medium: return 600;
    case VeylWindowClass::expanded: return 840;
    case VeylWindowClass::large: return 1200;
    case VeylWindowClass::extraLarge: return 1600;
    }
    return 0;
}

double VeylWindowClasses::minHeight(VeylWindowHeight c)
{
    switch (c) {
    case VeylWindowHeight::compact: return 0;
    case VeylWindowHeight::medium: return 480;
    case VeylWindowHeight::expanded: return 900;
    }
    return 0;
}

const char* VeylWindowClasses::name(VeylWindowClass c)
{
    switch (c) {
    case VeylWindowClass::compact: return "compact";
    case VeylWindowClass::medium: return "medium";
    case VeylWindowClass::expanded: return "expanded";
    case VeylWindowClass::large: return "large";
    case VeylWindowClass::extraLarge: return "extraLarge";
    }
    return "compact";
}

const char* VeylWindowClasses::name(VeylWindowHeight c)
{
    switch (c) {
    case VeylWindowHeight::compact: return "compact";
    case VeylWindowHeight::medium: return "medium";
    case VeylWindowHeight::expanded: return "expanded";
    }
    return "compact";
}

VeylWindow VeylWindow::fromSize(const QSizeF& size)
{
    VeylWindow w;
    w.m_width = size.width();
    w.m_height = size.height();
    // NaN compares false everywhere and so stays compact.
    for (auto c : {VeylWindowClass::extraLarge, VeylWindowClass::large, VeylWindowClass::expanded,
                   VeylWindowClass::medium}) {
        if (w.m_width >= VeylWindowClasses::minWidth(c)) {
            w.m_widthClass = c;
            break;
        }
    }
    for (auto c : {VeylWindowHeight::expanded, VeylWindowHeight::medium}) {
        if (w.m_height >= VeylWindowClasses::minHeight(c)) {
            w.m_heightClass = c;
            break;
        }
    }
    return w;
}

VeylNavigationStyle VeylWindow::navigationStyle() const
{
    switch (m_widthClass) {
    case VeylWindowClass::compact: return VeylNavigationStyle::bottomBar;
    case VeylWindowClass::medium: return VeylNavigationStyle::veylCollapsed;
    case VeylWindowClass::expanded: return VeylNavigationStyle::veylExtended;
    case VeylWindowClass::large:
    case VeylWindowClass::extraLarge: return VeylNavigationStyle::drawerPermanent;
    }
    return VeylNavigationStyle::bottomBar;
}

QString VeylWindow::toString() const
{
    return QStringLiteral("VeylWindow(%1x%2, %3/%4)")
        .arg(QString::number(m_width, 'f', 0), QString::number(m_height, 'f', 0),
             QLatin1String(VeylWindowClasses::name(m_widthClass)), QLatin1String(VeylWindowClasses::name(m_heightClass)));
}

} // namespace veyl
