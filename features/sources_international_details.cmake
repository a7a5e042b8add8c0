# The international brake-sheet details: the UIC country table and search
# with its dialog.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/uic_laender.cpp src/legacy/wagon_list_pro/uic_laender.h
  src/legacy/wagon_list_pro/land_suche_dialog.cpp src/legacy/wagon_list_pro/land_suche_dialog.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/uic_laender_test.cpp
)
