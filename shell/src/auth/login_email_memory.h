#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl {

// Remembers one e-mail address on this device for the sign-in page. The key
// survives sign-out; storage errors are silent.
class VeylLoginEmailMemory {
public:
    static constexpr const char* kKey = "veyl_login_email_v1";

    explicit VeylLoginEmailMemory(prefs::Preferences& prefs) : m_prefs(prefs) {}

    // The stored address trimmed; none when absent, blank or unreadable.
    QCoro::Task<std::optional<QString>> load();
    // Stores the trimmed address; a blank one is forgotten instead.
    QCoro::Task<void> remember(QString address);
    QCoro::Task<void> forget();

private:
    prefs::Preferences& m_prefs;
};

} // namespace veyl
