# The OS unlock: the authenticator interface and this desktop's answer.
list(APPEND VEYL_DEVICE_SOURCES
  src/device/device_authenticator.cpp src/device/device_authenticator.h)
list(APPEND VEYL_DEVICE_TEST_SOURCES tests/device_authenticator_test.cpp)
