# The tenant's working-time limits section of the roster settings page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster_admin/arbeitszeit_grenzen_abschnitt.cpp src/legacy/roster_admin/arbeitszeit_grenzen_abschnitt.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/arbeitszeit_grenzen_abschnitt_test.cpp
)
