# The dialogs of the guided whole-wagon scan (step dialog with its example
# drawings, preview, the question after a refused value) and the wagon AI
# service behind the scan seams.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/komplett_scan_dialog.cpp src/legacy/wagon_list_pro/komplett_scan_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/komplett_scan_dialog_test.cpp
)
# The dialogs' pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/komplett_scan_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/scan_ki_anbindung.cpp src/legacy/wagon_list_pro/scan_ki_anbindung.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/scan_ki_anbindung_test.cpp
)
