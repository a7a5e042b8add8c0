# The daily report workbook: the sheet "Tagesbericht" with its blocks, the
# timeline sheet, and the gathering of its inputs for the roster page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/bericht/dienstplan_excel_generator.cpp src/legacy/roster/bericht/dienstplan_excel_generator.h
  src/legacy/roster/bericht/zeitstrahl_blatt.cpp src/legacy/roster/bericht/zeitstrahl_blatt.h
  src/legacy/roster/bericht/tagesbericht_mappe_fuer_tag.cpp src/legacy/roster/bericht/tagesbericht_mappe_fuer_tag.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/bericht/dienstplan_excel_generator_test.cpp
)
