#pragma once

#include "home/push/veyl_push_target.h"

#include <QObject>

#include <optional>

namespace veyl {

// The one pending push target of the process. The home page puts a target
// here before it opens the target's destination; the page of that
// destination takes it when it starts or when it is told of a change. A
// target of another kind stays for its own page.
class VeylPushInbox : public QObject {
    Q_OBJECT
public:
    static VeylPushInbox& instance();

    const std::optional<VeylPushTarget>& target() const { return m_target; }
    // Replaces the pending target (none clears it) and tells the listeners.
    void setTarget(std::optional<VeylPushTarget> target);
    // The pending target when its route equals the given kind, which is then
    // cleared (listeners are told); otherwise none, and the target stays.
    std::optional<VeylPushTarget> take(const QString& route);

Q_SIGNALS:
    void changed();

private:
    VeylPushInbox() = default;
    std::optional<VeylPushTarget> m_target;
};

} // namespace veyl
