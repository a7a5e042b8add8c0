#pragma once

#include <QSizeF>
#include <QString>

namespace veyl {

enum class VeylWindowClass { compact, medium, expanded, large, extraLarge };
enum class VeylWindowHeight { compact, medium, expanded };
enum class VeylNavigationStyle { bottomBar, veylCollapsed, veylExtended, drawerPermanent };

struct VeylWindowClasses {
    static double minWidth(VeylWindowClass c);
    static double minHeight(VeylWindowHeight c);
    static const char* name(VeylWindowClass c);
    static const char* name(VeylWindowHeight c);
};

// The size of the application window in logical pixels and its classes.
// Screens adapt to this, never to the screen the window is on.
class VeylWindow {
public:
    VeylWindow() = default;
    static VeylWindow fromSize(const QSizeF& size);

    double width() const { return m_width; }
    double height() const { return m_height; }
    VeylWindowClass widthClass() const { return m_widthClass; }
    VeylWindowHeight heightClass() const { return m_heightClass; }
    VeylNavigationStyle navigationStyle() const;
    bool isSingleColumn() const { return m_widthClass == VeylWindowClass::compact; }
    QString toString() const;

    friend bool operator==(const VeylWindow& a, const VeylWindow& b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height;
    }

private:
    double m_width = 0;
    double m_height = 0;
    VeylWindowClass m_widthClass = VeylWindowClass::compact;
    VeylWindowHeight m_heightClass = VeylWindowHeight::compact;
};

} // namespace veyl
