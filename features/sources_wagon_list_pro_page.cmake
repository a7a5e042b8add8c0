# The full wagon-list editor: its state without widgets (header, entry,
# list, draft and storing) and the page that shows it.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_list_pro_page_state.cpp src/legacy/wagon_list_pro/wagon_list_pro_page_state.h
  src/legacy/wagon_list_pro/wagon_list_pro_page.cpp src/legacy/wagon_list_pro/wagon_list_pro_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_list_pro_page_state_test.cpp
)
# The page's pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/wagon_list_pro_page_state_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
