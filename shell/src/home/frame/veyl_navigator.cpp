#include "veyl_navigator.h"

namespace veyl {

VeylNavigator::VeylNavigator(QWidget* root, QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("VeylNavigator"));
    if (root)
        addWidget(root);
}

VeylNavigator* VeylNavigator::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<VeylNavigator*>(const_cast<QWidget*>(w)))
            return navigator;
    }
    return nullptr;
}

QWidget* VeylNavigator::routeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<VeylNavigator*>(w->parentWidget()))
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

void VeylNavigator::push(QWidget* page, std::function<void()> onPopped)
{
    addWidget(page);
    setCurrentWidget(page);
    if (onPopped)
        m_onPopped.append({page, std::move(onPopped)});
    Q_EMIT routesChanged();
}

bool VeylNavigator::remove(QWidget* route)
{
    const int index = indexOf(route);
    if (index <= 0)
        return false;
    QList<std::function<void()>> callbacks;
    while (count() > index) {
        QWidget* gone = widget(count() - 1);
        removeWidget(gone);
        gone->hide();
        for (qsizetype i = m_onPopped.size() - 1; i >= 0; --i) {
            if (m_onPopped[i].route == gone || m_onPopped[i].route.isNull())
                callbacks.append(m_onPopped.takeAt(i).callback);
        }
        gone->deleteLater();
    }
    setCurrentIndex(count() - 1);
    Q_EMIT routesChanged();
    for (const auto& callback : callbacks)
        callback();
    return true;
}

bool VeylNavigator::pop()
{
    if (count() <= 1)
        return false;
    return remove(widget(count() - 1));
}

void VeylNavigator::popToFirst()
{
    if (count() > 1)
        remove(widget(1));
}

bool veylHatSeiteDarunter(const QWidget* widget)
{
    QWidget* route = VeylNavigator::routeOf(widget);
    if (!route)
        return false;
    auto* navigator = qobject_cast<VeylNavigator*>(route->parentWidget());
    return navigator && !navigator->isFirst(route);
}

} // namespace veyl
