# The wagon list data: the wagon record, the list document and its drafts,
# the storage facade with its reference data, the device's wagon stock and
# the look-ups of an edited list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagon_format_utils.cpp src/legacy/wagon_list_pro/wagon_format_utils.h
  src/legacy/wagon_list_pro/wagon_data_utils.cpp src/legacy/wagon_list_pro/wagon_data_utils.h
  src/legacy/wagon_list_pro/wagon_data.cpp src/legacy/wagon_list_pro/wagon_data.h
  src/legacy/wagon_list_pro/wagon_completeness.cpp src/legacy/wagon_list_pro/wagon_completeness.h
  src/legacy/wagon_list_pro/unified_wagon_list.cpp src/legacy/wagon_list_pro/unified_wagon_list.h
  src/legacy/wagon_list_pro/wagon_draft_store.cpp src/legacy/wagon_list_pro/wagon_draft_store.h
  src/legacy/wagon_list_pro/gelieferte_datei.cpp src/legacy/wagon_list_pro/gelieferte_datei.h
  src/legacy/wagon_list_pro/betriebsstelle_vorschlag.h
  src/legacy/wagon_list_pro/pro_daten.cpp src/legacy/wagon_list_pro/pro_daten.h
  src/legacy/wagon_list_pro/pro_daten_verzeichnisse.cpp
  src/legacy/wagon_list_pro/wagenliste_ablage.cpp src/legacy/wagon_list_pro/wagenliste_ablage.h
  src/legacy/wagon_list_pro/verbindungsart.cpp src/legacy/wagon_list_pro/verbindungsart.h
  src/legacy/wagon_list_pro/wagen_abgleich_service.cpp src/legacy/wagon_list_pro/wagen_abgleich_service.h
  src/legacy/wagon_list_pro/geraete_wagenbestand.cpp src/legacy/wagon_list_pro/geraete_wagenbestand.h
  src/legacy/wagon_list_pro/wagon_lookup_service.cpp src/legacy/wagon_list_pro/wagon_lookup_service.h
  src/legacy/wagon_list_pro/pro_daten_stammdaten.cpp
  src/legacy/wagon_list_pro/start_karten_listen.cpp src/legacy/wagon_list_pro/start_karten_listen.h
  src/legacy/wagon_list_pro/wagenliste_nachschlagen.cpp src/legacy/wagon_list_pro/wagenliste_nachschlagen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagon_record_test.cpp
  tests/legacy/wagon_list_pro/wagon_list_test_support.h
  tests/legacy/wagon_list_pro/wagon_list_document_test.cpp
  tests/legacy/wagon_list_pro/pro_daten_test.cpp
  tests/legacy/wagon_list_pro/pro_daten_reference_test.cpp
  tests/legacy/wagon_list_pro/device_stock_test.cpp
  tests/legacy/wagon_list_pro/lookups_test.cpp
)
