#include "device_acknowledgement_outbox_storage.h"

#include "prefs/preferences.h"

namespace veyl {

DeviceAcknowledgementOutboxStorage::DeviceAcknowledgementOutboxStorage(prefs::Preferences& preferences, QString key)
    : m_preferences(preferences), m_key(std::move(key))
{
}

QList<acknowledgement::AcknowledgementSubject> DeviceAcknowledgementOutboxStorage::load() const
{
    return acknowledgement::AcknowledgementOutboxFormat::decodeAll(m_preferences.getTextList(m_key).value_or(QStringList()));
}

void DeviceAcknowledgementOutboxStorage::save(const QList<acknowledgement::AcknowledgementSubject>& subjects)
{
    if (subjects.isEmpty()) {
        m_preferences.remove(m_key);
        return;
    }
    m_preferences.setTextList(m_key, acknowledgement::AcknowledgementOutboxFormat::encodeAll(subjects));
}

void DeviceAcknowledgementOutboxStorage::clearFor(prefs::Preferences& preferences, const QString& tenantId,
                                                  const QString& userId)
{
    preferences.remove(acknowledgement::AcknowledgementOutboxStorage::keyFor(tenantId, userId));
}

void DeviceAcknowledgementOutboxStorage::clearFor(prefs::Preferences& preferences, const VeylSession& session)
{
    preferences.remove(acknowledgement::AcknowledgementOutboxStorage::keyFor(session));
}

} // namespace veyl
