# The details of a shift on the roster's day page: the train runs table,
# the outside activities and waiting times with the tenant's choice lists,
# the commute cards, the contact person and the day's customer and sites.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_day/tagesdetail_felder.cpp src/features/roster_day/tagesdetail_felder.h
  src/features/roster_day/zugfahrten_tabelle.cpp src/features/roster_day/zugfahrten_tabelle.h
  src/features/roster_day/eigene_optionen.cpp src/features/roster_day/eigene_optionen.h
  src/features/roster_day/eintrags_karte.cpp src/features/roster_day/eintrags_karte.h
  src/features/roster_day/weg_karte.cpp src/features/roster_day/weg_karte.h
  src/features/roster_day/ansprechpartner.cpp src/features/roster_day/ansprechpartner.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_day/zugfahrten_tabelle_test.cpp
  tests/roster_day/eintrags_karte_test.cpp
  tests/roster_day/weg_karte_test.cpp
  tests/roster_day/ansprechpartner_test.cpp
)
