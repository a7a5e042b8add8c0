# Where the full wagon-list editor's list leaves it: the export, the checks
# before an output, the checklist page, the damage protocol, the train-wide
# RID entry.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_ausgabe.cpp src/legacy/wagon_list_pro/pro_ausgabe.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_ausgabe_test.cpp
  tests/legacy/wagon_list_pro/pro_ende_zu_ende_test.cpp
)
# The end-to-end walk's pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/pro_ende_zu_ende_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
