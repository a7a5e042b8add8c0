# Speech input: the recognition interface and this desktop's answer.
list(APPEND VEYL_DEVICE_SOURCES
  src/device/speech_recognition.cpp src/device/speech_recognition.h)
list(APPEND VEYL_DEVICE_TEST_SOURCES tests/speech_recognition_test.cpp)
