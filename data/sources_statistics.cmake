# Dispatch statistics: the month's sources read one after another and
# computed by core's dispatch_statistics; the staffing-billing seam.
list(APPEND VEYL_DATA_SOURCES
  src/statistics/statistik_abrechnung.h
  src/statistics/veyl_statistik_daten.cpp src/statistics/veyl_statistik_daten.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/statistics/veyl_statistik_daten_test.cpp
)
