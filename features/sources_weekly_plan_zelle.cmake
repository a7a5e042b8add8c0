# The weekly plan's painted cell and day head, the box that clips their
# content, and the day details.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_aufrufe.h
  src/legacy/weekly_plan/wochenplan_beschnitten.cpp src/legacy/weekly_plan/wochenplan_beschnitten.h
  src/legacy/weekly_plan/wochenplan_tagesdetails.cpp src/legacy/weekly_plan/wochenplan_tagesdetails.h
  src/legacy/weekly_plan/wochenplan_tageskopf.cpp src/legacy/weekly_plan/wochenplan_tageskopf.h
  src/legacy/weekly_plan/wochenplan_zelle.cpp src/legacy/weekly_plan/wochenplan_zelle.h
  src/legacy/weekly_plan/zell_aktion.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_zelle_test.cpp
  tests/legacy/weekly_plan/wochenplan_tagesdetails_test.cpp
)
# The pictures of cells, day heads and day details go into the build folder,
# for a person to look at.
set_source_files_properties(
  tests/legacy/weekly_plan/wochenplan_zelle_test.cpp
  tests/legacy/weekly_plan/wochenplan_tagesdetails_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/weekly_plan")
