# Dispatch timeline: the view with its control bar, mode wheel and settings
# sheet, the painted lane canvas and the lane header column.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/train_timeline_view.cpp src/legacy/veyl_commander/train_timeline_view.h
  src/legacy/veyl_commander/timeline_leinwand.cpp src/legacy/veyl_commander/timeline_leinwand.h
  src/legacy/veyl_commander/timeline_kopfspalte.cpp src/legacy/veyl_commander/timeline_kopfspalte.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/timeline_kopfspalte_test.cpp
  tests/legacy/veyl_commander/train_timeline_view_test.cpp
  tests/legacy/veyl_commander/train_timeline_page_test.cpp
)
# The rendered timelines go into the build folder, for a person to look at.
set_property(SOURCE tests/legacy/veyl_commander/train_timeline_view_test.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_TIMELINE_BILDER_DIR="${CMAKE_BINARY_DIR}/rendered/timeline")
