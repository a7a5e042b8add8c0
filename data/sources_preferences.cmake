# User preferences and the retention table.
list(APPEND VEYL_DATA_SOURCES
  src/preferences/veyl_user_preferences.cpp src/preferences/veyl_user_preferences.h
  src/retention/retention_period.cpp src/retention/retention_period.h
  src/retention/veyl_retention.cpp src/retention/veyl_retention.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/preferences/veyl_user_preferences_test.cpp
  tests/retention/retention_period_test.cpp
  tests/retention/veyl_retention_test.cpp
)
