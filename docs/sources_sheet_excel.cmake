# The workbook kit and the generated sheets of the wagon-list workbook.
list(APPEND VEYL_DOCS_SOURCES
  src/sheet/excel/xlsx_workbook.cpp src/sheet/excel/xlsx_workbook.h
  src/sheet/excel/xlsx_writer.cpp src/sheet/excel/xlsx_writer.h
  src/sheet/excel/xlsx_package_pass.cpp src/sheet/excel/xlsx_package_pass.h
  src/sheet/excel/sheet_form.cpp src/sheet/excel/sheet_form.h
  src/sheet/excel/wali_locomotives.cpp src/sheet/excel/wali_locomotives.h
  src/sheet/excel/generated/wali_sheet_bremszettel_allg.cpp src/sheet/excel/generated/wali_sheet_bremszettel_allg.h
  src/sheet/excel/generated/wali_sheet_bremszettel_tarvek.cpp src/sheet/excel/generated/wali_sheet_bremszettel_tarvek.h
  src/sheet/excel/generated/wali_sheet_lok_daten.cpp src/sheet/excel/generated/wali_sheet_lok_daten.h
  src/sheet/excel/generated/wali_sheet_wagenliste.cpp src/sheet/excel/generated/wali_sheet_wagenliste.h
  src/sheet/excel/generated/wali_sheet_wu_protokoll.cpp src/sheet/excel/generated/wali_sheet_wu_protokoll.h
  src/sheet/excel/wali_layout.cpp src/sheet/excel/wali_layout.h
  src/sheet/excel/zip_parts.cpp src/sheet/excel/zip_parts.h
  src/sheet/excel/braked_weight_deviation.cpp src/sheet/excel/braked_weight_deviation.h
  src/sheet/excel/wali_records.cpp src/sheet/excel/wali_records.h
  src/sheet/excel/wali_fillers.cpp src/sheet/excel/wali_fillers.h
  src/sheet/excel/wali_cached_values.cpp src/sheet/excel/wali_cached_values.h
  src/sheet/excel/wali_repair.cpp src/sheet/excel/wali_repair.h
  src/sheet/excel/wali_workbook.cpp src/sheet/excel/wali_workbook.h
  src/sheet/excel/nxb_workbook.cpp src/sheet/excel/nxb_workbook.h
)
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/sheet/excel/xlsx_read_back.cpp tests/sheet/excel/xlsx_read_back.h
  tests/sheet/excel/xlsx_workbook_test.cpp
  tests/sheet/excel/wali_sheets_test.cpp
  tests/sheet/excel/libreoffice_test.cpp
  tests/sheet/excel/layout_reader_round_trip_test.cpp
  tests/sheet/excel/wali_workbook_test.cpp
  tests/sheet/excel/nxb_workbook_test.cpp
)
