# The day page's information boxes (the day's checks, the office's lock, the
# employee's confirmation), the delete confirmation and the overlap warning.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_day/tages_hinweise.cpp src/features/roster_day/tages_hinweise.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_day/tages_hinweise_test.cpp
)
