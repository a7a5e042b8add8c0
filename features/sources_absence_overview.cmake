# The absence overview of the dispatch office (loader, page, painted grid)
# and the dispatcher's start-page data that the sign-out empties.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/absence_overview/absence_grid.cpp src/features/absence_overview/absence_grid.h
  src/features/absence_overview/absence_overview_page.cpp src/features/absence_overview/absence_overview_page.h
  src/features/absence_overview/absence_overview_pages.cpp src/features/absence_overview/absence_overview_pages.h
  src/features/absence_overview/dispo_absence_loader.cpp src/features/absence_overview/dispo_absence_loader.h
  src/features/dispo_home/dispo_home_data.cpp src/features/dispo_home/dispo_home_data.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/absence_overview/absence_loader_test.cpp
  tests/absence_overview/absence_grid_test.cpp
  tests/absence_overview/absence_overview_page_test.cpp
  tests/dispo_home/dispo_home_data_test.cpp
)
# The pictures of the grid go into the build folder, for a person to look at.
set_source_files_properties(tests/absence_overview/absence_overview_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
