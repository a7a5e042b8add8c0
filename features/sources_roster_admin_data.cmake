# The roster administration's data access: other employees' days, month
# locks, plannable employees with their name tags, dispatcher activities,
# approvals for train operating companies, working-time limits, request
# lists; the office's user list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/hr_admin/personalakte_verwaltung_daten.cpp src/legacy/hr_admin/personalakte_verwaltung_daten.h
  src/legacy/roster_admin/time_off_request.h
  src/legacy/roster_admin/arbeitszeit_grenzen.cpp src/legacy/roster_admin/arbeitszeit_grenzen.h
  src/legacy/roster_admin/dienstplan_verwaltung_daten.cpp src/legacy/roster_admin/dienstplan_verwaltung_daten.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/dienstplan_verwaltung_daten_test.cpp
)
