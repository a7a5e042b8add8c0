# Qualification records: supervisions, accompanied runs, local and route knowledge.
list(APPEND VEYL_DATA_SOURCES
  src/qualification/qualification_records.cpp src/qualification/qualification_records.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/qualification/qualification_records_test.cpp
)
