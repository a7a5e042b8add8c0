# The absence overview's model: who is away on which day of a month or a
# year, from the roster day documents and the pending time-off requests,
# with the group and name filter and the threshold queries.
list(APPEND VEYL_CORE_SOURCES
  src/absence/absence_overview.cpp src/absence/absence_overview.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/absence/absence_overview_test.cpp
)
