# Shift reports: the data access over the report repository, the weather
# and light of a shift, the report editor and the dashboard.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/shift_reports/schicht_daten.cpp src/legacy/shift_reports/schicht_daten.h
  src/legacy/shift_reports/shift_report_weather.cpp src/legacy/shift_reports/shift_report_weather.h
  src/legacy/shift_reports/shift_report_editor_page.cpp src/legacy/shift_reports/shift_report_editor_page.h
  src/legacy/shift_reports/shift_report_dashboard_page.cpp src/legacy/shift_reports/shift_report_dashboard_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/shift_reports/schicht_daten_test.cpp
  tests/legacy/shift_reports/shift_report_weather_test.cpp
  tests/legacy/shift_reports/shift_report_pages_test.cpp
)
# The pictures of the pages go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/shift_reports/shift_report_pages_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
