# The saved wagon lists: the card of one stored list, the page with its two
# tabs, search, deletion and sharing, the colleague dialog, and joining the
# parts of a train into one list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/gespeicherte_liste_karte.cpp src/legacy/wagon_list_pro/gespeicherte_liste_karte.h
  src/legacy/wagon_list_pro/gespeicherte_listen_page.cpp src/legacy/wagon_list_pro/gespeicherte_listen_page.h
  src/legacy/wagon_list_pro/zugteile_zusammenfuegen.cpp src/legacy/wagon_list_pro/zugteile_zusammenfuegen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/gespeicherte_liste_karte_test.cpp
  tests/legacy/wagon_list_pro/gespeicherte_listen_page_test.cpp
  tests/legacy/wagon_list_pro/zugteile_zusammenfuegen_test.cpp
)
# The pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/gespeicherte_listen_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
