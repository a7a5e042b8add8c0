# Time-off requests and the steps that decide and revoke them.
list(APPEND VEYL_DATA_SOURCES
  src/time_off/time_off_request_repository.cpp src/time_off/time_off_request_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/time_off/time_off_request_repository_test.cpp
)
