#pragma once

#include "preferences/veyl_user_preferences.h"

#include <QCoroTask>

#include <optional>

namespace veyl {

class VeylStore;
class VeylSessionSource;

// The cloud copy of the user's preferences: the field "uiPreferences" of the
// signed-in user's own document in "users". Without a session it reads
// nothing and writes nothing. Both must outlive it.
class RemoteSettingsStore {
public:
    static constexpr const char* kField = "uiPreferences";

    RemoteSettingsStore(VeylStore& store, const VeylSessionSource& sessions) : m_store(&store), m_sessions(&sessions) {}

    // None without a session, without the document or without a map under
    // "uiPreferences"; a map that cannot be read raises its ArgumentError, a
    // failing read the store's error.
    [[nodiscard]] QCoro::Task<std::optional<VeylUserPreferences>> load();
    // Merges {"uiPreferences": …} into the user's document, so the rest of
    // it stays untouched. The optional keys the value leaves out are removed
    // from the stored map as well: a merge alone would keep a language or
    // colour the user has since cleared, and it would come back on the next
    // start.
    [[nodiscard]] QCoro::Task<void> save(VeylUserPreferences preferences);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl
