# The roster administration's time-off decisions through its data access.
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/antrag_entscheidungen_test.cpp
)
