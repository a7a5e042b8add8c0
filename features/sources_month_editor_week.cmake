# The month editor's warnings of the day (the card above the shifts) and the
# week around the chosen day: its figures, the reading of the days outside
# the loaded month, and the status line under the title bar.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/tages_warnungen.cpp src/legacy/month_editor/tages_warnungen.h
  src/legacy/month_editor/woche_statuszeile.cpp src/legacy/month_editor/woche_statuszeile.h
  src/legacy/month_editor/woche_ueberblick.cpp src/legacy/month_editor/woche_ueberblick.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/tages_warnungen_test.cpp
  tests/legacy/month_editor/woche_ueberblick_test.cpp
)
# The pictures of the card and the line go into the build folder, for a
# person to look at.
set_source_files_properties(
  tests/legacy/month_editor/tages_warnungen_test.cpp
  tests/legacy/month_editor/woche_ueberblick_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
