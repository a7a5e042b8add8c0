# The weekly plan's painted grid page with its names column, drag and drop,
# the tooltips of its cells and names, and the legend with the operating hints.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_raster_geometrie.cpp src/legacy/weekly_plan/wochenplan_raster_geometrie.h
  src/legacy/weekly_plan/wochenplan_ziehen.cpp src/legacy/weekly_plan/wochenplan_ziehen.h
  src/legacy/weekly_plan/wochenplan_tooltip.cpp src/legacy/weekly_plan/wochenplan_tooltip.h
  src/legacy/weekly_plan/wochenplan_legende.cpp src/legacy/weekly_plan/wochenplan_legende.h
  src/legacy/weekly_plan/wochenplan_raster.cpp src/legacy/weekly_plan/wochenplan_raster.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/weekly_plan/wochenplan_raster_geometrie_test.cpp
  tests/legacy/weekly_plan/wochenplan_raster_test.cpp
  tests/legacy/weekly_plan/wochenplan_legende_test.cpp
)
# Pictures of the grid and the legend go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/weekly_plan/wochenplan_raster_test.cpp
  tests/legacy/weekly_plan/wochenplan_legende_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
