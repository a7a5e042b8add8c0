# The working-time and deployment notes of one employee's roster day.
list(APPEND VEYL_CORE_SOURCES
  src/roster_admin/dienstplan_warnungen.cpp src/roster_admin/dienstplan_warnungen.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/weekly_plan/dienstplan_warnungen_test.cpp
)
