# The weekly plan page: the bars, the pager of grid pages, navigation, the
# filter and view settings, the keyboard, the menus and the edge-zone page
# flips, wired to the write controller; registered by page class.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/admin_shift_overview_page.cpp src/legacy/weekly_plan/admin_shift_overview_page.h
  src/legacy/weekly_plan/wochenplan_seiten.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/admin_shift_overview_page_test.cpp
)
# Pictures of the page in week and month view go into the build folder.
set_source_files_properties(
  tests/legacy/weekly_plan/admin_shift_overview_page_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
