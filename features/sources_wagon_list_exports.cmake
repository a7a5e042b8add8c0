# The wagon-list exports: a wagon list as the national PDF, the international
# brake sheet or workbook and the two customer workbooks, the gap report, the
# files in the private temporary folder and their delivery (shown, shared,
# opened, attached to an e-mail draft); the train-preparation page's
# wagon-list PDF; the train list's paper button.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/wagenlisten_export.cpp src/legacy/wagon_list_pro/wagenlisten_export.h
  src/legacy/wagon_list_pro/wagon_pdf_service.cpp src/legacy/wagon_list_pro/wagon_pdf_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/wagenlisten_export_test.cpp
)
set_source_files_properties(tests/legacy/wagon_list_pro/wagenlisten_export_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
list(APPEND VEYL_FEATURES_SOURCES
  src/features/train_list/train_list_paper_output.cpp src/features/train_list/train_list_paper_output.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/features/train_list/train_list_paper_output_test.cpp
)
set_source_files_properties(tests/features/train_list/train_list_paper_output_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
