# The failures that the adapters of server services raise to the pages.
list(APPEND VEYL_CORE_SOURCES
  src/service_failures/service_exceptions.cpp src/service_failures/service_exceptions.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/service_failures/service_exceptions_test.cpp
)
