# Dispatch timeline: the shift-report detail opened from the duty layer (with
# the takeover of reported runs into the plan) and the planner's daily report.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/planer_frist.h
  src/legacy/veyl_commander/timeline_schichtdetail_regeln.cpp src/legacy/veyl_commander/timeline_schichtdetail_regeln.h
  src/legacy/veyl_commander/timeline_schichtdetail.cpp src/legacy/veyl_commander/timeline_schichtdetail.h
  src/legacy/veyl_commander/timeline_tagesbericht.cpp src/legacy/veyl_commander/timeline_tagesbericht.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/timeline_schichtdetail_test.cpp
  tests/legacy/veyl_commander/timeline_tagesbericht_test.cpp
)
# The pictures of the detail and the report go into the build folder, for a
# person to look at.
set_source_files_properties(
  tests/legacy/veyl_commander/timeline_schichtdetail_test.cpp
  tests/legacy/veyl_commander/timeline_tagesbericht_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
