#include "legacy_providers.h"

#include "auth_provider.h"
#include "search_history_service.h"

namespace veyl::compat {

LegacyProviders::LegacyProviders() = default;
LegacyProviders::LegacyProviders(LegacyProviders&&) noexcept = default;
LegacyProviders& LegacyProviders::operator=(LegacyProviders&&) noexcept = default;
LegacyProviders::~LegacyProviders() = default;

LegacyProviders legacyProviders(VeylShellAccount& account)
{
    LegacyProviders providers;
    providers.auth = std::make_unique<AuthProvider>(account);
    providers.searchHistory = &SearchHistoryService::instance();
    return providers;
}

} // namespace veyl::compat
