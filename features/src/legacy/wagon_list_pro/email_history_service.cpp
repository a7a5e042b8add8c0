#include "email_history_service.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "prefs/preferences.h"

namespace veyl::legacy::wagon_list_pro {

EmailHistoryService::EmailHistoryService(prefs::Preferences* preferences, std::optional<QString> key)
    : m_preferences(preferences), m_key(std::move(key))
{
}

EmailHistoryService EmailHistoryService::fuerAngemeldeten()
{
    const compat::Ruduvuza ruduvuza;
    std::optional<QString> key;
    if (ruduvuza.sitzung())
        key = ruduvuza.geraeteSchluessel(kBaseKey);
    return EmailHistoryService(compat::LegacyDi::find<prefs::Preferences>(), key);
}

QStringList EmailHistoryService::getHistory() const
{
    if (!aktiv())
        return {};
    return m_preferences->getTextList(*m_key).value_or(QStringList{});
}

void EmailHistoryService::addToHistory(const QString& name)
{
    if (!aktiv())
        return;
    QStringList names = getHistory();
    names.removeAll(name);
    names.prepend(name);
    if (names.size() > kMaxEntries)
        names = names.mid(0, kMaxEntries);
    m_preferences->setTextList(*m_key, names);
}

} // namespace veyl::legacy::wagon_list_pro
