# The reduced-motion setting: the interface and this desktop's answer.
list(APPEND VEYL_DEVICE_SOURCES
  src/device/motion_preference.cpp src/device/motion_preference.h
)
list(APPEND VEYL_DEVICE_TEST_SOURCES
  tests/motion_preference_test.cpp
)
