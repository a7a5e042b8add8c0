# The roster workbooks: the writing kit shared by the daily and weekly report
# and the shift block of the daily report workbook.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/bericht/tagesbericht_mappe.cpp src/legacy/roster/bericht/tagesbericht_mappe.h
  src/legacy/roster/bericht/tagesbericht_schicht.cpp src/legacy/roster/bericht/tagesbericht_schicht.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/bericht/mappe_office.h
  tests/legacy/roster/bericht/tagesbericht_mappe_test.cpp
  tests/legacy/roster/bericht/tagesbericht_schicht_test.cpp
  ${CMAKE_SOURCE_DIR}/docs/tests/sheet/excel/xlsx_read_back.cpp
)
