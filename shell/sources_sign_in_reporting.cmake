# The installation's sign-in report once the device is unlocked.
list(APPEND VEYL_SHELL_SOURCES
  src/auth/sign_in_reporting.cpp src/auth/sign_in_reporting.h)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/auth/sign_in_reporting_test.cpp)
