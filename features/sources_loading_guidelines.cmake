# The loading-guidelines reader: the volume's index with its search and the
# page that shows the volume page by page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/uic_band1.cpp src/legacy/wagon_list_pro/uic_band1.h
  src/legacy/wagon_list_pro/uic_band1_page.cpp src/legacy/wagon_list_pro/uic_band1_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/uic_band1_test.cpp
  tests/legacy/wagon_list_pro/uic_band1_page_test.cpp
)
# The page pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/uic_band1_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
