# Shift reports: authorship, signed reports, reopening and links to the day.
list(APPEND VEYL_DATA_SOURCES
  src/shift_reports/shift_report_repository.cpp src/shift_reports/shift_report_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/shift_reports/shift_report_repository_test.cpp
)
