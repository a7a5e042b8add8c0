#pragma once

#include "adaptive/veyl_window.h"

#include <QMargins>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace veyl {

struct VeylTheme;
struct VeylColors;
struct VeylColorScheme;
struct VeylTextTheme;

// What every screen reads of the design system, found from any widget: the
// theme of the nearest ancestor that carries one (VeylContext::setTheme), else
// the application's theme controller, else the default light theme; and the
// window classes from the size of the widget's application window (dialogs
// and popups count as part of the window they belong to).
struct VeylContext {
    static std::shared_ptr<const VeylTheme> theme(const QWidget* widget);
    // Gives a subtree its own theme (a preview, a test); null removes it.
    static void setTheme(QWidget* widget, std::shared_ptr<const VeylTheme> theme);

    static VeylColors veylColors(const QWidget* widget);
    static VeylTextTheme textStyles(const QWidget* widget);
    static VeylColorScheme colors(const QWidget* widget);
    static bool isDarkMode(const QWidget* widget);

    // The application window the widget belongs to.
    static QWidget* appWindow(const QWidget* widget);
    static VeylWindow veylWindow(const QWidget* widget);
    static VeylWindowClass windowClass(const QWidget* widget);
    static bool isCompact(const QWidget* widget);
    static QMargins pagePadding(const QWidget* widget);
    static bool widthAtLeast(const QWidget* widget, VeylWindowClass windowClass);
};

struct VeylAdaptive {
    template <typename T>
    static T value(const QWidget* widget, T compact, T wide)
    {
        return VeylContext::isCompact(widget) ? compact : wide;
    }
};

// Tells a widget when the size of its application window changes, so that it
// can re-lay itself out for the new window class. Follows the widget when it
// is moved to another window.
class VeylWindowWatcher : public QObject {
    Q_OBJECT
public:
    explicit VeylWindowWatcher(QWidget* widget);
    VeylWindow window() const { return m_window; }

signals:
    void windowChanged(const veyl::VeylWindow& window);
    // Only when the width or height class changed.
    void windowClassChanged(const veyl::VeylWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void refresh();
    QWidget* m_widget;
    QPointer<QWidget> m_top;
    VeylWindow m_window;
};

} // namespace veyl
