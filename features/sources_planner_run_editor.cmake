# Dispatch planning: the run editor (opening and loading a run, the form in
# its narrow and wide layouts, saving and deleting).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/train_edit_regeln.cpp src/legacy/veyl_commander/train_edit_regeln.h
  src/legacy/veyl_commander/train_edit_dialog.cpp src/legacy/veyl_commander/train_edit_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/train_edit_regeln_test.cpp
  tests/legacy/veyl_commander/train_edit_dialog_test.cpp
)
# The editor's pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/veyl_commander/train_edit_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
