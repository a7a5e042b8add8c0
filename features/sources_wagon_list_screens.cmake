# The wagon-list screens' shared pieces: a stored list read back for an
# editor with the dangerous-goods preset, the ordering state with its head
# bar, arrows and reorderable list, and the help of the editors' controls.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/geladene_liste.cpp src/legacy/wagon_list_pro/geladene_liste.h
  src/legacy/wagon_list_pro/wagen_sortierung.cpp src/legacy/wagon_list_pro/wagen_sortierung.h
  src/legacy/wagon_list_pro/sortierbare_liste.cpp src/legacy/wagon_list_pro/sortierbare_liste.h
  src/legacy/wagon_list_pro/pro_hilfe.cpp src/legacy/wagon_list_pro/pro_hilfe.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/geladene_liste_test.cpp
  tests/legacy/wagon_list_pro/wagen_sortierung_test.cpp
  tests/legacy/wagon_list_pro/sortierbare_liste_test.cpp
  tests/legacy/wagon_list_pro/pro_hilfe_test.cpp
)
# The pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/sortierbare_liste_test.cpp
  tests/legacy/wagon_list_pro/pro_hilfe_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
