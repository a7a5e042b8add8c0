# The train preparation: the stored checklist record, its saved-records page
# and the locomotive pickers with the new-locomotive dialog.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/meldezettel_model.cpp src/legacy/wagon_list_pro/meldezettel_model.h
  src/legacy/wagon_list_pro/meldezettel_speicher.cpp src/legacy/wagon_list_pro/meldezettel_speicher.h
  src/legacy/wagon_list_pro/gespeicherte_meldezettel_page.cpp src/legacy/wagon_list_pro/gespeicherte_meldezettel_page.h
  src/legacy/wagon_list_pro/lok_auswahl.cpp src/legacy/wagon_list_pro/lok_auswahl.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/meldezettel_record_test.cpp
  tests/legacy/wagon_list_pro/saved_records_page_test.cpp
  tests/legacy/wagon_list_pro/lok_auswahl_test.cpp
)
# The pictures of the pages go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/saved_records_page_test.cpp
  tests/legacy/wagon_list_pro/lok_auswahl_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
