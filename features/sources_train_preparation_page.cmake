# The train-preparation page: its state without widgets (fields, additional
# works, the device draft and the opening order), the page and its actions.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.cpp src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h
  src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.cpp src/legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/zugvorbereitung_zustand_test.cpp
  tests/legacy/wagon_list_pro/zugvorbereitung_page_test.cpp
)
# The pictures of the page go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/zugvorbereitung_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
