#include "device/notifications.h"

#include "device/device_log.h"

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>

namespace veyl::device {

namespace {

class TrayNotifications : public Notifications {
public:
    bool initialise(const NotificationIdentity& identity, std::function<void(const QString&)> onClick) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable() ||
            !QSystemTrayIcon::supportsMessages()) {
            qCInfo(veylDeviceLog) << "Keine Benachrichtigungen: der Arbeitsplatz hat keinen Infobereich";
            return false;
        }
        m_onClick = std::move(onClick);
        m_tray = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        m_tray->setToolTip(identity.applicationName);
        QObject::connect(m_tray.get(), &QSystemTrayIcon::messageClicked, m_tray.get(), [this] {
            if (m_onClick)
                m_onClick(m_lastPayload);
        });
        m_tray->show();
        return true;
    }

    void show(int number, const QString& title, const QString& body, const QString& payload) override
    {
        Q_UNUSED(number);
        if (!m_tray)
            return;
        m_lastPayload = payload;
        m_tray->showMessage(title, body, QSystemTrayIcon::Information);
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::function<void(const QString&)> m_onClick;
    QString m_lastPayload;
};

} // namespace

std::unique_ptr<Notifications> trayNotifications()
{
    return std::make_unique<TrayNotifications>();
}

} // namespace veyl::device
