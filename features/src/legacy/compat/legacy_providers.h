#pragma once

#include <memory>

namespace veyl {
class VeylShellAccount;
}

namespace veyl::compat {

class AuthProvider;
class SearchHistoryService;

// What the application root holds for the older pages: one AuthProvider over
// the shell account (owned here, kept for the life of the root) and the
// process-wide search history (not owned).
struct LegacyProviders {
    std::unique_ptr<AuthProvider> auth;
    SearchHistoryService* searchHistory = nullptr;

    LegacyProviders();
    LegacyProviders(LegacyProviders&&) noexcept;
    LegacyProviders& operator=(LegacyProviders&&) noexcept;
    ~LegacyProviders();
};

LegacyProviders legacyProviders(VeylShellAccount& account);

} // namespace veyl::compat
