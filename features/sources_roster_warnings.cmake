# The roster's working-time and deployment notes: their texts, and the
# planned runs and driver records the weekly plan checks them against.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster_admin/dienstplan_meldungen.cpp src/legacy/roster_admin/dienstplan_meldungen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/dienstplan_meldungen_test.cpp
)
