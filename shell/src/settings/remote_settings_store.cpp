#include "settings/remote_settings_store.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

namespace veyl {

namespace {

// The keys toJson leaves out when their value is none.
const char* const kOptionalKeys[] = {"languageCode", "accentColor", "textTint", "reduceMotion"};

} // namespace

QCoro::Task<std::optional<VeylUserPreferences>> RemoteSettingsStore::load()
{
    const std::optional<VeylSession> session = m_sessions->sessionOrNull();
    if (!session)
        co_return std::nullopt;
    const std::optional<VeylDocument> document =
        co_await m_store->read(collections::users, session->user().value(), *session);
    if (!document)
        co_return std::nullopt;
    const std::optional<VeylMap> stored = document->map(QString::fromLatin1(kField));
    if (!stored)
        co_return std::nullopt;
    co_return VeylUserPreferences::fromJson(*stored);
}

QCoro::Task<void> RemoteSettingsStore::save(VeylUserPreferences preferences)
{
    const std::optional<VeylSession> session = m_sessions->sessionOrNull();
    if (!session)
        co_return;
    VeylMap json = preferences.toJson();
    for (const char* key : kOptionalKeys) {
        const QString name = QString::fromLatin1(key);
        if (!json.contains(name))
            json.insert(name, VeylDelete{});
    }
    // Built before the co_await, no braced list in it: core/src/async/README.md.
    VeylMap write;
    write.insert(QString::fromLatin1(kField), std::move(json));
    co_await m_store->write(collections::users, session->user().value(), std::move(write), *session);
}

} // namespace veyl
