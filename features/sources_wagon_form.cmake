# The wagon form: its state without widgets (fields, record, brake preview,
# containers, the take-over rules of scans, pickers and checklists, keepers)
# and its widgets; the wagon detail page with one form per wagon.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_form_zustand.cpp src/legacy/wagon_list_pro/wagon_form_zustand.h
  src/legacy/wagon_list_pro/wagon_form.cpp src/legacy/wagon_list_pro/wagon_form.h
  src/legacy/wagon_list_pro/living_effekte.cpp src/legacy/wagon_list_pro/living_effekte.h
  src/legacy/wagon_list_pro/avv_auswahl.cpp src/legacy/wagon_list_pro/avv_auswahl.h
  src/legacy/wagon_list_pro/wagon_detail_zustand.cpp src/legacy/wagon_list_pro/wagon_detail_zustand.h
  src/legacy/wagon_list_pro/wagon_detail_page.cpp src/legacy/wagon_list_pro/wagon_detail_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_form_zustand_test.cpp
  tests/legacy/wagon_list_pro/wagon_form_test.cpp
  tests/legacy/wagon_list_pro/wagon_detail_page_test.cpp
)
# The pictures of the form go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/wagon_form_test.cpp
  tests/legacy/wagon_list_pro/wagon_detail_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
