# The office's changes of the tenant's working-time limits.
list(APPEND VEYL_DATA_SOURCES
  src/roster/working_time_limits_repository.cpp src/roster/working_time_limits_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster/working_time_limits_repository_test.cpp
)
