# The companions of wagon entry: the reference tables of deductions and line
# categories, the fault class of damage codes, copying a wagon, correcting a
# wagon number, and proposing operating points.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/avv_fehler_service.cpp src/legacy/wagon_list_pro/avv_fehler_service.h
  src/legacy/wagon_list_pro/referenz_dialog.cpp src/legacy/wagon_list_pro/referenz_dialog.h
  src/legacy/wagon_list_pro/bremsgewicht_abzuege_tabelle.cpp src/legacy/wagon_list_pro/bremsgewicht_abzuege_tabelle.h
  src/legacy/wagon_list_pro/streckenklassen_tabelle.cpp src/legacy/wagon_list_pro/streckenklassen_tabelle.h
  src/legacy/wagon_list_pro/wagon_copy_dialog.cpp src/legacy/wagon_list_pro/wagon_copy_dialog.h
  src/legacy/wagon_list_pro/scan_run.cpp src/legacy/wagon_list_pro/scan_run.h
  src/legacy/wagon_list_pro/nummer_korrektur.cpp src/legacy/wagon_list_pro/nummer_korrektur.h
  src/legacy/wagon_list_pro/betriebsstelle_vorschlag.cpp
  src/legacy/wagon_list_pro/map_link_resolver.cpp src/legacy/wagon_list_pro/map_link_resolver.h
  src/legacy/operating_points/einfuege_feld.cpp src/legacy/operating_points/einfuege_feld.h
  src/legacy/wagon_list_pro/betriebsstelle_anlegen_dialog.cpp src/legacy/wagon_list_pro/betriebsstelle_anlegen_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/avv_fehler_service_test.cpp
  tests/legacy/wagon_list_pro/referenz_tabellen_test.cpp
  tests/legacy/wagon_list_pro/wagon_copy_dialog_test.cpp
  tests/legacy/wagon_list_pro/nummer_korrektur_test.cpp
  tests/legacy/wagon_list_pro/betriebsstelle_vorschlag_test.cpp
  tests/legacy/wagon_list_pro/betriebsstelle_anlegen_dialog_test.cpp
)
# The dialogs' pictures go into the build folder, for a person to look at.
set_source_files_properties(
  tests/legacy/wagon_list_pro/referenz_tabellen_test.cpp
  tests/legacy/wagon_list_pro/wagon_copy_dialog_test.cpp
  tests/legacy/wagon_list_pro/nummer_korrektur_test.cpp
  tests/legacy/wagon_list_pro/betriebsstelle_anlegen_dialog_test.cpp
  PROPERTIES COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
