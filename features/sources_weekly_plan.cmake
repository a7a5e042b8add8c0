# The weekly plan: the dispatcher's filter, sort and role groups over the
# employees of a page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_auswahl.cpp src/legacy/weekly_plan/wochenplan_auswahl.h
  src/legacy/weekly_plan/wochenplan_stand.cpp src/legacy/weekly_plan/wochenplan_stand.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_auswahl_test.cpp
  tests/legacy/weekly_plan/wochenplan_stand_test.cpp
)
