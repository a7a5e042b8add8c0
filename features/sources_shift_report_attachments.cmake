# Shift reports: the daily report PDF, and the editor's attachments and
# linked documents with their list pickers.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/shift_reports/shift_report_pdf_service.cpp src/legacy/shift_reports/shift_report_pdf_service.h
  src/legacy/shift_reports/shift_report_editor_attachments.cpp
  src/legacy/shift_reports/schicht_listenwahl.cpp src/legacy/shift_reports/schicht_listenwahl.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/shift_reports/shift_report_pdf_test.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/shift_reports/shift_report_attachments_test.cpp
)
# The pictures of the tabs go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/shift_reports/shift_report_attachments_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
