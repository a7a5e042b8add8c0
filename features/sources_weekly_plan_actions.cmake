# The weekly plan's actions: the rules of every plan change with its undo,
# their writes through the roster administration's guarded day write, and
# the move of a copied day to another date.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_aktionen.cpp src/legacy/weekly_plan/wochenplan_aktionen.h
  src/legacy/weekly_plan/wochenplan_schreiben.cpp src/legacy/weekly_plan/wochenplan_schreiben.h
  src/legacy/weekly_plan/tag_verschieben.cpp src/legacy/weekly_plan/tag_verschieben.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_aktionen_test.cpp
  tests/legacy/weekly_plan/wochenplan_schreiben_test.cpp
  tests/legacy/weekly_plan/tag_verschieben_test.cpp
)
