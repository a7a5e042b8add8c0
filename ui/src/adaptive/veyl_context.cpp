#include "adaptive/veyl_context.h"

#include "theme/veyl_theme.h"
#include "theme/veyl_theme_controller.h"

#include <QEvent>
#include <QWidget>

namespace veyl {

namespace {

// Carries a theme for the widget it is a child of.
class ThemeScope : public QObject {
public:
    ThemeScope(QWidget* owner, std::shared_ptr<const VeylTheme> t) : QObject(owner), theme(std::move(t))
    {
        setObjectName(QStringLiteral("veylThemeScope"));
    }
    std::shared_ptr<const VeylTheme> theme;
};

ThemeScope* scopeOf(const QWidget* widget)
{
    for (QObject* child : widget->children()) {
        if (child->objectName() == QLatin1String("veylThemeScope"))
            return static_cast<ThemeScope*>(child);
    }
    return nullptr;
}

std::shared_ptr<const VeylTheme> defaultTheme()
{
    static const auto theme = VeylTheme::light(VeylThemeConfig{});
    return theme;
}

bool belongsToParentWindow(const QWidget* top)
{
    const Qt::WindowType type = top->windowType();
    return type == Qt::Dialog || type == Qt::Popup || type == Qt::Sheet || type == Qt::Tool ||
           type == Qt::ToolTip;
}

} // namespace

std::shared_ptr<const VeylTheme> VeylContext::theme(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (ThemeScope* scope = scopeOf(w))
            return scope->theme;
    }
    if (VeylThemeController* controller = VeylThemeController::instance())
        return controller->current();
    return defaultTheme();
}

void VeylContext::setTheme(QWidget* widget, std::shared_ptr<const VeylTheme> theme)
{
    if (!widget)
        return;
    delete scopeOf(widget);
    if (theme)
        new ThemeScope(widget, std::move(theme));
    widget->update();
    VeylThemeNotifier::instance().notify();
}

VeylColors VeylContext::veylColors(const QWidget* widget)
{
    const auto t = theme(widget);
    if (t->colors)
        return *t->colors;
    static const VeylColors light = VeylColors::fromPalette(VeylBrightness::light);
    static const VeylColors dark = VeylColors::fromPalette(VeylBrightness::dark);
    return t->colorScheme.brightness == VeylBrightness::dark ? dark : light;
}

VeylTextTheme VeylContext::textStyles(const QWidget* widget)
{
    return theme(widget)->textTheme;
}

VeylColorScheme VeylContext::colors(const QWidget* widget)
{
    return theme(widget)->colorScheme;
}

bool VeylContext::isDarkMode(const QWidget* widget)
{
    return theme(widget)->colorScheme.brightness == VeylBrightness::dark;
}

QWidget* VeylContext::appWindow(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    QWidget* top = widget->window();
    while (top->parentWidget() && belongsToParentWindow(top))
        top = top->parentWidget()->window();
    return top;
}

VeylWindow VeylContext::veylWindow(const QWidget* widget)
{
    const QWidget* top = appWindow(widget);
    return top ? VeylWindow::fromSize(QSizeF(top->size())) : VeylWindow::fromSize(QSizeF(0, 0));
}

VeylWindowClass VeylContext::windowClass(const QWidget* widget)
{
    return veylWindow(widget).widthClass();
}

bool VeylContext::isCompact(const QWidget* widget)
{
    return windowClass(widget) == VeylWindowClass::compact;
}

QMargins VeylContext::pagePadding(const QWidget* widget)
{
    const int side = isCompact(widget) ? 16 : 32;
    return QMargins(side, 16, side, 16);
}

bool VeylContext::widthAtLeast(const QWidget* widget, VeylWindowClass windowClass)
{
    return VeylWindowClasses::minWidth(VeylContext::windowClass(widget)) >= VeylWindowClasses::minWidth(windowClass);
}

VeylWindowWatcher::VeylWindowWatcher(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
    attach();
    m_window = VeylContext::veylWindow(widget);
}

void VeylWindowWatcher::attach()
{
    QWidget* top = VeylContext::appWindow(m_widget);
    if (top == m_top)
        return;
    if (m_top)
        m_top->removeEventFilter(this);
    m_top = top;
    if (m_top && m_top != m_widget)
        m_top->installEventFilter(this);
}

void VeylWindowWatcher::refresh()
{
    const VeylWindow now = VeylContext::veylWindow(m_widget);
    if (now == m_window)
        return;
    const bool classChanged =
        now.widthClass() != m_window.widthClass() || now.heightClass() != m_window.heightClass();
    m_window = now;
    emit windowChanged(now);
    if (classChanged)
        emit windowClassChanged(now);
}

bool VeylWindowWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        attach();
        refresh();
    } else if (watched == m_top && event->type() == QEvent::Resize) {
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace veyl
