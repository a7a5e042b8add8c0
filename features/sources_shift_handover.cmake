# Shift handover: the handover of a shift report to a colleague through the
# direct chat, and its page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/shift_reports/shift_handover.cpp src/legacy/shift_reports/shift_handover.h
  src/legacy/shift_reports/shift_handover_page.cpp src/legacy/shift_reports/shift_handover_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/shift_reports/shift_handover_test.cpp
  tests/legacy/shift_reports/shift_handover_page_test.cpp
)
# The pictures of the pages go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/shift_reports/shift_handover_page_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
