# The roster's working-time and deployment notes: their texts, and the
# planned runs and driver records the weekly plan checks them against.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster_admin/dienstplan_meldungen.cpp src/legacy/roster_admin/dienstplan_meldungen.h
  src/legacy/weekly_plan/wochenplan_fahrten_quelle.cpp src/legacy/weekly_plan/wochenplan_fahrten_quelle.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/dienstplan_meldungen_test.cpp
  tests/legacy/weekly_plan/wochenplan_warnungen_stand_test.cpp
)
