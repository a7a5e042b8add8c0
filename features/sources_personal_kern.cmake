# The payroll engine's core: public holidays so far.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/personal_kern/holiday_helper.cpp src/legacy/personal_kern/holiday_helper.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/legacy/personal_kern/holiday_helper_test.cpp)
