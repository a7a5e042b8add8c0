# The full editor's wagon entry: the entry values and their rules, the
# master-data look-up and write-back, saving a wagon, and the cockpit's
# widgets.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_eingabe.cpp src/legacy/wagon_list_pro/pro_eingabe.h
  src/legacy/wagon_list_pro/pro_stammdaten_abgleich.cpp src/legacy/wagon_list_pro/pro_stammdaten_abgleich.h
  src/legacy/wagon_list_pro/pro_wagen_speichern.cpp src/legacy/wagon_list_pro/pro_wagen_speichern.h
  src/legacy/wagon_list_pro/pro_cockpit.cpp src/legacy/wagon_list_pro/pro_cockpit.h
  src/legacy/wagon_list_pro/pro_eingabe_dialoge.cpp src/legacy/wagon_list_pro/pro_eingabe_dialoge.h
  src/legacy/wagon_list_pro/pro_wagen_eintrag.cpp src/legacy/wagon_list_pro/pro_wagen_eintrag.h
  src/legacy/wagon_list_pro/pro_cockpit_anbindung.cpp src/legacy/wagon_list_pro/pro_cockpit_anbindung.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_eingabe_test.cpp
  tests/legacy/wagon_list_pro/pro_stammdaten_abgleich_test.cpp
  tests/legacy/wagon_list_pro/pro_wagen_speichern_test.cpp
  tests/legacy/wagon_list_pro/pro_cockpit_test.cpp
  tests/legacy/wagon_list_pro/pro_eingabe_dialoge_test.cpp
  tests/legacy/wagon_list_pro/pro_wagen_eintrag_test.cpp
  tests/legacy/wagon_list_pro/pro_cockpit_anbindung_test.cpp
)
# The cockpit's pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/pro_cockpit_test.cpp
  tests/legacy/wagon_list_pro/pro_eingabe_dialoge_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
