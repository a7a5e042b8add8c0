# The screen-capture block: the interface and this desktop's answer.
list(APPEND VEYL_DEVICE_SOURCES
  src/device/screen_capture.cpp src/device/screen_capture.h
)
list(APPEND VEYL_DEVICE_TEST_SOURCES
  tests/screen_capture_test.cpp
)
