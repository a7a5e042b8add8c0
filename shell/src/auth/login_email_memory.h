#pragma once

#include <QString>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl {

// Remembers one e-mail address on this device for the sign-in page. The key
// survives sign-out; storage errors are logged, never shown. The device
// preferences answer at once, so this does too.
class VeylLoginEmailMemory {
public:
    static constexpr const char* kKey = "veyl_login_email_v1";

    explicit VeylLoginEmailMemory(prefs::Preferences& prefs) : m_prefs(prefs) {}

    // The stored address trimmed; none when absent, blank or unreadable.
    std::optional<QString> load() const;
    // Stores the trimmed address; a blank one is forgotten instead.
    void remember(const QString& address);
    void forget();

private:
    prefs::Preferences& m_prefs;
};

} // namespace veyl
