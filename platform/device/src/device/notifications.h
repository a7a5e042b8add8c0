#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace veyl::device {

// How the program introduces itself to the desktop's notification service:
// its name, a stable identifier and a GUID derived from it.
struct NotificationIdentity {
    QString applicationName;
    QString identifier;
    QString guid;
};

// The desktop's notifications: plain messages with a title and a text that
// the user may click. A click hands back the payload of the message.
class Notifications {
public:
    virtual ~Notifications() = default;
    // Registers with the service; answers whether it accepted (no service:
    // no). onClick receives the payload of a clicked message.
    virtual bool initialise(const NotificationIdentity& identity, std::function<void(const QString& payload)> onClick) = 0;
    // Shows a message under the number (a message of the same number is
    // replaced where the service can).
    virtual void show(int number, const QString& title, const QString& body, const QString& payload) = 0;
};

// The desktop's own notifications: the message balloon of an icon in the
// system tray. Where the desktop has no tray, initialise answers no. A click
// on a balloon hands back the payload of the last one shown (the tray does
// not say which balloon was clicked, and it shows one at a time).
std::unique_ptr<Notifications> trayNotifications();

} // namespace veyl::device
