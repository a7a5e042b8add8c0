# The international brake sheet: its data and texts, the PDF and the wagon-list workbook.
list(APPEND VEYL_DOCS_SOURCES
  src/sheet/tsi/tsi_brake_sheet_data.cpp src/sheet/tsi/tsi_brake_sheet_data.h
  src/sheet/tsi/tsi_brake_sheet.cpp src/sheet/tsi/tsi_brake_sheet.h
  src/sheet/tsi/tsi_wagon_list_workbook.cpp src/sheet/tsi/tsi_wagon_list_workbook.h
)
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/sheet/tsi_brake_sheet_test.cpp
)
