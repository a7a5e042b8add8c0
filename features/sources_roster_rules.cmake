# The one rule set the roster page hands its view model.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_regeln.cpp src/legacy/roster/dienstplan_regeln.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_regeln_test.cpp
)
