# The brake rulebook help: the rulebook dialogs with search, jump targets and
# the history of opened places, the field helps and their content.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/brw_verlauf.cpp src/legacy/wagon_list_pro/brw_verlauf.h
  src/legacy/wagon_list_pro/brw_hilfe_dialog.cpp src/legacy/wagon_list_pro/brw_hilfe_dialog.h
  src/legacy/wagon_list_pro/text_laeufe.cpp src/legacy/wagon_list_pro/text_laeufe.h
  src/legacy/wagon_list_pro/brw_hilfe_inhalt.cpp
  src/legacy/wagon_list_pro/brw_meldezettel_regelwerk.cpp src/legacy/wagon_list_pro/brw_meldezettel_regelwerk.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/brw_regelwerk_test.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/brw_dialog_test.cpp
)
# The dialog pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/brw_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
