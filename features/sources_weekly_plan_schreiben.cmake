# The weekly plan's writes: every cell action from a fresh read to the
# guarded write with its undo stack, the change-report bar, and the page's
# key map and wheel throttle.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/zell_aktion.h
  src/legacy/weekly_plan/wochenplan_bearbeitung.cpp src/legacy/weekly_plan/wochenplan_bearbeitung.h
  src/legacy/weekly_plan/wochenplan_tasten.cpp src/legacy/weekly_plan/wochenplan_tasten.h
  src/legacy/weekly_plan/dienstplan_meldungen_leiste.cpp src/legacy/weekly_plan/dienstplan_meldungen_leiste.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_bearbeitung_test.cpp
  tests/legacy/weekly_plan/wochenplan_tasten_test.cpp
  tests/legacy/weekly_plan/dienstplan_meldungen_leiste_test.cpp
)
