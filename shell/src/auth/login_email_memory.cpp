#include "login_email_memory.h"

#include "prefs/preferences.h"

#include <QDebug>

namespace veyl {

QCoro::Task<std::optional<QString>> VeylLoginEmailMemory::load()
{
    try {
        const auto stored = m_prefs.getText(QString::fromLatin1(kKey));
        if (!stored || stored->trimmed().isEmpty())
            co_return std::nullopt;
        co_return stored->trimmed();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("E-Mail-Merker nicht lesbar: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

QCoro::Task<void> VeylLoginEmailMemory::remember(QString address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        co_await forget();
        co_return;
    }
    try {
        m_prefs.setText(QString::fromLatin1(kKey), trimmed);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("E-Mail-Merker nicht gespeichert: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> VeylLoginEmailMemory::forget()
{
    try {
        m_prefs.remove(QString::fromLatin1(kKey));
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("E-Mail-Merker nicht entfernt: ") + QString::fromUtf8(e.what());
    }
    co_return;
}

} // namespace veyl
