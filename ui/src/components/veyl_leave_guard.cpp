#include "veyl_leave_guard.h"

#include <QCloseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace veyl {

namespace {

// Carries the guard as a child object of the page.
class LeaveGuard : public QObject {
public:
    LeaveGuard(QWidget* page, std::function<bool()> mayLeave) : QObject(page), m_mayLeave(std::move(mayLeave))
    {
        setObjectName(QStringLiteral("veylLeaveGuard"));
    }
    bool mayLeave() const { return !m_mayLeave || m_mayLeave(); }
    void replace(std::function<bool()> mayLeave) { m_mayLeave = std::move(mayLeave); }

private:
    std::function<bool()> m_mayLeave;
};

// Refuses the close of its window while a guard inside objects.
class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close && !veylMayLeave(m_window)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

} // namespace

void veylAskBeforeClosing(QWidget* window)
{
    if (!window)
        return;
    window->installEventFilter(new CloseGuard(window));
}

void veylSetLeaveGuard(QWidget* page, std::function<bool()> mayLeave)
{
    if (!page)
        return;
    for (QObject* child : page->children()) {
        if (auto* guard = dynamic_cast<LeaveGuard*>(child)) {
            guard->replace(std::move(mayLeave));
            return;
        }
    }
    new LeaveGuard(page, std::move(mayLeave));
}

bool veylMayLeave(QWidget* page)
{
    if (!page)
        return true;
    QList<QPointer<QObject>> guards;
    const auto all = page->findChildren<QObject*>(QStringLiteral("veylLeaveGuard"));
    for (QObject* object : all)
        guards.append(object);
    for (const QPointer<QObject>& object : guards) {
        auto* guard = dynamic_cast<LeaveGuard*>(object.data());
        if (guard && !guard->mayLeave())
            return false;
    }
    return true;
}

} // namespace veyl
