# The query results of the older personnel and roster code.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/store_values/query_snapshot.cpp src/legacy/store_values/query_snapshot.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/store_values/query_snapshot_test.cpp
)
