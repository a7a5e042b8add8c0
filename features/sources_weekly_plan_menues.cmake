# The weekly plan's cell menu and actions, the day-head menu, the move
# question, the view settings sheet and the bars around the grid.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/zell_aktion.h
  src/legacy/weekly_plan/wochenplan_menues.cpp src/legacy/weekly_plan/wochenplan_menues.h
  src/legacy/weekly_plan/wochenplan_einstellungen_dialog.cpp src/legacy/weekly_plan/wochenplan_einstellungen_dialog.h
  src/legacy/weekly_plan/wochenplan_leisten.cpp src/legacy/weekly_plan/wochenplan_leisten.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_menues_test.cpp
  tests/legacy/weekly_plan/wochenplan_einstellungen_dialog_test.cpp
  tests/legacy/weekly_plan/wochenplan_leisten_test.cpp
)
