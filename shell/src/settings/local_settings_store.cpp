#include "settings/local_settings_store.h"

#include "log/shell_log.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "prefs/preferences.h"

namespace veyl {

std::optional<VeylUserPreferences> LocalSettingsStore::load() const
{
    const std::optional<QString> text = m_device->getText(QString::fromLatin1(kKey));
    if (!text)
        return std::nullopt;
    try {
        return VeylUserPreferences::fromJsonText(*text);
    } catch (const ArgumentError&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Einstellungen auf dem Gerät nicht lesbar"), std::current_exception());
        return std::nullopt;
    }
}

void LocalSettingsStore::save(const VeylUserPreferences& preferences)
{
    m_device->setText(QString::fromLatin1(kKey), preferences.toJsonText());
}

} // namespace veyl
