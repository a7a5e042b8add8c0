# The international brake-sheet details: the UIC country table and search
# with its dialog, the details record with its locomotive line and field
# checks, the details form, its stored form beside a wagon list, and the
# dialog that asks for the details when an export starts without them.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/uic_laender.cpp src/legacy/wagon_list_pro/uic_laender.h
  src/legacy/wagon_list_pro/international_export_options.cpp src/legacy/wagon_list_pro/international_export_options.h
  src/legacy/wagon_list_pro/international_angaben_json.cpp src/legacy/wagon_list_pro/international_angaben_json.h
  src/legacy/wagon_list_pro/land_suche_dialog.cpp src/legacy/wagon_list_pro/land_suche_dialog.h
  src/legacy/wagon_list_pro/international_angaben_formular.cpp src/legacy/wagon_list_pro/international_angaben_formular.h
  src/legacy/wagon_list_pro/international_export_dialog.cpp src/legacy/wagon_list_pro/international_export_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/uic_laender_test.cpp
  tests/legacy/wagon_list_pro/international_details_test.cpp
  tests/legacy/wagon_list_pro/international_form_test.cpp
)
# The pictures of the form and the dialogs go into the build folder, for a
# person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/international_form_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
