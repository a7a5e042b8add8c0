# Notifications: the interface and the system tray's message balloons.
list(APPEND VEYL_DEVICE_SOURCES
  src/device/notifications.h
  src/device/tray_notifications.cpp
)
list(APPEND VEYL_DEVICE_TEST_SOURCES
  tests/notifications_test.cpp
)
