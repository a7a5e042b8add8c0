# The tenant's own entries of the roster's choice lists.
list(APPEND VEYL_DATA_SOURCES
  src/roster/roster_options.cpp src/roster/roster_options.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster/roster_options_test.cpp
)
