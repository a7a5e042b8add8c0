#pragma once

#include "time/date_time.h"

#include <QObject>

#include <functional>
#include <optional>

namespace veyl {
struct VeylPushTarget;
class VeylPushInbox;
} // namespace veyl

namespace veyl::roster_day {

// The day of a roster push: kind "dienstplan" and a target key that, trimmed,
// is a real calendar day as yyyyMMdd; else none.
std::optional<DateTime> pushZielTag(const std::optional<VeylPushTarget>& target);

// Takes a pending roster push from the inbox (a pending push of another
// kind stays) and yields its day, or none.
std::optional<DateTime> pushZumTagAbholen(VeylPushInbox& inbox);
std::optional<DateTime> pushZumTagAbholen();

// The day page's reaction to pushes: whenever the pending push changes and
// the page is ready (shown, its pages attached), a roster push is taken and
// the page jumps to its day. A push that comes earlier waits in the inbox
// until the page's first frame calls ersterFrame().
class PushZumTag : public QObject {
    Q_OBJECT
public:
    PushZumTag(std::function<bool()> bereit, std::function<void(const DateTime& day)> springe,
               QObject* parent = nullptr, VeylPushInbox* inbox = nullptr);

    // The page's first frame: takes a pending roster push; true when it
    // jumped (a push day goes before a day handed over by the route).
    bool ersterFrame();

private:
    void geaendert();
    bool abholen();

    std::function<bool()> m_bereit;
    std::function<void(const DateTime&)> m_springe;
    VeylPushInbox& m_inbox;
};

} // namespace veyl::roster_day
