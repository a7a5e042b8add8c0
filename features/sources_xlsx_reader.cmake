# The workbook layout reader: QtCore and libzip only, in a library of its own
# so that the fuzz build (fuzz/) links it without the widgets.
veyl_add_library(veyl_xlsx_reader
  PUBLIC_DEPENDS veyl_core Qt6::Core PRIVATE_DEPENDS PkgConfig::LIBZIP
  SOURCES
    src/legacy/compat/xlsx_layout_reader.cpp src/legacy/compat/xlsx_layout_reader.h)
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/legacy/compat/xlsx_layout_reader_test.cpp)
set_source_files_properties(tests/legacy/compat/xlsx_layout_reader_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_XLSX_CORPUS_DIR="${CMAKE_SOURCE_DIR}/fuzz/corpus/xlsx_layout_reader")
