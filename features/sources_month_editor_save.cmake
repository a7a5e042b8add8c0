# The month editor's save of a day and its range and day actions: the guarded
# write of the day form with the per-diem snapshot, the unsaved test and the
# decisions before a switch or a reload, the range writes, standby, cancel,
# copy, paste and delete of the day, with their rows of buttons.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/month_editor/editor_fragen.cpp src/legacy/month_editor/editor_fragen.h
  src/legacy/month_editor/tag_speichern.cpp src/legacy/month_editor/tag_speichern.h
  src/legacy/month_editor/bereichs_aktionen.cpp src/legacy/month_editor/bereichs_aktionen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/month_editor/tag_speichern_test.cpp
  tests/legacy/month_editor/bereichs_aktionen_test.cpp
)
# The pictures of the button rows go into the build folder, for a person to
# look at.
set_source_files_properties(
  tests/legacy/month_editor/bereichs_aktionen_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens/month_editor")
