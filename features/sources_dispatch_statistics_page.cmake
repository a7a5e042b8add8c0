# The dispatch planner's statistics page: month bar, modes, key figures,
# charts, top lists, the detailed list, the driver detail and the estimate
# banner and dialog.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/dispatch_statistics/statistik_bausteine.cpp src/legacy/dispatch_statistics/statistik_bausteine.h
  src/legacy/dispatch_statistics/admin_veyl_stats_page.cpp src/legacy/dispatch_statistics/admin_veyl_stats_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/dispatch_statistics/admin_veyl_stats_page_test.cpp
)
# The rendered page and charts go into the build folder, for a person to look at.
set_property(SOURCE tests/legacy/dispatch_statistics/admin_veyl_stats_page_test.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_STATS_RENDER_DIR="${CMAKE_BINARY_DIR}/rendered/dispatch_statistics")
