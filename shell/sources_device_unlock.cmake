# The device unlock: its controller, the gate around the window's navigator
# and the switch, over the OS authenticator of platform/device; the key to
# the window's navigator.
list(APPEND VEYL_SHELL_SOURCES
  src/auth/device_unlock_controller.cpp src/auth/device_unlock_controller.h
  src/auth/device_unlock_gate.cpp src/auth/device_unlock_gate.h
  src/home/frame/veyl_navigator_key.cpp src/home/frame/veyl_navigator_key.h)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/auth/device_unlock_controller_test.cpp
  tests/auth/device_unlock_gate_test.cpp)
