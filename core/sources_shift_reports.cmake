# Shift reports as lists and the dashboard read them.
list(APPEND VEYL_CORE_SOURCES
  src/shift_reports/shift_report.cpp src/shift_reports/shift_report.h
)
