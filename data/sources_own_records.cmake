# Records owned by their makers: expenses, cost-coverage letters, the own profile.
list(APPEND VEYL_DATA_SOURCES
  src/own_records/own_records_repository.cpp src/own_records/own_records_repository.h
  src/own_records/own_record_kinds.cpp src/own_records/own_record_kinds.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/own_records/own_records_repository_test.cpp
)
