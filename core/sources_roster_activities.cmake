# The roster's activity catalogue: the standard activities with their stored
# codes and trades, and the choices of the activity picker.
list(APPEND VEYL_CORE_SOURCES
  src/roster/roster_activity_catalog.cpp src/roster/roster_activity_catalog.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/roster/roster_activity_catalog_test.cpp
)
