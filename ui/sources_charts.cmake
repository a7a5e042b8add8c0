# The shared chart kit: ranking bars, trend curve and ring geometry, kept
# apart from the small QPainter widgets that draw them.
list(APPEND VEYL_UI_SOURCES
  src/charts/chart_geometry.cpp src/charts/chart_geometry.h
  src/charts/chart_widgets.cpp src/charts/chart_widgets.h
)
list(APPEND VEYL_UI_TEST_SOURCES
  tests/charts/chart_geometry_test.cpp
  tests/charts/chart_render_test.cpp
  tests/charts/statistik_texte_test.cpp
)
set_source_files_properties(tests/charts/chart_render_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_UI_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}/rendered")
