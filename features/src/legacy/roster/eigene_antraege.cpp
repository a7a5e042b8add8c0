#include "legacy/roster/eigene_antraege.h"

namespace veyl::legacy::roster {

using time_off::TimeOffRequest;

EigeneAntraege::EigeneAntraege(DienstplanDaten daten, std::function<QString()> displayName,
                               std::function<void()> changed)
    : m_daten(std::move(daten)), m_displayName(std::move(displayName)), m_changed(std::move(changed))
{
}

VeylStream<QList<TimeOffRequest>> EigeneAntraege::meineAntraege() const
{
    return m_daten.meineAntraege();
}

QCoro::Task<void> EigeneAntraege::submitTimeOffRequest(time_off::TimeOffKind kind, DateTime start, DateTime end)
{
    const QString name = m_displayName ? m_displayName() : QString();
    co_await m_daten.stelleAntrag(name, kind, start, end);
    if (m_changed)
        m_changed();
}

QCoro::Task<bool> EigeneAntraege::zieheAntragZurueck(QString requestId)
{
    co_return co_await m_daten.zieheZurueck(requestId);
}

} // namespace veyl::legacy::roster
