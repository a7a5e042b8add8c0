#include "features/roster_day/push_zum_tag.h"

#include "roster/daily_entry_repository.h"

#include "home/push/veyl_push_inbox.h"
#include "home/push/veyl_push_target.h"

namespace veyl::roster_day {

namespace {

const QString kDienstplan = QStringLiteral("dienstplan");

} // namespace

std::optional<DateTime> pushZielTag(const std::optional<VeylPushTarget>& target)
{
    if (!target || target->route != kDienstplan || !target->ziel)
        return std::nullopt;
    const QString key = target->ziel->trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return roster::DailyEntryRepository::dayOf(key);
}

std::optional<DateTime> pushZumTagAbholen(VeylPushInbox& inbox)
{
    return pushZielTag(inbox.take(kDienstplan));
}

std::optional<DateTime> pushZumTagAbholen()
{
    return pushZumTagAbholen(VeylPushInbox::instance());
}

PushZumTag::PushZumTag(std::function<bool()> bereit, std::function<void(const DateTime&)> springe, QObject* parent,
                       VeylPushInbox* inbox)
    : QObject(parent), m_bereit(std::move(bereit)), m_springe(std::move(springe)),
      m_inbox(inbox ? *inbox : VeylPushInbox::instance())
{
    connect(&m_inbox, &VeylPushInbox::changed, this, &PushZumTag::geaendert);
}

bool PushZumTag::ersterFrame()
{
    return abholen();
}

void PushZumTag::geaendert()
{
    // A push that comes while the page is not ready waits for the first frame.
    if (m_bereit && !m_bereit())
        return;
    abholen();
}

bool PushZumTag::abholen()
{
    // Only a pending roster push is taken; taking it clears it, which tells
    // the listeners (this one too) once more with nothing left to take.
    const std::optional<VeylPushTarget>& pending = m_inbox.target();
    if (!pending || pending->route != kDienstplan)
        return false;
    const std::optional<DateTime> day = pushZumTagAbholen(m_inbox);
    if (!day || !m_springe)
        return false;
    m_springe(*day);
    return true;
}

} // namespace veyl::roster_day
