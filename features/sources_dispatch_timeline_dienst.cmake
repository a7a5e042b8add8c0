# Dispatch timeline: the roster layer of the driver lanes (shift, reported
# run, travel, day-status and cancellation items) placed from day documents.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/timeline_dienst_balken.cpp src/legacy/veyl_commander/timeline_dienst_balken.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/timeline_dienst_balken_test.cpp
)
