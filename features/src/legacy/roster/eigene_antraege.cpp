#include "legacy/roster/eigene_antraege.h"

#include "legacy/compat/ruduvuza.h"

#include "async/veyl_stream_once.h"
#include "identity/identity.h"
#include "time_off/time_off_request_repository.h"

namespace veyl::legacy::roster {

using time_off::TimeOffRequest;

EigeneAntraege::EigeneAntraege(time_off::TimeOffRequestRepository* repository,
                               std::function<QString()> displayName, std::function<void()> changed)
    : m_repository(repository), m_displayName(std::move(displayName)), m_changed(std::move(changed))
{
}

bool EigeneAntraege::angemeldet() const
{
    return m_repository && m_repository->sessionSource().sessionOrNull().has_value();
}

VeylStream<QList<TimeOffRequest>> EigeneAntraege::meineAntraege() const
{
    if (!angemeldet())
        return veylStreamOf(QList<TimeOffRequest>());
    return m_repository->watchMine();
}

QCoro::Task<void> EigeneAntraege::submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end)
{
    if (!angemeldet())
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    const QString name = m_displayName ? m_displayName() : QString();
    co_await m_repository->submit(kind, start, end, name);
    if (m_changed)
        m_changed();
}

QCoro::Task<bool> EigeneAntraege::zieheAntragZurueck(QString requestId)
{
    if (!angemeldet())
        co_return false;
    co_return co_await m_repository->withdraw(requestId);
}

} // namespace veyl::legacy::roster
