#include "device/notifications.h"

#include <gtest/gtest.h>

namespace veyl::device {
namespace {

TEST(TrayNotificationsTest, a_desktop_without_a_tray_declines_and_shows_nothing)
{
    // The tests run offscreen: there is no system tray.
    const auto notifications = trayNotifications();
    bool clicked = false;
    EXPECT_FALSE(notifications->initialise({QStringLiteral("Kastelor"), QStringLiteral("Morvane.Kastelor"), QString()},
                                           [&](const QString&) { clicked = true; }));
    notifications->show(1, QStringLiteral("Titel"), QStringLiteral("Text"), QStringLiteral("id"));
    EXPECT_FALSE(clicked);
}

} // namespace
} // namespace veyl::device
