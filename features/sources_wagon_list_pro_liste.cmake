# The full wagon-list editor's list area: cards, table and sorting cards with
# the actions on one wagon, and copying values of earlier wagons into the entry.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_listen_aktionen.cpp src/legacy/wagon_list_pro/pro_listen_aktionen.h
  src/legacy/wagon_list_pro/pro_listen_flaeche.cpp src/legacy/wagon_list_pro/pro_listen_flaeche.h
  src/legacy/wagon_list_pro/pro_kopieren.cpp src/legacy/wagon_list_pro/pro_kopieren.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_listen_aktionen_test.cpp
  tests/legacy/wagon_list_pro/pro_listen_flaeche_test.cpp
  tests/legacy/wagon_list_pro/pro_kopieren_test.cpp
)
# The list area's pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/pro_listen_flaeche_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
