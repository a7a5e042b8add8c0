# The wagon-list screens' shared pieces: a stored list read back for an
# editor with the dangerous-goods preset.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/geladene_liste.cpp src/legacy/wagon_list_pro/geladene_liste.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/geladene_liste_test.cpp
)
