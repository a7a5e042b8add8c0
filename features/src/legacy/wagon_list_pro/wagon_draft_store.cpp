#include "wagon_draft_store.h"

#include "wagon_data_utils.h"

#include "json/veyl_json.h"

#include "prefs/preferences.h"

#include "errors/errors.h"

namespace veyl::legacy::wagon_list_pro {

WagonDraftStore::WagonDraftStore(prefs::Preferences* preferences, QString key)
    : m_preferences(preferences), m_key(std::move(key))
{
}

void WagonDraftStore::save(const VeylMap& draft)
{
    if (!m_preferences)
        throw StateError(QStringLiteral("Entwurf nicht speicherbar: keine Geräteablage"));
    // Written only once the whole text exists, so a failure keeps the older draft.
    const QString text = VeylJson::toText(WagonDataUtils::makeJsonEncodable(draft));
    m_preferences->setText(m_key, text);
}

std::optional<VeylMap> WagonDraftStore::load() const
{
    if (!m_preferences)
        return std::nullopt;
    const std::optional<QString> text = m_preferences->getText(m_key);
    if (!text)
        return std::nullopt;
    return VeylJson::parseObject(*text);
}

void WagonDraftStore::clear()
{
    if (m_preferences)
        m_preferences->remove(m_key);
}

} // namespace veyl::legacy::wagon_list_pro
