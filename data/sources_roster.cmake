# Roster days, month locks, change reports, roster administration and the
# tenant's roster settings, time accounts and planned train runs.
list(APPEND VEYL_DATA_SOURCES
  src/roster/day_keys.cpp src/roster/day_keys.h
  src/roster/roster_day_checks.h
  src/roster/roster_change_mark.cpp src/roster/roster_change_mark.h
  src/roster/roster_reports.cpp src/roster/roster_reports.h
  src/roster/daily_entry_repository.cpp src/roster/daily_entry_repository.h
  src/roster/roster_month_locks.cpp src/roster/roster_month_locks.h
  src/roster/roster_admin_repository.cpp src/roster/roster_admin_repository.h
  src/roster/roster_settings_repository.cpp src/roster/roster_settings_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster/day_keys_test.cpp
  tests/roster/daily_entry_repository_test.cpp
  tests/roster/roster_change_mark_test.cpp
  tests/roster/roster_reports_test.cpp
  tests/roster/roster_month_locks_test.cpp
  tests/roster/roster_admin_repository_test.cpp
  tests/roster/roster_settings_repository_test.cpp
)
