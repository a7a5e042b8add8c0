# The export of a wagon list: its export data and train mapping, the
# wizard's choice and formatting, its stored data and its steps.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagenlisten_export_daten.cpp src/legacy/wagon_list_pro/wagenlisten_export_daten.h
  src/legacy/wagon_list_pro/export_choice.cpp src/legacy/wagon_list_pro/export_choice.h
  src/legacy/wagon_list_pro/export_assistent_daten.cpp src/legacy/wagon_list_pro/export_assistent_daten.h
  src/legacy/wagon_list_pro/export_wizard_widgets.cpp src/legacy/wagon_list_pro/export_wizard_widgets.h
  src/legacy/wagon_list_pro/export_master_menu.cpp src/legacy/wagon_list_pro/export_master_menu.h
  src/legacy/wagon_list_pro/export_master_menu_steps.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/export_daten_test.cpp
  tests/legacy/wagon_list_pro/export_assistent_daten_test.cpp
  tests/legacy/wagon_list_pro/export_master_menu_test.cpp
)
# The pictures of the wizard go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/export_master_menu_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
