# Reading wagons from documents: the AI questions of the wagon lists, the
# document reader front and the load-list import with its dialogs.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_ai_service.cpp src/legacy/wagon_list_pro/wagon_ai_service.h
  src/legacy/wagon_list_pro/dokument_import.cpp src/legacy/wagon_list_pro/dokument_import.h
  src/legacy/wagon_list_pro/load_list_import.cpp src/legacy/wagon_list_pro/load_list_import.h
  src/legacy/wagon_list_pro/load_list_import_dialoge.cpp src/legacy/wagon_list_pro/load_list_import_dialoge.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_ai_service_test.cpp
  tests/legacy/wagon_list_pro/dokument_import_test.cpp
  tests/legacy/wagon_list_pro/load_list_import_test.cpp
)
