# The full editor's photo scans of wagon numbers and markings, the load-list
# import, speech input and the keeper scans and dialogs.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_scans.cpp src/legacy/wagon_list_pro/pro_scans.h
  src/legacy/wagon_list_pro/pro_anschrift_scans.cpp
  src/legacy/wagon_list_pro/pro_halter.cpp
  src/legacy/wagon_list_pro/pro_scan_dialoge.cpp src/legacy/wagon_list_pro/pro_scan_dialoge.h
  src/legacy/wagon_list_pro/pro_sprache.cpp src/legacy/wagon_list_pro/pro_sprache.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_scans_test.cpp
)
# The dialogs' pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/pro_scans_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
