#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace veyl::compat {
class AuthProvider;
}

namespace veyl::veyl_commander {

// A tenant id chosen on the planner page, observable; none at start.
class MandantAuswahl : public QObject {
    Q_OBJECT
public:
    const std::optional<QString>& wert() const { return m_wert; }
    // Notifies only when the value changes.
    void setzen(std::optional<QString> wert);

Q_SIGNALS:
    void geaendert();

private:
    std::optional<QString> m_wert;
};

// The tenant the planner acts for: always the signed-in user's own. An
// operator's remembered choice (device preference "veyl_commander_mandant")
// is kept and offered back to the planner page, but it never changes the
// acting tenant; the store binds every read and write to the session's
// tenant anyway.
namespace VeylMandant {

// The own tenant id trimmed; none when absent or blank. The operator flag
// changes nothing.
std::optional<QString> aufloesen(const std::optional<QString>& eigenerMandant, bool istBetreiber);
// aufloesen of the signed-in user; none when nobody is signed in.
std::optional<QString> fuer(const compat::AuthProvider& auth);
// fuer, or "default".
QString fuerOderDefault(const compat::AuthProvider& auth);
// Whether fuer differs from the user's own tenant id (trimmed).
bool istFremd(const compat::AuthProvider& auth);

// Stores the trimmed id in the device preferences, or removes the key for
// none or a blank id. Never fails: a failure is logged.
void merken(const std::optional<QString>& mandant);
// The remembered id, trimmed; none when absent, blank or unreadable.
std::optional<QString> gemerktLaden();

// The process-wide choice of the planner page.
MandantAuswahl& auswahl();

} // namespace VeylMandant

} // namespace veyl::veyl_commander
