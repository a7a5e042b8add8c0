# The week and month overview of the employee's own roster, opened from the
# roster page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/wochenuebersicht.cpp src/legacy/roster/wochenuebersicht.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/wochenuebersicht_test.cpp
)
