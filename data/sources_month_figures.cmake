# Monthly figures of an employee: the month's runs, the tenant's working-time
# limits and the day before the month, read for the month panel.
list(APPEND VEYL_DATA_SOURCES
  src/statistics/monats_zahlen_daten.cpp src/statistics/monats_zahlen_daten.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/statistics/monats_zahlen_daten_test.cpp
)
