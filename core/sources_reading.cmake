# Readers of outside input: the document layout and its grid, wagon numbers
# and keeper markings in recognised text, the wagon-table mapper and the
# fuel-receipt parser.
list(APPEND VEYL_CORE_SOURCES
  src/layout/document_layout.cpp src/layout/document_layout.h
  src/layout/layout_grid.cpp src/layout/layout_grid.h
  src/layout/document_reader_errors.h
  src/reading/uic_countries.cpp src/reading/uic_countries.h
  src/reading/uic_number_scanner.cpp src/reading/uic_number_scanner.h
  src/reading/keeper_marking_scanner.cpp src/reading/keeper_marking_scanner.h
  src/reading/skipped_wagon_detector.cpp src/reading/skipped_wagon_detector.h
  src/reading/wagon_columns.cpp src/reading/wagon_columns.h
  src/reading/wagon_row_issue.cpp src/reading/wagon_row_issue.h
  src/reading/wagon_table_mapper.cpp src/reading/wagon_table_mapper.h
  src/reading/fuel_receipt_parser.cpp src/reading/fuel_receipt_parser.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/reading/reading_fixtures.h
  tests/reading/layout_grid_test.cpp
  tests/reading/uic_number_scanner_test.cpp
  tests/reading/fuel_receipt_parser_test.cpp
  tests/reading/wagon_table_mapper_test.cpp
  tests/reading/reader_fuzz_harness.cpp tests/reading/reader_fuzz_harness.h
  tests/reading/reader_fuzz_regression_test.cpp
)
