# The roster page's export menus (daily and weekly report workbooks) and its
# calendar jump.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_export.cpp src/legacy/roster/dienstplan_export.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_export_test.cpp
)
