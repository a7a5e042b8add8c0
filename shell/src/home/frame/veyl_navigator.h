#pragma once

#include <QList>
#include <QPointer>
#include <QStackedWidget>

#include <functional>

namespace veyl {

// A stack of pages, one above the other, of which only the top one is shown:
// the home frame at the bottom, pages pushed over it (help, profile, a
// feature's detail page) on top. Each page is a route; popping the top route
// shows the one below again. Pages find the navigator they lie in with of().
class VeylNavigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit VeylNavigator(QWidget* root = nullptr, QWidget* parent = nullptr);

    // The nearest navigator at or above the widget; null when there is none.
    static VeylNavigator* of(const QWidget* widget);
    // The route (page of the stack) that holds the widget; null outside one.
    static QWidget* routeOf(const QWidget* widget);

    // Pushes a page as the new top route. onPopped runs once it is gone.
    void push(QWidget* page, std::function<void()> onPopped = {});
    // Removes the top route (never the first); false when only the first is left.
    bool pop();
    // Pops every route above the first.
    void popToFirst();
    // Removes this route (and every route above it); false for the first one.
    bool remove(QWidget* route);

    int depth() const { return count(); }
    QWidget* top() const { return currentWidget(); }
    bool isFirst(const QWidget* route) const { return count() > 0 && widget(0) == route; }
    bool isCurrent(const QWidget* route) const { return route && currentWidget() == route; }

Q_SIGNALS:
    // The top route changed (a push or a pop).
    void routesChanged();

private:
    struct Popped {
        QPointer<QWidget> route;
        std::function<void()> callback;
    };
    QList<Popped> m_onPopped;
};

// Yes when the widget lies in a route that is not the first of its navigator;
// no outside a navigator.
bool veylHatSeiteDarunter(const QWidget* widget);

} // namespace veyl
