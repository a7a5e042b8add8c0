# Roster administration: planned day writes and time-off decisions carried
# out in one version-guarded transaction.
list(APPEND VEYL_DATA_SOURCES
  src/roster_admin/dienstplan_schritte.cpp src/roster_admin/dienstplan_schritte.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster_admin/dienstplan_schritte_test.cpp
)
