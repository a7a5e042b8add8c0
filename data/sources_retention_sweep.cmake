# The retention sweep: expired documents, their files and old tombstones.
list(APPEND VEYL_DATA_SOURCES
  src/retention/retention_sweep.cpp src/retention/retention_sweep.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/retention/retention_sweep_test.cpp
)
