# The day page's month and time-off cards: the monthly statistics card and
# the time-off request card with its range picker and question.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_day/monatsstatistik_karte.cpp src/features/roster_day/monatsstatistik_karte.h
  src/features/roster_day/urlaubsantrag_karte.cpp src/features/roster_day/urlaubsantrag_karte.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_day/monatsstatistik_karte_test.cpp
  tests/roster_day/urlaubsantrag_karte_test.cpp
)
