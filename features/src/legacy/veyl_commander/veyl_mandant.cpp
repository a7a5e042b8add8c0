#include "veyl_mandant.h"

#include "dispatch/planner_service.h"
#include "errors/failure_text.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "prefs/preferences.h"

#include <exception>
#include <stdexcept>

namespace veyl::veyl_commander {

namespace {

const QString kSchluessel = QStringLiteral("veyl_commander_mandant");


} // namespace

void MandantAuswahl::setzen(std::optional<QString> wert)
{
    if (wert == m_wert)
        return;
    m_wert = std::move(wert);
    Q_EMIT geaendert();
}

namespace VeylMandant {

std::optional<QString> aufloesen(const std::optional<QString>& eigenerMandant, bool istBetreiber)
{
    return dispatch::actingTenant(eigenerMandant, istBetreiber);
}

std::optional<QString> fuer(const compat::AuthProvider& auth)
{
    if (!auth.isAuthenticated())
        return std::nullopt;
    return aufloesen(auth.tenantId(), auth.isOwner());
}

QString fuerOderDefault(const compat::AuthProvider& auth)
{
    return fuer(auth).value_or(QStringLiteral("default"));
}

bool istFremd(const compat::AuthProvider& auth)
{
    const std::optional<QString> mandant = fuer(auth);
    return mandant && *mandant != auth.tenantId().value_or(QString()).trimmed();
}

void merken(const std::optional<QString>& mandant)
{
    try {
        prefs::Preferences* preferences = compat::LegacyDi::find<prefs::Preferences>();
        if (!preferences)
            throw std::runtime_error("keine Geraeteeinstellungen eingetragen");
        const QString id = mandant.value_or(QString()).trimmed();
        if (id.isEmpty())
            preferences->remove(kSchluessel);
        else
            preferences->setText(kSchluessel, id);
    } catch (...) {
        compat::compatLog(QStringLiteral("VeylMandant: Auswahl nicht speicherbar: ") + veylFailureText(std::current_exception()));
    }
}

std::optional<QString> gemerktLaden()
{
    try {
        const prefs::Preferences* preferences = compat::LegacyDi::find<prefs::Preferences>();
        if (!preferences)
            throw std::runtime_error("keine Geraeteeinstellungen eingetragen");
        const QString id = preferences->getText(kSchluessel).value_or(QString()).trimmed();
        if (id.isEmpty())
            return std::nullopt;
        return id;
    } catch (...) {
        compat::compatLog(QStringLiteral("VeylMandant: Auswahl nicht lesbar: ") + veylFailureText(std::current_exception()));
        return std::nullopt;
    }
}

MandantAuswahl& auswahl()
{
    static MandantAuswahl instance;
    return instance;
}

} // namespace VeylMandant

} // namespace veyl::veyl_commander
