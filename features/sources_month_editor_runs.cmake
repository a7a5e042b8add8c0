# The month editor's train runs of a day (the read-only list with its plan
# buttons, planning a run from the day) and the day report export.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/tag_zugfahrten_regeln.cpp src/legacy/month_editor/tag_zugfahrten_regeln.h
  src/legacy/month_editor/tag_zugfahrten.cpp src/legacy/month_editor/tag_zugfahrten.h
  src/legacy/month_editor/tagesbericht_export.cpp src/legacy/month_editor/tagesbericht_export.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/tag_zugfahrten_test.cpp
  tests/legacy/month_editor/tagesbericht_export_test.cpp
)
# The pictures of the section and the printed report go into the build
# folder, for a person to look at.
set_source_files_properties(
  tests/legacy/month_editor/tag_zugfahrten_test.cpp
  tests/legacy/month_editor/tagesbericht_export_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
