# The full wagon-list editor: a stored list taken in (today's keys) and the
# header's load preset for all wagons.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_liste_oeffnen.cpp src/legacy/wagon_list_pro/pro_liste_oeffnen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_liste_oeffnen_test.cpp
)
