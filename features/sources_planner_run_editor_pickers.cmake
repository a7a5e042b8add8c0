# Dispatch planning: the run editor's pickers (partner, stations, locomotive,
# driver and Kastelor searches), waypoints, hotel search and hotel dates.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/train_edit_auswahl.cpp src/legacy/veyl_commander/train_edit_auswahl.h
  src/legacy/veyl_commander/train_edit_dialog_auswahl.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/train_edit_auswahl_test.cpp
)
# The pictures of the searches and small choices go into the build folder.
set_source_files_properties(tests/legacy/veyl_commander/train_edit_auswahl_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
