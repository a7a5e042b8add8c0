# The light wagon-list editor walked through from the catalogue to a stored
# list and back into the editor, on the embedded database store.
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/light_ende_zu_ende_test.cpp
)
# Its pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/light_ende_zu_ende_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
