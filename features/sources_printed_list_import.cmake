# Printed wagon lists read from a photo, and the review of read wagon rows
# before they become records of a list.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/printed_list_review_dialog.cpp src/legacy/wagon_list_pro/printed_list_review_dialog.h
  src/legacy/wagon_list_pro/printed_list_import.cpp src/legacy/wagon_list_pro/printed_list_import.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/printed_list_review_dialog_test.cpp
  tests/legacy/wagon_list_pro/printed_list_import_test.cpp
)
# The dialog's pictures go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/wagon_list_pro/printed_list_review_dialog_test.cpp PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
