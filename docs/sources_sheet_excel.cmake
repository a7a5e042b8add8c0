# The workbook kit and the generated sheets of the wagon-list workbook.
list(APPEND VEYL_DOCS_SOURCES
  src/sheet/excel/xlsx_workbook.cpp src/sheet/excel/xlsx_workbook.h
  src/sheet/excel/xlsx_writer.cpp src/sheet/excel/xlsx_writer.h
  src/sheet/excel/xlsx_package_pass.cpp src/sheet/excel/xlsx_package_pass.h
)
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/sheet/excel/xlsx_read_back.cpp tests/sheet/excel/xlsx_read_back.h
  tests/sheet/excel/xlsx_workbook_test.cpp
)
