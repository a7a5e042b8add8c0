# The shift report record with its nested records and the compact view the
# report repository reads.
list(APPEND VEYL_CORE_SOURCES
  src/shift_reports/shift_report.cpp src/shift_reports/shift_report.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/shift_reports/shift_report_test.cpp
)
