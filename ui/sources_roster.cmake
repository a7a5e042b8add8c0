# The roster's presentation pieces: day-status presentation and the findings bell.
list(APPEND VEYL_UI_SOURCES
  src/roster/day_status_darstellung.cpp src/roster/day_status_darstellung.h
  src/roster/befund_glocke.cpp src/roster/befund_glocke.h
)
list(APPEND VEYL_UI_TEST_SOURCES
  tests/roster/day_status_darstellung_test.cpp
  tests/roster/befund_glocke_test.cpp
)
