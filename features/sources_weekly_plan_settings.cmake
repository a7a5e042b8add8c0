# The weekly plan's view settings and their store on the device, the sizes of
# a page of the grid, and the day texts and pointer test the plan shares.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_einstellungen.cpp src/legacy/weekly_plan/wochenplan_einstellungen.h
  src/legacy/weekly_plan/wochenplan_masse.cpp src/legacy/weekly_plan/wochenplan_masse.h
  src/legacy/weekly_plan/wochenplan_zeiger.cpp src/legacy/weekly_plan/wochenplan_zeiger.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_einstellungen_test.cpp
  tests/legacy/weekly_plan/wochenplan_masse_test.cpp
)
