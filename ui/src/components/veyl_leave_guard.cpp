#include "veyl_leave_guard.h"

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

} // namespace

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
