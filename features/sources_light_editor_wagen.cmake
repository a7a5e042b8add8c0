# The light wagon-list editor's wagons: the rules of one wagon (copy, damage
# protocol prefill, scanned numbers, gaps from master data), the actions on
# one wagon and the sort mode, the list area with its cards, table and sort
# list, the scans, imports and outputs, and taking a stored list over.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/light_wagen_regeln.cpp src/legacy/wagon_list_pro/light_wagen_regeln.h
  src/legacy/wagon_list_pro/light_wagen_aktionen.cpp src/legacy/wagon_list_pro/light_wagen_aktionen.h
  src/legacy/wagon_list_pro/light_listen_flaeche.cpp src/legacy/wagon_list_pro/light_listen_flaeche.h
  src/legacy/wagon_list_pro/light_ausgabe.cpp src/legacy/wagon_list_pro/light_ausgabe.h
  src/legacy/wagon_list_pro/light_liste_uebernahme.cpp src/legacy/wagon_list_pro/light_liste_uebernahme.h
  src/legacy/wagon_list_pro/light_teile.cpp src/legacy/wagon_list_pro/light_teile.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/light_wagen_test.cpp
  tests/legacy/wagon_list_pro/light_ausgabe_test.cpp
  tests/legacy/wagon_list_pro/light_liste_uebernahme_test.cpp
)
