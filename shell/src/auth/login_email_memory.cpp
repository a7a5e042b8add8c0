#include "login_email_memory.h"

#include "log/shell_log.h"

#include "errors/failure_text.h"
#include "prefs/preferences.h"

namespace veyl {

std::optional<QString> VeylLoginEmailMemory::load() const
{
    try {
        const auto stored = m_prefs.getText(QString::fromLatin1(kKey));
        if (!stored || stored->trimmed().isEmpty())
            return std::nullopt;
        return stored->trimmed();
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("E-Mail-Merker nicht lesbar"), std::current_exception());
        return std::nullopt;
    }
}

void VeylLoginEmailMemory::remember(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        forget();
        return;
    }
    try {
        m_prefs.setText(QString::fromLatin1(kKey), trimmed);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("E-Mail-Merker nicht gespeichert"), std::current_exception());
    }
}

void VeylLoginEmailMemory::forget()
{
    try {
        m_prefs.remove(QString::fromLatin1(kKey));
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("E-Mail-Merker nicht entfernt"), std::current_exception());
    }
}

} // namespace veyl
