#pragma once

#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

// The local draft of a wagon-list editor: one map as JSON text under one
// key of the device preferences ("wagon_list_pro_draft_v1" for the full
// editor, "wagon_list_light_draft_v1" for the light one). One draft per
// editor kind on a device; it survives restarts until the editor clears it.
// The preferences answer at once, so these calls are plain calls.
class WagonDraftStore {
public:
    static constexpr const char* kProKey = "wagon_list_pro_draft_v1";
    static constexpr const char* kLightKey = "wagon_list_light_draft_v1";

    // preferences may be null (none registered): nothing is kept then.
    WagonDraftStore(prefs::Preferences* preferences, QString key);

    const QString& key() const { return m_key; }

    // Stores the map made JSON-ready (WagonDataUtils::makeJsonEncodable).
    // StateError "Entwurf nicht speicherbar: keine Geräteablage" without
    // preferences; a value without JSON form fails with ArgumentError and
    // leaves the stored draft as it was.
    void save(const VeylMap& draft);
    // None without a draft; VeylJsonError when the stored text is no JSON
    // object (the editor then starts without the draft).
    std::optional<VeylMap> load() const;
    void clear();

private:
    prefs::Preferences* m_preferences;
    QString m_key;
};

} // namespace veyl::legacy::wagon_list_pro
