#include "prefs_logbook_outbox_storage.h"

#include "prefs/preferences.h"

namespace veyl {

PrefsLogbookOutboxStorage::PrefsLogbookOutboxStorage(prefs::Preferences& preferences) : m_preferences(preferences) {}

std::optional<QString> PrefsLogbookOutboxStorage::readString(const QString& key) const
{
    return m_preferences.getText(key);
}

void PrefsLogbookOutboxStorage::writeString(const QString& key, const QString& text)
{
    m_preferences.setText(key, text);
}

QStringList PrefsLogbookOutboxStorage::readList(const QString& key) const
{
    return m_preferences.getTextList(key).value_or(QStringList());
}

void PrefsLogbookOutboxStorage::writeList(const QString& key, const QStringList& list)
{
    m_preferences.setTextList(key, list);
}

QStringList PrefsLogbookOutboxStorage::keys() const { return m_preferences.keys(); }

} // namespace veyl
