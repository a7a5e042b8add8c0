#include "features/acknowledgements/acknowledgement_center.h"

namespace veyl::acknowledgements {

void AcknowledgementCenter::bind(VeylSession session, QString outboxKey, VeylSubscription watch)
{
    m_watch = std::move(watch);
    m_session = std::move(session);
    m_outboxKey = std::move(outboxKey);
    m_pending.clear();
    Q_EMIT changed();
}

void AcknowledgementCenter::setPending(QStringList ids)
{
    m_pending = std::move(ids);
    Q_EMIT changed();
}

void AcknowledgementCenter::reset()
{
    m_watch.cancel();
    m_session.reset();
    m_outboxKey.reset();
    m_pending.clear();
    Q_EMIT changed();
}

} // namespace veyl::acknowledgements
